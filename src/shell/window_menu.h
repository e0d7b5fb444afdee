#pragma once

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

// "Fenêtre": the open child windows listed (the active one ticked, a click brings one forward),
// cascaded or tiled, the next or previous one, all closed.
QMenu* buildWindowMenu(QMdiArea* area, QWidget* parent);

// A child window no larger than its area and wholly inside it, so that none opens or stays off
// the screen.
void keepWithinArea(QMdiSubWindow* frame);
