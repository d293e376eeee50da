#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;
class ReceteSatirKarti;
struct TblStokKart;

// The number fields' input rule (TypedNumberValidator): digits, ".", "," and "-"; any other key
// ("a", a blank) is refused and a snack bar says what the field takes. The whole text is read as
// the screens write numbers when the recipe is saved ("1,2.3" is refused there).
void sayiFiltresi(QLineEdit *edit);

// The form of one production recipe: its header, its main product and its component lines, saved
// whole to "/Belge/ReceteEkle". A stored recipe saves only after its load answered with it.
class ReceteEkleGuncelle : public PageScaffold {
    Q_OBJECT
public:
    // A component line.
    struct Satir {
        Json stokId;
        QString stokAdi;
        QString stokKodu;
        Json birimId;
        QString birimAdi;
        QPointer<ReceteSatirKarti> kart; // owns the three text fields
    };

    explicit ReceteEkleGuncelle(qint64 id, QWidget *parent = nullptr);
    ~ReceteEkleGuncelle() override;

    qint64 id() const { return m_id; }
    bool yukleniyor() const { return m_yukleniyor; }
    bool kayitHazir() const { return m_id < 1 || m_yuklendi; }

    QLineEdit *receteKodu() const { return m_kod; }
    QLineEdit *receteAdi() const { return m_ad; }
    QLineEdit *miktar() const { return m_miktar; }
    QLineEdit *aciklama() const { return m_aciklama; }
    QLineEdit *stokArama() const { return m_arama; }
    QPushButton *anaUrunButonu() const { return m_anaUrun; }
    // The main-product selector's tint now (blue with a product, grey without) and its 180 ms change.
    QColor anaUrunRengi() const { return m_anaUrunRengi; }
    QVariantAnimation *anaUrunRenkGecisi() const { return m_anaUrunRenkGecisi; }
    QPushButton *aktiflikButonu() const { return m_aktiflikButonu; }
    QToolButton *kaydetButonu() const { return m_kaydet; }
    std::optional<qint64> anaUrunId() const { return m_anaUrunId; }
    std::optional<QString> urunAdi() const { return m_urunAdi; }
    std::optional<qint64> birimId() const { return m_birimId; }
    int aktiflik() const { return m_aktiflik; }
    const QList<Satir> &satirlar() const { return m_satirlar; }

    // The body "Kaydet" posts now.
    Json govde() const;

    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> stokSec();
    QCoro::Task<void> anaUrunSec();
    QCoro::Task<void> listeyiTemizle();
    QCoro::Task<void> satirSilSor(ReceteSatirKarti *kart);
    QCoro::Task<void> kaydet();

    // A new line (the three text fields preset).
    Satir yeniSatir(const QString &birimAdi, const Json &birimId, const QString &miktar, const QString &stokAdi,
        const Json &stokId, const QString &stokKodu, const QString &aciklama = {}, const QString &fireOrani = {});

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *ustForm();
    QWidget *bilesenBasligi();
    void satirEkle(Satir satir);
    void satirEkleStokla(const TblStokKart &kart);
    void satirSil(int index);
    void anaUrunuGoster();
    void anaUrunuBoya(const QColor &renk);
    void aktiflikGoster();
    void satirlariGoster();

    const qint64 m_id;
    bool m_yukleniyor = false;
    bool m_yuklendi = false;
    bool m_basladi = false;
    QLineEdit *m_kod = nullptr;
    QLineEdit *m_ad = nullptr;
    QLineEdit *m_miktar = nullptr;
    QLineEdit *m_aciklama = nullptr;
    QLineEdit *m_arama = nullptr;
    QPushButton *m_anaUrun = nullptr;
    QToolButton *m_anaUrunTemizle = nullptr;
    QWidget *m_anaUrunSecici = nullptr;
    QVariantAnimation *m_anaUrunRenkGecisi = nullptr;
    QColor m_anaUrunRengi;
    QPushButton *m_aktiflikButonu = nullptr;
    QToolButton *m_kaydet = nullptr;
    QLabel *m_bilesenSayisi = nullptr;
    QPushButton *m_temizle = nullptr;
    QVBoxLayout *m_satirKolonu = nullptr;
    QWidget *m_bosDetay = nullptr;
    QWidget *m_altBilgi = nullptr;
    QLabel *m_altSayi = nullptr;
    QPushButton *m_altKaydet = nullptr;
    std::optional<qint64> m_anaUrunId;
    std::optional<QString> m_urunAdi;
    std::optional<qint64> m_birimId;
    std::optional<qint64> m_musteriId;
    int m_aktiflik = 1;
    QList<Satir> m_satirlar;
};

// The card of one component line: its number, the stock's name, code and unit, the fields
// "Miktar", "Fire %" and "Açıklama". Dragged sideways (end towards start) past a third of its
// width it asks to be removed (swipeRequested); otherwise it slides back.
class ReceteSatirKarti : public QWidget {
    Q_OBJECT
public:
    ReceteSatirKarti(const QString &miktar, const QString &fire, const QString &aciklama, QWidget *parent = nullptr);

    void setNo(int no);
    void setStok(const QString &ad, const QString &kod, const QString &birim);
    QLineEdit *miktar() const { return m_miktar; }
    QLineEdit *fireOrani() const { return m_fire; }
    QLineEdit *aciklama() const { return m_aciklama; }
    QLabel *noEtiketi() const { return m_no; }
    QLabel *adEtiketi() const { return m_ad; }
    // How far the card is dragged now (negative: towards the start).
    int kayma() const { return m_kayma; }
    void geriGetir();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void swipeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void kaydir(int dx);

    QWidget *m_yuzey = nullptr;
    QWidget *m_arka = nullptr;
    QLabel *m_no = nullptr;
    QLabel *m_ad = nullptr;
    QLabel *m_kod = nullptr;
    QLabel *m_birim = nullptr;
    QLineEdit *m_miktar = nullptr;
    QLineEdit *m_fire = nullptr;
    QLineEdit *m_aciklama = nullptr;
    bool m_basili = false;
    int m_baslangicX = 0;
    int m_kayma = 0;
};
