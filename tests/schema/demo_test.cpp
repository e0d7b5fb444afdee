// The demonstration company loaded by "talvo-admin create --demo".
#include "db/statement.h"
#include "schema_fixture.h"

namespace {

struct DemoTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    db::Connection& conn = base.connection();

    QVariant scalar(const QString& sql)
    {
        db::Statement st(conn, sql);
        st.open();
        return st.next() ? st.value(0) : QVariant();
    }
};

} // namespace

TEST_F(DemoTest, TheAdministratorHoldsEveryRight)
{
    EXPECT_EQ(scalar("select motpasse from utilisateur where matricule = 'AD' and identite = 'ADMIN'").toString(), "ADMIN");
    EXPECT_EQ(scalar("select count(*) from utilisateurautorisation where matricule = 'AD'").toInt(), 21);
    const char* rights[] = {"Clôtures", "Factures d'Achats", "Règlements Clients", "Importation de données",
                            "Camions & Engins", "Répertoire Téléphonique", "Paramètres", "Entretiens/Sinistres"};
    for (const char* right : rights) {
        db::Statement st(conn, "select count(*) from utilisateurautorisation where matricule = 'AD' and menu = :m");
        st.setParam("M", QString::fromUtf8(right));
        st.open();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(0).toInt(), 1) << right;
    }
}

TEST_F(DemoTest, CompanyAndCurrencies)
{
    EXPECT_EQ(scalar("select count(*) from societe").toInt(), 1);
    EXPECT_EQ(scalar("select coalesce(typeactivite, '') from societe").toString(), "");
    EXPECT_DOUBLE_EQ(scalar("select timbre from societe").toDouble(), 1.0);
    EXPECT_EQ(scalar("select principal || '/' || secondaire || '/' || nbdecimal from devise where devise = 'TND'").toString(),
              "DINARS/MILLIMES/3");
    EXPECT_EQ(scalar("select principal || '/' || secondaire || '/' || nbdecimal from devise where devise = 'EUR'").toString(),
              "EUROS/CENTIMES/2");
    EXPECT_EQ(scalar("select principal || '/' || secondaire || '/' || nbdecimal from devise where devise = 'USD'").toString(),
              "DOLLARS/CENTS/2");
}

TEST_F(DemoTest, DocumentsAreConsistent)
{
    EXPECT_EQ(scalar("select count(*) from client").toInt(), 12);
    EXPECT_GE(scalar("select count(*) from clifacture").toInt(), 5);
    // Every invoice's kept totals are the sums of its lines.
    EXPECT_EQ(scalar("select count(*) from clifacture f where abs(f.htaxe - (select sum(d.htaxe) from clifacturedetail d"
                     " where d.nfacture = f.nfacture)) > 0.0005 or abs(f.tva - (select sum(d.mtva) from clifacturedetail d"
                     " where d.nfacture = f.nfacture)) > 0.0005").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from clifacture where mtretenue > 0").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from clifacture where exonore = 1 and tva = 0 and tvareel > 0").toInt(), 0);
    // Work items billed by an invoice line carry that invoice; the others are still to bill.
    EXPECT_EQ(scalar("select count(*) from encoursdetail e where e.nfacture is distinct from"
                     " (select max(d.nfacture) from clifacturedetail d where d.numeroencours = e.numero)").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from encoursdetail where nfacture is null").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where tva not in (0, 7, 13, 19) or retenue not in (0, 1, 3)").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from compte").toInt(), 2);
    EXPECT_GT(scalar("select count(*) from frsfacture where total > 0").toInt(), 0);
    // Client payments: one invoice settled, one in part, one by a cheque still to fall due, one by a
    // cheque into the bank; each invoice's REGLE is what its allocation rows give it.
    EXPECT_EQ(scalar("select count(*) from clientreg where imputation = 0").toInt(), 5);
    EXPECT_EQ(scalar("select count(*) from clifacture where regle > 0").toInt(), 4);
    for (const auto& [invoice, settled] : {std::pair{1, 1310.0}, {2, 3151.0}, {5, 690.0}, {3, 2214.4}})
        EXPECT_NEAR(scalar(QStringLiteral("select regle from clifacture where nfacture = %1").arg(invoice)).toDouble(),
                    settled, 0.0005)
            << invoice;
    EXPECT_EQ(scalar("select count(*) from clifacture f where abs(coalesce(f.regle, 0) - coalesce((select "
                     "sum(a.imputation) from clientregfact a where a.nfacture = f.nfacture), 0)) > 0.0005").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from clientregdetail where nature = 'Chèque' and echeance > '2026-12-13'").toInt(), 0);
}

// The payment cycle of the demonstration counts each amount once: a payment into an account, a
// remainder carried over, a returned cheque, a paid work-in-progress item, an opening balance
// partly paid.
TEST_F(DemoTest, TheDemonstrationCountsEveryAmountOnce)
{
    EXPECT_EQ(scalar("select count(*) from clifacture where coalesce(regle, 0) > total + 0.0005").toInt(), 0)
        << "no invoice settled beyond its total";
    EXPECT_EQ(scalar("select count(*) from client c where "
                     "coalesce((select sum(a.imputation) from clientregfact a join clientreg r on r.nreglement = a.nreglement "
                     "where r.client = c.client), 0) + coalesce((select sum(a.imputation) from clientreencours a join clientreg r "
                     "on r.nreglement = a.nreglement where r.client = c.client), 0) > coalesce((select sum(r.totalreg + "
                     "r.totalremise) from clientreg r where r.client = c.client), 0) + 0.0005").toInt(), 0)
        << "no client has more allocated than received";
    EXPECT_GT(scalar("select count(*) from clientregdetail where compte = 'BANQUE ATLAS LAC II'").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from clientreg where report > 0").toInt(), 0) << "a remainder carried over";
    // The returned cheque of GARAGE BEN SALAH: owed again, out of the bank, nothing to allocate.
    EXPECT_DOUBLE_EQ(scalar("select totalreg from clientreg where nreglement = 6").toDouble(), 0.0);
    EXPECT_NEAR(scalar("select vsolde from situationclient(5, '2026-12-31')").toDouble(),
                scalar("select total from clifacture where nfacture = 4").toDouble(), 0.0005);
    EXPECT_NEAR(scalar("select sum(debit - credit) from mouvements_compte('ATLAS') where nreglement in (5, 6) and typee = 2")
                    .toDouble(),
                0.0, 0.0005);
    // The work item paid directly, not invoiced.
    EXPECT_EQ(scalar("select count(*) from encoursdetail where regle > 0 and nfacture is null").toInt(), 1);
    // CLINIQUE LES OLIVIERS's opening balance is paid in part by what its payments did not allocate;
    // LABORATOIRES YASMINE's payments all went to invoices.
    EXPECT_NEAR(scalar("select regle from solde_initial_client where client = 4").toDouble(), 200.0, 0.0005);
    EXPECT_NEAR(scalar("select regle from solde_initial_client where client = 1").toDouble(), 0.0, 0.0005);
}

// The apostrophes of the texts come through the script loader whole.
TEST_F(DemoTest, TextsKeepTheirApostrophes)
{
    EXPECT_EQ(scalar("select libelle from article where article = 'AUDIT-INT'").toString(), "Mission d'audit interne");
    EXPECT_EQ(scalar("select adresse from client where client = 1").toString(), "ZI CHARGUIA II, RUE DE L'ENERGIE");
    EXPECT_EQ(scalar("select activite from client where client = 2").toString(), "EXPORT HUILE D'OLIVE");
    EXPECT_TRUE(scalar("select libelleretenue from societe").toString().contains("l'IRPP et de l'IS"));
    EXPECT_EQ(scalar("select designation from article where article = 'AUDIT-INT'").toString(),
              "Mission d'audit interne des procédures d'achats et de ventes (par jour-homme).");
}

namespace {

// The carrier and the insurer of "create --demo transport|assurance": each its own company, with
// the administrator every demonstration shares.
struct DemoKindsTest : ::testing::Test {
    static QVariant scalar(TestDatabase& base, const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        return st.next() ? st.value(0) : QVariant();
    }
};

} // namespace

TEST_F(DemoKindsTest, EachKindIsOneCompanyOfItsActivityWithTheAdministrator)
{
    const struct {
        TestDatabase::Content content;
        const char* activity;
    } kinds[] = {{TestDatabase::Content::DemoTransport, "Transport"}, {TestDatabase::Content::DemoAssurance, "Assurance"}};
    for (const auto& kind : kinds) {
        TestDatabase base(kind.content);
        EXPECT_EQ(scalar(base, "select count(*) from societe").toInt(), 1) << kind.activity;
        EXPECT_EQ(scalar(base, "select typeactivite from societe").toString(), kind.activity);
        EXPECT_EQ(scalar(base, "select motpasse from utilisateur where matricule = 'AD' and identite = 'ADMIN'").toString(),
                  "ADMIN") << kind.activity;
        EXPECT_EQ(scalar(base, "select count(*) from utilisateurautorisation where matricule = 'AD'").toInt(), 21)
            << kind.activity;
        EXPECT_EQ(scalar(base, "select count(*) from devise").toInt(), 3) << kind.activity;
        EXPECT_GE(scalar(base, "select count(*) from client").toInt(), 3) << kind.activity;
    }
}

TEST_F(DemoKindsTest, TheCarrierHasItsFleetWithDueDatesOverTwoMonths)
{
    TestDatabase base(TestDatabase::Content::DemoTransport);
    EXPECT_GE(scalar(base, "select count(*) from camion").toInt(), 3);
    EXPECT_EQ(scalar(base, "select count(*) from camion where char_length(matricule) = 15").toInt(), 1);
    EXPECT_EQ(scalar(base, "select count(*) from remorque").toInt(), 2);
    EXPECT_GE(scalar(base, "select count(*) from personnel where fonction = 'CHAUFFEUR'").toInt(), 2);
    EXPECT_GE(scalar(base, "select count(*) from article where stockable = 'N'").toInt(), 2);
    // The usual drivers and trailers are rows of their own tables.
    EXPECT_EQ(scalar(base, "select count(*) from camion c where c.chauffeur is not null and not exists "
                           "(select 1 from personnel p where p.matricule = c.chauffeur and p.nomprenom = c.nomchauffeur)")
                  .toInt(), 0);
    EXPECT_EQ(scalar(base, "select count(*) from camion c where c.remorque is not null and not exists "
                           "(select 1 from remorque r where r.matricule = c.remorque)").toInt(), 0);
    // Due dates in March and in April, some of them only an equipment inspection or an operating card.
    for (const char* month : {"'2026-03-01' and '2026-03-31'", "'2026-04-01' and '2026-04-30'"})
        EXPECT_GE(scalar(base, QStringLiteral("select count(*) from camion where dateassurance between %1 or datevisite "
                                              "between %1 or echeancetaxe between %1").arg(month)).toInt(), 1) << month;
    EXPECT_GE(scalar(base, "select count(*) from camion where echeancecarte between '2026-03-01' and '2026-03-31' and "
                           "not (dateassurance between '2026-03-01' and '2026-03-31')").toInt(), 1);
    EXPECT_GE(scalar(base, "select count(*) from remorque where visitemateriel between '2026-03-01' and '2026-03-31' and "
                           "not (datevisite between '2026-03-01' and '2026-03-31')").toInt(), 1);
}
