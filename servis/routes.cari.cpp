// Accounts, their movements and vouchers.
//
// Every movement of an account is a row of "CariHareket" ("id", "tarih", "modulId" 0 voucher,
// 1 document, 2 bank, 3 cash, "belgeId" the posting record, "cariId", "fisTur", "fisTurAciklama",
// "fisNo", "belgeNo", "ozelKod", "yetkiKod", "aciklama", "borc", "alacak", "tutar", "girisCikisTur"
// 1 debit / 0 credit). Vouchers ("CariHesapFisi", one row per debit or credit note as the voucher
// form posts it) post their movement there; later areas post theirs the same way (postsTo).
//   "/CariKart/CariListele", "/CariKart/CariGetirId": accounts with "borc", "alacak" and "bakiye"
//       (borc - alacak) summed from the movements;
//   "/CariKart/CariSil": refuses an account that has movements;
//   "/CariKart/CariHareket" {"aranan", "cariId", "tarih1", "tarih2", "girisCikisTur"}: every movement
//       with the account's code and title, oldest first; "/CariKart/CariHesapFisleri": the vouchers'
//       movements, under the voucher's id;
//   "/CariKart/CariHareketGetirId", "/CariKart/CariHareketEkleGuncelle", "/CariKart/CariHareketSil":
//       the vouchers.
#include "servis/cari.h"
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kHareket = u"CariHareket"_s;

// A voucher's movement.
JsonObject fisHareketi(const JsonObject &fis)
{
    const qint64 fisTur = intIn(fis, "fisTur").value_or(0);
    const double tutar = realIn(fis, "tutar");
    const bool borc = intIn(fis, "girisCikisTur").value_or(fisTur == 1 ? 1 : 0) != 0;
    JsonObject r;
    r["id"] = 0;
    r["tarih"] = fis.contains("tarih") ? fis.at("tarih") : Json(nullptr);
    r["modulId"] = 0;
    r["belgeId"] = rowId(fis);
    r["cariId"] = intIn(fis, "cariId").value_or(0);
    r["fisTur"] = fisTur;
    r["fisTurAciklama"] = fisTur == 1 ? "Borç Dekontu (+)" : fisTur == 2 ? "Alacak Dekontu (-)" : "Cari Fiş";
    for (const char *k : { "fisNo", "belgeNo", "ozelKod", "yetkiKod", "aciklama" })
        r[k] = json::fromQString(textIn(fis, k));
    r["borc"] = borc ? tutar : 0.0;
    r["alacak"] = borc ? 0.0 : tutar;
    r["tutar"] = tutar;
    r["girisCikisTur"] = borc ? 1 : 0;
    return r;
}

std::optional<QString> fisReddi(const DemoStore &s, const JsonObject &fis, bool)
{
    const qint64 cariId = intIn(fis, "cariId").value_or(0);
    if (cariId <= 0 || !s.get(u"Cari"_s, cariId))
        return u"Cari bulunamadı."_s;
    if (intIn(fis, "fisTur").value_or(0) <= 0)
        return u"Fiş türü belirtilmedi."_s;
    const Json *tutar = fis.if_contains("tutar");
    const std::optional<double> t = tutar ? json::numberOf(*tutar) : std::nullopt;
    if (!t || !std::isfinite(*t))
        return u"Tutar geçersiz."_s;
    return std::nullopt;
}

// Flags the card sends as true/false are stored as 1/0, as the service lists them.
void flagsToInts(JsonObject &row)
{
    for (const char *m : { "aktif", "cariSahisSirketi", "cariEfatura", "b2bAktif" }) {
        const auto it = row.find(m);
        if (it != row.end() && it->value().is_bool())
            it->value() = it->value().as_bool() ? 1 : 0;
    }
}

} // namespace

void cariRoutes(DemoStore &store)
{
    store
        .registerEntity(u"Cari"_s, u"/CariKart/CariListele"_s, u"/CariKart/CariGetirId"_s, u"/CariKart/CariEkleGuncelle"_s,
            u"/CariKart/CariSil"_s)
        .searchIn({ u"cariKodu"_s, u"cariUnvani"_s, u"cariVergiNo"_s, u"cariTelefon"_s, u"cariEposta"_s, u"cariSehir"_s,
            u"cariYetkili"_s })
        .textFilter(u"yetkiKodu"_s, u"cariYetkiKodu"_s)
        .specialCodeFilters(u"cariOzelKod"_s)
        .textFilter(u"sehir"_s, u"cariSehir"_s)
        .intFilter(u"aktiflik"_s, u"aktif"_s)
        .authorityCodes(u"cariYetkiKodu"_s)
        .where([](const Json &body, const JsonObject &row) {
            // 0 debtors (positive balance), 1 creditors (negative balance), -1 all.
            const qint64 kind = intIn(body, "cariBorcAlacak").value_or(-1);
            const double bakiye = realIn(row, "bakiye");
            return kind == -1 || (kind == 0 && bakiye > 0) || (kind == 1 && bakiye < 0);
        })
        .limit(250)
        .totals({ .table = kHareket,
            .key = u"cariId"_s,
            .sums = { { u"borc"_s, Totals::member(u"borc"_s) }, { u"alacak"_s, Totals::member(u"alacak"_s) } },
            .then = [](JsonObject &row) { row["bakiye"] = round2(realIn(row, "borc") - realIn(row, "alacak")); } })
        .codes(1, u"cariKodu"_s, u"C"_s)
        .defaults({ { "aktif", 1 } })
        .onSave([](JsonObject &row, const Json &, bool added) {
            flagsToInts(row);
            if (added) {
                for (const char *m : { "borc", "alacak", "bakiye" })
                    row[m] = 0.0;
            }
            row = withMembers(kCariKeys, row);
        })
        .usedBy(kHareket, u"cariId"_s, u"Hareket gören cari silinemez."_s)
        .deletedMessage(u"Cari kart silindi."_s);

    Entity &hareket = store.registerEntity(kHareket, u"/CariKart/CariHareket"_s)
                          .join(u"cariId"_s, u"Cari"_s, { u"cariKodu"_s, u"cariUnvani"_s })
                          .searchIn({ u"fisNo"_s, u"belgeNo"_s, u"aciklama"_s, u"fisTurAciklama"_s, u"cariKodu"_s,
                              u"cariUnvani"_s, u"ozelKod"_s })
                          .intFilter(u"cariId"_s, u"cariId"_s, true)
                          .intFilter(u"girisCikisTur"_s, u"girisCikisTur"_s)
                          .dateRange(u"tarih1"_s, u"tarih2"_s, u"tarih"_s)
                          .orderBy(u"tarih"_s);
    Entity fisler = hareket;
    fisler.where([](const Json &, const JsonObject &row) { return intIn(row, "modulId") == 0; })
        .computed([](const DemoStore &, const Json &, JsonObject &row) { row["id"] = intIn(row, "belgeId").value_or(0); });
    store.registerList(u"/CariKart/CariHesapFisleri"_s, fisler);

    store
        .registerEntity(u"CariHesapFisi"_s, {}, u"/CariKart/CariHareketGetirId"_s, u"/CariKart/CariHareketEkleGuncelle"_s,
            u"/CariKart/CariHareketSil"_s)
        .refuseSave(fisReddi)
        .onSave([](JsonObject &fis, const Json &, bool) { fis["tutar"] = realIn(fis, "tutar"); })
        .postsTo(
            kHareket, [](const DemoStore &, const JsonObject &fis, const JsonArray &) { return JsonArray { fisHareketi(fis) }; });
}

} // namespace servis
