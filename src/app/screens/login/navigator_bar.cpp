/*
 * A row of six tool buttons that drive a db::Dataset the bar holds by reference, so that dataset
 * must outlive the bar. Every button first emits aboutToAct, then runs its action. A db::Error
 * thrown by the action is reported as a message and does not escape the click.
 */
#include "navigator_bar.h"

#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <functional>

NavigatorBar::NavigatorBar(db::Dataset& dataset, QWidget* parent) : QWidget(parent), dataset_(dataset)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The factory captures by reference only while the constructor runs; the click handler keeps
    // its own copy of action because it runs later.
    auto button = [&](QStyle::StandardPixmap picture, const char* hint, std::function<void()> action) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(picture));
        b->setToolTip(QString::fromUtf8(hint));
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, action] {
            emit aboutToAct();
            try {
                action();
            } catch (const db::Error& e) {
                reportError(e.message());
            }
        });
        layout->addWidget(b);
        return b;
    };
    BtnPremiere = button(QStyle::SP_MediaSkipBackward, "Première", [this] { dataset_.first(); });
    BtnPrecedent = button(QStyle::SP_MediaSeekBackward, "Précident", [this] { dataset_.prior(); });
    BtnSuivant = button(QStyle::SP_MediaSeekForward, "Suivant", [this] { dataset_.next(); });
    BtnDerniere = button(QStyle::SP_MediaSkipForward, "Dernière", [this] { dataset_.last(); });
    BtnAjouter = button(QStyle::SP_FileDialogNewFolder, "ajouter", [this] { dataset_.insert(); });
    BtnSupprimer = button(QStyle::SP_TrashIcon, "Supprimer", [this] { removeCurrent(); });
    layout->addStretch();
}

void NavigatorBar::removeCurrent()
{
    // With nothing to delete, no question is asked.
    if (!dataset_.isOpen() || dataset_.isEmpty())
        return;
    // No is the default button, so pressing Enter keeps the row.
    if (QMessageBox::question(this, QStringLiteral("Confirmation"), QStringLiteral("Supprimer l'enregistrement ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        dataset_.remove();
}
