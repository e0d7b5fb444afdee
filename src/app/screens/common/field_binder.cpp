/*
 * Binds Qt controls to fields of a dataset's current row, both ways. Each maker creates a control
 * and registers it through add() with a show function. It connects the control's edit signal to
 * write(), which puts the dataset in editing and sets the value. load() runs every show function
 * when the current row, its data, the state or the whole dataset changes, except while write() is
 * changing the dataset, so text being typed is not overwritten. A BeforePost handler refuses the
 * post while a number control holds text that is not a number, or while a required field is empty.
 */
#include "field_binder.h"

#include "calendar_button.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "guarded.h"
#include "picture_box.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
#include <climits>
#include <cmath>
#include <QTextEdit>

namespace {

// The minimum of each date control, shown blank through the special value text; written back it
// becomes null, so a stored 1900-01-01 reads back as empty.
const QDate noDate(1900, 1, 1); // the date field's "empty" position

// What the user may type for a number: digits, one decimal comma or point, a leading sign, and
// blanks between thousands. Anything else is not a number (nullopt), never a part of one.
std::optional<QVariant> parseNumber(const QString& text, db::FieldType type)
{
    // Plain and non-breaking spaces go and a comma becomes a point before matching, e.g. "1
    // 234,50" becomes "1234.50".
    QString t = text;
    t.remove(u' ').remove(QChar(0x00A0));
    t.replace(u',', u'.');
    // Blank text is a valid null, not an error.
    if (t.isEmpty())
        return QVariant();
    static const QRegularExpression decimal(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
    // Integers take an optional sign and digits only; decimals also take "12." and ".5", but not a
    // lone "." nor an exponent.
    if (!(type == db::FieldType::Integer ? whole : decimal).match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    if (type == db::FieldType::Integer) {
        const qlonglong v = t.toLongLong(&ok);
        // Parsed as 64 bits first, so 3000000000 is refused rather than wrapped into an int.
        if (!ok || v < INT_MIN || v > INT_MAX)
            return std::nullopt;
        return QVariant(int(v));
    }
    const double v = t.toDouble(&ok);
    // An overflowing value is refused, whether through ok or through isfinite.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return QVariant(v);
}

// Stops typing at the column's length counted in characters, as the server counts them; the
// control's own maximum counts UTF-16 units and would let half an emoji in.
class CharacterLimit : public QValidator {
public:
    using QValidator::QValidator;
    int maximum = 0; // 0: no limit
    State validate(QString& input, int&) const override
    {
        // Invalid rejects the keystroke outright; under the limit every text is Acceptable.
        return maximum > 0 && db::Field::characterCount(input) > maximum ? Invalid : Acceptable;
    }
};

} // namespace

FieldBinder::FieldBinder(db::Dataset& dataset, QObject* parent) : QObject(parent), dataset_(dataset)
{
    // writing_ skips the reloads that this binder's own write() causes.
    auto reload = [this] {
        if (!writing_)
            load();
    };
    connect(&dataset, &db::Dataset::currentRowChanged, this, reload);
    // Changes to other rows are ignored; only the current row is shown.
    connect(&dataset, &db::Dataset::rowChanged, this, [this, reload](int row) {
        if (row == dataset_.currentRow())
            reload();
    });
    connect(&dataset, &db::Dataset::stateChanged, this, reload);
    connect(&dataset, &db::Dataset::wasReset, this, reload);
    // A number typed wrong is never posted as something else: the post is refused, naming the field.
    dataset.addHandler(db::Dataset::Event::BeforePost, [binder = QPointer<FieldBinder>(this)](db::Dataset&) {
        if (binder)
            binder->checkTyped();
    });
}

void FieldBinder::setLabel(const QString& field, const QString& label)
{
    QString clean = label.trimmed();
    // Trailing colons and blanks are dropped so the label fits in messages, e.g. "Code :" becomes
    // "Code"; keys are upper-cased, so lookups ignore case.
    while (clean.endsWith(u':') || clean.endsWith(u' '))
        clean.chop(1);
    labels_.insert(field.toUpper(), clean);
}

QString FieldBinder::label(const QString& field) const
{
    // A label set here wins, then the field's display label, then the field name itself.
    const QString named = labels_.value(field.toUpper());
    if (!named.isEmpty())
        return named;
    const db::Field* f = dataset_.isOpen() ? dataset_.findField(field) : nullptr;
    return f ? f->displayLabel() : field;
}

void FieldBinder::checkTyped() const
{
    // Untyped numbers are checked before required fields; the first failure focuses its control
    // and throws, which refuses the post.
    for (const Binding& b : bindings_) {
        const auto it = untyped_.find(b.field);
        if (it == untyped_.end())
            continue;
        const db::Field* f = dataset_.findField(b.field);
        const bool whole = f && f->type() == db::FieldType::Integer;
        b.widget->setFocus(Qt::OtherFocusReason);
        throw db::Error(QStringLiteral("Le champ « %1 » n'accepte que des nombres%2 : « %3 » n'en est pas un.")
                            .arg(label(b.field), whole ? QStringLiteral(" entiers") : QString(), it.value()));
    }
    for (const QString& field : required_) {
        // A value empty after trimming counts as missing; an unbound required field is still
        // checked, only nothing gets focus.
        if (!dataset_.value(field).toString().trimmed().isEmpty())
            continue;
        if (QWidget* widget = control(field))
            widget->setFocus(Qt::OtherFocusReason);
        throw db::Error(db::ErrorKind::Required, db::messageFor(db::ErrorKind::Required, label(field)));
    }
}

void FieldBinder::require(const QString& field)
{
    required_ << field;
}

QWidget* FieldBinder::add(const QString& field, QWidget* widget, std::function<void(const QVariant&)> show)
{
    bindings_.push_back({field, widget, std::move(show)});
    controls_.push_back(widget);
    // The object name becomes the field name, which faultyControl and findField match on.
    widget->setObjectName(field);
    // An open dataset shows its current values at once, for all bindings.
    if (dataset_.isOpen())
        load();
    return widget;
}

QWidget* FieldBinder::control(const QString& field) const
{
    // First binding whose field matches ignoring case.
    for (const Binding& b : bindings_)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
}

QString FieldBinder::fieldOf(const QWidget* control) const
{
    for (const Binding& b : bindings_)
        if (b.widget == control)
            return b.field;
    return {};
}

void FieldBinder::load()
{
    loading_ = true;
    // A reload drops any remembered non-number text, since each control now shows the stored
    // value.
    untyped_.clear();
    for (const Binding& b : bindings_) {
        const db::Field* f = dataset_.isOpen() ? dataset_.findField(b.field) : nullptr;
        // Without an open dataset, a known field or a current row, the control shows a null value.
        b.show(f && dataset_.currentRow() >= 0 ? f->value() : QVariant());
    }
    loading_ = false;
}

void FieldBinder::write(const QString& field, const QVariant& value)
{
    // Signals that show functions raise while loading must not write back.
    if (loading_)
        return;
    guarded([&] {
        // Set before edit(): the state change must not reload this control over what is being typed.
        writing_ = true;
        // Resets writing_ on leaving the block, even when edit() or setValue() throws.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{writing_};
        if (!dataset_.isEditing())
            dataset_.edit();
        dataset_.setValue(field, value);
    });
}

QLineEdit* FieldBinder::text(const QString& field, Case letters)
{
    auto* edit = new QLineEdit;
    auto* limit = new CharacterLimit(edit);
    edit->setValidator(limit);
    add(field, edit, [this, edit, limit, field](const QVariant& v) {
        if (const db::Field* f = dataset_.isOpen() ? dataset_.findField(field) : nullptr; f && f->size() > 0) {
            // The character maximum comes from the field's size, set again on each load.
            limit->maximum = f->size();
            edit->setMaxLength(2 * f->size()); // an emoji takes two units of the control
        }
        edit->setText(v.toString());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field, letters](const QString& typed) {
        // Lower-case letters are replaced and the cursor is put back, so typing in the middle
        // keeps its place.
        if (letters == Case::Upper && typed != typed.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(cursor);
        }
        write(field, edit->text());
    });
    return edit;
}

QLineEdit* FieldBinder::number(const QString& field)
{
    auto* edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight);
    add(field, edit, [this, edit, field](const QVariant& v) {
        const db::Field* f = dataset_.isOpen() ? dataset_.findField(field) : nullptr;
        edit->setText(f && !v.isNull() ? f->displayText(v) : QString());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& typed) {
        const db::Field* f = dataset_.isOpen() ? dataset_.findField(field) : nullptr;
        if (!f)
            return;
        if (const auto value = parseNumber(typed, f->type())) {
            // A valid number clears any remembered bad text for the field.
            untyped_.remove(field);
            write(field, *value);
            return;
        }
        // Kept as typed and remembered, so that the post is refused rather than storing a part of it.
        untyped_.insert(field, typed);
        // The dataset still enters editing so that the BeforePost check runs on OK; writing_ stops
        // that state change from reloading the bad text away.
        if (!dataset_.isEditing() && !loading_) {
            writing_ = true;
            guarded([&] { dataset_.edit(); });
            writing_ = false;
        }
    });
    return edit;
}

QDateEdit* FieldBinder::date(const QString& field)
{
    QDateEdit* edit = newDateEdit(noDate);
    edit->setMinimumDate(noDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    add(field, edit, [edit](const QVariant& v) {
        // A timestamp shows by its date part; an invalid or null value shows as the blank minimum.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        edit->setDate(d.isValid() ? d : noDate);
    });
    connect(edit, &QDateEdit::dateChanged, this, [this, field](QDate d) {
        write(field, d == noDate ? QVariant() : QVariant(d));
    });
    return edit;
}

QCheckBox* FieldBinder::check(const QString& field, const QString& caption, const QString& checkedValue,
                              const QString& uncheckedValue)
{
    auto* box = new QCheckBox(caption);
    // Ticked only when the trimmed stored text equals checkedValue; every other value shows
    // unticked.
    add(field, box, [box, checkedValue](const QVariant& v) { box->setChecked(v.toString().trimmed() == checkedValue); });
    // Only a click writes: a value never ticked stays as it is stored, empty included.
    connect(box, &QCheckBox::clicked, this, [this, field, checkedValue, uncheckedValue](bool on) {
        write(field, on ? checkedValue : uncheckedValue);
    });
    return box;
}

QComboBox* FieldBinder::choice(const QString& field, const QStringList& values, bool acceptsTyping)
{
    auto* box = new QComboBox;
    box->addItems(values);
    box->setEditable(acceptsTyping);
    if (acceptsTyping)
        box->setInsertPolicy(QComboBox::NoInsert);
    add(field, box, [box](const QVariant& v) {
        const QString text = v.toString();
        if (box->isEditable()) {
            // An editable box shows the stored text even when it is not listed; findText then
            // gives -1.
            box->setCurrentIndex(box->findText(text));
            box->setEditText(text);
        } else {
            // A fixed box selects nothing when the trimmed value is not one of its items.
            box->setCurrentIndex(box->findText(text.trimmed()));
        }
    });
    connect(box, &QComboBox::activated, this, [this, box, field](int index) { write(field, box->itemText(index)); });
    if (acceptsTyping)
        connect(box, &QComboBox::editTextChanged, this, [this, field](const QString& t) { write(field, t); });
    return box;
}

void FieldBinder::fillLookup(QComboBox* box, const QString& sql, const QString& keyColumn, const QString& displayColumn)
{
    guarded([&] {
        db::Statement st(dataset_.connection(), sql);
        st.open();
        while (st.next())
            box->addItem(st.value(displayColumn).toString(), st.value(keyColumn));
        st.closeCursor();
    });
}

QComboBox* FieldBinder::lookup(const QString& field, const QString& sql, const QString& keyColumn,
                               const QString& displayColumn)
{
    auto* box = new QComboBox;
    fillLookup(box, sql, keyColumn, displayColumn);
    return bindKeyed(field, box);
}

QComboBox* FieldBinder::keyedChoice(const QString& field, const QList<std::pair<QString, QString>>& entries)
{
    auto* box = new QComboBox;
    for (const auto& [key, text] : entries)
        box->addItem(text, key);
    // A long choice (a whole article of the tax code) would widen its window beyond the screen:
    // the box keeps a usual width, its list opens as wide as its texts.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Width for 24 characters on the closed box; the open list is widened to its widest text plus
    // 24 pixels.
    box->setMinimumContentsLength(24);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
    return bindKeyed(field, box);
}

QComboBox* FieldBinder::bindKeyed(const QString& field, QComboBox* box)
{
    add(field, box, [box](const QVariant& v) {
        int found = -1;
        // Keys compare as trimmed text, so padded keys match; a null value selects nothing.
        for (int i = 0; i < box->count() && found < 0; ++i)
            if (box->itemData(i).toString().trimmed() == v.toString().trimmed() && !v.isNull())
                found = i;
        box->setCurrentIndex(found);
    });
    // Writes the item's key, not its text.
    connect(box, &QComboBox::activated, this, [this, box, field](int index) { write(field, box->itemData(index)); });
    return box;
}

QTextEdit* FieldBinder::richText(const QString& field)
{
    auto* edit = new QTextEdit;
    edit->setAcceptRichText(true);
    // A text stored plain is written back plain, so that the printed documents read it as it is.
    add(field, edit, [edit](const QVariant& v) {
        const QString text = v.toString();
        // Whether the stored text looks like HTML is kept on the control, so edits write HTML back
        // only for text that was rich, and plain text otherwise.
        const bool rich = Qt::mightBeRichText(text);
        edit->setProperty("talvoRich", rich);
        if (rich)
            edit->setHtml(text);
        else
            edit->setPlainText(text);
    });
    connect(edit, &QTextEdit::textChanged, this, [this, edit, field] {
        write(field, edit->property("talvoRich").toBool() ? edit->toHtml() : edit->toPlainText());
    });
    return edit;
}

PictureBox* FieldBinder::picture(const QString& field)
{
    auto* box = new PictureBox;
    add(field, box, [box](const QVariant& v) { box->setBytes(v.toByteArray()); });
    return box;
}

QLineEdit* FieldBinder::display(const QString& field)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    add(field, edit, [this, edit, field](const QVariant& v) {
        const db::Field* f = dataset_.isOpen() ? dataset_.findField(field) : nullptr;
        // The same display as a number control, with no focus and no write.
        edit->setText(f && !v.isNull() ? f->displayText(v) : QString());
    });
    return edit;
}

QStringList FieldBinder::unknownFields() const
{
    QStringList unknown;
    // A closed dataset reports nothing, since its fields cannot be checked.
    if (!dataset_.isOpen())
        return unknown;
    for (const Binding& b : bindings_)
        if (!dataset_.findField(b.field))
            unknown << b.field;
    return unknown;
}
