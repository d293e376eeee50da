// Reports, computed on every call from the firm's stored tables.
//   "/FinansRapor/GenelDurumRaporu" (GET): cash and bank totals and rows (balances of their
//       movements), receivables (positive account balances) and payables (negative ones, as a
//       negative sum), and the cheques and notes by state;
//   "/FinansRapor/KasaHareketleriDokumu", "/FinansRapor/BankaHareketleriDokumu" {"kasaId" (the
//       bank's id on the bank path), "cariId", "tarih1", "tarih2", ...}: the movements of the range
//       oldest first with running balances, the opening balance of what came before "tarih1";
//   "/FinansRapor/CekSenetRaporu" {"cariId", "tarih1", "tarih2" (entry date), "cekSenetTipi",
//       "cekSenetSonDurum"}: the papers with their count and sums;
//   "/FinansRapor/CekSenetYaslandirmaRaporu" {"cariId", "cekSenetTipi", "cekSenetSonDurum"}: the
//       papers grouped by how far their maturity lies from the store's today.
// -1 (or a missing key) lets everything through; an end date counts its whole day.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

QDateTime tarihOf(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// A range of a body; the end counts its whole day.
struct Aralik {
    QDateTime from;
    QDateTime to;
    bool icinde(const QDateTime &at) const
    {
        return at.isValid() && (!from.isValid() || at >= from) && (!to.isValid() || at <= to);
    }
};

Aralik aralikOf(const Json &body, std::string_view fromKey, std::string_view toKey)
{
    Aralik a;
    a.from = tarihOf(json::stringOr(body, fromKey));
    const QDateTime to = tarihOf(json::stringOr(body, toKey));
    if (to.isValid())
        a.to = QDateTime(to.date(), QTime(23, 59, 59, 999));
    return a;
}

// An integer filter of a body: nothing for -1 or missing.
std::optional<qint64> filtre(const Json &body, std::string_view key)
{
    const std::optional<qint64> v = intIn(body, key);
    return v && *v != -1 ? v : std::nullopt;
}

Json uye(const std::optional<JsonObject> &row, std::string_view key)
{
    return row ? Json(json::fromQString(textIn(*row, key))) : Json("");
}

// ---- general state ------------------------------------------------------------------------------

Reply genelDurum(const DemoStore &s)
{
    JsonObject out;
    double kasa = 0, banka = 0, alacak = 0, borc = 0;
    JsonArray kasalar, bankalar;
    for (const Json &r : s.read(u"Kasa"_s)) {
        const double b = realIn(r, "bakiye");
        kasa += b;
        kasalar.push_back(JsonObject { { "kasaAciklamasi", json::fromQString(textIn(r.as_object(), "kasaAciklamasi")) },
            { "kasaKodu", json::fromQString(textIn(r.as_object(), "kasaKodu")) }, { "bakiye", round2(b) } });
    }
    for (const Json &r : s.read(u"Banka"_s)) {
        const double b = realIn(r, "bakiye");
        banka += b;
        bankalar.push_back(JsonObject { { "bankaHesapAdi", json::fromQString(textIn(r.as_object(), "bankaHesapAdi")) },
            { "bankaAdi", json::fromQString(textIn(r.as_object(), "bankaAdi")) },
            { "bankaKodu", json::fromQString(textIn(r.as_object(), "bankaKodu")) }, { "bakiye", round2(b) } });
    }
    for (const Json &r : s.read(u"Cari"_s)) {
        const double b = realIn(r, "bakiye");
        (b > 0 ? alacak : borc) += b;
    }
    double portfoy = 0, bankada = 0, tahsil = 0, edilemeyen = 0, alinan = 0, verilen = 0;
    for (const Json &c : s.rows(u"CekSenet"_s)) {
        const double t = realIn(c, "cekSenetTutar");
        const qint64 tip = intIn(c, "cekSenetTipi").value_or(0);
        const qint64 durum = intIn(c, "cekSenetSonDurum").value_or(0);
        const bool alinmis = tip == 1 || tip == 2;
        if (alinmis) {
            alinan += t;
            portfoy += durum == 1 ? t : 0;
            bankada += durum == 2 ? t : 0;
            tahsil += durum == 3 ? t : 0;
            edilemeyen += durum == 4 ? t : 0;
        } else if (tip == 3 || tip == 4) {
            verilen += t;
        }
    }
    out["kasaBakiyeToplam"] = round2(kasa);
    out["bankaBakiyeToplam"] = round2(banka);
    out["toplamAlacak"] = round2(alacak);
    out["toplamBorc"] = round2(borc);
    out["kasalar"] = std::move(kasalar);
    out["bankalar"] = std::move(bankalar);
    out["cekSenet"] = JsonObject { { "portfoyTutar", round2(portfoy) }, { "bankadaTahsildeTutar", round2(bankada) },
        { "tahsilEdilenTutar", round2(tahsil) }, { "tahsilEdilemeyenTutar", round2(edilemeyen) },
        { "alinanToplam", round2(alinan) }, { "verilenToplam", round2(verilen) } };
    return Reply::envelope(out);
}

// ---- cash and bank statements -------------------------------------------------------------------

struct Defter {
    const char *movements;
    const char *owner;
    const char *vouchers;
    const char *ownerTable;
    const char *nameKey;
};

Reply dokum(const DemoStore &s, const Request &request, const Defter &d)
{
    const Json body = request.json();
    const std::optional<qint64> kutu = filtre(body, "kasaId");
    const std::optional<qint64> cari = filtre(body, "cariId");
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    struct Satir {
        QDateTime at;
        qint64 id;
        JsonObject row;
        double tutar;
        bool giris;
    };
    std::vector<Satir> satirlar;
    double acilis = 0;
    for (const Json &h : s.rows(QString::fromLatin1(d.movements))) {
        const JsonObject &m = h.as_object();
        const qint64 sahip = intIn(m, d.owner).value_or(0);
        if (kutu && sahip != *kutu)
            continue;
        const auto fis = s.get(QString::fromLatin1(d.vouchers), intIn(m, "fisId").value_or(0));
        const qint64 cariId = fis ? intIn(*fis, "cariId").value_or(0) : 0;
        if (cari && cariId != *cari)
            continue;
        const double borc = realIn(m, "borc");
        const double alacak = realIn(m, "alacak");
        const bool giris = borc > 0 || alacak <= 0;
        const double tutar = giris ? borc : alacak;
        const QDateTime at = tarihOf(textIn(m, "tarih"));
        if (aralik.from.isValid() && at.isValid() && at < aralik.from) {
            acilis += giris ? tutar : -tutar;
            continue;
        }
        if (!aralik.icinde(at))
            continue;
        const auto sahibi = s.get(QString::fromLatin1(d.ownerTable), sahip);
        const auto cariRow = cariId > 0 ? s.get(u"Cari"_s, cariId) : std::nullopt;
        JsonObject r;
        r["tarih"] = m.contains("tarih") ? m.at("tarih") : Json(nullptr);
        r["fisNo"] = uye(fis, "fisNo");
        r[d.nameKey] = uye(sahibi, d.nameKey);
        r["cariKodu"] = uye(cariRow, "cariKodu");
        r["cariUnvani"] = uye(cariRow, "cariUnvani");
        r["aciklama"] = uye(fis, "aciklama");
        r["tutar"] = round2(tutar);
        r["girisCikisTur"] = giris ? 0 : 1;
        satirlar.push_back({ at, intIn(m, "id").value_or(0), std::move(r), tutar, giris });
    }
    std::stable_sort(satirlar.begin(), satirlar.end(),
        [](const Satir &a, const Satir &b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });
    double bakiye = acilis, giris = 0, cikis = 0;
    JsonArray rows;
    for (Satir &st : satirlar) {
        (st.giris ? giris : cikis) += st.tutar;
        bakiye += st.giris ? st.tutar : -st.tutar;
        st.row["bakiye"] = round2(bakiye);
        rows.push_back(std::move(st.row));
    }
    JsonObject out;
    out["hareketler"] = std::move(rows);
    out["acilisBakiye"] = round2(acilis);
    out["toplamGiris"] = round2(giris);
    out["toplamCikis"] = round2(cikis);
    out["kapanisBakiye"] = round2(bakiye);
    return Reply::envelope(out);
}

// ---- cheques and notes --------------------------------------------------------------------------

// The papers the body lets through, with the account's code and title.
std::vector<JsonObject> cekSenetler(const DemoStore &s, const Json &body, bool tarihli)
{
    const std::optional<qint64> cari = filtre(body, "cariId");
    const std::optional<qint64> tip = filtre(body, "cekSenetTipi");
    const std::optional<qint64> durum = filtre(body, "cekSenetSonDurum");
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    std::vector<JsonObject> out;
    for (const Json &c : s.rows(u"CekSenet"_s)) {
        JsonObject r = c.as_object();
        const qint64 cariId = intIn(r, "cekSenetCariId").value_or(0);
        if ((cari && cariId != *cari) || (tip && intIn(r, "cekSenetTipi") != tip)
            || (durum && intIn(r, "cekSenetSonDurum") != durum))
            continue;
        if (tarihli && !aralik.icinde(tarihOf(textIn(r, "cekSenetKayitTarihi"))))
            continue;
        const auto cariRow = cariId > 0 ? s.get(u"Cari"_s, cariId) : std::nullopt;
        r["cariKodu"] = uye(cariRow, "cariKodu");
        r["cariUnvani"] = uye(cariRow, "cariUnvani");
        out.push_back(std::move(r));
    }
    return out;
}

Reply cekSenetRaporu(const DemoStore &s, const Request &request)
{
    double toplam = 0, alinan = 0, verilen = 0;
    JsonArray liste;
    for (JsonObject &r : cekSenetler(s, request.json(), true)) {
        const double t = realIn(r, "cekSenetTutar");
        const qint64 tip = intIn(r, "cekSenetTipi").value_or(0);
        toplam += t;
        alinan += (tip == 1 || tip == 2) ? t : 0;
        verilen += (tip == 3 || tip == 4) ? t : 0;
        liste.push_back(std::move(r));
    }
    JsonObject out;
    out["adet"] = qint64(liste.size());
    out["liste"] = std::move(liste);
    out["toplamTutar"] = round2(toplam);
    out["alinanToplam"] = round2(alinan);
    out["verilenToplam"] = round2(verilen);
    return Reply::envelope(out);
}

Reply yaslandirma(const DemoStore &s, const Request &request)
{
    static const char *const kGruplar[] = { "Vadesi Geçmiş", "0-30 Gün", "31-60 Gün", "61-90 Gün", "90+ Gün" };
    const QDate bugun = s.now().date();
    struct Grup {
        qint64 adet = 0;
        double toplam = 0;
        JsonArray liste;
    };
    std::map<int, Grup> gruplar;
    qint64 adet = 0;
    double toplam = 0;
    for (JsonObject &r : cekSenetler(s, request.json(), false)) {
        const QDateTime vade = tarihOf(textIn(r, "cekSenetVadeTarihi"));
        if (!vade.isValid())
            continue;
        const qint64 gun = bugun.daysTo(vade.date());
        const int g = gun < 0 ? 0 : gun <= 30 ? 1 : gun <= 60 ? 2 : gun <= 90 ? 3 : 4;
        const double t = realIn(r, "cekSenetTutar");
        Grup &grup = gruplar[g];
        ++grup.adet;
        grup.toplam += t;
        grup.liste.push_back(JsonObject { { "cariUnvani", r["cariUnvani"] }, { "cekSenetTipi", r["cekSenetTipi"] },
            { "cekSenetVadeTarihi", r["cekSenetVadeTarihi"] }, { "cekSenetTutar", r["cekSenetTutar"] } });
        ++adet;
        toplam += t;
    }
    JsonArray out;
    for (auto &[g, grup] : gruplar)
        out.push_back(JsonObject { { "bucket", kGruplar[g] }, { "adet", grup.adet }, { "toplamTutar", round2(grup.toplam) },
            { "liste", std::move(grup.liste) } });
    return Reply::envelope(JsonObject { { "toplamAdet", adet }, { "toplamTutar", round2(toplam) }, { "gruplar", std::move(out) } });
}

} // namespace

void raporRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/FinansRapor/GenelDurumRaporu"_s, [s](const Request &) { return genelDurum(*s); });
    store.addOperation(u"/FinansRapor/KasaHareketleriDokumu"_s, [s](const Request &r) {
        return dokum(*s, r, { "KasaHareket", "kasaId", "KasaFis", "Kasa", "kasaAciklamasi" });
    });
    store.addOperation(u"/FinansRapor/BankaHareketleriDokumu"_s, [s](const Request &r) {
        return dokum(*s, r, { "BankaHareket", "bankaId", "BankaFis", "Banka", "bankaHesapAdi" });
    });
    store.addOperation(u"/FinansRapor/CekSenetRaporu"_s, [s](const Request &r) { return cekSenetRaporu(*s, r); });
    store.addOperation(u"/FinansRapor/CekSenetYaslandirmaRaporu"_s, [s](const Request &r) { return yaslandirma(*s, r); });
}

} // namespace servis
