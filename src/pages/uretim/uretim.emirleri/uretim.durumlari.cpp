/*
 * Keeps the production order states in one static table and turns a code into its text and colour.
 */
#include "pages/uretim/uretim.emirleri/uretim.durumlari.h"

#include "library/services/api.h"

using namespace Qt::StringLiterals;

const QList<UretimDurumu> &uretimDurumlari()
{
    static const QList<UretimDurumu> durumlar = {
        { 0, u"Başlamadı"_s, Theme::Role::muted },
        { 1, u"Devam Ediyor"_s, Theme::Role::yellow },
        { 3, u"Tamamlandı"_s, Theme::Role::green },
        { 4, u"Kapandı"_s, Theme::Role::blueGreyDark },
        { 5, u"İptal Edildi"_s, Theme::Role::red },
    };
    return durumlar;
}

UretimDurumu uretimDurumu(qint64 kod)
{
    for (const UretimDurumu &d : uretimDurumlari()) {
        if (d.kod == kod)
            return d;
    }
    // The code asked for is kept in the result: 2 gives 2 with "Bilinmiyor" in the hint colour.
    return { int(kod), u"Bilinmiyor"_s, Theme::Role::hint };
}

qint64 durumKodu(const Json &row)
{
    return Api::integer(row, "durum").value_or(0);
}
