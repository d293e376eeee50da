// The restaurant floor: tables, menu, options, printers, open orders and the working day.
//
//   "CrMasa" tables ("id", "masaAdi", "masaBolge", "siralamaNo", "durum" 0 free / 1 occupied /
//       2 waiting, "aktiflik", "depoId"); "/CafeRestorant/MasaListeleDetayli" {"aranan", "depoId"}
//       adds each active table's open-order figures: how many it holds, one of them named with its
//       amount and age ("sonSiparisDk" from the store's clock);
//   "CrMenu" items of a branch, "CrOzellik" options of an option group ("aciklamaGrupId"),
//       "CrYazici" printers;
//   "CrSiparis" orders ("kapali" true once closed or emptied), "CrSiparisDetay" their lines (answered
//       with their items' "stokKodu" and "stokAdi");
//       "/CafeRestorant/SiparisOlustur" stores the whole order: posted lines updated or, without an id
//       of the order, numbered as new; stored lines not posted kept; header totals summed over the
//       lines not cancelled, the table marked occupied;
//   "/CafeRestorant/GunSonuYap" {"tur" 0 start / 1 end, "depoId"} opens or closes the branch's
//       "gunTarihi" (read through "/Tanimlar/DepoGetirId");
//   "/Dashboard/GunSonuRaporuCafe" {"tarihBaslangic", "tarihBitis", "depoId", "personelId" (-1 all)}:
//       the end-of-day figures of the closed orders of those whole days and of their collections.
// Refusals answer resultCode 1 with the message.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kMasa = u"CrMasa"_s;
const QString kSiparis = u"CrSiparis"_s;
const QString kSiparisSatir = u"CrSiparisDetay"_s;

constexpr std::initializer_list<const char *> kBaslikKeys = { "id", "fisNo", "tarih", "siparisTuru", "personelId", "masaId",
    "genelAciklama", "calismaGunuTarihi", "eadisyonNo", "eadisyonEttn", "eadisyonTarihi", "masaDurumId", "cariId", "araToplam",
    "indirimToplam", "toplam", "kdvToplam", "netToplam", "depoId" };

// The open order of a table, if any: the first of them when it holds more than one (an order moved
// onto it elsewhere).
JsonObject *acikSiparis(DemoStore &s, qint64 masaId)
{
    // Returns a pointer into the store's table, so the caller can change the order in place. Do
    // not hold it across a save to the same table; look the order up again by id, as satirTasi
    // does.
    for (Json &row : s.table(kSiparis)) {
        JsonObject &o = row.as_object();
        if (intIn(o, "masaId") == masaId && !truthy(o.if_contains("kapali")))
            return &o;
    }
    return nullptr;
}

// Counts with the same test acikSiparis uses, so the count is 0 exactly when that finds no order.
// A count above 1 tells the floor that the order it is shown is not the only one on the table.
qint64 acikSiparisSayisi(const DemoStore &s, qint64 masaId)
{
    qint64 n = 0;
    for (const Json &row : s.rows(kSiparis))
        n += intIn(row.as_object(), "masaId") == masaId && !truthy(row.as_object().if_contains("kapali"));
    return n;
}

// Gives copies, cancelled lines included. siparisOlustur depends on them being copies: it removes
// the stored lines and later saves the kept ones back from here.
JsonArray satirlari(const DemoStore &s, qint64 siparisId)
{
    JsonArray out;
    for (const Json &row : s.rows(kSiparisSatir))
        if (intIn(row.as_object(), "siparisId") == siparisId)
            out.push_back(row);
    return out;
}

// Status 2 alone means cancelled. A line with another status, or with none, still counts in totals
// and reports and can be moved.
bool iptal(const JsonObject &satir)
{
    return intIn(satir, "satirIkramIptalDurum").value_or(0) == 2;
}

// The header's totals summed over its lines that are not cancelled.
void toplamlariHesapla(JsonObject &baslik, const JsonArray &satirlar)
{
    // The header's names differ from the lines': "netToplam" sums "kdvliTutar", "toplam" sums
    // "netFiyat" and "araToplam" sums "toplamTutar". Sums are rounded once at the end, and an
    // order with no line left gets zeros, so old totals do not linger.
    double net = 0, toplam = 0, ara = 0, kdv = 0, indirim = 0;
    for (const Json &row : satirlar) {
        const JsonObject &l = row.as_object();
        if (iptal(l))
            continue;
        net += realIn(l, "kdvliTutar");
        toplam += realIn(l, "netFiyat");
        ara += realIn(l, "toplamTutar");
        kdv += realIn(l, "kdvTutari");
        indirim += realIn(l, "indirimTutari");
    }
    baslik["netToplam"] = round2(net);
    baslik["toplam"] = round2(toplam);
    baslik["araToplam"] = round2(ara);
    baslik["kdvToplam"] = round2(kdv);
    baslik["indirimToplam"] = round2(indirim);
}

// An unknown table is ignored, so callers can pass the 0 they read from an order without a table.
void masaDurumu(DemoStore &s, qint64 masaId, int durum)
{
    if (JsonObject *masa = s.find(kMasa, masaId))
        (*masa)["durum"] = durum;
}

// Must be given the store's own row, not a copy, or the new totals are lost. The lines are read
// from the store, so save any moved or split line first.
void siparisiYenile(DemoStore &s, JsonObject &baslik)
{
    toplamlariHesapla(baslik, satirlari(s, rowId(baslik)));
}

// A line as the service answers it: with its item's code and name (the menu's, else the stock card's).
Json adli(const DemoStore &s, Json satir)
{
    // Works on its own copy, so a name added here goes into the answer and not into the stored
    // line. A line that already has a name is left alone, and one found neither in the menu nor
    // among the stock cards goes out unnamed.
    JsonObject &l = satir.as_object();
    if (!textIn(l, "stokAdi").isEmpty())
        return satir;
    const qint64 stok = intIn(l, "stokId").value_or(0);
    for (const Json &row : s.rows(u"CrMenu"_s)) {
        const JsonObject &m = row.as_object();
        if (intIn(m, "stokId") == stok) {
            l["stokKodu"] = json::fromQString(textIn(m, "stokKodu"));
            l["stokAdi"] = json::fromQString(textIn(m, "stokAdi"));
            return satir;
        }
    }
    if (const std::optional<JsonObject> kart = s.get(u"Stok"_s, stok)) {
        l["stokKodu"] = json::fromQString(textIn(*kart, "kod"));
        l["stokAdi"] = json::fromQString(textIn(*kart, "aciklama"));
    }
    return satir;
}

// A null header, meaning a table with no open order, becomes a null "baslik" with an empty list.
// Cancelled lines are answered too, so the floor can still show them.
Json siparisCevabi(const DemoStore &s, const JsonObject *baslik)
{
    if (!baslik)
        return JsonObject { { "baslik", nullptr }, { "detaylar", JsonArray {} } };
    JsonObject b = withMembers(kBaslikKeys, *baslik);
    b.erase("kapali");
    JsonArray detaylar;
    for (const Json &satir : satirlari(s, rowId(*baslik)))
        detaylar.push_back(adli(s, satir));
    return JsonObject { { "baslik", b }, { "detaylar", std::move(detaylar) } };
}

// "SiparisOlustur": the whole order as posted.
Reply siparisOlustur(DemoStore &s, const Json &body)
{
    const JsonObject *gelen = body.is_object() ? body.as_object().if_contains("fisBaslik") ? body.as_object().at("fisBaslik").if_object()
                                                                                            : nullptr
                                               : nullptr;
    // Catches a body that is not an object, one without "fisBaslik" and one where that is not an
    // object. The later as_object() on the body relies on this check.
    if (!gelen)
        return refused(u"Sipariş bilgisi eksik."_s);
    const qint64 masaId = intIn(*gelen, "masaId").value_or(0);
    if (masaId <= 0 || !s.find(kMasa, masaId))
        return refused(u"Masa bulunamadı."_s);
    const qint64 id = rowId(*gelen);
    const JsonObject *acik = acikSiparis(s, masaId);
    // A new order is refused while the table has an open one, so this route cannot give a table a
    // second.
    if (id <= 0 && acik)
        return refused(u"Masada açık bir sipariş var."_s);
    // The posted id must be the order acikSiparis finds for this table. An order that was closed
    // meanwhile, or moved to another table, is therefore refused rather than overwritten.
    if (id > 0 && (!acik || rowId(*acik) != id))
        return refused(u"Sipariş bulunamadı veya kapanmış."_s);

    // Starts from a copy of the stored header and lays the posted members over it, so a member the
    // client leaves out keeps its stored value. The id is not taken from the post when the order
    // already exists.
    JsonObject baslik = id > 0 ? *acik : JsonObject {};
    for (const auto &member : *gelen)
        if (id <= 0 || member.key() != "id")
            baslik[member.key()] = member.value();
    if (id <= 0) {
        // Id 0 makes the save assign a new one, which is read back below. The number is built from
        // the next id before saving: 42 gives "AD000042". A number sent by the client is kept.
        baslik["id"] = 0;
        if (textIn(baslik, "fisNo").isEmpty())
            baslik["fisNo"] = json::fromQString(u"AD%1"_s.arg(s.nextId(kSiparis), 6, 10, QChar(u'0')));
    }
    // Set after the posted members are copied, so a client cannot close an order through this
    // route.
    baslik["kapali"] = false;
    baslik = s.save(kSiparis, baslik);
    const qint64 siparisId = rowId(baslik);

    // Lines: stored in the posted order, a posted line of this order under its id, any other posted
    // line as new; a stored line the post does not name stays (a saved line is cancelled, never
    // deleted), after the posted ones.
    QList<JsonObject> eskiSatirlar;
    // Holds the ids of the stored lines that the post has not claimed yet. What is left in it
    // after the posted lines have been saved are the lines to keep.
    QSet<qint64> eskiler;
    for (const Json &row : satirlari(s, siparisId)) {
        eskiSatirlar.append(row.as_object());
        eskiler.insert(rowId(row.as_object()));
    }
    // Read while the old lines are still in the table, and counted up locally from there, so a new
    // line does not take the number of an old one that is saved back later.
    qint64 sonraki = s.nextId(kSiparisSatir);
    for (const qint64 eski : std::as_const(eskiler))
        s.remove(kSiparisSatir, eski);
    const Json *detaylar = body.as_object().if_contains("fisDetaylar");
    JsonArray cevap;
    if (detaylar && detaylar->is_array()) {
        for (const Json &row : detaylar->as_array()) {
            if (!row.is_object())
                continue;
            JsonObject satir = row.as_object();
            const qint64 satirId = rowId(satir);
            satir["id"] = eskiler.contains(satirId) ? satirId : sonraki++;
            eskiler.remove(satirId); // a second line posting the same id is new
            // Order and table are set here whatever the client posted, so a line cannot end up
            // under a different order than its header.
            satir["siparisId"] = siparisId;
            satir["masaId"] = masaId;
            cevap.push_back(adli(s, s.save(kSiparisSatir, satir)));
        }
    }
    for (const JsonObject &eski : std::as_const(eskiSatirlar))
        if (eskiler.contains(rowId(eski)))
            cevap.push_back(adli(s, s.save(kSiparisSatir, eski)));
    JsonObject *saklanan = s.find(kSiparis, siparisId);
    // The answer list holds the posted and the kept lines, which together are all the lines of the
    // order. The totals worked out from it replace those the client posted, and they go straight
    // into the stored header.
    toplamlariHesapla(*saklanan, cevap);
    masaDurumu(s, masaId, 1);
    JsonObject b = withMembers(kBaslikKeys, *saklanan);
    b.erase("kapali");
    return Reply::envelope(JsonObject { { "fisBaslik", b }, { "fisDetaylar", cevap } });
}

// "SatirTasi": lines, whole or in part, to the target table's open order (a new one when it has none).
Reply satirTasi(DemoStore &s, const Json &body)
{
    const qint64 siparisId = intIn(body, "siparisId").value_or(0);
    const qint64 hedefMasa = intIn(body, "yeniMasaId").value_or(0);
    JsonObject *kaynak = s.find(kSiparis, siparisId);
    if (!kaynak || truthy(kaynak->if_contains("kapali")))
        return refused(u"Sipariş bulunamadı veya kapanmış."_s);
    if (hedefMasa <= 0 || !s.find(kMasa, hedefMasa))
        return refused(u"Hedef masa bulunamadı."_s);
    const qint64 kaynakMasa = intIn(*kaynak, "masaId").value_or(0);
    if (hedefMasa == kaynakMasa)
        return refused(u"Satırlar aynı masaya taşınamaz."_s);
    const Json *kalemler = body.is_object() ? body.as_object().if_contains("kalemler") : nullptr;
    if (!kalemler || !kalemler->is_array() || kalemler->as_array().empty())
        return refused(u"Taşınacak satır seçilmedi."_s);

    // Check every item before anything moves.
    for (const Json &k : kalemler->as_array()) {
        // The line must belong to the source order and be neither cancelled nor already invoiced,
        // so an id from another order cannot be pulled across.
        const JsonObject *satir = s.find(kSiparisSatir, intIn(k, "detayId").value_or(0));
        const double miktar = realIn(k, "miktar");
        if (!satir || intIn(*satir, "siparisId") != siparisId || iptal(*satir) || intIn(*satir, "faturalanmaDurumu").value_or(0) == 1)
            return refused(u"Satır taşınamaz."_s);
        // Written as a negation so that a quantity that is not a number is refused along with zero
        // and negative ones. The small tolerance accepts a full quantity that differs only by
        // floating-point error, such as 0.1 + 0.2 against 0.3.
        if (!(miktar > 0) || miktar > realIn(*satir, "miktar") + 1e-9)
            return refused(u"Taşınacak miktar geçersiz."_s);
    }

    JsonObject *hedef = acikSiparis(s, hedefMasa);
    if (!hedef) {
        // The new order takes its working day and branch from the source, so the moved lines stay
        // in the same day and branch, but its time is the store's now and its waiter is the user
        // who moves them.
        JsonObject yeni = withMembers(kBaslikKeys,
            JsonObject { { "id", 0 }, { "tarih", json::fromQString(s.nowText()) }, { "siparisTuru", 1 }, { "masaId", hedefMasa },
                { "calismaGunuTarihi", kaynak->contains("calismaGunuTarihi") ? kaynak->at("calismaGunuTarihi") : Json(nullptr) },
                { "depoId", kaynak->contains("depoId") ? kaynak->at("depoId") : Json(nullptr) }, { "masaDurumId", 0 },
                { "personelId", intIn(body, "kullaniciId").value_or(0) } });
        yeni["fisNo"] = json::fromQString(u"AD%1"_s.arg(s.nextId(kSiparis), 6, 10, QChar(u'0')));
        yeni["kapali"] = false;
        hedef = s.find(kSiparis, rowId(s.save(kSiparis, yeni)));
        // Saving the new order may move the rows of this table, so the source is looked up again
        // instead of using the earlier pointer.
        kaynak = s.find(kSiparis, siparisId);
    }
    const qint64 hedefId = rowId(*hedef);

    for (const Json &k : kalemler->as_array()) {
        JsonObject satir = *s.find(kSiparisSatir, intIn(k, "detayId").value_or(0));
        const double tum = realIn(satir, "miktar");
        const double miktar = realIn(k, "miktar");
        // The full quantity moves the line itself, which keeps its id. A smaller one splits it:
        // the rest stays under the old id and the moved part is saved as a new line. The tolerance
        // matches the check above, so no line with a vanishing quantity is left behind.
        if (miktar >= tum - 1e-9) {
            satir["siparisId"] = hedefId;
            satir["masaId"] = hedefMasa;
            s.save(kSiparisSatir, satir);
            continue;
        }
        // Part of the line: the amounts are shared by quantity.
        JsonObject kalan = satir;
        JsonObject giden = satir;
        for (const char *alan : { "toplamTutar", "indirimTutari", "netFiyat", "kdvTutari", "kdvliTutar" }) {
            const double tutar = realIn(satir, alan);
            // The moved share is rounded and the rest is what remains of the amount, so no cent is
            // lost: moving 1 of 3 pieces worth 100 moves 33.33 and leaves 66.67.
            const double pay = round2(tutar * miktar / tum);
            giden[alan] = pay;
            kalan[alan] = round2(tutar - pay);
        }
        kalan["miktar"] = tum - miktar;
        giden["miktar"] = miktar;
        giden["id"] = 0;
        giden["siparisId"] = hedefId;
        giden["masaId"] = hedefMasa;
        s.save(kSiparisSatir, kalan);
        s.save(kSiparisSatir, giden);
    }

    // Both headers are recalculated after all the lines are saved, because the totals are read
    // from the stored lines. Each order is looked up by id again, since lines and orders have been
    // saved in between.
    siparisiYenile(s, *s.find(kSiparis, hedefId));
    masaDurumu(s, hedefMasa, 1);
    JsonObject &k = *s.find(kSiparis, siparisId);
    siparisiYenile(s, k);
    // Cancelled lines do not keep an order open. If nothing else is left, the source is closed and
    // its table freed, and "kaynakKapandi" tells the client so.
    bool bosKaldi = true;
    for (const Json &row : satirlari(s, siparisId))
        if (!iptal(row.as_object()))
            bosKaldi = false;
    if (bosKaldi) {
        k["kapali"] = true;
        masaDurumu(s, kaynakMasa, 0);
    }
    return Reply::envelope(JsonObject { { "basarili", true }, { "kaynakKapandi", bosKaldi }, { "mesaj", "" } });
}

// The day of a date text ("2026-03-14T12:30:00", with or without a zone).
QDate gunu(const QString &t)
{
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.date() : QDate();
}

// Rows of a breakdown in the order their keys first came: name, count, amount.
struct Kirilim {
    // The hash has no order of its own; this list remembers the order in which the names first
    // came and sets the order of the answer.
    QStringList sira;
    QHash<QString, std::pair<double, double>> degerler;
    void ekle(const QString &ad, double sayi, double tutar)
    {
        // Must be asked before the lines below, because the hash's [] creates the missing entry
        // and the name would then never be listed. The new entry starts at zero for both count and
        // amount.
        if (!degerler.contains(ad))
            sira.append(ad);
        degerler[ad].first += sayi;
        degerler[ad].second += tutar;
    }
    JsonArray satirlar(const char *adKey, const char *sayiKey) const
    {
        JsonArray out;
        for (const QString &ad : sira) {
            JsonObject o;
            o[adKey] = json::fromQString(ad);
            o[sayiKey] = degerler.value(ad).first;
            o["tutar"] = round2(degerler.value(ad).second);
            out.push_back(o);
        }
        return out;
    }
};

// "GunSonuRaporuCafe": the closed orders of the days from start to end (whole days), of a branch and
// a waiter or all (-1), with the collections posted for them.
Reply gunSonuRaporuCafe(const DemoStore &s, const Json &body)
{
    const QDate bas = gunu(json::stringOr(body, "tarihBaslangic"));
    const QDate bit = gunu(json::stringOr(body, "tarihBitis"));
    const qint64 depo = intIn(body, "depoId").value_or(-1);
    const qint64 personel = intIn(body, "personelId").value_or(-1);
    // The selected orders, keyed by id. The lines and the collections further down are filtered
    // through this map, so date, branch and waiter are decided only once.
    QHash<qint64, JsonObject> siparisler;
    for (const Json &row : s.rows(kSiparis)) {
        const JsonObject &o = row.as_object();
        const QDate gun = gunu(textIn(o, "tarih"));
        if (!truthy(o.if_contains("kapali")) || !gun.isValid() || gun < bas || gun > bit)
            continue;
        if ((depo != -1 && intIn(o, "depoId").value_or(0) != depo) || (personel != -1 && intIn(o, "personelId").value_or(0) != personel))
            continue;
        siparisler.insert(rowId(o), o);
    }
    double toplam = 0, veresiye = 0;
    Kirilim urunler, personeller, kategoriler, cariler, masalar, bolgeler;
    // A hash returns its keys in no fixed order, and the breakdowns list names as they first come.
    // Sorting by id makes the same data give the same report each time.
    QList<qint64> ids = siparisler.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        const JsonObject &o = siparisler[id];
        const double net = realIn(o, "netToplam");
        toplam += net;
        QString garson = u"-"_s;
        for (const Account &a : s.accounts())
            if (a.id == intIn(o, "personelId").value_or(0))
                garson = a.tamAd;
        personeller.ekle(garson, 1, net);
        const std::optional<JsonObject> m = s.get(kMasa, intIn(o, "masaId").value_or(0));
        masalar.ekle(m ? textIn(*m, "masaAdi") : u"-"_s, 1, net);
        // A missing table and a table without an area both go under "Diğer", so the area amounts
        // still add up to all the sales.
        const QString bolge = m ? textIn(*m, "masaBolge") : QString();
        bolgeler.ekle(bolge.isEmpty() ? u"Diğer"_s : bolge, 1, net);
        // On-account sales are recognised only by a general note that begins with this exact word,
        // capitals included. Whatever writes the note must keep that spelling. These sales are
        // part of "toplamSatis" as well.
        if (textIn(o, "genelAciklama").startsWith(u"VERESİYE"_s)) {
            veresiye += net;
            const std::optional<JsonObject> c = s.get(u"Cari"_s, intIn(o, "cariId").value_or(0));
            cariler.ekle(c ? textIn(*c, "cariUnvani") : u"-"_s, 1, net);
        }
    }
    for (const Json &row : s.rows(kSiparisSatir)) {
        const JsonObject &l = row.as_object();
        if (!siparisler.contains(intIn(l, "siparisId").value_or(0)) || iptal(l))
            continue;
        // Name and category come from the menu, not from the line itself. Products that are not on
        // the menu are gathered under "-", so their quantities and amounts are not dropped.
        QString ad = u"-"_s, kategori = u"-"_s;
        for (const Json &m : s.rows(u"CrMenu"_s))
            if (intIn(m.as_object(), "stokId") == intIn(l, "stokId")) {
                ad = textIn(m.as_object(), "stokAdi");
                kategori = textIn(m.as_object(), "ozelKod");
                break;
            }
        urunler.ekle(ad, realIn(l, "miktar"), realIn(l, "kdvliTutar"));
        kategoriler.ekle(kategori, realIn(l, "miktar"), realIn(l, "kdvliTutar"));
    }
    double nakit = 0, nakitOdeme = 0, kart = 0, kartOdeme = 0;
    // Each entry names a voucher table with its type for money in and its type for money out: 1
    // and 2 for cash, 15 and 16 for bank. Other types are ignored. The incoming type also decides
    // whether the cash or the card totals grow.
    for (const auto &[tablo, giris, cikis] : { std::tuple { u"KasaFis"_s, 1, 2 }, std::tuple { u"BankaFis"_s, 15, 16 } })
        for (const Json &row : s.rows(tablo)) {
            const JsonObject &h = row.as_object();
            // A collection counts through the order it was posted for, not through its own date,
            // so a payment entered a day later still appears in the report of the order's day.
            if (!siparisler.contains(intIn(h, "cafeSiparisId").value_or(0)))
                continue;
            const qint64 tur = intIn(h, "fisTur").value_or(0);
            double &gelen = giris == 1 ? nakit : kart;
            double &giden = giris == 1 ? nakitOdeme : kartOdeme;
            if (tur == giris)
                gelen += realIn(h, "tutar");
            else if (tur == cikis)
                giden += realIn(h, "tutar");
        }
    JsonObject r;
    const std::optional<JsonObject> d = depo == -1 ? std::nullopt : s.get(u"Depo"_s, depo);
    r["depoAdi"] = json::fromQString(depo == -1 ? u"Tüm Depolar"_s : d ? textIn(*d, "depoAdi") : QString());
    // "personelAdi" is present only when one waiter was asked for and the account exists;
    // otherwise the key is missing from the answer.
    if (personel != -1)
        for (const Account &a : s.accounts())
            if (a.id == personel)
                r["personelAdi"] = json::fromQString(a.tamAd);
    r["toplamSatis"] = round2(toplam);
    r["nakit"] = round2(nakit);
    r["nakitOdeme"] = round2(nakitOdeme);
    r["krediKarti"] = round2(kart);
    r["krediKartiOdeme"] = round2(kartOdeme);
    r["veresiye"] = round2(veresiye);
    r["urunler"] = urunler.satirlar("stokAdi", "miktar");
    r["personelSatislari"] = personeller.satirlar("personel", "siparisSayisi");
    r["kategoriSatislari"] = kategoriler.satirlar("kategori", "miktar");
    r["veresiyeSatislari"] = cariler.satirlar("cari", "siparisSayisi");
    r["masaSatislari"] = masalar.satirlar("masa", "siparisSayisi");
    r["bolgeSatislari"] = bolgeler.satirlar("bolge", "siparisSayisi");
    return Reply::envelope(r);
}

} // namespace

// Registers the floor's routes on the store. The handlers capture it by reference, so it must
// outlive them. Plain lists and edits are described to the store as entities, while anything that
// has to keep orders, lines and table status in step is an operation of its own.
void cafeRoutes(DemoStore &store)
{
    store.registerEntity(kMasa, u"/CafeRestorant/MasaListele"_s, {}, u"/CafeRestorant/MasaEkleGuncelle"_s)
        .searchIn({ u"masaAdi"_s, u"masaBolge"_s })
        .orderBy(u"siralamaNo"_s)
        .required(u"masaAdi"_s, u"Masa adı boş olamaz."_s)
        .defaults({ { "durum", 0 }, { "aktiflik", 1 } });

    // The floor's view of the tables: computed from the open orders, so an operation of its own.
    store.addOperation(u"/CafeRestorant/MasaListeleDetayli"_s, [&store](const Request &r) {
        const Json body = r.json();
        const qint64 depo = intIn(body, "depoId").value_or(0);
        const QString aranan = fold(body.is_object() ? json::stringOr(body, "aranan") : QString());
        QList<JsonObject> masalar;
        for (const Json &row : store.rows(kMasa)) {
            const JsonObject &m = row.as_object();
            // A table without "aktiflik" counts as active. The branch filter applies only to a
            // positive id, so 0, -1 or no id at all shows every branch.
            if (intIn(m, "aktiflik").value_or(1) == 0 || (depo > 0 && intIn(m, "depoId") != depo))
                continue;
            if (!aranan.isEmpty() && !fold(textIn(m, "masaAdi")).contains(aranan))
                continue;
            masalar.append(m);
        }
        // A stable sort, so tables that share a "siralamaNo", or have none and read as 0, keep
        // their stored order and do not jump about between refreshes.
        std::stable_sort(masalar.begin(), masalar.end(), [](const JsonObject &a, const JsonObject &b) {
            return intIn(a, "siralamaNo").value_or(0) < intIn(b, "siralamaNo").value_or(0);
        });
        JsonArray out;
        for (const JsonObject &m : std::as_const(masalar)) {
            JsonObject row = withMembers({ "id", "masaAdi", "masaBolge", "siralamaNo", "durum", "depoId" }, m);
            row.erase("aktiflik");
            const JsonObject *acik = acikSiparis(store, rowId(m));
            row["acikSiparisSayisi"] = acikSiparisSayisi(store, rowId(m));
            row["acikSiparisId"] = acik ? Json(rowId(*acik)) : Json(nullptr);
            // Amount and time belong to the one order acikSiparis names, even when the count above
            // says the table holds more.
            row["bekleyenTutar"] = acik ? realIn(*acik, "netToplam") : 0.0;
            const QDateTime zaman = acik ? QDateTime::fromString(textIn(*acik, "tarih"), Qt::ISODate) : QDateTime();
            row["sonSiparisZamani"] = zaman.isValid() ? Json(json::fromQString(zaman.toString(Qt::ISODate))) : Json(nullptr);
            // Whole minutes, rounded down: 150 seconds give 2. An order dated after the store's
            // clock gives 0 rather than a negative age, and an unreadable date gives null.
            row["sonSiparisDk"] = zaman.isValid() ? Json(qMax<qint64>(0, zaman.secsTo(store.now()) / 60)) : Json(nullptr);
            out.push_back(row);
        }
        return Reply::envelope(out);
    });

    store.registerEntity(u"CrMenu"_s, u"/CafeRestorant/MenuListele"_s, u"/CafeRestorant/MenuGetirId"_s,
             u"/CafeRestorant/MenuEkleGuncelle"_s, u"/CafeRestorant/MenuSil"_s)
        .searchIn({ u"stokAdi"_s, u"stokKodu"_s, u"barkod"_s })
        .intFilter(u"depoId"_s, u"depoId"_s, true);
    // Menu pictures: the first two items have one, the others none.
    store.addOpenOperation(u"/CafeRestorant/MenuResmi/1"_s, [](const Request &) { return pngReply(QColor(0xC6, 0x28, 0x28)); });
    store.addOpenOperation(u"/CafeRestorant/MenuResmi/2"_s, [](const Request &) { return pngReply(QColor(0x2E, 0x7D, 0x32)); });
    store.registerEntity(u"CrOzellik"_s, u"/CafeRestorant/MenuOzellikleri"_s)
        .intFilter(u"id"_s, u"aciklamaGrupId"_s)
        .orderBy(u"siralama"_s);
    store.registerEntity(u"CrYazici"_s, u"/CafeRestorant/YaziciListele"_s, u"/CafeRestorant/YaziciGetirId"_s,
        u"/CafeRestorant/YaziciEkleGuncelle"_s, u"/CafeRestorant/YaziciSil"_s);

    // A free table is answered both ways a service may answer it: a terrace table with "resultObject"
    // null, the others with {"baslik": null, "detaylar": []}.
    store.addOperation(u"/CafeRestorant/MasaSiparisGetir"_s, [&store](const Request &r) {
        const qint64 masaId = intIn(r.json(), "id").value_or(0);
        const JsonObject *acik = acikSiparis(store, masaId);
        // An unknown table is not refused: it has no open order, so it gets the same empty answer
        // as a free one.
        const JsonObject *masa = store.find(kMasa, masaId);
        if (!acik && masa && textIn(*masa, "masaBolge") == u"Teras"_s)
            return Reply::json(JsonObject { { "resultCode", 0 }, { "resultMessage", "" }, { "resultObject", nullptr } });
        return Reply::envelope(siparisCevabi(store, acik));
    });
    store.addOperation(u"/CafeRestorant/SiparisOlustur"_s, [&store](const Request &r) { return siparisOlustur(store, r.json()); });
    store.addOperation(u"/CafeRestorant/SiparisKapat"_s, [&store](const Request &r) {
        JsonObject *siparis = store.find(kSiparis, intIn(r.json(), "id").value_or(0));
        if (!siparis || truthy(siparis->if_contains("kapali")))
            return refused(u"Sipariş bulunamadı veya kapanmış."_s);
        (*siparis)["kapali"] = true;
        // From here on the order is no longer found as open; it appears instead in the list of
        // bills and in the end-of-day report. The table is set free without checking for another
        // open order on it.
        masaDurumu(store, intIn(*siparis, "masaId").value_or(0), 0);
        return Reply::envelope(true);
    });
    store.addOperation(u"/CafeRestorant/MasaDurumGuncelle"_s, [&store](const Request &r) {
        const Json body = r.json();
        JsonObject *masa = store.find(kMasa, intIn(body, "id").value_or(0));
        // Kept as an optional so that a missing status is refused instead of being read as 0,
        // which would free the table. Only the status changes here; open orders are not looked at.
        const auto durum = intIn(body, "durum");
        if (!masa || !durum || *durum < 0 || *durum > 2)
            return refused(u"Masa bulunamadı."_s);
        (*masa)["durum"] = *durum;
        return Reply::envelope(true);
    });
    store.addOperation(u"/CafeRestorant/MasaTasi"_s, [&store](const Request &r) {
        const Json body = r.json();
        JsonObject *siparis = store.find(kSiparis, intIn(body, "siparisId").value_or(0));
        const qint64 hedef = intIn(body, "yeniMasaId").value_or(0);
        if (!siparis || truthy(siparis->if_contains("kapali")))
            return refused(u"Sipariş bulunamadı veya kapanmış."_s);
        if (hedef <= 0 || !store.find(kMasa, hedef))
            return refused(u"Hedef masa bulunamadı."_s);
        // This also refuses a move to the table the order is already on, because the order itself
        // is found there as open.
        if (acikSiparis(store, hedef))
            return refused(u"Hedef masada açık sipariş var."_s);
        // Read before the order gets its new table below; afterwards the table to be freed could
        // no longer be told.
        const qint64 kaynak = intIn(*siparis, "masaId").value_or(0);
        const qint64 siparisId = rowId(*siparis);
        (*siparis)["masaId"] = hedef;
        // Each line carries its own copy of the table id, which has to follow the order, or the
        // lines would still name the old table.
        for (Json &row : store.table(kSiparisSatir))
            if (intIn(row.as_object(), "siparisId") == siparisId)
                row.as_object()["masaId"] = hedef;
        masaDurumu(store, kaynak, 0);
        masaDurumu(store, hedef, 1);
        return Reply::envelope(true);
    });
    store.addOperation(u"/CafeRestorant/SatirTasi"_s, [&store](const Request &r) { return satirTasi(store, r.json()); });

    store.addOperation(u"/Dashboard/GunSonuRaporuCafe"_s, [&store](const Request &r) { return gunSonuRaporuCafe(store, r.json()); });
    store.addOperation(u"/CafeRestorant/GunSonuYap"_s, [&store](const Request &r) {
        const Json body = r.json();
        JsonObject *depo = store.find(u"Depo"_s, intIn(body, "depoId").value_or(0));
        // Kept optional for the same reason as a table's status: a request without "tur" must not
        // be taken for 0 and start a day.
        const auto tur = intIn(body, "tur");
        if (!depo || !tur || (*tur != 0 && *tur != 1))
            return refused(u"Şube bulunamadı."_s);
        // Starting a day stores its midnight, whatever the hour of the request; ending it sets the
        // member to null but keeps it. Starting again simply overwrites the date, as an already
        // open day is not checked for.
        if (*tur == 0)
            (*depo)["gunTarihi"] = json::fromQString(store.now().date().startOfDay().toString(Qt::ISODate));
        else
            (*depo)["gunTarihi"] = nullptr;
        return Reply::envelope(true);
    });
}

} // namespace servis
