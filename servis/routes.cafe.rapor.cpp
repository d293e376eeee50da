// The restaurant's reports, computed from the stored orders ("CrSiparis", "CrSiparisDetay"):
//
//   every report takes {"tarihBaslangic", "tarihBitis", "depoId", "personelId"} (-1: all) and counts
//   the closed orders of those whole days; cancelled lines count nowhere;
//   "/CafeRapor/KategoriRaporu": "kategoriler" (the menu item's category, its number of products,
//       quantity, amount, share of the total in per cent);
//   "/CafeRapor/UrunSatisAnalizi": "urunler" (name, unit, quantity, number of orders, average price,
//       amount, share);
//   "/CafeRapor/SiparisHareketleri": "siparisler" (one row per order, oldest first) and "adetSayisi";
//   "/CafeRapor/MasaRaporu": "masalar" (each table with orders: name, area, sales, orders);
//   and "toplamTutar", the amount of the range.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Answers four report requests by going through the stored orders on each call and summing them in
// memory. Each report starts from secilenSiparisler, which applies the date, branch and staff
// filters. The category and product reports pass that list to raporSatirlari, look up each line's
// menu item, collect RaporGrubu totals by key and let grupSirala order them by amount. The
// movement and table reports work on the orders themselves. So the first two total the lines'
// "kdvliTutar", the other two the orders' "netToplam".
const QString kRaporSiparis = u"CrSiparis"_s;
const QString kRaporSatir = u"CrSiparisDetay"_s;

// Takes the calendar day as the text writes it, with no change of time zone: a time of 23:30Z
// stays on its own day. Text that fits neither ISO form, empty text included, gives a null date,
// which callers test with isValid().
QDate raporGunu(const QString &t)
{
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.date() : QDate();
}

// The closed orders the filters select, oldest first.
QList<JsonObject> secilenSiparisler(const DemoStore &s, const Json &body)
{
    const QDate bas = raporGunu(json::stringOr(body, "tarihBaslangic"));
    const QDate bit = raporGunu(json::stringOr(body, "tarihBitis"));
    const qint64 depo = intIn(body, "depoId").value_or(-1);
    const qint64 personel = intIn(body, "personelId").value_or(-1);
    QList<JsonObject> out;
    // Without two readable dates nothing is selected, so the reports answer with no rows and a
    // total of 0 rather than with all orders.
    if (!bas.isValid() || !bit.isValid())
        return out;
    for (const Json &row : s.rows(kRaporSiparis)) {
        const JsonObject &o = row.as_object();
        const QDate gun = raporGunu(textIn(o, "tarih"));
        // Both end days count in full because only days are compared: an order of 23:59 on the
        // last day is in. An order whose own date can't be read is left out, and a start after the
        // end selects nothing.
        if (!truthy(o.if_contains("kapali")) || !gun.isValid() || gun < bas || gun > bit)
            continue;
        // An order without a branch or staff member counts as 0 here, so it shows up under -1 but
        // not under a filter for a positive id.
        if ((depo != -1 && intIn(o, "depoId").value_or(0) != depo)
            || (personel != -1 && intIn(o, "personelId").value_or(0) != personel))
            continue;
        out.append(o);
    }
    // The dates are compared as text, which follows time only while the stored values share one
    // ISO format; the id decides between equal times. The rows of masaRaporu depend on this order
    // too.
    std::stable_sort(out.begin(), out.end(), [](const JsonObject &a, const JsonObject &b) {
        return std::pair { textIn(a, "tarih"), rowId(a) } < std::pair { textIn(b, "tarih"), rowId(b) };
    });
    return out;
}

// The lines of the chosen orders that are not cancelled, with the order's branch.
struct RaporSatiri {
    JsonObject satir;
    qint64 siparisId;
    qint64 depoId;
};

// Maps order ids to branches first, so a line needs a hash lookup instead of a search through the
// orders. The lines come out as they are stored, not by the date of their orders.
QList<RaporSatiri> raporSatirlari(const DemoStore &s, const QList<JsonObject> &siparisler)
{
    QHash<qint64, qint64> depolar;
    for (const JsonObject &o : siparisler)
        depolar.insert(rowId(o), intIn(o, "depoId").value_or(0));
    QList<RaporSatiri> out;
    for (const Json &row : s.rows(kRaporSatir)) {
        const JsonObject &l = row.as_object();
        const qint64 siparisId = intIn(l, "siparisId").value_or(0);
        // A line without a status counts as 0 and stays. Only 2 is dropped, so lines with other
        // statuses still add their quantity and amount.
        if (!depolar.contains(siparisId) || intIn(l, "satirIkramIptalDurum").value_or(0) == 2)
            continue;
        out.append({ l, siparisId, depolar.value(siparisId) });
    }
    return out;
}

// The branch's menu item of a stock (any branch's when the branch has none).
std::optional<JsonObject> menuOgesi(const DemoStore &s, qint64 stokId, qint64 depoId)
{
    // Keeps the first row of another branch while the search goes on, because the branch's own row
    // may come later. With stock 7 on the menus of branches 1 and 2, in that order, branch 2 gets
    // its own row and branch 3 gets that of branch 1.
    std::optional<JsonObject> herhangi;
    for (const Json &row : s.rows(u"CrMenu"_s)) {
        const JsonObject &m = row.as_object();
        if (intIn(m, "stokId").value_or(0) != stokId)
            continue;
        if (intIn(m, "depoId").value_or(0) == depoId)
            return m;
        if (!herhangi)
            herhangi = m;
    }
    return herhangi;
}

// The share is not rounded: 25 of 200 gives 12.5. A total of 0.005 or less, negative ones
// included, gives 0, which also avoids dividing by zero.
double payYuzdesi(double tutar, double toplam)
{
    return toplam > 0.005 ? tutar * 100.0 / toplam : 0.0;
}

// Groups of lines by a name, in the order the names first came; sorted by amount at the end.
struct RaporGrubu {
    QString ad;
    QString birim;
    double miktar = 0;
    double tutar = 0;
    // Sets, so that repeats count once. The category report fills this one with stock ids, the
    // product report fills the next with order ids.
    QSet<qint64> urunler;
    QSet<qint64> siparisler;
};

// QHash keeps no dependable order, so sira supplies it, and the stable sort preserves it between
// equal amounts. A key may stand in sira only once: take() removes the entry, and a second take()
// would add a blank group. The hash comes by value, so the caller's groups stay.
QList<RaporGrubu> grupSirala(QHash<QString, RaporGrubu> gruplar, const QStringList &sira)
{
    QList<RaporGrubu> out;
    for (const QString &ad : sira)
        out.append(gruplar.take(ad));
    std::stable_sort(out.begin(), out.end(), [](const RaporGrubu &a, const RaporGrubu &b) { return a.tutar > b.tutar; });
    return out;
}

Reply kategoriRaporu(const DemoStore &s, const Json &body)
{
    QHash<QString, RaporGrubu> gruplar;
    QStringList sira;
    double toplam = 0;
    for (const RaporSatiri &r : raporSatirlari(s, secilenSiparisler(s, body))) {
        const qint64 stokId = intIn(r.satir, "stokId").value_or(0);
        // The lookup uses the order's branch, so one stock can fall into different categories when
        // branches file it differently.
        const std::optional<JsonObject> m = menuOgesi(s, stokId, r.depoId);
        QString kategori = m ? textIn(*m, "ozelKod") : QString();
        if (kategori.isEmpty())
            kategori = u"Kategorisiz"_s;
        // Has to come before gruplar[kategori], which creates the entry and would make contains()
        // true.
        if (!gruplar.contains(kategori))
            sira.append(kategori);
        RaporGrubu &g = gruplar[kategori];
        g.ad = kategori;
        g.miktar += realIn(r.satir, "miktar");
        g.tutar += realIn(r.satir, "kdvliTutar");
        g.urunler.insert(stokId);
        toplam += realIn(r.satir, "kdvliTutar");
    }
    JsonArray rows;
    // Shares are taken from the unrounded sums; only the amounts go through round2.
    for (const RaporGrubu &g : grupSirala(gruplar, sira))
        rows.push_back(JsonObject { { "kategoriAdi", json::fromQString(g.ad) }, { "urunCesidi", qint64(g.urunler.size()) },
            { "miktar", g.miktar }, { "tutar", round2(g.tutar) }, { "yuzde", payYuzdesi(g.tutar, toplam) } });
    return Reply::envelope(JsonObject { { "kategoriler", rows }, { "toplamTutar", round2(toplam) } });
}

Reply urunSatisAnalizi(const DemoStore &s, const Json &body)
{
    QHash<QString, RaporGrubu> gruplar;
    QStringList sira;
    double toplam = 0;
    for (const RaporSatiri &r : raporSatirlari(s, secilenSiparisler(s, body))) {
        const qint64 stokId = intIn(r.satir, "stokId").value_or(0);
        const std::optional<JsonObject> m = menuOgesi(s, stokId, r.depoId);
        // Grouping by stock id keeps two products with the same name apart. The id becomes text
        // because grupSirala works on string keys.
        const QString anahtar = QString::number(stokId);
        if (!gruplar.contains(anahtar))
            sira.append(anahtar);
        RaporGrubu &g = gruplar[anahtar];
        // The name comes from the first line that has one, with the menu item as fallback. While
        // it is still empty, later lines try again and read the unit anew.
        if (g.ad.isEmpty()) {
            g.ad = textIn(r.satir, "stokAdi");
            if (g.ad.isEmpty() && m)
                g.ad = textIn(*m, "stokAdi");
            g.birim = m ? textIn(*m, "birimAciklamasi") : QString();
        }
        g.miktar += realIn(r.satir, "miktar");
        g.tutar += realIn(r.satir, "kdvliTutar");
        // Two lines of one order both add to the quantity, but the order counts once.
        g.siparisler.insert(r.siparisId);
        toplam += realIn(r.satir, "kdvliTutar");
    }
    JsonArray rows;
    for (const RaporGrubu &g : grupSirala(gruplar, sira))
        rows.push_back(JsonObject { { "stokAdi", json::fromQString(g.ad) }, { "birim", textOrNull(g.birim) },
            { "miktar", g.miktar }, { "satisAdedi", qint64(g.siparisler.size()) },
            { "ortalamaFiyat", g.miktar > 0 ? round2(g.tutar / g.miktar) : 0.0 }, { "tutar", round2(g.tutar) },
            { "yuzde", payYuzdesi(g.tutar, toplam) } });
    return Reply::envelope(JsonObject { { "urunler", rows }, { "toplamTutar", round2(toplam) } });
}

// An id that matches no account gives an empty name, so the order still gets its row.
QString raporPersonelAdi(const DemoStore &s, qint64 id)
{
    for (const Account &a : s.accounts())
        if (a.id == id)
            return a.tamAd;
    return {};
}

Reply siparisHareketleri(const DemoStore &s, const Json &body)
{
    const QList<JsonObject> siparisler = secilenSiparisler(s, body);
    JsonArray rows;
    double toplam = 0;
    for (const JsonObject &o : siparisler) {
        // The table is read as it is now: a renamed table shows its new name on old orders, and an
        // order whose table is gone stays in the list.
        const std::optional<JsonObject> masa = s.get(u"CrMasa"_s, intIn(o, "masaId").value_or(0));
        rows.push_back(JsonObject { { "id", rowId(o) }, { "fisNo", textOrNull(textIn(o, "fisNo")) },
            { "tarih", textOrNull(textIn(o, "tarih")) }, { "masaAdi", textOrNull(masa ? textIn(*masa, "masaAdi") : QString()) },
            { "personelAdi", textOrNull(raporPersonelAdi(s, intIn(o, "personelId").value_or(0))) },
            { "araToplam", realIn(o, "araToplam") }, { "indirimToplam", realIn(o, "indirimToplam") },
            { "kdvToplam", realIn(o, "kdvToplam") }, { "netToplam", realIn(o, "netToplam") } });
        toplam += realIn(o, "netToplam");
    }
    return Reply::envelope(
        JsonObject { { "siparisler", rows }, { "adetSayisi", qint64(siparisler.size()) }, { "toplamTutar", round2(toplam) } });
}

Reply masaRaporu(const DemoStore &s, const Json &body)
{
    QList<qint64> sira;
    // Orders without a table gather under id 0 and still count in the total.
    QHash<qint64, std::pair<double, qint64>> masalar; // sales, orders
    double toplam = 0;
    for (const JsonObject &o : secilenSiparisler(s, body)) {
        const qint64 masaId = intIn(o, "masaId").value_or(0);
        // Rows follow each table's first order in the range and are not sorted by amount. Orders
        // of 40 and 60 at table 3 make one row with sales of 100 and 2 orders.
        if (!masalar.contains(masaId))
            sira.append(masaId);
        masalar[masaId].first += realIn(o, "netToplam");
        masalar[masaId].second += 1;
        toplam += realIn(o, "netToplam");
    }
    JsonArray rows;
    for (const qint64 masaId : std::as_const(sira)) {
        const std::optional<JsonObject> masa = s.get(u"CrMasa"_s, masaId);
        // Points into masa, so it is valid only within this pass of the loop. The value is passed
        // on as stored, whatever its JSON type.
        const Json *bolge = masa ? masa->if_contains("masaBolge") : nullptr;
        rows.push_back(JsonObject { { "masaId", masaId }, { "masaAdi", textOrNull(masa ? textIn(*masa, "masaAdi") : QString()) },
            { "masaBolge", bolge ? *bolge : Json(nullptr) }, { "toplamSatis", round2(masalar.value(masaId).first) },
            { "siparisSayisi", masalar.value(masaId).second } });
    }
    return Reply::envelope(JsonObject { { "masalar", rows }, { "toplamTutar", round2(toplam) } });
}

} // namespace

// The handlers hold the store by reference, so it has to outlive them.
void cafeRaporRoutes(DemoStore &store)
{
    store.addOperation(u"/CafeRapor/KategoriRaporu"_s, [&store](const Request &r) { return kategoriRaporu(store, r.json()); });
    store.addOperation(
        u"/CafeRapor/UrunSatisAnalizi"_s, [&store](const Request &r) { return urunSatisAnalizi(store, r.json()); });
    store.addOperation(
        u"/CafeRapor/SiparisHareketleri"_s, [&store](const Request &r) { return siparisHareketleri(store, r.json()); });
    store.addOperation(u"/CafeRapor/MasaRaporu"_s, [&store](const Request &r) { return masaRaporu(store, r.json()); });
}

} // namespace servis
