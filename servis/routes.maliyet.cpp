// Stock costs: each card's last purchase price and average cost, read from the purchase lines of
// the stock movement store (purchase invoices and dispatch notes post there).
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QHash>
#include <QList>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Running totals of one stock card, filled line by line in stokKartMaliyet. The defaults stand for
// a card without purchases, which then reports 0 for both costs.
struct Alimlar {
    double miktar = 0;
    double tutar = 0; // quantity × net unit price
    QString sonTarih;
    qint64 sonId = -1;
    double sonFiyat = 0;
};

// The unit price after the line's discounts, before VAT.
double netBirimFiyat(const JsonObject &line)
{
    // The discounts compound, each taken from what the one before left: 100 with 10, 10 and 0
    // gives 81, not 80.
    double fiyat = realIn(line, "birimFiyat");
    for (const char *key : { "indirim1", "indirim2", "indirim3" })
        fiyat *= 1 - realIn(line, key) / 100;
    return fiyat;
}

// A line counts as a purchase only when both members are 1; a missing one reads as 0 and drops the
// line.
bool alimSatiri(const JsonObject &line)
{
    return intIn(line, "girisCikisTur").value_or(0) == 1 && intIn(line, "fisTur").value_or(0) == 1;
}

// "/Stok/StokKartMaliyet" {"stokId": [ids]}: one row per known card, in the order asked.
Reply stokKartMaliyet(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Json *ids = json::member(body, "stokId");
    if (!ids || !ids->is_array())
        return refused(u"stokId bir liste olmalı."_s);
    QList<qint64> sira;
    for (const Json &id : ids->as_array()) {
        // Anything but a whole number turns into 0 and is dropped with the ids below 1. A repeated
        // id keeps its first place, so a card yields one row at most.
        const qint64 value = id.is_int64() ? id.as_int64() : id.is_uint64() ? qint64(id.as_uint64()) : 0;
        if (value > 0 && !sira.contains(value))
            sira.append(value);
    }
    QHash<qint64, Alimlar> alimlar;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &line = h.as_object();
        const qint64 stokId = intIn(line, "stokId").value_or(0);
        if (!sira.contains(stokId) || !alimSatiri(line))
            continue;
        Alimlar &a = alimlar[stokId];
        const double miktar = realIn(line, "miktar");
        const double fiyat = netBirimFiyat(line);
        a.miktar += miktar;
        // Weights each price by its quantity: 10 at 5 and 30 at 9 add up to 320 over 40, an
        // average of 8. Rounding waits until the reply, so the sums carry no rounding error.
        a.tutar += miktar * fiyat;
        const QString tarih = textIn(line, "tarih");
        const qint64 id = rowId(line);
        // Dates compare as text, which follows time only while they share one year-first format.
        // On equal dates the higher id wins, so the order of the rows doesn't matter.
        if (tarih > a.sonTarih || (tarih == a.sonTarih && id > a.sonId)) {
            a.sonTarih = tarih;
            a.sonId = id;
            a.sonFiyat = fiyat;
        }
    }
    JsonArray out;
    for (qint64 stokId : std::as_const(sira)) {
        const auto kart = s.get(u"Stok"_s, stokId);
        if (!kart)
            continue;
        // value() gives a default Alimlar for a card with no purchase lines, and the quantity test
        // below then avoids dividing by zero.
        const Alimlar a = alimlar.value(stokId);
        out.push_back(JsonObject { { "id", stokId }, { "kod", json::fromQString(textIn(*kart, "kod")) },
            { "aciklama", json::fromQString(textIn(*kart, "aciklama")) },
            { "birimAciklamasi", json::fromQString(textIn(*kart, "birimAciklamasi")) },
            { "sonAlimNetFiyat", round2(a.sonFiyat) },
            { "ortalamaMaliyet", a.miktar > 0 ? round2(a.tutar / a.miktar) : 0.0 } });
    }
    return Reply::envelope(out);
}

} // namespace

void maliyetRoutes(DemoStore &store)
{
    const DemoStore *s = &store;
    store.addOperation(u"/Stok/StokKartMaliyet"_s, [s](const Request &r) { return stokKartMaliyet(*s, r); });
}

} // namespace servis
