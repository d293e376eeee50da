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
//   "/Rapor/CariBorcAlacakDurum" {"id" (0 debtors, 1 creditors), "cariId", "tutarMin", "tutarMax" (on
//       the balance's size), "ozelKod", "sehir", "aranan"}: accounts with their balances;
//   "/Rapor/CariHesapOzeti" {"cariAdi", "cariKodu", "cariOzelKod", "il"}: "fisTurleri" (the kinds of the
//       account movements) and per account its amount per kind and its balance;
//   "/Rapor/CiroRaporu" {"aranan"}: per account its sales, returns, net sales and purchases;
//   "/Rapor/AylaraGoreSatisToplamlari", "/Rapor/AylaraGoreSatinalmaToplamlari" {"tarihBaslangic",
//       "tarihBitis" (null: open), "aranan"}: invoice totals per year, month, staff and warehouse;
//   "/Rapor/StokKarlilikRaporu" {"aranan", "tarih1", "tarih2", "cariAdi", "tutarMin", "tutarMax"}:
//       each sales line with its average purchase cost and profit; "/Rapor/AylaraGoreKarlilik"
//       {"aranan"}: the same per month;
//   "/Dashboard/StokDepoPivot" (GET): per stock card its quantity under each warehouse's name;
//   "/Rapor/AyrintiliSatisRaporu" {"tarihBaslangic", "tarihBitis", "depoId", "aranan"}: per stock item
//       the quantities and amounts sold, returned and bought;
//   "/Rapor/UretimRaporu" {"aranan", "tarih1", "tarih2", "durum", "depoId"}: the production orders with
//       their scrap (the scrap vouchers posted for the order) and efficiency.
// Sales lines are the movements of kinds 8 and 7 out, sales returns kind 3, purchases kind 1.
// -1 (or a missing key) lets everything through; an end date counts its whole day.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <QHash>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

// Named, not anonymous: the stand-in is built in unity batches.
namespace rapor {

// Text that is empty or not an ISO date gives an invalid QDateTime, not an error. Callers rely on
// that: an invalid bound means an open side, and an invalid row date keeps the row out of a range.
QDateTime tarihOf(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// A range of a body; the end counts its whole day.
struct Aralik {
    // An invalid bound stands for an open side, so a default Aralik accepts every valid date.
    QDateTime from;
    QDateTime to;
    // Both bounds are inclusive. A row whose own date is invalid is refused even when both sides
    // are open, so undated rows drop out of each report that filters through here.
    bool icinde(const QDateTime &at) const
    {
        return at.isValid() && (!from.isValid() || at >= from) && (!to.isValid() || at <= to);
    }
};

// The two key names are passed in because the bodies differ: some reports send "tarih1" and
// "tarih2", others "tarihBaslangic" and "tarihBitis". The start keeps the time of day it was sent
// with, and only the end is widened.
Aralik aralikOf(const Json &body, std::string_view fromKey, std::string_view toKey)
{
    Aralik a;
    a.from = tarihOf(json::stringOr(body, fromKey));
    const QDateTime to = tarihOf(json::stringOr(body, toKey));
    // An end of 2024-03-31T00:00 becomes 2024-03-31T23:59:59.999, so a movement at 15:20 that day
    // still counts. The check keeps a missing end invalid, which leaves the range open.
    if (to.isValid())
        a.to = QDateTime(to.date(), QTime(23, 59, 59, 999));
    return a;
}

// An integer filter of a body: nothing for -1 or missing.
std::optional<qint64> filtre(const Json &body, std::string_view key)
{
    // Only -1 and a missing key switch the filter off. Zero is a real value, so a body with 0
    // keeps just the rows that carry 0.
    const std::optional<qint64> v = intIn(body, key);
    return v && *v != -1 ? v : std::nullopt;
}

// A reference that finds no row gives an empty string instead of null or an absent key, so the
// report's rows keep the same set of keys whether or not the linked record exists.
Json uye(const std::optional<JsonObject> &row, std::string_view key)
{
    return row ? Json(json::fromQString(textIn(*row, key))) : Json("");
}

// ---- general state ------------------------------------------------------------------------------

Reply genelDurum(const DemoStore &s)
{
    JsonObject out;
    // The sums run on unrounded values and are rounded once on output, so a total can differ by a
    // cent from the sum of the rounded rows beside it.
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
        // The sign picks the sum and is kept: balances of 500, -200 and -50 give 500 in alacak and
        // -250 in borc. A zero balance falls to borc, where it changes nothing.
        const double b = realIn(r, "bakiye");
        (b > 0 ? alacak : borc) += b;
    }
    double portfoy = 0, bankada = 0, tahsil = 0, edilemeyen = 0, alinan = 0, verilen = 0;
    for (const Json &c : s.rows(u"CekSenet"_s)) {
        const double t = realIn(c, "cekSenetTutar");
        // A missing type or state reads as 0, which matches none of the cases below.
        const qint64 tip = intIn(c, "cekSenetTipi").value_or(0);
        const qint64 durum = intIn(c, "cekSenetSonDurum").value_or(0);
        // Types 1 and 2 are papers received, 3 and 4 papers given. The split by state is made for
        // received papers only; given ones go into a single sum whatever their state.
        const bool alinmis = tip == 1 || tip == 2;
        if (alinmis) {
            alinan += t;
            // At most one of the four state sums takes the paper. A received paper in any other
            // state still counts in alinan, so the four sums need not add up to alinanToplam.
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
    // Names the tables and keys that set the cash statement apart from the bank statement, so that
    // dokum can serve both. The members are filled by position in raporRoutes, so their order
    // matters. They are plain pointers, and the text they point to has to outlive the call; string
    // literals do.
    const char *movements;
    // The key in a movement row that holds the id of its cash box or bank account.
    const char *owner;
    const char *vouchers;
    const char *ownerTable;
    // Used twice: as the key read from the owner's row and as the key written to the report row.
    const char *nameKey;
};

// Works in two passes. The first filters the movements, adds those before the range to the opening
// balance and collects the rest; the second walks the collected rows in date order and writes the
// running balance. The balance cannot be built in the first pass, because the stored order need
// not be the date order.
Reply dokum(const DemoStore &s, const Request &request, const Defter &d)
{
    const Json body = request.json();
    const std::optional<qint64> kutu = filtre(body, "kasaId");
    const std::optional<qint64> cari = filtre(body, "cariId");
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    // Keeps the sort keys and the unrounded amount beside the finished row, so the second pass
    // neither parses dates again nor adds up rounded figures.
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
        // A movement carries no account of its own here; the account comes from its voucher.
        // Without a voucher the account id is 0, so such a movement fails any filter on a real
        // account.
        const auto fis = s.get(QString::fromLatin1(d.vouchers), intIn(m, "fisId").value_or(0));
        const qint64 cariId = fis ? intIn(*fis, "cariId").value_or(0) : 0;
        if (cari && cariId != *cari)
            continue;
        const double borc = realIn(m, "borc");
        const double alacak = realIn(m, "alacak");
        // A positive borc means money in. A row with neither side filled also counts as incoming,
        // with amount 0, so it is listed but moves no balance. The amount is then read from the
        // side chosen here.
        const bool giris = borc > 0 || alacak <= 0;
        const double tutar = giris ? borc : alacak;
        const QDateTime at = tarihOf(textIn(m, "tarih"));
        // This test has to come after the cash box and account filters and before the range test.
        // That way the opening balance covers the same selection as the listed rows, and earlier
        // movements are not simply thrown away. Without a start date nothing is earlier and the
        // opening balance stays 0.
        if (aralik.from.isValid() && at.isValid() && at < aralik.from) {
            acilis += giris ? tutar : -tutar;
            continue;
        }
        // What is left to refuse here are movements after the end date and undated ones. They
        // count in neither the opening nor the closing balance, so kapanisBakiye is the balance at
        // the end of the range.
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
    // Movements of the same instant are ordered by id, which keeps their running balances the same
    // from call to call. Rows that tie on both keep their stored order.
    std::stable_sort(satirlar.begin(), satirlar.end(),
        [](const Satir &a, const Satir &b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });
    // With an opening balance of 100, 50 in and then 30 out, the rows show 150 and 120, the totals
    // are 50 and 30, and the closing balance is 120. So kapanisBakiye equals acilisBakiye plus
    // toplamGiris minus toplamCikis, apart from rounding.
    double bakiye = acilis, giris = 0, cikis = 0;
    JsonArray rows;
    for (Satir &st : satirlar) {
        (st.giris ? giris : cikis) += st.tutar;
        bakiye += st.giris ? st.tutar : -st.tutar;
        // The balance must go into the row before the row is moved into the array on the next
        // line.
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
    // With tarihli false the dates of the body are ignored, which the ageing report needs because
    // it looks at maturity and not at the entry date. With tarihli true, a paper without a valid
    // entry date is dropped even if the body sets no range.
    const std::optional<qint64> cari = filtre(body, "cariId");
    const std::optional<qint64> tip = filtre(body, "cekSenetTipi");
    const std::optional<qint64> durum = filtre(body, "cekSenetSonDurum");
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    std::vector<JsonObject> out;
    for (const Json &c : s.rows(u"CekSenet"_s)) {
        // Works on a copy of the stored row, because the account's code and title are added to it
        // below and must not end up in the table.
        JsonObject r = c.as_object();
        const qint64 cariId = intIn(r, "cekSenetCariId").value_or(0);
        // The type and state are compared as optionals, so a paper lacking the key never passes a
        // filter that is set.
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
    // The rows are the function's own copies, so they can be moved into the list. The amount and
    // type must be read before that move.
    for (JsonObject &r : cekSenetler(s, request.json(), true)) {
        const double t = realIn(r, "cekSenetTutar");
        const qint64 tip = intIn(r, "cekSenetTipi").value_or(0);
        toplam += t;
        // A type outside 1 to 4 adds to the overall total alone, so alinanToplam and verilenToplam
        // need not add up to toplamTutar.
        alinan += (tip == 1 || tip == 2) ? t : 0;
        verilen += (tip == 3 || tip == 4) ? t : 0;
        liste.push_back(std::move(r));
    }
    JsonObject out;
    // The count has to be taken before the list is moved out on the next line.
    out["adet"] = qint64(liste.size());
    out["liste"] = std::move(liste);
    out["toplamTutar"] = round2(toplam);
    out["alinanToplam"] = round2(alinan);
    out["verilenToplam"] = round2(verilen);
    return Reply::envelope(out);
}

// Each paper is put into one of five groups by the days from today to its maturity. Groups are
// created on first use, so one without papers is absent from the answer and not sent with zeros.
Reply yaslandirma(const DemoStore &s, const Request &request)
{
    // The position of a label is the group number worked out below, so the labels and the limits
    // must be changed together.
    static const char *const kGruplar[] = { "Vadesi Geçmiş", "0-30 Gün", "31-60 Gün", "61-90 Gün", "90+ Gün" };
    // Today comes from the store's clock and not from the system's, so the groups follow whatever
    // date the store works with.
    const QDate bugun = s.now().date();
    struct Grup {
        qint64 adet = 0;
        double toplam = 0;
        JsonArray liste;
    };
    // An ordered map, so the groups go out from overdue to furthest away without a sort.
    std::map<int, Grup> gruplar;
    qint64 adet = 0;
    double toplam = 0;
    for (JsonObject &r : cekSenetler(s, request.json(), false)) {
        const QDateTime vade = tarihOf(textIn(r, "cekSenetVadeTarihi"));
        // A paper without a readable maturity cannot be aged. It is left out of the groups and of
        // both totals, so toplamAdet can be lower than the count of the plain paper report.
        if (!vade.isValid())
            continue;
        // Counts calendar days and ignores the time of day. With today at 10 March, a maturity of
        // 9 March gives -1 and is overdue, 10 March gives 0 and falls in the first 30 days, and 10
        // April gives 31 and falls in the next group.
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

// ---- trade figures ------------------------------------------------------------------------------

// The unit price after the line's discounts, before VAT.
double netBirimFiyat(const JsonObject &line)
{
    // The discounts apply one after the other, each to what the previous one left: 100 with 10 and
    // 5 percent becomes 90 and then 85.5, not 85. A missing discount has to read as 0 to leave the
    // price as it is.
    double fiyat = realIn(line, "birimFiyat");
    for (const char *key : { "indirim1", "indirim2", "indirim3" })
        fiyat *= 1 - realIn(line, key) / 100;
    return fiyat;
}

// A movement line's amount: its net total, else quantity × net price.
double satirTutari(const JsonObject &line)
{
    // Only a positive net total is used. Zero is treated like a missing one, and the amount is
    // then worked out from quantity, price and discounts.
    const double net = realIn(line, "netToplam");
    return net > 0 ? net : realIn(line, "miktar") * netBirimFiyat(line);
}

// The role a stock movement plays in the trade reports; diger covers whatever those reports leave
// out.
enum class Tur { satis, iade, alis, diger };

// Kind and direction must both fit: a movement of kind 8 that comes in is diger, not a sale. A
// missing direction reads as 0, which is out, and a missing kind reads as 0, which is diger. The
// sales, turnover and profit reports all classify through here, so a change shifts them together.
Tur turOf(const JsonObject &line)
{
    const qint64 fisTur = intIn(line, "fisTur").value_or(0);
    const qint64 gc = intIn(line, "girisCikisTur").value_or(0);
    if ((fisTur == 8 || fisTur == 7) && gc == 0)
        return Tur::satis;
    if (fisTur == 3 && gc == 1)
        return Tur::iade;
    if (fisTur == 1 && gc == 1)
        return Tur::alis;
    return Tur::diger;
}

// Each card's average cost over its purchases and openings (the card's purchase price without any).
QHash<qint64, double> maliyetler(const DemoStore &s)
{
    // Per card the quantity and the cost so far. A new entry starts with both at 0.
    QHash<qint64, std::pair<double, double>> sums;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        // The default is -1 because 0 is a real kind here, the openings. With a default of 0, a
        // line lacking its kind would be taken for an opening.
        const qint64 fisTur = intIn(l, "fisTur").value_or(-1);
        if (intIn(l, "girisCikisTur") != 1 || (fisTur != 0 && fisTur != 1))
            continue;
        // Binds by reference, so the additions below go into the hash itself.
        auto &[miktar, tutar] = sums[intIn(l, "stokId").value_or(0)];
        miktar += realIn(l, "miktar");
        tutar += realIn(l, "miktar") * netBirimFiyat(l);
    }
    QHash<qint64, double> out;
    for (const Json &k : s.rows(u"Stok"_s)) {
        const qint64 id = rowId(k.as_object());
        const auto [miktar, tutar] = sums.value(id);
        // The average is weighted by quantity: 10 pieces at 5 and 30 at 9 cost 320 for 40 pieces,
        // so 8 each. The test for a positive quantity also prevents a division by zero for cards
        // without purchases. No date limits the lines, so later purchases change the cost shown
        // for earlier sales.
        out.insert(id, miktar > 0 ? tutar / miktar : realIn(k, "alisFiyati"));
    }
    return out;
}

// The search text must already be folded, as arananOf returns it; only the row's texts are folded
// here. One text containing it is enough, and an empty search matches everything.
bool arananIcinde(const QString &aranan, std::initializer_list<QString> texts)
{
    if (aranan.isEmpty())
        return true;
    for (const QString &t : texts)
        if (fold(t).contains(aranan))
            return true;
    return false;
}

// Trimming makes a search of blanks only count as no search.
QString arananOf(const Json &body)
{
    return fold(json::stringOr(body, "aranan").trimmed());
}

// An amount range: -1 or missing leaves a side open.
bool tutarArasinda(const Json &body, double value)
{
    // Both limits are inclusive. A value that is not a number is treated like a missing one. Since
    // -1 marks an open side, it cannot serve as a limit itself, while 0 can.
    const Json *min = json::member(body, "tutarMin");
    const Json *max = json::member(body, "tutarMax");
    const double lo = min && min->is_number() ? min->to_number<double>() : -1;
    const double hi = max && max->is_number() ? max->to_number<double>() : -1;
    return (lo == -1 || value >= lo) && (hi == -1 || value <= hi);
}

// A zero base gives 0 rather than a division by zero: 25 of 200 is 12.5, and 25 of 0 is 0.
double yuzde(double pay, double payda)
{
    return payda != 0 ? round2(pay / payda * 100) : 0.0;
}

// ---- account reports ----------------------------------------------------------------------------

Reply borcAlacak(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    // Any id other than 1, or none, asks for the debtors.
    const bool alacakli = intIn(body, "id").value_or(0) == 1;
    const std::optional<qint64> cari = filtre(body, "cariId");
    const QString ozelKod = fold(json::stringOr(body, "ozelKod").trimmed());
    const QString sehir = fold(json::stringOr(body, "sehir").trimmed());
    const QString aranan = arananOf(body);
    JsonArray out;
    for (const Json &r : s.read(u"Cari"_s)) {
        const JsonObject &o = r.as_object();
        const double bakiye = realIn(o, "bakiye");
        // Debtors have a positive balance and creditors a negative one, so an account at exactly 0
        // is in neither list. The amount limits look at the size alone: a creditor at -300 passes
        // a "tutarMin" of 200.
        if ((alacakli ? bakiye >= 0 : bakiye <= 0) || (cari && rowId(o) != *cari) || !tutarArasinda(body, std::abs(bakiye)))
            continue;
        if ((!ozelKod.isEmpty() && !fold(textIn(o, "cariOzelKod")).contains(ozelKod))
            || (!sehir.isEmpty() && !fold(textIn(o, "cariSehir")).contains(sehir))
            || !arananIcinde(aranan, { textIn(o, "cariKodu"), textIn(o, "cariUnvani") }))
            continue;
        out.push_back(o);
    }
    return Reply::envelope(out);
}

// Sums the movements per account and kind first, then walks the accounts and attaches those sums.
// The list of kinds is gathered from all movements before the account filters apply, so it can
// name a kind that none of the returned accounts has.
Reply hesapOzeti(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const QString adi = fold(json::stringOr(body, "cariAdi").trimmed());
    const QString kodu = fold(json::stringOr(body, "cariKodu").trimmed());
    const QString ozel = fold(json::stringOr(body, "cariOzelKod").trimmed());
    const QString il = fold(json::stringOr(body, "il").trimmed());
    QStringList turler;
    std::map<qint64, QMap<QString, double>> tutarlar;
    for (const Json &h : s.rows(u"CariHareket"_s)) {
        const JsonObject &m = h.as_object();
        // Movements without a kind text share one fallback name, so their amounts still show up in
        // the summary.
        QString tur = textIn(m, "fisTurAciklama");
        if (tur.isEmpty())
            tur = u"Diğer"_s;
        if (!turler.contains(tur))
            turler << tur;
        // Debit minus credit, so a kind that mostly credits the account comes out negative: 100
        // debit and 250 credit give -150.
        tutarlar[intIn(m, "cariId").value_or(0)][tur] += realIn(m, "borc") - realIn(m, "alacak");
    }
    std::sort(turler.begin(), turler.end());
    JsonArray satirlar;
    for (const Json &r : s.read(u"Cari"_s)) {
        const JsonObject &o = r.as_object();
        if ((!adi.isEmpty() && !fold(textIn(o, "cariUnvani")).contains(adi)) || (!kodu.isEmpty() && !fold(textIn(o, "cariKodu")).contains(kodu))
            || (!ozel.isEmpty() && !fold(textIn(o, "cariOzelKod")).contains(ozel))
            || (!il.isEmpty() && !fold(textIn(o, "cariSehir")).contains(il)))
            continue;
        // Accounts without any movement are left out, even if they match the filters.
        const auto it = tutarlar.find(rowId(o));
        if (it == tutarlar.end())
            continue;
        JsonArray t;
        // An account lists only the kinds it has. A reader that lays the rows out by fisTurleri
        // has to treat an absent kind as zero.
        for (auto k = it->second.cbegin(); k != it->second.cend(); ++k)
            t.push_back(JsonObject { { "fisTuru", json::fromQString(k.key()) }, { "tutar", round2(k.value()) } });
        satirlar.push_back(JsonObject { { "cariKodu", json::fromQString(textIn(o, "cariKodu")) },
            { "cariUnvani", json::fromQString(textIn(o, "cariUnvani")) }, { "cariSehir", json::fromQString(textIn(o, "cariSehir")) },
            { "cariOzelKod", json::fromQString(textIn(o, "cariOzelKod")) }, { "genelToplam", round2(realIn(o, "bakiye")) },
            { "tutarlar", std::move(t) } });
    }
    JsonArray kinds;
    for (const QString &t : turler)
        kinds.push_back(json::fromQString(t));
    return Reply::envelope(JsonObject { { "fisTurleri", std::move(kinds) }, { "satirlar", std::move(satirlar) } });
}

Reply ciro(const DemoStore &s, const Request &request)
{
    const QString aranan = arananOf(request.json());
    // The three places are filled by the index chosen from turOf below. A new entry starts at
    // zeros, so an account with purchases alone still has valid sales figures.
    std::map<qint64, std::array<double, 3>> toplam; // sales, returns, purchases
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        const qint64 cariId = intIn(l, "cariId").value_or(0);
        const Tur t = turOf(l);
        // Lines without an account cannot be attributed and are skipped, as are movements that are
        // neither sale, return nor purchase.
        if (cariId <= 0 || t == Tur::diger)
            continue;
        toplam[cariId][t == Tur::satis ? 0 : t == Tur::iade ? 1 : 2] += satirTutari(l);
    }
    JsonArray out;
    for (const auto &[cariId, t] : toplam) {
        const auto c = s.get(u"Cari"_s, cariId);
        // The movements are grouped by id alone, so an id without an account row is only noticed
        // here and left out.
        if (!c || !arananIcinde(aranan, { textIn(*c, "cariKodu"), textIn(*c, "cariUnvani") }))
            continue;
        out.push_back(JsonObject { { "cariKodu", uye(c, "cariKodu") }, { "cariUnvani", uye(c, "cariUnvani") },
            { "sehir", uye(c, "cariSehir") }, { "ozelKod", uye(c, "cariOzelKod") }, { "satisTutari", round2(t[0]) },
            { "iadeTutari", round2(t[1]) }, { "netSatisToplami", round2(t[0] - t[1]) }, { "satinalmaTutari", round2(t[2]) } });
    }
    return Reply::envelope(out);
}

// ---- monthly totals -----------------------------------------------------------------------------

Reply aylikToplamlar(const DemoStore &s, const Request &request, qint64 fisTur)
{
    const Json body = request.json();
    const Aralik aralik = aralikOf(body, "tarihBaslangic", "tarihBitis");
    const QString aranan = arananOf(body);
    // The key order decides the order of the output: year, month, staff, warehouse. The four sums
    // are subtotal, discount, VAT and net total.
    std::map<std::tuple<int, int, QString, QString>, std::array<double, 4>> gruplar;
    for (const Json &b : s.rows(u"Belge"_s)) {
        const JsonObject &o = b.as_object();
        // Compares optionals with plain numbers, so a document lacking either key is skipped.
        if (intIn(o, "islemTur") != 2 || intIn(o, "fisTur") != fisTur)
            continue;
        const QDateTime at = tarihOf(textIn(o, "tarih"));
        if (!aralik.icinde(at))
            continue;
        // A document whose warehouse is not found is still counted, under an empty warehouse name.
        const QString depo = textIn(s.get(u"Depo"_s, intIn(o, "depoId").value_or(0)).value_or(JsonObject()), "depoAdi");
        const QString eleman = textIn(o, "satisElemani");
        if (!arananIcinde(aranan, { depo, eleman }))
            continue;
        auto &g = gruplar[{ at.date().year(), at.date().month(), eleman, depo }];
        g[0] += realIn(o, "araToplam");
        g[1] += realIn(o, "indirimToplam");
        g[2] += realIn(o, "kdvToplam");
        g[3] += realIn(o, "netToplam");
    }
    JsonArray out;
    // The stored araToplam goes out as satisTutari, the amount before discount, while the
    // araToplam sent is the amount after it: 1000 with a discount of 100 gives 1000, 100 and 900.
    // The subtraction is made on the unrounded sums.
    for (const auto &[k, g] : gruplar)
        out.push_back(JsonObject { { "yil", std::get<0>(k) }, { "ay", std::get<1>(k) },
            { "satisElemaniAdi", json::fromQString(std::get<2>(k)) }, { "depoAdi", json::fromQString(std::get<3>(k)) },
            { "satisTutari", round2(g[0]) }, { "indirimTutari", round2(g[1]) }, { "araToplam", round2(g[0] - g[1]) },
            { "kdvToplam", round2(g[2]) }, { "netToplam", round2(g[3]) } });
    return Reply::envelope(out);
}

// ---- profitability ------------------------------------------------------------------------------

Reply stokKarlilik(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    const QString aranan = arananOf(body);
    const QString cariAdi = fold(json::stringOr(body, "cariAdi").trimmed());
    // Worked out once for all cards before the loop, since it walks the whole movement table. The
    // "tarih1" and "tarih2" range limits the sales listed, not the purchases behind the average
    // cost.
    const QHash<qint64, double> maliyet = maliyetler(s);
    JsonArray out;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        if (turOf(l) != Tur::satis || !aralik.icinde(tarihOf(textIn(l, "tarih"))))
            continue;
        const qint64 stokId = intIn(l, "stokId").value_or(0);
        // A line whose card or account is not found is kept with empty texts; it is dropped only
        // if a search or the account filter cannot match it.
        const auto stok = s.get(u"Stok"_s, stokId);
        const qint64 cariId = intIn(l, "cariId").value_or(0);
        const auto cari = cariId > 0 ? s.get(u"Cari"_s, cariId) : std::nullopt;
        const QString unvan = cari ? textIn(*cari, "cariUnvani") : QString();
        if (!cariAdi.isEmpty() && !fold(unvan).contains(cariAdi))
            continue;
        if (!arananIcinde(aranan, { textIn(l, "fisNo"), stok ? textIn(*stok, "kod") : QString(), stok ? textIn(*stok, "aciklama") : QString(), unvan }))
            continue;
        const double miktar = realIn(l, "miktar");
        const double net = satirTutari(l);
        // The limits apply to the net amount of the single line, not to its profit.
        if (!tutarArasinda(body, net))
            continue;
        // A card that is not in the stock table has no entry and gets cost 0, so its whole net
        // amount shows as profit.
        const double birimMaliyet = maliyet.value(stokId);
        const double maliyetToplam = birimMaliyet * miktar;
        const double kar = net - maliyetToplam;
        // oran relates the profit to the cost, karOrani to the sale: 10 pieces sold for 150 at a
        // cost of 12 each cost 120 and earn 30, which is 25 percent of the cost and 20 percent of
        // the sale. The zero test keeps netFiyat defined for a line without quantity.
        out.push_back(JsonObject { { "tarih", json::fromQString(textIn(l, "tarih")) }, { "fisNo", json::fromQString(textIn(l, "fisNo")) },
            { "satisElemani", "" }, { "cariUnvani", json::fromQString(unvan) }, { "cariOzelKod", uye(cari, "cariOzelKod") },
            { "aciklama", uye(stok, "aciklama") }, { "stokOzelKod", uye(stok, "ozelKod") }, { "grupKodu", uye(stok, "grupKodu") },
            { "miktar", miktar }, { "netFiyat", round2(miktar != 0 ? net / miktar : 0) }, { "maliyet", round2(birimMaliyet) },
            { "netToplam", round2(net) }, { "maliyetToplam", round2(maliyetToplam) }, { "kar", round2(kar) },
            { "oran", yuzde(kar, maliyetToplam) }, { "karOrani", yuzde(kar, net) } });
    }
    return Reply::envelope(out);
}

Reply aylikKarlilik(const DemoStore &s, const Request &request)
{
    const QString aranan = arananOf(request.json());
    const QHash<qint64, double> maliyet = maliyetler(s);
    // Ordered by year and then month, so the months go out in time order.
    std::map<std::pair<int, int>, std::array<double, 3>> aylar; // quantity, amount, cost
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        const QDateTime at = tarihOf(textIn(l, "tarih"));
        // An undated sale belongs to no month and is left out.
        if (turOf(l) != Tur::satis || !at.isValid())
            continue;
        auto &a = aylar[{ at.date().year(), at.date().month() }];
        const double miktar = realIn(l, "miktar");
        a[0] += miktar;
        a[1] += satirTutari(l);
        a[2] += maliyet.value(intIn(l, "stokId").value_or(0)) * miktar;
    }
    JsonArray out;
    for (const auto &[k, a] : aylar) {
        // The search looks at the month itself and not at the lines in it. It matches the year or
        // the form "03.2024", so "2024" keeps the whole year and "03." keeps every March.
        if (!arananIcinde(aranan, { QString::number(k.first), u"%1.%2"_s.arg(k.second, 2, 10, QChar(u'0')).arg(k.first) }))
            continue;
        const double kar = a[1] - a[2];
        // karMarji is the share of the sales amount and karOrani the share of the cost: sales of
        // 150 at a cost of 120 give 20 and 25.
        out.push_back(JsonObject { { "yil", k.first }, { "ay", k.second }, { "toplamSatisMiktari", round2(a[0]) },
            { "toplamTutar", round2(a[1]) }, { "toplamMaliyet", round2(a[2]) }, { "kar", round2(kar) },
            { "karMarji", yuzde(kar, a[1]) }, { "karOrani", yuzde(kar, a[2]) } });
    }
    return Reply::envelope(out);
}

// ---- stock --------------------------------------------------------------------------------------

Reply depoPivot(const DemoStore &s)
{
    std::map<qint64, QMap<QString, double>> miktarlar;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        const auto depo = s.get(u"Depo"_s, intIn(l, "depoId").value_or(0));
        const QString ad = depo ? textIn(*depo, "depoAdi") : QString();
        // The name becomes a key of the row, so a movement without a named warehouse has no place
        // to go. It is missing from the card's total as well.
        if (ad.isEmpty())
            continue;
        const double m = realIn(l, "miktar");
        // Only direction 1 adds; any other value, or none, subtracts. The sum is kept per name and
        // not per id, so warehouses sharing a name share one figure.
        miktarlar[intIn(l, "stokId").value_or(0)][ad] += intIn(l, "girisCikisTur") == 1 ? m : -m;
    }
    JsonArray out;
    for (const Json &k : s.rows(u"Stok"_s)) {
        const JsonObject &o = k.as_object();
        JsonObject r;
        for (const char *key : { "kod", "aciklama", "aciklama2", "aciklama3", "ozelKod", "ozelKod2", "ozelKod3", "ozelKod4",
                 "ozelKod5", "marka", "grup", "birimAciklamasi" })
            r[key] = json::fromQString(textIn(o, key));
        // The field may hold text or a number. Text is passed on as it is, a number is turned into
        // text, and a card without the field counts as "1".
        r["aktif"] = json::fromQString(textIn(o, "aktif").isEmpty() ? QString::number(intIn(o, "aktif").value_or(1)) : textIn(o, "aktif"));
        double toplam = 0;
        const auto it = miktarlar.find(rowId(o));
        if (it != miktarlar.end()) {
            for (auto d = it->second.cbegin(); d != it->second.cend(); ++d) {
                // The set of keys differs from card to card, since only warehouses with movements
                // of the card appear. The total adds the unrounded quantities.
                r[d.key().toStdString()] = round2(d.value());
                toplam += d.value();
            }
        }
        r["toplam"] = round2(toplam);
        out.push_back(std::move(r));
    }
    return Reply::envelope(out);
}

Reply ayrintiliSatis(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Aralik aralik = aralikOf(body, "tarihBaslangic", "tarihBitis");
    const std::optional<qint64> depo = filtre(body, "depoId");
    const QString aranan = arananOf(body);
    // Places 0 to 2 hold the quantities and 3 to 5 the amounts, both in the order sold, returned,
    // bought; place 6 holds the discount on sales. Adding 3 to the index leads from a quantity to
    // its amount.
    std::map<qint64, std::array<double, 7>> kalemler; // sold, returned, bought; amounts; discount
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const JsonObject &l = h.as_object();
        const Tur t = turOf(l);
        // A line without a warehouse id fails a warehouse filter that is set, and passes when none
        // is.
        if (t == Tur::diger || (depo && intIn(l, "depoId") != depo) || !aralik.icinde(tarihOf(textIn(l, "tarih"))))
            continue;
        auto &k = kalemler[intIn(l, "stokId").value_or(0)];
        const double miktar = realIn(l, "miktar");
        const double tutar = satirTutari(l);
        const int i = t == Tur::satis ? 0 : t == Tur::iade ? 1 : 2;
        k[i] += miktar;
        k[3 + i] += tutar;
        // The discount is what separates list price times quantity from the line's amount: 10
        // pieces at 20 sold for 170 give 30. If the amount is above the list value, the discount
        // counts as 0 and does not reduce that of other lines.
        if (t == Tur::satis)
            k[6] += std::max(0.0, miktar * realIn(l, "birimFiyat") - tutar);
    }
    JsonArray out;
    for (const auto &[stokId, k] : kalemler) {
        const auto stok = s.get(u"Stok"_s, stokId);
        if (!stok || !arananIcinde(aranan, { textIn(*stok, "kod"), textIn(*stok, "aciklama") }))
            continue;
        // The discount, place 6, is written between the returned and the bought amount, so the
        // places do not follow the order of the output keys.
        out.push_back(JsonObject { { "malzemeKodu", uye(stok, "kod") }, { "malzemeAdi", uye(stok, "aciklama") },
            { "ozelKodu", uye(stok, "ozelKod") }, { "birimi", uye(stok, "birimAciklamasi") }, { "satisMiktari", round2(k[0]) },
            { "iadeMiktari", round2(k[1]) }, { "satinalmaMiktari", round2(k[2]) }, { "satisTutari", round2(k[3]) },
            { "iadeTutari", round2(k[4]) }, { "indirimTutari", round2(k[6]) }, { "satinalmaTutari", round2(k[5]) } });
    }
    return Reply::envelope(out);
}

// ---- production ---------------------------------------------------------------------------------

Reply uretimRaporu(const DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Aralik aralik = aralikOf(body, "tarih1", "tarih2");
    const std::optional<qint64> durum = filtre(body, "durum");
    const std::optional<qint64> depo = filtre(body, "depoId");
    const QString aranan = arananOf(body);
    // Scrap per production order, gathered up front so that the movement table is walked once and
    // not for each order. Kind 11 marks the scrap vouchers, and their fisId is matched against the
    // order's id below. The report's date range does not limit them.
    QHash<qint64, double> fire;
    for (const Json &h : s.rows(u"StokHareket"_s))
        if (intIn(h, "fisTur") == 11)
            fire[intIn(h, "fisId").value_or(0)] += realIn(h, "miktar");
    JsonArray out;
    for (const Json &e : s.rows(u"UretimEmri"_s)) {
        const JsonObject &o = e.as_object();
        // An order without a state counts as state 0 for the filter, as it does in the output. One
        // without a warehouse fails any warehouse filter that is set.
        if ((durum && intIn(o, "durum").value_or(0) != *durum) || (depo && intIn(o, "depoId") != depo)
            || !aralik.icinde(tarihOf(textIn(o, "tarih"))))
            continue;
        const auto urun = s.get(u"Stok"_s, intIn(o, "anaUrunId").value_or(0));
        const auto recete = s.get(u"Recete"_s, intIn(o, "receteId").value_or(0));
        const auto depoRow = s.get(u"Depo"_s, intIn(o, "depoId").value_or(0));
        if (!arananIcinde(aranan, { textIn(o, "fisNo"), urun ? textIn(*urun, "kod") : QString(), urun ? textIn(*urun, "aciklama") : QString() }))
            continue;
        const double planlanan = realIn(o, "planlananMiktar");
        const double uretilen = realIn(o, "uretilenMiktar");
        // An order without scrap vouchers gets 0.
        const double f = fire.value(rowId(o));
        // Efficiency is produced over planned, and the scrap rate is scrap over produced plus
        // scrap: 100 planned, 90 made and 10 scrapped give 90 and 10 percent. An order with
        // nothing planned, or with nothing made or scrapped, shows 0 for the rate concerned.
        out.push_back(JsonObject { { "id", rowId(o) }, { "durum", intIn(o, "durum").value_or(0) },
            { "tarih", json::fromQString(textIn(o, "tarih")) }, { "fisNo", json::fromQString(textIn(o, "fisNo")) },
            { "urunKodu", uye(urun, "kod") }, { "urunAdi", uye(urun, "aciklama") }, { "receteAdi", uye(recete, "receteAdi") },
            { "depoAdi", uye(depoRow, "depoAdi") }, { "planlananMiktar", planlanan }, { "uretilenMiktar", uretilen },
            { "verimlilikOrani", yuzde(uretilen, planlanan) }, { "fireMiktar", round2(f) },
            { "fireOrani", yuzde(f, uretilen + f) }, { "birimAciklamasi", uye(urun, "birimAciklamasi") },
            { "aciklama", json::fromQString(textIn(o, "aciklama")) } });
    }
    return Reply::envelope(out);
}

} // namespace rapor

// Binds each path to its report. The handlers are stored and run later, so whatever they hold must
// still exist then.
void raporRoutes(DemoStore &store)
{
    using namespace rapor;
    // The handlers copy this pointer, so they do not depend on this function's locals. The store
    // itself has to stay at its address for as long as the handlers can be called.
    DemoStore *s = &store;
    store.addOperation(u"/FinansRapor/GenelDurumRaporu"_s, [s](const Request &) { return genelDurum(*s); });
    store.addOperation(u"/FinansRapor/KasaHareketleriDokumu"_s, [s](const Request &r) {
        // The values fill Defter in order: movement table, owner key, voucher table, owner table,
        // name key. A swapped pair would still compile, since all five are text.
        return dokum(*s, r, { "KasaHareket", "kasaId", "KasaFis", "Kasa", "kasaAciklamasi" });
    });
    store.addOperation(u"/FinansRapor/BankaHareketleriDokumu"_s, [s](const Request &r) {
        return dokum(*s, r, { "BankaHareket", "bankaId", "BankaFis", "Banka", "bankaHesapAdi" });
    });
    store.addOperation(u"/FinansRapor/CekSenetRaporu"_s, [s](const Request &r) { return cekSenetRaporu(*s, r); });
    store.addOperation(u"/FinansRapor/CekSenetYaslandirmaRaporu"_s, [s](const Request &r) { return yaslandirma(*s, r); });
    store.addOperation(u"/Rapor/CariBorcAlacakDurum"_s, [s](const Request &r) { return borcAlacak(*s, r); });
    store.addOperation(u"/Rapor/CariHesapOzeti"_s, [s](const Request &r) { return hesapOzeti(*s, r); });
    store.addOperation(u"/Rapor/CiroRaporu"_s, [s](const Request &r) { return ciro(*s, r); });
    // 8 is the document kind of the sales report and 1, on the next path, that of the purchases.
    // These are the same numbers turOf uses for stock movements.
    store.addOperation(u"/Rapor/AylaraGoreSatisToplamlari"_s, [s](const Request &r) { return aylikToplamlar(*s, r, 8); });
    store.addOperation(u"/Rapor/AylaraGoreSatinalmaToplamlari"_s, [s](const Request &r) { return aylikToplamlar(*s, r, 1); });
    store.addOperation(u"/Rapor/StokKarlilikRaporu"_s, [s](const Request &r) { return stokKarlilik(*s, r); });
    store.addOperation(u"/Rapor/AylaraGoreKarlilik"_s, [s](const Request &r) { return aylikKarlilik(*s, r); });
    store.addOperation(u"/Dashboard/StokDepoPivot"_s, [s](const Request &) { return depoPivot(*s); });
    store.addOperation(u"/Rapor/AyrintiliSatisRaporu"_s, [s](const Request &r) { return ayrintiliSatis(*s, r); });
    store.addOperation(u"/Rapor/UretimRaporu"_s, [s](const Request &r) { return uretimRaporu(*s, r); });
}

} // namespace servis
