#pragma once

// The table sales screen: the menu to pick from, the table's open order as a basket, its totals and
// the actions on it, in a desktop layout (700 px and wider) and a two-tab narrow one. The state and
// the basket logic live in MasaSatisSepeti; this class draws it and runs the flows that wait.

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/odeme.parcasi.h"
#include "library/components/page/theme.h"
#include "library/models/tbl.cr.masa.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class CafeYaziciServisi;
class SatisButonu;
class MenuIzgarasi;
class NwEndDrawer;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class QToolButton;
class Route;
class SepetListesi;

class MasaSatisEkrani : public QWidget {
    Q_OBJECT
public:
    MasaSatisEkrani(qint64 masaId, std::optional<QString> masaAdi, TblCrMasa masa, QWidget *parent = nullptr);
    ~MasaSatisEkrani() override;

    // Layout rules by the window's width.
    static bool mobilGenislik(int genislik) { return genislik < 700; }
    static int menuSutunu(int genislik);

    MasaSatisSepeti &sepet() { return m_sepet; }
    bool yukleniyor() const { return m_yukleniyor; }
    bool mobilMi() const;
    int sekme() const { return m_sekme; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    std::optional<QString> cariUnvani() const { return m_cariUnvani; }
    QString fisNo() const { return m_fisNo; }
    QString genelAciklama() const { return m_genelAciklama; }
    MenuIzgarasi *izgara() const { return m_izgara; }
    SepetListesi *sepetListesi() const { return m_sepetListesi; }
    QLineEdit *aramaAlani() const { return m_arama; }
    NwEndDrawer *cekmece() const { return m_cekmece; }
    QScrollArea *kategoriListesi() const { return m_kategoriListesi; }
    QWidget *kategoriSeridi() const { return m_kategoriSeridi; }
    int sepetYenilemeSayisi() const { return m_sepetYenileme; }
    QString tarihStr() const;

    // Flows (taps and keys start them; tests may too).
    QCoro::Task<void> detayEkle(TblCrMenu urun);
    QCoro::Task<void> stokSec();
    void kategoriSec(const QString &kategori);
    QCoro::Task<void> detayDuzenle(int line);
    QCoro::Task<void> satirAksiyonGoster(int line);
    QCoro::Task<void> kaydet();
    // The order as the basket stands; a payment's label goes into its description.
    QCoro::Task<std::optional<qint64>> siparisiKaydet(QString odemeEtiketi = {});
    // A save whose answer never came stands: its lines may be stored.
    bool kayitBelirsiz() const { return m_yanitsizGonderim.has_value(); }
    // Payments: one go in cash (1) or by card (2), on account, in parts; the bill before payment.
    QCoro::Task<void> kaydetOdemeli(int tur);
    QCoro::Task<void> veresiyeKaydet();
    QCoro::Task<void> parcaliOdemeGoster();
    QCoro::Task<void> kaydetParcaliOdeme(QList<OdemeParcasi> parcalar);
    void hesapFisiYazdir();
    QCoro::Task<void> paraUstuGoster();
    QCoro::Task<void> topluIndirimGoster();
    QCoro::Task<void> ykAyarDialogGoster();
    bool veresiyeGoster() const;

    // The collection entry {"odemeTur", "tahsilat"} of one payment.
    JsonObject tahsilatSatiri(qint64 hesapId, int tur, double tutar, const std::optional<QString> &aciklamaEk = std::nullopt,
        qint64 cafeSiparisId = 0, const std::optional<QString> &kasaAdi = std::nullopt) const;
    // Change comes out of the cash parts, from the last one.
    JsonArray tahsilatSatirlariHazirla(qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar, double paraUstu) const;
    CihazSonucu<JsonArray> ykParcalariHazirla(const QList<OdemeParcasi> &parcalar, double paraUstu) const;
    // The register's items: the lines neither complimentary nor cancelled.
    CihazSonucu<JsonArray> ykKalemleri() const;

    bool ykAktif() const { return m_ykAktif; }
    bool ykBagli() const { return m_ykBagli; }
    bool ykGonderiliyor() const { return m_odeme.gonderiliyor(); }
    const OdemeAkisi &odeme() const { return m_odeme; }
    QString ykAdres() const { return m_ykAdres; }
    QString ykPort() const { return m_ykPort; }
    CafeYaziciServisi &yaziciServisi() const { return *m_yaziciServisi; }
    QCoro::Task<void> masaTasi();
    QCoro::Task<void> satirTasi(std::optional<qint64> onSeciliDetayId = std::nullopt);
    QCoro::Task<void> cikis();
    QCoro::Task<void> mobilIslemlerSheet();
    // The search delay's end: the shown menu for the trimmed search text.
    void aramaUygula();
    // The clock's tick: the time of day only.
    void saatiGuncelle();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Building.
    QWidget *appBarKur();
    QWidget *masaUstuKur();
    QWidget *mobilKur();
    QWidget *aramaBarKur();
    QWidget *cekmeceKur();
    SatisButonu *islemBtn(const QString &name, const QString &icon, const QString &label, Theme::Role renk,
        std::function<void()> action, bool dolu = false, int yukseklik = 42);
    void duzeniUygula();
    void kategorileriKur();

    // Redraw: everything drawn from the state (not the clock).
    void ciz();

    // Flows.
    QCoro::Task<void> initGorevleri();
    QCoro::Task<void> stoklariGetir();
    QCoro::Task<bool> masaSiparisYukle();
    QCoro::Task<void> cariKontrol();
    QCoro::Task<void> cariGetirId(qint64 id);
    QCoro::Task<void> cariSec();
    QCoro::Task<void> kodVer();
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> aramaYap(QString text);
    QCoro::Task<void> masaKapat();
    QCoro::Task<void> logYaz(int tip, QString metin);

    // Saves.
    // A save's outcome: the order's id, or nothing; `soylendi` when what stopped it was said already.
    struct SiparisKaydi {
        std::optional<qint64> id;
        bool soylendi = false;
    };
    QCoro::Task<SiparisKaydi> siparisKaydi(QString odemeEtiketi);
    // Before lines that may be stored go again: the order read back, and what it shows taken; where it
    // cannot tell, the cashier's word. True to go on with the save.
    QCoro::Task<bool> yanitsizGonderimiCoz();
    // Lines as a question names them ("1 x Çay").
    static QStringList satirAdlari(const QList<TblCrSiparisDetay> &satirlar);
    // The order is paid with its close left, or a payment of it may stand booked: a change to its lines
    // is refused, and with `kayit` any save (it would also drop the payment's label from the order's
    // note); said naming what stands. True when refused.
    bool degisiklikEngellendi(bool kayit = false) const;
    // The table a move goes to holds an order paid, or whose payment may stand: nothing goes into it
    // (its payment would not cover it); said with `sonuc`. True when refused.
    bool hedefOdendi(qint64 masaId, const QString &sonuc) const;

    // Payments.
    struct KayitKilidi;
    static bool odemeYetkisi();
    // No save running, lines in the basket and, for a payment, the right to take it; a refusal is said.
    bool kayitBaslayabilir(bool sepetBos, bool yetkili) const;
    // The order saved; a failure is said with `hata`.
    QCoro::Task<std::optional<qint64>> odemeIcinKaydet(QString hata, QString odemeEtiketi = {});
    QCoro::Task<void> tahsilatsizKapat();
    // The order saved for a payment of the lines `odenenler` (their total `toplam`), as the payment
    // flow takes it, with what the payment covers.
    QCoro::Task<OdemeAkisi::Kayit> odemeSiparisi(QString hata, QList<TblCrSiparisDetay> odenenler, double toplam);
    // Before an order is closed on a payment: its lines read back against what its payments covered.
    // Anything more is shown and the order stays open, its lines as stored, for that to be paid on
    // its own (fark); okunamadi when the order cannot be read. With `sifir`, the lines of an order
    // closed at zero, whatever it holds beyond them is paid with the order.
    enum class Kapanis { kapanir, fark, okunamadi };
    QCoro::Task<Kapanis> kapanisDenetle(qint64 id, std::optional<OdemeAkisi::Satis::Kapsam> sifir = std::nullopt);
    // The same, true when the order may close; an order that cannot be read is said so.
    QCoro::Task<bool> kapanabilir(qint64 id, std::optional<OdemeAkisi::Satis::Kapsam> sifir = std::nullopt);
    // What the payment buttons take: what a paid order gained since, else the order's total.
    double odenecekTutar() const;
    // A paid order whose close failed is closed on the cashier's word, without paying again.
    QCoro::Task<void> odenmisSiparisiKapat();
    // A payment goes on: the order is not paid already (a paid one is offered its close instead) and
    // its changes may be saved.
    QCoro::Task<bool> odemeyeGecilir();
    // What the payment flow asks of this screen; the new lines are taken now.
    OdemeAkisi::Taraf taraf();
    std::function<JsonObject(bool, const OdemeAkisi::Hesap &, double, std::optional<OdemeAkisi::Parca>)>
    tahsilatSatirlari() const;
    QCoro::Task<void> siparisiKapatVeBitir(qint64 id, QList<TblCrSiparisDetay> yeniler, std::optional<int> odemeTuru,
        QString mesaj);
    void arkaPlandaYazdir(QList<TblCrSiparisDetay> satirlar, std::optional<int> odemeTuru = std::nullopt);

    // The fiscal register.
    QCoro::Task<void> ykAyarlariYukle();
    QCoro::Task<void> ykAyarlariKaydet();
    void ykPingBaslat();
    QCoro::Task<void> ykPing();
    QCoro::Task<bool> yazarkasasizOnay(QString metin);
    void kapat();
    bool ustteMi() const;

    qint64 m_masaId;
    std::optional<QString> m_masaAdi;
    TblCrMasa m_masa;
    MasaSatisSepeti m_sepet;
    QString m_fisNo;
    QString m_genelAciklama;
    std::optional<QString> m_cariUnvani;
    qint64 m_subeId;
    bool m_yukleniyor = true;
    bool m_kaydediliyor = false;
    // The last save that went out with new lines or a new order and got no answer.
    std::optional<MasaSatisSepeti::Gonderim> m_yanitsizGonderim;
    // The paid order holds more than its payments covered: what is left to pay, and what the order's
    // payments cover once it is paid.
    struct FarkOdemesi {
        MasaSatisSepeti::Fark fark;
        OdemeAkisi::Satis::Kapsam kapsam;
    };
    std::optional<FarkOdemesi> m_fark;
    int m_sekme = 0;
    int m_sepetYenileme = 0;
    bool m_basladi = false;
    std::optional<bool> m_mobilDuzen;
    QStringList m_kurulanKategoriler;

    std::shared_ptr<CafeYaziciServisi> m_yaziciServisi;

    QString m_ykAdres = QStringLiteral("127.0.0.1");
    QString m_ykPort = QStringLiteral("17800");
    bool m_ykAktif = false;
    bool m_ykBagli = false;
    QTimer *m_ykPingZamanlayici = nullptr;
    // The order's payment: the register's answer, the saves and the collections.
    OdemeAkisi m_odeme { this };

    QTimer *m_aramaZamanlayici = nullptr;
    QTimer *m_saatZamanlayici = nullptr;

    QWidget *m_baslikBoslugu = nullptr;
    QLabel *m_baslik = nullptr;
    QLabel *m_cariBaslik = nullptr;
    QLabel *m_acikSiparis = nullptr;
    QWidget *m_saatKutusu = nullptr;
    QLabel *m_saat = nullptr;
    QToolButton *m_detaylar = nullptr;
    QToolButton *m_ykEtiketi = nullptr;
    QStackedWidget *m_govde = nullptr;
    QWidget *m_aramaBar = nullptr;
    QLineEdit *m_arama = nullptr;
    QStackedWidget *m_sepetYigini = nullptr;
    SepetListesi *m_sepetListesi = nullptr;
    QStackedWidget *m_menuYigini = nullptr;
    MenuIzgarasi *m_izgara = nullptr;
    NwEndDrawer *m_cekmece = nullptr;

    // desktop
    QBoxLayout *m_sepetPaneli = nullptr;
    QWidget *m_toplamPaneli = nullptr;
    QLabel *m_satirRozeti = nullptr;
    QLabel *m_urunRozeti = nullptr;
    QLabel *m_anlikTarih = nullptr;
    QLabel *m_genelToplam = nullptr;
    QScrollArea *m_kategoriListesi = nullptr;
    QVBoxLayout *m_kategoriSutunu = nullptr;
    QBoxLayout *m_menuAlani = nullptr;

    // narrow
    QStackedWidget *m_sekmeler = nullptr;
    QBoxLayout *m_urunlerSekmesi = nullptr;
    QBoxLayout *m_sepetSekmesi = nullptr;
    QScrollArea *m_kategoriSeridi = nullptr;
    QWidget *m_kategoriCipleri = nullptr;
    QWidget *m_ozet = nullptr;
    QLabel *m_ozetAra = nullptr;
    QWidget *m_ozetIndirimSatiri = nullptr;
    QLabel *m_ozetIndirim = nullptr;
    QLabel *m_ozetKdv = nullptr;
    SatisButonu *m_sekmeUrunler = nullptr;
    SatisButonu *m_sekmeSepet = nullptr;
    QLabel *m_mobilToplam = nullptr;
};
