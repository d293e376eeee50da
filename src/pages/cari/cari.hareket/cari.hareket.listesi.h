#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class NwTextController;
class PwAdvancedTable;
class QToolButton;
class YuzenButon;
class YuzenMenu;

// Account postings in the grid: every movement ("/CariKart/CariHareket", read-only) or only the
// account vouchers ("/CariKart/CariHesapFisleri", with new, edit and delete). cariId -1 lists all
// accounts; from 1 the page has a title bar with the account's title.
class CariHareketListesi : public QWidget {
    Q_OBJECT
public:
    CariHareketListesi(qint64 cariId, QString cariUnvani, bool tumFisler, QWidget *parent = nullptr);

    qint64 cariId() const { return m_cariId; }
    QString cariUnvani() const { return m_cariUnvani; }
    bool tumFisler() const { return m_tumFisler; }

    // --- state ---
    const JsonArray &rows() const { return m_rows; }
    NwTextController *aramaAlani() const { return m_arama; }
    int girisCikisTur() const { return m_girisCikisTur; }
    std::optional<QDateTime> tarih1() const { return m_tarih1; }
    std::optional<QDateTime> tarih2() const { return m_tarih2; }
    void setGirisCikisTur(int value);
    // A preset of the drawer ("Bu Ay", "Geçen Ay", "Bu Yıl", "Son 7 Gün", "Son 30 Gün", "Temizle"),
    // with the ranges of Helper::hizliAralik.
    void hazirAralik(const QString &label);
    // The footer's range text.
    QString aralikMetni() const;

    Json listeGovdesi() const;
    QString yol() const;

    // --- what the page does ---
    QCoro::Task<void> listele();
    QCoro::Task<void> tarihSec(bool baslangic);
    QCoro::Task<void> yeniFis(int fisTur);
    QCoro::Task<void> satirTiklandi(Json row);
    void drawerAc();
    void uygula();

    // --- views (tests) ---
    PwAdvancedTable *table() const { return m_table; }
    NwEndDrawer *endDrawer() const { return m_drawer; }
    QToolButton *footerFiltreButonu() const { return m_footerButon; }
    QWidget *titleBar() const { return m_titleBar; }
    YuzenMenu *yuzenMenu() const { return m_menu; }
    YuzenButon *filtreButonu() const { return m_filtreButon; }

    // The direction options of the drawer.
    static const QList<QPair<int, QString>> &yonSecenekleri();

private:
    QWidget *drawer();
    QToolButton *footerFiltreButonuYap();
    void filtreleriGoster();

    const qint64 m_cariId;
    const QString m_cariUnvani;
    const bool m_tumFisler;
    JsonArray m_rows;
    NwTextController *m_arama;
    int m_girisCikisTur = -1;
    std::optional<QDateTime> m_tarih1;
    std::optional<QDateTime> m_tarih2;

    QWidget *m_titleBar = nullptr;
    PwAdvancedTable *m_table = nullptr;
    NwEndDrawer *m_drawer = nullptr;
    QToolButton *m_footerButon = nullptr;
    YuzenMenu *m_menu = nullptr;
    YuzenButon *m_filtreButon = nullptr;
};
