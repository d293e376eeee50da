#include "library/widgets/nav.icon.h"

#include "library/components/icons.h"

#include <QPainter>

namespace {

// The icon fonts hold one style of each Material icon; the menu's style marks fall back to it.
IconGlyph glyphOf(const NavIcon &icon)
{
    if (icon.style == NavIcon::Style::fontAwesomeRegular)
        return icon.codePoint ? IconGlyph::fromCodePoint(icon.codePoint, IconGlyph::Set::fontAwesome)
                              : IconGlyph::fontAwesome(icon.name);
    return IconGlyph::material(icon.name);
}

} // namespace

namespace navicon {

void paint(QPainter &painter, const QRectF &rect, const NavIcon &icon, const QColor &color, qreal size)
{
    glyphOf(icon).paint(painter, rect, color, size);
}

QPixmap pixmap(const NavIcon &icon, const QColor &color, int size, qreal devicePixelRatio)
{
    return glyphOf(icon).pixmap(color, size, devicePixelRatio);
}

QIcon icon(const NavIcon &icon, const QColor &color, int size)
{
    return glyphOf(icon).icon(color, size);
}

} // namespace navicon
