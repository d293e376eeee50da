#include "library/components/nw.adv.table/nw.adv.table.models.h"

const QList<CellFormat> &cellFormats()
{
    static const QList<CellFormat> formats{
        {u",##0.##"_qs, enmCellType::money},
        {u",##0.#"_qs, enmCellType::money},
        {u",##0.###"_qs, enmCellType::money},
        {u"dd/MM/yyyy"_qs, enmCellType::dateTime},
        {u"dd/MM/yyyy HH:mm"_qs, enmCellType::dateTime},
        {u"dd/MM/yy HH:mm"_qs, enmCellType::dateTime},
        {u"dd/MM"_qs, enmCellType::dateTime},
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
