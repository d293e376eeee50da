#pragma once

// What the restaurant's reports share: the title bar, the filter bar (date range, branch, user; it
// reports every change at once, and once after its first frame), the values it reports, the summary
// strip and the reports' starting branch.

#include "library/classes/json.h"
#include "library/components/page/theme.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QBoxLayout;
class QLabel;
class QToolButton;

struct CafeRaporFiltreDegerleri {
    QDateTime tarihBaslangic;
    QDateTime tarihBitis;
    qint64 depoId = -1; // -1: all branches
    qint64 personelId = -1; // -1: all users

    // "Bugün", one day as dd.MM.yyyy, or the two joined by " – ".
    QString tarihEtiket() const;
    // The reports' request body.
    Json govde() const;
};

// "OnTanimliDepoId" of the action rights; 1 when missing or null.
qint64 onTanimliDepoIdGetir();

// The reports' title bar: the brand blue, the icon and the title in white, and a close icon that
// closes the page only where it stands as a route of its own (not in a tab of the main screen).
class CafeRaporBaslikCubugu : public QWidget {
    Q_OBJECT
public:
    CafeRaporBaslikCubugu(const QString &icon, const QString &title, QWidget *parent = nullptr);
    QString baslik() const { return m_baslik; }

private:
    QString m_baslik;
};

// One box of the filter bar: a tinted icon, the caption above the value, and a clear icon or a down arrow.
class CafeRaporFiltreKutusu : public QFrame {
    Q_OBJECT
public:
    CafeRaporFiltreKutusu(const QString &caption, const QString &icon, QWidget *parent = nullptr);
    void setDeger(const QString &text);
    QString deger() const { return m_deger; }
    void setTemizlenebilir(bool on);
    bool temizlenebilir() const { return m_temizlenebilir; }
    QToolButton *temizleDugmesi() const { return m_temizle; }

Q_SIGNALS:
    void tiklandi();
    void temizlendi();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void kisalt();

    QString m_deger;
    bool m_temizlenebilir = false;
    QLabel *m_degerEtiketi;
    QLabel *m_ok;
    QToolButton *m_temizle;
};

class CafeRaporFiltreBar : public QWidget {
    Q_OBJECT
public:
    using Bildirim = std::function<void(const CafeRaporFiltreDegerleri &)>;
    CafeRaporFiltreBar(Bildirim bildirim, qint64 baslangicDepoId, QWidget *parent = nullptr);

    CafeRaporFiltreDegerleri degerler() const;
    // Side by side from 640 pixels of width, stacked below.
    bool yanYana() const;
    CafeRaporFiltreKutusu *tarihKutusu() const { return m_tarih; }
    CafeRaporFiltreKutusu *depoKutusu() const { return m_depo; }
    CafeRaporFiltreKutusu *kullaniciKutusu() const { return m_kullanici; }

    QCoro::Task<void> tarihSec();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> personelSec();
    void tumDepolar();
    void tumKullanicilar();
    // What a closed date sheet, a picked branch or a picked user sets (then reported).
    void araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis);
    void depoAyarla(qint64 id, const QString &ad);
    void personelAyarla(qint64 id, const QString &ad);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bildir();
    void ciz();

    Bildirim m_bildirim;
    QDateTime m_baslangic;
    QDateTime m_bitis;
    qint64 m_depoId;
    QString m_depoAdi;
    qint64 m_personelId = -1;
    QString m_personelAdi;
    bool m_gosterildi = false;
    QBoxLayout *m_kutular = nullptr;
    CafeRaporFiltreKutusu *m_tarih;
    CafeRaporFiltreKutusu *m_depo;
    CafeRaporFiltreKutusu *m_kullanici;
};

struct CafeRaporOzetItem {
    QString etiket;
    QString deger;
    std::optional<Theme::Role> renk {};
};

// The summary strip: each item an equal share of the width, its label small and grey above its value.
class CafeRaporOzetCubugu : public QFrame {
    Q_OBJECT
public:
    explicit CafeRaporOzetCubugu(const QList<CafeRaporOzetItem> &items, QWidget *parent = nullptr);
    void setDeger(int index, const QString &deger);
    QString deger(int index) const;
    QString etiket(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void kisalt(int index);

    QList<QLabel *> m_etiketler;
    QList<QLabel *> m_degerler;
    QStringList m_tamDegerler; // as given; the labels show them cut to their width
};

// The money text of the summary strip: the amount and " ₺".
QString cafeRaporTutari(double tutar);
