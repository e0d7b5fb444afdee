#include "picture_box.h"

#include <QMouseEvent>

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(160, 60);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::setBytes(const QByteArray& bytes)
{
    bytes_ = bytes;
    pixmap_ = QPixmap();
    if (!bytes.isEmpty())
        pixmap_.loadFromData(bytes);
    showScaled();
}

void PictureBox::showScaled()
{
    if (pixmap_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    setPixmap(pixmap_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}
