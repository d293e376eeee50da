#pragma once

// The line-entry skeleton of the document screens: a title bar with the account under the title and
// "Kaydet" (it opens the end drawer), the search row, the lines' caption with the bin (or the actions
// menu), the cards or the empty view, the totals bar, and the end drawer with the header rows and
// the drawer's "Kaydet". A screen declares its differences (Ayarlar) and its own logic (virtuals).

#include "library/classes/belge.model.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/satir.listesi.h"

#include <QDateTime>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class SatirGirisi : public PageScaffold {
    Q_OBJECT
public:
    struct Ayarlar {
        QString aramaIpucu = QStringLiteral("Stok ara ve ekle...");
        bool kamera = false; // a camera button in the search box
        bool islemler = false; // the actions menu instead of the bin beside the caption
        bool buyukBaslik = false; // "ÜRÜNLER (n)" instead of "Ürünler (n)"
        bool temizleButonu = false; // "Temizle" in the totals bar
        QString araAyraci = QStringLiteral(" ₺  "); // between the "Ara" and "KDV" amounts
        SatirListesi::Metin kartMetni;
        // The totals bar's two rows of a screen that shows no amounts (a transfer's quantity).
        std::function<QStringList(const QList<TblSiparisDetay> &)> toplamMetni;
    };
    SatirGirisi(const QString &title, Ayarlar ayarlar, QWidget *parent = nullptr);
    ~SatirGirisi() override;

    // The standard texts of a card; a screen changes what it shows otherwise.
    static KartMetni standartKart(const TblSiparisDetay &l);

    // --- for tests and the benchmark ---
    SatirModeli *satirModeli() const { return m_model; }
    SatirListesi *satirListesi() const { return m_liste; }
    const QList<TblSiparisDetay> &satirlar() const { return m_model->satirlar(); }
    QLineEdit *aramaAlani() const { return m_arama; }
    NwEndDrawer *cekmece() const { return m_cekmece; }
    QString altBaslik() const; // the line under the title
    QString urunlerBasligi() const;
    QStringList toplamMetinleri() const; // the totals bar's texts, top to bottom, then the count
    bool toplamBariGorunur() const;
    QString fisNo() const { return m_fisNo; }
    QDateTime tarih() const { return m_tarih; }
    const TblSiparis &baslik() const { return m_baslik; }
    QString depoAdi() const { return m_depoAdi; }
    // The load answered with the document (a screen for a stored document saves only then).
    bool yuklendi() const { return m_yuklendi; }

    // --- the flows (public so the tests can drive them as the controls do) ---
    QCoro::Task<void> stokSec();
    QCoro::Task<void> detayDuzenle(int row);
    QCoro::Task<void> silSor(int row);
    QCoro::Task<void> temizleSor();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> tarihSec();
    virtual QCoro::Task<void> cariSec() = 0;
    virtual QCoro::Task<void> kaydetAc(); // the bar's "Kaydet"
    virtual QCoro::Task<void> kaydet() = 0; // the drawer's "Kaydet"
    QCoro::Task<void> kodVer(int seri, int modulNo);

protected:
    // The price permission of the editor.
    virtual QString fiyatYetkiKey() const = 0;
    // A card of the search or the picker becomes a line (awaits its price, and its serial/lot pick).
    virtual QCoro::Task<void> detayEkle(TblStokKart kart, double miktar) = 0;
    // The picker of an empty search or of several hits: mode 4 (with quantities, a pushed page) or 3.
    virtual bool miktarliSecim() const { return false; }
    // The drawer's rows between its header band and its "Kaydet".
    virtual void cekmeceSatirlari(QVBoxLayout *rows) = 0;
    virtual QString cekmeceBasligi() const = 0;
    virtual void satirMenusu(int) { }

    void setAltBaslik(const QString &text);
    QHBoxLayout *baslikSatiri() const { return m_baslikSatiri; } // the lines' caption row
    void cekmeceyiYenile(); // rebuilds the drawer's rows while it is open
    QCoro::Task<void> cekmeceyiKapat(); // closes the drawer, waiting for its slide
    void ekranTamam(); // after the load: the screen may save
    // The header's four texts, date and totals before a save ("id", "fisTur", "cariId" are the screen's).
    void basligiDoldur(qint64 id, qint64 fisTur, qint64 cariId);
    // A new line of a card: priced by the lookup (price type, account), with its first discount, and
    // (with seriLotSor) the serial/lot number a tracked card asks for; nothing when that picker was
    // closed.
    static QCoro::Task<std::optional<TblSiparisDetay>> satirYap(TblStokKart kart, double miktar, int fiyatTipi,
        qint64 cariId, double indirim1, qint64 fisId, bool seriLotSor = true);
    // The drawer's rows "Tarih", "Cari" (when shown), "Fiş No", "Belge No", "Depo", "Açıklama", "Özel Kod".
    void temelSatirlar(QVBoxLayout *rows, bool cariGoster, const QString &cariUnvani);

    QString m_fisNo, m_belgeNo, m_aciklama, m_ozelKod;
    QDateTime m_tarih;
    TblSiparis m_baslik;
    QString m_depoAdi;
    bool m_yuklendi = true;

private:
    void toplamlariYaz();
    QWidget *cekmeceIcerigi();

    Ayarlar m_ayarlar;
    SatirModeli *m_model;
    SatirListesi *m_liste;
    QLineEdit *m_arama;
    QLabel *m_altBaslik;
    QLabel *m_urunler;
    QWidget *m_cop = nullptr;
    QHBoxLayout *m_baslikSatiri;
    QStackedWidget *m_govde;
    QWidget *m_toplamBar;
    QLabel *m_araKdv;
    QLabel *m_genel;
    QLabel *m_adet;
    NwEndDrawer *m_cekmece;
};
