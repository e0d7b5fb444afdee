/*
 * Keeps a picture's file bytes and shows them as a pixmap drawn at the label's current contents
 * size, again on every setBytes and every resize; a left press emits clicked before the label
 * handles the press itself.
 */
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
    // Bytes that do not decode give a null picture, and showScaled then clears the box.
    picture_ = pictures::Picture::fromBytes(bytes);
    showScaled();
}

void PictureBox::showScaled()
{
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    setPixmap(QPixmap::fromImage(picture_.toImage(contentsRect().size())));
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
