#pragma once

#include "library/classes/json.h"

#include <QString>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <optional>

// Printing from the lists: a trade document by id and kind (no question: the row menu chose it),
// and the cash and bank vouchers (asked first).
//
//   co_await BelgeController::belgeYazdir(row id, 2); // a dispatch note, its design module 2
class BelgeController {
public:
    // A document kind of the detail view and the prints: 1 invoice, 2 dispatch note, 3 order,
    // 4 stock voucher.
    struct BelgeTuru {
        QString yukleme; // the load path
        QString ad; // "Fatura", "İrsaliye", "Sipariş", "Stok Fişi"
        int modul; // the print design module
    };
    // Any kind other than 1, 2 and 4 is an order.
    static BelgeTuru belgeTuru(int tur);

    // The load answer's header and lines; nothing when it was refused or had no "baslik".
    struct Belge {
        JsonObject baslik;
        JsonArray detaylar;
    };
    static std::optional<Belge> belgeCevabi(const Json &answer);

    // Loads the document (the loading overlay) and prints it through its design; a failed load prints
    // nothing.
    static QCoro::Task<void> belgeYazdir(qint64 id, int tur);
    // "Bilgi" / "Kasa fişini yazdırmak istiyor musunuz?"; on "Evet" the cash voucher design.
    static QCoro::Task<void> kasaFisYazdir(qint64 id);
    // The same for a bank voucher.
    static QCoro::Task<void> bankaFisYazdir(qint64 id);
};
