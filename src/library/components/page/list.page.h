#pragma once

// ListPage: a list screen declared as a ListSpec. It loads the rows of its path into the advanced
// grid (or, below Theme::mobileWidth, into mobile cards when the spec has a card), builds the filter
// drawer, the request body and "Temizle" from its filter specs, runs row actions, serves as a picker
// of one row or of several, and reloads after a page it opened returns.
//
//   class Depolar : public ListPage {
//   public:
//       explicit Depolar(int mod) : ListPage({.path = Paths::depoListesi, .tableKey = u"Depolar"_s,
//           .columns = {gridColumn(u"Depo Adı"_s, u"depoAdi"_s), ...}, .pick = pickModeOf(mod),
//           .editor = [](qint64 id) { return new DepoEkleGuncelle(id); }}) { }
//   };
//
// - Rows stay Json from the answer to the grid; a tap never rebuilds the grid.
// - Loads: the first show loads (unless loadOnShow is off); of two loads in flight the older answer is dropped; an answer's
//   "resultObject" (an empty list when missing or null, unless keepRowsWithoutResult) becomes the
//   rows and loaded() is emitted;
//   without an answer the rows stay; one the session's end refused loads again once the same user
//   has signed in again over the screens (SessionLoad). Until the first answer the page shows a
//   spinner, never "Kayıt bulunamadı".
// - A row tap: pick one closes the page with the row; pick many ticks it; otherwise the row actions
//   (a chooser, then the chosen action's handler), else the editor, else rowTapped(row).
// - The drawer: one section per filter group, "Temizle" (every filter back to its start value; the
//   search stays) and "Uygula" (close and load). The body: "aranan" and the filters' members in
//   bodyOrder (declared order when empty), then extendBody.

#include "library/classes/json.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/page/filter.drawer.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/yuzen.buton.h"
#include "yardimci/pim.fis.mobile.list.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class NwEndDrawer;
class PimInput;
class PimMobileListCard;
class PwAdvancedTable;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

enum class PickMode { none, one, many };
// The grid's search box: none, a search that sends its text as "aranan" and loads, or one that
// only loads again ("aranan" stays "").
enum class SearchMode { none, sent, reloadOnly };
// The list screens' "mod": 2 picks one row, 3 picks several, anything else is the menu page.
PickMode pickModeOf(int mod);

// A row action: a tile of the row chooser and what it does with the row.
struct RowAction {
    using Handler = std::function<QCoro::Task<void>(Json row)>;
    RowAction(int id, QString caption, QString icon, Handler handler)
        : id(id), caption(std::move(caption)), icon(std::move(icon)), handler(std::move(handler))
    {
    }
    RowAction(int id, QString caption, QString icon, Theme::Role colour, Handler handler)
        : id(id), caption(std::move(caption)), icon(std::move(icon)), colour(colour), handler(std::move(handler))
    {
    }
    int id;
    QString caption;
    QString icon;
    Theme::Role colour = Theme::Role::accent;
    Handler handler;
};

// An entry of the floating menu or a footer button of the grid.
struct PageAction {
    QString icon;
    QString caption;
    std::function<void()> handler {};
};

// The mobile card of a row.
struct CardSpec {
    QString title {}; // key of the title ("-" when empty); no key: no cards, the grid at every width
    QString subtitle {}; // key
    std::function<QWidget *(const Json &row)> leading {};
    std::function<QWidget *(const Json &row)> trailing {};
    QString searchHint {}; // the search field above the cards
    std::function<QList<PimMobileChip>(const Json &row)> chips {};
    // Whether the card is drawn selected (the page's own selection); the pick-many selection otherwise.
    std::function<bool(const Json &row)> selected {};
    // The card's own content in place of the title, subtitle and chips (the tap and the selection
    // stay the kit's).
    std::function<QWidget *(const Json &row)> body {};
    // Without rows: the title ("Kayıt bulunamadı" when empty); with a hint or an icon, the title
    // under an icon and a gap of 18 % of the window's height, the hint below it.
    QString emptyTitle {};
    QString emptyHint {};
    QString emptyIcon {};
    // A wheel up at the top of the cards, or F5, loads again.
    bool pullToRefresh = false;
    // A document's card: its subtitle, chips, type band and empty view come from the config.
    std::optional<PimFisMobileConfig> document {};
};

// A client-side order of the rows.
struct SortOption {
    QString value; // "" keeps the service's order
    QString caption;
    QString key {}; // the member compared
    bool descending = false;
    bool numeric = false; // a number (missing as 0); else text in plain character-code order
};

struct FilterOption {
    Json value;
    QString caption;
    QString icon {};
};

// One filter of the drawer.
class Filter {
public:
    enum class Kind { text, toggle, tiles, choice, sort, dateRange, fixed, picker, amountRange };
    // A picker's choice: the value sent and the name shown; nothing when closed without one.
    using Pick = std::function<QCoro::Task<std::optional<std::pair<Json, QString>>>()>;

    // A text under key in the body.
    static Filter text(QString key, QString label, QString icon = {});
    // true/false under key, with the state's line under the label.
    static Filter toggle(QString key, QString label, QString onText = {}, QString offText = {});
    // One of the options under key; a tile per option.
    static Filter tiles(QString key, QList<FilterOption> options, Json initial);
    // One of the options under key (-1: all, "Tümü"), from the option sheet.
    static Filter choice(QString key, QString hint, NwSecenekler options, QString icon = {});
    // The order of the rows on screen (not sent).
    static Filter sort(QString key, QList<SortOption> options);
    // ISO 8601 texts (null when unset) under fromKey and toKey, with the quick ranges of
    // Helper::hizliAralik and two date boxes.
    static Filter dateRange(QString fromKey, QString toKey, QString title, QStringList quickRanges);

    // A member the body always carries, with no control of its own.
    static Filter fixed(QString key, Json value);
    // A record chosen with a picker (an account, a warehouse): its value under key (-1 while none),
    // its name on the field (the placeholder while none), a clear mark that chooses none again.
    static Filter picker(QString key, QString placeholder, QString icon, Pick pick);
    // The fields "Min" and "Maks": their numbers under minKey and maxKey, read as the screens write
    // numbers (Ortak::parseNumber); -1 (no bound) while a field is empty or cannot be read.
    static Filter amountRange(QString minKey, QString maxKey);

    // The drawer section it sits in (filters of one section follow each other).
    Filter &in(QString section, QString icon = {})
    {
        sectionTitle = std::move(section);
        sectionIcon = std::move(icon);
        return *this;
    }

    Kind kind = Kind::text;
    QString key;
    QString toKey; // dateRange
    QString label;
    QString icon;
    QString onText;
    QString offText;
    QList<FilterOption> options;
    NwSecenekler choices;
    QList<SortOption> sortOptions;
    QStringList quickRanges;
    Json initial;
    QString sectionTitle;
    QString sectionIcon;
    Pick pick;
};

struct ListSpec {
    QString path {};
    QString tableKey {};
    QList<NwCell> columns {};
    // The answer brings the columns (setColumns from rowsOf): the grid is first built with the first
    // answered load's columns and rows, or with these columns once a first load fails.
    bool columnsFromAnswer = false;
    PickMode pick = PickMode::none;
    std::optional<QString> pickTitle {}; // a banner above the list while picking
    CardSpec card {};
    QList<Filter> filters {};
    QStringList bodyOrder {}; // "aranan" and filter keys, in the body's order
    QString drawerTitle = QStringLiteral("Filtreleme");
    bool clearButton = false; // "Temizle" at the end of the drawer
    QString clearCaption = QStringLiteral("Temizle");
    bool clearApplies = false; // the clear button also closes the drawer and loads
    QList<RowAction> actions {};
    QString actionsTitle {}; // the chooser's title ("Ne yapmak istersiniz?" when empty)
    // Definition lists: a tap opens the editor of the row's id in a modal page, "+" one for id 0.
    std::function<QWidget *(qint64 id)> editor {};
    bool addButton = true; // the round "+" of an editor list
    bool addWhilePicking = false; // the "+" also while picking
    QList<PageAction> menu {}; // the floating menu (not while picking many with a selection)
    QList<PageAction> footer {}; // buttons in the grid's footer
    SearchMode search = SearchMode::none;
    bool showLoading = false; // the loading overlay during a load
    bool keepRowsWithoutResult = false; // an answer without a "resultObject" (or null) leaves the rows
    bool showExcel = true;
    bool showPdf = true;
    bool saveLayout = true; // the grid keeps its column layout under tableKey
    // A row's background by a role (nothing: the grid's own colours).
    std::function<std::optional<Theme::Role>(const Json &row)> rowTint {};
    // A "Yenile" button in the grid's toolbar: loads again with an empty search.
    bool refreshButton = false;
    std::function<void()> onPdf {}; // replaces the grid's PDF export
    bool rangeFooter = false; // a footer button with the date range's text opens the drawer
    // A picker filter's key: while it has a choice, its name shows as a chip on that footer button.
    QString rangeFooterChip {};
    // A picked end date counts its whole day. An end left empty becomes now when the other is
    // picked; with orderedRange only while the range stays in order (else the picked day).
    bool orderedRange = false;
    bool keepEmptyEnd = false; // picking one end leaves an empty other end empty
    bool rangeClear = true; // the range's "Temizle" link while a date is set
    QString selectionText = QStringLiteral("%1 kayıt seçildi"); // the band while picking many
    ScaffoldBar bar {};
    bool spinnerEveryLoad = false; // the page's spinner stands in for the grid during every load
    bool get = false; // a GET without a body
    bool filterToggle = false; // the grid's "Filtrele" chip
    int minRowHeight = 44;
    bool loadOnShow = true; // false: the page starts its first load itself (reload())
    // Reads the answer's text in json::parse's place, on a worker for a large answer; rowsOf gets
    // what it gives. It runs on another thread: it must use nothing of the page.
    json::Decoder decode = nullptr;
};

class ListPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ListPage(ListSpec spec, QWidget *parent = nullptr);
    ~ListPage() override;

    const ListSpec &spec() const { return m_spec; }
    PickMode pickMode() const { return m_spec.pick; }
    bool picking() const { return m_spec.pick != PickMode::none; }

    // The row actions, when they need the page itself (set in the page's constructor).
    void setActions(QList<RowAction> actions) { m_spec.actions = std::move(actions); }
    // The floating menu's entries, when they need the page itself.
    void setMenu(QList<PageAction> entries);
    // The handlers of the grid's footer buttons (declared in the spec), when they need the page.
    void setFooter(QList<PageAction> entries) { m_spec.footer = std::move(entries); }
    // A finished flow, for row actions that wait for nothing.
    static QCoro::Task<void> finished();

    // --- rows ---
    const JsonArray &rows() const { return *m_rows; }
    int loads() const { return m_loads; } // answered loads
    bool loadInFlight() const { return m_inFlight > 0; }
    bool answered() const { return m_loads > 0; }

    // --- filters ---
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    Json filterValue(const QString &key) const { return m_values.value(key); }
    QString filterText(const QString &key) const;
    void setFilterValue(const QString &key, const Json &value);
    // A date filter that stands for "now": each load sends the moment it starts, until the filter is
    // set otherwise (a quick range that ends now, or the start picked alone, sets it the same way).
    void setFilterNow(const QString &key);
    // A picker filter's choice (value and name shown), and its name now ("" while none).
    void setPicked(const QString &key, const Json &value, const QString &name);
    QString pickedName(const QString &key) const { return m_names.value(key); }
    // An amount field's text (minKey or maxKey of an amount range) and the bound it sends.
    void setAmountText(const QString &key, const QString &text);
    QString amountText(const QString &key) const { return m_names.value(key); }
    // A bound as an amount field sends it: read as the screens write numbers (Ortak::parseNumber), -1
    // (no bound) when empty or unreadable.
    static double amountBound(const QString &text);
    // The amount range whose typed bound cannot be read, if any.
    const Filter *unreadableBound() const;
    // The body of the list request now.
    Json listBody() const;
    // "Temizle": every filter back to its start (the search stays).
    void clearFilters();
    // "Uygula": closes the drawer and loads.
    void applyFilters();
    void openFilters();
    void closeFilters();
    // A quick range by its label ("Temizle" clears the range).
    void quickRange(const QString &label);
    // The date range's text: "Tarih Filtresi Yok" or "dd.MM.yyyy – dd.MM.yyyy".
    QString rangeText() const;
    std::optional<QDateTime> rangeStart() const;
    std::optional<QDateTime> rangeEnd() const;
    // The date picker of the range's start (or end); an end picked alone takes now as its start.
    QCoro::Task<void> pickRangeDate(bool start);

    // --- selection (pick many) ---
    const QSet<qint64> &selectedIds() const { return m_selected; }
    void toggleSelected(qint64 id);
    void clearSelection();
    void confirmSelection();

    // --- what the page does ---
    QCoro::Task<void> reload();
    // What a row tap does (public for callers that tap for the user); completes when its flow has.
    QCoro::Task<void> rowTap(Json row);
    // The chooser of row actions; the chosen one's handler runs with the row.
    QCoro::Task<void> runActions(QList<RowAction> actions, QString title, Json row);
    // Shows a page in a modal page (or pushed, modal false) and waits until it closes; no reload.
    static QCoro::Task<void> openPage(QWidget *page, bool modal = true);
    // Shows a page in a modal page (or pushed, modal false), waits until it closes, then reloads.
    QCoro::Task<void> openAndReload(QWidget *page, bool modal = true);
    // Shows a picker list (made with a pick mode) modally: the tapped row, or nothing.
    static QCoro::Task<std::optional<Json>> pickOne(ListPage *list);
    // The chosen rows of a picker of several, or nothing when closed without "Onayla".
    static QCoro::Task<std::optional<JsonArray>> pickMany(ListPage *list);

    // Orders rows by a sort option's value (stable; "" keeps the order).
    static void sortRows(JsonArray &rows, const QList<SortOption> &options, const QString &value);
    // The row's "id" as an integer (0 when it has none).
    static qint64 rowId(const Json &row);

    // --- views ---
    bool mobileView() const { return m_mobile; }
    PwAdvancedTable *table() const { return m_table; }
    NwEndDrawer *drawer() const { return m_drawer; }
    QList<PimMobileListCard *> cards() const;
    PimInput *mobileSearch() const { return m_mobileSearch; }
    QWidget *banner() const { return m_banner; }
    QWidget *selectionBand() const; // nothing while hidden
    YuzenButon *confirmButton() const { return m_confirm; }
    YuzenMenu *menu() const { return m_menu; }
    RangeFooterButton *rangeButton() const { return m_rangeButton; }
    // Where a page puts controls of its own above the list.
    QVBoxLayout *top() const { return m_top; }

    // Shows the rows again (after the page changed what gridRows() gives).
    void refresh() { showRows(); }
    // New columns: the grid is built anew with them (its sorting and column filters start empty).
    // Set while an answer is taken in (from rowsOf), the grid is built once, with the new rows.
    // With columnsFromAnswer there is no grid (table() is null) until the first load ends.
    void setColumns(QList<NwCell> columns);
    // A view of the page's own in place of the grid (a statement's cards): added once, then shown
    // or hidden; the grid returns when it is hidden.
    void setOwnView(QWidget *view);
    void setOwnViewShown(bool shown);
    bool ownViewShown() const { return m_ownViewShown; }

Q_SIGNALS:
    // A load answered and the rows are on screen.
    void loaded();
    // A load ended, with or without an answer (not one dropped for a newer load).
    void loadEnded();
    // The answer of a load that a newer one replaced came and was dropped.
    void loadDropped();


protected:
    // A row tap in page mode without actions or editor.
    virtual QCoro::Task<void> rowTapped(Json row);
    // After an answer, before the rows are shown: the page may order or complete mutableRows()
    // (and wait for more calls); the load counts as answered once this completes.
    virtual QCoro::Task<void> prepareRows();
    // The rows to change (the grid keeps what it was given until the rows are shown again).
    JsonArray &mutableRows();
    // What the grid shows (the rows in the chosen order by default, shared with the grid).
    virtual std::shared_ptr<const JsonArray> gridRows() const;
    // Members the filters do not give.
    virtual void extendBody(JsonObject &body) const;
    // The rows of an answer (null: none came); nothing keeps the rows as they are.
    virtual std::optional<JsonArray> rowsOf(Json &answer);
    // After every answered load, once the rows are on screen.
    virtual void rowsLoaded() { }

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void showRows();
    void rebuildDesktop();
    // The rows in the chosen order (the answer's own without a sort filter).
    const JsonArray &shownList() const;
    QWidget *buildDesktop();
    QWidget *buildMobile();
    QWidget *buildSelectionBand(QLabel **text);
    PimMobileListCard *buildCard(const Json &row);
    QWidget *buildCardsEmpty() const;
    void moreCards();
    void refreshCards();
    void refreshBands();
    void refreshFloating();
    QList<NwCell> gridColumns() const;
    const Filter *sortFilter() const;
    QWidget *buildDrawer();
    QWidget *filterWidget(const Filter &filter);
    void filterChanged(bool rebuildDrawer);
    void readClock();
    QCoro::Task<void> pickDate(QString key, QString otherKey);
    QCoro::Task<void> pickRecord(Filter filter);
    const Filter *rangeFilter() const;
    void refreshRangeButton();
    QCoro::Task<void> openEditor(qint64 id);

    ListSpec m_spec;
    // As answered (the service's order); the grid shares them while they are what it shows.
    std::shared_ptr<JsonArray> m_rows = std::make_shared<JsonArray>();
    // In the chosen order, while a sort filter chooses one.
    std::shared_ptr<JsonArray> m_shown = std::make_shared<JsonArray>();
    QHash<QString, Json> m_values;
    QHash<QString, QString> m_names; // a picker's name, an amount field's text
    QSet<QString> m_nowKeys; // date filters that read the clock at each load
    QString m_search;
    QSet<qint64> m_selected;
    int m_loads = 0;
    int m_inFlight = 0;
    quint64 m_loadSerial = 0;
    bool m_started = false;
    bool m_takingAnswer = false; // from rowsOf until the rows are shown
    bool m_rebuildGrid = false; // new columns wait for the rows
    bool m_gridBehind = false; // the rows changed while the cards were shown: the grid is fed on return
    bool m_gridWaits = false; // no grid until the first load ends (columnsFromAnswer)
    QWidget *m_ownView = nullptr;
    bool m_ownViewShown = false;

    bool m_mobile = false;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_desktop = nullptr;
    QWidget *m_mobileView = nullptr;
    PwAdvancedTable *m_table = nullptr;
    QVBoxLayout *m_top = nullptr;
    QWidget *m_banner = nullptr;
    QWidget *m_desktopBand = nullptr;
    QLabel *m_desktopBandText = nullptr;
    QWidget *m_mobileBand = nullptr;
    QLabel *m_mobileBandText = nullptr;
    PimInput *m_mobileSearch = nullptr;
    QScrollArea *m_cardScroll = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QWidget *m_cardsEmpty = nullptr;
    qsizetype m_cardCount = 0;
    NwEndDrawer *m_drawer = nullptr;
    RangeFooterButton *m_rangeButton = nullptr;
    QPointer<YuzenButon> m_confirm;
    QPointer<YuzenMenu> m_menu;
    QPointer<YuzenButon> m_add;
};
