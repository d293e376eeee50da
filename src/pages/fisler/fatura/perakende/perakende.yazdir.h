#pragma once

// Printing of one finished retail sale or return. 80 mm paper: an ESC/POS receipt to the receipt
// printer. A4 and A5: the firm's retail print design filled on the client, made a PDF by the service
// and printed on the chosen printer (or through the print dialog). It does not test whether printing
// is switched on: its callers do.

#include "library/classes/yazici.ayar.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class PerakendeYazdir {
public:
    static QCoro::Task<bool> yazdir(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi, QString depoAdi,
        QList<TblSiparisDetay> satirlar, bool iade, QString odemeTuru);
};
