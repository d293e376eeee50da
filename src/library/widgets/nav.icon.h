#pragma once

#include "library/components/icons.h"
#include "library/widgets/nav.items.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

// Draws the icons of the menu and the header bar from the icon fonts.
namespace navicon {

// The font glyph the icon stands for (the font holds one style of each Material icon).
IconGlyph glyph(const NavIcon &icon);
// Paints the icon centred in the rectangle, at the given pixel size.
void paint(QPainter &painter, const QRectF &rect, const NavIcon &icon, const QColor &color, qreal size);
// The icon as a pixmap of size × size logical pixels.
QPixmap pixmap(const NavIcon &icon, const QColor &color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(const NavIcon &icon, const QColor &color, int size = 18);
// A Material icon by name (filled unless stated).
inline NavIcon material(const QString &name, NavIcon::Style style = NavIcon::Style::rounded)
{
    return NavIcon { name, style, 0 };
}

} // namespace navicon
