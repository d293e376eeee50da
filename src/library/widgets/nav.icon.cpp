/*
 * Turns a NavIcon into a font glyph. The painter, pixmap and icon functions all go through
 * glyph(), so the choice of font is made in one place.
 */
#include "library/widgets/nav.icon.h"

#include "library/components/icons.h"

#include <QPainter>

namespace navicon {

IconGlyph glyph(const NavIcon &icon)
{
    // A non-zero code point wins over the name; zero means look up by name. Other styles ignore
    // the code point.
    if (icon.style == NavIcon::Style::fontAwesomeRegular)
        return icon.codePoint ? IconGlyph::fromCodePoint(icon.codePoint, IconGlyph::Set::fontAwesome)
                              : IconGlyph::fontAwesome(icon.name);
    return IconGlyph::material(icon.name);
}

void paint(QPainter &painter, const QRectF &rect, const NavIcon &icon, const QColor &color, qreal size)
{
    glyph(icon).paint(painter, rect, color, size);
}

QPixmap pixmap(const NavIcon &icon, const QColor &color, int size, qreal devicePixelRatio)
{
    return glyph(icon).pixmap(color, size, devicePixelRatio);
}

QIcon icon(const NavIcon &icon, const QColor &color, int size)
{
    return glyph(icon).icon(color, size);
}

} // namespace navicon
