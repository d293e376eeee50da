#pragma once

// The painted views of the table sales screen: the menu grid (cards painted for the visible cells
// only, pictures loaded over HTTP as cards come into view), the basket rows under their group
// headers, and the action buttons, tiles and tab buttons of both layouts.

#include "library/components/page/decoration.fade.h"
#include "library/components/page/theme.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

class MasaSatisSepeti;
class QNetworkReply;
struct TblCrSiparisDetay;
struct TblCrMenu;

class MenuIzgarasi : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MenuIzgarasi(const MasaSatisSepeti &sepet, QWidget *parent = nullptr);
    ~MenuIzgarasi() override;

    void setSutun(int sutun, bool kompakt);
    int sutunlar() const { return m_sutun; }
    bool kompakt() const { return m_kompakt; }
    // The shown menu or the basket changed: lay out again and repaint the visible cards; a card that
    // came into or left the basket moves to its border over 180 ms.
    void yenile();
    QRect kartAlani(int index) const; // in viewport coordinates, as laid out now

    // What a card shows (tests read it).
    struct Kart {
        QString ad, kod, fiyat, adet;
        bool sepette = false;
        qreal vurgu = 0; // the border: 0 plain .. 1 in the basket's blue
    };
    Kart kart(int index) const;

    enum class Resim { yok, yukleniyor, yuklendi, hata };
    Resim resim(const QString &url) const;
    qreal resimIlerleme(const QString &url) const; // 0..1, or -1 when the size is not known
    int boyananKart() const { return m_boyanan; } // cards painted by the last paint
    const DecorationFade *kenarGecisi() const { return m_kenar; }

    std::function<void(int)> onTap;

    // The picture's address: a relative one is the service's.
    static QString resimAdresi(const QString &url);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void duzenle();
    std::pair<int, int> gorunenKartlar() const; // [first, end) of the cards in view
    void resimIste(const QString &url);
    void kartCiz(QPainter &p, const QRect &r, int index);

    struct ResimDurumu {
        Resim durum = Resim::yukleniyor;
        qreal ilerleme = -1;
        QPixmap pixmap;
    };
    const MasaSatisSepeti &m_sepet;
    QHash<QString, ResimDurumu> m_resimler;
    QList<QPointer<QNetworkReply>> m_istekler;
    int m_sutun = 3;
    bool m_kompakt = false;
    int m_hucreG = 100;
    int m_hucreY = 133;
    int m_boyanan = 0;
    bool m_boyandi = false;
    QSet<qint64> m_sepettekiler; // stock ids in the basket at the last redraw
    DecorationFade *m_kenar;
};

class SepetListesi : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SepetListesi(const MasaSatisSepeti &sepet, QWidget *parent = nullptr);

    // What one row shows: a group header (line -1) or a line of the basket.
    struct Satir {
        int line = -1;
        QString baslik; // header: its title
        bool yeni = false;
        QString no, ad, durum, notMetni, indirim, tutar, miktar, eksi;
        bool iptal = false;
        int y = 0, h = 0;
    };
    // Builds the rows from the basket (every redraw of the screen).
    void yenile();
    const QList<Satir> &satirlar() const { return m_satirlar; }
    QRect satirAlani(int row) const; // viewport coordinates
    QRect aksiyonAlani(int row) const;
    // The row's bar: 0 a new line's teal .. 1 a sent line's blue-grey (250 ms when a line is sent).
    qreal cubukSeviyesi(int row) const;
    const DecorationFade *cubukGecisi() const { return m_cubuk; }

    std::function<void(int line)> onDuzenle;
    std::function<void(int line)> onAksiyon;

    static QString miktarMetni(double miktar); // 2 gives "2.0"

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Satir satir(const TblCrSiparisDetay &d, int index, bool yeni) const;
    void gonderilenleriCoz();
    const MasaSatisSepeti &m_sepet;
    QList<Satir> m_satirlar;
    int m_yukseklik = 0;
    // The lines at the last redraw (stock id, new), to see a line turn sent in place.
    QList<std::pair<std::optional<qint64>, bool>> m_oncekiSatirlar;
    DecorationFade *m_cubuk;
};

// An action button, a tile of the actions sheet or a tab button: painted in a role's colour,
// filled or outlined, with its icon and its label (the button's text).
class IslemButonu : public QAbstractButton {
    Q_OBJECT
public:
    enum class Bicim { buton, tile, sekme };
    IslemButonu(const QString &icon, const QString &label, Theme::Role renk, bool dolu, QWidget *parent = nullptr);
    void setBicim(Bicim bicim) { m_bicim = bicim; update(); }
    void setSadeceSagUstYuvarlak(bool on) { m_sagUst = on; update(); }
    void setRenk(Theme::Role renk) { m_renk = renk; update(); }
    void setSecili(bool on) { m_secili.set(on); } // a tab button's look moves there over 180 ms
    bool secili() const { return m_secili.on(); }
    qreal seciliSeviyesi() const { return m_secili.level(); }
    const DecorationFade *secimGecisi() const { return m_secili.fade(); }
    void setRozet(int n) { m_rozet = n; update(); }
    QString rozetMetni() const; // "" without a badge, "99+" from 100
    QString icon() const { return m_icon; }
    bool dolu() const { return m_dolu; }
    Theme::Role renk() const { return m_renk; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_icon;
    Theme::Role m_renk;
    bool m_dolu;
    bool m_sagUst = false;
    int m_rozet = 0;
    Bicim m_bicim = Bicim::buton;
    FadedFlag m_secili { this, 180 };
};
