// The overview page's "/Dashboard/..." calls: balances and account lists worked out from the cash
// box, bank and account rows as their lists answer them; monthly totals, latest transactions and
// best sellers from the tables "DashboardOzet", "DashboardAylikSatis", "DashboardAylikSatinalma",
// "DashboardSonIslem" and "DashboardEnCokSatan" (seed.dashboard.cpp).
#include "servis/demo.store.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

double numberIn(const JsonObject &row, const char *key)
{
    const Json *v = row.if_contains(key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

bool active(const JsonObject &row)
{
    const Json *v = row.if_contains("aktif");
    return !v || json::intOf(*v).value_or(1) != 0;
}

// Rows of a table with only the given members, in the table's order.
JsonArray project(const JsonArray &rows, std::initializer_list<const char *> keys)
{
    JsonArray out;
    for (const Json &r : rows) {
        if (!r.is_object())
            continue;
        JsonObject o;
        for (const char *k : keys)
            o[k] = r.as_object().contains(k) ? r.as_object().at(k) : Json(nullptr);
        out.push_back(std::move(o));
    }
    return out;
}

Reply ozet(const DemoStore &s)
{
    double kasa = 0, banka = 0, borc = 0, alacak = 0;
    for (const Json &r : s.read(u"Kasa"_s))
        if (r.is_object() && active(r.as_object()))
            kasa += numberIn(r.as_object(), "bakiye");
    for (const Json &r : s.read(u"Banka"_s))
        if (r.is_object() && active(r.as_object()))
            banka += numberIn(r.as_object(), "bakiye");
    // A positive account balance is owed to the firm (debit side), a negative one owed by it.
    for (const Json &r : s.read(u"Cari"_s)) {
        if (!r.is_object())
            continue;
        const double b = numberIn(r.as_object(), "bakiye");
        if (b > 0)
            borc += b;
        else
            alacak += -b;
    }
    double bugun = 0;
    const JsonArray &o = s.rows(u"DashboardOzet"_s);
    if (!o.empty() && o.front().is_object())
        bugun = numberIn(o.front().as_object(), "bugunSatis");
    JsonObject out;
    out["bugunSatis"] = bugun;
    out["bankaBakiye"] = banka;
    out["kasaBakiye"] = kasa;
    out["toplamAlacak"] = alacak;
    out["toplamBorc"] = borc;
    return Reply::envelope(out);
}

Reply balances(const DemoStore &s, const QString &table, const char *nameKey, const char *listKey)
{
    JsonArray list;
    for (const Json &r : s.read(table)) {
        if (!r.is_object() || !active(r.as_object()))
            continue;
        JsonObject o;
        o["adi"] = r.as_object().contains(nameKey) ? r.as_object().at(nameKey) : Json("");
        o["bakiye"] = numberIn(r.as_object(), "bakiye");
        list.push_back(std::move(o));
    }
    JsonObject out;
    out[listKey] = std::move(list);
    return Reply::envelope(out);
}

// The ten accounts with the largest balances on one side: creditors (negative) or debtors (positive).
Reply topAccounts(const DemoStore &s, bool creditors)
{
    QList<JsonObject> found;
    for (const Json &r : s.read(u"Cari"_s)) {
        if (!r.is_object())
            continue;
        const double b = numberIn(r.as_object(), "bakiye");
        if ((creditors && b < 0) || (!creditors && b > 0))
            found.append(r.as_object());
    }
    std::stable_sort(found.begin(), found.end(), [](const JsonObject &a, const JsonObject &b) {
        return std::fabs(numberIn(a, "bakiye")) > std::fabs(numberIn(b, "bakiye"));
    });
    JsonArray list;
    for (qsizetype i = 0; i < found.size() && i < 10; ++i) {
        JsonObject o;
        o["cariUnvani"] = found[i].contains("cariUnvani") ? found[i].at("cariUnvani") : Json("");
        o["bakiye"] = numberIn(found[i], "bakiye");
        list.push_back(std::move(o));
    }
    return Reply::envelope(list);
}

} // namespace

void dashboardRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/Dashboard/Ozet"_s, [s](const Request &) { return ozet(*s); });
    store.addOperation(u"/Dashboard/AylikSatis"_s, [s](const Request &) {
        return Reply::envelope(project(s->rows(u"DashboardAylikSatis"_s), { "ay", "toplam" }));
    });
    store.addOperation(u"/Dashboard/AylikSatinalma"_s, [s](const Request &) {
        return Reply::envelope(project(s->rows(u"DashboardAylikSatinalma"_s), { "ay", "toplam" }));
    });
    store.addOperation(
        u"/Dashboard/Kasa"_s, [s](const Request &) { return balances(*s, u"Kasa"_s, "kasaAciklamasi", "kasalar"); });
    store.addOperation(u"/Dashboard/Banka"_s, [s](const Request &) { return balances(*s, u"Banka"_s, "bankaAdi", "bankalar"); });
    store.addOperation(u"/Dashboard/SonIslemler"_s, [s](const Request &) {
        JsonArray rows = project(s->rows(u"DashboardSonIslem"_s), { "tip", "tutar", "unvan", "fisNo" });
        if (rows.size() > 10)
            rows.resize(10);
        return Reply::envelope(rows);
    });
    store.addOperation(u"/Dashboard/TopAlacak"_s, [s](const Request &) { return topAccounts(*s, true); });
    store.addOperation(u"/Dashboard/TopBorc"_s, [s](const Request &) { return topAccounts(*s, false); });
    store.addOperation(u"/Dashboard/EnCokSatan"_s, [s](const Request &r) {
        // The figures are those of the last 30 days; other periods are not kept.
        const Json body = r.json();
        const Json *gunUye = json::member(body, "gun");
        const auto gun = gunUye ? json::intOf(*gunUye) : std::nullopt;
        if (!gun || *gun <= 0)
            return Reply::envelope(JsonArray {});
        return Reply::envelope(project(s->rows(u"DashboardEnCokSatan"_s), { "stokAdi", "toplamMiktar", "toplamTutar" }));
    });
}

} // namespace servis
