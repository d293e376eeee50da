#include "servis/routes.cari.h"

#include "servis/demo.store.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kHareket = u"CariHareket"_s;
const QString kFis = u"CariHesapFisi"_s;
const QString kKalem = u"CariFaturaKalem"_s;
const QString kCari = u"Cari"_s;

std::optional<qint64> intIn(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    if (!v)
        return std::nullopt;
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = json::toQString(v->as_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return json::intOf(*v);
}

double realIn(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

// Folds case the way a Turkish user expects a search to.
QString fold(QString s)
{
    s.replace(QChar(0x0130), u'i').replace(QChar(0x0131), u'i').replace(u'I', u'i');
    return s.toLower();
}

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A voucher as a movement row.
JsonObject fisHareketi(const JsonObject &fis)
{
    const Json f(fis);
    const qint64 fisTur = intIn(f, "fisTur").value_or(0);
    const double tutar = realIn(f, "tutar");
    const bool borc = intIn(f, "girisCikisTur").value_or(fisTur == 1 ? 1 : 0) != 0;
    JsonObject r;
    r["id"] = intIn(f, "id").value_or(0);
    r["tarih"] = fis.contains("tarih") ? fis.at("tarih") : Json(nullptr);
    r["modulId"] = 0;
    r["belgeId"] = intIn(f, "id").value_or(0);
    r["cariId"] = intIn(f, "cariId").value_or(0);
    r["fisTur"] = fisTur;
    r["fisTurAciklama"] = fisTur == 1 ? "Borç Dekontu (+)" : fisTur == 2 ? "Alacak Dekontu (-)" : "Cari Fiş";
    for (const char *k : { "fisNo", "belgeNo", "ozelKod", "yetkiKod", "aciklama" })
        r[k] = json::fromQString(json::stringOr(f, k));
    r["borc"] = borc ? tutar : 0.0;
    r["alacak"] = borc ? 0.0 : tutar;
    r["tutar"] = tutar;
    r["girisCikisTur"] = borc ? 1 : 0;
    return r;
}

// Every movement (vouchers included) with the account's code and title, oldest first.
std::vector<JsonObject> hareketler(const DemoStore &s, bool sadeceFisler)
{
    QHash<qint64, std::pair<QString, QString>> cariler;
    for (const Json &c : s.rows(kCari)) {
        if (c.is_object())
            cariler.insert(intIn(c, "id").value_or(0), { json::stringOr(c, "cariKodu"), json::stringOr(c, "cariUnvani") });
    }
    std::vector<JsonObject> out;
    auto ekle = [&](JsonObject r) {
        const auto it = cariler.constFind(intIn(Json(r), "cariId").value_or(0));
        r["cariKodu"] = json::fromQString(it == cariler.constEnd() ? QString() : it->first);
        r["cariUnvani"] = json::fromQString(it == cariler.constEnd() ? QString() : it->second);
        out.push_back(std::move(r));
    };
    if (!sadeceFisler) {
        for (const Json &h : s.rows(kHareket)) {
            if (h.is_object())
                ekle(h.as_object());
        }
    }
    for (const Json &f : s.rows(kFis)) {
        if (f.is_object())
            ekle(fisHareketi(f.as_object()));
    }
    std::stable_sort(out.begin(), out.end(), [](const JsonObject &a, const JsonObject &b) {
        return json::stringOr(Json(a), "tarih") < json::stringOr(Json(b), "tarih");
    });
    return out;
}

// Writes each account's totals from its movements.
void bakiyeleriHesapla(DemoStore &s)
{
    QHash<qint64, std::pair<double, double>> toplam;
    for (const JsonObject &h : hareketler(s, false)) {
        const Json r(h);
        auto &t = toplam[intIn(r, "cariId").value_or(0)];
        t.first += realIn(r, "borc");
        t.second += realIn(r, "alacak");
    }
    for (Json &c : s.table(kCari)) {
        if (!c.is_object())
            continue;
        const auto t = toplam.value(intIn(c, "id").value_or(0));
        JsonObject &o = c.as_object();
        o["borc"] = round2(t.first);
        o["alacak"] = round2(t.second);
        o["bakiye"] = round2(t.first - t.second);
    }
}

Reply cariListele(DemoStore &s, const Request &request)
{
    bakiyeleriHesapla(s);
    const Entity *e = s.entity(kCari);
    const Json body = request.json();
    const Json *tum = json::member(body, "tumunuGetir");
    const bool hepsi = tum && tum->is_bool() && tum->as_bool();
    JsonArray out;
    for (const Json &row : s.rows(kCari)) {
        if (!row.is_object() || (e && !e->matches(body, row.as_object())))
            continue;
        if (!hepsi && out.size() >= 250)
            break;
        out.push_back(row);
    }
    return Reply::envelope(out);
}

Reply cariGetirId(DemoStore &s, const Request &request)
{
    bakiyeleriHesapla(s);
    const auto row = s.get(kCari, intIn(request.json(), "id").value_or(0));
    return row ? Reply::envelope(*row) : Reply::envelope(nullptr, 1, u"Kayıt bulunamadı."_s);
}

Reply cariSil(DemoStore &s, const Request &request)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    auto cevap = [](bool basarili, const QString &mesaj) {
        JsonObject o;
        o["resultCode"] = basarili ? 0 : 1;
        o["resultMessage"] = json::fromQString(basarili ? QString() : mesaj);
        o["resultObject"] = basarili;
        o["isSuccess"] = basarili;
        o["message"] = json::fromQString(mesaj);
        return Reply::json(o);
    };
    if (!s.get(kCari, id))
        return cevap(false, u"Kayıt bulunamadı."_s);
    for (const JsonObject &h : hareketler(s, false)) {
        if (intIn(Json(h), "cariId") == id)
            return cevap(false, u"Hareket gören cari silinemez."_s);
    }
    s.remove(kCari, id);
    return cevap(true, u"Cari kart silindi."_s);
}

Reply hareketListele(DemoStore &s, const Request &request, bool sadeceFisler)
{
    const Json body = request.json();
    const qint64 cariId = intIn(body, "cariId").value_or(-1);
    const qint64 yon = intIn(body, "girisCikisTur").value_or(-1);
    const QDateTime bas = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODateWithMs);
    const QDateTime bit = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODateWithMs);
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    JsonArray out;
    for (const JsonObject &h : hareketler(s, sadeceFisler)) {
        const Json r(h);
        if (cariId > 0 && intIn(r, "cariId") != cariId)
            continue;
        if (yon != -1 && intIn(r, "girisCikisTur").value_or(0) != yon)
            continue;
        const QDateTime tarih = QDateTime::fromString(json::stringOr(r, "tarih"), Qt::ISODateWithMs);
        if ((bas.isValid() && (!tarih.isValid() || tarih < bas)) || (bit.isValid() && (!tarih.isValid() || tarih > bit)))
            continue;
        if (!aranan.isEmpty()) {
            bool bulundu = false;
            for (const char *k : { "fisNo", "belgeNo", "aciklama", "fisTurAciklama", "cariKodu", "cariUnvani", "ozelKod" })
                bulundu = bulundu || fold(json::stringOr(r, k)).contains(aranan);
            if (!bulundu)
                continue;
        }
        out.push_back(r);
    }
    return Reply::envelope(out);
}

Reply faturaDetaylari(DemoStore &s, const Request &request)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    std::optional<JsonObject> baslik;
    for (const Json &h : s.rows(kHareket)) {
        if (h.is_object() && intIn(h, "modulId") == 1 && intIn(h, "belgeId") == id)
            baslik = h.as_object();
    }
    if (!baslik)
        return Reply::envelope(nullptr, 1, u"Belge bulunamadı."_s);
    JsonArray detaylar;
    for (const Json &k : s.rows(kKalem)) {
        if (k.is_object() && intIn(k, "faturaId") == id)
            detaylar.push_back(k);
    }
    JsonObject ro;
    ro["fisBaslik"] = *baslik;
    ro["detaylar"] = detaylar;
    return Reply::envelope(ro);
}

QByteArray pdf(const QString &html, bool yatay)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(yatay ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(96);
    writer.setCreator(u"vorl_servis"_s);
    QTextDocument document;
    document.setHtml(html);
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.print(&writer);
    buffer.close();
    return bytes;
}

Reply pdfOlusturV2(const Request &request)
{
    const Json body = request.json();
    const Json *html = json::member(body, "html");
    if (!html || !html->is_string())
        return Reply::envelope(nullptr, 1, u"html eksik"_s);
    const Json *yatay = json::member(body, "yatay");
    const QByteArray bytes = pdf(json::toQString(html->as_string()), yatay && yatay->is_bool() && yatay->as_bool());
    return Reply::envelope(Json(json::fromQString(QString::fromLatin1(bytes.toBase64()))));
}

} // namespace

void registerCariPaths(DemoStore &store)
{
    store.table(kHareket);
    store.table(kKalem);
    store.addOperation(u"/CariKart/CariListele"_s, [&store](const Request &r) { return cariListele(store, r); });
    store.addOperation(u"/CariKart/CariGetirId"_s, [&store](const Request &r) { return cariGetirId(store, r); });
    store.addOperation(u"/CariKart/CariSil"_s, [&store](const Request &r) { return cariSil(store, r); });
    store.addOperation(u"/CariKart/CariHareket"_s, [&store](const Request &r) { return hareketListele(store, r, false); });
    store.addOperation(u"/CariKart/CariHesapFisleri"_s, [&store](const Request &r) { return hareketListele(store, r, true); });
    if (!store.handles(u"/Belge/FaturaveDetaylari"_s))
        store.addOperation(u"/Belge/FaturaveDetaylari"_s, [&store](const Request &r) { return faturaDetaylari(store, r); });
    store.addOperation(u"/Belge/PdfOlusturV2"_s, [](const Request &r) { return pdfOlusturV2(r); });
}

void seedCariHareketleri(DemoStore &s)
{
    const QDateTime now = s.now();
    qint64 id = 1;
    qint64 faturaNo = 1;
    qint64 kasaNo = 1;
    qint64 bankaNo = 1;
    qint64 kalemId = 1;
    // Stock rows to make invoice lines from.
    std::vector<JsonObject> stoklar;
    for (const Json &st : s.rows(u"Stok"_s)) {
        if (st.is_object())
            stoklar.push_back(st.as_object());
    }
    auto hareket = [&](qint64 cariId, int modulId, qint64 belgeId, const char *tur, const QString &fisNo, double tutar, bool borc,
                       int gunOnce, const QString &aciklama) {
        JsonObject r;
        r["id"] = id++;
        r["tarih"] = json::fromQString(
            now.addDays(-gunOnce).date().startOfDay().addSecs(9 * 3600 + gunOnce * 420).toString(Qt::ISODate));
        r["modulId"] = modulId;
        r["belgeId"] = belgeId;
        r["cariId"] = cariId;
        r["fisTurAciklama"] = tur;
        r["fisNo"] = json::fromQString(fisNo);
        r["belgeNo"] = json::fromQString(fisNo);
        r["ozelKod"] = "";
        r["yetkiKod"] = "";
        r["borc"] = borc ? tutar : 0.0;
        r["alacak"] = borc ? 0.0 : tutar;
        r["tutar"] = tutar;
        r["girisCikisTur"] = borc ? 1 : 0;
        r["aciklama"] = json::fromQString(aciklama);
        s.save(kHareket, r);
    };
    auto fatura = [&](qint64 cariId, double tutar, int gunOnce) {
        const qint64 belgeId = 100 + faturaNo;
        const QString no = u"STF%1"_s.arg(faturaNo++, 9, 10, QChar(u'0'));
        hareket(cariId, 1, belgeId, "Satış Faturası", no, tutar, true, gunOnce, u"Mal satışı"_s);
        // Two lines whose net totals make the invoice amount.
        const JsonObject &a = stoklar.empty() ? JsonObject() : stoklar[size_t(belgeId) % stoklar.size()];
        const double fiyat = std::max(1.0, realIn(Json(a), "satisFiyati"));
        const double miktar = std::max(1.0, std::floor(tutar * 0.6 / fiyat));
        const double ilk = std::min(round2(miktar * fiyat), tutar);
        const double kalan = round2(tutar - ilk);
        auto kalem = [&](const QString &ad, const QString &birim, double mk, double bf, double net) {
            JsonObject k;
            k["id"] = kalemId++;
            k["faturaId"] = belgeId;
            k["stokAdi"] = json::fromQString(ad);
            k["miktar"] = mk;
            k["birimAciklamasi"] = json::fromQString(birim);
            k["birimFiyat"] = bf;
            k["netToplam"] = net;
            s.save(kKalem, k);
        };
        kalem(json::stringOr(Json(a), "aciklama", u"Muhtelif ürün"_s), json::stringOr(Json(a), "birimAciklamasi", u"Adet"_s),
            ilk == tutar ? 1.0 : miktar, ilk == tutar ? tutar : fiyat, ilk);
        if (kalan > 0)
            kalem(u"Nakliye ve diğer kalemler"_s, u"Adet"_s, 1.0, kalan, kalan);
    };
    for (const Json &c : std::vector<Json>(s.rows(kCari).begin(), s.rows(kCari).end())) {
        if (!c.is_object())
            continue;
        const qint64 cariId = intIn(c, "id").value_or(0);
        const double borc = realIn(c, "borc");
        const double alacak = realIn(c, "alacak");
        if (borc > 0) {
            const double ilk = round2(borc * 0.6);
            fatura(cariId, ilk, 70 - int(cariId));
            fatura(cariId, round2(borc - ilk), 30 - int(cariId));
        }
        if (alacak > 0) {
            const double nakit = round2(alacak * 0.4);
            hareket(cariId, 3, 200 + kasaNo, "Nakit Tahsilat", u"KAS%1"_s.arg(kasaNo, 9, 10, QChar(u'0')), nakit, false,
                50 - int(cariId), u"Kasa tahsilatı"_s);
            ++kasaNo;
            hareket(cariId, 2, 300 + bankaNo, "Gelen Havale", u"BNK%1"_s.arg(bankaNo, 9, 10, QChar(u'0')),
                round2(alacak - nakit), false, 12 - int(cariId) / 2, u"Banka havalesi"_s);
            ++bankaNo;
        }
    }
    bakiyeleriHesapla(s);
}

} // namespace servis
