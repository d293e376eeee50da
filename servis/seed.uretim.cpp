// The demo firm's production: two recipes of the demo stock and orders in every state.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

// Needs the stock cards in place first, because recipes and their lines take their unit from the
// card.
void uretimSeed(DemoStore &s)
{
    // Gives the card's unit id, or 0 when the card or its birimId is missing, so a wrong stock
    // number shows up as unit 0 and not as an error.
    auto birimOf = [&](qint64 stokId) {
        const auto stok = s.get(u"Stok"_s, stokId);
        return stok ? intIn(*stok, "birimId").value_or(0) : 0;
    };
    auto satir = [&](qint64 id, qint64 receteId, qint64 stokId, double miktar, double fire, const char *aciklama) {
        s.save(u"ReceteSatir"_s,
            { { "id", id }, { "receteId", receteId }, { "stokId", stokId }, { "birimId", birimOf(stokId) },
                { "miktar", miktar }, { "fireOrani", fire }, { "aciklama", aciklama } });
    };
    // The recipe yields 10 kg of card 2; the quantities of its two lines, 2.0 and 0.5, belong to
    // that whole batch.
    s.save(u"Recete"_s,
        { { "id", 1 }, { "receteKodu", "REC001" }, { "receteAdi", "Kahvaltılık Peynir Tabağı" }, { "anaUrunId", 2 },
            { "miktar", 10.0 }, { "birimId", birimOf(2) }, { "musteriId", 0 }, { "aktiflik", 1 },
            { "aciklama", "Günlük hazırlık" } });
    satir(1, 1, 3, 2.0, 5.0, "Çekirdeksiz");
    satir(2, 1, 1, 0.5, 0.0, "");
    s.save(u"Recete"_s,
        { { "id", 2 }, { "receteKodu", "REC002" }, { "receteAdi", "Sıcak İçecek Seti" }, { "anaUrunId", 5 },
            { "miktar", 1.0 }, { "birimId", birimOf(5) }, { "musteriId", 0 }, { "aktiflik", 0 },
            { "aciklama", "Mevsimlik" } });
    satir(3, 2, 4, 2.0, 1.5, "");

    const QDateTime now = s.now();
    // Counts days ahead, so a negative number is the past, the opposite of gunOnce in the stock
    // seeds.
    auto gun = [&](int gunSonra) { return json::fromQString(now.addDays(gunSonra).date().startOfDay().toString(Qt::ISODate)); };
    struct E {
        int id;
        const char *fisNo;
        int durum, receteId, urunId, depoId;
        double planlanan, uretilen;
        int bas, bit;
        const char *aciklama;
    };
    // urunId repeats the recipe's main product, card 2 for recipe 1 and card 5 for recipe 2, and
    // must be changed along with receteId.
    const E emirler[] = {
        { 1, "UE000001", 0, 1, 2, 1, 20.0, 0.0, 2, 4, "Hafta sonu hazırlığı" },
        { 2, "UE000002", 1, 1, 2, 1, 10.0, 0.0, -1, 1, "" },
        { 3, "UE000003", 3, 2, 5, 2, 4.0, 0.0, -10, -8, "" },
        { 4, "UE000004", 4, 2, 5, 1, 2.0, 0.0, -30, -28, "Kapatıldı" },
        { 5, "UE000005", 5, 1, 2, 3, 5.0, 0.0, -20, -19, "Müşteri vazgeçti" },
    };
    for (const E &e : emirler) {
        // The order is dated one day before its planned start. Order 2, with -1 and 1, is dated
        // two days ago, starts yesterday and ends tomorrow.
        s.save(u"UretimEmri"_s,
            { { "id", e.id }, { "fisNo", e.fisNo }, { "tarih", gun(e.bas - 1) }, { "planlananBaslamaTarihi", gun(e.bas) },
                { "planlananBitisTarihi", gun(e.bit) }, { "anaUrunId", e.urunId }, { "receteId", e.receteId },
                { "depoId", e.depoId }, { "planlananMiktar", e.planlanan }, { "uretilenMiktar", e.uretilen },
                { "aciklama", e.aciklama }, { "ozelKod", "" }, { "yetkiKod", "" }, { "durum", e.durum } });
    }
}

} // namespace servis
