/*
 * Holds the display patterns and finds a type's default by taking the first match, so the order of
 * entries matters: money gives ",##0.##" and dateTime "dd/MM/yyyy", though others follow.
 */
#include "library/components/nw.adv.table/nw.adv.table.models.h"

using namespace Qt::StringLiterals;

const QList<CellFormat> &cellFormats()
{
    static const QList<CellFormat> formats{
        {u",##0.##"_s, enmCellType::money},
        {u",##0.#"_s, enmCellType::money},
        {u",##0.###"_s, enmCellType::money},
        {u"dd/MM/yyyy"_s, enmCellType::dateTime},
        {u"dd/MM/yyyy HH:mm"_s, enmCellType::dateTime},
        {u"dd/MM/yy HH:mm"_s, enmCellType::dateTime},
        {u"dd/MM"_s, enmCellType::dateTime},
    };
    return formats;
}

QString getCellFormat(enmCellType type)
{
    for (const CellFormat &f : cellFormats()) {
        if (f.type == type)
            return f.format;
    }
    return {};
}
