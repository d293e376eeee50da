/*
 * Renders single icon font glyphs, either straight onto a caller's painter or into a pixmap or
 * icon that goes through the same paint function.
 */
#include "library/components/kit.icons.h"

#include <QPainter>
#include <QPixmap>

namespace KitIcons {

QFont font(qreal pixelSize)
{
    QFont f(u"Material Icons"_qs);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // Without merging, a glyph the font lacks is not borrowed from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color, qreal pixelSize)
{
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

QPixmap pixmap(char16_t glyph, const QColor &color, int size)
{
    // A size of 20 gives 40 by 40 device pixels, while the painter below still works in 20 by 20
    // units.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, size, size), glyph, color, size);
    p.end();
    return pm;
}

QIcon icon(char16_t glyph, const QColor &color, int size)
{
    return QIcon(pixmap(glyph, color, size));
}

} // namespace KitIcons
