#pragma once

#include "library/classes/json.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/models/tbl.cari.kart.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class NwTextController;
class PwAdvancedTable;
class PimInput;
class PimMobileListCard;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The account list: the menu page "cari" (mod 1), the picker of one account (mod 2) and the picker
// of several (mod 3). Desktop grid from 700 pixels of window width, cards below.
//
//   std::optional<TblCariKart> kart = co_await CariListele::sec();            // one account
//   std::optional<QList<TblCariKart>> kartlar = co_await CariListele::secCoklu();
class CariListele : public QWidget {
    Q_OBJECT
public:
    explicit CariListele(int mod = 1, std::optional<QString> secimBasligi = std::nullopt, QWidget *parent = nullptr);

    // The picker of one account in a modal page; nothing when closed without a pick.
    static QCoro::Task<std::optional<TblCariKart>> sec(std::optional<QString> secimBasligi = std::nullopt);
    // The picker of several accounts; nothing when closed without "Onayla".
    static QCoro::Task<std::optional<QList<TblCariKart>>> secCoklu(std::optional<QString> secimBasligi = std::nullopt);

    int mod() const { return m_mod; }
    std::optional<QString> secimBasligi() const { return m_secimBasligi; }

    // --- state ---
    const QList<TblCariKart> &cariler() const { return m_cariler; }
    const QSet<qint64> &seciliIdler() const { return m_seciliIdler; }
    NwTextController *aramaAlani() const { return m_arama; }
    NwTextController *yetkiKoduAlani() const { return m_yetkiKodu; }
    NwTextController *sehirAlani() const { return m_sehir; }
    NwTextController *ozelKoduAlani(int n) const { return m_ozelKodu[qBound(0, n - 1, 4)]; }
    int cariBorcAlacak() const { return m_cariBorcAlacak; }
    int aktiflik() const { return m_aktiflik; }
    bool tumunuGetir() const { return m_tumunuGetir; }
    QString siralama() const { return m_siralama; }
    void setCariBorcAlacak(int value);
    void setAktiflik(int value);
    void setTumunuGetir(bool value);
    void setSiralama(const QString &value);
    const QList<NuvTableActions> &satirIslemleri() const { return m_satirIslemleri; }

    // The body of the list request from the current filters.
    Json listeGovdesi() const;
    // Sorts the accounts by a sort key ("" keeps the order).
    static void sirala(QList<TblCariKart> &cariler, const QString &siralama);
    // The sort keys and their labels, in the drawer's order.
    static const QList<QPair<QString, QString>> &siralamaSecenekleri();

    // --- what the page does ---
    QCoro::Task<void> cariListele();
    QCoro::Task<void> satirClick(TblCariKart cari);
    void drawerAc();
    void drawerKapat();
    // "Temizle" of the drawer.
    void filtreleriTemizle();
    // "Uygula" of the drawer.
    void uygula();
    void secimiTemizle();
    void secimDegistir(qint64 id);
    void cokluSecimiOnayla();
    void redraw();

    // --- views (tests) ---
    bool mobilGorunum() const { return m_mobil; }
    PwAdvancedTable *table() const { return m_table; }
    NwEndDrawer *endDrawer() const { return m_drawer; }
    // The mobile cards made so far (they are made as the list scrolls, 60 at a time).
    QList<PimMobileListCard *> kartlar() const;
    PimInput *mobilArama() const { return m_mobilArama; }
    QWidget *banner() const { return m_banner; }
    // The selection band of the view on screen; nothing while it is hidden.
    QWidget *secimBandi() const;
    YuzenButon *onaylaButonu() const { return m_onayla; }
    YuzenMenu *yuzenMenu() const { return m_menu; }

    // The mobile card's balance badge text: "1.234,50 (B)" or "150,00 (A)".
    static QString bakiyeRozeti(const std::optional<double> &bakiye);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *drawer();
    QWidget *drawerSection(QWidget *child, const QString &icon, const QString &title);
    QWidget *drawerTextField(NwTextController *field, const QString &hint, const QString &icon);
    QWidget *secenekKutusu(const QString &icon, const QString &label, bool marked, std::function<void()> onTap);
    QWidget *buildDesktopView();
    QWidget *buildMobileView();
    QWidget *secimBaslikBanner();
    QWidget *buildSecimBandi(QLabel **text);
    PimMobileListCard *buildMobileSatir(const TblCariKart &cari);
    void buildFab();
    QList<NwCell> sutunlar() const;
    void gridiYenile();
    void kartlariYenile();
    void dahaFazlaKart();
    void bantlariYenile();
    QCoro::Task<void> yeniCari();
    QCoro::Task<void> satisIslemleriMenu(TblCariKart cari);
    QCoro::Task<void> satinAlmaIslemleriMenu(TblCariKart cari);
    QCoro::Task<void> tahsilatOdemeMenu(TblCariKart cari);
    QCoro::Task<void> iliskiliBelgelerMenu(TblCariKart cari);
    QCoro::Task<void> cariSil(TblCariKart cari);
    TblCariKart kartOf(const Json &row) const;

    const int m_mod;
    const std::optional<QString> m_secimBasligi;

    NwTextController *m_arama;
    NwTextController *m_yetkiKodu;
    NwTextController *m_ozelKodu[5];
    NwTextController *m_sehir;
    int m_cariBorcAlacak = -1;
    int m_aktiflik = 1;
    bool m_tumunuGetir = false;
    QString m_siralama;
    QList<TblCariKart> m_cariler;
    QSet<qint64> m_seciliIdler;
    QList<NuvTableActions> m_satirIslemleri;

    bool m_mobil = false;
    QWidget *m_banner = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_desktop = nullptr;
    QWidget *m_mobile = nullptr;
    PwAdvancedTable *m_table = nullptr;
    QWidget *m_desktopBand = nullptr;
    QLabel *m_desktopBandText = nullptr;
    QWidget *m_mobileBand = nullptr;
    QLabel *m_mobileBandText = nullptr;
    PimInput *m_mobilArama = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_kartKutusu = nullptr;
    QVBoxLayout *m_kartDuzeni = nullptr;
    qsizetype m_kartSayisi = 0; // cards made so far
    NwEndDrawer *m_drawer = nullptr;
    QPointer<YuzenButon> m_onayla;
    QPointer<YuzenMenu> m_menu;
};
