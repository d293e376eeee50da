#pragma once

// The cashier's retail sales screen: the basket with its totals on the left, the categories, the
// product grid and the action buttons on the right, a title bar with the register, number and clock,
// and the header drawer. It loads the workstation's device settings, picks the customer and the
// number, polls the scale, probes the fiscal register and keeps the search box focused; every timer
// stops when it closes. The rules without widgets are in perakende.sepeti.h.

#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/odeme.parcasi.h"
#include "library/classes/pim.http.h"
#include "library/classes/yazici.ayar.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.stok.kart.h"
#include "pages/fisler/fatura/perakende/beklet.dialog.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.yoneticisi.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class SatisButonu;
class NwEndDrawer;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QStackedWidget;
class QTimer;
class QToolButton;
class SatirListesi;
class SatirModeli;
class UrunIzgarasi;

class PerakendeSatisEkrani : public QWidget {
    Q_OBJECT
public:
    explicit PerakendeSatisEkrani(QWidget *parent = nullptr);
    ~PerakendeSatisEkrani() override;

    // State.
    const QList<TblSiparisDetay> &sepet() const;
    Perakende::Toplamlar toplamlar() const;
    const JsonArray &stoklar() const; // the cards as the service answered them
    int filtreliStokSayisi() const { return int(m_filtreliStoklar.size()); }
    TblStokKart filtreliStok(int i) const; // the grid's i-th card
    const QStringList &kategoriler() const { return m_kategoriler; }
    QString seciliKategori() const { return m_seciliKategori; }
    std::optional<qint64> seciliCariId() const { return m_seciliCariId; }
    std::optional<QString> seciliCariUnvan() const { return m_seciliCariUnvan; }
    std::optional<double> seciliCariIndirimOrani() const { return m_seciliCariIndirimOrani; }
    std::optional<QString> seciliDepoAdi() const { return m_seciliDepoAdi; }
    const TblSiparis &fisBaslik() const { return m_fisBaslik; }
    QDateTime belgeTarihi() const { return m_belgeTarihi; }
    int aktifFisTur() const { return m_aktifFisTur; }
    QString fisNo() const { return m_fisNo; }
    bool odakAktif() const { return m_odakAktif; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    bool ykBagli() const { return m_ykBagli; }
    bool ykAcik() const { return m_ykAcik; }
    const YaziciAyar &yaziciAyar() const { return m_yaziciAyar; }
    std::optional<QString> teraziHata() const { return m_teraziHata; }
    std::optional<TeraziOkuma> teraziOkuma() const { return m_teraziOkuma; }
    QList<BekletilmisSatis> &bekletilenSatislar() { return m_bekletilenSatislar; }
    bool eklemeBekliyor() const { return m_ekleniyor || !m_kuyruk.isEmpty(); }
    bool acilisBitti() const { return m_acilisBitti; }
    // Timers running now (scale, probe, focus, clock).
    int calisanZamanlayici() const;
    MusteriEkraniYoneticisi &musteriEkrani() { return m_musteriEkrani; }

    // Widgets (tests drive them).
    QLineEdit *aramaAlani() const { return m_arama; }
    UrunIzgarasi *izgara() const { return m_izgara; }
    SatirListesi *sepetListesi() const { return m_sepetListesi; }
    QScrollArea *kategoriListesi() const { return m_kategoriListesi; }
    NwEndDrawer *cekmece() const { return m_cekmece; }
    QLabel *teraziEtiketi() const { return m_terazi; }
    SatisButonu *buton(const QString &name) const;

    // Flows (taps and keys start them).
    // Queued: the adds run one after the other. Completes when the queue it started has run, at once
    // when the card only joined a running queue.
    QCoro::Task<void> detayEkle(const TblStokKart &kart);
    QCoro::Task<void> stoklariGetir(std::optional<QString> aranan = std::nullopt);
    QCoro::Task<void> stokSec();
    QCoro::Task<void> kategoriSec(QString kategori);
    QCoro::Task<void> detayDuzenle(int row);
    QCoro::Task<void> satirSil(int row);
    QCoro::Task<void> cariSec();
    QCoro::Task<void> kodVer();
    QCoro::Task<void> temizle();
    QCoro::Task<void> kapatIstegi();
    void iadeDegistir();
    QCoro::Task<void> topluIndirimGoster();
    QCoro::Task<void> paraUstuGoster();
    // Checkout (perakende.odeme.cpp): the credit, one-go and split saves and the register.
    QCoro::Task<void> kaydet();
    QCoro::Task<void> kaydetOdemeli(int odemeTur);
    QCoro::Task<void> parcaliOdemeGoster();
    QCoro::Task<void> kaydetParcaliOdeme(QList<OdemeParcasi> parcalar);
    QCoro::Task<void> otomatikYazdir(QString odemeTuru = {}, bool zorla = false);
    QString odemeAciklamasi(const QString &text) const;
    JsonArray tahsilatSatirlariHazirla(qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar,
        double paraUstu) const;
    void baslikHazirla();
    int ykIstekNo() const { return m_odeme.istekNo(); }
    bool ykGonderiliyor() const { return m_odeme.gonderiliyor(); }
    QCoro::Task<void> yaziciAyarlariAc();
    QCoro::Task<void> gunSonuRaporuGoster();
    // Held sales (perakende.beklet.cpp).
    QCoro::Task<void> bekletDialogGoster();
    void beklet(const QString &etiket);
    void geriAl(const BekletilmisSatis &satis);
    // Asks first when the held sale's payment state stands.
    QCoro::Task<void> bekletileniSil(QString id);
    void cekmeceAc();
    // The device settings came back changed: the scale poll and the probe start again.
    void ayarlarDegisti(const YaziciAyar &ayar);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Building.
    QWidget *baslikKur();
    QWidget *sepetPaneliKur();
    QWidget *toplamKur();
    QWidget *butonlarKur();
    QWidget *cekmeceKur();
    SatisButonu *islemBtn(const QString &name, const QString &icon, const QString &text, std::function<void()> action);
    // Redraw from the state; the customer display follows.
    void ciz();
    void kategorileriCiz();

    // Start-up, timers.
    QCoro::Task<void> acilisSonrasi();
    void ayarlariYukle();
    void teraziBaslat();
    QCoro::Task<void> teraziYokla();
    void ykPingBaslat();
    QCoro::Task<void> ykPing();
    void zamanlayicilariDurdur();
    void kapat();
    bool ustteMi() const;

    // Customer.
    QCoro::Task<void> cariKontrol();
    QCoro::Task<void> cariGetirId(qint64 id);
    void cariAta(qint64 id, const QString &unvan, std::optional<double> indirim);

    // Basket.
    QCoro::Task<void> kuyruguIsle();
    QCoro::Task<void> birEkle(TblStokKart kart);
    // The weighed quantity: 1 for an empty or failed scale, nothing for a reading no scale gives.
    QCoro::Task<std::optional<double>> teraziKgAl(TblStokKart kart);
    void satirlariDegistir(QList<TblSiparisDetay> lines);
    // A sale whose invoice is booked keeps its lines, customer and kind until its collections are
    // posted or it is cleared: false, said in a message, when it does.
    bool satisDegisebilir();

    // Drawer.
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> ozelKodSec();
    void iadeAyarla(bool iade);

    // A modal page with the refocus off while it is shown; completes with its answer.
    QCoro::Task<QVariant> odakKapaliAc(QWidget *page, ModalSizeType boyut = ModalSizeType::big);
    // The sale on the screen to hold, taking its payment state from the screen.
    BekletilmisSatis mevcutSatis(const QString &etiket);

    // Checkout (perakende.odeme.cpp).
    struct SatisKilidi; // kaydediliyor from the start of a sale to its end, on every way out
    void baslikDoldur(const QString &aciklama);
    Json faturaGovdesi() const;
    JsonObject tahsilatKaydi(int odemeTur, qint64 hesapId, double tutar, const QString &aciklama) const;
    void kayitSonrasi(QString mesaj, QString odemeTuru); // ends the sale: a new one starts
    JsonObject tahsilatSatiri(
        bool nakit, const OdemeAkisi::Hesap &hesap, double tutar, std::optional<OdemeAkisi::Parca> parca) const;
    QString satisIcerigi() const;
    // What the payment flow asks of this screen.
    OdemeAkisi::Taraf taraf();
    QCoro::Task<OdemeAkisi::Kayit> faturaKaydet(OdemeAkisi::Odeme odeme, OdemeAkisi::Hesaplar hesaplar);
    // The sale on the screen and its payment; clearing, holding and recalling start a new one.
    OdemeAkisi m_odeme { this };

    // State (the fields of the screen).
    QString m_fisNo, m_belgeNo, m_aciklama, m_ozelKod; // the header's texts (the drawer edits them)
    TblSiparis m_fisBaslik;
    // Taken over whole from the answer (a moved-into array of another storage would copy every card).
    std::optional<JsonArray> m_stoklar;
    QList<int> m_filtreliStoklar; // places in m_stoklar
    QStringList m_kategoriler { QStringLiteral("Tümü") };
    QStringList m_ozelKodlar;
    QString m_seciliKategori = QStringLiteral("Tümü");
    QList<BekletilmisSatis> m_bekletilenSatislar;
    std::optional<qint64> m_seciliCariId;
    std::optional<QString> m_seciliCariUnvan;
    std::optional<double> m_seciliCariIndirimOrani;
    std::optional<QString> m_seciliDepoAdi;
    QDateTime m_belgeTarihi;
    bool m_odakAktif = true;
    bool m_kaydediliyor = false;
    int m_aktifFisTur = Perakende::kSatis;
    YaziciAyar m_yaziciAyar;
    bool m_ykBagli = false;
    bool m_ykAcik = false;
    MusteriEkraniYoneticisi m_musteriEkrani;
    std::optional<QString> m_teraziHata;
    std::optional<TeraziOkuma> m_teraziOkuma;
    bool m_teraziOkunuyor = false;
    bool m_ykYoklaniyor = false;
    bool m_tartiliyor = false;
    int m_teraziNesli = 0; // a run stopped by a settings change: its answers are dropped
    int m_ykNesli = 0;

    QList<TblStokKart> m_kuyruk;
    bool m_ekleniyor = false;
    bool m_basladi = false;
    bool m_acilisBitti = false;
    int m_stokIstegi = 0; // of two loads of the list, the older answer is dropped
    HttpCancel m_tamListe; // the last full list asked for

    QTimer *m_teraziTimer = nullptr;
    QTimer *m_ykPingTimer = nullptr;
    QTimer *m_odakTimer = nullptr;
    QTimer *m_saatTimer = nullptr;

    // Widgets.
    QLabel *m_baslik = nullptr;
    QLabel *m_cariBaslik = nullptr;
    QLabel *m_iadeRozeti = nullptr;
    QToolButton *m_bekleyenRozeti = nullptr;
    QToolButton *m_ykRozeti = nullptr;
    QToolButton *m_gunSonu = nullptr;
    QLabel *m_fisNoRozeti = nullptr;
    QLabel *m_saat = nullptr;
    QLineEdit *m_arama = nullptr;
    QLabel *m_terazi = nullptr;
    SatirModeli *m_sepetModeli = nullptr;
    SatirListesi *m_sepetListesi = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_kdv = nullptr;
    QLabel *m_isk = nullptr;
    QToolButton *m_yazarkasa = nullptr;
    QLabel *m_satirSayisi = nullptr;
    QLabel *m_adet = nullptr;
    QLabel *m_genelToplam = nullptr;
    QWidget *m_kategoriPaneli = nullptr;
    QScrollArea *m_kategoriListesi = nullptr;
    QVBoxLayout *m_kategoriSutunu = nullptr;
    QStringList m_kurulanKategoriler; // the entries built now
    QStackedWidget *m_izgaraYigini = nullptr;
    UrunIzgarasi *m_izgara = nullptr;
    QBoxLayout *m_govde = nullptr;
    QHash<QString, SatisButonu *> m_butonlar;
    NwEndDrawer *m_cekmece = nullptr;
};
