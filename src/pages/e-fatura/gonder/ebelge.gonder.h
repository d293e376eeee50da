#pragma once

// Sends the firm's official sales invoices to the integrator: the invoices of a date range (and a
// warehouse), a preview of one, one sent after a confirmation, or the selected ones one after another
// with a summary of the failures. Below Theme::mobileWidth the rows are cards.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "library/services/efatura.back.h"

#include <QDateTime>
#include <QSet>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class PimFisMobileList;
class PwAdvancedTable;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The outcome of a bulk send: successes, the batch size and one error line per failed invoice.
struct TopluGonderimSonucu {
    int basarili = 0;
    int toplam = 0;
    QStringList hatalar;
    QString baslik() const;
    QString metin() const;
};

// Sends the rows one call at a time, in order. It holds its own copies and its own client and
// touches no widget, so it goes on after the page that started it has closed.
QCoro::Task<TopluGonderimSonucu> topluGonder(QList<Json> batch);

class EBelgeGonder : public PageScaffold {
    Q_OBJECT
public:
    EBelgeGonder(int mod, bool flag, QWidget *parent = nullptr);

    const JsonArray &satirlar() const { return m_satirlar; }
    const QSet<qint64> &seciliIdler() const { return m_secili; }
    QDateTime tarih1() const { return m_tarih1; }
    QDateTime tarih2() const { return m_tarih2; }
    qint64 depoId() const { return m_depoId; }
    QString depoAdi() const { return m_depoAdi; }
    QString aranan() const { return m_aranan; }
    int yuklemeler() const { return m_yuklemeler; }
    bool mobil() const { return m_mobil; }
    PwAdvancedTable *tablo() const { return m_tablo; }
    PimFisMobileList *kartlar() const { return m_kartlar; }
    NwEndDrawer *cekmece() const { return m_cekmece; }
    // The footer chip's text: "dd.MM.yyyy – dd.MM.yyyy".
    QString aralikMetni() const;
    bool hepsiSecili() const;

    QCoro::Task<void> listele();
    QCoro::Task<void> satirClick(Json row);
    QCoro::Task<void> faturaOnizle(Json row);
    QCoro::Task<void> faturaGonder(Json row);
    QCoro::Task<void> topluGonderBaslat();
    void secimiDegistir(const Json &row);
    void tumunuSecToggle();
    QCoro::Task<void> depoSec();
    void depoTemizle();
    QCoro::Task<void> tarihSec(bool baslangic);
    void hizliAralik(const QString &etiket);
    void setAranan(const QString &text);
    // "Uygula": closes the drawer and loads.
    void uygula();

Q_SIGNALS:
    void listelendi();
    void topluBitti();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *cekmeceIcerigi();
    void ciz();
    void secimiCiz();

    EFaturaBack m_eFatura;
    JsonArray m_satirlar;
    QString m_aranan;
    QDateTime m_tarih1;
    QDateTime m_tarih2;
    bool m_bitisSimdi = false; // the end reads to each load's moment
    qint64 m_depoId = -1;
    QString m_depoAdi;
    QSet<qint64> m_secili;
    int m_yuklemeler = 0;
    quint64 m_seri = 0;
    bool m_basladi = false;
    bool m_mobil = false;

    QStackedWidget *m_yerlesim = nullptr;
    PwAdvancedTable *m_tablo = nullptr;
    QPushButton *m_tumunuSec = nullptr;
    QPushButton *m_seciliGonder = nullptr;
    QPushButton *m_aralik = nullptr;
    PimFisMobileList *m_kartlar = nullptr;
    QPushButton *m_mobilTumunuSec = nullptr;
    QPushButton *m_mobilGonder = nullptr;
    NwEndDrawer *m_cekmece = nullptr;
};
