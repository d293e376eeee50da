#include "library/classes/odeme.parcasi.h"

using namespace Qt::StringLiterals;

QString OdemeParcasi::toString() const
{
    return (tip == OdemeTipi::nakit ? u"Nakit"_s : u"Kredi Kartı"_s) + u": "_s + QString::number(tutar, 'f', 2)
        + u" ₺"_s;
}
