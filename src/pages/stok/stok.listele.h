#pragma once

#include "library/components/page/list.page.h"
#include "library/models/stok.miktari.h"
#include "library/models/tbl.stok.kart.h"
#include "pages/stok/stok.back.h"

#include <QHash>
#include <QPointer>
#include <QSet>

class QCheckBox;
class QLineEdit;

// The stock list: the menu page "stoklar" (mod 1) and the stock picker of one card (mod 2), of
// several (mod 3) and of several with quantities (mod 4). Desktop grid from 700 pixels, cards below.
//
//   std::optional<TblStokKart> kart = co_await StokListelePage::sec();
//   std::optional<QList<TblStokKart>> kartlar = co_await StokListelePage::secCoklu();
//   std::optional<QList<StokMiktari>> satirlar = co_await StokListelePage::secMiktarli();
class StokListelePage : public ListPage {
    Q_OBJECT
public:
    explicit StokListelePage(const QString &aranan = {}, int mod = 1, bool appBarGoster = false, QWidget *parent = nullptr);

    // The pickers, shown in a modal page (modal false: pushed as a page with its title bar).
    static QCoro::Task<std::optional<TblStokKart>> sec(QString aranan = {}, bool modal = true);
    static QCoro::Task<std::optional<QList<TblStokKart>>> secCoklu(QString aranan = {}, bool modal = true);
    static QCoro::Task<std::optional<QList<StokMiktari>>> secMiktarli(QString aranan = {}, bool modal = true);

    int mod() const { return m_mod; }
    const StokBack::StokSecimi &secim() const { return m_secim; }
    // The quantity text kept for a card (what its entry shows, typed or set).
    QString miktarMetni(qint64 stokId) const { return m_metinler.value(stokId); }

    // Reads one barcode with the camera and lists the cards found for it.
    QCoro::Task<void> barkodOkut();
    // A row tap (actionAc: the row menu, whatever the mode).
    QCoro::Task<void> satirClick(Json kart, bool actionAc = false);
    // The row menu of a card (ids 1 to 5 and 14 as offered).
    QList<RowAction> satirMenusu(const Json &kart);

    void miktarGuncelle(const Json &kart, double miktar);
    void artir(const Json &kart);
    void azalt(const Json &kart);
    void secimDegistir(const Json &kart);
    void cokluSecimiOnayla();

    // The sort options of the drawer, in its order.
    static const QList<SortOption> &siralamaSecenekleri();

protected:
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> rowTapped(Json row) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class MiktarAlani;
    static ListSpec liste(StokListelePage *self, int mod, bool appBarGoster);
    QWidget *miktarGirisi(const Json &kart);
    QWidget *secimKutusu(const Json &kart);
    void miktarAlaniniGoster(qint64 stokId);
    void secimiGoster(qint64 stokId);
    void guncelleFab();
    void kameraDugmesi();
    void odakAldi(qint64 stokId) { m_odak = stokId; }
    void odakBirakti(qint64 stokId, const Json &kart, const QString &metin);
    QCoro::Task<void> yeniStok();
    QCoro::Task<void> stokSil(Json kart);
    bool stokEkleyebilir() const;

    const int m_mod;
    StokBack::StokSecimi m_secim;
    // The quantity entries by stock id: their text and which one has the focus, so that a grid that
    // makes its cells again (scroll, reload) never loses what is typed.
    QHash<qint64, QString> m_metinler;
    qint64 m_odak = -1;
    int m_imlec = 0;
    QPointer<YuzenButon> m_onay;
    // The cells on screen by stock id (the latest made for each), and the cards drawn as chosen.
    QHash<qint64, QPointer<QCheckBox>> m_kutular;
    QHash<qint64, QPointer<QWidget>> m_girisler;
    QHash<qint64, QPointer<QLineEdit>> m_alanlar;
    QSet<qint64> m_isaretli;
};
