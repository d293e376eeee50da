// The demo firm's cash and bank vouchers. The accounts' seeded cash collections and bank transfers
// become vouchers (same id, date and number), which post the movements back; opening and expense
// vouchers then bring each box and bank to its seeded "borc" and "alacak".
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

#include <map>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Rebuilds the seeded cash and bank movements as vouchers and then evens out the balances. Rows of
// CariHareket with modulId 2 or 3 are replaced by KasaFis and BankaFis records, and four fixed
// vouchers are added whose account movements are removed again. Along the way four maps sum up,
// per box or bank id, what came in and what went out. The last step compares these sums with the
// stored borc and alacak and saves a voucher for each gap, so it must come after everything that
// adds to the maps. Accounts' movements, boxes and banks have to be seeded beforehand.
struct Hedef {
    qint64 id;
    double borc;
    double alacak;
};

} // namespace

void kasaBankaSeed(DemoStore &s)
{
    std::map<qint64, double> kasaGiris;
    std::map<qint64, double> bankaGiris;
    std::map<qint64, double> kasaCikis;
    std::map<qint64, double> bankaCikis;
    // Collections of the account seed: modulId 3 into box 1, modulId 2 into bank 1 (odd ids) or 2.
    std::vector<JsonObject> eskiler;
    // The rows are copied out first, because the next loop removes from and adds to this same
    // table, which must not happen while walking it.
    for (const Json &h : s.rows(u"CariHareket"_s)) {
        const auto modul = intIn(h, "modulId");
        if (h.is_object() && (modul == 2 || modul == 3))
            eskiler.push_back(h.as_object());
    }
    for (const JsonObject &h : eskiler) {
        // The old movement goes before the voucher is saved; as the save posts a movement of its
        // own, keeping both would count the amount twice in the account.
        s.remove(u"CariHareket"_s, rowId(h));
        const bool kasa = intIn(h, "modulId") == 3;
        const qint64 belgeId = intIn(h, "belgeId").value_or(0);
        // Takes whichever side is filled, alacak first, so the voucher gets one positive amount.
        const double tutar = realIn(h, "alacak") > 0 ? realIn(h, "alacak") : realIn(h, "borc");
        JsonObject f;
        // The voucher takes over the movement's belgeId as its id. This id, not the row's own,
        // also picks the bank below: 7 goes to bank 1, 8 to bank 2.
        f["id"] = belgeId;
        f["fisTur"] = kasa ? 1 : 4;
        f["tarih"] = h.contains("tarih") ? h.at("tarih") : Json(nullptr);
        f["fisNo"] = json::fromQString(textIn(h, "fisNo"));
        f["belgeNo"] = json::fromQString(textIn(h, "belgeNo"));
        const qint64 sahip = kasa ? 1 : (belgeId % 2 ? 1 : 2);
        f[kasa ? "kasaId" : "bankaId"] = sahip;
        f["cariId"] = intIn(h, "cariId").value_or(0);
        f["tutar"] = tutar;
        f["dovizliTutar"] = 0.0;
        f["dovizKuru"] = 0.0;
        f["dovizTuru"] = 0;
        f["aciklama"] = json::fromQString(textIn(h, "aciklama"));
        f["ozelKod"] = "";
        f["yetkiKod"] = "";
        f[kasa ? "virmanKasaId" : "virmanBankaId"] = 0;
        s.save(kasa ? u"KasaFis"_s : u"BankaFis"_s, f);
        (kasa ? kasaGiris : bankaGiris)[sahip] += tutar;
    }

    // Vouchers the print tests read.
    s.save(u"BankaFis"_s,
        {{"id", 1}, {"cariUnvani", "Anadolu Gıda Dağıtım A.Ş."}, {"cariKodu", "C0001"}, {"bankaKodu", "BNK001"},
            {"bankaAdi", "Ziraat Bankası"}, {"bankaHesapAdi", "Şirket Ana Hesabı"}, {"bankaIban", "TR330001000123456789012345"},
            {"fisTur", 4}, {"girisCikisTur", 1}, {"tarih", "2026-12-02T10:15:00"}, {"fisNo", "BNK2026000001"}, {"belgeNo", ""},
            {"cariId", 1}, {"bankaId", 1}, {"ozelKod", ""}, {"yetkiKod", ""}, {"tutar", 18500.0}, {"dovizliTutar", 0.0},
            {"dovizKuru", 1.0}, {"dovizTuru", 0}, {"aciklama", "Kasım faturası tahsilatı"}});
    // fisTur 5 here and 7 in the second cash voucher are outgoing: the sums below put 7250 into
    // bankaCikis[2] and 420 into kasaCikis[2]. The other two fixed vouchers add 18500 to
    // bankaGiris[1] and 1250 to kasaGiris[1].
    s.save(u"BankaFis"_s,
        {{"id", 2}, {"cariUnvani", "Güneş Ambalaj San. Tic. Ltd. Şti."}, {"cariKodu", "C0007"}, {"bankaKodu", "BNK002"},
            {"bankaAdi", "Garanti BBVA"}, {"bankaHesapAdi", "POS Tahsilat Hesabı"}, {"fisTur", 5}, {"girisCikisTur", 2},
            {"tarih", "2026-12-08T14:40:00"}, {"fisNo", "BNK2026000002"}, {"cariId", 7}, {"bankaId", 2}, {"tutar", 7250.0},
            {"aciklama", "Ambalaj ödemesi"}});
    s.save(u"KasaFis"_s,
        {{"kasaKodu", "KSA001"}, {"kasaAciklamasi", "Merkez Kasa"}, {"cariKodu", "C0005"}, {"cariUnvani", "Mehmet Yılmaz"},
            {"id", 1}, {"fisTur", 1}, {"girisCikisTur", 1}, {"tarih", "2026-12-05T09:30:00"}, {"fisNo", "KSA2026000001"},
            {"cariId", 5}, {"kasaId", 1}, {"tutar", 1250.0}, {"aciklama", "Nakit tahsilat"}});
    s.save(u"KasaFis"_s,
        {{"kasaKodu", "KSA002"}, {"kasaAciklamasi", "Ankara Şube Kasası"}, {"id", 2}, {"fisTur", 7}, {"girisCikisTur", 2},
            {"tarih", "2026-12-10T17:05:00"}, {"fisNo", "KSA2026000002"}, {"kasaId", 2}, {"tutar", 420.0},
            {"aciklama", "Kırtasiye gideri"}});
    // They keep the accounts at their seeded figures: their account movements are taken back.
    std::vector<qint64> geriAlinan;
    for (const Json &h : s.rows(u"CariHareket"_s)) {
        const auto modul = intIn(h, "modulId");
        // Ids 1 and 2 belong to the fixed vouchers, so the vouchers rebuilt from the account seed
        // need ids above 2 or they would lose their movements here. A row without belgeId reads as
        // 0 and is taken as well.
        if ((modul == 2 || modul == 3) && intIn(h, "belgeId").value_or(0) <= 2)
            geriAlinan.push_back(intIn(h, "id").value_or(0));
    }
    // Removal waits until the search is done, again so that the table does not change under the
    // loop.
    for (const qint64 id : geriAlinan)
        s.remove(u"CariHareket"_s, id);
    for (const char *t : { "KasaFis", "BankaFis" }) {
        for (const Json &f : s.rows(QString::fromLatin1(t))) {
            const qint64 id = intIn(f, "id").value_or(0);
            // Vouchers with higher ids were already added to the sums when they were rebuilt;
            // counting them here would double them.
            if (id > 2)
                continue;
            const auto sahip = intIn(f, t[0] == 'K' ? "kasaId" : "bankaId").value_or(0);
            const double tutar = realIn(f, "tutar");
            const qint64 tur = intIn(f, "fisTur").value_or(0);
            auto &giris = t[0] == 'K' ? kasaGiris : bankaGiris;
            auto &cikis = t[0] == 'K' ? kasaCikis : bankaCikis;
            // 1 is the incoming kind of the cash vouchers and 4 that of the bank vouchers; other
            // kinds count as outgoing.
            if (tur == 1 || tur == 4)
                giris[sahip] += tutar;
            else
                cikis[sahip] += tutar;
        }
    }

    // Openings are dated 90 days back at 08:00 and expenses 20 days back at 17:00, so an opening
    // comes before the expenses.
    const QDateTime acilis = s.now().addDays(-90).date().startOfDay().addSecs(8 * 3600);
    const QDateTime gider = s.now().addDays(-20).date().startOfDay().addSecs(17 * 3600);
    // One counter serves both prefixes, so a number is not used twice even across KAS and BNK. It
    // is raised only when a voucher is really saved; the first becomes 000001000 after its prefix.
    qint64 no = 1000;
    auto fis = [&](bool kasa, qint64 sahip, int tur, double tutar, const QDateTime &tarih, const QString &aciklama) {
        // A gap this small would round to 0.00 and make an empty voucher. Negative gaps end here
        // too: where the vouchers already exceed the seeded figure, nothing is saved to lower it.
        if (tutar <= 0.004)
            return;
        JsonObject f;
        f["id"] = 0;
        f["fisTur"] = tur;
        f["tarih"] = json::fromQString(tarih.toString(Qt::ISODate));
        f["fisNo"] = json::fromQString((kasa ? u"KAS%1"_s : u"BNK%1"_s).arg(no++, 9, 10, QChar(u'0')));
        f["belgeNo"] = "";
        f[kasa ? "kasaId" : "bankaId"] = sahip;
        f["cariId"] = 0;
        f["tutar"] = round2(tutar);
        f["dovizliTutar"] = 0.0;
        f["dovizKuru"] = 0.0;
        f["dovizTuru"] = 0;
        f["aciklama"] = json::fromQString(aciklama);
        f["ozelKod"] = "";
        f["yetkiKod"] = "";
        f[kasa ? "virmanKasaId" : "virmanBankaId"] = 0;
        s.save(kasa ? u"KasaFis"_s : u"BankaFis"_s, f);
    };
    // The seeded figures of the boxes and banks (seed.tanimlar.cpp).
    for (const Json &k : std::vector<Json>(s.rows(u"Kasa"_s).begin(), s.rows(u"Kasa"_s).end())) {
        const qint64 id = intIn(k, "id").value_or(0);
        // A box with borc 10000 and 4000 already collected would get an opening voucher of 6000. A
        // box without vouchers has no map entry; the lookup then creates one with 0, and the full
        // figure becomes the opening.
        fis(true, id, 3, realIn(k, "borc") - kasaGiris[id], acilis, u"Açılış"_s);
        fis(true, id, 7, realIn(k, "alacak") - kasaCikis[id], gider, u"Genel giderler"_s);
    }
    for (const Json &b : std::vector<Json>(s.rows(u"Banka"_s).begin(), s.rows(u"Banka"_s).end())) {
        const qint64 id = intIn(b, "id").value_or(0);
        // Bank vouchers use other kinds than cash ones: 1 for the incoming gap and 2 for the
        // outgoing one. Both are booked as openings, whereas a box's outgoing gap is booked as
        // general expenses.
        fis(false, id, 1, realIn(b, "borc") - bankaGiris[id], acilis, u"Açılış"_s);
        fis(false, id, 2, realIn(b, "alacak") - bankaCikis[id], acilis, u"Açılış"_s);
    }
}

} // namespace servis
