// How the main window opens screens: one of a kind, a new one per click, or modal.
#include "frm_main.h"

#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"
#include "frm_utilisateur_gest.h"
#include "handover.h"
#include "ribbon.h"
#include "rights.h"
#include "screen_registry.h"
#include "window_menu.h"

#include <QChildEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QToolButton>

namespace {

const char* screenProperty = "screenClass";

QWidget* createGuarded(const QString& screen, QWidget* parent)
{
    try {
        QWidget* w = createScreen(screen, parent);
        if (w)
            w->setProperty(screenProperty, screen);
        return w;
    } catch (const db::Error& e) {
        reportError(e);
        return nullptr;
    }
}

// Takes the frame away with the screen it holds: a screen that closes itself ("Fermer", "OK",
// F10) hides or deletes only itself, which would leave an empty frame in the cycle of windows.
class FrameCloser : public QObject {
public:
    FrameCloser(QMdiSubWindow* frame, QWidget* screen) : QObject(frame), frame_(frame), screen_(screen)
    {
        frame->installEventFilter(this);
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A minimised or shaded frame hides its screen too; that is no closing. A frame that is
        // being destroyed removes its children without telling.
        const bool hidden = event->type() == QEvent::HideToParent && watched == screen_ && !frame_->isMinimized()
                            && !frame_->isShaded();
        const bool gone = event->type() == QEvent::ChildRemoved && watched == frame_
                          && static_cast<QChildEvent*>(event)->child() == screen_;
        if (hidden || gone) {
            frame_->hide();
            frame_->deleteLater();
        }
        return false;
    }

private:
    QMdiSubWindow* frame_;
    QObject* screen_;
};

} // namespace

// Searches the open child windows from the last to the first.
QWidget* TFRMMAIN::FindorCreateForm(const QString& screen)
{
    const QList<QMdiSubWindow*> children = mdi_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* w = (*it)->widget();
        if (w && w->property(screenProperty).toString() == screen) {
            (*it)->show();
            mdi_->setActiveSubWindow(*it);
            (*it)->raise();
            return w;
        }
    }
    return createAndShow(screen);
}

QWidget* TFRMMAIN::createAndShow(const QString& screen)
{
    QWidget* w = createGuarded(screen, nullptr);
    if (!w)
        return nullptr;
    const bool maximised = w->windowState() & Qt::WindowMaximized;
    QMdiSubWindow* frame = mdi_->addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    new FrameCloser(frame, w);
    frame->resize(frame->sizeHint());
    keepWithinArea(frame);
    if (maximised)
        frame->showMaximized();
    else
        frame->show();
    w->show();
    mdi_->setActiveSubWindow(frame);
    return w;
}

void TFRMMAIN::showModal(const QString& screen)
{
    QPointer<QWidget> w = createGuarded(screen, this);
    if (!w)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(w.data())) {
        dialog->exec();
    } else {
        w->setWindowFlag(Qt::Dialog);
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        loop.exec();
    }
    delete w.data();
}

void TFRMMAIN::open(Opening opening, const QString& screen)
{
    if (opensScreen(opening) && !isScreenRegistered(screen)) {
        reportError(notYetAvailable);
        return;
    }
    if (const QString right = rightForScreen(screen); !right.isEmpty() && !holdsRight(heldRights_, right)) {
        refuseWithoutRight(screen, right);
        return;
    }
    switch (opening) {
    case Opening::OneOfAKind:
        FindorCreateForm(screen);
        break;
    case Opening::Catalogue: // the registered screen is made in its managing mode
    case Opening::Modal:
    case Opening::Report: // the registered action asks for the period and shows the report itself
        showModal(screen);
        break;
    case Opening::FleetReportsMenu:
        MenuRapportsEngins->popup(QPoint(500, 100));
        break;
    case Opening::Calculator:
        QProcess::startDetached(QDir::current().absoluteFilePath(QStringLiteral("../Source/Calc.exe")), {});
        break;
    case Opening::ScriptPanel:
        PanelScript->show();
        break;
    case Opening::Nothing:
        break;
    }
}

// Nothing opens before a login has been accepted: the users screen would show the passwords.
void TFRMMAIN::entryClick(const QString& caption)
{
    const RibbonEntry* entry = findRibbonEntry(caption);
    if (!entry)
        return;
    if (!handOver().loginAccepted) {
        reportError(loginFirst);
        return;
    }
    if (refusedWithoutRight(rightForEntry(caption)))
        return;
    const QString activity = activityType();
    if (caption == QLatin1String("Sinistres") && activity == QLatin1String("Transport")) {
        MenuRapportsEngins->popup(QPoint(150, 400));
        return;
    }
    open(entry->opening, screenFor(*entry, activity));
}

void TFRMMAIN::menuClick(const MenuEntry& entry)
{
    if (!handOver().loginAccepted)
        reportError(loginFirst);
    else if (!refusedWithoutRight(rightForMenuLine(QString::fromUtf8(entry.caption))))
        open(entry.opening, QString::fromUtf8(entry.screen));
}

// The entries of a right are off without it; this stops what reaches them another way.
bool TFRMMAIN::refusedWithoutRight(const QString& right)
{
    if (right.isEmpty() || holdsRight(heldRights_, right))
        return false;
    reportError(QStringLiteral("Cette entrée demande le droit « %1 », que vous n'avez pas.").arg(right));
    return true;
}

// Without the right to manage users, a user still reaches his own password through his profile.
void TFRMMAIN::refuseWithoutRight(const QString& screen, const QString& right)
{
    if (screen != QLatin1String("TFrmUtilisateur")) {
        reportError(QStringLiteral("Cet écran demande le droit « %1 », que vous n'avez pas.").arg(right));
        return;
    }
    reportError(QStringLiteral("L'écran des utilisateurs demande le droit « %1 », que vous n'avez pas. "
                               "Votre profil s'ouvre : vous pouvez y changer votre mot de passe.")
                    .arg(right));
    TFrmUtilisateurGest profile(this, TFrmUtilisateurGest::Mode::OwnPassword);
    profile.exec();
}
