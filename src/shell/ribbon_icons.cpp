/*
 * Draws a 48-pixel rounded tile shaded from light to dark in the given colour, with the glyph
 * centred on it in white bold.
 */
#include "ribbon_icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

QIcon tileIcon(const QString& glyph, const QColor& colour)
{
    constexpr int size = 48;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 9, 9);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A text of two or more characters that does not start a surrogate pair gets the smaller size:
    // "FC" is drawn at 18 pixels, and "☺" at 28.
    font.setPixelSize(glyph.size() > 1 && !glyph.at(0).isSurrogate() ? 18 : 28);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(picture);
}
