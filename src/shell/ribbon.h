#pragma once

#include <QTabWidget>

class QToolButton;

// A tabbed pager of large buttons: a picture with the caption under it. A button's caption is
// kept whole; only its display is wrapped onto short lines.
class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    int addPage(const QString& title);
    QToolButton* addButton(int page, const QString& caption, const QIcon& picture);

    static QString caption(const QToolButton* button);
    static void setCaption(QToolButton* button, const QString& caption);
    void setHintTitle(const QString& title) { hintTitle_ = title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString hintTitle_;
};
