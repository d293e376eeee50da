#pragma once

#include "library/classes/json.h"
#include "library/classes/odeme.parcasi.h"
#include "library/models/tbl.siparis.detay.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

// The fiscal sale ("sale_transaction") of the sales screens: amounts in kuruş, quantities in
// thousandths, VAT sections, payment parts; and its exchange with the bridge.
class YazarkasaSatis {
public:
    // Half away from zero; 0 for a real past the range of qint64, an infinity or NaN.
    static qint64 yuvarla(double value);
    // VAT rate cut to an integer: 1 -> 2, 10 -> 3, 20 -> 4, any other -> 1.
    static int bolum(double kdvOrani);

    // One item; the price is kdvliTutar / miktar when the quantity is above 0.009, else
    // birimFiyat × (1 + kdvOrani / 100).
    static JsonObject kalem(const QString &name, double kdvliTutar, double miktar, double birimFiyat, double kdvOrani);
    // Retail lines: the VAT-inclusive amount is "netToplam" + "kdvTutari".
    static JsonArray perakendeKalemleri(const QList<TblSiparisDetay> &satirlar);
    // Restaurant lines (maps): "kdvliTutar", a missing quantity counts 1, complimentary and
    // cancelled lines ("satirIkramIptalDurum" not 0) are left out.
    static JsonArray restoranKalemleri(const JsonArray &satirlar);

    // The payment entries: from the parts when given (change comes out of the cash parts from the
    // last one, the last entry takes up the rounding difference), else one entry of the grand
    // total, cash for odemeTuru 1.
    static JsonArray odemeler(const QList<OdemeParcasi> &parcalar, double paraUstu, double genelToplam, int odemeTuru);

    static Json params(const JsonArray &items, const JsonArray &payments);

    // Sends the sale on a new connection and answers the reply object unchanged; more than 8
    // payments are refused without a connection; any failure of the exchange answers
    // {"ok": false, "error": "Yazarkasa iletişim hatası: …"}.
    static QCoro::Task<JsonObject> gonder(QString host, int port, QString id, JsonArray items, JsonArray payments);
};
