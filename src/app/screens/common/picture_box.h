#pragma once

#include "picture.h"

#include <QByteArray>
#include <QLabel>

// A picture kept as the bytes of its file, shown scaled into the box (a metafile redrawn sharp at
// the box's size); a click asks for another.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setBytes(const QByteArray& bytes);
    const QByteArray& bytes() const { return bytes_; }
    bool hasPicture() const { return !picture_.isNull(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showScaled();
    QByteArray bytes_;
    pictures::Picture picture_;
};
