#pragma once

// TanimListe: the list screen of a definition (warehouses, banks, cash boxes, units, carriers, codes,
// series, users, print designs). It loads the service's rows into the advanced grid, serves as a
// picker with mod 2, and opens editors (TanimEditor) in a modal page, reloading after each closes.
//
// Using it:
//
//   class Depolar : public TanimListe {
//   public:
//       explicit Depolar(int mod) : TanimListe({.listePath = u"/Tanimlar/DepoListesi"_s,
//                                               .tableKey = u"Depolar"_s, .columns = sutunlar(), .mod = mod})
//       {
//           if (!secimModu())
//               ekleButonu([this] { editorAc(new DepoEkleGuncelle(0)); });
//       }
//   protected:
//       void satirTiklandi(const Json &row) override { editorAc(new DepoEkleGuncelle(satirId(row))); }
//   };
//
// - The rows load on the first show (listeyiGetir): POST listePath with listeGovdesi() (default
//   {"aranan": ""}), showLoading as set; an answer's "resultObject" (an empty list when missing or
//   null) becomes the rows; without an answer the rows stay.
// - A row tap with mod 2 closes the page's route returning the row exactly as listed (a Json in the
//   QVariant); otherwise satirTiklandi(row) runs.
// - editorAc(editor) shows the editor with NuvDialogs::showPageInModal, waits for it to close and
//   reloads, whatever it returned.
// - Openers pick with TanimListe::secimIcinAc(new Depolar(2)) (or the family's own helper, e.g.
//   Depolar::depoSec()): the row, or nothing when the picker was closed without a tap.
// - Extra controls go above the grid with ustAlan()->addWidget(...); floating controls with
//   ekleButonu() (circular "+") or yuzenMenu() (a menu opening upwards).

#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

class PwAdvancedTable;
class QVBoxLayout;
class YuzenButon;
class YuzenMenu;

// Settings of a list screen; passed to the constructor only (never into a co_await expression).
struct TanimListeAyar {
    QString listePath {};
    QString tableKey {};
    QList<NwCell> columns {};
    int mod = 1; // 2: pick one row; anything else: the menu page
    bool showLoading = false; // the loading overlay during the list request
    bool aramaIleYenile = false; // the grid shows its search box, which reloads the list
};

class TanimListe : public QWidget {
    Q_OBJECT
public:
    explicit TanimListe(TanimListeAyar ayar, QWidget *parent = nullptr);
    ~TanimListe() override;

    int mod() const { return m_ayar.mod; }
    bool secimModu() const { return m_ayar.mod == 2; }
    const JsonArray &satirlar() const { return m_satirlar; }
    PwAdvancedTable *tablo() const { return m_tablo; }
    // Loads in progress (tests wait for 0).
    int yuklenenIstek() const { return m_bekleyen; }
    int yuklemeSayisi() const { return m_yuklemeSayisi; } // answered loads so far

    // The list request; safe to run again while one is in flight (answers replace the rows in order).
    QCoro::Task<void> listeyiGetir();
    // Shows the editor in a modal page, waits until it closes, then reloads.
    QCoro::Task<void> editorAc(QWidget *editor, ModalSizeType size = ModalSizeType::big);
    // What a row tap does (public for callers that tap for the user).
    void satiraDokunuldu(const Json &row);
    // Closes the picker returning this row.
    void sec(const Json &row);

    // Shows a list (made with mod 2) as a picker; the tapped row, or nothing when closed without a tap.
    static QCoro::Task<std::optional<Json>> secimIcinAc(TanimListe *liste, ModalSizeType size = ModalSizeType::big);
    // The row's "id" as an integer, 0 when it has none.
    static qint64 satirId(const Json &row);
    // A grid column over a row key.
    static NwCell sutun(const QString &title, const QString &key, enmCellType type = enmCellType::string, bool toplam = false);

protected:
    virtual Json listeGovdesi() const;
    // A row tap in page mode.
    virtual void satirTiklandi(const Json &row);
    // After every answered load, once the rows are in the grid.
    virtual void satirlarYuklendi() { }

    QVBoxLayout *ustAlan() const { return m_ust; }
    YuzenButon *ekleButonu(std::function<void()> onClick);
    YuzenMenu *yuzenMenu();

    void showEvent(QShowEvent *event) override;

private:
    TanimListeAyar m_ayar;
    JsonArray m_satirlar;
    PwAdvancedTable *m_tablo = nullptr;
    QVBoxLayout *m_ust = nullptr;
    QWidget *m_govde = nullptr;
    YuzenMenu *m_menu = nullptr;
    bool m_yuklendi = false;
    int m_bekleyen = 0;
    int m_yuklemeSayisi = 0;
};
