// Money counted once: a returned instrument is debt and leaves the account it was paid into, never
// money to allocate; a payment allocates no more than it received; settled work in progress is not
// invoiced behind its settlement.
#include "db/error.h"
#include "schema_fixture.h"

namespace {

QString refusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

// A client's cheque of 1 000 paid into BIAT comes back unpaid; our own cheque of 400 to a supplier,
// drawn on BIAT, comes back too. Each return is counted once: as debt, and on the account.
TEST_F(SchemaTest, AReturnedInstrumentIsDebtAndLeavesTheAccountButIsNoMoneyToAllocate)
{
    exec("insert into compte (compte, libelle) values ('B1', 'BIAT')");
    exec("insert into client (client, identite) values (1, 'ALPHA')");
    exec("insert into clifacture (nfacture, datele, client, htaxe, tva, timbre) values (1, '2026-03-01', 1, 1000, 0, 0)");
    exec("insert into clientreg (nreglement, datele, client) values (1, '2026-03-02', 1)");
    exec("insert into clientregdetail (nreglement, lg, nature, motant, remise, compte) "
         "values (1, 1, 'Chèque', 1000, 0, 'BIAT')");
    exec("insert into fournis (fournis, identite) values (1, 'OMEGA')");
    exec("insert into frsreg (nreglement, datele, fournis) values (1, '2026-03-02', 1)");
    exec("insert into frsregdetail (nreglement, lg, nature, montant, remise, compte) values (1, 1, 'Chèque', 400, 0, 'BIAT')");
    ASSERT_NEAR(number("select solde from compte"), 600.0, millime);
    ASSERT_NEAR(number("select vsolde from situationclient(1, '2026-03-31')"), 0.0, millime);

    exec("insert into clientreg (nreglement, datele, client) values (2, '2026-03-10', 1)");
    auto lines = table("CLIENTREGDETAIL", "nreglement, lg");
    lines->append();
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"NREGLEMENT", 2}, {"LG", 1}, {"NATURE", QString::fromUtf8("Impayé")}, {"MOTANT", 1000.0},
             {"REMISE", 0.0}, {"COMPTE", "BIAT"}})
        lines->setValue(name, value);
    lines->post();
    exec("insert into frsreg (nreglement, datele, fournis) values (2, '2026-03-10', 1)");
    exec("insert into frsregdetail (nreglement, lg, nature, montant, remise, compte) "
         "values (2, 1, 'Impayé', 400, 0, 'BIAT')");

    EXPECT_NEAR(number("select totalreg from clientreg where nreglement = 2"), 0.0, millime) << "nothing to allocate";
    EXPECT_NEAR(number("select totalreg from frsreg where nreglement = 2"), 0.0, millime);
    EXPECT_NEAR(number("select vsolde from situationclient(1, '2026-03-31')"), 1000.0, millime) << "owed again";
    EXPECT_NEAR(number("select sum(debit - credit) from situation_fournis where fournis = 1"), 0.0, millime)
        << "owed to the supplier again: the payment and its return net to nothing";
    EXPECT_NEAR(number("select solde from compte"), 0.0, millime) << "both returns undo their movements";
    EXPECT_EQ(count("select count(*) from releve_compte('B1')"), 4);
    EXPECT_NEAR(number("select solde from releve_compte('B1') where datele = '2026-03-10' and typee = 3"), 0.0, millime)
        << "the statement closes at zero";
}

// Payment 1 received 100 (90 in cash, a discount of 10): its allocations, to invoices and work in
// progress together, stop there; a payment without lines allocates nothing.
TEST_F(SchemaTest, APaymentAllocatesNoMoreThanItReceived)
{
    exec("insert into client (client, identite) values (1, 'ALPHA')");
    for (int n : {1, 2})
        exec(QStringLiteral("insert into clifacture (nfacture, client, htaxe, tva, timbre) values (%1, 1, 100, 0, 0)").arg(n));
    exec("insert into encoursdetail (numero, client, quantite, prix) values (1, 1, 1, 50)");
    exec("insert into clientreg (nreglement, client) values (1, 1)");
    exec("insert into clientregdetail (nreglement, lg, nature, motant, remise) values (1, 1, 'Espèce', 90, 10)");
    exec("insert into clientreg (nreglement, client) values (2, 1)");

    const QString refusal = QStringLiteral("Ce règlement n'a plus assez de montant à imputer");
    const struct {
        const char* allocation;
        bool refused;
    } steps[] = {
        {"insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 1, 1, 80)", false},
        {"insert into clientreencours (nreglement, lg, nencours, imputation) values (1, 1, 1, 20.001)", true},
        {"insert into clientreencours (nreglement, lg, nencours, imputation) values (1, 1, 1, 20)", false},
        {"insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 2, 2, 0.001)", true},
        {"update clientregfact set imputation = 81 where lg = 1", true},
        {"update clientregfact set imputation = 70 where lg = 1", false},
        {"insert into clientregfact (nreglement, lg, nfacture, imputation) values (2, 3, 2, 5)", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.allocation);
        const QString message = refusalOf([&] { exec(QString::fromUtf8(step.allocation)); });
        EXPECT_EQ(message.startsWith(refusal), step.refused) << message.toStdString();
    }
    EXPECT_NEAR(number("select sum(imputation) from clientregfact") + number("select sum(imputation) from clientreencours"),
                90.0, millime);
}

// A work item settled directly and then imported into an invoice would leave its settlement behind:
// the import is refused, in French, until the item's allocations are cancelled. An invoiced item
// takes no allocation: it is paid through its invoice.
TEST_F(SchemaTest, SettledWorkInProgressIsNotInvoicedBehindItsSettlement)
{
    exec("insert into client (client, identite) values (1, 'ALPHA')");
    exec("insert into encoursdetail (numero, client, quantite, prix, tva) values (1, 1, 1, 200, 0)");
    exec("insert into encoursdetail (numero, client, quantite, prix, tva) values (2, 1, 1, 40, 0)");
    exec("insert into clientreg (nreglement, client) values (1, 1)");
    exec("insert into clientregdetail (nreglement, lg, nature, motant, remise) values (1, 1, 'Espèce', 500, 0)");
    exec("insert into clientreencours (nreglement, lg, nencours, imputation) values (1, 1, 1, 200)");
    exec("insert into clifacture (nfacture, client, timbre) values (1, 1, 0)");

    // The invoice line that imports the item, posted as the invoice screen posts it.
    auto invoiceLines = table("CLIFACTUREDETAIL", "nfacture, lg");
    const auto import = [&](int item, int lg) {
        const QString refusal = refusalOf([&] {
            invoiceLines->append();
            for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"NFACTURE", 1}, {"LG", lg}, {"QUANTITE", 1.0}, {"PRIX", 200.0}, {"TVA", 0.0}, {"NUMEROENCOURS", item}})
                invoiceLines->setValue(name, value);
            invoiceLines->post();
        });
        if (invoiceLines->isEditing())
            invoiceLines->cancel(); // the refused line is given up, as "Annuler" would
        return refusal;
    };
    const QString refused = import(1, 1);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("L'encours N°1 est déjà réglé"))) << refused.toStdString();
    EXPECT_EQ(count("select count(*) from clifacturedetail"), 0);
    EXPECT_TRUE(scalar("select nfacture from encoursdetail where numero = 1").isNull());

    EXPECT_TRUE(import(2, 2).isEmpty()) << "an unpaid item is imported";
    const QString late = refusalOf([&] {
        exec("insert into clientreencours (nreglement, lg, nencours, imputation) values (1, 2, 2, 40)");
    });
    EXPECT_TRUE(late.startsWith(QStringLiteral("Cet encours est facturé"))) << late.toStdString();

    exec("delete from clientreencours where nencours = 1");
    EXPECT_TRUE(import(1, 3).isEmpty()) << "once its allocation is cancelled";
    EXPECT_EQ(count("select nfacture from encoursdetail where numero = 1"), 1);
}
