// The demo firm's documents: two sales invoices for each account's debit (so the balances stay the
// demo's), an invoice of every other kind in pairs that leave the passive account at 0, orders,
// dispatch notes (two invoiced) and stock vouchers of every kind, orders in every state, a sent
// e-invoice; a discount rate and risk limits on accounts.
// Notes and vouchers move stock out of warehouse 2 and into warehouse 1 (the movements' seed makes
// up the rest).
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

struct Satir {
    qint64 stokId; // 0: a line without a card
    QString ad;
    double miktar;
    double netToplam; // VAT included
    double kdvOrani;
};

JsonObject satirYap(const DemoStore &s, const Satir &x, qint64 satirNo)
{
    const auto kart = x.stokId > 0 ? s.get(u"Stok"_s, x.stokId) : std::nullopt;
    const double net = x.netToplam / (1 + x.kdvOrani / 100);
    JsonObject l { { "id", 0 }, { "fisId", 0 }, { "stokId", x.stokId > 0 ? Json(x.stokId) : Json(nullptr) },
        { "stokErpId", nullptr }, { "satirNo", satirNo }, { "miktar", x.miktar }, { "birimFiyat", net / x.miktar },
        { "indirim1", 0.0 }, { "indirim2", 0.0 }, { "indirim3", 0.0 }, { "indirim4", 0.0 }, { "indirim5", 0.0 },
        { "indirim6", 0.0 }, { "indirimToplam", 0.0 }, { "toplam", net }, { "netToplam", x.netToplam },
        { "kdvOrani", x.kdvOrani }, { "kdvTutari", x.netToplam - net }, { "satirAciklamasi", "" }, { "ozelKod", "" },
        { "stokKodu", kart ? Json(json::fromQString(textIn(*kart, "kod"))) : Json("") },
        { "stokAdi", json::fromQString(kart ? textIn(*kart, "aciklama") : x.ad) },
        { "birimAdi", json::fromQString(kart ? textIn(*kart, "birimAciklamasi") : u"Adet"_s) }, { "seriLotNo", "" } };
    return l;
}

} // namespace

void belgeSeed(DemoStore &s)
{
    const QDateTime now = s.now();
    auto tarih = [&](int gunOnce) {
        return json::fromQString(now.addDays(-gunOnce).date().startOfDay().addSecs(9 * 3600 + gunOnce * 420).toString(Qt::ISODate));
    };
    auto belge = [&](int islemTur, int fisTur, qint64 cariId, const QString &fisNo, int gunOnce, qint64 depoId,
                     const std::vector<Satir> &satirlar, JsonObject ek = {}) {
        const qint64 id = s.nextId(u"Belge"_s);
        double ara = 0, kdv = 0, net = 0;
        qint64 no = 1;
        for (const Satir &x : satirlar) {
            JsonObject l = satirYap(s, x, no++);
            l["fisId"] = id;
            ara += realIn(l, "toplam");
            kdv += realIn(l, "kdvTutari");
            net += x.netToplam;
            s.save(u"BelgeSatir"_s, std::move(l));
        }
        JsonObject b { { "id", id }, { "fisTur", fisTur }, { "fisNo", json::fromQString(fisNo) }, { "tarih", tarih(gunOnce) },
            { "cariId", cariId }, { "belgeNo", json::fromQString(fisNo) }, { "yetkiKodu", nullptr }, { "ozelKod", "" },
            { "depoId", depoId }, { "odemePlani", nullptr }, { "araToplam", ara }, { "indirimToplam", 0.0 },
            { "toplam", nullptr }, { "kdvToplam", kdv }, { "ekVergiToplam", nullptr }, { "tevkifatToplam", nullptr },
            { "netToplam", round2(net) }, { "satisElemani", nullptr }, { "dovizTipi", nullptr }, { "dovizKuru", nullptr },
            { "aciklama", islemTur == 2 ? "Mal satışı" : "" }, { "guid", nullptr }, { "kaynakDepoId", nullptr },
            { "hedefDepoId", nullptr }, { "irsaliyeId", nullptr }, { "irsaliyeNo", nullptr },
            { "durum", islemTur == 3 ? Json(0) : Json(nullptr) }, { "ebelge", false }, { "islemTur", islemTur },
            { "etipi", 0 } };
        for (const auto &kv : ek)
            b[kv.key()] = kv.value();
        s.save(u"Belge"_s, std::move(b));
    };

    // The sales invoices behind each account's debit: a line of one card and a line without one.
    std::vector<JsonObject> stoklar;
    for (const Json &st : s.rows(u"Stok"_s))
        stoklar.push_back(st.as_object());
    qint64 faturaNo = 1;
    auto satisFaturasi = [&](qint64 cariId, double tutar, int gunOnce) {
        const JsonObject a = stoklar.empty() ? JsonObject() : stoklar[size_t(100 + faturaNo) % stoklar.size()];
        const double fiyat = std::max(1.0, realIn(a, "satisFiyati"));
        const double miktar = std::max(1.0, std::floor(tutar * 0.6 / fiyat));
        const double ilk = std::min(round2(miktar * fiyat), tutar);
        const double kalan = round2(tutar - ilk);
        std::vector<Satir> satirlar { { rowId(a), {}, ilk == tutar ? 1.0 : miktar, ilk, double(intIn(a, "kdvSatis").value_or(0)) } };
        if (kalan > 0)
            satirlar.push_back({ 0, u"Nakliye ve diğer kalemler"_s, 1.0, kalan, 20.0 });
        belge(2, 8, cariId, u"STF%1"_s.arg(faturaNo++, 9, 10, QChar(u'0')), gunOnce, 1, satirlar);
    };
    for (const Json &c : std::vector<Json>(s.rows(u"Cari"_s).begin(), s.rows(u"Cari"_s).end())) {
        const qint64 cariId = rowId(c.as_object());
        const double borc = realIn(c, "borc");
        if (borc > 0) {
            const double ilk = round2(borc * 0.6);
            satisFaturasi(cariId, ilk, 70 - int(cariId));
            satisFaturasi(cariId, round2(borc - ilk), 30 - int(cariId));
        }
    }

    // The other invoice kinds on the passive account, in pairs that cancel out.
    belge(2, 1, 8, u"SAF000000901"_s, 40, 1, { { 5, {}, 2, 348.0, 10 } });
    belge(2, 2, 8, u"SAF000000902"_s, 39, 2, { { 5, {}, 2, 348.0, 10 } });
    belge(2, 3, 8, u"STF000000903"_s, 20, 1, { { 4, {}, 1, 60.39, 10 } });
    belge(2, 7, 8, u"PRK000000904"_s, 21, 2, { { 4, {}, 1, 60.39, 10 } });

    // Orders: a sales order that may be shipped, a proposal, a purchase order.
    belge(3, 2, 1, u"SIP000000901"_s, 6, 1, { { 4, {}, 10, 603.9, 10 }, { 7, {}, 5, 389.4, 20 } }, { { "durum", 1 } });
    belge(3, 2, 4, u"SIP000000902"_s, 3, 1, { { 5, {}, 3, 656.7, 10 } });
    belge(3, 1, 7, u"SIP000000903"_s, 2, 1, { { 9, {}, 20, 2280.0, 20 } });

    // Dispatch notes: a sale out of warehouse 2, a purchase into warehouse 1.
    belge(1, 8, 4, u"IRS000000901"_s, 9, 2, { { 7, {}, 2, 155.76, 20 } });
    belge(1, 1, 7, u"IRS000000902"_s, 8, 1, { { 9, {}, 4, 456.0, 20 } });

    // Stock vouchers of every kind.
    const struct {
        int tur, gun;
        qint64 stokId, depoId;
        double miktar;
    } fisler[] = { { 11, 15, 6, 2, 3 }, { 12, 14, 7, 2, 1 }, { 13, 13, 4, 1, 5 }, { 14, 100, 5, 1, 2 }, { 16, 12, 6, 1, 4 },
        { 17, 11, 4, 2, 1 } };
    qint64 fisNo = 901;
    for (const auto &f : fisler) {
        const auto kart = s.get(u"Stok"_s, f.stokId);
        const double fiyat = kart ? realIn(*kart, "alisFiyati") : 0;
        belge(1, f.tur, 0, u"IRS%1"_s.arg(fisNo++, 9, 10, QChar(u'0')), f.gun, f.depoId,
            { { f.stokId, {}, f.miktar, f.miktar * fiyat, 0 } });
    }
    belge(1, 15, 0, u"IRS000000907"_s, 10, 1, { { 5, {}, 1, 145.0, 0 } },
        { { "kaynakDepoId", 1 }, { "hedefDepoId", 3 } });

    // Orders in the other states: not shippable, cancelled, and one shipped as an invoice.
    belge(3, 2, 5, u"SIP000000904"_s, 5, 1, { { 4, {}, 2, 120.78, 10 } }, { { "durum", 2 } });
    belge(3, 1, 6, u"SIP000000905"_s, 4, 2, { { 9, {}, 1, 114.0, 20 } }, { { "durum", 3 } });
    belge(3, 2, 3, u"SIP000000906"_s, 12, 1, { { 7, {}, 1, 77.88, 20 } },
        { { "durum", 1 }, { "sevkDurumu", "Sevkedildi" }, { "faturaNo", "STF000000001" } });

    // Notes invoiced on the passive account: a purchase and a sale of one card that cancel out.
    auto faturali = [&](int fisTur, const QString &irsaliyeNo, const QString &faturaNo) {
        const std::vector<Satir> satirlar { { 5, {}, 1, 145.0, 0 } };
        const qint64 irsaliyeId = s.nextId(u"Belge"_s);
        belge(1, fisTur, 8, irsaliyeNo, 7, 1, satirlar);
        const qint64 faturaId = s.nextId(u"Belge"_s);
        belge(2, fisTur, 8, faturaNo, 7, 1, satirlar,
            { { "irsaliyeId", irsaliyeId }, { "irsaliyeNo", json::fromQString(irsaliyeNo) } });
        if (JsonObject *irsaliye = s.find(u"Belge"_s, irsaliyeId)) {
            (*irsaliye)["bagliFaturaId"] = faturaId;
            (*irsaliye)["faturaNo"] = json::fromQString(faturaNo);
        }
    };
    faturali(1, u"IRS000000908"_s, u"SAF000000908"_s);
    faturali(8, u"IRS000000909"_s, u"STF000000909"_s);

    // A sent e-invoice: the first sales invoice (its movements stay as they are).
    for (Json &r : s.table(u"Belge"_s)) {
        JsonObject &b = r.as_object();
        if (intIn(b, "islemTur") == 2 && intIn(b, "fisTur") == 8) {
            b["etipi"] = 1;
            b["gonderimDurumu"] = 1;
            b["ettn"] = "6f1c2a9e-3b7d-4e21-9a55-0c8d2f4b7a10";
            b["resmiBelgeNo"] = "VRL2026000000001";
            break;
        }
    }

    // A discount rate, and risk limits that ask (1) and that stop (2).
    auto cari = [&](qint64 id, JsonObject members) {
        if (auto row = s.get(u"Cari"_s, id)) {
            for (const auto &kv : members)
                (*row)[kv.key()] = kv.value();
            s.save(u"Cari"_s, *row);
        }
    };
    cari(4, { { "cariIndirimOrani", 10.0 } });
    cari(6, { { "cariRiskLimiti", 10000.0 }, { "cariRiskAsimKontrol", 1 } });
    cari(9, { { "cariRiskLimiti", 5000.0 }, { "cariRiskAsimKontrol", 2 } });
}

} // namespace servis
