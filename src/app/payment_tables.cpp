/*
 * Attaches the client and supplier payment rules to a dataset chosen by its name. Each kind is one
 * row of a constant table, and installPaymentTableRules compares the dataset's name, case ignored,
 * with that row's header and line table names. Headers get a calculated TOTALGENERAL, today's date
 * on insert and zeros for empty totals. Lines get zeros for empty amounts and, when ECHEANCE is
 * empty, the date read from the stored header.
 */
#include "payment_tables.h"

#include "db/dataset.h"
#include "db/statement.h"

#include <QDate>

namespace {

struct PaymentTables {
    const char* header;
    const char* lines;
    const char* headerTable;
    const char* amount;    // the lines' amount column
    bool zeroOnInsert;     // client payments start with their totals at 0; supplier ones only dated
};

// The line amount column is spelled differently per kind (MOTANT for client lines, MONTANT for
// supplier ones), so each row names its own.
constexpr PaymentTables kinds[] = {
    {"iclientreg", "iclientregdetail", "CLIENTREG", "MOTANT", true},
    {"IFRSREG", "IFRSREGDETAIL", "FRSREG", "MONTANT", false},
};

// Each listed field that is null becomes 0; a field already set is kept.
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
    // With no header row for that NREGLEMENT the result is a null QVariant, and the caller then
    // writes that null into ECHEANCE.
    const QVariant date = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return date;
}

void installHeader(db::Dataset& ds, const PaymentTables& t)
{
    // TOTALREG and TOTALREMISE are left out of each update, so posting a header does not write
    // these totals back.
    ds.setNotUpdatedColumns({QStringLiteral("TOTALREG"), QStringLiteral("TOTALREMISE")});
    ds.addCalculatedField(QStringLiteral("TOTALGENERAL"), db::FieldType::Float);
    ds.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // TOTALREG 900 and TOTALREMISE 100 show a TOTALGENERAL of 1000.
        d.setValue(QStringLiteral("TOTALGENERAL"),
                   d.field(QStringLiteral("TOTALREG")).asDouble() + d.field(QStringLiteral("TOTALREMISE")).asDouble());
    });
    ds.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(QStringLiteral("TOTALGENERAL")).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    const bool zero = t.zeroOnInsert;
    ds.addHandler(db::Dataset::Event::AfterInsert, [zero](db::Dataset& d) {
        d.setValue(QStringLiteral("DATELE"), QDate::currentDate());
        // Only client payments set their totals to 0 here; supplier headers are only dated, and
        // BeforePost zeroes whatever is still null.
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
    // These point to string literals in the constant table, which last for the whole program, so
    // the handler can capture them by value.
    const char* amount = t.amount;
    const char* headerTable = t.headerTable;
    ds.addHandler(db::Dataset::Event::BeforePost, [amount, headerTable](db::Dataset& d) {
        zeroWhenNull(d, {amount, "REMISE"});
        // A line with no due date takes its payment's date: for a header dated the first of the
        // month, an empty ECHEANCE becomes that date.
        if (d.field(QStringLiteral("ECHEANCE")).isNull())
            d.setValue(QStringLiteral("ECHEANCE"), paymentDate(d, headerTable));
    });
}

} // namespace

void installPaymentTableRules(db::Dataset& ds)
{
    for (const PaymentTables& t : kinds) {
        // Case is ignored, so "IFRSREG" and "ifrsreg" get the same rules; a name matching no kind
        // gets none.
        if (ds.name().compare(QLatin1String(t.header), Qt::CaseInsensitive) == 0)
            installHeader(ds, t);
        if (ds.name().compare(QLatin1String(t.lines), Qt::CaseInsensitive) == 0)
            installLines(ds, t);
    }
}
