// The till's saves: an invoice with its payment, and the collections of a split payment. A collection
// is a cash voucher ("KasaFis", "odemeTur" 1, the box in "kasaId") or a bank voucher ("BankaFis",
// "odemeTur" 2, the bank in "kasaId") of the collection's kind (1 / 2 cash sale / return, 15 / 16
// card sale / return), so box and bank balances, voucher lists and account statements show it.
//   "/Belge/FaturaOlusturOdemeli" {"fatura": {"fisBaslik", "fisDetaylar"}, "tahsilat", "odemeTur"}:
//       the invoice as "/Belge/FaturaOlustur" saves it, then its collection; "resultObject" the
//       invoice's id; nothing is stored when either is refused;
//   "/Belge/TahsilatlarOlustur" {"tahsilatlar": [{"odemeTur", "tahsilat"}, ...]}: every collection,
//       or none when one is refused; "resultObject" the new vouchers' ids.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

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
    JsonArray ids;
    for (const Tahsilat &t : std::get<QList<Tahsilat>>(hepsi))
        ids.push_back(rowId(s.save(t.table, t.row)));
    return Reply::envelope(ids);
}

} // namespace

void perakendeRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/Belge/FaturaOlusturOdemeli"_s, [s](const Request &r) { return faturaOdemeli(*s, r); });
    store.addOperation(u"/Belge/TahsilatlarOlustur"_s, [s](const Request &r) { return tahsilatlarOlustur(*s, r); });
}

} // namespace servis
