#pragma once

#include <QList>
#include <QString>

// Kind of the values of a column: decides a cell's text and alignment, the summary and the export.
enum class enmCellType { string, numeric, money, dateTime };

struct CellFormat {
    QString format;
    enmCellType type;
};

// The known display patterns; the first entry of a type is its default.
const QList<CellFormat> &cellFormats();
// The default pattern of a type; empty for types without one (string, numeric).
QString getCellFormat(enmCellType type);
