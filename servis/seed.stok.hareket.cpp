// The demo firm's stock movement lines: besides what the seeded documents moved, openings in the
// three warehouses, purchases and till sales, so that each card keeps its demo quantities in and out.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QHash>

#include <boost/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace servis {

void stokHareketSeed(DemoStore &s)
{
    const QDateTime now = s.now();
    auto iso = [](const QDateTime &t) { return json::fromQString(t.toString(Qt::ISODate)); };
    auto gun = [&](int gunOnce, int saat) { return now.addDays(-gunOnce).date().startOfDay().addSecs(saat * 3600); };
    auto hareket = [&](JsonObject row) {
        row["id"] = 0;
        row["netToplam"] = round2(realIn(row, "miktar") * realIn(row, "birimFiyat"));
        s.save(u"StokHareket"_s, std::move(row));
    };

    // What the documents' seed already moved (its invoices, notes and vouchers).
    QHash<qint64, double> satilan;
    QHash<qint64, double> gelen;
    for (const Json &h : s.rows(u"StokHareket"_s)) {
        const qint64 stokId = intIn(h, "stokId").value_or(0);
        (intIn(h, "girisCikisTur").value_or(0) == 1 ? gelen : satilan)[stokId] += realIn(h, "miktar");
    }

    const qint64 tedarikci = s.rows(u"Cari"_s).empty() ? 0 : rowId(s.rows(u"Cari"_s).back().as_object());
    qint64 alisNo = 1;
    for (const Json &st : s.rows(u"Stok"_s)) {
        const JsonObject &kart = st.as_object();
        const qint64 stokId = rowId(kart);
        const double giren = realIn(kart, "giren");
        const double cikan = realIn(kart, "cikan");
        const double fatura = satilan.value(stokId);
        // Openings in the three warehouses, then one purchase making up the rest of what came in
        // (and of what the invoices sold beyond the demo's figure).
        const double acilis1 = std::floor(giren * 0.5);
        const double acilis2 = std::floor(giren * 0.2);
        const double acilis3 = std::floor(giren * 0.1);
        const double alis = giren - acilis1 - acilis2 - acilis3 - gelen.value(stokId) + std::max(0.0, fatura - cikan);
        const double alisFiyati = realIn(kart, "alisFiyati");
        int depo = 1;
        for (double acilis : { acilis1, acilis2, acilis3 }) {
            if (acilis > 0) {
                hareket({ { "tarih", iso(gun(120, 8)) }, { "stokId", stokId }, { "depoId", depo }, { "girisCikisTur", 1 },
                    { "miktar", acilis }, { "birimFiyat", alisFiyati }, { "fisId", -1 }, { "fisTur", 0 },
                    { "fisTurAciklama", "Devir" }, { "fisNo", json::fromQString(u"DVR%1"_s.arg(depo, 6, 10, QChar(u'0'))) },
                    { "faturaNo", nullptr }, { "cariId", nullptr } });
            }
            ++depo;
        }
        if (alis > 0) {
            const QString no = u"ALF%1"_s.arg(alisNo++, 9, 10, QChar(u'0'));
            hareket({ { "tarih", iso(gun(75 - int(stokId), 11)) }, { "stokId", stokId }, { "depoId", 1 }, { "girisCikisTur", 1 },
                { "miktar", alis }, { "birimFiyat", alisFiyati }, { "fisId", 500 + stokId }, { "fisTur", 1 },
                { "fisTurAciklama", "Alış Faturası" }, { "fisNo", json::fromQString(no) }, { "faturaNo", json::fromQString(no) },
                { "cariId", tedarikci }, { "satirAciklamasi", "Dönem alımı" }, { "ekAciklama", nullptr } });
        }
        // Sales at the till make up the rest of what went out.
        const double perakende = cikan - fatura;
        if (perakende > 0) {
            hareket({ { "tarih", iso(gun(5 + int(stokId), 15)) }, { "stokId", stokId }, { "depoId", 2 }, { "girisCikisTur", 0 },
                { "miktar", perakende }, { "birimFiyat", realIn(kart, "satisFiyati") }, { "fisId", 700 + stokId },
                { "fisTur", 7 }, { "fisTurAciklama", "Perakende Satış" },
                { "fisNo", json::fromQString(u"PRK%1"_s.arg(stokId, 9, 10, QChar(u'0'))) }, { "faturaNo", nullptr },
                { "cariId", nullptr }, { "satirAciklamasi", nullptr }, { "ekAciklama", "Kasa satışı" } });
        }
    }
}

} // namespace servis
