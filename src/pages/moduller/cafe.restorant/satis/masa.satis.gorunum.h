#pragma once

// The painted views of the table sales screen: the menu grid (the shared product grid over the shown
// menu) and the basket rows under their group headers. Its buttons, tiles and tab buttons are the
// shared SatisButonu.

#include "library/components/page/decoration.fade.h"
#include "library/components/page/theme.h"
#include "library/components/urun.izgarasi.h"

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

// The menu's cards on the shared product grid: the shown menu, each card's basket quantity and the
// price of its first basket line.
class MenuIzgarasi : public UrunIzgarasi {
    Q_OBJECT
public:
    explicit MenuIzgarasi(const MasaSatisSepeti &sepet, QWidget *parent = nullptr);
    static Kart menuKarti(const MasaSatisSepeti &sepet, int index);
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

    static QString miktarMetni(double miktar); // 2 gives "2", 1.5 gives "1,5"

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
