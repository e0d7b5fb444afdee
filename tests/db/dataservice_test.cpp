// The data module: start-up, next-number allocation and the commit-and-refresh rule.
#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Installs a sink that collects reported messages, keeping the previous sink from setErrorSink and
// restoring it on destruction. messages is declared first, so it exists before the sink can be
// called.
struct CapturedErrors {
    QStringList messages;
    ErrorSink previous = setErrorSink([this](const QString& m) { messages << m; });
    ~CapturedErrors() { setErrorSink(previous); }
};

// Members are built in declaration order. The database file exists before the module opens it, and
// the sink is in place before the module reports any start-up error.
struct DataModuleTest : ::testing::Test {
    TestDatabase base;
    CapturedErrors errors;
    TDataservice module{base.path(), nullptr};

    db::Dataset& ds(const char* name) { return module.dataset(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(DataModuleTest, TableWideNumbersAreTheMaximumPlusOne)
{
    ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    db::Dataset& clients = ds("iclient");
    clients.open();

    // A table-wide number is the highest stored value plus one, so an empty table gives 1. The
    // cancel below shows that taking a number reserves nothing.
    clients.append(); // empty table
    EXPECT_EQ(clients.field("CLIENT").asInteger(), 1);
    clients.cancel(); // consumes nothing
    clients.append();
    EXPECT_EQ(clients.field("CLIENT").asInteger(), 1);
    clients.setValue("IDENTITE", "PREMIER");
    clients.post();

    // With 1 and 41 stored, the next number is 41 + 1 = 42, whatever the gaps between them.
    base.exec("insert into client (client, identite) values (41, 'QUARANTE ET UN')");
    clients.append(); // gaps below do not matter
    EXPECT_EQ(clients.field("CLIENT").asInteger(), 42);
    EXPECT_EQ(module.lastAllocatedNumber(), 42);
    clients.post();

    // Removing the 42 just posted leaves 41 as the highest, so 42 is given out again.
    clients.remove(); // the highest number is issued again
    clients.append();
    EXPECT_EQ(clients.field("CLIENT").asInteger(), 42);
}

TEST_F(DataModuleTest, LinesAreNumberedPerHeaderAndTheHeaderShowsTheKeptTotals)
{
    base.exec("insert into clifacture (nfacture, timbre) values (1, 1)");
    base.exec("insert into clifacture (nfacture, timbre) values (2, 1)");
    db::Dataset& invoices = ds("ifacture");
    db::Dataset& lines = ds("ifacturedetail");
    invoices.open();

    // Returns LG as read before posting, that is the line number given on append.
    auto addLine = [&](double quantity, double price) {
        lines.append();
        lines.setValue("QUANTITE", quantity);
        lines.setValue("PRIX", price);
        lines.setValue("TVA", 19);
        const int lg = lines.field("LG").asInteger();
        lines.post();
        return lg;
    };
    ASSERT_TRUE(invoices.locate("NFACTURE", 1));
    // Parameter 0 limits the lines to invoice 1.
    lines.setParam(0, 1);
    lines.open();
    EXPECT_EQ(addLine(3, 100), 1);
    EXPECT_EQ(lines.field("NFACTURE").asInteger(), 1);
    EXPECT_EQ(addLine(1, 50), 2);
    // Read back without re-opening: the database computed the line and kept the header's totals.
    EXPECT_DOUBLE_EQ(lines.field("TOTAL").asDouble(), 59.5);
    EXPECT_DOUBLE_EQ(invoices.field("HTAXE").asDouble(), 350);
    EXPECT_DOUBLE_EQ(invoices.field("TOTAL").asDouble(), 350 + 66.5 + 1);

    ASSERT_TRUE(invoices.locate("NFACTURE", 2));
    lines.close();
    lines.setParam(0, 2);
    lines.open();
    // The line numbers start again at 1 for invoice 2.
    EXPECT_EQ(addLine(1, 10), 1);
    EXPECT_EQ(lines.field("NFACTURE").asInteger(), 2);
    EXPECT_DOUBLE_EQ(invoices.field("HTAXE").asDouble(), 10);

    lines.remove();
    // With its only line removed, invoice 2 is back to 0 before tax.
    EXPECT_DOUBLE_EQ(invoices.field("HTAXE").asDouble(), 0);
}

TEST_F(DataModuleTest, AProgrammeWithoutArticleIsKeptAndFoundAgain)
{
    db::Dataset& programme = ds("Icamionprogram");
    // Parameter 0 is the truck's plate, and only that truck's programme rows are read.
    programme.setParam(0, "123 TU 4567");
    programme.open();
    programme.append();
    programme.setValue("CAMION", "123 TU 4567");
    programme.setValue("ACTIONAFAIRE", "VIDANGE");
    programme.setValue("NBKM", 10000);
    programme.post();
    EXPECT_EQ(programme.rowCount(), 1); // the refresh by key found it
    // ARTICLE was never set and reads back as an empty string.
    EXPECT_EQ(programme.value("ARTICLE").toString(), "");
    programme.edit();
    programme.setValue("NBKM", 15000);
    programme.post();
    // reopen re-reads from the database, which shows the edit was stored.
    programme.reopen();
    EXPECT_EQ(programme.field("NBKM").asInteger(), 15000);
}

TEST(DataModuleStart, MissingSettingsFileNamesThePathToCheck)
{
    // The working folder becomes a "poste" subfolder of an empty temporary folder, so no settings
    // file exists in it or in its parent.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("poste");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.filePath("poste"));
    CapturedErrors errors;
    {
        // A module built without a path finds its settings from the working folder. Here it
        // reports one message, leaves the company dataset closed, and throws db::Error on any
        // later use.
        TDataservice module;
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains("Vérifier le chemin de la base!")) << errors.messages[0].toStdString();
        EXPECT_FALSE(module.Isociete().isOpen());
        EXPECT_THROW(module.Isociete().field("SIGLE").asString(), db::Error);
        EXPECT_THROW(module.dataset("iclient").open(), db::Error);
    }
    QDir::setCurrent(saved);
}

TEST(DataModuleStart, SettingsFileInTheParentFolderNamesTheDatabase)
{
    TestDatabase base(TestDatabase::Content::Demo);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("poste");
    QFile ini(dir.filePath("CheminBase.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings file goes in the parent of the working folder. It holds a CheminBase section
    // whose Rep entry is the database folder with a trailing backslash, written with CRLF line
    // ends.
    ini.write(("[CheminBase]\r\nRep=" + base.folder() + "\\\r\n").toUtf8());
    ini.close();
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.filePath("poste"));
    CapturedErrors errors;
    {
        TDataservice module;
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        ASSERT_TRUE(module.Isociete().isOpen());
        EXPECT_FALSE(module.Isociete().field("SIGLE").asString().isEmpty());
        EXPECT_DOUBLE_EQ(module.Isociete().field("TIMBRE").asDouble(), 1.0);
    }
    QDir::setCurrent(saved);
}

TEST(DataModuleDeclarations, EveryDatasetMatchesItsTable)
{
    TestDatabase base;
    CapturedErrors errors;
    TDataservice module(base.path(), nullptr);
    // Every declared dataset must open against the schema. Those built on a procedure are skipped.
    for (const SharedDatasetDecl& decl : TDataservice::declarations()) {
        if (decl.procedure)
            continue; // their procedures come with the payments
        db::Dataset& d = module.dataset(QString::fromLatin1(decl.name));
        EXPECT_NO_THROW(d.open()) << decl.name;
        // The numbered and header columns are tested on their first character, so only
        // declarations that name a column have it looked up.
        if (*decl.numbered) {
            EXPECT_NE(d.findField(QString::fromLatin1(decl.numbered)), nullptr) << decl.name;
        }
        if (*decl.headerColumn) {
            EXPECT_NE(d.findField(QString::fromLatin1(decl.headerColumn)), nullptr) << decl.name;
        }
        d.close();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// Every declared line dataset numbers its lines per document and ties them to it.
TEST(DataModuleLines, EveryLineDatasetIsNumberedPerDocument)
{
    TestDatabase base;
    CapturedErrors errors;
    TDataservice module(base.path(), nullptr);
    // Sets each required, null, writable field to "X", a fixed date or 1 depending on its type, so
    // a post does not fail on a required column.
    auto fillRequired = [](db::Dataset& d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            db::Field& f = d.field(i);
            if (f.isRequired() && f.isNull() && !f.isReadOnly())
                f.setValue(f.type() == db::FieldType::String ? QVariant("X")
                           : f.type() == db::FieldType::Date ? QVariant(QDate(2024, 1, 1))
                                                             : QVariant(1));
        }
    };
    int cases = 0;
    for (const SharedDatasetDecl& decl : TDataservice::declarations()) {
        if (decl.numbering != Numbering::PerHeader)
            continue;
        SCOPED_TRACE(decl.name);
        ++cases;
        db::Dataset& header = module.dataset(QString::fromLatin1(decl.header));
        // The header's own declaration is found by name to learn which column holds its number.
        const auto headerDecl = std::find_if(TDataservice::declarations().begin(), TDataservice::declarations().end(),
                                             [&](const auto& d) { return QString(d.name) == QString(decl.header); });
        const QString headerNumber = QString::fromLatin1(headerDecl->numbered);
        header.open();
        // Two headers are added, expected to take numbers 1 and 2.
        for (int n = 0; n < 2; ++n) {
            header.append();
            fillRequired(header);
            header.post();
        }
        db::Dataset& lines = module.dataset(QString::fromLatin1(decl.name));
        const int expected[][2] = {{1, 1}, {1, 2}, {2, 1}, {1, 3}};
        for (const auto& [document, lg] : expected) {
            ASSERT_TRUE(header.locate(headerNumber, document));
            lines.close();
            lines.setParam(0, document);
            lines.open();
            lines.append();
            fillRequired(lines);
            EXPECT_EQ(lines.field(QString::fromLatin1(decl.numbered)).asInteger(), lg);
            EXPECT_EQ(lines.field(QString::fromLatin1(decl.headerColumn)).asInteger(), document);
            lines.post();
        }
        lines.close();
        lines.setParam(0, 1);
        lines.open();
        // Document 1 holds the three lines given to it.
        EXPECT_EQ(lines.rowCount(), 3);
        lines.close();
        header.close();
    }
    // Eleven declarations are numbered per header, and each of them was exercised.
    EXPECT_EQ(cases, 11);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
