// Bulk import from spreadsheets. Each path takes {"liste": [records]} (at most a batch of the
// client's rows), checks every record, stores the accepted ones and answers
// {"basariliSayisi", "hataliSayisi", "hatalar": [texts]}; a body without a list answers resultCode 1
// and no resultObject.
//   "/TopluAktar/CariAktar": account cards into "Cari" (code and title required, code not in use);
//   "/TopluAktar/StokAktar": stock cards into "Stok" (code and name required, code and barcodes not
//       in use, the unit found by its code or name);
//   "/TopluAktar/FiyatAktar": price records into "Fiyat" (the price row of the price list: stock
//       and account looked up by code, type 1 or 2, a price, dates as day.month.year or ISO; "id"
//       above 0 updates that record);
//   "/TopluAktar/CariHesapFisiAktar": account movements as vouchers into "CariHesapFisi" (account by
//       code, direction 1 debit / 0 credit, a positive amount, a date; numbered from series 11 when
//       no voucher number is given), which post their movements as the voucher form's do.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kCari = u"Cari"_s;
const QString kStok = u"Stok"_s;
const QString kBirim = u"Birim"_s;
const QString kFiyat = u"Fiyat"_s;
const QString kCariFis = u"CariHesapFisi"_s;

// A text member, trimmed; empty when missing, null or not a text.
QString metin(const Json &kayit, std::string_view key)
{
    return json::stringOr(kayit, key).trimmed();
}

// A whole-number member; nothing when missing or null. `hatali` is set for any other kind.
std::optional<qint64> tamSayi(const Json &kayit, std::string_view key, bool &hatali)
{
    const Json *v = json::member(kayit, key);
    if (!v || v->is_null())
        return std::nullopt;
    const auto n = json::intOf(*v);
    if (!n)
        hatali = true;
    return n;
}

std::optional<double> ondalik(const Json &kayit, std::string_view key, bool &hatali)
{
    const Json *v = json::member(kayit, key);
    if (!v || v->is_null())
        return std::nullopt;
    const auto n = json::numberOf(*v);
    if (!n || !std::isfinite(*n))
        hatali = true;
    return n;
}

// Rows found by the folded text of a member, for one batch. Each member of a table is folded once a
// batch and the rows the batch stores are added: folding every row for every record made a batch of
// 500 quadratic (seconds under the sanitizers, past the tests' ceiling on a loaded machine).
class Arama {
public:
    explicit Arama(DemoStore &s) : m_store(s) {}

    DemoStore &store() { return m_store; }

    // The first row whose member folds as `deger` does; nothing for an empty text.
    const JsonObject *bul(const QString &tablo, std::string_view key, const QString &deger)
    {
        if (deger.isEmpty())
            return nullptr;
        const Dizin &d = dizin(tablo, key);
        const auto it = d.constFind(fold(deger));
        return it == d.cend() ? nullptr : m_store.find(tablo, *it);
    }

    void kaydet(const QString &tablo, JsonObject row)
    {
        const JsonObject saved = m_store.save(tablo, std::move(row));
        for (auto &[anahtar, d] : m_dizinler) {
            if (anahtar.first == tablo)
                ekle(d, saved, anahtar.second);
        }
    }

private:
    using Dizin = QHash<QString, qint64>; // folded text -> id of the first row with it

    static void ekle(Dizin &d, const JsonObject &row, std::string_view key)
    {
        const QString k = fold(textIn(row, key).trimmed());
        if (!d.contains(k))
            d.insert(k, rowId(row));
    }

    const Dizin &dizin(const QString &tablo, std::string_view key)
    {
        auto [it, yeni] = m_dizinler.try_emplace({ tablo, std::string(key) });
        if (yeni) {
            for (const Json &r : m_store.rows(tablo)) {
                if (r.is_object())
                    ekle(it->second, r.as_object(), key);
            }
        }
        return it->second;
    }

    DemoStore &m_store;
    std::map<std::pair<QString, std::string>, Dizin> m_dizinler;
};

// "01.01.2026", "1.1.2026", "2026-01-01", or the ISO text of a date cell -> "2026-01-01T00:00:00".
std::optional<QString> tarihOku(const QString &text)
{
    for (const QString &format : { u"dd.MM.yyyy"_s, u"d.M.yyyy"_s, u"yyyy-MM-dd"_s }) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d.startOfDay().toString(Qt::ISODate);
    }
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    // A date cell's text carries its wall-clock time marked as UTC: keep the figures as they are.
    return QDateTime(dt.date(), dt.time()).toString(Qt::ISODate);
}

using Denetci = std::optional<QString> (*)(Arama &a, const Json &kayit);

// The shared frame of the four paths: each record is checked and stored by `kaydet`, which answers
// the error text of a rejected record.
Reply topluAktar(DemoStore &s, const Request &request, Denetci kaydet)
{
    const Json body = request.json();
    const Json *liste = json::member(body, "liste");
    if (!liste || !liste->is_array())
        return refused(u"Aktarılacak liste bulunamadı."_s);
    Arama a(s);
    qint64 basarili = 0;
    JsonArray hatalar;
    for (const Json &kayit : liste->as_array()) {
        std::optional<QString> hata = kayit.is_object() ? kaydet(a, kayit) : std::optional<QString>(u"Geçersiz kayıt."_s);
        if (hata)
            hatalar.emplace_back(json::fromQString(*hata));
        else
            ++basarili;
    }
    JsonObject sonuc;
    sonuc["basariliSayisi"] = basarili;
    sonuc["hataliSayisi"] = qint64(hatalar.size());
    sonuc["hatalar"] = std::move(hatalar);
    return Reply::envelope(sonuc);
}

// ---- Accounts ------------------------------------------------------------------------------------

std::optional<QString> cariKaydet(Arama &a, const Json &kayit)
{
    DemoStore &s = a.store();
    const QString kod = metin(kayit, "cariKodu");
    const QString unvan = metin(kayit, "cariUnvani");
    if (kod.isEmpty())
        return u"Cari kodu boş olamaz (%1)."_s.arg(unvan.isEmpty() ? u"ünvan yok"_s : unvan);
    if (unvan.isEmpty())
        return u"%1: Cari ünvanı boş olamaz."_s.arg(kod);
    if (a.bul(kCari, "cariKodu", kod))
        return u"%1: Bu cari kodu zaten kayıtlı."_s.arg(kod);
    bool hatali = false;
    const auto doviz = tamSayi(kayit, "cariDovizTipi", hatali);
    if (doviz && (*doviz < 0 || *doviz > 4))
        return u"%1: Döviz tipi 0 ile 4 arasında olmalı."_s.arg(kod);
    const auto risk = tamSayi(kayit, "cariRiskAsimKontrol", hatali);
    if (risk && (*risk < 0 || *risk > 2))
        return u"%1: Risk aşım kontrolü 0, 1 ya da 2 olmalı."_s.arg(kod);
    for (const char *bayrak : { "cariSahisSirketi", "b2bAktif" }) {
        const auto v = tamSayi(kayit, bayrak, hatali);
        if (v && *v != 0 && *v != 1)
            return u"%1: %2 0 ya da 1 olmalı."_s.arg(kod, QString::fromLatin1(bayrak));
    }
    ondalik(kayit, "cariRiskLimiti", hatali);
    ondalik(kayit, "cariIndirimOrani", hatali);
    if (hatali)
        return u"%1: Sayısal alanlardan biri geçersiz."_s.arg(kod);

    JsonObject row = kayit.as_object();
    row["id"] = 0;
    row["cariKodu"] = json::fromQString(kod);
    row["cariUnvani"] = json::fromQString(unvan);
    if (!row.contains("kartTipi") || row.at("kartTipi").is_null())
        row["kartTipi"] = 1;
    if (row.contains("cariPostaKodu") && !row.at("cariPostaKodu").is_null())
        row["cariPostaKodu"] = json::fromQString(json::textOf(row.at("cariPostaKodu")));
    if (const Entity *e = s.entity(kCari))
        e->prepare(row, Json(), true);
    a.kaydet(kCari, std::move(row));
    return std::nullopt;
}

// ---- Stock cards ---------------------------------------------------------------------------------

std::optional<QString> stokKaydet(Arama &a, const Json &kayit)
{
    DemoStore &s = a.store();
    const QString kod = metin(kayit, "kod");
    const QString ad = metin(kayit, "aciklama");
    if (kod.isEmpty())
        return u"Stok kodu boş olamaz (%1)."_s.arg(ad.isEmpty() ? u"ad yok"_s : ad);
    if (ad.isEmpty())
        return u"%1: Stok adı boş olamaz."_s.arg(kod);
    if (a.bul(kStok, "kod", kod))
        return u"%1: Bu stok kodu zaten kayıtlı."_s.arg(kod);
    const QString birimKodu = metin(kayit, "birimKodu");
    if (birimKodu.isEmpty())
        return u"%1: Birim kodu boş olamaz."_s.arg(kod);
    const JsonObject *birim = a.bul(kBirim, "birimKodu", birimKodu);
    if (!birim)
        birim = a.bul(kBirim, "birimAciklamasi", birimKodu);
    if (!birim)
        return u"%1: Birim bulunamadı: %2"_s.arg(kod, birimKodu);
    bool hatali = false;
    const auto izleme = tamSayi(kayit, "izleme", hatali);
    if (izleme && (*izleme < 0 || *izleme > 2))
        return u"%1: İzleme 0, 1 ya da 2 olmalı."_s.arg(kod);
    for (const char *kdv : { "kdvAlis", "kdvSatis" }) {
        const auto v = tamSayi(kayit, kdv, hatali);
        if (v && (*v < 0 || *v > 100))
            return u"%1: KDV oranı 0 ile 100 arasında olmalı."_s.arg(kod);
    }
    for (const char *bayrak : { "varyantli", "b2bKullanimi" }) {
        const auto v = tamSayi(kayit, bayrak, hatali);
        if (v && *v != 0 && *v != 1)
            return u"%1: %2 0 ya da 1 olmalı."_s.arg(kod, QString::fromLatin1(bayrak));
    }
    if (hatali)
        return u"%1: Sayısal alanlardan biri geçersiz."_s.arg(kod);
    JsonArray barkodlar;
    for (const char *b : { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" }) {
        const QString barkod = metin(kayit, b);
        if (!barkod.isEmpty()) {
            for (const char *other : { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" }) {
                if (a.bul(kStok, other, barkod))
                    return u"%1: %2 barkodu başka bir stokta kayıtlı."_s.arg(kod, barkod);
            }
        }
        barkodlar.emplace_back(textOrNull(barkod));
    }

    JsonObject row;
    row["id"] = 0;
    for (const char *k : { "kartTipi", "kod", "aciklama", "aciklama2", "aciklama3", "grupId", "ozelKod", "ozelKod2", "ozelKod3",
             "ozelKod4", "ozelKod5", "yetkiKodu", "kdvAlis", "kdvSatis", "izleme", "varyantli", "markaId", "erpKod", "erpBirim",
             "b2bKullanimi", "urunResimUrl", "varyantId" }) {
        const Json *v = json::member(kayit, k);
        row[k] = v ? *v : Json(nullptr);
    }
    row["kod"] = json::fromQString(kod);
    row["aciklama"] = json::fromQString(ad);
    if (row.at("kartTipi").is_null())
        row["kartTipi"] = 1;
    if (row.at("varyantId").is_null())
        row["varyantId"] = 0;
    row["stokErpId"] = textOrNull(metin(kayit, "erpID"));
    // The stock save takes its unit and barcodes from a unit line, as the stock card posts them.
    JsonObject birimSatiri;
    birimSatiri["birimId"] = birim->contains("id") ? birim->at("id") : Json(nullptr);
    birimSatiri["barkodlar"] = std::move(barkodlar);
    JsonArray birimler;
    birimler.emplace_back(std::move(birimSatiri));
    JsonObject govde;
    govde["birimler"] = std::move(birimler);
    if (const Entity *e = s.entity(kStok))
        e->prepare(row, Json(govde), true);
    a.kaydet(kStok, std::move(row));
    return std::nullopt;
}

// ---- Prices --------------------------------------------------------------------------------------

std::optional<QString> fiyatKaydet(Arama &a, const Json &kayit)
{
    DemoStore &s = a.store();
    const QString stokKod = metin(kayit, "stokKod");
    if (stokKod.isEmpty())
        return u"Stok kodu boş olamaz."_s;
    const JsonObject *stok = a.bul(kStok, "kod", stokKod);
    if (!stok)
        return u"%1: Stok bulunamadı."_s.arg(stokKod);
    bool hatali = false;
    const qint64 id = tamSayi(kayit, "id", hatali).value_or(0);
    std::optional<JsonObject> mevcut;
    if (id > 0) {
        mevcut = s.get(kFiyat, id);
        if (!mevcut)
            return u"%1: %2 numaralı fiyat kaydı bulunamadı."_s.arg(stokKod).arg(id);
    }
    const auto fiyatTipi = tamSayi(kayit, "fiyatTipi", hatali);
    if (!fiyatTipi || (*fiyatTipi != 1 && *fiyatTipi != 2))
        return u"%1: Fiyat tipi 1 (Alış) ya da 2 (Satış) olmalı."_s.arg(stokKod);
    const auto fiyat = ondalik(kayit, "fiyat", hatali);
    if (!fiyat || *fiyat < 0)
        return u"%1: Fiyat boş ya da geçersiz."_s.arg(stokKod);
    const qint64 doviz = tamSayi(kayit, "doviz", hatali).value_or(0);
    if (doviz < 0 || doviz > 4)
        return u"%1: Döviz 0 ile 4 arasında olmalı."_s.arg(stokKod);
    const qint64 kdvDahil = tamSayi(kayit, "kdvDahil", hatali).value_or(0);
    if (kdvDahil != 0 && kdvDahil != 1)
        return u"%1: KdvDahil 0 ya da 1 olmalı."_s.arg(stokKod);
    const auto enDusuk = ondalik(kayit, "enDusukFiyat", hatali);
    const auto varyantId = tamSayi(kayit, "varyantId", hatali);
    if (hatali)
        return u"%1: Sayısal alanlardan biri geçersiz."_s.arg(stokKod);
    std::optional<QString> tarihler[2];
    const char *tarihAnahtari[2] = { "baslamaTarihi", "bitisTarihi" };
    for (int i = 0; i < 2; ++i) {
        const QString text = metin(kayit, tarihAnahtari[i]);
        if (text.isEmpty())
            continue;
        tarihler[i] = tarihOku(text);
        if (!tarihler[i])
            return u"%1: Tarih okunamadı: %2 (gün.ay.yıl girin)."_s.arg(stokKod, text);
    }
    if (tarihler[0] && tarihler[1] && *tarihler[1] < *tarihler[0])
        return u"%1: Bitiş tarihi başlama tarihinden önce olamaz."_s.arg(stokKod);
    const QString cariKod = metin(kayit, "cariKod");
    const JsonObject *cari = cariKod.isEmpty() ? nullptr : a.bul(kCari, "cariKodu", cariKod);
    if (!cariKod.isEmpty() && !cari)
        return u"%1: Cari bulunamadı: %2"_s.arg(stokKod, cariKod);

    const Json stokJson(*stok);
    QString kod = metin(kayit, "kod");
    if (kod.isEmpty())
        kod = mevcut ? json::stringOr(Json(*mevcut), "kod") : s.nextDocumentNumber(10);
    JsonObject row;
    row["id"] = id > 0 ? id : 0;
    row["fiyatTipi"] = *fiyatTipi;
    row["kod"] = json::fromQString(kod);
    row["stokId"] = json::intOf(*json::member(stokJson, "id")).value_or(0);
    row["stokKod"] = stok->at("kod");
    row["stokAciklama"] = stok->contains("aciklama") ? stok->at("aciklama") : Json(nullptr);
    row["stokBirimAciklama"] = stok->contains("birimAciklamasi") ? stok->at("birimAciklamasi") : Json(nullptr);
    row["birimKodu"] = textOrNull(metin(kayit, "birimKodu"));
    row["varyantId"] = varyantId ? Json(*varyantId) : Json(nullptr);
    row["fiyat"] = *fiyat;
    row["doviz"] = doviz;
    row["kdvDahil"] = kdvDahil;
    row["cariId"] = cari ? cari->at("id") : Json(-1);
    row["cariKodu"] = cari ? cari->at("cariKodu") : Json(nullptr);
    row["cariUnvani"] = cari ? cari->at("cariUnvani") : Json(nullptr);
    row["cariOzelKod"] = textOrNull(metin(kayit, "cariOzelKod"));
    row["cariYetkiKodu"] = textOrNull(metin(kayit, "cariYetkiKodu"));
    row["cariGrupKodu"] = textOrNull(metin(kayit, "cariGrupKodu"));
    row["baslamaTarihi"] = tarihler[0] ? Json(json::fromQString(*tarihler[0])) : Json(nullptr);
    row["bitisTarihi"] = tarihler[1] ? Json(json::fromQString(*tarihler[1])) : Json(nullptr);
    row["erpKodu"] = nullptr;
    row["fiyatGrubu"] = textOrNull(metin(kayit, "fiyatGrubu"));
    row["enDusukFiyat"] = enDusuk.value_or(0.0);
    a.kaydet(kFiyat, std::move(row));
    return std::nullopt;
}

// ---- Account movements ---------------------------------------------------------------------------

std::optional<QString> cariHareketKaydet(Arama &a, const Json &kayit)
{
    DemoStore &s = a.store();
    const QString cariKodu = metin(kayit, "cariKodu");
    if (cariKodu.isEmpty())
        return u"Cari kodu boş olamaz."_s;
    const JsonObject *cari = a.bul(kCari, "cariKodu", cariKodu);
    if (!cari)
        return u"%1: Cari bulunamadı."_s.arg(cariKodu);
    bool hatali = false;
    const auto yon = tamSayi(kayit, "girisCikisTur", hatali);
    if (!yon || (*yon != 0 && *yon != 1))
        return u"%1: GirisCikisTur 1 (Borç) ya da 0 (Alacak) olmalı."_s.arg(cariKodu);
    const auto tutar = ondalik(kayit, "tutar", hatali);
    if (hatali || !tutar || *tutar <= 0)
        return u"%1: Tutar sıfırdan büyük olmalı."_s.arg(cariKodu);
    const QString tarihMetni = metin(kayit, "tarih");
    if (tarihMetni.isEmpty())
        return u"%1: Tarih boş olamaz."_s.arg(cariKodu);
    const std::optional<QString> tarih = tarihOku(tarihMetni);
    if (!tarih)
        return u"%1: Tarih okunamadı: %2 (gün.ay.yıl girin)."_s.arg(cariKodu, tarihMetni);
    QString fisNo = metin(kayit, "fisNo");
    if (fisNo.isEmpty())
        fisNo = s.nextDocumentNumber(11);

    JsonObject row;
    row["id"] = 0;
    row["cariId"] = cari->at("id");
    row["fisTur"] = *yon == 1 ? 1 : 2;
    row["modulId"] = 0;
    row["tarih"] = json::fromQString(*tarih);
    row["fisNo"] = json::fromQString(fisNo);
    row["belgeNo"] = json::fromQString(metin(kayit, "belgeNo"));
    row["aciklama"] = json::fromQString(metin(kayit, "aciklama"));
    row["ozelKod"] = json::fromQString(metin(kayit, "ozelKod"));
    row["yetkiKod"] = json::fromQString(metin(kayit, "yetkiKod"));
    row["tutar"] = *tutar;
    row["girisCikisTur"] = *yon;
    row["belgeId"] = 0;
    a.kaydet(kCariFis, std::move(row));
    return std::nullopt;
}

} // namespace

void topluAktarRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/TopluAktar/CariAktar"_s, [s](const Request &r) { return topluAktar(*s, r, cariKaydet); });
    store.addOperation(u"/TopluAktar/StokAktar"_s, [s](const Request &r) { return topluAktar(*s, r, stokKaydet); });
    store.addOperation(u"/TopluAktar/FiyatAktar"_s, [s](const Request &r) { return topluAktar(*s, r, fiyatKaydet); });
    store.addOperation(
        u"/TopluAktar/CariHesapFisiAktar"_s, [s](const Request &r) { return topluAktar(*s, r, cariHareketKaydet); });
}

} // namespace servis
