#pragma once

#include <QWidget>
#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class QTextEdit;
namespace db {
class Dataset;
}

// Why a typed script cannot be run as one statement ("" when it can): empty, or several statements.
QString scriptProblem(const QString& script);
bool isSelectScript(const QString& script);

// The main window's script panel: one SQL statement typed and run. A select shows its rows (the
// first thousand) in a read-only grid; any other statement is committed at once and says how many
// rows it changed. Reached only with the "Paramètres" right.
class ScriptPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScriptPanel(QWidget* parent = nullptr);
    ~ScriptPanel() override;

    QTextEdit* editor() const { return editor_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* closeButton() const { return close_; }
    DataGrid* rowsGrid() const { return grid_; }
    QLabel* resultLabel() const { return result_; }

    void executeScript(); // "Exécuter Script"

private:
    QTextEdit* editor_;
    QPushButton* run_;
    QPushButton* close_;
    QLabel* result_;
    DataGrid* grid_ = nullptr;
    std::unique_ptr<db::Dataset> rows_;
};
