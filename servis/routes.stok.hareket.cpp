// Stock movements: the one store of movement lines ("StokHareket") that documents post into, and
// what is read from it: each card's "giren", "cikan", "kalan", the movement list, the price history
// and the inventory report. Serial and lot movements ("SeriLotHareket") likewise for their numbers.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <map>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// A date range of a list body: "tarih2" at 00:00 counts that whole day.
bool tarihIcinde(const Json &body, const QString &value)
{
    // A missing or unreadable bound parses to an invalid QDateTime and leaves that side of the
    // range open. With neither bound, every row passes, even one whose own date cannot be read.
    const QDateTime from = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODateWithMs);
    QDateTime to = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODateWithMs);
    if (!from.isValid() && !to.isValid())
        return true;
    // The end is inclusive, so the 10th at 00:00 becomes the 10th at 23:59:59.999 and a line
    // written at 14:30 that day still passes. A "tarih2" with any other time is used as sent.
    if (to.isValid() && to.time() == QTime(0, 0))
        to = to.addDays(1).addMSecs(-1);
    const QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
    // Once at least one bound is set, a row whose date cannot be read is left out.
    return at.isValid() && (!from.isValid() || at >= from) && (!to.isValid() || at <= to);
}

// An amount range of a list body: -1 or missing means no bound.
bool tutarIcinde(const Json &body, double value)
{
    const Json *min = json::member(body, "tutarMin");
    const Json *max = json::member(body, "tutarMax");
    // Any negative bound is treated as absent, so -1 to 500 lets through both 500 and -20. A
    // "tarafMin" style lower bound of 0 is a real one and drops -20.
    const double lo = min && min->is_number() ? min->to_number<double>() : -1;
    const double hi = max && max->is_number() ? max->to_number<double>() : -1;
    return (lo < 0 || value >= lo) && (hi < 0 || value <= hi);
}

Json metinUyesi(const std::optional<JsonObject> &row, std::string_view key)
{
    // Null tells the reader that the record itself was not found; a found record gives its text.
    return row ? Json(json::fromQString(textIn(*row, key))) : Json(nullptr);
}

// The names a movement line shows: its card, account and warehouses.
void hareketUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    // The search list at registration names "stokKodu", "stokAdi" and "cariUnvani", so renaming a
    // member here has to be matched there.
    const auto stok = s.get(u"Stok"_s, intIn(row, "stokId").value_or(0));
    row["stokKodu"] = metinUyesi(stok, "kod");
    row["stokAdi"] = metinUyesi(stok, "aciklama");
    row["birimAciklamasi"] = metinUyesi(stok, "birimAciklamasi");
    // An id of 0 or less means the line has no account, and both account members become null
    // without a lookup. The target warehouse below follows the same rule.
    const qint64 cariId = intIn(row, "cariId").value_or(0);
    const auto cari = cariId > 0 ? s.get(u"Cari"_s, cariId) : std::nullopt;
    row["cariKodu"] = metinUyesi(cari, "cariKodu");
    row["cariUnvani"] = metinUyesi(cari, "cariUnvani");
    row["depoAdi"] = metinUyesi(s.get(u"Depo"_s, intIn(row, "depoId").value_or(0)), "depoAdi");
    const qint64 hedef = intIn(row, "hedefDepoId").value_or(0);
    row["hedefDepoAdi"] = hedef > 0 ? metinUyesi(s.get(u"Depo"_s, hedef), "depoAdi") : Json(nullptr);
    // Only 1 is incoming. Any other value, a missing one included, shows as outgoing, which is
    // also how envanterRaporu signs the quantity.
    row["gcaciklama"] = intIn(row, "girisCikisTur").value_or(0) == 1 ? "Giriş" : "Çıkış";
}

void seriLotHareketUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    const auto seri = s.get(u"SeriLot"_s, intIn(row, "seriLotId").value_or(0));
    row["seriNo"] = metinUyesi(seri, "no");
    // The two dates are copied as the serial record holds them, and are null when the record or
    // the member is absent.
    row["sonKullanimTarihi"] = seri && seri->contains("sonKullanimTarihi") ? seri->at("sonKullanimTarihi") : Json(nullptr);
    row["uretimTarihi"] = seri && seri->contains("uretimTarihi") ? seri->at("uretimTarihi") : Json(nullptr);
    const auto stok = s.get(u"Stok"_s, intIn(row, "stokId").value_or(0));
    row["urunKodu"] = metinUyesi(stok, "kod");
    row["urunAdi"] = metinUyesi(stok, "aciklama");
    row["birim"] = metinUyesi(stok, "birimAciklamasi");
}

// "/Rapor/EnvanterRaporu" {"aranan", "depoAdi", "tutarMin", "tutarMax"}: one row per card and
// warehouse that has movements, valued at the card's last purchase (or opening) price; the amount
// range applies to that value.
Reply envanterRaporu(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    // Search text and stored names both go through fold before they are compared, so both sides
    // have the same form.
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    const QString depoAdi = fold(json::stringOr(body, "depoAdi").trimmed());
    // Keyed by card, then warehouse. The map's order is also the order of the report rows: by card
    // id, then by warehouse id.
    std::map<std::pair<qint64, qint64>, double> miktarlar;
    // The price is kept per card, not per warehouse, so a purchase into one warehouse values the
    // card's stock in all of them.
    std::map<qint64, std::pair<QString, double>> sonAlis;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const double m = realIn(h, "miktar");
        const bool giris = intIn(h, "girisCikisTur").value_or(0) == 1;
        const qint64 stokId = intIn(h, "stokId").value_or(0);
        // Incoming adds and outgoing subtracts: 10 in and 4 out leave 6. A line without "depoId"
        // is counted under warehouse 0.
        miktarlar[{ stokId, intIn(h, "depoId").value_or(0) }] += giris ? m : -m;
        const qint64 fisTur = intIn(h, "fisTur").value_or(-1);
        // Only incoming lines of "fisTur" 0 or 1 may set the price. A missing "fisTur" reads as -1
        // and so cannot pass for 0.
        if (giris && (fisTur == 0 || fisTur == 1)) {
            const QString tarih = json::stringOr(h, "tarih");
            auto it = sonAlis.find(stokId);
            // Dates are compared as text, which follows time only while they share one ISO layout.
            // On equal dates the later row in the table wins.
            if (it == sonAlis.end() || tarih >= it->second.first)
                sonAlis[stokId] = { tarih, realIn(h, "birimFiyat") };
        }
    }
    JsonArray out;
    for (const auto &[key, miktar] : miktarlar) {
        const auto stok = s.get(u"Stok"_s, key.first);
        const auto depo = s.get(u"Depo"_s, key.second);
        // Movements of a card that no longer exists are dropped, while a missing warehouse keeps
        // its row with an empty name.
        if (!stok)
            continue;
        const QString kod = textIn(*stok, "kod");
        const QString ad = textIn(*stok, "aciklama");
        if (!aranan.isEmpty() && !fold(kod).contains(aranan) && !fold(ad).contains(aranan))
            continue;
        const QString depoText = depo ? textIn(*depo, "depoAdi") : QString();
        // The warehouse must match by its whole name, unlike the card search above, which accepts
        // a part of the code or name.
        if (!depoAdi.isEmpty() && fold(depoText) != depoAdi)
            continue;
        const auto alis = sonAlis.find(key.first);
        // A card with no purchase or opening line falls back to the purchase price on its own
        // record.
        const double fiyat = alis != sonAlis.end() ? alis->second.second : realIn(*stok, "alisFiyati");
        // The amount comes from the unrounded quantity and price: 100 pieces at 1.234 are worth
        // 123.40, whatever round2 makes of the listed price. A balance of 0 still gives a row,
        // worth 0, unless the amount range excludes it.
        const double tutar = round2(miktar * fiyat);
        if (!tutarIcinde(body, tutar))
            continue;
        out.push_back(JsonObject { { "stokId", key.first }, { "kod", json::fromQString(kod) },
            { "aciklama", json::fromQString(ad) }, { "aciklama2", json::fromQString(textIn(*stok, "aciklama2")) },
            { "aciklama3", json::fromQString(textIn(*stok, "aciklama3")) }, { "ozelKod", json::fromQString(textIn(*stok, "ozelKod")) },
            { "ozelKod2", json::fromQString(textIn(*stok, "ozelKod2")) }, { "ozelKod3", json::fromQString(textIn(*stok, "ozelKod3")) },
            { "marka", json::fromQString(textIn(*stok, "marka")) }, { "depoId", key.second },
            { "depoAdi", json::fromQString(depoText) }, { "miktar", round2(miktar) },
            { "birimAciklamasi", json::fromQString(textIn(*stok, "birimAciklamasi")) }, { "sonSatinalmaFiyati", round2(fiyat) },
            { "envanterTutari", tutar } });
    }
    return Reply::envelope(out);
}

} // namespace

void stokHareketRoutes(DemoStore &store)
{
    // The report handler copies this pointer and reads the movements afresh at each call. The
    // "Stok" entity must be registered before this function runs, because its totals are attached
    // below.
    DemoStore *s = &store;
    // {"aranan", "cariId", "stokId", "fisId", "tarih1", "tarih2", "depoId", "tutarMin", "tutarMax"}
    store.registerEntity(u"StokHareket"_s, u"/Stok/StokHareketleri"_s)
        .computed(hareketUyeleri)
        .searchIn({ u"stokKodu"_s, u"stokAdi"_s, u"fisNo"_s, u"faturaNo"_s, u"cariUnvani"_s, u"fisTurAciklama"_s })
        .intFilter(u"cariId"_s, u"cariId"_s)
        .intFilter(u"stokId"_s, u"stokId"_s)
        .intFilter(u"fisId"_s, u"fisId"_s)
        .intFilter(u"depoId"_s, u"depoId"_s)
        .where([](const Json &body, const JsonObject &row) {
            // Both ranges have to hold; the amount is the line's "netToplam".
            return tarihIcinde(body, textIn(row, "tarih")) && tutarIcinde(body, realIn(row, "netToplam"));
        })
        .orderBy(u"tarih"_s);

    // Each card's quantities over its movement lines, per warehouse when the body names one.
    store.entity(u"Stok"_s)
        ->totals({ .table = u"StokHareket"_s,
            .key = u"stokId"_s,
            .sums = { { u"giren"_s, Totals::memberWhen(u"miktar"_s, u"girisCikisTur"_s, 1) },
                { u"cikan"_s, Totals::memberWhen(u"miktar"_s, u"girisCikisTur"_s, 0) } },
            .within =
                [](const Json &body, const JsonObject &line) {
                    // A missing, zero or negative "depoId" counts every warehouse. With 10 in and
                    // 4 out at warehouse 2 and 5 in at warehouse 3, naming 2 gives a "kalan" of 6
                    // and naming none gives 11.
                    const auto depo = intIn(body, "depoId");
                    return !depo || *depo <= 0 || intIn(line, "depoId") == depo;
                },
            .then = [](JsonObject &row) { row["kalan"] = realIn(row, "giren") - realIn(row, "cikan"); },
            .decimals = 3 })
        .usedBy(u"StokHareket"_s, u"stokId"_s, u"Hareket gören stok silinemez."_s);

    // {"aranan", "id" (a card, -1 all), "tarih1", "tarih2", "tur" (0 in, 1 out, -1 all), "tutarMin", "tutarMax"}
    store.registerEntity(u"SeriLotHareket"_s, u"/Stok/SeriLotHareketListele"_s)
        .computed(seriLotHareketUyeleri)
        .searchIn({ u"seriNo"_s, u"urunKodu"_s, u"urunAdi"_s, u"faturaNo"_s, u"irsaliyeNo"_s })
        .intFilter(u"id"_s, u"stokId"_s)
        .intFilter(u"tur"_s, u"tur"_s)
        .where([](const Json &body, const JsonObject &row) {
            // Here the amount range is applied to the unit price, not to a line total.
            return tarihIcinde(body, textIn(row, "hareketTarihi")) && tutarIcinde(body, realIn(row, "birimFiyat"));
        })
        .orderBy(u"hareketTarihi"_s);

    store.addOperation(u"/Rapor/EnvanterRaporu"_s, [s](const Request &r) { return envanterRaporu(*s, r); });
}

} // namespace servis
