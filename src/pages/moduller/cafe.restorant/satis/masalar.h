#pragma once

// The restaurant floor: every table of the user's branch as a coloured card, narrowed by area, state
// and name, with the branch's working day and its start and end. A tap opens the table's sales screen.

#include "library/components/page/forwarding.page.h"
#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.cr.masa.h"
#include "library/services/bll.cr.masa.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;
class ProgressRing;

// The page of "cafe_satis_islemleri": draws nothing, pushes the floor once it is first shown.
class MasalarStf : public ForwardingPage {
    Q_OBJECT
public:
    explicit MasalarStf(QWidget *parent = nullptr);
};

// The card grid: cards are painted for the visible cells only; the pulse repaints only the dots.
class MasaIzgarasi : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Kart {
        QString ad;
        QString etiket; // the state's label, "" for an unknown state
        QString sure; // elapsed time, "" when none
        QString tutar; // amount, "" when none
        QColor renk;
        bool nabiz = false; // busy: the dot pulses
    };
    explicit MasaIzgarasi(QWidget *parent = nullptr);
    void setKartlar(QList<Kart> kartlar);
    const QList<Kart> &kartlar() const { return m_kartlar; }
    void setDuzen(bool masaUstu, bool sikisik);
    void setNabiz(qreal value);
    int sutunlar() const { return m_sutun; }
    // The card's rectangle in the viewport, as laid out now (tests tap it).
    QRect kartAlani(int index) const;
    std::function<void(int)> onTap;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void duzenle();
    QRect noktaAlani(int index) const;

    QList<Kart> m_kartlar;
    bool m_masaUstu = true;
    bool m_sikisik = true;
    int m_sutun = 2;
    int m_hucre = 116;
    int m_kenar = 12;
    int m_aralik = 10;
    qreal m_nabiz = 0;
};

class Masalar : public PageScaffold {
    Q_OBJECT
public:
    explicit Masalar(QWidget *parent = nullptr);

    // The texts and rules of a card.
    static QString durumEtiketi(const std::optional<qint64> &durum);
    static QString bolge(const EntMasaListeDetay &masa); // "Diğer" for a missing or empty area
    static QString sureYazi(const EntMasaListeDetay &masa);
    static QString tutarYazi(const EntMasaListeDetay &masa);
    // Columns of the grid for its width: cells of 116 (narrow), 130 (compact) or 168 (wide), 2 to 12.
    static int sutunSayisi(int genislik, bool masaUstu, bool sikisik);
    // A colour with its HSL lightness lowered by `miktar`.
    static QColor koyulastir(const QColor &renk, qreal miktar = 0.16);

    QList<EntMasaListeDetay> filtreliListe() const;
    const QList<EntMasaListeDetay> &masalar() const { return m_masalar; }
    const QStringList &bolgeler() const { return m_bolgeler; }
    std::optional<QDate> calismaGunu() const { return m_calismaGunu; }
    MasaIzgarasi *izgara() const { return m_izgara; }
    bool yukleniyor() const { return m_yukleniyor; }
    bool gunYukleniyor() const { return m_gunYukleniyor; }
    bool masaUstu() const;

    // Opens a table's sales screen (full page) and completes when it closes; tests replace it.
    static std::function<QCoro::Task<void>(TblCrMasa)> &masaAcici();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void basligiKur();
    void ciz();
    void duzeniUygula();
    void bolgeButonlariniKur();
    void bolgeSeciminiGoster();
    void gunButonunuGuncelle();
    QCoro::Task<void> listele();
    QCoro::Task<void> depoDurumGetir();
    QCoro::Task<void> gunSonuYap();
    QCoro::Task<void> masaAc(int index);

    BllCrMasa m_bll;
    QList<EntMasaListeDetay> m_masalar;
    QList<EntMasaListeDetay> m_gorunen;
    QStringList m_bolgeler;
    std::optional<QString> m_seciliBolge;
    std::optional<qint64> m_seciliDurum;
    std::optional<QDate> m_calismaGunu;
    QString m_subeAdi;
    bool m_yukleniyor = true;
    bool m_gunYukleniyor = false;
    bool m_gunMesgul = false;
    quint64 m_yuklemeNo = 0;
    quint64 m_gunNo = 0;

    QWidget *m_baslik = nullptr;
    QToolButton *m_geri = nullptr;
    QLabel *m_baslikYazi = nullptr;
    QLabel *m_rozet = nullptr;
    QPushButton *m_gunButonu = nullptr;
    ProgressRing *m_gunHalka = nullptr;
    QLineEdit *m_arama = nullptr;
    QToolButton *m_yenile = nullptr;
    QHBoxLayout *m_ustSatir = nullptr;
    QHBoxLayout *m_altSatir = nullptr;
    QWidget *m_ozetSatiri = nullptr;
    QList<QPushButton *> m_durumKartlari;
    QScrollArea *m_bolgeSeridi = nullptr;
    QWidget *m_bolgeIcerik = nullptr;
    QScrollArea *m_altBolgeBari = nullptr;
    QStackedWidget *m_icerik = nullptr;
    MasaIzgarasi *m_izgara = nullptr;
    QLabel *m_bosBaslik = nullptr;
    QLabel *m_bosAciklama = nullptr;
    QVariantAnimation *m_nabiz = nullptr;
};
