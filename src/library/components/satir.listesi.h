#pragma once

// The lines of a document on screen: a model that owns the lines and a list view that draws one card
// per line. A card is tapped to edit its line, dragged to the left past a third of its width to ask
// for its deletion (it slides back unless the line goes), and the Delete key asks the same for the
// current card. What a card shows comes from the screen (KartMetni), so each screen keeps its texts.
//
//   m_model = new SatirModeli(this);
//   m_liste = new SatirListesi(m_model, [](const TblSiparisDetay &l) { return kartMetni(l); }, this);
//   connect(m_liste, &SatirListesi::satirTiklandi, this, [this](int row) { duzenle(row); });
//   connect(m_liste, &SatirListesi::silmeIstendi, this, [this](int row) { sil(row); });

#include "library/models/tbl.siparis.detay.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QListView>
#include <QFont>
#include <QRect>
#include <QStringList>

#include <functional>

class QPaintDevice;

// The lines, in list order. Every change says exactly what changed, so a view repaints only that.
class SatirModeli : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SatirModeli(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QList<TblSiparisDetay> &satirlar() const { return m_satirlar; }
    const TblSiparisDetay &satir(int row) const { return m_satirlar.at(row); }
    void setSatirlar(QList<TblSiparisDetay> satirlar); // replaced as a whole
    void basaEkle(const TblSiparisDetay &satir); // at the top
    void sonaEkle(const TblSiparisDetay &satir); // at the end
    void degistir(int row, const TblSiparisDetay &satir);
    void sil(int row);
    void temizle();
    // "satirNo" 1, 2, 3 ... in list order; only the lines whose number changes are reported.
    void numarala();

Q_SIGNALS:
    void degisti(); // after every change (totals follow it)

private:
    QList<TblSiparisDetay> m_satirlar;
};

// What one card shows.
struct KartMetni {
    QString onEk; // the small box before the title ("1"); empty: the "more" button
    QString baslik;
    QStringList altSatirlar; // grey lines under the title
    QStringList rozetler; // discount badges
    QString sagUst; // the amount at the end
    QString sagOrta; // small grey under it
    QString sagAlt; // in red under that
};

// How a card lays out what it shows at a width: measured and drawn with the same fonts on the same
// device, so that what fits is what shows. Amounts and captions are whole; the title and the grey
// lines wrap onto a second line and are cut with an ellipsis only past that. The amounts stand in a
// column at the card's end while the title and the grey line fit beside it, else in a row along the
// card's bottom. Places are from the card's top left.
struct KartYazisi {
    enum class Tur { baslik, alt, rozet, tutar, kdv, indirim };
    Tur tur;
    QString metin; // as drawn
    QRect kutu;
};
struct KartDuzeni {
    bool dar = false; // the amounts in a row along the bottom
    int yukseklik = 0; // of the card
    QRect onEk; // the number box
    QList<KartYazisi> yazilar;
    static QFont yazi(KartYazisi::Tur tur);
};
KartDuzeni kartDuzeni(const KartMetni &k, int genislik, const QPaintDevice *cihaz);

class SatirListesi : public QListView {
    Q_OBJECT
public:
    using Metin = std::function<KartMetni(const TblSiparisDetay &)>;
    SatirListesi(SatirModeli *model, Metin metin, QWidget *parent = nullptr);

    SatirModeli *satirModeli() const { return m_model; }
    KartMetni kartMetni(int row) const;
    // The card of a row as it is laid out at the list's width now.
    KartDuzeni kartDuzeni(int row) const;
    // At a card width; kept until the row's texts or the width change (sizing and painting share it).
    KartDuzeni kartDuzeni(int row, int genislik) const;
    // The height of a card of one line of title and one grey line, the amounts beside them.
    static constexpr int kartYuksekligi = 84;

    // The card of a row goes back to its place (the deletion was not confirmed).
    void geriGetir(int row);
    // How far a card is dragged (tests and painting).
    int kayma(int row) const { return row == m_kayanSatir ? m_kayma : 0; }

Q_SIGNALS:
    void satirTiklandi(int row);
    void menuIstendi(int row); // the "more" button of a card without a leading number
    void silmeIstendi(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SatirModeli *m_model;
    Metin m_metin;
    struct Yerlesim {
        int genislik = 0;
        KartMetni metin;
        KartDuzeni duzen;
    };
    mutable QHash<int, Yerlesim> m_yerlesimler;
    QPoint m_basla;
    int m_kayanSatir = -1;
    int m_kayma = 0;
    bool m_surukleniyor = false;
};
