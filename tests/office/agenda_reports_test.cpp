// The agenda's two period lists, written by talvo-admin and read back from the PDF: every task of
// the period by date and hour, and the pending ones alone.
#include "agenda_reports.h"
#include "office_reports.h"
#include "command_run.h"
#include "db/statement.h"
#include "readers.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demonstration database has its agenda emptied and six tasks set in: five in March 2026 and
// one in April that the March period must leave out. Hours are stored as hours plus minutes over a
// hundred, so 9.05 prints as 09:05.
struct AgendaReportsTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    void SetUp() override
    {
        agenda::registerAgendaReports();
        base.exec("delete from agenda");
        const char* tasks[] = {
            "1, '2026-03-10', 14.30, 'Tache-C', 'Faite', 'Trés bien réalisée', 'Urgent'",
            "2, '2026-03-10', 9.05, 'Tache-B', 'A refaire', 'Reportée', 'Ordinaire'",
            "3, '2026-03-09', 16.00, 'Tache-A', null, null, 'Trés Urgent'",
            "4, '2026-03-11', 8.00, 'Tache-D', null, 'Annulée', 'Ordinaire'",
            "5, '2026-03-20', 9.05, 'Tache-E', 'A refaire', null, 'Ordinaire'",
            "6, '2026-04-01', 9.00, 'Tache-Avril', null, null, 'Urgent'",
        };
        for (const char* t : tasks)
            base.exec(QStringLiteral("insert into agenda (numero, datele, heure, objet, action, satisfait, urgence) "
                                     "values (%1)").arg(QString::fromUtf8(t)));
    }

    QString write(const QString& report)
    {
        const QString path = dir.filePath(report + ".pdf");
        // Runs the report program over the database file for 1 to 31 March 2026. The pages' text
        // is joined with form feeds so a search covers every page.
        const ProgramRun r = runReport({base.path(), report, "--from", "01/03/2026", "--to", "31/03/2026", "--out", path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(path).join("\f");
    }

    QStringList objects(const QString& condition)
    {
        // Reads the same period from the database in day-then-hour order. The condition is
        // appended after the date test, so it must begin with "and".
        db::Statement st(base.connection(), "select objet from agenda where datele between '2026-03-01' and "
                                            "'2026-03-31' " + condition + " order by datele, heure");
        st.open();
        QStringList list;
        while (st.next())
            list << st.value(0).toString();
        return list;
    }
};

// The task objects in the order the text prints them.
QStringList printedObjects(const QString& text)
{
    QStringList list;
    // Only words beginning "Tache-" are kept, so headings, dates and states never enter the list.
    for (const QString& line : text.split('\n'))
        for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
            if (word.startsWith("Tache-"))
                list << word;
    return list;
}

} // namespace

TEST_F(AgendaReportsTest, TheGlobalListPrintsThePeriodsTasksByDayAndHourWithTheirState)
{
    const QString text = write("taches");
    EXPECT_TRUE(text.contains("Etat Global des Tâches"));
    EXPECT_TRUE(text.simplified().contains("Du : 01/03/2026 Au : 31/03/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Satisfait O/N"));
    EXPECT_TRUE(text.contains("Page 1"));
    // Checked against both the query and a literal list, so a wrong query and a wrong report
    // cannot agree. The order is Tache-A on the 9th, B at 09:05 and C at 14:30 on the 10th, D on
    // the 11th, then E on the 20th.
    EXPECT_EQ(printedObjects(text), objects(""));
    EXPECT_EQ(printedObjects(text), (QStringList{"Tache-A", "Tache-B", "Tache-C", "Tache-D", "Tache-E"}));
    EXPECT_TRUE(text.simplified().contains("10/03/2026 09:05 Tache-B A refaire Reportée")) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains("10/03/2026 14:30 Tache-C Faite Trés bien réalisée"));
}

TEST_F(AgendaReportsTest, ThePendingListLeavesOutTasksWithAState)
{
    const QString text = write("taches-en-instance");
    EXPECT_TRUE(text.contains("Etat des Tâches en Instance"));
    // Pending means no "satisfait". Tache-E counts though its action is "A refaire", and Tache-D
    // is out though its action is empty.
    EXPECT_EQ(printedObjects(text), objects("and satisfait is null"));
    EXPECT_EQ(printedObjects(text), (QStringList{"Tache-A", "Tache-E"}));
    EXPECT_TRUE(text.simplified().contains("09/03/2026 16:00 Tache-A Trés Urgent")) << text.toStdString();
}
