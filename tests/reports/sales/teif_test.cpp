// Electronic invoices: every demonstration invoice and credit note written by talvo-admin teif,
// checked against the official schema and against the database's figures; the identifiers by
// their shape; and what the command refuses, in French with exit status 1, writing nothing.
#include "db/dataset.h"
#include "program_run.h"
#include "teif_invoice.h"
#include "teif_schema.h"
#include "test_database.h"
#include "unit_words.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

using sales::teif::Kind;

namespace {

// The elements of a file in document order, with their attributes and own text.
struct Node {
    // The element's local name, without prefix.
    QString name;
    QXmlStreamAttributes attributes;
    // Non-whitespace character data, appended to the most recently started element. For leaf
    // elements this is their own text.
    QString text;
};

// Flattens the file into start elements in document order, losing nesting. A file that cannot be
// opened yields no nodes, so every lookup below then returns an empty string.
std::vector<Node> readNodes(const QString& path)
{
    QFile file(path);
    std::vector<Node> nodes;
    if (!file.open(QIODevice::ReadOnly))
        return nodes;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            nodes.push_back({xml.name().toString(), xml.attributes(), {}});
        else if (xml.isCharacters() && !xml.isWhitespace() && !nodes.empty())
            nodes.back().text += xml.text();
    }
    return nodes;
}

// Lookups by element name over the flat list. Each returns the first match in document order, or
// an empty string when there is none.
struct TeifFile {
    std::vector<Node> nodes;

    QString first(const QString& name) const
    {
        for (const Node& n : nodes)
            if (n.name == name)
                return n.text;
        return {};
    }
    // Only the first element with that name is consulted. If it lacks the attribute, the result is
    // empty even when a later element has it.
    QString attribute(const QString& name, const QString& attribute) const
    {
        for (const Node& n : nodes)
            if (n.name == name)
                return n.attributes.value(attribute).toString();
        return {};
    }
    // The element named `next` that follows the first element `name` whose `attribute` is `value`.
    QString after(const QString& name, const QString& attribute, const QString& value, const QString& next) const
    {
        // After the matching element, the first later element named `next` is returned, wherever
        // it sits in the tree.
        bool found = false;
        for (const Node& n : nodes) {
            if (!found)
                found = n.name == name && n.attributes.value(attribute) == value;
            else if (n.name == next)
                return n.text;
        }
        return {};
    }
    // For example, `amount("I-180")` is the text of the first `Amount` after `Moa
    // amountTypeCode="I-180"`.
    QString amount(const QString& code) const { return after("Moa", "amountTypeCode", code, "Amount"); }
    QString words() const { return after("Moa", "amountTypeCode", "I-180", "AmountDescription"); }
    // The stamp is the amount following the tax type coded I-1601.
    QString stamp() const { return after("TaxTypeName", "code", "I-1601", "Amount"); }
    // The VAT of every rate's detail, in millimes.
    qint64 vatOfRates() const
    {
        // Summing in integer millimes keeps the comparison with the stated VAT exact. For example,
        // "19.000" adds 19000.
        qint64 sum = 0;
        bool inTaxes = false;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Stays true once the first `InvoiceTax` is seen, so tax details inside the lines,
            // which come earlier, are not counted.
            inTaxes = inTaxes || nodes[i].name == "InvoiceTax";
            if (!inTaxes || nodes[i].name != "TaxTypeName" || nodes[i].attributes.value("code") != u"I-1602")
                continue;
            // Scans each I-1602 tax type up to the next `InvoiceTaxDetails`. The element right
            // after each I-178 `Moa` is read as its amount.
            for (size_t j = i + 1; j < nodes.size() && nodes[j].name != "InvoiceTaxDetails"; ++j)
                if (nodes[j].name == "Moa" && nodes[j].attributes.value("amountTypeCode") == u"I-178")
                    sum += qRound64(nodes[j + 1].text.toDouble() * 1000);
        }
        return sum;
    }
    int count(const QString& name) const
    {
        return int(std::count_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.name == name; }));
    }
};

// The database's figures of a document, written as the file must write them.
struct Expected {
    // Amounts are held as strings formatted like the file, so they compare textually.
    Kind kind = Kind::Invoice;
    int number = 0;
    QString client, receiver, total, stamp, vat, suspended, words;
    bool exempt = false;
};

QString threeDecimals(const QVariant& amount)
{
    // Formats with three decimals: 12.5 gives "12.500". A null value converts to 0.0 and gives
    // "0.000".
    return QString::number(amount.toDouble(), 'f', 3);
}

struct TeifTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    // Every invoice and credit note of the database, as the database states them.
    std::vector<Expected> documents()
    {
        std::vector<Expected> out;
        for (const Kind kind : {Kind::Invoice, Kind::CreditNote}) {
            const bool invoice = kind == Kind::Invoice;
            db::Dataset q(base.connection(), "figures");
            q.setSql(QStringLiteral("select d.nfacture, d.total, d.timbre, d.tva, d.tvareel, d.exonore, d.mfiscal, "
                                    "d.identite, %1 as devise from %2 d "
                                    "join client c on c.client = d.client order by d.nfacture")
                         .arg(invoice ? "d.devise" : "c.devise", invoice ? "clifacture" : "cliavoir"));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                Expected e;
                e.kind = kind;
                e.number = q.field("NFACTURE").asInteger();
                e.client = q.field("IDENTITE").asString();
                e.receiver = q.field("MFISCAL").asString();
                e.total = threeDecimals(q.value("TOTAL"));
                e.stamp = threeDecimals(q.value("TIMBRE"));
                e.vat = threeDecimals(q.value("TVA"));
                e.exempt = q.field("EXONORE").asInteger() == 1;
                e.suspended = threeDecimals(q.value("TVAREEL"));
                // The expected words come from the same conversion the product uses, with
                // whitespace collapsed so spacing differences do not matter.
                e.words = frame::amountInWords(q.field("TOTAL").asDouble(),
                                               frame::unitWordsOf(base.connection(), q.field("DEVISE").asString()))
                              .simplified();
                out.push_back(e);
            }
        }
        return out;
    }

    // Fixture rows, the command having let go of the database.
    void exec(const QString& sql)
    {
        // `teif` closes the connection before each run, so fixture SQL reopens it on the same file
        // first.
        if (!base.connection().isOpen())
            base.connection().open(base.path());
        base.exec(sql);
    }
    // Runs the admin program with "teif" prepended to the arguments, and returns its status and
    // output.
    ProgramRun teif(const QStringList& args)
    {
        base.connection().close(); // the command opens the database on its own
        return runAdmin(QStringList{"teif"} + args);
    }
    // Regular files in the temporary directory. The refusal tests require it to stay empty.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

} // namespace

TEST_F(TeifTest, EveryDemonstrationDocumentValidatesAndCarriesTheDatabaseFigures)
{
    // The schema check needs an external validator. Without it, the test is skipped rather than
    // failed.
    if (!teifSchemaCheckAvailable())
        GTEST_SKIP() << "python3-xmlschema is not installed";
    // The credit notes' lines copied from the invoices they correct, as "Selection Fre" copies them.
    base.exec("update cliavoirdetail set nfactureorigine = nfacture where lg = 1");
    const std::vector<Expected> expected = documents();
    // If the demonstration content changes, this count fails before any file is checked.
    ASSERT_EQ(expected.size(), 9u) << "seven invoices and two credit notes";
    QStringList written;
    for (const Expected& e : expected) {
        const QString path = dir.filePath(sales::teif::teifFileName(e.kind, e.number));
        // The number is passed as text. `--credit-note` selects cliavoir instead of clifacture.
        QStringList args{base.path(), QString::number(e.number), "--out", path};
        if (e.kind == Kind::CreditNote)
            args << "--credit-note";
        const ProgramRun r = teif(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "Document écrit : " + path + "\n");
        written << path;
    }
    // All files are validated in one call. An empty string means no schema errors.
    EXPECT_EQ(teifSchemaErrors(written), QString());

    for (const Expected& e : expected) {
        const bool invoice = e.kind == Kind::Invoice;
        SCOPED_TRACE((invoice ? "facture " : "avoir ") + std::to_string(e.number));
        // Reads back the file under the same name `teifFileName` gave when it was written.
        const TeifFile f{readNodes(dir.filePath(sales::teif::teifFileName(e.kind, e.number)))};
        EXPECT_EQ(f.first("DocumentIdentifier"), QString::number(e.number));
        EXPECT_EQ(f.attribute("DocumentType", "code"), invoice ? "I-11" : "I-12");
        EXPECT_EQ(f.first("MessageSenderIdentifier"), "1523846KAM000");
        EXPECT_EQ(f.attribute("MessageSenderIdentifier", "type"), "I-01");
        EXPECT_EQ(f.first("MessageRecieverIdentifier"), e.receiver);
        EXPECT_EQ(f.after("PartnerDetails", "functionCode", "I-64", "PartnerName"), e.client);
        EXPECT_EQ(f.amount("I-180"), e.total);
        EXPECT_EQ(f.stamp(), e.stamp);
        EXPECT_EQ(f.amount("I-181"), e.vat);
        // For example, a stated VAT of "19.000" must equal 19000 millimes summed over the rate
        // details.
        EXPECT_EQ(f.vatOfRates(), qRound64(e.vat.toDouble() * 1000)) << "the rates add up to the VAT";
        EXPECT_FALSE(e.words.isEmpty());
        EXPECT_EQ(f.words(), e.words);
        // An exempt client's VAT is in suspension: none charged, the suspended amount stated.
        EXPECT_EQ(f.amount("I-187"), e.exempt ? e.suspended : QString());
        EXPECT_EQ(f.count("SpecialCondition"), e.exempt ? 1 : 0);
    }
    // A credit note refers to the invoices its lines were copied from.
    const TeifFile note{readNodes(dir.filePath("avoir-1.xml"))};
    // The first reference coded I-89 must be followed by this `DateText`, taken from invoice 1.
    EXPECT_EQ(note.after("Reference", "refID", "I-89", "DateText"), "051026") << "invoice 1 of 05/10/2026";
    EXPECT_EQ(note.attribute("Reference", "refID"), "I-89");
    // The first `Reference` element is I-89, and its text is the number of the corrected invoice,
    // 1.
    EXPECT_EQ(note.first("Reference"), "1");
    // The exempt exporter is invoiced in euros.
    const TeifFile exporter{readNodes(dir.filePath("facture-2.xml"))};
    // Only the first `Amount` element is checked for the currency attribute.
    EXPECT_EQ(exporter.attribute("Amount", "currencyIdentifier"), "EUR");
    EXPECT_TRUE(exporter.words().contains("EUROS")) << exporter.words().toStdString();
    // A discounted line states its discount on the gross amount, and its net amount.
    const TeifFile discounted{readNodes(dir.filePath("facture-6.xml"))};
    // 5 % of the gross 2800.000 is 140.000, which leaves the net 2660.000 under I-171.
    EXPECT_EQ(discounted.first("Percentage"), "5");
    EXPECT_EQ(discounted.first("PercentageBasis"), "2800.000");
    EXPECT_EQ(discounted.amount("I-171"), "2660.000");
}

// The client's identifier is typed by its shape; a client abroad keeps his own; each file still
// validates. A file the schema refuses is caught: the check is real.
TEST_F(TeifTest, TheReceiverIsTypedByTheShapeOfItsIdentifier)
{
    if (!teifSchemaCheckAvailable())
        GTEST_SKIP() << "python3-xmlschema is not installed";
    // Each case: the stored identifier and country, the expected identifier type and normalized
    // value, the country code, and whether the party is a person.
    const struct {
        const char* identifier;
        const char* country;
        const char* type;
        const char* value;
        const char* code;
        bool person;
    } cases[] = {
        {"1456987/C/A/M/000", "TUNISIE", "I-01", "1456987CAM000", "TN", false},
        {"1456987CAE001", "", "I-01", "1456987CAE001", "TN", false}, // a secondary establishment
        {"08 456 123", "TUNISIE", "I-02", "08456123", "TN", true},
        {"123456789", "TUNISIE", "I-03", "123456789", "TN", true},
        {"FR40303265045", "FRANCE", "I-04", "FR40303265045", "FR", false},
        {"DE 811 569 869", "de", "I-04", "DE 811 569 869", "DE", false},
    };
    QStringList written;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        // Every case rewrites invoice 3's identifier and client 4's country, then writes directly
        // through `writeTeif`. No subprocess runs, so the connection stays open.
        base.exec(QStringLiteral("update clifacture set mfiscal = '%1' where nfacture = 3").arg(c.identifier));
        base.exec(QStringLiteral("update client set pays = '%1' where client = 4").arg(c.country));
        // Names come from the count written so far, giving one distinct file per case.
        const QString path = dir.filePath(QStringLiteral("cas-%1.xml").arg(written.size()));
        sales::teif::writeTeif(base.connection(), Kind::Invoice, 3, path);
        written << path;
        const TeifFile f{readNodes(path)};
        EXPECT_EQ(f.attribute("MessageRecieverIdentifier", "type"), c.type);
        EXPECT_EQ(f.first("MessageRecieverIdentifier"), c.value);
        EXPECT_EQ(f.after("PartnerDetails", "functionCode", "I-64", "PartnerIdentifier"), c.value);
        EXPECT_EQ(f.after("PartnerDetails", "functionCode", "I-64", "Country"), c.code);
        EXPECT_EQ(f.after("PartnerDetails", "functionCode", "I-64", "PartnerName"), "CLINIQUE LES OLIVIERS");
        // An identity or residence card is a person's.
        bool physical = false;
        // Looks at every `PartnerName` in the file. Any one marked Physical counts.
        for (const Node& n : f.nodes)
            physical = physical || (n.name == "PartnerName" && n.attributes.value("nameType") == u"Physical");
        EXPECT_EQ(physical, c.person);
    }
    EXPECT_EQ(teifSchemaErrors(written), QString());

    // Rewrites the first file with a sender tax number ending in 001. The validator must refuse
    // it, which shows it actually checks the content.
    QFile file(written.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll().replace(">1523846KAM000<", ">1523846KAM001<");
    file.close();
    const QString forged = dir.filePath("forged.xml");
    QFile out(forged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(xml);
    out.close();
    EXPECT_FALSE(teifSchemaErrors({forged}).isEmpty()) << "the sender's tax number is checked by the schema";
}

TEST(TeifIdentifiers, ShapesAndCountries)
{
    using namespace sales::teif;
    const struct {
        const char* taxNumber;
        const char* sender;
    } senders[] = {
        {"1523846KAM000", "1523846KAM000"}, {"1523846/k/a/m/000", "1523846KAM000"},
        {"1523846 K A M 000", "1523846KAM000"}, {"1523846KAM001", ""}, // a secondary establishment sends under 000
        {"1523846KAE000", ""}, {"1523846IAM000", ""},                   // no E category, no I key
        {"1523846KFM000", ""}, {"152384KAM000", ""}, {"", ""},
    };
    for (const auto& s : senders)
        EXPECT_EQ(senderTaxNumber(s.taxNumber), s.sender) << s.taxNumber;

    // A Tunisian identifier must have a recognized shape. A foreign one only needs to be non-empty
    // and is typed I-04. A Tunisian tax number is upper-cased.
    EXPECT_EQ(receiverId("12345", "TN"), std::nullopt) << "no shape of a Tunisian identifier";
    EXPECT_EQ(receiverId("", "FR"), std::nullopt);
    EXPECT_EQ(receiverId("12345", "FR"), (PartyId{"I-04", "12345"}));
    EXPECT_EQ(receiverId("0874512bam000", "TN"), (PartyId{"I-01", "0874512BAM000"}));

    const struct {
        const char* country;
        const char* code;
    } countries[] = {{"", "TN"}, {"Tunisie", "TN"}, {" TUNISIA ", "TN"}, {"fr", "FR"},
                     {"Allemagne", "DE"}, {"ÉTATS-UNIS", "US"}, {"NARNIA", ""}};
    for (const auto& c : countries)
        EXPECT_EQ(countryCode(QString::fromUtf8(c.country)), c.code) << c.country;
}

// What the format requires and the company, the client or the document lacks: every problem
// named with the document and the field at once, exit status 1, and no file.
TEST_F(TeifTest, MissingDataIsNamedWithTheDocumentAndTheFieldAndNothingIsWritten)
{
    // A fixed output path. The checks below require that no file appears at all.
    const QString out = dir.filePath("facture-3.xml");
    const struct {
        const char* fixture;
        const char* undo;
        QStringList args;
        QStringList messages;
    } cases[] = {
        {"update clifacture set mfiscal = null where nfacture = 3; update client set mfiscal = '' where client = 4",
         "update clifacture set mfiscal = '1456987CAM000' where nfacture = 3; "
         "update client set mfiscal = '1456987CAM000' where client = 4",
         {"3"},
         {"talvo-admin teif : aucun fichier écrit.",
          "Facture N° 3 (CLINIQUE LES OLIVIERS) : il manque « Matricule Fiscal » du client."}},
        {"update societe set mfiscal = '1523846-KAM-001', adresse = null; "
         "update clifacture set adresse = '' where nfacture = 3; update client set adresse = null where client = 4",
         "update societe set mfiscal = '1523846KAM000', adresse = '14 RUE DU LAC TANGANYIKA'; "
         "update clifacture set adresse = 'AVENUE DE LA LIBERTE 12' where nfacture = 3; "
         "update client set adresse = 'AVENUE DE LA LIBERTE 12' where client = 4",
         {"3"},
         {"Facture N° 3 (CLINIQUE LES OLIVIERS) : le « Matricule Fiscal » de la société (1523846-KAM-001) n'a pas "
          "la forme attendue",
          "Facture N° 3 (CLINIQUE LES OLIVIERS) : il manque « Adresse » de la société.",
          "Facture N° 3 (CLINIQUE LES OLIVIERS) : il manque « Adresse » du client."}},
        {"update societe set mfiscal = null", "update societe set mfiscal = '1523846KAM000'",
         {"2", "--credit-note"},
         {"Avoir N° 2 (SFAX OLIVE EXPORT) : il manque « Matricule Fiscal » de la société."}},
        {"update clifacture set mfiscal = 'A-12' where nfacture = 3", "update clifacture set mfiscal = null where nfacture = 3",
         {"3"},
         {"Facture N° 3 (CLINIQUE LES OLIVIERS) : le « Matricule Fiscal » du client (A-12) n'est ni un matricule "
          "fiscal"}},
        {"update client set pays = 'NARNIA', mfiscal = 'N-77' where client = 4", "update client set pays = 'TUNISIE', mfiscal = '1456987CAM000' where client = 4",
         {"3"},
         {"Facture N° 3 (CLINIQUE LES OLIVIERS) : le « Pays » du client (NARNIA) est inconnu"}},
        {"delete from clifacturedetail where nfacture = 3", "", {"3"},
         {"Facture N° 3 (CLINIQUE LES OLIVIERS) : aucune ligne avec un code ou un montant."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Statements are separated by exactly "; ", and each one goes through `exec`, which
        // reopens the connection.
        for (const QString& sql : QString(c.fixture).split("; "))
            exec(sql);
        const ProgramRun r = teif(QStringList{base.path()} + c.args + QStringList{"--out", out});
        EXPECT_EQ(r.status, 1);
        for (const QString& message : c.messages)
            EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        // The count of problem phrases in stderr must equal the count in the expected messages.
        // For the second case that is one malformed value plus two missing addresses, three in
        // all.
        EXPECT_EQ(r.err.count(" : il manque") + r.err.count(" : le « "), c.messages.filter(" : il manque").size()
                                                                         + c.messages.filter(" : le « ").size())
            << "only what is wrong is named: " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
        // The case that deletes invoice 3's lines has an empty `undo` and restores nothing, and it
        // is the last case.
        if (*c.undo)
            for (const QString& sql : QString(c.undo).split("; "))
                exec(sql);
    }
}

TEST_F(TeifTest, BadArgumentsAndUnknownDocumentsAreRefusedInFrench)
{
    // In every case the program must exit with status 1, print the "talvo-admin teif : " prefix
    // and write nothing to stdout.
    const QString out = dir.filePath("x.xml");
    const QString db = base.path();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "il faut une base et le numéro du document."},
        {{db, "sept", "--out", out}, "numéro de document invalide : sept"},
        {{db, "99", "--out", out}, "facture inconnue : 99"},
        {{db, "9", "--credit-note", "--out", out}, "avoir inconnu : 9"},
        {{db, "7"}, "l'option --out est obligatoire."},
        {{db, "7", "--out", dir.filePath("x.pdf")}, "extension de fichier inconnue : "},
        {{db, "7", "--layout", "flat", "--out", out}, "option inconnue pour teif : --layout"},
        {{db, "7", "--out"}, "l'option --out attend une valeur."},
        {{db, "7", "--out", dir.filePath("absent/x.xml")}, "n'a pas pu être écrit"},
        {{dir.filePath("absente.gdb"), "7", "--out", out}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = teif(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("talvo-admin teif : ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // After all the refusals, no file was written and the missing output directory was not
    // created.
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_FALSE(QDir(dir.filePath("absent")).exists());
}
