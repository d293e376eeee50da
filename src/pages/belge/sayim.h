#pragma once

// The stock count: the start page chooses a warehouse ("sayim"), the count inside it takes the
// stocks with their counted quantities and writes the differences as a count-surplus (16) and a
// count-shortage (17) voucher.
//
//   PageRegistry::add({u"sayim"_s, ..., [] { return new SayimBaslatSayfasi; }, true});

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.stok.kart.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class CardColumn;
class QStackedWidget;
class SayimEkle;

class SayimBaslatSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SayimBaslatSayfasi(QWidget *parent = nullptr);

    std::optional<qint64> depoId() const { return m_depoId; }
    SayimEkle *sayim() const { return m_sayim; }
    // Picks the warehouse (the only one at once) and starts its count.
    QCoro::Task<void> depoSecVeBaslat();
    // Back to the prompt, then the choice again.
    QCoro::Task<void> depoDegistir();
    // A fresh count of the same warehouse (after a finished one).
    void yenidenBaslat();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void baslat(qint64 id, const QString &ad);
    void sayimiKaldir();

    std::optional<qint64> m_depoId;
    QString m_depoAdi;
    bool m_basladi = false;
    QStackedWidget *m_yigin = nullptr;
    QWidget *m_istem = nullptr;
    QPointer<SayimEkle> m_sayim;
};

class SayimEkle : public PageScaffold {
    Q_OBJECT
public:
    SayimEkle(qint64 depoId, QString depoAdi, std::function<void()> onDepoDegistir, QWidget *parent = nullptr);

    struct Satir {
        TblStokKart stok;
        double mevcut = 0;
        QLineEdit *sayilan = nullptr;
        QLabel *fark = nullptr;
        QWidget *kart = nullptr;
        std::optional<Theme::Role> farkRengi; // the badge's tint
    };
    // A counted text, read as the screens write numbers; an empty text is the current quantity, an
    // unreadable one nothing (refused at its field, never counted as the current quantity).
    static std::optional<double> sayilanMiktar(const QString &text, double mevcut);
    // The counted field's first text: 7 -> "7", 2.25 -> "2.25".
    static QString baslangicMetni(double mevcut);
    // counted - current, to the decimals the two are written with: 1250.004 - 1250 is 0.004, and
    // 0.3 - (0.1 + 0.2) is 0, never the remainder of the binary subtraction.
    static double miktarFarki(double sayilan, double mevcut);
    // The badge of a difference in the quantity form: "Fazla: +1", "Eksik: -2,5", "Fazla: +0,004",
    // "Fark Yok"; "Okunamadı" for none.
    static QString farkMetni(std::optional<double> fark);

    bool yukleniyor() const { return m_yukleniyor; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    bool miktarlarAlindi() const { return m_miktarlarAlindi; }
    const QList<Satir> &satirlar() const { return m_satirlar; }
    QLineEdit *arama() const { return m_arama; }
    QPushButton *kaydetButonu() const { return m_kaydet; }

    // Adds a card (a card already counted: "Bu ürün zaten sayım listesinde").
    void urunEkle(const TblStokKart &kart);
    void satirSil(int row);
    QCoro::Task<void> stokAra();
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> depoMiktarlariGetir();

Q_SIGNALS:
    // The count was saved and its alert closed.
    void tamamlandi();

private:
    void satirGuncelle(int row);
    void gorunumuGuncelle();
    QWidget *satirKarti(Satir &satir);
    void cokluStokEkle(const QList<TblStokKart> &kartlar);
    QCoro::Task<std::optional<QString>> fisKaydet(int tur, QList<TblSiparisDetay> satirlar);

    qint64 m_depoId;
    QString m_depoAdi;
    std::function<void()> m_onDepoDegistir;
    bool m_yukleniyor = true;
    bool m_kaydediliyor = false;
    bool m_miktarlarAlindi = false;
    // Per stock id, what the vouchers saved by this count booked (surplus +, shortage -): a save
    // after a failed voucher posts only what is still to book.
    QHash<qint64, double> m_kaydedilen;
    // The saved vouchers, named in the success alert.
    QStringList m_kaydedilenFisler;
    QHash<QString, double> m_depoMiktarlari;
    QList<Satir> m_satirlar;
    QWidget *m_icerik = nullptr;
    QWidget *m_hataPaneli = nullptr;
    QLineEdit *m_arama = nullptr;
    QLabel *m_baslik = nullptr;
    QWidget *m_bos = nullptr;
    QWidget *m_satirKutusu = nullptr;
    CardColumn *m_kartlar = nullptr;
    QPushButton *m_kaydet = nullptr;
    QToolButton *m_depoDegistir = nullptr;
};
