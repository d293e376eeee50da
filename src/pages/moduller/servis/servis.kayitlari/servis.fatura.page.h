#pragma once

#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// Turns a service record into a sales invoice: its materials become lines (the card found by code,
// priced when the material has no price), lines are added, edited and removed, the header is filled
// in the drawer, and "Faturala" posts the document with the record's id. Closes with true once
// invoiced.
class ServisFaturalaPage : public PageScaffold {
    Q_OBJECT
public:
    ServisFaturalaPage(qint64 servisId, qint64 cariId, JsonArray malzemeler, QString servisNo, QWidget *parent = nullptr);

    const QList<TblSiparisDetay> &detaylar() const { return m_detaylar; }
    const TblCariKart &cari() const { return m_cari; }
    bool yukleniyor() const { return m_yukleniyor; }
    QLineEdit *stokArama() const { return m_arama; }
    QList<QWidget *> kartlar() const { return m_kartlar; }
    NwEndDrawer *cekmece() const { return m_cekmece; }
    QString fisNo() const { return m_fisNo; }
    QString belgeNo() const { return m_belgeNo; }
    void setFisNo(const QString &t) { m_fisNo = t; }
    void setBelgeNo(const QString &t) { m_belgeNo = t; }
    void setCari(const TblCariKart &cari);
    QDateTime tarih() const { return m_tarih; }

    // A unit price that holds VAT made net: divided by 1 + rate / 100 when "kdvDahil" is 1 and the rate is above 0.
    static double netFiyat(double fiyat, bool kdvDahil, double oran);
    // A line from a card with the given values (missing: quantity 1, the card's VAT rate), priced with `fiyat`.
    static TblSiparisDetay satir(const TblStokKart &kart, int satirNo, std::optional<double> miktar, double fiyat,
        std::optional<double> kdvOrani);

    QCoro::Task<void> stokSec();
    QCoro::Task<void> detayDuzenle(int index);
    QCoro::Task<void> satirSil(int index);
    QCoro::Task<void> faturala();

Q_SIGNALS:
    void hazir(); // the opening sequence has ended

private:
    QCoro::Task<void> acilis();
    QCoro::Task<std::optional<TblStokKart>> stokAra(QString kod);
    QCoro::Task<double> stokFiyatGetir(TblStokKart kart, double oran);
    QCoro::Task<void> detayEkle(TblStokKart kart, std::optional<double> miktar = std::nullopt,
        std::optional<double> fiyat = std::nullopt, std::optional<qint64> kdv = std::nullopt);
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> cariSec();
    QCoro::Task<void> depoSec();
    QWidget *cekmeceIcerigi();
    void goster();
    QWidget *satirKarti(const TblSiparisDetay &d);

    const qint64 m_servisId;
    const qint64 m_cariId;
    const JsonArray m_malzemeler;
    const QString m_servisNo;
    TblSiparis m_baslik;
    QList<TblSiparisDetay> m_detaylar;
    TblCariKart m_cari;
    QDateTime m_tarih;
    QString m_depoAdi;
    QString m_fisNo;
    QString m_belgeNo;
    QString m_aciklama;
    QString m_ozelKod;
    bool m_yukleniyor = true;
    bool m_kaydediliyor = false;
    QLineEdit *m_arama = nullptr;
    QLabel *m_baslikEtiketi = nullptr;
    QLabel *m_altBaslik = nullptr;
    QLabel *m_toplamlar = nullptr;
    QLabel *m_genelToplam = nullptr;
    QWidget *m_altCubuk = nullptr;
    QStackedWidget *m_govde = nullptr;
    QVBoxLayout *m_kartSutunu = nullptr;
    QList<QWidget *> m_kartlar;
    NwEndDrawer *m_cekmece = nullptr;
};
