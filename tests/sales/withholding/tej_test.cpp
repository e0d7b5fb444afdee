// The monthly declaration of withholding certificates, written by talvo-admin as a user runs it and
// checked by xmllint against the administration's schema; and what keeps an entry out of it.
#include "program_run.h"
#include "tej_declaration.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts from the demonstration content, which the tests then change with exec before running the
// command.
struct TejTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    // The command opens the database on its own: fixture rows first, then this.
    ProgramRun tej(const QStringList& args)
    {
        // Closes the fixture's connection so that the command, which opens the database itself,
        // sees the rows changed before the call.
        base.connection().close();
        // --out is always added last, so even the bad-argument cases name an existing folder.
        return runAdmin(QStringList{"tej", base.path()} + args + QStringList{"--out", dir.path()});
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    // Returns an empty string when the file cannot be opened.
    QString xml(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // xmllint checks the file against the schema at TEJ_SCHEMA; --noout keeps the document off
    // standard output, so only the status and the errors are left.
    static ProgramRun validate(const QString& path)
    {
        return runProgram(QStringLiteral("xmllint"), {"--noout", "--schema", QStringLiteral(TEJ_SCHEMA), path});
    }
};

} // namespace

// November holds one beneficiary of each kind of identifier: tax number, identity card, residence
// card, and a company neither resident nor established in the country.
TEST_F(TejTest, AMonthWithEachKindOfIdentifierGivesAFileTheSchemaAccepts)
{
    // Month 11 with the default act 0, the initial filing.
    const ProgramRun r = tej({"--year", "2026", "--month", "11"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The file name is the declarant's number, then year, month and act.
    ASSERT_EQ(files(), QStringList{"1523846K-2026-11-0.xml"});
    EXPECT_TRUE(r.out.contains("1523846K-2026-11-0.xml (4 certificat(s))")) << r.out.toStdString();
    const ProgramRun check = validate(dir.filePath("1523846K-2026-11-0.xml"));
    EXPECT_EQ(check.status, 0) << check.err.toStdString();

    // Whitespace is collapsed so that tags compare with single spaces. Amounts are in millimes:
    // 1.5 % of the 4 760 000 paid gives 71 400 withheld, and 4 760 000 − 71 400 leaves 4 688 600
    // paid out.
    const QString text = xml("1523846K-2026-11-0.xml").simplified();
    EXPECT_TRUE(text.contains("<Declarant> <TypeIdentifiant>1</TypeIdentifiant> <Identifiant>1523846K</Identifiant> "
                              "<CategorieContribuable>PM</CategorieContribuable> </Declarant>"));
    EXPECT_TRUE(text.contains("<ActeDepot>0</ActeDepot> <AnneeDepot>2026</AnneeDepot> <MoisDepot>11</MoisDepot>"));
    EXPECT_EQ(text.count("<Certificat>"), 4);
    EXPECT_FALSE(text.contains("BUROTEC")) << "paid in October";
    EXPECT_TRUE(text.contains("<MatriculeFiscal> <TypeIdentifiant>1</TypeIdentifiant> <Identifiant>1023654S</Identifiant> "
                              "<CategorieContribuable>PM</CategorieContribuable>"));
    EXPECT_TRUE(text.contains("<CIN> <TypeIdentifiant>2</TypeIdentifiant> <Identifiant>08456123</Identifiant> "
                              "<DateNaissance>17/04/1979</DateNaissance> <CategorieContribuable>PP</CategorieContribuable>"));
    EXPECT_TRUE(text.contains("<CarteSejour> <TypeIdentifiant>4</TypeIdentifiant> <Identifiant>CS2024117</Identifiant> "
                              "<DateNaissance>02/09/1985</DateNaissance> <Pays>DE</Pays>"));
    EXPECT_TRUE(text.contains("<AutreIdentifiantFiscal> <TypeIdentifiant>5</TypeIdentifiant> "
                              "<Identifiant>FR40303265045</Identifiant> <Pays>FR</Pays> "
                              "<CategorieContribuable>PM</CategorieContribuable> </AutreIdentifiantFiscal> "
                              "</IdTaxpayer> <Resident>0</Resident>"));
    // 4 760.000 paid at 1.5 % on 4 000.000 before VAT at 19 %, in millimes.
    EXPECT_TRUE(text.contains("<DatePayement>05/11/2026</DatePayement> <Ref_certif_chez_declarant>3</Ref_certif_chez_declarant> "
                              "<ListeOperations> <Operation IdTypeOperation=\"RS7_000001\"> <AnneeFacturation>2026</AnneeFacturation> "
                              "<CNPC>0</CNPC> <P_Charge>0</P_Charge> <MontantHT>4000000</MontantHT> <TauxRS>1.50</TauxRS> "
                              "<TauxTVA>19.00</TauxTVA> <MontantTVA>760000</MontantTVA> <MontantTTC>4760000</MontantTTC> "
                              "<MontantRS>71400</MontantRS> <MontantNetServi>4688600</MontantNetServi> </Operation>"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<InfosContact> <AdresseMail>m.karoui@topnet.tn</AdresseMail> <NumTel>98 120 455</NumTel>"));
}

// An amount withheld that is not a whole number of millimes is rounded half away from zero; a
// supplier's e-mail stands in for the entry's; a corrective filing restates the certificates
// already declared and adds the others; an empty month is still a declaration.
TEST_F(TejTest, RoundingContactFromTheSupplierAndCorrectiveFilingsStillValidate)
{
    // 35.7005 is 35 700.5 millimes, rounded half away from zero to 35 701. With the entry's e-mail
    // cleared, the supplier's e-mail is used instead.
    base.exec("update retenuealasource set montantretenue = 35.7005, email = null where numero = 2");
    base.exec("update fournis set email = 'contact@sousse-impression.tn' where fournis = 4");
    // Entry 1, with no declaration date, is not declared yet, so the corrective filing adds it
    // rather than restating it.
    base.exec("update retenuealasource set datedeclaration = null where numero = 1");
    // --acte 1 marks a corrective filing; the file name ends in -1.
    const ProgramRun r = tej({"--year", "2026", "--month", "10", "--acte", "1"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString name = "1523846K-2026-10-1.xml";
    ASSERT_EQ(files(), QStringList{name});
    const ProgramRun check = validate(dir.filePath(name));
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    const QString text = xml(name).simplified();
    EXPECT_TRUE(text.contains("<MontantRS>35701</MontantRS>"));
    EXPECT_TRUE(text.contains("<AdresseMail>contact@sousse-impression.tn</AdresseMail>"));
    // The added certificates are expected before the restated ones in the file.
    const qsizetype added = text.indexOf("<AjouterCertificats>"), changed = text.indexOf("<ModifierCertificats>");
    ASSERT_GE(added, 0);
    ASSERT_GT(changed, added);
    EXPECT_TRUE(text.mid(added, changed - added).contains("BUROTEC")) << "not declared yet: added";
    EXPECT_TRUE(text.mid(changed).contains("SOUSSE IMPRESSION")) << "declared on 12/11: restated";

    // December has no entry, yet a file ending in -0 is still written and still passes the schema.
    const ProgramRun empty = tej({"--year", "2026", "--month", "12"});
    ASSERT_EQ(empty.status, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.contains("(0 certificat(s))"));
    EXPECT_EQ(validate(dir.filePath("1523846K-2026-12-0.xml")).status, 0);
}

TEST_F(TejTest, AnIncompleteEntryIsNamedWithItsFieldAndNoFileIsWritten)
{
    // Entry 4 loses its birth date; entry 6 loses two fields, so it is named twice, once for each
    // field.
    base.exec("update retenuealasource set datenaissance = null where numero = 4");
    base.exec("update retenuealasource set codeoperation = null, telephone = '' where numero = 6");
    const ProgramRun r = tej({"--year", "2026", "--month", "11"});
    EXPECT_EQ(r.status, 1);
    // A single incomplete entry stops the whole month, even though the other entries are complete.
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_TRUE(r.err.contains("talvo-admin tej : aucun fichier écrit.")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Retenue N° 4 (MOHAMED KAROUI) : il manque « Date de Naissance ».")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Retenue N° 6 (NORDSOFT SAS) : il manque « Code Opération TEJ ».")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Retenue N° 6 (NORDSOFT SAS) : il manque « Téléphone ».")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("Retenue N° 3")) << "a complete entry is not named";
}

TEST_F(TejTest, BadArgumentsAreRefusedInFrench)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--year", "2026"}, "l'option --month est obligatoire."},
        {{"--year", "2026", "--month", "13"}, "Mois invalide : 13 (de 1 à 12)."},
        {{"--year", "26", "--month", "1"}, "Année invalide : 26 (de 2000 à 2099)."},
        {{"--year", "2026", "--month", "1", "--acte", "2"}, "Acte invalide : 2 (0 initiale, 1 rectificative)."},
        {{"--year", "2026", "--month", "onze"}, "nombre entier attendu pour --month : onze"},
        {{"--year", "2026", "--month", "1", "--mois", "1"}, "option inconnue : --mois"},
    };
    // Each case is a separate run; its arguments are shown with any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = tej(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // No refused run leaves a file in the output folder.
    EXPECT_TRUE(files().isEmpty());
    // Calls runAdmin directly so that --out can name a folder that does not exist.
    const ProgramRun noFolder = runAdmin({"tej", base.path(), "--year", "2026", "--month", "11",
                                          "--out", dir.filePath("absent")});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_TRUE(noFolder.err.contains("Dossier introuvable")) << noFolder.err.toStdString();
}

// What the platform would refuse, said before anything is written: one case per rule.
TEST(TejProblems, EachValueTheFileRequiresIsCheckedAndNamed)
{
    // An entry that raises no problem; each case below changes a copy of it.
    withholding::TejEntry good;
    good.numero = 9;
    good.paid = QDate(2026, 11, 3);
    good.identifierKind = "1";
    // Type 1 accepts a tax number with slashes, since it starts with 7 digits and a letter.
    good.identifier = "0456123/B/A/M/000";
    good.name = "BUROTEC";
    good.address = "AVENUE DE CARTHAGE 58";
    good.person = "2";
    // 1 000 before tax at 19 % gives 1 190 gross, and 1.5 % of 1 190 is the 17.85 withheld.
    good.gross = 1190.0;
    good.beforeTax = 1000.0;
    good.vatRate = 19.0;
    good.rate = 1.5;
    good.withheld = 17.85;
    good.operation = "RS7_000001";
    good.email = "compta@burotec.tn";
    good.telephone = "71 254 870";
    EXPECT_TRUE(withholding::tejProblems(good).isEmpty()) << withholding::tejProblems(good).join('\n').toStdString();

    // Each change must raise exactly one problem, given as "Retenue N° 9 (BUROTEC) : " followed by
    // the rule and a full stop.
    const struct {
        std::function<void(withholding::TejEntry&)> change;
        const char* problem;
    } cases[] = {
        {[](auto& e) { e.identifier = "456123B"; }, "« Identifiant Tiers » doit commencer par 7 chiffres et une lettre (matricule fiscal)"},
        {[](auto& e) { e.person.clear(); }, "il manque « Personne Physique/Morale »"},
        {[](auto& e) { e.identifierKind = "2"; e.identifier = "0845612"; e.birth = QDate(1979, 4, 17); },
         "« Identifiant Tiers » doit compter 8 chiffres (carte d'identité)"},
        {[](auto& e) { e.identifierKind = "2"; e.identifier = "08 456 123"; }, "il manque « Date de Naissance »"},
        {[](auto& e) { e.identifierKind = "3"; e.identifier = "CS1"; e.birth = QDate(1985, 9, 2); e.country = "TN"; },
         "« Pays » n'est pas un code pays accepté : TN"},
        {[](auto& e) { e.identifierKind = "4"; e.identifier = "X1"; }, "il manque « Pays »"},
        {[](auto& e) { e.identifierKind = "7"; }, "« Type Identifiant » est inconnu : 7"},
        {[](auto& e) { e.address.clear(); }, "il manque « Dernière Adresse du Bénéficiaire »"},
        {[](auto& e) { e.beforeTax = QVariant(); }, "il manque « Montant HT »"},
        {[](auto& e) { e.beforeTax = 1190.001; }, "« Montant HT » dépasse le montant brut"},
        {[](auto& e) { e.vatRate = QVariant(); }, "il manque « Taux TVA »"},
        {[](auto& e) { e.rate = 120.0; }, "« Taux de la Retenue » doit être compris entre 0 et 100"},
        {[](auto& e) { e.withheld = -1.0; }, "« Montant de la Retenue » ne peut être négatif"},
        {[](auto& e) { e.operation = "RS10_000001"; }, "« Code Opération TEJ » est inconnu : RS10_000001"},
        {[](auto& e) { e.email = "compta@burotec"; }, "« e-mail » n'est pas une adresse valide : compta@burotec"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so one change never carries over into the next case.
        withholding::TejEntry e = good;
        c.change(e);
        const QStringList problems = withholding::tejProblems(e);
        SCOPED_TRACE(c.problem);
        ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
        EXPECT_EQ(problems.first(), QStringLiteral("Retenue N° 9 (BUROTEC) : %1.").arg(QString::fromUtf8(c.problem)));
    }

    // The declarant is the company: its tax number decides the file's name, and a bad one stops it.
    const struct {
        withholding::TejPeriod period;
        const char* name;
    } names[] = {{{2026, 11, 0}, "1523846K-2026-11-0.xml"}, {{2027, 3, 1}, "1523846K-2027-03-1.xml"}};
    for (const auto& n : names)
        EXPECT_EQ(withholding::buildTejDeclaration("1523846/K/A/P/000", {good}, n.period).fileName, n.name);
    // Given without slashes, the same number is expected to declare the category PP.
    EXPECT_TRUE(withholding::buildTejDeclaration("1523846KAP000", {good}, {2026, 11, 0}).xml.contains("<CategorieContribuable>PP"));
    try {
        // "152384K" has only six digits, so no declaration is built and TejError carries the
        // message below.
        withholding::buildTejDeclaration("152384K", {good}, {2026, 11, 0});
        ADD_FAILURE() << "a bad declarant is refused";
    } catch (const withholding::TejError& e) {
        EXPECT_EQ(e.message(), "Société : le matricule fiscal « 152384K » doit commencer par 7 chiffres et une lettre.");
    }
}
