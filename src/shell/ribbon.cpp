/*
 * Builds the ribbon's pages and buttons and shows their hints under a title. A button keeps its
 * whole caption in a property while its text shows that caption wrapped by wrapped(). addButton
 * installs the ribbon as each button's event filter, so eventFilter can replace the plain tooltip.
 */
#include "ribbon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

namespace {

// Widest line, in characters, that wrapped() builds before it starts a new one.
constexpr int lineLength = 22;

// Greedy word wrap: a word joins the current line while the line stays within lineLength, and a
// single longer word stays whole on a line of its own. Example, "Etat Périodique des Retenues à la
// Source": "Etat Périodique des" is 19 long, and adding " Retenues" would make it 28, so the
// result is "Etat Périodique des" over "Retenues à la Source". A blank caption gives an empty
// string.
QString wrapped(const QString& caption)
{
    const QStringList words = caption.trimmed().split(u' ', Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > lineLength) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(u'\n');
}

} // namespace

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int Ribbon::addPage(const QString& title)
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // The stretch stays last, so addButton can insert before it and the buttons stay packed to the
    // left in the order they were added.
    layout->addStretch();
    return addTab(page, title);
}

QToolButton* Ribbon::addButton(int page, const QString& caption, const QIcon& picture)
{
    QWidget* host = widget(page);
    auto* button = new QToolButton(host);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setIcon(picture);
    button->setIconSize(QSize(40, 40));
    button->setMinimumWidth(76);
    button->setFocusPolicy(Qt::NoFocus);
    setCaption(button, caption);
    button->installEventFilter(this);
    // Relies on the page having been made by addPage, whose layout is a QHBoxLayout ending in a
    // stretch.
    auto* layout = static_cast<QHBoxLayout*>(host->layout());
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignTop);
    return button;
}

QString Ribbon::caption(const QToolButton* button)
{
    return button->property("caption").toString();
}

void Ribbon::setCaption(QToolButton* button, const QString& caption)
{
    button->setProperty("caption", caption);
    button->setText(wrapped(caption).replace(u'&', QStringLiteral("&&"))); // "&" is no shortcut mark here
}

// The hints carry the ribbon's title above them.
bool Ribbon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button && !button->toolTip().isEmpty() && !hintTitle_.isEmpty()) {
            const QString text = QStringLiteral("<b>%1</b><br/>%2").arg(hintTitle_.toHtmlEscaped(), button->toolTip().toHtmlEscaped());
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, button);
            // The event is consumed so the plain tooltip does not show as well. A button with no
            // hint, or a ribbon with no hint title, falls through to the default handling.
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}
