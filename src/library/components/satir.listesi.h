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
#include <QList>
#include <QListView>
#include <QStringList>

#include <functional>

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

class SatirListesi : public QListView {
    Q_OBJECT
public:
    using Metin = std::function<KartMetni(const TblSiparisDetay &)>;
    SatirListesi(SatirModeli *model, Metin metin, QWidget *parent = nullptr);

    SatirModeli *satirModeli() const { return m_model; }
    KartMetni kartMetni(int row) const;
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

private:
    SatirModeli *m_model;
    Metin m_metin;
    QPoint m_basla;
    int m_kayanSatir = -1;
    int m_kayma = 0;
    bool m_surukleniyor = false;
};
