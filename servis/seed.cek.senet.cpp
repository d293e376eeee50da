// The demo firm's cheques and notes: papers of every kind and state, one endorsed on.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

// Expands a compact table of papers into CekSenet records and saves them one by one. Dates are
// kept as day offsets from the store's clock, so the papers keep their age relative to it. Rows 7
// and 8 are the two sides of one endorsement: same bank, serial number, amount and due day, with
// row 8 pointing back to 7 through ilgili.
void cekSenetSeed(DemoStore &s)
{
    const QDateTime now = s.now();
    // Drops the time of day, so the stored dates stand at the start of their day; a negative
    // offset lies in the past.
    auto gun = [&](int gunSonra) { return json::fromQString(now.addDays(gunSonra).date().startOfDay().toString(Qt::ISODate)); };
    struct P {
        qint64 id;
        int tip;
        int durum;
        qint64 cariId;
        double tutar;
        int kayit; // days from now
        int vade;
        const char *banka;
        const char *seri;
        qint64 ilgili;
    };
    const P papers[] = {
        { 1, 1, 1, 1, 15000.0, -20, 25, "Ziraat Bankası", "A-100231", 0 },
        { 2, 1, 2, 2, 8250.5, -40, 5, "Garanti BBVA", "G-552301", 0 },
        { 3, 1, 3, 3, 4300.0, -75, -15, "Türkiye İş Bankası", "I-889120", 0 },
        { 4, 1, 4, 4, 2750.0, -60, -10, "Akbank", "K-120045", 0 },
        { 5, 2, 1, 5, 6000.0, -10, 50, "", "S-0007", 0 },
        { 6, 2, 3, 6, 3200.0, -90, -30, "", "S-0003", 0 },
        { 7, 1, 5, 2, 12500.0, -30, 20, "Yapı Kredi", "Y-774512", 0 },
        { 8, 3, 1, 7, 12500.0, -5, 20, "Yapı Kredi", "Y-774512", 7 },
        { 9, 3, 2, 8, 9800.0, -15, 12, "Halkbank", "H-330190", 0 },
        { 10, 4, 1, 9, 5400.0, -8, 40, "", "S-1102", 0 },
        { 11, 4, 4, 10, 1850.0, -50, -5, "", "S-1088", 0 },
    };
    for (const P &p : papers) {
        JsonObject r;
        r["id"] = p.id;
        // 0 in the table means no linked paper and becomes null here; bagliCekSenetId further down
        // is left out altogether in that case.
        r["ilgiliCekSenetId"] = p.ilgili ? Json(p.ilgili) : Json(nullptr);
        r["cekSenetTipi"] = p.tip;
        r["cekSenetCariId"] = p.cariId;
        r["cekSenetSonDurum"] = p.durum;
        r["cekSenetSatisElemani"] = 0;
        r["cekSenetPortfoyNo"] = json::fromQString(u"P-%1"_s.arg(p.id, 4, 10, QChar(u'0')));
        r["cekSenetBordroNo"] = json::fromQString(u"B-%1"_s.arg(100 + p.id));
        r["cekSenetSeriNo"] = p.seri;
        r["cekSenetTutar"] = p.tutar;
        r["cekSenetBankaAdi"] = p.banka;
        // An empty bank name leaves branch and account number empty too. The first character is
        // read directly, so banka must never be null. Paper 2 gets account "3002-15838".
        r["cekSenetSube"] = *p.banka ? "Merkez" : "";
        r["cekSenetIban"] = "";
        r["cekSenetHesapNo"] = *p.banka ? json::fromQString(u"%1-%2"_s.arg(3000 + p.id).arg(p.id * 7919)) : Json("");
        r["cekSenetKefil"] = "";
        r["cekSenetAsilBorclu"] = "";
        r["cekSenetTcVergiNo"] = "";
        r["cekSenetOdemeYeri"] = "İstanbul";
        r["cekSenetOzelKod"] = "";
        r["cekSenetYetkiKod"] = "";
        r["cekSenetCiro"] = p.durum == 5 ? 1 : 0;
        r["cekSenetKayitTarihi"] = gun(p.kayit);
        r["cekSenetVadeTarihi"] = gun(p.vade);
        r["cekSenetBasimTarihi"] = gun(p.kayit - 2);
        if (p.ilgili)
            r["bagliCekSenetId"] = p.ilgili;
        s.save(u"CekSenet"_s, r);
    }
}

} // namespace servis
