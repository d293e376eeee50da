#pragma once

// Printing of one finished retail sale or return. 80 mm paper: an ESC/POS receipt to the receipt
// printer. A4 and A5: the firm's retail print design (module 7) filled on the client, made a PDF by
// the service and printed on the chosen printer, or through the print dialog when none is chosen.
// It does not test whether printing is switched on: its callers do.

#include "library/classes/json.h"
#include "library/classes/yazici.ayar.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class PerakendeYazdir {
public:
    // Placeholder names (without their "#") and values, in the order they are applied.
    using Alanlar = QList<QPair<QString, QString>>;

    static QCoro::Task<bool> yazdir(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi, QString depoAdi,
        QList<TblSiparisDetay> satirlar, bool iade, QString odemeTuru);
    static QCoro::Task<std::optional<QByteArray>> pdfUret(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi,
        QString depoAdi, QList<TblSiparisDetay> satirlar);
    // {"tasarim": the filled page}.
    static QCoro::Task<JsonObject> tasarimHazirla(TblSiparis baslik, QString musteriAdi, QString depoAdi,
        QList<TblSiparisDetay> satirlar);

    static Alanlar baslikAlanlari(const TblSiparis &baslik, const std::optional<TblCariKart> &cari, const QString &logo,
        const QString &musteriAdi, const QString &depoAdi);
    static Alanlar kalemAlanlari(const TblSiparisDetay &satir, int sira);
    // Every "#name#" of the map becomes its value as text (HTML-escaped), in one pass; `ham` values
    // (markup the design itself made) go in as they are. A placeholder no map names stays.
    static QString uygula(const QString &text, const Alanlar &alanlar, const QHash<QString, QString> &ham = {});
    // The firm's logo as an image source: a web address or data URL as it is, bare Base64 as a PNG.
    static QString logoSrc();
    // A4 or A5 with 20 mm margins.
    static QPageLayout sayfaDuzeni(KagitBoyut kagit);
};
