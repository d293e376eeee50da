/*
 * Draws Material Icons glyphs, either straight into a painter or as icons that paint() renders
 * once for each mix of colour, glyph, size and outline and that a shared table then hands out
 * again.
 */
#include "library/components/nw.adv.table/grid.icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace GridIcons {

QFont font(qreal pixelSize)
{
    QFont f(u"Material Icons"_s);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // With merging off, Qt does not take a glyph this font lacks from some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color, qreal pixelSize, bool outline)
{
    painter.save();
    const QFont f = font(pixelSize);
    if (outline) {
        QPainterPath path;
        path.addText(0, 0, f, QString(QChar(glyph)));
        const QRectF b = path.boundingRect();
        // The text path starts at a baseline origin, so the shape is centred by its own bounds.
        path.translate(rect.center() - b.center());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setFont(f);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, QString(QChar(glyph)));
    }
    painter.restore();
}

QIcon icon(char16_t glyph, const QColor &color, int size, bool outline)
{
    // Every grid shows the same few icons: each is drawn once while the application lives.
    static QHash<quint64, QIcon> made;
    // The icons hold pixmaps, which must be released before the application object is gone; a
    // static table alone would outlive it.
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    // From the top: 32 bits of colour, 16 of glyph, 15 of size, 1 for outline. At size 20 the low
    // 16 bits are 40 filled and 41 outlined.
    const quint64 key = quint64(color.rgba()) << 32 | quint64(glyph) << 16 | quint64(size & 0x7fff) << 1 | quint64(outline);
    if (const auto it = made.constFind(key); it != made.cend())
        return *it;
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, size, size), glyph, color, size, outline);
    p.end();
    return *made.insert(key, QIcon(pixmap));
}

} // namespace GridIcons
