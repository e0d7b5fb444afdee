#include "payment_tables.h"

#include "columns.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"

#include <QDate>

namespace {

// Client and supplier payments spell their headers' and lines' columns alike.
namespace h = col::clientreg;
namespace l = col::clientregdetail;

struct PaymentTables {
    QLatin1String headerTable;
    QLatin1String amount;      // the lines' amount column
    bool zeroOnInsert;         // client payments start with their totals at 0; supplier ones only dated
    QLatin1String accountCode; // the lines' column holding the code of the account they name, if any
};

constexpr PaymentTables clientTables{col::clientreg::table, col::clientregdetail::MOTANT, true, {}};
constexpr PaymentTables supplierTables{col::frsreg::table, col::frsregdetail::MONTANT, false,
                                       col::frsregdetail::NUMEROCOMPTE};

void zeroWhenNull(db::Dataset& d, std::initializer_list<QLatin1String> names)
{
    for (QLatin1String name : names)
        if (d.field(name).isNull())
            d.setValue(name, 0.0);
}

// The payment's date, as stored: its header is saved before its first line.
QVariant paymentDate(db::Dataset& line, QLatin1String headerTable)
{
    db::Statement q(line.connection(),
                    QStringLiteral("select datele from %1 where nreglement = ?").arg(headerTable));
    q.setParam(0, line.value(l::NREGLEMENT));
    q.open();
    const QVariant date = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return date;
}

// The code of the account a line names by its label (any case); null when no account has that
// label, never the code of some other account.
QVariant accountCode(db::Dataset& line)
{
    const QString label = line.field(l::COMPTE).asString().trimmed();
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
    ds.setNotUpdatedColumns({h::TOTALREG, h::TOTALREMISE});
    ds.addCalculatedField(payments::TOTALGENERAL, db::FieldType::Float);
    ds.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(payments::TOTALGENERAL, d.field(h::TOTALREG).asDouble() + d.field(h::TOTALREMISE).asDouble());
    });
    ds.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(payments::TOTALGENERAL).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    const bool zero = t.zeroOnInsert;
    ds.addHandler(db::Dataset::Event::AfterInsert, [zero](db::Dataset& d) {
        d.setValue(h::DATELE, QDate::currentDate());
        if (zero)
            for (QLatin1String name : {h::TOTALREG, h::TOTALREMISE, h::REPORT, h::IMPUTATION})
                d.setValue(name, 0.0);
    });
    ds.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        zeroWhenNull(d, {h::TOTALREG, h::TOTALREMISE, h::MTREGSOLDE, h::REPORT, h::SOLDE, h::ENCOURS, h::ECHEANCE,
                         h::IMPUTATION});
    });
}

void installLines(db::Dataset& ds, const PaymentTables& t)
{
    ds.addHandler(db::Dataset::Event::BeforePost, [t](db::Dataset& d) {
        if (payments::lacksItsAccount(d)) {
            db::Error refused(db::ErrorKind::RuleRefused, payments::accountMissingMessage);
            refused.setColumn(l::COMPTE);
            throw refused;
        }
        zeroWhenNull(d, {t.amount, l::REMISE});
        if (d.field(l::ECHEANCE).isNull())
            d.setValue(l::ECHEANCE, paymentDate(d, t.headerTable));
        if (!t.accountCode.isEmpty())
            d.setValue(t.accountCode, accountCode(d));
    });
}

} // namespace

bool payments::lacksItsAccount(const db::Dataset& line)
{
    // Cash and cheques go through an account; without one no cash box or bank would see them.
    const QString nature = line.field(l::NATURE).asString().trimmed();
    const bool named = nature == QStringLiteral("Espèce") || nature == QStringLiteral("Chèque");
    if (!named || !line.field(l::COMPTE).asString().trimmed().isEmpty())
        return false;
    if (line.state() != db::Dataset::State::Edit)
        return true;
    // A line stored without one before stays as it is unless its kind or account is being changed.
    const auto changed = [&line](const QString& name) {
        const int index = line.field(name).index();
        return line.storedValue(line.currentRow(), index) != line.value(line.currentRow(), index);
    };
    return changed(l::NATURE) || changed(l::COMPTE);
}

void installClientPaymentRules(db::Dataset& iclientreg)
{
    installHeader(iclientreg, clientTables);
}

void installClientPaymentLineRules(db::Dataset& iclientregdetail)
{
    installLines(iclientregdetail, clientTables);
}

void installSupplierPaymentRules(db::Dataset& IFRSREG)
{
    installHeader(IFRSREG, supplierTables);
}

void installSupplierPaymentLineRules(db::Dataset& IFRSREGDETAIL)
{
    installLines(IFRSREGDETAIL, supplierTables);
}
