#include "servis/routes.dashboard.h"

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
    for (const Json &r : s.rows(u"Kasa"_s))
        if (r.is_object() && active(r.as_object()))
            kasa += numberIn(r.as_object(), "bakiye");
    for (const Json &r : s.rows(u"Banka"_s))
        if (r.is_object() && active(r.as_object()))
            banka += numberIn(r.as_object(), "bakiye");
    // A positive account balance is owed to the firm (debit side), a negative one owed by it.
    for (const Json &r : s.rows(u"Cari"_s)) {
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
    for (const Json &r : s.rows(table)) {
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
    for (const Json &r : s.rows(u"Cari"_s)) {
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

void registerDashboardPaths(DemoStore &store)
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
    store.addOperation(
        u"/Dashboard/Banka"_s, [s](const Request &) { return balances(*s, u"Banka"_s, "bankaAdi", "bankalar"); });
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
        const auto gun = json::member(r.json(), "gun") ? json::intOf(*json::member(r.json(), "gun")) : std::nullopt;
        if (!gun || *gun <= 0)
            return Reply::envelope(JsonArray {});
        return Reply::envelope(project(s->rows(u"DashboardEnCokSatan"_s), { "stokAdi", "toplamMiktar", "toplamTutar" }));
    });
}

void seedDashboard(DemoStore &s)
{
    s.save(u"DashboardOzet"_s, { { "id", 1 }, { "bugunSatis", 18425.6 } });

    const double satis[] = { 182450.0, 168920.5, 201330.0, 214870.25, 236410.0, 228905.75, 251200.0, 244680.0, 219530.5, 238760.0,
        262115.4, 174380.9 };
    const double satinalma[] = { 121300.0, 109870.0, 142650.5, 138200.0, 151940.0, 149300.25, 163480.0, 158725.0, 140210.0,
        155630.75, 171905.0, 98420.0 };
    for (int ay = 1; ay <= 12; ++ay) {
        s.save(u"DashboardAylikSatis"_s, { { "ay", ay }, { "toplam", satis[ay - 1] } });
        s.save(u"DashboardAylikSatinalma"_s, { { "ay", ay }, { "toplam", satinalma[ay - 1] } });
    }

    struct Islem {
        const char *tip;
        double tutar;
        const char *unvan, *fisNo;
    };
    const Islem islemler[] = {
        { "Fatura", 14250.0, "Anadolu Gıda Dağıtım A.Ş.", "STF000000148" },
        { "Kasa", 3200.0, "Mehmet Yılmaz", "KAS000000092" },
        { "Banka", 25000.0, "Başkent Market Zinciri", "BNK000000057" },
        { "Fatura", 8765.4, "Akdeniz Otelcilik A.Ş.", "STF000000147" },
        { "Fatura", 12400.0, "Güneş Ambalaj San. Tic. Ltd. Şti.", "SAF000000063" },
        { "Kasa", 1850.5, "Perakende Müşteri", "KAS000000091" },
        { "Banka", 9800.0, "Ege Tarım Ürünleri Ltd. Şti.", "BNK000000056" },
        { "Fatura", 5320.75, "Karadeniz Fındık Kooperatifi", "STF000000146" },
        { "Kasa", 640.0, "Perakende Müşteri", "KAS000000090" },
        { "Fatura", 19980.0, "Çiftlik Süt Ürünleri Ltd. Şti.", "SAF000000062" },
    };
    for (const Islem &i : islemler)
        s.save(u"DashboardSonIslem"_s, { { "tip", i.tip }, { "tutar", i.tutar }, { "unvan", i.unvan }, { "fisNo", i.fisNo } });

    struct Urun {
        const char *ad;
        double miktar, tutar;
    };
    const Urun urunler[] = {
        { "Maden Suyu 200 ml", 1310.0, 10480.0 },
        { "Çamaşır Suyu 4 L", 131.0, 11069.5 },
        { "Türk Kahvesi 100 g", 118.0, 6478.2 },
        { "Ayçiçek Yağı 5 L", 80.0, 20792.0 },
        { "Bulaşık Deterjanı 750 ml", 75.0, 4867.5 },
        { "Siyah Çay 1 kg", 61.0, 12139.0 },
        { "Kağıt Havlu 12'li", 41.0, 5735.9 },
        { "Beyaz Peynir Tam Yağlı", 34.5, 8262.75 },
        { "Gemlik Siyah Zeytin", 22.25, 3760.25 },
        { "Filtre Kahve Makinesi", 5.0, 7995.0 },
    };
    for (const Urun &u : urunler)
        s.save(u"DashboardEnCokSatan"_s, { { "stokAdi", u.ad }, { "toplamMiktar", u.miktar }, { "toplamTutar", u.tutar } });
}

} // namespace servis
