// The demo firm's units, stock cards, their prices and their serial and lot numbers.
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "servis/stok.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

// Saves the units first, then the cards, their prices and last the serials and lots. The order
// matters because each card reads its unit back from the store by birimId; a card saved before its
// unit would get null in its three unit fields.
void stokSeed(DemoStore &s)
{
    struct B {
        int id;
        const char *kod, *ad, *evrensel;
    };
    // The cards' birimId points at these ids: 1 for pieces, 2 for kilograms, 5 for packets.
    // Renumbering a unit means changing the cards with it.
    for (const B &b : { B { 1, "AD", "Adet", "C62" }, B { 2, "KG", "Kilogram", "KGM" }, B { 3, "LT", "Litre", "LTR" },
             B { 4, "KOLI", "Koli", "XBX" }, B { 5, "PKT", "Paket", "PA" } }) {
        s.save(u"Birim"_s,
            { { "id", b.id }, { "birimKodu", b.kod }, { "birimAciklamasi", b.ad }, { "birimEvrenselKod", b.evrensel },
                { "erpKodu", "" }, { "erpId", 0 }, { "kayitTarihi", "2024-01-02T09:00:00" } });
    }

    struct S {
        int id;
        const char *kod, *ad, *kategori, *yetki;
        // kdv is one VAT rate, written as both the purchase and the sale rate. izleme is 0 on an
        // untracked card, 1 when it is tracked by serial and 2 when it is tracked by lot.
        int birimId, kdv, izleme;
        const char *barkod;
        // giren and cikan are totals that stokHareketSeed reads back from the cards and splits
        // into single movements, so a change here changes those lines too.
        double alis, satis, giren, cikan;
        bool terazi;
    };
    // The tracked cards have to agree with the serials and lots below. Card 10 has 12 in and 5
    // out: twelve serials, five sold. Card 2 has 90 - 34.5 = 55.5 left, and its lots leave 17.5 +
    // 38 + 0 = 55.5; the lots' totals in and out are both 25 higher because of the used-up lot.
    const S rows[] = {
        { 1, "STK0001", "Ayçiçek Yağı 5 L", "KAHVALTI", "S1", 1, 1, 0, "8690000000011", 210.0, 259.9, 220.0, 80.0, false },
        { 2, "STK0002", "Beyaz Peynir Tam Yağlı", "KAHVALTI", "S1", 2, 1, 2, "2000000000022", 180.0, 239.5, 90.0, 34.5, true },
        { 3, "STK0003", "Gemlik Siyah Zeytin", "KAHVALTI", "S1", 2, 1, 0, "2000000000039", 120.0, 169.0, 60.0, 22.25, true },
        { 4, "STK0004", "Türk Kahvesi 100 g", "SICAK", "S1", 1, 10, 0, "8690000000042", 38.0, 54.9, 300.0, 118.0, false },
        { 5, "STK0005", "Siyah Çay 1 kg", "SICAK", "S1", 1, 10, 0, "8690000000059", 145.0, 199.0, 150.0, 61.0, false },
        { 6, "STK0006", "Maden Suyu 200 ml", "ICECEK", "S1", 1, 10, 0, "8690000000066", 4.5, 8.0, 2400.0, 1310.0, false },
        { 7, "STK0007", "Bulaşık Deterjanı 750 ml", "TEMIZLIK", "S2", 1, 20, 0, "8690000000073", 42.0, 64.9, 180.0, 75.0, false },
        { 8, "STK0008", "Çamaşır Suyu 4 L", "TEMIZLIK", "S2", 1, 20, 0, "8690000000080", 55.0, 84.5, 120.0, 131.0, false },
        { 9, "STK0009", "Kağıt Havlu 12'li", "TEMIZLIK", "S2", 5, 20, 0, "8690000000097", 95.0, 139.9, 80.0, 41.0, false },
        { 10, "STK0010", "Filtre Kahve Makinesi", "SICAK", "S2", 1, 20, 1, "8690000000103", 1150.0, 1599.0, 12.0, 5.0, false },
        { 11, "FRN0001", "Simit", "FIRIN", "S1", 1, 10, 0, "8690000000110", 6.0, 11.0, 400.0, 150.0, false },
    };
    for (const S &r : rows) {
        const auto birim = s.get(u"Birim"_s, r.birimId);
        // kalan is worked out here and may fall below zero: card 8 has 120 in and 131 out, so it
        // shows -11. The barcode takes the card's own id.
        JsonObject row { { "id", r.id }, { "stokId", r.id }, { "aktif", 1 }, { "kartTipi", 1 }, { "kod", r.kod },
            { "aciklama", r.ad }, { "ozelKod", r.kategori }, { "ozelKod5", r.terazi ? Json("1") : Json(nullptr) },
            { "yetkiKodu", r.yetki }, { "kdvAlis", r.kdv }, { "kdvSatis", r.kdv }, { "izleme", r.izleme }, { "varyantli", 0 },
            { "eklemeTarihi", "2024-01-05T10:30:00" }, { "ekleyen", 1001 }, { "b2bKullanimi", 0 }, { "birimId", r.birimId },
            { "birimKodu", birim ? birim->at("birimKodu") : Json(nullptr) },
            { "birimAciklamasi", birim ? birim->at("birimAciklamasi") : Json(nullptr) },
            { "birimEvrenselKod", birim ? birim->at("birimEvrenselKod") : Json(nullptr) }, { "barkodId", r.id },
            { "barkodStokId", r.id }, { "varyantId", 0 }, { "barkodBirimId", r.birimId }, { "barkod", r.barkod },
            { "giren", r.giren }, { "cikan", r.cikan }, { "kalan", r.giren - r.cikan }, { "alisFiyati", r.alis },
            { "satisFiyati", r.satis }, { "plu", 1 },
            // Retail pictures: the oil's and the coffee's.
            { "urunResimUrl", r.id == 1 ? Json("/Stok/StokResmi/1") : r.id == 4 ? Json("/Stok/StokResmi/4") : Json(nullptr) } };
        s.save(u"Stok"_s, withMembers(kStokKeys, row));
        // A purchase and a sale price for every account, valid this year.
        const int yil = s.now().date().year();
        // tip 1 is the purchase price and 2 the sale price, numbered id * 2 - 1 and id * 2: card 3
        // gets prices 5 and 6, coded FYT000005 and FYT000006. The sale row takes the purchase
        // price as its enDusukFiyat, and the change date lies as many days back as the card's id.
        for (int tip : { 1, 2 }) {
            s.save(u"Fiyat"_s,
                { { "id", r.id * 2 - (tip == 1 ? 1 : 0) }, { "fiyatTipi", tip },
                    { "kod", json::fromQString(u"FYT%1"_s.arg(r.id * 2 - (tip == 1 ? 1 : 0), 6, 10, QChar(u'0'))) },
                    { "stokId", r.id }, { "varyantId", nullptr }, { "stokBirimId", r.birimId }, { "cariId", 0 },
                    { "cariOzelKod", nullptr }, { "cariYetkiKodu", nullptr }, { "cariGrupKodu", nullptr },
                    { "baslamaTarihi", json::fromQString(u"%1-01-01T00:00:00"_s.arg(yil)) },
                    { "bitisTarihi", json::fromQString(u"%1-12-31T00:00:00"_s.arg(yil)) },
                    // The bagel's sale price includes its VAT.
                    { "fiyat", tip == 1 ? r.alis : r.satis }, { "doviz", 0 }, { "kdvDahil", r.id == 11 && tip == 2 ? 1 : 0 },
                    { "erpKodu", nullptr },
                    { "fiyatGrubu", nullptr }, { "enDusukFiyat", tip == 1 ? 0.0 : r.alis },
                    { "fiyatDegisimTarihi",
                        json::fromQString(s.now().addDays(-r.id).date().startOfDay().toString(Qt::ISODate)) } });
        }
    }
    // An older sale price of the oil and the cheese's own price for one account (the label page takes
    // the account's price first, then the newest).
    const int yil = s.now().date().year();
    struct E {
        int id, stokId, cariId, birimId;
        double fiyat;
        int gunOnce;
    };
    // cariId 0 means a price for every account, and 4 ties the cheese's 225.0 to that one. The
    // oil's 239.9 is dated 200 days back, its regular 259.9 one day back.
    for (const E &e : { E { 21, 1, 0, 1, 239.9, 200 }, E { 22, 2, 4, 2, 225.0, 3 } }) {
        s.save(u"Fiyat"_s,
            { { "id", e.id }, { "fiyatTipi", 2 }, { "kod", json::fromQString(u"FYT%1"_s.arg(e.id, 6, 10, QChar(u'0'))) },
                { "stokId", e.stokId }, { "varyantId", nullptr }, { "stokBirimId", e.birimId }, { "cariId", e.cariId },
                { "cariOzelKod", nullptr }, { "cariYetkiKodu", nullptr }, { "cariGrupKodu", nullptr },
                { "baslamaTarihi", json::fromQString(u"%1-01-01T00:00:00"_s.arg(yil)) },
                { "bitisTarihi", json::fromQString(u"%1-12-31T00:00:00"_s.arg(yil)) }, { "fiyat", e.fiyat }, { "doviz", 0 },
                { "kdvDahil", 0 }, { "erpKodu", nullptr }, { "fiyatGrubu", nullptr }, { "enDusukFiyat", 0.0 },
                { "fiyatDegisimTarihi",
                    json::fromQString(s.now().addDays(-e.gunOnce).date().startOfDay().toString(Qt::ISODate)) } });
    }

    // Serial numbers of the coffee machine (tracked by serial): twelve came in, five went out.
    const QDateTime now = s.now();
    auto iso = [](const QDateTime &t) { return json::fromQString(t.toString(Qt::ISODate)); };
    // Captured by reference in seriHareket, so the movement ids run on from the serials into the
    // lots.
    qint64 hareketId = 1;
    // tur is 0 for goods in and 1 for goods out, the reverse of girisCikisTur in the StokHareket
    // rows, where 1 is in. The time is counted from midnight, so it does not depend on the hour of
    // seeding.
    auto seriHareket = [&](qint64 seriLotId, qint64 stokId, int tur, double miktar, double fiyat, int gunOnce,
                           const char *fisTuru) {
        const QDateTime t = now.addDays(-gunOnce).date().startOfDay().addSecs(10 * 3600);
        s.save(u"SeriLotHareket"_s,
            { { "id", hareketId++ }, { "seriLotId", seriLotId }, { "stokId", stokId }, { "tur", tur }, { "fisTuru", fisTuru },
                { "hareketTarihi", iso(t) }, { "miktar", miktar }, { "birimFiyat", fiyat },
                { "irsaliyeNo", json::fromQString(u"IRS%1"_s.arg(hareketId, 6, 10, QChar(u'0'))) }, { "irsaliyeTarihi", iso(t) },
                { "faturaNo", json::fromQString(u"FAT%1"_s.arg(hareketId, 6, 10, QChar(u'0'))) }, { "faturaTarihi", iso(t) } });
    };
    for (int i = 1; i <= 12; ++i) {
        const QDateTime uretim = now.addDays(-200).date().startOfDay();
        s.save(u"SeriLot"_s,
            { { "id", i }, { "stokId", 10 }, { "no", json::fromQString(u"FKM-2024-%1"_s.arg(i, 4, 10, QChar(u'0'))) },
                { "uretimTarihi", iso(uretim) }, { "sonKullanimTarihi", nullptr } });
        seriHareket(i, 10, 0, 1, 1150.0, 40, "Alış Faturası");
        // Serial 1 is sold 19 days ago and serial 5 15 days ago, both after the purchase 40 days
        // ago. Serials 6 to 12 get no sale and stay in stock.
        if (i <= 5)
            seriHareket(i, 10, 1, 1, 1599.0, 20 - i, "Satış Faturası");
    }
    // Lots of the white cheese (tracked by lot): one expires within 90 days, one is used up.
    struct L {
        int id;
        const char *no;
        // uretimGun counts days back from today but sktGun counts days ahead, so a negative sktGun
        // is a date already past.
        int uretimGun, sktGun;
        double giren, cikan;
    };
    // The ids start at 13 because the serials above took 1 to 12 of the same SeriLot table.
    for (const L &l : { L { 13, "PYN-L2401", 120, 60, 40.0, 22.5 }, L { 14, "PYN-L2402", 30, 330, 50.0, 12.0 },
             L { 15, "PYN-L2312", 200, -10, 25.0, 25.0 } }) {
        s.save(u"SeriLot"_s,
            { { "id", l.id }, { "stokId", 2 }, { "no", l.no },
                { "uretimTarihi", iso(now.addDays(-l.uretimGun).date().startOfDay()) },
                { "sonKullanimTarihi", iso(now.addDays(l.sktGun).date().startOfDay()) } });
        // Goods arrive two days after production, so uretimGun must be above 2 or the purchase
        // would not lie in the past.
        seriHareket(l.id, 2, 0, l.giren, 180.0, l.uretimGun - 2, "Alış Faturası");
        // The sale falls at a third of the lot's age, in whole days: 120 gives 40, 30 gives 10,
        // 200 gives 66. qMax keeps it at least one day back for a very young lot.
        seriHareket(l.id, 2, 1, l.cikan, 239.5, qMax(1, l.uretimGun / 3), "Satış Faturası");
    }
}

} // namespace servis
