#include "payment_tables.h"

#include "db/dataset.h"
#include "db/statement.h"

#include <QDate>

namespace {

struct PaymentTables {
    const char* header;
    const char* lines;
    const char* headerTable;
    const char* amount;      // the lines' amount column
    bool zeroOnInsert;       // client payments start with their totals at 0; supplier ones only dated
    const char* accountCode; // the lines' column holding the code of the account they name, if any
};

constexpr PaymentTables kinds[] = {
    {"iclientreg", "iclientregdetail", "CLIENTREG", "MOTANT", true, nullptr},
    {"IFRSREG", "IFRSREGDETAIL", "FRSREG", "MONTANT", false, "NUMEROCOMPTE"},
};

void zeroWhenNull(db::Dataset& d, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (d.field(QString::fromLatin1(name)).isNull())
            d.setValue(QString::fromLatin1(name), 0.0);
}

// The payment's date, as stored: its header is saved before its first line.
QVariant paymentDate(db::Dataset& line, const char* headerTable)
{
    db::Statement q(line.connection(),
                    QStringLiteral("select datele from %1 where nreglement = ?").arg(QString::fromLatin1(headerTable)));
    q.setParam(0, line.value(QStringLiteral("NREGLEMENT")));
    q.open();
    const QVariant date = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return date;
}

// The code of the account a line names by its label (any case); null when no account has that
// label, never the code of some other account.
QVariant accountCode(db::Dataset& line)
{
    const QString label = line.field(QStringLiteral("COMPTE")).asString().trimmed();
    if (label.isEmpty())
        return {};
    db::Statement q(line.connection(),
                    QStringLiteral("select first 1 compte from compte where upper(trim(libelle)) = upper(?) order by compte"));
    q.setParam(0, label);
    q.open();
    const QVariant code = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return code;
}

void installHeader(db::Dataset& ds, const PaymentTables& t)
{
    ds.setNotUpdatedColumns({QStringLiteral("TOTALREG"), QStringLiteral("TOTALREMISE")});
    ds.addCalculatedField(QStringLiteral("TOTALGENERAL"), db::FieldType::Float);
    ds.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(QStringLiteral("TOTALGENERAL"),
                   d.field(QStringLiteral("TOTALREG")).asDouble() + d.field(QStringLiteral("TOTALREMISE")).asDouble());
    });
    ds.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(QStringLiteral("TOTALGENERAL")).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    const bool zero = t.zeroOnInsert;
    ds.addHandler(db::Dataset::Event::AfterInsert, [zero](db::Dataset& d) {
        d.setValue(QStringLiteral("DATELE"), QDate::currentDate());
        if (zero)
            for (const char* name : {"TOTALREG", "TOTALREMISE", "REPORT", "IMPUTATION"})
                d.setValue(QString::fromLatin1(name), 0.0);
    });
    ds.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        zeroWhenNull(d, {"TOTALREG", "TOTALREMISE", "MTREGSOLDE", "REPORT", "SOLDE", "ENCOURS", "ECHEANCE", "IMPUTATION"});
    });
}

void installLines(db::Dataset& ds, const PaymentTables& t)
{
    ds.addHandler(db::Dataset::Event::BeforePost, [t](db::Dataset& d) {
        zeroWhenNull(d, {t.amount, "REMISE"});
        if (d.field(QStringLiteral("ECHEANCE")).isNull())
            d.setValue(QStringLiteral("ECHEANCE"), paymentDate(d, t.headerTable));
        if (t.accountCode)
            d.setValue(QString::fromLatin1(t.accountCode), accountCode(d));
    });
}

} // namespace

void installPaymentTableRules(db::Dataset& ds)
{
    for (const PaymentTables& t : kinds) {
        if (ds.name().compare(QLatin1String(t.header), Qt::CaseInsensitive) == 0)
            installHeader(ds, t);
        if (ds.name().compare(QLatin1String(t.lines), Qt::CaseInsensitive) == 0)
            installLines(ds, t);
    }
}
