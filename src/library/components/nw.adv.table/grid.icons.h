#pragma once

// Glyphs of the Material Icons font used by the grid, painted or as icons.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace GridIcons {

// The grid's accent: sort and filter marks, chips, selection.
inline const QColor accent(0x4F, 0x46, 0xE5);

enum Glyph : char16_t {
    dragIndicator = 0xE945,
    functions = 0xE24A,
    swapVert = 0xE8D5,
    arrowUpward = 0xE5D8,
    filterAlt = 0xEF4F,
    filterList = 0xE152,
    layers = 0xE53B,
    search = 0xE8B6,
    close = 0xE5CD,
    pdf = 0xE415,
    tableChart = 0xE265,
    viewColumn = 0xE8EC,
    visibility = 0xE8F4,
    checkCircle = 0xE86C,
    inbox = 0xE156,
    tableRows = 0xF101,
    chevronRight = 0xE5CC,
    panTool = 0xE925,
};

QFont font(qreal pixelSize);
// Paints the glyph centred in the rectangle; outline strokes its shape instead of filling it.
void paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color, qreal pixelSize,
           bool outline = false);
QIcon icon(char16_t glyph, const QColor &color, int size = 20, bool outline = false);

} // namespace GridIcons
