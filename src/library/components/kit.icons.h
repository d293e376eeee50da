/*
 * Declares the glyph codes and the functions that draw them as text, a pixmap or an icon.
 */
#pragma once

// Glyphs of the Material Icons font used by the kit's views.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace KitIcons {

// Each code fits one UTF-16 unit, which paint relies on when it turns the glyph into a single
// QChar.
enum Glyph : char16_t {
    arrowBack = 0xE5C4,
    brokenImage = 0xE3AD,
    calendarToday = 0xE935,
    checkCircle = 0xE86C,
    chevronRight = 0xE5CC,
    close = 0xE5CD,
    construction = 0xEA3C,
    inbox = 0xE156,
    person = 0xE7FD,
    receiptLong = 0xEF6E,
    search = 0xE8B6,
    videocamOff = 0xE04C,
};

QFont font(qreal pixelSize);
void paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color, qreal pixelSize);
QIcon icon(char16_t glyph, const QColor &color, int size = 20);
QPixmap pixmap(char16_t glyph, const QColor &color, int size);

} // namespace KitIcons
