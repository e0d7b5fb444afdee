/*
 * Builds the "Fenêtre" menu over an MDI area and keeps child windows inside that area. The fixed
 * actions are made once; the window list below the last separator is rebuilt on each aboutToShow,
 * and the actions that need a window are disabled when none is open. Cascade and Mosaïque both end
 * by fitting every window with keepWithinArea.
 */
#include "window_menu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

QMenu* buildWindowMenu(QMdiArea* area, QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("&Fenêtre"), parent);
    menu->setObjectName(QStringLiteral("MenuFenetre"));
    // Slots run with the menu as their context, so their connections end when the menu is
    // destroyed.
    const auto entry = [menu](const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        QObject::connect(a, &QAction::triggered, menu, slot);
        return a;
    };
    QList<QAction*> needWindows;
    // Windows wider than their share of a small screen overlap rather than leave it.
    needWindows << entry(QStringLiteral("Cascade"), [area] {
        // Maximized windows are shown normal before cascading.
        for (QMdiSubWindow* frame : area->subWindowList())
            if (frame->isMaximized())
                frame->showNormal();
        area->cascadeSubWindows();
        for (QMdiSubWindow* frame : area->subWindowList())
            keepWithinArea(frame);
    });
    needWindows << entry(QStringLiteral("Mosaïque"), [area] {
        area->tileSubWindows();
        for (QMdiSubWindow* frame : area->subWindowList())
            keepWithinArea(frame);
    });
    menu->addSeparator();
    needWindows << entry(QStringLiteral("Fenêtre Suivante"), [area] { area->activateNextSubWindow(); });
    needWindows << entry(QStringLiteral("Fenêtre Précédente"), [area] { area->activatePreviousSubWindow(); });
    needWindows << entry(QStringLiteral("Fermer Toutes les Fenêtres"), [area] { area->closeAllSubWindows(); });
    QAction* listStart = menu->addSeparator();

    // The list is made again each time the menu opens: windows come and go between two openings.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area, needWindows, listStart] {
        const QList<QAction*> actions = menu->actions();
        // Deleting every action after the list separator removes the window list of the previous
        // opening, leaving only the fixed actions.
        for (qsizetype i = actions.indexOf(listStart) + 1; i < actions.size(); ++i)
            delete actions[i];
        const QList<QMdiSubWindow*> frames = area->subWindowList();
        for (QAction* a : needWindows)
            a->setEnabled(!frames.isEmpty());
        listStart->setVisible(!frames.isEmpty());
        int n = 0;
        for (QMdiSubWindow* frame : frames) {
            ++n;
            const QString title = frame->widget() ? frame->widget()->windowTitle() : frame->windowTitle();
            // Only the first nine windows get a digit mnemonic; the tenth and later show their
            // title alone.
            QAction* a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
            a->setCheckable(true);
            a->setChecked(frame == area->activeSubWindow());
            QObject::connect(a, &QAction::triggered, area, [area, frame] {
                // A minimized window is restored before it is activated.
                if (frame->isMinimized())
                    frame->showNormal();
                area->setActiveSubWindow(frame);
            });
        }
    });
    return menu;
}

void keepWithinArea(QMdiSubWindow* frame)
{
    QMdiArea* area = frame->mdiArea();
    // A frame outside an area, a maximized or minimized frame, and an empty viewport are all left
    // alone.
    if (!area || frame->isMaximized() || frame->isMinimized())
        return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty())
        return;
    // Smaller where it stands when it can be, else moved back in.
    const QSize fromHere(room.width() - std::max(0, frame->x()), room.height() - std::max(0, frame->y()));
    // Example: viewport 800x600, frame at (700, 100) sized 300x200, minimum hint 100x50: fromHere
    // is 100x500, so the frame becomes 100x200 and stays at x 700; with a hint 150 wide it becomes
    // 150x200 and x is clamped to 650.
    frame->resize(frame->size().boundedTo(fromHere.expandedTo(frame->minimumSizeHint())).boundedTo(room));
    const int x = std::clamp(frame->x(), 0, std::max(0, room.width() - frame->width()));
    const int y = std::clamp(frame->y(), 0, std::max(0, room.height() - frame->height()));
    frame->move(x, y);
}
