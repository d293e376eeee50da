/*
 * Describes the list of serial and lot movements as one ListSpec and opens it on the last 30 days.
 * Loading, searching and filtering are left to the ListPage base; this page adds only the starting
 * range.
 */
#include "pages/stok/hareketler/seri.lot.hareketleri.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.stok.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

using namespace Qt::StringLiterals;

namespace {

ListSpec seriLotHareketListesi()
{
    NwCell miktar = gridColumn(u"Miktar"_s, u"miktar"_s, FieldKind::money, true);
    // Text and colour are chosen by the same test and must stay in step: 0 is "Giriş" in the
    // success colour, any other number "Çıkış" in the danger colour. A missing or unreadable value
    // counts as 0.
    NwCell gc = badgeColumn(
        u"G/Ç"_s, u"tur"_s, [](const Json &v) { return json::intOf(v).value_or(0) == 0 ? u"Giriş"_s : u"Çıkış"_s; },
        [](const Json &v) { return json::intOf(v).value_or(0) == 0 ? Theme::Role::success : Theme::Role::danger; });
    // Every filter key also appears in bodyOrder. The tur choices use the same 0 and 1 as the
    // badge above, and tutarMin and tutarMax bound the unit price here, not a total.
    return { .path = Paths::seriLotHareketListele,
        .tableKey = u"SeriLotHareketleri"_s,
        .columns = { autoColumn(u"Fiş Türü"_s, u"fisTuru"_s), gridColumn(u"Tarih"_s, u"hareketTarihi"_s, FieldKind::dateTime),
            autoColumn(u"Seri No"_s, u"seriNo"_s), autoColumn(u"Ürün Kodu"_s, u"urunKodu"_s), autoColumn(u"Ürün Adı"_s, u"urunAdi"_s), miktar,
            autoColumn(u"Birim"_s, u"birim"_s), gridColumn(u"Birim Fiyat"_s, u"birimFiyat"_s, FieldKind::money),
            autoColumn(u"İrsaliye No"_s, u"irsaliyeNo"_s), gridColumn(u"İrsaliye Tarihi"_s, u"irsaliyeTarihi"_s, FieldKind::dateTime),
            autoColumn(u"Fatura No"_s, u"faturaNo"_s), gridColumn(u"Fatura Tarihi"_s, u"faturaTarihi"_s, FieldKind::dateTime),
            gridColumn(u"SKT"_s, u"sonKullanimTarihi"_s, FieldKind::dateTime),
            gridColumn(u"Üretim Tarihi"_s, u"uretimTarihi"_s, FieldKind::dateTime), gc },
        .filters = {
            Filter::fixed(u"id"_s, -1),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s, { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 30 Gün"_s }),
            Filter::choice(u"tur"_s, u"Giriş / Çıkış Seç"_s, { { 0, u"Giriş"_s }, { 1, u"Çıkış"_s } }, u"swap_vert"_s)
                .in(u"GİRİŞ / ÇIKIŞ"_s, u"swap_vert"_s),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"BİRİM FİYAT ARALIĞI"_s, u"payments"_s),
        },
        .bodyOrder = { u"aranan"_s, u"id"_s, u"tarih1"_s, u"tarih2"_s, u"tur"_s, u"tutarMin"_s, u"tutarMax"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = true };
}

} // namespace

// The label given to quickRange() is one of the quick choices listed in the spec's date range, so
// keep both spelled alike.
SeriLotHareketleri::SeriLotHareketleri(QWidget *parent)
    : ListPage(seriLotHareketListesi(), parent)
{
    setObjectName(u"SeriLotHareketleri"_s);
    // The last 30 days, to the second.
    quickRange(u"Son 30 Gün"_s);
}
