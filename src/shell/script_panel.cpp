/*
 * Lets a user type one SQL statement, runs it on the data module's connection and shows the
 * result. executeScript first checks the text with scriptProblem. When isSelectScript says the
 * statement reads, it opens a dataset and shows it in a grid. Otherwise it runs the statement
 * inside a unit of work and reports the number of affected rows. Database errors go to
 * reportError.
 */
#include "script_panel.h"

#include "data_grid.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The statements of a script: split at semicolons outside quotes and comments.
QStringList statementsOf(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // Inside quotes every character is kept, and only the same quote mark closes them, so a
        // semicolon there does not split. A doubled quote closes the quotes and opens them again
        // at once.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char('-') && script.mid(i, 2) == QLatin1String("--")) {
            // A line comment is dropped up to its newline, and the loop's own step then skips the
            // newline too.
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char(';')) {
            statements << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last semicolon is a statement too. Blank pieces, such as the one after a
    // trailing semicolon, are then removed. Example: "select 1; -- end" gives one statement.
    statements << current;
    statements.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    return statements;
}

// Used only in the message shown when the dataset still has rows to fetch.
constexpr int shownRows = 1000;

} // namespace

QString scriptProblem(const QString& script)
{
    // Example: "update t set a=1; update t set a=2" gives two statements, and the message asks to
    // run them one at a time. Text made only of blanks or comments gives no statement.
    const QStringList statements = statementsOf(script);
    if (statements.isEmpty())
        return QStringLiteral("Tapez l'instruction SQL à exécuter.");
    if (statements.size() > 1)
        return QStringLiteral("Le script contient %1 instructions : exécutez-les une à une.").arg(statements.size());
    return {};
}

bool isSelectScript(const QString& script)
{
    static const QRegularExpression select(QStringLiteral("^\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the first statement is tested: it must start with "select" or "with" as a whole word,
    // in any case, after any leading blanks. An empty script gives an empty string and so false.
    return select.match(statementsOf(script).value(0)).hasMatch();
}

ScriptPanel::ScriptPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelScript"));
    editor_ = new QTextEdit(this);
    editor_->setAcceptRichText(false);
    run_ = new QPushButton(QStringLiteral("Exécuter Script"), this);
    close_ = new QPushButton(QStringLiteral("Fermer"), this);
    result_ = new QLabel(this);
    connect(run_, &QPushButton::clicked, this, &ScriptPanel::executeScript);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(run_);
    buttons->addWidget(close_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(editor_, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(result_);
    setMaximumHeight(420);
}

ScriptPanel::~ScriptPanel() = default;

void ScriptPanel::executeScript()
{
    const QString script = editor_->toPlainText();
    const QString problem = scriptProblem(script);
    if (!problem.isEmpty()) {
        reportError(db::Error(db::ErrorKind::RuleRefused, problem));
        return;
    }
    TDataservice* module = TDataservice::instance();
    if (!module)
        return;
    const QString statement = QLatin1Char(' ') + statementsOf(script).first().trimmed();
    QString said;
    try {
        if (isSelectScript(script)) {
            auto rows = std::make_unique<db::Dataset>(module->connection(), QStringLiteral("ExecuterSql"));
            rows->setSql(statement);
            rows->open();
            // The old grid is deleted before the new one is made and before rows_ is replaced, so
            // no grid outlives the dataset it shows. If open throws, the old grid and rows stay as
            // they were.
            delete grid_;
            grid_ = new DataGrid(*rows, {}, this);
            grid_->setObjectName(QStringLiteral("ResultatScript"));
            static_cast<QVBoxLayout*>(layout())->addWidget(grid_, 1);
            rows_ = std::move(rows);
            said = rows_->canFetchMore()
                       ? QStringLiteral("Sql Exécuté (les %1 premières lignes)").arg(shownRows)
                       : QStringLiteral("Sql Exécuté (%1 lignes)").arg(rows_->rowCount());
        } else {
            db::UnitOfWork work(module->connection());
            db::Statement st(module->connection(), statement);
            st.setReading(false);
            st.execute();
            const int changed = st.rowsAffected();
            // The commit is reached only once execute returns; a thrown error skips it and goes to
            // the catch, which leaves the label unchanged.
            work.commit();
            said = QStringLiteral("Sql Exécuté (%1 lignes)").arg(changed);
        }
    } catch (const db::Error& e) {
        reportError(e);
        return;
    }
    // The label keeps the last result after the message box is closed.
    result_->setText(said);
    QMessageBox::information(this, QStringLiteral("Exécuter Script"), said);
}
