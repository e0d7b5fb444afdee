/*
 * Works out where each page item sits, what it prints and which picture it shows, from the item
 * and the style it shares.
 */
#include "page_model.h"

#include "format/mask.h"

#include <QDate>

namespace reports {

QRectF PageModel::box(const PageBand& band, const PageItem& item) const
{
    const ItemStyle& s = style(item);
    QRectF r = s.box.translated(0, band.top);
    // Grows to its band's bottom: band top 50, height 12 and style top 2 give a box from 52 to 62.
    if (s.grows)
        r.setHeight(band.height - s.box.top());
    return r;
}

QString PageModel::text(const PageItem& item) const
{
    if (item.isDate)
        return QDate::fromJulianDay(qint64(item.number)).toString(QStringLiteral("dd/MM/yyyy"));
    if (item.isNumber) {
        const QString& mask = style(item).mask;
        return mask.isEmpty() ? QString::number(item.number, 'g', 15) : format::formatMask(item.number, mask);
    }
    return item.text;
}

const pictures::Picture& PageModel::picture(const PageItem& item) const
{
    static const pictures::Picture none;
    // Any index out of range, including -1, gives the one empty picture.
    return item.picture >= 0 && item.picture < int(pictures.size()) ? pictures[item.picture] : none;
}

} // namespace reports
