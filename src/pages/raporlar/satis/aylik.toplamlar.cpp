/*
 * Sets up one monthly totals grid whose columns, date range and search are fixed, while the
 * subclass brings the path and the table key. The sales screen defined here adds nothing but those
 * two values and its object name.
 */
#include "pages/raporlar/satis/aylik.toplamlar.h"

#include "library/services/paths.rapor.h"
#include "pages/raporlar/rapor.ortak.h"

using namespace Qt::StringLiterals;

// Year and month are numeric but carry no total; the five money columns do. No starting range is
// set here, unlike in the reports that call raporAraligiOtuzGun(), so the dates stay open until
// the user picks them.
AylikToplamlar::AylikToplamlar(const QString &path, const QString &tableKey)
    : ListPage({ .path = path,
        .tableKey = tableKey,
        .columns = { raporKolonu(u"Yıl"_s, u"yil"_s, enmCellType::numeric, -1), raporKolonu(u"Ay"_s, u"ay"_s, enmCellType::numeric, -1),
            raporKolonu(u"Satış Elemanı"_s, u"satisElemaniAdi"_s, enmCellType::string, -1),
            raporKolonu(u"Depo"_s, u"depoAdi"_s, enmCellType::string, -1),
            raporKolonu(u"Satış Tutarı (KDV Hariç)"_s, u"satisTutari"_s, enmCellType::money, -1, true),
            raporKolonu(u"İndirim Tutarı"_s, u"indirimTutari"_s, enmCellType::money, -1, true),
            raporKolonu(u"Ara Toplam"_s, u"araToplam"_s, enmCellType::money, -1, true),
            raporKolonu(u"KDV Toplam"_s, u"kdvToplam"_s, enmCellType::money, -1, true),
            raporKolonu(u"Net Toplam"_s, u"netToplam"_s, enmCellType::money, -1, true) },
        .filters = { Filter::dateRange(u"tarihBaslangic"_s, u"tarihBitis"_s, u"TARİH ARALIĞI (İSTEĞE BAĞLI)"_s,
            { u"Bu Yıl"_s, u"Geçen Yıl"_s, u"Son 12 Ay"_s }) },
        .bodyOrder = { u"tarihBaslangic"_s, u"tarihBitis"_s, u"aranan"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = true })
{
}

AylaraGoreSatisToplamlari::AylaraGoreSatisToplamlari()
    : AylikToplamlar(Paths::aylaraGoreSatisToplamlari, u"AylaraGoreSatisToplamlari"_s)
{
    setObjectName(u"AylaraGoreSatisToplamlari"_s);
}
