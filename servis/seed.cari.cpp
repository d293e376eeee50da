// The demo firm's accounts and their movements: a cash and a bank collection for each account's
// credit; the documents' seed makes two sales invoices for its debit, so the balances summed from the
// movements are the ones below.
#include "servis/cari.h"
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Saves the account cards. The borc and alacak columns are more than display values:
// seedMovements() splits alacak into collections and belgeSeed() makes invoices from borc, so
// changing a figure here changes the movements and documents as well. The balance is debit minus
// credit and may be negative: 12750 - 20000 gives -7250 for account 2.
void seedAccounts(DemoStore &s)
{
    struct C {
        int id, aktif, kartTipi;
        const char *kod, *unvan, *yetki, *ozelKod, *adres, *ilce, *sehir, *tel, *vd, *vn, *eposta, *yetkili;
        double borc, alacak;
        int efatura;
    };
    const C rows[] = {
        { 1, 1, 1, "C0001", "Anadolu Gıda Dağıtım A.Ş.", "A1", "TOPTAN", "Alemdağ Cad. No: 120", "Ümraniye", "İstanbul",
            "0216 444 12 12", "Ümraniye", "0680012345", "muhasebe@anadolugida.test", "Kemal Aksoy", 52450.75, 34000.0, 1 },
        { 2, 1, 3, "C0002", "Ege Tarım Ürünleri Ltd. Şti.", "A2", "TOPTAN", "Ankara Cad. No: 45", "Bornova", "İzmir",
            "0232 444 23 23", "Bornova", "3250098765", "info@egetarim.test", "Deniz Ergin", 12750.0, 20000.0, 1 },
        { 3, 1, 2, "C0003", "Karadeniz Fındık Kooperatifi", "A1", "BAYI", "Sahil Yolu No: 8", "Ortahisar", "Trabzon",
            "0462 444 34 34", "Karadeniz", "5430011223", "satis@karadenizfindik.test", "Murat Şen", 8800.0, 8800.0, 0 },
        { 4, 1, 1, "C0004", "Başkent Market Zinciri", "A2", "TOPTAN", "Tunalı Hilmi Cad. No: 60", "Çankaya", "Ankara",
            "0312 444 45 45", "Çankaya", "1470022334", "tedarik@baskentmarket.test", "Elif Güneş", 41100.4, 9000.0, 1 },
        { 5, 1, 1, "C0005", "Mehmet Yılmaz", "A1", "PERAKENDE", "Cumhuriyet Mah. 15. Sk. No: 4", "Osmangazi", "Bursa",
            "0532 111 22 33", "Osmangazi", "", "mehmet.yilmaz@eposta.test", "", 1250.0, 0.0, 0 },
        { 6, 1, 1, "C0006", "Akdeniz Otelcilik A.Ş.", "A2", "TOPTAN", "Lara Yolu No: 210", "Muratpaşa", "Antalya",
            "0242 444 56 56", "Antalya Kurumlar", "0120033445", "satinalma@akdenizotel.test", "Canan Yıldız", 19870.0, 10000.0,
            1 },
        { 7, 1, 2, "C0007", "Güneş Ambalaj San. Tic. Ltd. Şti.", "A1", "", "GOSB 700. Sk. No: 12", "Gebze", "Kocaeli",
            "0262 444 67 67", "Gebze", "4090044556", "siparis@gunesambalaj.test", "Okan Tekin", 6600.0, 22000.0, 1 },
        { 8, 0, 1, "C0008", "Doğu Lojistik ve Taşımacılık", "A2", "", "Terminal Cad. No: 3", "Yakutiye", "Erzurum",
            "0442 444 78 78", "Aziziye", "3010055667", "info@dogulojistik.test", "Serkan Polat", 0.0, 0.0, 0 },
        { 9, 1, 2, "C0009", "Çiftlik Süt Ürünleri Ltd. Şti.", "A1", "BAYI", "Organize Sanayi 4. Cad. No: 9", "Selçuklu", "Konya",
            "0332 444 89 89", "Selçuk", "2400066778", "muhasebe@ciftliksut.test", "Hülya Kara", 15800.0, 20000.5, 1 },
        { 10, 1, 1, "C0010", "Perakende Müşteri", "", "PERAKENDE", "Atatürk Cad. No: 42", "Kadıköy", "İstanbul", "", "",
            "11111111111", "", "", 0.0, 0.0, 0 },
    };
    for (const C &c : rows) {
        JsonObject r { { "id", c.id }, { "aktif", c.aktif }, { "kartTipi", c.kartTipi }, { "cariKodu", c.kod },
            { "cariUnvani", c.unvan }, { "cariOzelKod", c.ozelKod }, { "cariYetkiKodu", c.yetki }, { "cariAdres", c.adres },
            { "cariIlce", c.ilce }, { "cariSehir", c.sehir }, { "cariUlke", "Türkiye" }, { "cariTelefon", c.tel },
            { "cariVergiDairesi", c.vd }, { "cariVergiNo", c.vn }, { "cariSahisSirketi", 0 }, { "cariEposta", c.eposta },
            { "cariYetkili", c.yetkili }, { "cariEfatura", c.efatura }, { "cariDovizTipi", 0 },
            { "cariRiskLimiti", c.kartTipi == 2 ? 0.0 : 100000.0 }, { "cariRiskAsimKontrol", 0 }, { "cariVadeGunSayisi", 30 },
            { "b2bAktif", 0 }, { "cariIndirimOrani", 0.0 }, { "borc", c.borc }, { "alacak", c.alacak },
            { "bakiye", c.borc - c.alacak } };
        // The one account kept as a person: it has a first name, a surname and a cariTckNo, and
        // its empty tax number is replaced by null.
        if (c.id == 5) {
            r["cariSahisSirketi"] = 1;
            r["cariTckNo"] = "12345678901";
            r["cariAdi"] = "Mehmet";
            r["cariSoyadi"] = "Yılmaz";
            r["cariVergiNo"] = nullptr;
        }
        if (c.id == 10)
            r["cariTckNo"] = "11111111111";
        // Built from the domain of the account's own e-mail, the part after the "@", so an account
        // flagged for e-invoices needs a cariEposta.
        if (c.efatura)
            r["cariEfaturaPk"] = json::fromQString(u"urn:mail:defaultpk@"_s + QString::fromUtf8(c.eposta).section(u'@', 1));
        // Brings each row to the member order of kCariKeys, with null for the listed members not
        // set above.
        s.save(u"Cari"_s, withMembers(kCariKeys, r));
    }
}

// Books two credit movements, cash and bank, for each account with a credit. Movement ids and the
// two voucher numbers are separate counters, and the voucher counters advance only for accounts
// that have a credit: account 5 has none, so account 6 gets the fifth cash number, KAS000000005.
void seedMovements(DemoStore &s)
{
    const QDateTime now = s.now();
    qint64 id = 1;
    qint64 kasaNo = 1;
    qint64 bankaNo = 1;
    auto hareket = [&](qint64 cariId, int modulId, qint64 belgeId, const char *tur, const QString &fisNo, double tutar, bool borc,
                       int gunOnce, const QString &aciklama) {
        JsonObject r;
        r["id"] = id++;
        // The time of day follows from the age, seven minutes past 9:00 for each day back: 12 days
        // ago gives 10:24, 49 days ago 14:43. Up to 128 days the time stays within its day; an
        // older movement would slip into the next one.
        r["tarih"] = json::fromQString(
            now.addDays(-gunOnce).date().startOfDay().addSecs(9 * 3600 + gunOnce * 420).toString(Qt::ISODate));
        r["modulId"] = modulId;
        r["belgeId"] = belgeId;
        r["cariId"] = cariId;
        r["fisTurAciklama"] = tur;
        r["fisNo"] = json::fromQString(fisNo);
        r["belgeNo"] = json::fromQString(fisNo);
        r["ozelKod"] = "";
        r["yetkiKod"] = "";
        // The amount goes to one side and the other gets 0, with girisCikisTur following the same
        // flag, so summing both columns gives the balance.
        r["borc"] = borc ? tutar : 0.0;
        r["alacak"] = borc ? 0.0 : tutar;
        r["tutar"] = tutar;
        r["girisCikisTur"] = borc ? 1 : 0;
        r["aciklama"] = json::fromQString(aciklama);
        s.save(u"CariHareket"_s, r);
    };
    // Walks a copy of the rows, so the saves made inside the loop cannot disturb it.
    for (const Json &c : std::vector<Json>(s.rows(u"Cari"_s).begin(), s.rows(u"Cari"_s).end())) {
        if (!c.is_object())
            continue;
        const qint64 cariId = intIn(c, "id").value_or(0);
        const double alacak = realIn(c, "alacak");
        if (alacak > 0) {
            // The bank share is what remains after the rounded cash share, not a rounded 60%, so
            // the two add up to the credit: 20000.5 gives 8000.2 in cash and 12000.3 by bank.
            const double nakit = round2(alacak * 0.4);
            hareket(cariId, 3, 200 + kasaNo, "Nakit Tahsilat", u"KAS%1"_s.arg(kasaNo, 9, 10, QChar(u'0')), nakit, false,
                50 - int(cariId), u"Kasa tahsilatı"_s);
            ++kasaNo;
            // The age shrinks as the account id grows, which spreads the dates. It drops below 0
            // from id 26 on here, and from id 51 on for the cash movement, which would date them
            // in the future.
            hareket(cariId, 2, 300 + bankaNo, "Gelen Havale", u"BNK%1"_s.arg(bankaNo, 9, 10, QChar(u'0')), round2(alacak - nakit),
                false, 12 - int(cariId) / 2, u"Banka havalesi"_s);
            ++bankaNo;
        }
    }
}

} // namespace

void cariSeed(DemoStore &s)
{
    // Has to come first: seedMovements() reads the accounts back from the store and books nothing
    // when there are none.
    seedAccounts(s);
    seedMovements(s);
}

} // namespace servis
