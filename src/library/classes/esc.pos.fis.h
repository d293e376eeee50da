#pragma once

#include "library/classes/yazici.ayar.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// The firm block and cashier of a receipt.
struct EscPosFirma {
    QString unvan;
    QString adres;
    QString ilce;
    QString sehir;
    QString tel;
    QString vergiDairesi;
    QString vergiNo;
    std::optional<QByteArray> logo; // image bytes, decoded where the receipt is built; printed when present
    std::optional<QByteArray> logoRasteri; // the logo made ahead as printed; printed in place of `logo`
    QString kasiyer;

    // From the firm settings and the signed-in user; the firm logo's kept raster only with
    // "FisYaziciLogolu" on, waiting while it is made.
    static QCoro::Task<EscPosFirma> mevcut();
};

// What one receipt shows besides the firm.
struct EscPosFisGirdisi {
    TblSiparis baslik;
    QString musteriAdi;
    QList<TblSiparisDetay> satirlar;
    bool iade = false;
    KarakterSeti karakterSeti = KarakterSeti::cp857;
    bool kasaAc = false;
    qint64 kodSayfaNo = 13;
    QString odemeTuru;
};

// ESC/POS bytes of an 80 mm retail receipt (48 columns) and of the character test page.
// Lengths are counted in code points before the text becomes bytes.
class EscPosFis {
public:
    static constexpr int kGenislik = 48;
    static constexpr int kLogoGenislik = 576;

    // The receipt from explicit inputs; `simdi` stands in for a missing header date.
    static QByteArray olustur(const EscPosFisGirdisi &girdi, const EscPosFirma &firma, const QDateTime &simdi);
    // The receipt with the firm of the sign-in and the current time.
    static QCoro::Task<QByteArray> olustur(TblSiparis baslik, QString musteriAdi, QList<TblSiparisDetay> satirlar,
        bool iade, KarakterSeti karakterSeti, bool kasaAc, qint64 kodSayfaNo, QString odemeTuru);

    static QByteArray karakterTesti(KarakterSeti karakterSeti, qint64 kodSayfaNo);

    // Every character above 127 becomes its plain Latin form, or "?".
    static QString duzlestir(const QString &text);

    // The steps the layout is told with.
    static QByteArray yaz(const QString &text, KarakterSeti karakterSeti);
    static QStringList bol(const QString &text, int genislik);
    static QString ikiSutun(const QString &sol, const QString &sag, int genislik = kGenislik);
    static QString cizgi(QChar karakter = u'-');
    // The raster of the logo scaled to 576 dots wide (EscPos::logoRasteri); nothing when undecodable.
    static std::optional<QByteArray> logoRasteri(const QByteArray &logo);
};
