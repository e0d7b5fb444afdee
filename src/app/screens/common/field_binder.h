#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTextEdit;
class QWidget;
class PictureBox;

namespace db {
class Dataset;
}

// The one binding between an edit screen's controls and the fields of a dataset's current row.
// Controls show the current row whenever it changes; what the user types is written into the row
// at once (the row is put in edit state if it is not), so that posting takes it as it stands.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    enum class Case { Upper, AsTyped };

    explicit FieldBinder(db::Dataset& dataset, QObject* parent = nullptr);
    db::Dataset& dataset() const { return dataset_; }

    QLineEdit* text(const QString& field, Case letters = Case::Upper);
    QLineEdit* number(const QString& field); // floating-point or whole, by the field's type
    QDateEdit* date(const QString& field);   // with a calendar pop-up; empty allowed
    QCheckBox* check(const QString& field, const QString& caption, const QString& checkedValue = QStringLiteral("1"),
                     const QString& uncheckedValue = QStringLiteral("0"));
    // Fixed choices ("O"/"N", kinds of activity ...); acceptsTyping lets the user write another text.
    QComboBox* choice(const QString& field, const QStringList& values, bool acceptsTyping = false);
    // Entries shown by their text, the field receiving their key: {"1", "1: Matricule Fiscal"}.
    QComboBox* keyedChoice(const QString& field, const QList<std::pair<QString, QString>>& entries);
    // Values of another table: the list shows displayColumn, the field receives keyColumn.
    QComboBox* lookup(const QString& field, const QString& sql, const QString& keyColumn, const QString& displayColumn);
    QTextEdit* richText(const QString& field);
    PictureBox* picture(const QString& field);
    // Read-only: a total the database keeps.
    QLineEdit* display(const QString& field);

    // The bound fields the open dataset lacks (a misspelt column), to be said when a screen opens.
    QStringList unknownFields() const;

    // The caption the screen shows for a field, for messages (the field's own label otherwise).
    void setLabel(const QString& field, const QString& label);
    QString label(const QString& field) const;
    // A field the row is never saved without (a name): an empty one is refused, naming it.
    void require(const QString& field);
    // Throws db::Error naming the first number field whose text is not a number, or the first
    // required field left empty, and puts the focus there; the dataset runs it before every post.
    void checkTyped() const;

    void load(); // every control from the current row
    const std::vector<QWidget*>& controls() const { return controls_; }
    QWidget* control(const QString& field) const;
    QString fieldOf(const QWidget* control) const; // empty when the control is not bound

private:
    struct Binding {
        QString field;
        QWidget* widget;
        std::function<void(const QVariant&)> show;
    };
    QWidget* add(const QString& field, QWidget* widget, std::function<void(const QVariant&)> show);
    void write(const QString& field, const QVariant& value);
    void fillLookup(QComboBox* box, const QString& sql, const QString& keyColumn, const QString& displayColumn);
    QComboBox* bindKeyed(const QString& field, QComboBox* box); // items carry their key as data

    db::Dataset& dataset_;
    std::vector<Binding> bindings_;
    std::vector<QWidget*> controls_;
    QHash<QString, QString> labels_;  // by field name in upper case
    QHash<QString, QString> untyped_; // number fields whose text is not a number, with that text
    QStringList required_;
    bool loading_ = false;
    bool writing_ = false;
};
