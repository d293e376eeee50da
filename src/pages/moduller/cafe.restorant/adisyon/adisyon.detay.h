#pragma once

// One past bill, read from the service: its receipt as printed (with its own totals from the lines,
// cancelled lines left out) and the reprint on the bill printer, or the time-ordered log of its lines
// with their states. The view is chosen when the page is made.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class CafeFisGorunumu;
class CafeYaziciServisi;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class AdisyonDetay : public PageScaffold {
    Q_OBJECT
public:
    enum Gorunum { fatura = 0, log = 1 };

    AdisyonDetay(qint64 siparisId, int gorunum, Json satir, QWidget *parent = nullptr);
    ~AdisyonDetay() override;

    bool yukleniyor() const { return m_yukleniyor; }
    bool yazdiriliyor() const { return m_yazdiriliyor; }
    const JsonArray &satirlar() const { return m_satirlar; }

    // Totals of the lines that are not cancelled.
    double araToplam() const;
    double indirimToplam() const;
    double kdvToplam() const;
    double netToplam() const;
    QString fisNo() const; // "-" when neither the row nor the header has one
    QString masa() const;
    QString cari() const;
    std::optional<QDateTime> tarih() const;

    // 2 as "2", 1.5 as "1.50".
    static QString miktarStr(double miktar);
    // The lines in the log's order: by "tarih", undated ones last, each as
    // "HH:mm | dd.MM | name | state | quantity unit × price ₺ | amount ₺".
    QStringList logSatirlari() const { return m_logSatirlari; }
    // The receipt's lines as shown (a two-column line as "left | right").
    QStringList fisSatirlari() const;
    QToolButton *yazdirButonu() const { return m_yazdirAksiyon; }
    QPushButton *gonderButonu() const { return m_gonder; }

    QCoro::Task<void> hesapFisineGonder();

private:
    QCoro::Task<void> getir();
    void ciz();
    QWidget *faturaGorunum();
    QWidget *logGorunum();
    QWidget *bosDurum();
    void yazdirmaDurumu();

    qint64 m_siparisId;
    int m_gorunum;
    Json m_satir;
    bool m_yukleniyor = true;
    bool m_yazdiriliyor = false;
    std::shared_ptr<CafeYaziciServisi> m_yaziciServisi;
    Json m_baslik;
    JsonArray m_satirlar;
    QStringList m_logSatirlari;

    QStackedWidget *m_govde = nullptr;
    CafeFisGorunumu *m_fis = nullptr;
    QPushButton *m_gonder = nullptr;
    QToolButton *m_yazdirAksiyon = nullptr;
};
