// Production: recipes and production orders.
//
// A recipe ("Recete": "receteKodu", "receteAdi", "anaUrunId", "miktar", "birimId", "musteriId",
// "aktiflik", "aciklama") makes "miktar" of its main product from its lines ("ReceteSatir":
// "receteId", "stokId", "birimId", "miktar", "fireOrani" in percent, "aciklama").
//   "/Belge/ReceteListele" {"aranan"}: recipes with the main product's "urunKodu", "urunAdi",
//       "birimAciklamasi" and the account's "musteriAdi";
//   "/Belge/ReceteGetirId" {"id"}: {"baslik", "detaylar"}, each line with "hmAdi", "hmKodu", "birimAdi";
//   "/Belge/ReceteEkle" {"baslik", "detaylar"}: a new recipe when the header's "id" is 0 or less,
//       else the stored header and lines are replaced; "/Belge/ReceteSil" {"id"}.
// A production order ("UretimEmri": "fisNo", "tarih", planned dates, "anaUrunId", "receteId",
// "depoId", "planlananMiktar", "uretilenMiktar", "durum" 0, 1, 3, 4 or 5, codes, "aciklama"):
//   "/Belge/UretimEmriListele", "/Belge/UretimEmriGetirId", "/Belge/UretimEmriEkleGuncelle",
//       "/Belge/UretimEmriSil";
//   "/Belge/UretimEmriDurumDegistir" {"id", "yeniDurum"}: an order that is closed (4) or cancelled
//       (5) keeps its state: the change is refused with a 400 answer;
//   "/Belge/GerceklesenMiktarGirisi" {"receteId", "uretilenMiktar", "depoId", "tarih", "uretimEmriId"}:
//       writes into "StokHareket", in the warehouse given, a consumption voucher (kind 12) of the
//       components scaled by produced / recipe quantity, a production-entry voucher (kind 13) of
//       the main product and a scrap voucher (kind 11) of the components' "fireOrani" share, and adds
//       to the order's "uretilenMiktar"; {"basarili": false, "hataMesaji": "Stok yetersiz"} when a
//       component falls short in that warehouse.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <boost/json.hpp>

#include <map>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

Json metin(const std::optional<JsonObject> &row, std::string_view key)
{
    return json::fromQString(row ? textIn(*row, key) : QString());
}

// The main product's code, name and unit.
void urunUyeleri(const DemoStore &s, JsonObject &row)
{
    const auto urun = s.get(u"Stok"_s, intIn(row, "anaUrunId").value_or(0));
    row["urunKodu"] = metin(urun, "kod");
    row["urunAdi"] = metin(urun, "aciklama");
    row["birimAciklamasi"] = metin(urun, "birimAciklamasi");
}

void receteUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    urunUyeleri(s, row);
    const qint64 musteri = intIn(row, "musteriId").value_or(0);
    row["musteriAdi"] = metin(musteri > 0 ? s.get(u"Cari"_s, musteri) : std::nullopt, "cariUnvani");
}

void emirUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    urunUyeleri(s, row);
    row["receteAdi"] = metin(s.get(u"Recete"_s, intIn(row, "receteId").value_or(0)), "receteAdi");
    const qint64 depo = intIn(row, "depoId").value_or(0);
    row["depoAdi"] = depo > 0 ? metin(s.get(u"Depo"_s, depo), "depoAdi") : Json(nullptr);
}

Reply receteGetir(const DemoStore &s, const Request &request)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    const auto baslik = s.readRow(u"Recete"_s, id);
    if (!baslik)
        return notFound();
    JsonArray detaylar;
    for (const Json &l : s.linesOf(u"Recete"_s, id)) {
        JsonObject satir = l.as_object();
        const auto stok = s.get(u"Stok"_s, intIn(satir, "stokId").value_or(0));
        satir["hmKodu"] = metin(stok, "kod");
        satir["hmAdi"] = metin(stok, "aciklama");
        satir["birimAdi"] = metin(stok, "birimAciklamasi");
        detaylar.push_back(std::move(satir));
    }
    return Reply::envelope(JsonObject { { "baslik", *baslik }, { "detaylar", std::move(detaylar) } });
}

Reply durumDegistir(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    JsonObject *emir = s.find(u"UretimEmri"_s, intIn(body, "id").value_or(0));
    if (!emir)
        return notFound();
    const qint64 yeni = intIn(body, "yeniDurum").value_or(-1);
    if (yeni != 0 && yeni != 1 && yeni != 3 && yeni != 4 && yeni != 5)
        return Reply::error(400, "Geçersiz durum.");
    const qint64 simdiki = intIn(*emir, "durum").value_or(0);
    if ((simdiki == 4 || simdiki == 5) && yeni != simdiki)
        return Reply::error(400, "Kapanmış ya da iptal edilmiş üretim emrinin durumu değiştirilemez.");
    (*emir)["durum"] = yeni;
    return Reply::envelope(true);
}

// What a card holds in a warehouse, over its movement lines.
double eldeki(const DemoStore &s, qint64 stokId, qint64 depoId)
{
    double miktar = 0;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        if (intIn(h, "stokId") != stokId || intIn(h, "depoId") != depoId)
            continue;
        miktar += intIn(h, "girisCikisTur").value_or(0) == 1 ? realIn(h, "miktar") : -realIn(h, "miktar");
    }
    return miktar;
}

Reply gerceklesenMiktar(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    auto sonuc = [](bool basarili, const QString &hata) {
        return Reply::envelope(JsonObject { { "basarili", basarili }, { "hataMesaji", textOrNull(hata) } });
    };
    const qint64 receteId = intIn(body, "receteId").value_or(0);
    const auto recete = s.get(u"Recete"_s, receteId);
    if (!recete)
        return sonuc(false, u"Reçete bulunamadı"_s);
    const double uretilen = realIn(body, "uretilenMiktar");
    if (uretilen <= 0)
        return sonuc(false, u"Geçersiz miktar"_s);
    const qint64 depoId = intIn(body, "depoId").value_or(1);
    const double receteMiktari = realIn(*recete, "miktar");
    const double oran = receteMiktari > 0 ? uretilen / receteMiktari : uretilen;

    struct Kalem {
        qint64 stokId;
        double sarf;
        double fire;
    };
    QList<Kalem> kalemler;
    std::map<qint64, double> gereken;
    for (const Json &l : s.linesOf(u"Recete"_s, receteId)) {
        const qint64 stokId = intIn(l, "stokId").value_or(0);
        const double sarf = realIn(l, "miktar") * oran;
        const double fire = sarf * realIn(l, "fireOrani") / 100.0;
        kalemler.append({ stokId, sarf, fire });
        gereken[stokId] += sarf + fire;
    }
    for (const auto &[stokId, miktar] : gereken) {
        if (eldeki(s, stokId, depoId) + 1e-9 < miktar)
            return sonuc(false, u"Stok yetersiz"_s);
    }

    const qint64 emirId = intIn(body, "uretimEmriId").value_or(0);
    JsonObject *emir = s.find(u"UretimEmri"_s, emirId);
    const Json fisNo = emir && emir->contains("fisNo") ? emir->at("fisNo") : Json(nullptr);
    const Json tarih = json::member(body, "tarih") ? *json::member(body, "tarih") : Json(s.nowText().toStdString());
    auto hareket = [&](qint64 stokId, double miktar, int giris, int fisTur, const char *aciklama) {
        if (miktar <= 0)
            return;
        s.save(u"StokHareket"_s,
            JsonObject { { "id", 0 }, { "tarih", tarih }, { "stokId", stokId }, { "depoId", depoId },
                { "girisCikisTur", giris }, { "miktar", miktar }, { "birimFiyat", 0.0 }, { "netToplam", 0.0 },
                { "fisId", emirId }, { "fisTur", fisTur }, { "fisTurAciklama", aciklama }, { "fisNo", fisNo },
                { "faturaNo", nullptr }, { "cariId", nullptr }, { "satirAciklamasi", nullptr }, { "ekAciklama", nullptr } });
    };
    for (const Kalem &k : kalemler)
        hareket(k.stokId, k.sarf, 0, 12, "Sarf Fişi");
    hareket(intIn(*recete, "anaUrunId").value_or(0), uretilen, 1, 13, "Üretimden Giriş Fişi");
    for (const Kalem &k : kalemler)
        hareket(k.stokId, k.fire, 0, 11, "Fire Fişi");
    if (emir)
        (*emir)["uretilenMiktar"] = realIn(*emir, "uretilenMiktar") + uretilen;
    return sonuc(true, {});
}

} // namespace

void uretimRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.registerEntity(u"Recete"_s, u"/Belge/ReceteListele"_s, {}, u"/Belge/ReceteEkle"_s, u"/Belge/ReceteSil"_s)
        .computed(receteUyeleri)
        .searchIn({ u"receteKodu"_s, u"receteAdi"_s, u"urunKodu"_s, u"urunAdi"_s, u"aciklama"_s })
        .lines({ .table = u"ReceteSatir"_s, .link = u"receteId"_s, .headerKey = u"baslik"_s, .linesKey = u"detaylar"_s })
        .required(u"receteKodu"_s, u"Reçete kodu boş olamaz."_s)
        .defaults({ { "aktiflik", 1 } });
    // The get answers the lines with their card's names, as the editor reads them.
    store.addOperation(u"/Belge/ReceteGetirId"_s, [s](const Request &r) { return receteGetir(*s, r); });

    store.registerEntity(u"UretimEmri"_s, u"/Belge/UretimEmriListele"_s, u"/Belge/UretimEmriGetirId"_s,
             u"/Belge/UretimEmriEkleGuncelle"_s, u"/Belge/UretimEmriSil"_s)
        .computed(emirUyeleri)
        .searchIn({ u"fisNo"_s, u"urunKodu"_s, u"urunAdi"_s, u"aciklama"_s })
        .required(u"fisNo"_s, u"Fiş no boş olamaz."_s)
        .defaults({ { "durum", 0 }, { "uretilenMiktar", 0.0 } });
    // Hand-written: a state change and the produced quantity touch other rows than the order's.
    store.addOperation(u"/Belge/UretimEmriDurumDegistir"_s, [s](const Request &r) { return durumDegistir(*s, r); });
    store.addOperation(u"/Belge/GerceklesenMiktarGirisi"_s, [s](const Request &r) { return gerceklesenMiktar(*s, r); });
}

} // namespace servis
