#pragma once

// A grid of product cards painted for the visible cells only: the picture (loaded over HTTP the first
// time its card comes into view, with a progress ring, a broken-picture symbol when it fails, a box
// without a picture), a quantity badge, the name in up to two lines, the code and the price. The
// sales screens give the count and each card's texts; the grid keeps no copy of their data. A card
// in view that comes into or leaves the basket moves to its border (and shadow) over 180 ms.
//
//   m_izgara = new UrunIzgarasi([this] { return int(m_urunler.size()); }, [this](int i) { return kart(i); });
//   m_izgara->onTap = [this](int i) { ekle(i); };
//   m_izgara->yenile(); // after the list or the basket changed

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

class DecorationFade;
class QNetworkReply;

class UrunIzgarasi : public QAbstractScrollArea {
    Q_OBJECT
public:
    // What a card shows.
    struct Kart {
        QString ad, kod, fiyat, adet; // adet: the badge's text, shown while sepette
        QString resimUrl;
        bool sepette = false;
        std::optional<qint64> anahtar; // keys the border's move (the stock id)
        qreal vurgu = 0; // the border, from the grid: 0 plain .. 1 the basket's blue
    };
    // Sizes of a screen's cards (normal, compact).
    struct Olculer {
        int alt = 50, altKompakt = 50; // the text area's height
        qreal ad = 12, adKompakt = 11; // the name's size, shrinking down to 7 to fit
        int kutu = 40, kutuKompakt = 28; // the box shown without a picture
        int kirik = 36, kirikKompakt = 28; // the broken-picture symbol
        bool kodKompakt = false; // the code is drawn on compact cards too
    };

    // Where a card's parts go and the texts as they are drawn, in viewport coordinates. Every text fits
    // its place: the name wraps between its words onto at most two lines and shrinks, the price shrinks,
    // and what still does not fit is cut short with an ellipsis.
    struct Yerlesim {
        QRect kart;
        QRect resim; // the picture area
        QRectF rozet; // the quantity badge; empty outside the basket
        QFont rozetYazisi;
        QString adet;
        QRect adAlani; // the room of the name's lines, above the code line and clear of the badge
        QFont adYazisi;
        QStringList adSatirlari;
        QRect satir; // the code on the left, the price on the right
        QFont kodYazisi;
        QString kod; // empty when not drawn
        QFont fiyatYazisi;
        QString fiyat;
    };

    UrunIzgarasi(std::function<int()> sayi, std::function<Kart(int)> kart, QWidget *parent = nullptr);
    ~UrunIzgarasi() override;

    void setOlculer(const Olculer &olculer) { m_olculer = olculer; }
    void setSutun(int sutun, bool kompakt);
    // The least width at which that many columns show each card whole (its name in words, its price and
    // badge): the grid asks for it for its own columns.
    int enAzGenislik(int sutun) const;
    QSize minimumSizeHint() const override;
    int sutunlar() const { return m_sutun; }
    bool kompakt() const { return m_kompakt; }
    // The cards or the basket changed: lay out again and repaint the visible cards; a card in view
    // whose basket state changed starts moving to its new border.
    void yenile();
    QRect kartAlani(int index) const; // in viewport coordinates, as laid out now
    Kart kart(int index) const;
    Yerlesim yerlesim(int index) const;
    // The code as a card draws it: cut short with an ellipsis where the price needs the room, left
    // out where none of it fits.
    QString kodMetni(int index) const;
    const DecorationFade *kenarGecisi() const { return m_kenar; }

    enum class Resim { yok, yukleniyor, yuklendi, hata };
    Resim resim(const QString &url) const;
    qreal resimIlerleme(const QString &url) const; // 0..1, or -1 when the size is not known
    // The picture as held: decoded to cover the card's picture area, in device pixels.
    QSize tutulanResim(const QString &url) const;
    int boyananKart() const { return m_boyanan; } // cards painted by the last paint

    std::function<void(int)> onTap;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void duzenle();
    std::pair<int, int> gorunenKartlar() const; // [first, end) of the cards in view
    void resimIste(const QString &url);
    QCoro::Task<void> resimCoz(QString url, QByteArray bytes); // decoded on a worker
    void resimKoy(const QString &url, QImage image);
    QSize resimBoyutu() const; // a card's picture area in device pixels
    Yerlesim yerlesim(const Kart &k, const QRect &r) const;
    void kartCiz(QPainter &p, const QRect &r, int index);
    QFont fiyatYazisi() const;

    struct ResimDurumu {
        Resim durum = Resim::yukleniyor;
        qreal ilerleme = -1;
        QPixmap pixmap;
    };
    std::function<int()> m_sayi;
    std::function<Kart(int)> m_kart;
    Olculer m_olculer;
    QHash<QString, ResimDurumu> m_resimler;
    QList<QPointer<QNetworkReply>> m_istekler;
    int m_sutun = 3;
    bool m_kompakt = false;
    int m_hucreG = 100;
    int m_hucreY = 133;
    int m_boyanan = 0;
    QHash<qint64, bool> m_gorunen; // cards in view at the last paint or redraw: in the basket or not
    DecorationFade *m_kenar;
};
