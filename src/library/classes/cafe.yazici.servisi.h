#pragma once

// The restaurant's printing: the printer list (loaded once per service object, also after a failed
// load), kitchen tickets grouped by printer id, the bill on the bill printer and a ready-built ticket,
// each sent raw to port 9100 of the printer's address. It never fails with an exception: it answers
// the texts the calling screen shows. A screen makes its own object; a print still running when the
// screen closes keeps it alive through its shared pointer.

#include "library/classes/esc.pos.h"
#include "library/models/tbl.cr.menu.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/models/tbl.cr.yazici.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class CafeYaziciServisi : public QObject {
    Q_OBJECT
public:
    static constexpr int kPort = 9100;
    static constexpr int kBaglanMs = 4000;

    using MenuBul = std::function<std::optional<TblCrMenu>(std::optional<qint64> stokId)>;

    QCoro::Task<void> yazicilariYukle();
    std::optional<TblCrYazici> hesapYazicisi() const;
    const QList<TblCrYazici> &yazicilar() const { return m_yazicilar; }
    bool yuklendi() const { return m_yuklendi; }

    QCoro::Task<QStringList> mutfakSiparisiYazdir(QString masa, MenuBul menuBul, QList<TblCrSiparisDetay> satirlar);
    QCoro::Task<std::optional<QString>> hesapFisiYazdir(QString cariAdi, QString belgeNo, QString masa,
        QList<TblCrSiparisDetay> satirlar, double araToplam, double genelToplam, double iskontoToplam, double kdvToplam,
        std::optional<QString> odemeTuru = std::nullopt);
    QCoro::Task<std::optional<QString>> hamYazdir(EscPos builder);

    // The bytes of one kitchen ticket and of a bill (the time as shown on them).
    static QByteArray mutfakFisi(
        const TblCrYazici &yazici, const QString &masa, const QList<TblCrSiparisDetay> &satirlar, const QDateTime &zaman);
    static QByteArray hesapFisi(const QString &cariAdi, const QString &belgeNo, const QString &masa,
        const QList<TblCrSiparisDetay> &satirlar, double araToplam, double genelToplam, double iskontoToplam, double kdvToplam,
        const std::optional<QString> &odemeTuru, const QDateTime &zaman);
    // The bill's firm heading; its logo is the kept one when the print prepared it (PrintLogo).
    static void firmaBasligiBas(EscPos &builder);
    // The firm's lines under its title: the address with district / city, "Tel: …" and "VD: … VN: …"
    // (each empty when it has nothing to say).
    struct FirmaSatirlari {
        QString adres;
        QString tel;
        QString vergi;
    };
    static FirmaSatirlari firmaSatirlari();
    // Kitchen: 2, 1.5; bill: 2, 0.50.
    static QString mutfakMiktari(double miktar);
    static QString hesapMiktari(double miktar);

    static QCoro::Task<bool> gonder(QString adres, QByteArray bytes);

Q_SIGNALS:
    void yuklemeBitti();

private:
    QList<TblCrYazici> m_yazicilar;
    bool m_yuklendi = false;
    bool m_yukleniyor = false;
};
