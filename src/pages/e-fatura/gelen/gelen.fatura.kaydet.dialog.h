#pragma once

// Saves one received e-invoice as a purchase invoice: the service's detail (its supplier matched to
// an account, its lines to stock cards), completed by the user (account, stock of each unmatched line,
// warehouse), then saved directly with the integrator's amounts or opened in the entry screen for a
// review; the e-invoice is archived at the integrator after the save. Closes with true once saved.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/services/efatura.back.h"

#include <QDateTime>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class BusyButton;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class GelenFaturaKaydetDialog : public PageScaffold {
    Q_OBJECT
public:
    GelenFaturaKaydetDialog(QString documentId, QString invoiceId, QDateTime executionDate, QWidget *parent = nullptr);

    bool yukleniyor() const { return m_yukleniyor; }
    bool mesgul() const { return m_mesgul; }
    std::optional<QString> hataMetni() const { return m_hata; }
    const std::optional<TblCariKart> &cari() const { return m_cari; }
    qint64 depoId() const { return m_depoId; }
    std::optional<QString> fisNo() const { return m_fisNo; }
    const JsonArray &satirlar() const { return m_satirlar; }
    bool hazir() const;
    int eslesmeyenSayisi() const;
    bool onizleme() const { return m_onizleme; }
    void setOnizleme(bool on);

    QCoro::Task<void> getir();
    QCoro::Task<void> tikle();
    QCoro::Task<void> cariSec();
    QCoro::Task<void> cariEkle();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> stokSec(int satir);
    QCoro::Task<void> stokEkle(int satir);
    // The purchase invoice's lines with the integrator's amounts.
    QList<TblSiparisDetay> detaylarOlustur() const;

Q_SIGNALS:
    void yuklendi();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> dogrudanKaydet();
    QCoro::Task<void> onizlemeyeGit();
    Json govde() const;
    void ciz();
    QWidget *ustBilgiKart();
    QWidget *satirKart(int index);

    QString m_documentId;
    QString m_invoiceId;
    QDateTime m_tarih;
    EFaturaBack m_eFatura;

    bool m_yukleniyor = true;
    bool m_mesgul = false;
    bool m_basladi = false;
    std::optional<QString> m_hata;
    QMap<QString, QString> m_tedarikci; // the eleven supplier texts by their detail keys
    std::optional<TblCariKart> m_cari;
    qint64 m_depoId = -1;
    QString m_depoAdi;
    std::optional<QString> m_fisNo;
    bool m_onizleme = false;
    JsonArray m_satirlar;

    QStackedWidget *m_govde = nullptr;
    QLabel *m_hataEtiketi = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QCheckBox *m_onizlemeKutusu = nullptr;
    QLabel *m_bekleyen = nullptr;
    BusyButton *m_kaydet = nullptr;
};
