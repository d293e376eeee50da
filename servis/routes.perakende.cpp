// The till's saves: an invoice with its payment, and the collections of a split payment. A collection
// is a cash voucher ("KasaFis", "odemeTur" 1, the box in "kasaId") or a bank voucher ("BankaFis",
// "odemeTur" 2, the bank in "kasaId") of the collection's kind (1 / 2 cash sale / return, 15 / 16
// card sale / return), so box and bank balances, voucher lists and account statements show it.
//   "/Belge/FaturaOlusturOdemeli" {"fatura": {"fisBaslik", "fisDetaylar"}, "tahsilat", "odemeTur"}:
//       the invoice as "/Belge/FaturaOlustur" saves it, then its collection; "resultObject" the
//       invoice's id; nothing is stored when either is refused;
//   "/Belge/TahsilatlarOlustur" {"tahsilatlar": [{"odemeTur", "tahsilat"}, ...]}: every collection,
//       or none when one is refused; "resultObject" the new vouchers' ids;
//   "/Dashboard/GunSonuRaporuPerakende" {"tarihBaslangic", "tarihBitis", "depoId" (-1 all)}: the days'
//       figures of the till's invoices (kinds 8 and 3) and of the collections posted with them.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QHash>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// The day of a row's date text ("2026-12-15T10:00:00", with or without a zone or fraction).
QDate gunOf(const JsonObject &row, std::string_view key)
{
    const QString t = textIn(row, key);
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.toLocalTime().date() : QDate();
}

QDate gunIn(const Json &body, std::string_view key)
{
    const QString t = json::stringOr(body, key);
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.date() : QDate();
}

bool perakendeFaturasi(const JsonObject &b)
{
    const qint64 tur = intIn(b, "fisTur").value_or(0);
    return intIn(b, "islemTur") == 2 && (tur == 8 || tur == 3);
}

struct Tahsilat {
    QString table;
    JsonObject row;
};

// The voucher a collection becomes, or the refusal's text.
std::variant<Tahsilat, QString> tahsilatFisi(const DemoStore &s, const Json &entry)
{
    const auto odemeTur = intIn(entry, "odemeTur");
    const Json *t = json::member(entry, "tahsilat");
    if (!odemeTur || (*odemeTur != 1 && *odemeTur != 2) || !t || !t->is_object())
        return u"Tahsilat geçersiz."_s;
    const JsonObject &h = t->as_object();
    const bool kasa = *odemeTur == 1;
    const qint64 hesap = intIn(h, "kasaId").value_or(0);
    if (hesap <= 0 || !s.get(kasa ? u"Kasa"_s : u"Banka"_s, hesap))
        return kasa ? u"Kasa bulunamadı."_s : u"Banka bulunamadı."_s;
    const qint64 fisTur = intIn(h, "fisTur").value_or(0);
    const bool uygun = kasa ? (fisTur == 1 || fisTur == 2) : (fisTur == 15 || fisTur == 16);
    if (!uygun)
        return u"Tahsilat türü geçersiz."_s;
    const Json *tutar = h.if_contains("tutar");
    if (!tutar || !tutar->is_number() || realIn(h, "tutar") <= 0)
        return u"Tahsilat tutarı geçersiz."_s;
    JsonObject row;
    row["id"] = 0;
    row["fisTur"] = fisTur;
    row["tarih"] = h.contains("tarih") ? h.at("tarih") : Json(s.nowText().toStdString());
    for (const char *k : { "fisNo", "belgeNo", "ozelKod", "aciklama" })
        row[k] = json::fromQString(textIn(h, k));
    row["cariId"] = intIn(h, "cariId").value_or(0);
    row[kasa ? "kasaId" : "bankaId"] = hesap;
    row["tutar"] = realIn(h, "tutar");
    row["cafeSiparisId"] = intIn(h, "cafeSiparisId").value_or(0);
    return Tahsilat { kasa ? u"KasaFis"_s : u"BankaFis"_s, std::move(row) };
}

// All of the collections, or the first refusal.
std::variant<QList<Tahsilat>, QString> tahsilatlar(const DemoStore &s, const JsonArray &entries)
{
    QList<Tahsilat> out;
    for (const Json &e : entries) {
        auto t = tahsilatFisi(s, e);
        if (auto *hata = std::get_if<QString>(&t))
            return *hata;
        out.append(std::get<Tahsilat>(std::move(t)));
    }
    return out;
}

Reply faturaOdemeli(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Json *fatura = json::member(body, "fatura");
    if (!fatura || !fatura->is_object())
        return refused(u"Geçersiz kayıt."_s);
    JsonObject entry;
    entry["odemeTur"] = json::member(body, "odemeTur") ? *json::member(body, "odemeTur") : Json(nullptr);
    entry["tahsilat"] = json::member(body, "tahsilat") ? *json::member(body, "tahsilat") : Json(nullptr);
    auto tahsilat = tahsilatFisi(s, entry);
    if (auto *hata = std::get_if<QString>(&tahsilat))
        return refused(*hata);
    Request kayit = request;
    kayit.path = u"/Belge/FaturaOlustur"_s;
    kayit.body = json::writeBytes(*fatura);
    const std::optional<Reply> cevap = s.handle(kayit);
    if (!cevap)
        return notFound();
    const auto parsed = json::parse(cevap->body);
    const Json *sonuc = parsed ? json::member(*parsed, "resultObject") : nullptr;
    const Json *baslik = sonuc ? json::member(*sonuc, "fisBaslik") : nullptr;
    if (!baslik || !baslik->is_object())
        return *cevap; // the invoice's refusal as it came
    const qint64 faturaId = rowId(baslik->as_object());
    Tahsilat &t = std::get<Tahsilat>(tahsilat);
    t.row["faturaId"] = faturaId;
    s.save(t.table, t.row);
    return Reply::envelope(faturaId);
}

Reply tahsilatlarOlustur(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Json *liste = json::member(body, "tahsilatlar");
    if (!liste || !liste->is_array() || liste->as_array().empty())
        return refused(u"Tahsilat yok."_s);
    auto hepsi = tahsilatlar(s, liste->as_array());
    if (auto *hata = std::get_if<QString>(&hepsi))
        return refused(*hata);
    // The split sale's collections belong to the account's last split invoice, saved just before.
    qint64 faturaId = 0;
    const qint64 cariId = intIn(std::get<QList<Tahsilat>>(hepsi).front().row, "cariId").value_or(0);
    for (const Json &r : s.rows(u"Belge"_s)) {
        const JsonObject &b = r.as_object();
        if (perakendeFaturasi(b) && intIn(b, "cariId").value_or(0) == cariId
            && textIn(b, "aciklama").startsWith(u"PARÇALI"_s))
            faturaId = std::max(faturaId, rowId(b));
    }
    JsonArray ids;
    for (Tahsilat &t : std::get<QList<Tahsilat>>(hepsi)) {
        // A restaurant bill's collections belong to its order, not to an invoice.
        t.row["faturaId"] = intIn(t.row, "cafeSiparisId").value_or(0) > 0 ? 0 : faturaId;
        ids.push_back(rowId(s.save(t.table, t.row)));
    }
    return Reply::envelope(ids);
}


// The day's figures of the till's invoices and their collections, per range of days and warehouse:
// sales and returns by the invoices, cash and card by the collections posted with them, on account
// by the sales saved on credit ("VERESİYE"), the products by the sales' lines.
Reply gunSonuRaporu(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const QDate bas = gunIn(body, "tarihBaslangic");
    const QDate bit = gunIn(body, "tarihBitis");
    const qint64 depoId = intIn(body, "depoId").value_or(-1);
    if (!bas.isValid() || !bit.isValid())
        return refused(u"Tarih aralığı geçersiz."_s);
    QHash<qint64, JsonObject> faturalar;
    double toplamSatis = 0, iade = 0, veresiye = 0;
    struct Urun {
        QString ad, birim;
        double miktar = 0, tutar = 0;
    };
    QList<qint64> sira;
    QHash<qint64, Urun> urunler;
    for (const Json &r : s.rows(u"Belge"_s)) {
        const JsonObject &b = r.as_object();
        if (!perakendeFaturasi(b))
            continue;
        const QDate gun = gunOf(b, "tarih");
        if (gun < bas || gun > bit || (depoId > 0 && intIn(b, "depoId").value_or(0) != depoId))
            continue;
        faturalar.insert(rowId(b), b);
        const double net = realIn(b, "netToplam");
        if (intIn(b, "fisTur") == 3) {
            iade += net;
            continue;
        }
        toplamSatis += net;
        if (textIn(b, "aciklama").startsWith(u"VERESİYE"_s))
            veresiye += net;
        for (const Json &l : s.linesOf(u"Belge"_s, rowId(b))) {
            const JsonObject &line = l.as_object();
            const qint64 stok = intIn(line, "stokId").value_or(0);
            if (!urunler.contains(stok)) {
                sira.append(stok);
                urunler.insert(stok, Urun { textIn(line, "stokAdi"), textIn(line, "birimAdi") });
            }
            Urun &u = urunler[stok];
            u.miktar += realIn(line, "miktar");
            u.tutar += realIn(line, "netToplam") + realIn(line, "kdvTutari");
        }
    }
    double nakit = 0, nakitOdeme = 0, kart = 0, kartOdeme = 0;
    for (const auto &[table, giren, cikan] :
        { std::tuple { u"KasaFis"_s, 1, 2 }, std::tuple { u"BankaFis"_s, 15, 16 } }) {
        for (const Json &r : s.rows(table)) {
            const JsonObject &v = r.as_object();
            if (!faturalar.contains(intIn(v, "faturaId").value_or(0)))
                continue;
            const qint64 tur = intIn(v, "fisTur").value_or(0);
            const double tutar = realIn(v, "tutar");
            const bool kasa = table == u"KasaFis"_s;
            if (tur == giren)
                (kasa ? nakit : kart) += tutar;
            else if (tur == cikan)
                (kasa ? nakitOdeme : kartOdeme) += tutar;
        }
    }
    JsonArray liste;
    for (qint64 stok : sira) {
        const Urun &u = urunler[stok];
        liste.push_back(JsonObject { { "stokAdi", json::fromQString(u.ad) }, { "birim", json::fromQString(u.birim) },
            { "miktar", round2(u.miktar) }, { "tutar", round2(u.tutar) } });
    }
    QString depoAdi;
    if (depoId > 0)
        if (const auto d = s.get(u"Depo"_s, depoId))
            depoAdi = textIn(*d, "depoAdi");
    JsonObject o;
    o["toplamSatis"] = round2(toplamSatis);
    o["iade"] = round2(iade);
    o["netSatis"] = round2(toplamSatis - iade);
    o["nakit"] = round2(nakit);
    o["nakitOdeme"] = round2(nakitOdeme);
    o["krediKarti"] = round2(kart);
    o["krediKartiOdeme"] = round2(kartOdeme);
    o["veresiye"] = round2(veresiye);
    o["urunler"] = std::move(liste);
    o["depoAdi"] = json::fromQString(depoAdi);
    return Reply::envelope(o);
}

} // namespace

void perakendeRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/Belge/FaturaOlusturOdemeli"_s, [s](const Request &r) { return faturaOdemeli(*s, r); });
    store.addOperation(u"/Belge/TahsilatlarOlustur"_s, [s](const Request &r) { return tahsilatlarOlustur(*s, r); });
    store.addOperation(u"/Dashboard/GunSonuRaporuPerakende"_s, [s](const Request &r) { return gunSonuRaporu(*s, r); });
}

} // namespace servis
