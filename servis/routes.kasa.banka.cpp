// Cash and bank vouchers.
//
// A cash voucher ("KasaFis") or bank voucher ("BankaFis") posts one movement per box or bank it
// moves ("KasaHareket" / "BankaHareket": "kasaId" or "bankaId", "borc" in, "alacak" out; a
// transfer posts out of the source and into the target), and, for the kinds that name an account,
// the account's movement ("CariHareket", "modulId" 3 cash / 2 bank, "belgeId" the voucher). The
// boxes' and banks' "borc", "alacak" and "bakiye" are summed from their movements.
//   "/Belge/KasaFisleri", "/Belge/BankaFisleri" {"aranan", "kasaId" (the bank's id on the bank
//       list), "tarih1", "tarih2", "fisTur", "tutarMin", "tutarMax", "cariId"}: -1 means any;
//       rows carry the box's or bank's code and name and the account's code and title;
//   "/Belge/KasaFisGetirId", "/Belge/KasaFisiOlustur", "/Belge/KasaFisSil" and the bank's three:
//       the vouchers (an id below 1 adds).
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Which way a kind moves the box or bank: +1 in, -1 out, 0 a transfer.
int kasaYonu(qint64 fisTur)
{
    switch (fisTur) {
    case 1:
    case 3:
        return 1;
    case 8:
        return 0;
    default:
        return -1; // 2, 4, 7
    }
}

int bankaYonu(qint64 fisTur)
{
    switch (fisTur) {
    case 1:
    case 4:
    case 11:
    case 15:
        return 1;
    case 3:
        return 0;
    default:
        return -1; // 2, 5, 10, 12, 16
    }
}

// The kinds that carry an account: +1 the account pays us (credit), -1 we pay it (debit).
int kasaCariYonu(qint64 fisTur)
{
    return fisTur == 1 ? 1 : fisTur == 2 ? -1 : 0;
}

int bankaCariYonu(qint64 fisTur)
{
    return (fisTur == 4 || fisTur == 15) ? 1 : (fisTur == 5 || fisTur == 16) ? -1 : 0;
}

struct Tur {
    const char *table; // the voucher table
    const char *movements; // the box's or bank's movement table
    const char *owner; // "kasaId" / "bankaId"
    const char *target; // "virmanKasaId" / "virmanBankaId"
    int modulId; // of the account movement
    int (*yon)(qint64);
    int (*cariYon)(qint64);
    const char *name; // of the kinds, for the account movement
};

const Tur kKasa { "KasaFis", "KasaHareket", "kasaId", "virmanKasaId", 3, kasaYonu, kasaCariYonu, "Kasa Fişi" };
const Tur kBanka { "BankaFis", "BankaHareket", "bankaId", "virmanBankaId", 2, bankaYonu, bankaCariYonu, "Banka Fişi" };

JsonObject hareket(const JsonObject &fis, const char *owner, qint64 id, double tutar, bool giris)
{
    JsonObject r;
    r["id"] = 0;
    r[owner] = id;
    r["fisId"] = rowId(fis);
    r["tarih"] = fis.contains("tarih") ? fis.at("tarih") : Json(nullptr);
    r["borc"] = giris ? tutar : 0.0;
    r["alacak"] = giris ? 0.0 : tutar;
    return r;
}

void registerVouchers(DemoStore &store, const Tur &t, const QString &listPath, const QString &getPath, const QString &savePath,
    const QString &deletePath, const QString &ownerTable, const QStringList &ownerMembers)
{
    const QString owner = QString::fromLatin1(t.owner);
    store.registerEntity(QString::fromLatin1(t.table), listPath, getPath, savePath, deletePath)
        .join(owner, ownerTable, ownerMembers)
        .join(u"cariId"_s, u"Cari"_s, { u"cariKodu"_s, u"cariUnvani"_s })
        .searchIn({ u"fisNo"_s, u"belgeNo"_s, u"aciklama"_s, u"cariKodu"_s, u"cariUnvani"_s, u"ozelKod"_s })
        .intFilter(u"kasaId"_s, owner)
        .intFilter(u"fisTur"_s, u"fisTur"_s)
        .intFilter(u"cariId"_s, u"cariId"_s)
        .dateRange(u"tarih1"_s, u"tarih2"_s, u"tarih"_s)
        // -1 (or missing) leaves a bound open.
        .where([](const Json &body, const JsonObject &row) {
            const double tutar = realIn(row, "tutar");
            const Json *min = json::member(body, "tutarMin");
            const Json *max = json::member(body, "tutarMax");
            const auto bound = [](const Json *v) -> std::optional<double> {
                if (!v || !(v->is_number()))
                    return std::nullopt;
                const double d = v->to_number<double>();
                return d == -1 ? std::nullopt : std::optional<double>(d);
            };
            const auto lo = bound(min);
            const auto hi = bound(max);
            return (!lo || tutar >= *lo) && (!hi || tutar <= *hi);
        })
        .orderBy(u"tarih"_s)
        .defaults({ { "cariId", 0 }, { "dovizTuru", 0 } })
        .onSave([](JsonObject &fis, const Json &, bool) {
            for (const char *m : { "tutar", "dovizliTutar", "dovizKuru" })
                fis[m] = realIn(fis, m);
        })
        .postsTo(QString::fromLatin1(t.movements),
            [t](const DemoStore &, const JsonObject &fis, const JsonArray &) {
                const qint64 tur = intIn(fis, "fisTur").value_or(0);
                const double tutar = realIn(fis, "tutar");
                const qint64 kaynak = intIn(fis, t.owner).value_or(0);
                JsonArray out;
                if (kaynak <= 0)
                    return out;
                const int yon = t.yon(tur);
                if (yon != 0) {
                    out.push_back(hareket(fis, t.owner, kaynak, tutar, yon > 0));
                } else {
                    out.push_back(hareket(fis, t.owner, kaynak, tutar, false));
                    if (const qint64 hedef = intIn(fis, t.target).value_or(0); hedef > 0)
                        out.push_back(hareket(fis, t.owner, hedef, tutar, true));
                }
                return out;
            })
        .postsTo(u"CariHareket"_s, [t](const DemoStore &, const JsonObject &fis, const JsonArray &) {
            const qint64 tur = intIn(fis, "fisTur").value_or(0);
            const qint64 cariId = intIn(fis, "cariId").value_or(0);
            const int yon = t.cariYon(tur);
            JsonArray out;
            if (cariId <= 0 || yon == 0)
                return out;
            const double tutar = realIn(fis, "tutar");
            JsonObject r;
            r["id"] = 0;
            r["tarih"] = fis.contains("tarih") ? fis.at("tarih") : Json(nullptr);
            r["modulId"] = t.modulId;
            r["belgeId"] = rowId(fis);
            r["cariId"] = cariId;
            r["fisTur"] = tur;
            r["fisTurAciklama"] = t.name;
            for (const char *m : { "fisNo", "belgeNo", "ozelKod", "yetkiKod", "aciklama" })
                r[m] = json::fromQString(textIn(fis, m));
            r["borc"] = yon < 0 ? tutar : 0.0;
            r["alacak"] = yon < 0 ? 0.0 : tutar;
            r["tutar"] = tutar;
            r["girisCikisTur"] = yon < 0 ? 1 : 0;
            out.push_back(r);
            return out;
        });

    // The box's or bank's balance follows its movements.
    store.entity(ownerTable)->totals({ .table = QString::fromLatin1(t.movements),
        .key = owner,
        .sums = { { u"borc"_s, Totals::member(u"borc"_s) }, { u"alacak"_s, Totals::member(u"alacak"_s) } },
        .then = [](JsonObject &row) { row["bakiye"] = round2(realIn(row, "borc") - realIn(row, "alacak")); } });
}

} // namespace

void kasaBankaRoutes(DemoStore &store)
{
    registerVouchers(store, kKasa, u"/Belge/KasaFisleri"_s, u"/Belge/KasaFisGetirId"_s, u"/Belge/KasaFisiOlustur"_s,
        u"/Belge/KasaFisSil"_s, u"Kasa"_s, { u"kasaKodu"_s, u"kasaAciklamasi"_s });
    registerVouchers(store, kBanka, u"/Belge/BankaFisleri"_s, u"/Belge/BankaFisGetirId"_s, u"/Belge/BankaFisiOlustur"_s,
        u"/Belge/BankaFisSil"_s, u"Banka"_s, { u"bankaKodu"_s, u"bankaAdi"_s });
}

} // namespace servis
