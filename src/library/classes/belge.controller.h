#pragma once

#include <QtGlobal>
#include <qcoro/qcorotask.h>

// Printing of the cash and bank vouchers: asks first, then prints the voucher's design.
class BelgeController {
public:
    // "Bilgi" / "Kasa fişini yazdırmak istiyor musunuz?"; on "Evet" the cash voucher design.
    static QCoro::Task<void> kasaFisYazdir(qint64 id);
    // The same for a bank voucher.
    static QCoro::Task<void> bankaFisYazdir(qint64 id);
};
