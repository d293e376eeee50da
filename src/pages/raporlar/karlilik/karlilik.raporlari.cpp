/*
 * Describes two profitability grids through the options handed to ListPage, which does the loading
 * and drawing. The first lists sales lines and opens on a 30-day range, with an account picker and
 * an amount range beside it; the second lists months and sends only the search text. Columns and
 * the account picker come from the helpers shared with the other grid reports.
 */
#include "pages/raporlar/karlilik/karlilik.raporlari.h"

#include "library/services/paths.rapor.h"
#include "pages/raporlar/rapor.ortak.h"

using namespace Qt::StringLiterals;

namespace {

using T = enmCellType;

} // namespace

// bodyOrder holds aranan and the keys the filters are declared under, so a renamed key has to
// change in both places, and for the dates in the raporAraligiOtuzGun() call too.
StokKarlilikRaporu::StokKarlilikRaporu()
    : ListPage({ .path = Paths::stokKarlilikRaporu,
        .tableKey = u"StokKarlilikRaporu"_s,
        .columns = { raporKolonu(u"Tarih"_s, u"tarih"_s, T::dateTime, -1), raporKolonu(u"Fiş No"_s, u"fisNo"_s, T::string, -1),
            raporKolonu(u"Personel"_s, u"satisElemani"_s, T::string, -1), raporKolonu(u"Cari"_s, u"cariUnvani"_s, T::string, -1),
            raporKolonu(u"Cari Özel Kod"_s, u"cariOzelKod"_s, T::string, -1), raporKolonu(u"Açıklama"_s, u"aciklama"_s, T::string, -1),
            raporKolonu(u"Stok Özel Kod"_s, u"stokOzelKod"_s, T::string, -1), raporKolonu(u"Grup Kodu"_s, u"grupKodu"_s, T::string, -1),
            raporKolonu(u"Miktar"_s, u"miktar"_s, T::money, -1), raporKolonu(u"Net Fiyat"_s, u"netFiyat"_s, T::money, -1),
            raporKolonu(u"Maliyet"_s, u"maliyet"_s, T::money, -1), raporKolonu(u"Net Toplam"_s, u"netToplam"_s, T::money, -1),
            raporKolonu(u"Maliyet Toplam"_s, u"maliyetToplam"_s, T::money, -1), raporKolonu(u"Kar"_s, u"kar"_s, T::money, -1),
            raporKolonu(u"Oran"_s, u"oran"_s, T::money, -1), raporKolonu(u"Kar Oranı"_s, u"karOrani"_s, T::money, -1) },
        .filters = { Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s,
                         { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 30 Gün"_s }),
            [] {
                // With true the picker gives the account's title and not its id, which is what
                // cariAdi carries. The lambda exists because initial is set on the finished Filter
                // before it joins the list.
                Filter f = Filter::picker(u"cariAdi"_s, u"Tüm Cariler"_s, u"person_search"_s, cariSecimi(true)).in(u"CARİ"_s, u"person"_s);
                f.initial = "";
                return f;
            }(),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"NET TOPLAM ARALIĞI"_s, u"payments"_s) },
        .bodyOrder = { u"aranan"_s, u"tarih1"_s, u"tarih2"_s, u"cariAdi"_s, u"tutarMin"_s, u"tutarMax"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = true })
{
    setObjectName(u"StokKarlilikRaporu"_s);
    raporAraligiOtuzGun(this, u"tarih1"_s, u"tarih2"_s);
}

// No column passes the total flag of raporKolonu(), so the grid is asked for no sums, not even for
// Toplam Tutar.
AylaraGoreKarlilik::AylaraGoreKarlilik()
    : ListPage({ .path = Paths::aylaraGoreKarlilik,
        .tableKey = u"AylaraGoreKarlilik"_s,
        .columns = { raporKolonu(u"Yıl"_s, u"yil"_s, T::string, -1), raporKolonu(u"Ay"_s, u"ay"_s, T::string, -1),
            raporKolonu(u"Satış Miktarı"_s, u"toplamSatisMiktari"_s, T::money, -1),
            raporKolonu(u"Toplam Tutar"_s, u"toplamTutar"_s, T::money, -1),
            raporKolonu(u"Toplam Maliyet"_s, u"toplamMaliyet"_s, T::money, -1), raporKolonu(u"Kar"_s, u"kar"_s, T::money, -1),
            raporKolonu(u"Kar Marjı"_s, u"karMarji"_s, T::money, -1), raporKolonu(u"Kar Oranı"_s, u"karOrani"_s, T::money, -1) },
        .bodyOrder = { u"aranan"_s },
        .search = SearchMode::sent,
        .showPdf = false })
{
    setObjectName(u"AylaraGoreKarlilik"_s);
}
