#pragma once

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"
#include "library/classes/odeme.parcasi.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/models/tbl.siparis.detay.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The fiscal sale ("sale_transaction") of the sales screens: amounts in kuruş, quantities in
// thousandths, VAT sections, payment parts; and its exchange with the bridge.
class YazarkasaSatis {
public:
    // The largest magnitude sent in a wire integer (kuruş, thousandths): 2^53. Up to it every
    // integer is carried exactly, also by a bridge that reads JSON numbers as doubles.
    static constexpr qint64 kAzamiDeger = qint64(1) << 53;

    // Half away from zero; nothing past kAzamiDeger, for an infinity or NaN: the register is never
    // sent a value in place of one it cannot carry.
    static std::optional<qint64> yuvarla(double value);
    // VAT rate cut to an integer: 1 -> 2, 10 -> 3, 20 -> 4, any other -> 1.
    static int bolum(double kdvOrani);
    // The refusal of a value the register cannot carry: "Yazarkasaya gönderilemez: " and what names
    // it ("1. satırın (Çay) miktarı (1e+16)"), " yazarkasanın alabileceği sınırın dışında.".
    static QString sinirDisi(const QString &ne);
    // The refusal naming line `sira` (from 1), its name, the value's name ("miktarı") and its text.
    static QString satirSinirDisi(int sira, const QString &ad, const QString &alan, const QString &deger);
    // The refusal of a sale's total: "satış toplamı (5e+16 ₺)".
    static QString toplamSinirDisi(double genelToplam);
    // A number as a refusal shows it: its shortest text ("1e+16", "2.5").
    static QString sayiMetni(double value);

    // One item, line `sira` (from 1) of the sale; the price is kdvliTutar / miktar when the quantity
    // is above 0.009, else birimFiyat × (1 + kdvOrani / 100). A price or quantity the register cannot
    // carry gives the refusal that names the line.
    static CihazSonucu<JsonObject> kalem(
        const QString &name, double kdvliTutar, double miktar, double birimFiyat, double kdvOrani, int sira);
    // Retail lines: the VAT-inclusive amount is "netToplam" + "kdvTutari".
    static CihazSonucu<JsonArray> perakendeKalemleri(const QList<TblSiparisDetay> &satirlar);
    // Restaurant lines (maps): "kdvliTutar", a missing quantity counts 1, complimentary and
    // cancelled lines ("satirIkramIptalDurum" not 0) are left out.
    static CihazSonucu<JsonArray> restoranKalemleri(const JsonArray &satirlar);
    static CihazSonucu<JsonArray> restoranKalemleri(const QList<TblCrSiparisDetay> &satirlar);

    // The payment entries: from the parts when given (change comes out of the cash parts from the
    // last one, the last entry takes up the rounding difference), else one entry of the grand
    // total, cash for odemeTuru 1. A part or total the register cannot carry gives its refusal.
    static CihazSonucu<JsonArray> odemeler(
        const QList<OdemeParcasi> &parcalar, double paraUstu, double genelToplam, int odemeTuru);

    static Json params(const JsonArray &items, const JsonArray &payments);

    // Sends the sale on a new connection and answers the reply object unchanged; more than 8
    // payments are refused without a connection; any failure of the exchange answers
    // {"ok": false, "error": "Yazarkasa iletişim hatası: …"}, with "belirsiz": true once the request
    // went out (no reply in time, the connection closed, a reply that does not read): the register
    // may have printed.
    static QCoro::Task<JsonObject> gonder(QString host, int port, QString id, JsonArray items, JsonArray payments);
    // The outcome of the send is unknown: a receipt may stand.
    static bool belirsiz(const JsonObject &reply);
};
