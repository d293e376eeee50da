/*
 * Runs a list page from its ListSpec: it loads rows, shows them as a grid or as cards, and handles
 * filters, selection and taps. Filter values live in m_values under their body keys; listBody
 * joins them with the search text and reload sends the result. An answer passes through rowsOf
 * into m_rows, and showRows orders it and feeds the view in use. redraw builds the views when they
 * are first needed, and m_gridBehind marks a grid that has missed rows. Coroutines that use the
 * page after a wait check a QPointer first.
 */
#include "library/components/page/list.page.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/drag.scrolling.h"
#include "library/components/input.decorator.h"
#include "library/components/nuv.actions.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/filter.drawer.h"
#include "library/components/page/pull.refresh.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/pim.input.h"
#include "library/services/api.h"
#include "library/services/session.h"
#include "platform/platform.h"
#include "yardimci/helper.h"
#include "yardimci/pim.mobile.list.card.h"
#include "yardimci/pim.responsive.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

// 2 picks one and 3 picks many; any other number, such as 0 or 1, is a plain list.
PickMode pickModeOf(int mod)
{
    return mod == 2 ? PickMode::one : (mod == 3 ? PickMode::many : PickMode::none);
}

// ---- filters ------------------------------------------------------------------------------------

Filter Filter::text(QString key, QString label, QString icon)
{
    // In all of these makers, initial is both what the first request carries and what clearFilters
    // goes back to. Its JSON type matters: here an unused filter is sent as an empty string, not
    // as null.
    Filter f;
    f.kind = Kind::text;
    f.key = std::move(key);
    f.label = std::move(label);
    f.icon = std::move(icon);
    f.initial = boost::json::string();
    return f;
}

Filter Filter::toggle(QString key, QString label, QString onText, QString offText)
{
    Filter f;
    f.kind = Kind::toggle;
    f.key = std::move(key);
    f.label = std::move(label);
    f.onText = std::move(onText);
    f.offText = std::move(offText);
    f.initial = false;
    return f;
}

Filter Filter::tiles(QString key, QList<FilterOption> options, Json initial)
{
    // A tile is marked when its value equals the current one, so initial should be the value of
    // one of the options if a tile is to be marked from the start.
    Filter f;
    f.kind = Kind::tiles;
    f.key = std::move(key);
    f.options = std::move(options);
    f.initial = std::move(initial);
    return f;
}

Filter Filter::choice(QString key, QString hint, NwSecenekler options, QString icon)
{
    Filter f;
    f.kind = Kind::choice;
    f.key = std::move(key);
    f.label = std::move(hint);
    f.choices = std::move(options);
    f.icon = std::move(icon);
    // -1 stands for no choice. filterWidget falls back to the same number when the stored value is
    // not a usable int.
    f.initial = -1;
    return f;
}

Filter Filter::sort(QString key, QList<SortOption> options)
{
    // This value stays out of the default request body: the order is applied here, by showRows, to
    // the rows already loaded.
    Filter f;
    f.kind = Kind::sort;
    f.key = std::move(key);
    f.sortOptions = std::move(options);
    f.initial = boost::json::string();
    return f;
}

Filter Filter::dateRange(QString fromKey, QString toKey, QString title, QStringList quickRanges)
{
    Filter f;
    f.kind = Kind::dateRange;
    f.key = std::move(fromKey);
    f.toKey = std::move(toKey);
    f.label = std::move(title);
    f.quickRanges = std::move(quickRanges);
    // Null is an open end. The constructor and clearFilters give toKey its own null, since a
    // filter has just one initial.
    f.initial = nullptr;
    return f;
}

Filter Filter::picker(QString key, QString placeholder, QString icon, Pick pick)
{
    Filter f;
    f.kind = Kind::picker;
    f.key = std::move(key);
    f.label = std::move(placeholder);
    f.icon = std::move(icon);
    f.pick = std::move(pick);
    // refreshRangeButton compares the current value with this one to tell whether a record is
    // chosen.
    f.initial = -1;
    return f;
}

Filter Filter::amountRange(QString minKey, QString maxKey)
{
    Filter f;
    f.kind = Kind::amountRange;
    f.key = std::move(minKey);
    f.toKey = std::move(maxKey);
    // -1.0 stands for no bound and is used for both ends. amountBound gives the same number for a
    // text without a readable amount.
    f.initial = -1.0;
    return f;
}

Filter Filter::fixed(QString key, Json value)
{
    // Has no widget in the drawer and does not make the page have one; it just puts its value into
    // the request.
    Filter f;
    f.kind = Kind::fixed;
    f.key = std::move(key);
    f.initial = std::move(value);
    return f;
}

// ---- construction -------------------------------------------------------------------------------

namespace {

ScaffoldSpec scaffoldOf(const ListSpec &spec)
{
    ScaffoldSpec s;
    s.bar = spec.bar;
    // A picker may fill the window: it needs a way out without a tap.
    if (spec.pick != PickMode::none && spec.bar.style == ScaffoldBar::Style::none)
        s.bar = { ScaffoldBar::Style::compact, {}, ScaffoldBar::Leading::close };
    // The grid and the card list scroll by themselves, so the scaffold must not put them into a
    // scroll area of its own.
    s.scroll = false;
    s.loadingView = true;
    return s;
}

QString dayText(const QDateTime &d)
{
    return d.toString(u"dd.MM.yyyy"_s);
}

// Anything but a string, such as the null of an open end, gives nothing, and so does a text that
// is not an ISO date. Callers can thus treat an unset and an unreadable end alike.
std::optional<QDateTime> dateOf(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QDateTime d = QDateTime::fromString(json::toQString(value.get_string()), Qt::ISODateWithMs);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

Json dateValue(const std::optional<QDateTime> &d)
{
    return d ? Json(json::fromQString(Ortak::isoText(*d))) : Json(nullptr);
}

// Orders rows by a key read once per row (stable; descending keeps equal keys in their order).
template <class KeyOf> void sortByKey(JsonArray &rows, KeyOf keyOf, bool descending)
{
    using Key = decltype(keyOf(std::declval<const Json &>()));
    // Pairs of key and old position are sorted instead of the rows, so the key is read once per
    // row and not at each comparison.
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(keyOf(rows[i]), i);
    // Descending swaps the operands instead of turning the result around, which would also turn
    // equal rows. Keys 2, 1, 2 sorted descending give the old positions 0, 2, 1.
    std::stable_sort(keys.begin(), keys.end(), [descending](const auto &a, const auto &b) {
        return descending ? b.first < a.first : a.first < b.first;
    });
    // Built on the storage of rows, so that both moving the rows in and assigning the result back
    // take over memory instead of copying.
    JsonArray sorted(rows.storage());
    sorted.reserve(rows.size());
    for (const auto &k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

} // namespace

// The base class reads spec through scaffoldOf before the next initialiser moves it into m_spec,
// so the body must use m_spec and no longer spec.
ListPage::ListPage(ListSpec spec, QWidget *parent)
    : PageScaffold(scaffoldOf(spec), parent)
    , m_spec(std::move(spec))
{
    // Gives every filter key a value before the first request or drawer can ask for it. The two
    // range kinds own a second key, which is filled as well.
    for (const Filter &f : m_spec.filters) {
        m_values.insert(f.key, f.initial);
        if (f.kind == Filter::Kind::dateRange)
            m_values.insert(f.toKey, nullptr);
        if (f.kind == Filter::Kind::amountRange)
            m_values.insert(f.toKey, f.initial);
    }
    if (m_spec.pickTitle) {
        m_banner = new QWidget;
        m_banner->setObjectName(u"secimBaslikBanner"_s);
        Theme::setBackground(m_banner, Theme::Role::accentTint);
        auto *row = new QHBoxLayout(m_banner);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(8);
        auto *icon = new QLabel(m_banner);
        icon->setPixmap(Theme::icon(u"info"_s, Theme::Role::accent, 16).pixmap(16, 16));
        row->addWidget(icon);
        auto *text = new QLabel(*m_spec.pickTitle, m_banner);
        text->setObjectName(u"secimBasligiMetni"_s);
        text->setWordWrap(true);
        QFont f = appFont(12.5, QFont::Bold);
        text->setFont(f);
        Theme::setTextRole(text, Theme::Role::accent);
        row->addWidget(text, 1);
        // Under the bar, above the content: shown while the first load still runs.
        static_cast<QVBoxLayout *>(layout())->insertWidget(bar() ? 1 : 0, m_banner);
    }
    m_top = new QVBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(0);
    column()->addLayout(m_top);
    m_stack = new QStackedWidget;
    column()->addWidget(m_stack, 1);

    // Fixed filters and a sort with fewer than two options offer the user nothing to change. A
    // page with no other filters gets no drawer, and openFilters then does nothing.
    bool hasDrawer = false;
    for (const Filter &f : m_spec.filters)
        hasDrawer = hasDrawer || (f.kind != Filter::Kind::fixed && (f.kind != Filter::Kind::sort || f.sortOptions.size() > 1));
    if (hasDrawer)
        m_drawer = new NwEndDrawer(this, [this] { return buildDrawer(); });
    // Must be set before redraw below, which would otherwise build the grid at once with the
    // declared columns.
    m_gridWaits = m_spec.columnsFromAnswer;
    // Cards need a title key. A page that declares none keeps the grid at every width.
    m_mobile = !m_spec.card.title.isEmpty() && PimResponsiveMixin::isMobile(this);
    redraw();
}

ListPage::~ListPage() = default;

void ListPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Show events come again whenever the page returns to the screen; just the first one starts a
    // load.
    if (m_started)
        return;
    m_started = true;
    if (m_spec.loadOnShow)
        reload();
}

void ListPage::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    const bool mobile = !m_spec.card.title.isEmpty() && PimResponsiveMixin::isMobile(this);
    // Most resizes stay within one layout and must not rebuild anything. m_mobile is left for
    // redraw to update.
    if (mobile != m_mobile)
        redraw();
}

// ---- loading ------------------------------------------------------------------------------------

Json ListPage::listBody() const
{
    JsonObject b;
    // An order given in the spec replaces the default one completely: a filter it leaves out is
    // not sent, and a key with no stored value is sent as a default Json. By default a text filter
    // "ad" and a range "bas" to "bit" give aranan, ad, bas, bit.
    QStringList order = m_spec.bodyOrder;
    if (order.isEmpty()) {
        order << u"aranan"_s;
        for (const Filter &f : m_spec.filters) {
            // Sorting happens on this side, so the default body has no key for it. A bodyOrder
            // that names the sort key still sends it.
            if (f.kind == Filter::Kind::sort)
                continue;
            order << f.key;
            if (f.kind == Filter::Kind::dateRange || f.kind == Filter::Kind::amountRange)
                order << f.toKey;
        }
    }
    for (const QString &key : order) {
        if (key == u"aranan"_s)
            b["aranan"] = json::fromQString(m_search);
        else
            b[key.toStdString()] = m_values.value(key);
    }
    // Runs last, so an override can add members and also replace what the filters have put in.
    extendBody(b);
    return b;
}

void ListPage::extendBody(JsonObject &) const { }

// Nothing means that the rows on screen stay; an empty array means that the list is now empty. The
// array is moved out of answer, so answer must not be read for its rows afterwards.
std::optional<JsonArray> ListPage::rowsOf(Json &answer)
{
    if (answer.is_null())
        return std::nullopt;
    JsonObject *object = answer.if_object();
    Json *ro = object ? object->if_contains("resultObject") : nullptr;
    if (ro && ro->is_array())
        return std::move(ro->get_array());
    // Reached when there is no array. With keepRowsWithoutResult a missing or null resultObject
    // keeps the old rows, while one of another type, such as a number, still empties the list.
    if (!m_spec.keepRowsWithoutResult || (ro && !ro->is_null()))
        return JsonArray();
    return std::nullopt;
}

// Each load that gets as far as sending takes a new serial and compares it after both waits. If
// loads 1 and 2 overlap, only the rows of 2 are shown, whichever answer comes first. A load that
// outlives the page ends silently; otherwise it ends with loadEnded, or with loadDropped when a
// newer one has replaced it.
QCoro::Task<void> ListPage::reload()
{
    // An amount bound that cannot be read is refused at its field, never sent as no bound.
    if (const Filter *f = unreadableBound()) {
        const QString title = f->sectionTitle.isEmpty() ? u"Tutar aralığı"_s : f->sectionTitle;
        NuvDialogs::showSnackBar(u"Uyarı"_s, title + u": tutar okunamadı."_s, NuvDialogs::orange);
        openFilters();
        Q_EMIT loadEnded();
        co_return;
    }
    QPointer<ListPage> self(this);
    const quint64 serial = ++m_loadSerial;
    ++m_inFlight;
    const SessionLoad oturum;
    // Must come before listBody: it moves the bounds that stand for now, and the body copies their
    // values.
    readClock();
    const Json body = listBody();
    if (m_spec.spinnerEveryLoad)
        setLoading(true);
    // The get form sends just the path, so body, and with it the filters and the search text,
    // takes part only in the other branch.
    Json answer = m_spec.get
        ? co_await PimHttp::instance().httpRequest(
              m_spec.path, { .requestType = RequestType::get, .showLoading = m_spec.showLoading, .decode = m_spec.decode })
        : co_await Api::call(m_spec.path, body, { .showLoading = m_spec.showLoading, .decode = m_spec.decode });
    if (!self)
        co_return;
    // Counted down before the serial is compared, because a dropped load was in flight too.
    --m_inFlight;
    if (serial != m_loadSerial) {
        Q_EMIT loadDropped(); // a newer load is on its way: this answer is out of date
        co_return;
    }
    // A load the session's end refused runs again once the same user is signed in again.
    if (answer.is_null())
        oturum.againAfterSignIn(this, [this] { reload(); });
    // While this is set, setColumns just marks the grid for a rebuild. Columns that change while
    // the answer is being taken thus cost one new grid, built together with its rows.
    m_takingAnswer = true;
    if (m_gridWaits) {
        // The first grid is built with this answer's columns (or the declared ones when it has none).
        m_gridWaits = false;
        m_rebuildGrid = true;
    }
    std::optional<JsonArray> rows = rowsOf(answer);
    setLoading(false);
    // The old rows stay and m_loads does not rise. A grid that was waiting for its columns is
    // still built, so the page does not stay blank after a first load without rows.
    if (!rows) {
        m_takingAnswer = false;
        if (m_rebuildGrid)
            rebuildDesktop();
        Q_EMIT loadEnded();
        co_return; // the client has shown the failure; the rows stay
    }
    // The rows keep the answer's storage (its arena): a move assignment between two storages
    // would copy every row.
    m_rows = std::make_shared<JsonArray>(std::move(*rows));
    co_await prepareRows();
    if (!self)
        co_return;
    if (serial != m_loadSerial) {
        // A newer load started while the rows were prepared: it shows its own.
        Q_EMIT loadDropped();
        co_return;
    }
    m_takingAnswer = false;
    ++m_loads;
    if (m_table)
        m_table->setEmptyStateEnabled(true);
    // The views have the new rows before the hook and the signals run, so whoever listens finds
    // the list already in its new state.
    showRows();
    rowsLoaded();
    Q_EMIT loaded();
    Q_EMIT loadEnded();
}

// Answers the filter itself even when no order has been chosen in it. shownList and gridRows test
// just this, so a page with a sort filter shows m_shown in either case.
const Filter *ListPage::sortFilter() const
{
    for (const Filter &f : m_spec.filters) {
        if (f.kind == Filter::Kind::sort)
            return &f;
    }
    return nullptr;
}

void ListPage::sortRows(JsonArray &rows, const QList<SortOption> &options, const QString &value)
{
    const SortOption *option = nullptr;
    for (const SortOption &o : options) {
        // An empty value means the order the rows came in. If two options share a value, the later
        // one wins, since the loop runs to the end.
        if (o.value == value && !o.value.isEmpty())
            option = &o;
    }
    if (!option)
        return;
    const std::string key = option->key.toStdString();
    // Each row's key is read once; the rows move once, in their new order.
    if (option->numeric) {
        // A row whose number is missing or cannot be read counts as 0, so ascending it stands
        // between -5 and 3.
        sortByKey(rows, [&key](const Json &row) { return Api::number(row, key).value_or(0.0); }, option->descending);
    } else {
        // Plain character-code order: no collation, no case folding.
        sortByKey(rows, [&key](const Json &row) { return Api::text(row, key); }, option->descending);
    }
}

void ListPage::showRows()
{
    // Only a chosen order needs a second list; the grid shares the list it shows.
    if (const Filter *s = sortFilter()) {
        // The order is made on a copy, so m_rows keeps the order of the answer and choosing no
        // order brings it back without a new load.
        m_shown = std::make_shared<JsonArray>(*m_rows);
        sortRows(*m_shown, s->sortOptions, filterText(s->key));
    } else {
        m_shown = std::make_shared<JsonArray>();
    }
    if (m_mobile)
        refreshCards();
    // Three cases: a grid with new columns is built again, a grid in use gets the rows, and a grid
    // that is out of use or not yet built is marked as behind, for redraw to feed when it is
    // shown.
    if (m_rebuildGrid) {
        rebuildDesktop(); // new columns: the new grid is built with these rows
    } else if (!m_mobile && m_table) {
        m_table->setRows(PwSharedRows(gridRows()));
        m_gridBehind = false;
    } else {
        m_gridBehind = true;
    }
    refreshBands();
    refreshFloating();
}

const JsonArray &ListPage::shownList() const
{
    return sortFilter() ? *m_shown : *m_rows;
}

// Must choose as shownList does, or the grid and the cards would differ. It hands out shared
// ownership, so the grid's rows stay alive when the next load replaces m_rows.
std::shared_ptr<const JsonArray> ListPage::gridRows() const
{
    if (sortFilter())
        return m_shown;
    return m_rows;
}

// Rows that someone else also holds are copied before they are changed, so the grid does not see
// them change under it. The grid keeps the old array until it is fed again, for example by
// showRows.
JsonArray &ListPage::mutableRows()
{
    // Shared with the grid: changed in a copy of their own (with the same storage).
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<JsonArray>(*m_rows);
    return *m_rows;
}

// A row without a readable id counts as 0. Selection works by this number, so rows need ids of
// their own to be ticked one by one.
qint64 ListPage::rowId(const Json &row)
{
    return Api::integer(row, "id").value_or(0);
}

// ---- views --------------------------------------------------------------------------------------

QList<NwCell> ListPage::gridColumns() const
{
    QList<NwCell> list;
    // Picking many puts a column of check boxes before the declared ones. Its builder runs long
    // after this const method has returned, and later changes the selection, hence the cast and
    // the guarded pointer.
    if (m_spec.pick == PickMode::many) {
        NwCell check;
        check.key = u"id"_s;
        check.fixedWidth = 50;
        QPointer<ListPage> self(const_cast<ListPage *>(this));
        check.cellBuilder = [self](const Json &row) -> QWidget * {
            const qint64 id = rowId(row);
            auto *box = new QCheckBox;
            box->setObjectName(u"secimKutusu"_s);
            box->setProperty("rowId", id);
            // Set before the signal is connected, so drawing a ticked row does not count as a tap
            // on its box.
            box->setChecked(self && self->m_selected.contains(id));
            QObject::connect(box, &QCheckBox::toggled, box, [self, id](bool on) {
                if (!self)
                    return;
                // After the box's own click: the change may redraw the cell.
                QMetaObject::invokeMethod(
                    self,
                    [self, id, on] {
                        // The call was queued, and the selection may have changed in between.
                        // toggleSelected would then undo the wanted state: with on true and the id
                        // already selected it would remove it.
                        if (!self || self->m_selected.contains(id) == on)
                            return;
                        self->toggleSelected(id);
                    },
                    Qt::QueuedConnection);
            });
            return box;
        };
        list << check;
    }
    list << m_spec.columns;
    return list;
}

QWidget *ListPage::buildDesktop()
{
    auto *view = new QWidget;
    view->setObjectName(u"listeMasaustu"_s);
    auto *col = new QVBoxLayout(view);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_desktopBand = buildSelectionBand(&m_desktopBandText);
    col->addWidget(m_desktopBand);

    PwAdvancedTableOptions o;
    o.onRowTap = [this](const Json &row) { rowTap(row); };
    o.showExcel = m_spec.showExcel;
    o.showPdf = m_spec.showPdf;
    o.onPdf = m_spec.onPdf;
    o.saveLayout = m_spec.saveLayout;
    o.tableKey = m_spec.tableKey;
    if (m_spec.rowTint) {
        // The callback holds its own copy of the tint function. A row without a role keeps the
        // table's own colour.
        o.rowColor = [tint = m_spec.rowTint](const Json &row, int) -> std::optional<QColor> {
            const std::optional<Theme::Role> role = tint(row);
            if (!role)
                return std::nullopt;
            return Theme::color(*role);
        };
    }
    if (m_spec.refreshButton) {
        auto *yenile = new QToolButton;
        yenile->setObjectName(u"yenileButonu"_s);
        yenile->setToolTip(u"Yenile"_s);
        yenile->setAutoRaise(true);
        yenile->setCursor(Qt::PointingHandCursor);
        yenile->setIcon(Theme::icon(u"refresh"_s, Theme::Role::accent, 22));
        yenile->setIconSize(QSize(22, 22));
        connect(yenile, &QToolButton::clicked, this, [this] {
            // Refreshing clears the search text first, so the request goes out without it. The
            // filters keep their values.
            setSearchText({});
            reload();
        });
        o.toolbarAction = yenile;
    }
    o.minRowHeight = m_spec.minRowHeight;
    o.showFilterToggle = m_spec.filterToggle;
    if (m_spec.search != SearchMode::none) {
        // Both sides reload, but just the sent mode stores the text in m_search, which is where
        // listBody takes it from.
        o.onSearch = [this](const QString &text) {
            if (m_spec.search == SearchMode::sent)
                setSearchText(text);
            reload();
        };
    }
    for (qsizetype i = 0; i < m_spec.footer.size(); ++i) {
        // The buttons are made once from this entry. The click handler below keeps the index
        // instead of the reference, because the spec's list can be replaced; the range test there
        // covers a list that has become shorter.
        const PageAction &a = m_spec.footer[i];
        auto *b = new QToolButton;
        b->setObjectName(a.caption);
        b->setToolTip(a.caption);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(Theme::icon(a.icon, Theme::Role::accent, 22));
        b->setIconSize(QSize(22, 22));
        // Looked up at the click: the page may set the handlers after it is built.
        connect(b, &QToolButton::clicked, this, [this, i] {
            if (i < m_spec.footer.size() && m_spec.footer[i].handler)
                m_spec.footer[i].handler();
        });
        o.footerWidgets << b;
    }
    if (m_spec.rangeFooter) {
        m_rangeButton = new RangeFooterButton(rangeText(), this);
        refreshRangeButton();
        connect(m_rangeButton, &QToolButton::clicked, this, [this] { openFilters(); });
        o.footerWidgets << m_rangeButton;
    }
    m_table = new PwAdvancedTable(PwSharedRows(gridRows()), gridColumns(), o, view);
    // A grid can be built again in the middle of a search, so the text is put back into its search
    // box.
    m_table->setSearchText(m_search);
    m_gridBehind = false;
    // Until a load has brought an answer, an empty table means that nothing is known yet, so its
    // message for an empty list stays off.
    m_table->setEmptyStateEnabled(answered());
    col->addWidget(m_table, 1);
    return view;
}

QWidget *ListPage::buildMobile()
{
    auto *view = new QWidget;
    view->setObjectName(u"listeMobil"_s);
    auto *col = new QVBoxLayout(view);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    if (m_spec.search == SearchMode::sent) {
        PimInput::Args a = mobileSearchArgs(m_spec.card.searchHint, m_search);
        // Typing just stores the text. Submitting it or tapping the icon at the end starts the
        // load, so there is no request per letter.
        a.onChanged = [this](const QString &t) { setSearchText(t); };
        a.onSubmit = [this](const QString &t) {
            setSearchText(t);
            reload();
        };
        a.decoration.suffixIcon = IconGlyph(u"search"_s);
        a.decoration.onSuffixIconTap = [this] { reload(); };
        m_mobileSearch = new PimInput(a, view);
        m_mobileSearch->setObjectName(u"mobilArama"_s);
        auto *box = new QWidget(view);
        auto *row = new QVBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(m_mobileSearch);
        col->addWidget(box);
    }
    m_mobileBand = buildSelectionBand(&m_mobileBandText);
    col->addWidget(m_mobileBand);
    auto *divider = new QFrame(view);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    Theme::setTextRole(divider, Theme::Role::border);
    col->addWidget(divider);

    m_cardScroll = new QScrollArea(view);
    m_cardScroll->setObjectName(u"kartListesi"_s);
    m_cardScroll->setFrameShape(QFrame::NoFrame);
    m_cardScroll->setWidgetResizable(true);
    m_cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_cardScroll);
    auto *box = new QWidget;
    m_cardColumn = new QVBoxLayout(box);
    m_cardColumn->setContentsMargins(10, 8, 10, 8);
    m_cardColumn->setSpacing(8);
    m_cardScroll->setWidget(box);
    // The next cards are made when less than 400 pixels are left below: with a maximum of 5000
    // that is from 4600 on. The count test stops this once all rows have a card.
    connect(m_cardScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_cardScroll->verticalScrollBar()->maximum() - 400 && m_cardCount < qsizetype(shownList().size()))
            moreCards();
    });
    if (m_spec.card.pullToRefresh)
        new PullRefresh(m_cardScroll, [this] { return loadInFlight(); }, [this] { reload(); });
    col->addWidget(m_cardScroll, 1);
    return view;
}

PimMobileListCard *ListPage::buildCard(const Json &row)
{
    PimMobileListCard::Args a;
    const QString title = Api::text(row, m_spec.card.title.toStdString());
    a.title = title.isEmpty() ? u"-"_s : title;
    if (!m_spec.card.subtitle.isEmpty())
        a.subtitle = Api::text(row, m_spec.card.subtitle.toStdString());
    if (m_spec.card.leading)
        a.leading = m_spec.card.leading(row);
    if (m_spec.card.trailing)
        a.trailing = m_spec.card.trailing(row);
    if (m_spec.card.chips)
        a.chips = m_spec.card.chips(row);
    if (m_spec.card.body)
        a.body = m_spec.card.body(row);
    // Comes after the parts above, so it works on arguments that already hold the title, chips and
    // body.
    if (m_spec.card.document)
        PimFisMobileList::describe(row, *m_spec.card.document, a);
    const qint64 id = rowId(row);
    // A page that decides the mark by its own function has the last word; m_selected is asked only
    // without one.
    a.selected = m_spec.card.selected ? m_spec.card.selected(row) : m_selected.contains(id);
    // A tap can come after a new load has replaced the rows, so the card keeps the row itself and
    // not a reference into the list.
    const Json copy(row, boost::json::storage_ptr());
    // After the card's own click handling: the tap may redraw or close the page.
    a.onTap = [this, copy] { QMetaObject::invokeMethod(this, [this, copy] { rowTap(copy); }, Qt::QueuedConnection); };
    auto *card = new PimMobileListCard(a);
    // toggleSelected finds the card of a row through this property.
    card->setProperty("rowId", id);
    return card;
}

QList<PimMobileListCard *> ListPage::cards() const
{
    QList<PimMobileListCard *> out;
    if (!m_cardColumn)
        return out;
    for (int i = 0; i < m_cardColumn->count(); ++i) {
        // The column also holds a stretch and perhaps the empty message. Neither is a card, so the
        // cast drops them.
        if (auto *c = qobject_cast<PimMobileListCard *>(m_cardColumn->itemAt(i)->widget()))
            out.append(c);
    }
    return out;
}

void ListPage::refreshCards()
{
    if (!m_cardColumn)
        return;
    // takeAt hands over the layout item, which is deleted here. The widget is hidden at once but
    // deleted later, because this can run from one of the card's own events.
    while (QLayoutItem *item = m_cardColumn->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_cardCount = 0;
    m_cardsEmpty = nullptr;
    // Before the first answer an empty list stays blank, so the message does not flash up while
    // the rows are still on their way.
    if (answered() && shownList().empty()) {
        m_cardsEmpty = buildCardsEmpty();
        m_cardColumn->addWidget(m_cardsEmpty);
    }
    // Added before any card: moreCards inserts at positions in front of it, so the stretch stays
    // last and holds the cards at the top.
    m_cardColumn->addStretch(1);
    moreCards();
}

QWidget *ListPage::buildCardsEmpty() const
{
    const CardSpec &c = m_spec.card;
    // When a document layout is set, its text and icon are used and the card's own emptyTitle and
    // emptyIcon are not looked at. The hint comes from the card in both cases.
    const std::optional<PimFisMobileConfig> &doc = c.document;
    const QString emptyTitle = doc ? doc->emptyText : c.emptyTitle;
    auto *title = new QLabel(emptyTitle.isEmpty() ? u"Kayıt bulunamadı"_s : emptyTitle);
    title->setObjectName(u"bosListe"_s);
    title->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(title, Theme::Role::muted);
    const bool withIcon = doc ? !doc->emptyIcon.isNull() : !c.emptyIcon.isEmpty();
    // With nothing but a title the plain label is enough, and the box with its spacing and larger
    // type is left out.
    if (c.emptyHint.isEmpty() && !withIcon)
        return title;
    auto *box = new QWidget;
    box->setObjectName(u"bosDurum"_s);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(24, 0, 24, 0);
    col->setSpacing(8);
    // Moves the message down by 18 percent of the window's height: 144 pixels in a window 800
    // high.
    col->addSpacing(int(window()->height() * 0.18));
    if (withIcon) {
        auto *icon = new QLabel(box);
        icon->setObjectName(u"bosDurumIkonu"_s);
        icon->setPixmap(doc ? doc->emptyIcon.pixmap(Theme::color(Theme::Role::hint), 64, devicePixelRatioF())
                            : Theme::icon(c.emptyIcon, Theme::Role::hint, 64).pixmap(64, 64));
        icon->setAlignment(Qt::AlignCenter);
        col->addWidget(icon);
    }
    Theme::setType(title, Theme::Type::heading);
    col->addWidget(title);
    if (!c.emptyHint.isEmpty()) {
        auto *hint = new QLabel(c.emptyHint, box);
        hint->setObjectName(u"bosDurumIpucu"_s);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        Theme::setTextRole(hint, Theme::Role::hint);
        col->addWidget(hint);
    }
    title->setParent(box);
    return box;
}

// Cards are made as the list scrolls: a long list opens at once.
void ListPage::moreCards()
{
    // Adds at most 60 cards per call and goes on where the last call stopped: 150 rows give 60,
    // then 120, then 150. The offset steps over the empty message when one stands first.
    const qsizetype last = qMin(qsizetype(shownList().size()), m_cardCount + 60);
    const int offset = m_cardsEmpty ? 1 : 0;
    for (; m_cardCount < last; ++m_cardCount)
        m_cardColumn->insertWidget(int(m_cardCount) + offset, buildCard(shownList()[size_t(m_cardCount)]));
}

// Each view has a band of its own, so this runs once per build of a view. The label goes back
// through text, so that refreshBands can change it without searching. The band starts hidden.
QWidget *ListPage::buildSelectionBand(QLabel **text)
{
    auto *band = new QWidget;
    band->setObjectName(u"secimBandi"_s);
    Theme::setBackground(band, Theme::Role::accentTint);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    auto *icon = new QLabel(band);
    icon->setPixmap(Theme::icon(u"check_circle"_s, Theme::Role::accent, 18).pixmap(18, 18));
    row->addWidget(icon);
    *text = new QLabel(band);
    (*text)->setObjectName(u"secimBandiMetni"_s);
    Theme::setType(*text, Theme::Type::bodyStrong);
    Theme::setTextRole(*text, Theme::Role::accent);
    row->addWidget(*text, 1);
    auto *clear = new QPushButton(u"Temizle"_s, band);
    Theme::setButtonStyle(clear, Theme::Button::flat);
    connect(clear, &QPushButton::clicked, this, [this] { clearSelection(); });
    row->addWidget(clear);
    band->hide();
    return band;
}

QWidget *ListPage::selectionBand() const
{
    QWidget *band = m_mobile ? m_mobileBand : m_desktopBand;
    // Asks isHidden and not isVisible, so a band that is switched on counts even while the page is
    // off the screen.
    return band && !band->isHidden() ? band : nullptr;
}

void ListPage::refreshBands()
{
    const bool show = m_spec.pick == PickMode::many && !m_selected.isEmpty();
    const QString text = m_spec.selectionText.arg(m_selected.size());
    // Both bands are updated, not just the one in view, so the count is right after a change
    // between grid and cards. The band of a view not built yet is null.
    for (auto [band, label] : { std::pair { m_desktopBand, m_desktopBandText }, std::pair { m_mobileBand, m_mobileBandText } }) {
        if (!band)
            continue;
        band->setVisible(show);
        label->setText(text);
    }
}

void ListPage::refreshFloating()
{
    const bool confirm = m_spec.pick == PickMode::many && !m_selected.isEmpty();
    // While something is selected, the confirm button takes the place of the menu. The menu is
    // deleted and not just hidden; it is made again from the spec below once the selection is
    // empty.
    if (confirm) {
        if (m_menu) {
            m_menu->hide();
            m_menu->deleteLater();
            m_menu = nullptr;
        }
        const QString text = u"Onayla (%1)"_s.arg(m_selected.size());
        // An existing button is kept and gets a new text. Its width changes with the count, so it
        // is placed again afterwards.
        if (!m_confirm) {
            m_confirm = floatingButton(u"onaylaButonu"_s, u"check"_s, text, [this] { confirmSelection(); });
            m_confirm->show();
        }
        m_confirm->setText(text);
        m_confirm->yerlestir();
        return;
    }
    if (m_confirm) {
        m_confirm->hide();
        m_confirm->deleteLater();
        m_confirm = nullptr;
    }
    if (!m_spec.menu.isEmpty() && !m_menu) {
        m_menu = floatingMenu();
        for (const PageAction &a : m_spec.menu)
            m_menu->girdiEkle(IconGlyph(a.icon), a.caption, a.handler);
        m_menu->show();
    }
    // The add button needs an editor and no menu, and a picker shows it only with addWhilePicking.
    // It is made once and kept; a tap opens the editor with id 0.
    if (m_spec.editor && m_spec.addButton && (!picking() || m_spec.addWhilePicking) && m_spec.menu.isEmpty() && !m_add)
        m_add = floatingButton(u"ekleButonu"_s, u"add"_s, {}, [this] { openEditor(0); }, u"Ekle"_s);
    if (m_menu)
        m_menu->yerlestir();
}

void ListPage::setMenu(QList<PageAction> entries)
{
    m_spec.menu = std::move(entries);
    // The old menu still carries the old entries, and refreshFloating makes one only when there is
    // none. With rows selected, the new menu waits until the selection ends.
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    refreshFloating();
}

void ListPage::redraw()
{
    m_mobile = !m_spec.card.title.isEmpty() && PimResponsiveMixin::isMobile(this);
    // A page's own view, once set and switched on, comes before both the cards and the grid.
    if (m_ownView && m_ownViewShown) {
        m_stack->setCurrentWidget(m_ownView);
    } else if (m_mobile) {
        if (!m_mobileView) {
            m_mobileView = buildMobile();
            m_stack->addWidget(m_mobileView);
        }
        // The cards are made again at each redraw in this layout, so rows and marks that changed
        // while the grid was shown are right.
        refreshCards();
        m_stack->setCurrentWidget(m_mobileView);
    } else {
        // While the grid waits for its columns nothing is built, and the stack shows no grid.
        // reload ends the wait with the first answer.
        if (!m_desktop && !m_gridWaits) {
            m_desktop = buildDesktop();
            m_stack->addWidget(m_desktop);
        } else if (m_desktop && m_gridBehind) {
            m_table->setRows(PwSharedRows(gridRows())); // only rows it has not had: a large list is not fed again
        }
        if (m_desktop)
            m_stack->setCurrentWidget(m_desktop);
    }
    refreshBands();
    refreshFloating();
    keepFloatingRoom();
    // Keeps an open drawer above whatever this redraw has added.
    if (m_drawer && m_drawer->isOpen())
        m_drawer->raise();
}

// ---- taps and actions ---------------------------------------------------------------------------

QCoro::Task<void> ListPage::rowTap(Json row)
{
    // A copy of its own, free of the answer's storage.
    row = Json(row, boost::json::storage_ptr());
    // Picking one closes the page with the row as its result, which pickOne reads. Picking many
    // ticks the row and, if the spec has row actions, goes on to offer them as well.
    switch (m_spec.pick) {
    case PickMode::one:
        closePage(QVariant::fromValue(row));
        co_return;
    case PickMode::many:
        toggleSelected(rowId(row));
        if (m_spec.actions.isEmpty())
            co_return;
        break;
    case PickMode::none:
        break;
    }
    // Only one of the three runs: declared actions come first, then the editor, and rowTapped is
    // left for a page that has neither.
    if (!m_spec.actions.isEmpty())
        co_await runActions(m_spec.actions, m_spec.actionsTitle, row);
    else if (m_spec.editor)
        co_await openEditor(rowId(row));
    else
        co_await rowTapped(row);
}

QCoro::Task<void> ListPage::finished()
{
    co_return;
}

QCoro::Task<void> ListPage::rowTapped(Json)
{
    co_return;
}

// Does nothing here. reload awaits it after m_rows is stored and before showRows, so rows changed
// at this point are shown as changed. A newer load may start during the wait, and reload checks
// for that afterwards.
QCoro::Task<void> ListPage::prepareRows()
{
    co_return;
}

void ListPage::setOwnView(QWidget *view)
{
    m_ownView = view;
    m_stack->addWidget(view);
    redraw();
}

void ListPage::setOwnViewShown(bool shown)
{
    m_ownViewShown = shown;
    redraw();
}

// The arguments are taken by value because the coroutine still needs them after its waits, when
// the caller's objects may be gone. If no action has the chosen id, nothing runs.
QCoro::Task<void> ListPage::runActions(QList<RowAction> actions, QString title, Json row)
{
    QPointer<ListPage> self(this);
    QList<NuvTableActions> tiles;
    for (const RowAction &a : actions) {
        NuvTableActions t;
        t.label = a.caption;
        t.id = a.id;
        t.icon = IconGlyph(a.icon);
        t.color = Theme::color(a.colour);
        tiles << t;
    }
    const int chosen = title.isEmpty() ? co_await NuvActions::actionClick(tiles)
                                       : co_await NuvActions::actionClick(tiles, title);
    // The handlers belong to the page, so none may run once it is gone.
    if (!self)
        co_return;
    for (const RowAction &a : actions) {
        if (a.id == chosen && a.handler) {
            co_await a.handler(row);
            co_return;
        }
    }
}

QCoro::Task<void> ListPage::openPage(QWidget *page, bool modal)
{
    if (modal)
        co_await NuvDialogs::showPageInModal(page);
    else
        co_await Ortak::navPush(page);
}

QCoro::Task<void> ListPage::openAndReload(QWidget *page, bool modal)
{
    QPointer<ListPage> self(this);
    if (modal)
        co_await NuvDialogs::showPageInModal(page);
    else
        co_await Ortak::navPush(page);
    // Reloads whenever the opened page closes, without asking whether anything was saved there.
    if (self)
        co_await self->reload();
}

QCoro::Task<void> ListPage::openEditor(qint64 id)
{
    if (m_spec.editor)
        co_await openAndReload(m_spec.editor(id));
}

// Closing the list without a choice gives a result of another type, so the type is compared before
// the value is read and the caller gets nothing.
QCoro::Task<std::optional<Json>> ListPage::pickOne(ListPage *list)
{
    const QVariant result = co_await NuvDialogs::showPageInModal(list);
    if (result.metaType() == QMetaType::fromType<Json>())
        co_return result.value<Json>();
    co_return std::nullopt;
}

QCoro::Task<std::optional<JsonArray>> ListPage::pickMany(ListPage *list)
{
    const QVariant result = co_await NuvDialogs::showPageInModal(list);
    // The result must also be an array, which is the form confirmSelection gives it.
    if (result.metaType() == QMetaType::fromType<Json>() && result.value<Json>().is_array())
        co_return result.value<Json>().get_array();
    co_return std::nullopt;
}

// ---- selection ----------------------------------------------------------------------------------

void ListPage::toggleSelected(qint64 id)
{
    // remove tells whether the id was there, so one call does both ways: 7 leaves the set if it
    // was in it and joins it if not.
    if (!m_selected.remove(id))
        m_selected.insert(id);
    if (m_mobile) {
        for (PimMobileListCard *c : cards()) {
            if (c->property("rowId").toLongLong() == id)
                c->setSelected(m_selected.contains(id));
        }
    } else if (m_table) {
        for (QCheckBox *box : m_table->findChildren<QCheckBox *>(u"secimKutusu"_s)) {
            if (box->property("rowId").toLongLong() == id) {
                // Without this, setChecked would emit toggled and queue the handler from
                // gridColumns for a change that has already been made.
                const QSignalBlocker quiet(box);
                box->setChecked(m_selected.contains(id));
            }
        }
    }
    refreshBands();
    refreshFloating();
}

void ListPage::clearSelection()
{
    // Walks over a copy, since toggleSelected changes m_selected while the loop runs.
    const QSet<qint64> was = m_selected;
    for (qint64 id : was)
        toggleSelected(id);
}

void ListPage::confirmSelection()
{
    JsonArray chosen;
    // Goes through the rows and not through the ids, so the result holds whole rows in the order
    // they were loaded, whatever order they were ticked in. An id that has no row in the present
    // load adds nothing.
    for (const Json &row : *m_rows) {
        if (m_selected.contains(rowId(row)))
            chosen.push_back(Json(row, boost::json::storage_ptr()));
    }
    closePage(QVariant::fromValue(Json(std::move(chosen))));
}

// ---- the drawer ---------------------------------------------------------------------------------

void ListPage::setSearchText(const QString &text)
{
    m_search = text;
    // Whichever field the list shows its search in shows the text.
    if (m_mobileSearch)
        m_mobileSearch->setText(text);
    if (m_table)
        m_table->setSearchText(text);
}

QString ListPage::filterText(const QString &key) const
{
    const Json v = m_values.value(key);
    return v.is_null() ? QString() : json::textOf(v);
}

void ListPage::setFilterValue(const QString &key, const Json &value)
{
    // A value set by hand ends the link to the clock; otherwise readClock would overwrite it at
    // the next load.
    m_nowKeys.remove(key);
    m_values.insert(key, value);
    filterChanged(true);
}

void ListPage::setFilterNow(const QString &key)
{
    m_nowKeys.insert(key);
    // The value is stored at once, so the drawer and the footer show it before any load, and
    // readClock renews it at each one.
    m_values.insert(key, dateValue(platform::clock().now()));
    filterChanged(true);
}

// A bound that stands for "now" reads to the moment of this load, so what was saved since shows.
void ListPage::readClock()
{
    if (m_nowKeys.isEmpty())
        return;
    // Read once for all keys, so bounds that stand for now hold the same moment.
    const QDateTime now = platform::clock().now();
    for (const QString &key : std::as_const(m_nowKeys))
        m_values.insert(key, dateValue(now));
    refreshRangeButton();
}

// Does not load: a new filter value reaches the server at the next reload. Just the order of the
// rows can change at once, because it is made here from rows already present.
void ListPage::filterChanged(bool rebuildDrawer)
{
    if (sortFilter() && answered())
        showRows();
    refreshRangeButton();
    if (rebuildDrawer && m_drawer && m_drawer->isOpen())
        m_drawer->rebuild();
}

// Puts back the initial values and also drops the links to the clock, the picked names and the
// typed amounts, which would otherwise still show beside a cleared value. The search text stays,
// and no load starts.
void ListPage::clearFilters()
{
    m_nowKeys.clear();
    for (const Filter &f : m_spec.filters) {
        m_values.insert(f.key, f.initial);
        m_names.remove(f.key);
        if (f.kind == Filter::Kind::dateRange)
            m_values.insert(f.toKey, nullptr);
        if (f.kind == Filter::Kind::amountRange) {
            m_values.insert(f.toKey, f.initial);
            m_names.remove(f.toKey);
        }
    }
    filterChanged(true);
}

void ListPage::setPicked(const QString &key, const Json &value, const QString &name)
{
    m_values.insert(key, value);
    // The request carries just the value, so the name to show is kept beside it under the same
    // key.
    m_names.insert(key, name);
    filterChanged(true);
}

double ListPage::amountBound(const QString &text)
{
    return Ortak::parseNumber(text).value_or(-1.0);
}

const Filter *ListPage::unreadableBound() const
{
    for (const Filter &f : m_spec.filters) {
        if (f.kind != Filter::Kind::amountRange)
            continue;
        for (const QString &key : { f.key, f.toKey }) {
            // Looks at the text and not at the stored value, which is -1 for an empty field and an
            // unreadable one alike. An empty field is allowed and means no bound.
            const QString text = amountText(key).trimmed();
            if (!text.isEmpty() && !Ortak::parseNumber(text))
                return &f;
        }
    }
    return nullptr;
}

void ListPage::setAmountText(const QString &key, const QString &text)
{
    // The typed text is kept next to the parsed number, so a rebuilt drawer shows what the user
    // wrote. filterChanged is not called: a rebuild would replace the field during typing.
    m_names.insert(key, text);
    m_values.insert(key, amountBound(text));
}

void ListPage::setColumns(QList<NwCell> columns)
{
    m_spec.columns = std::move(columns);
    if (m_takingAnswer)
        m_rebuildGrid = true; // built once the answer's rows are in
    else
        rebuildDesktop();
}

void ListPage::rebuildDesktop()
{
    m_rebuildGrid = false;
    if (!m_desktop) {
        // A grid that waited for its columns is built now, if it is the view shown.
        if (!m_mobile && !m_gridWaits)
            redraw();
        return;
    }
    // Asked before the view leaves the stack, since removing it makes the stack choose another
    // current page.
    const bool current = m_stack->currentWidget() == m_desktop;
    m_stack->removeWidget(m_desktop);
    m_desktop->deleteLater();
    // These pointers lead into the view that is about to be deleted. m_rangeButton must be cleared
    // here, as buildDesktop sets it only when the spec asks for a range footer.
    m_desktop = nullptr;
    m_table = nullptr;
    m_rangeButton = nullptr;
    m_desktop = buildDesktop();
    m_stack->addWidget(m_desktop);
    if (current)
        m_stack->setCurrentWidget(m_desktop);
}

// The filter is a copy, so its pick function and key last through the wait. If the picker gives
// nothing, the old value and name stay.
QCoro::Task<void> ListPage::pickRecord(Filter filter)
{
    QPointer<ListPage> self(this);
    const std::optional<std::pair<Json, QString>> chosen = co_await filter.pick();
    if (self && chosen)
        setPicked(filter.key, chosen->first, chosen->second);
}

void ListPage::applyFilters()
{
    // Closes before loading, because reload opens the drawer again when an amount cannot be read.
    // The other order would close it over that field.
    if (m_drawer)
        m_drawer->close();
    reload();
}

void ListPage::openFilters()
{
    if (m_drawer)
        m_drawer->open();
}

void ListPage::closeFilters()
{
    if (m_drawer)
        m_drawer->close();
}

void ListPage::quickRange(const QString &label)
{
    const Filter *f = rangeFilter();
    // The same moment goes into hizliAralik and into the comparison below. A second reading of the
    // clock would differ, and an end of now would not be recognised.
    const QDateTime now = platform::clock().now();
    const std::optional<HizliAralik> range = Helper::hizliAralik(label, now);
    // A page without a date range, or a label the helper does not know, changes nothing.
    if (!f || !range)
        return;
    m_values.insert(f->key, dateValue(range->baslangic));
    m_values.insert(f->toKey, dateValue(range->bitis));
    m_nowKeys.remove(f->key);
    // "Son 30 Gün" and the like end now: at each load.
    if (range->bitis == now)
        m_nowKeys.insert(f->toKey);
    else
        m_nowKeys.remove(f->toKey);
    filterChanged(true);
}

void ListPage::refreshRangeButton()
{
    // The button exists only in a built grid whose spec asks for it, so callers need not check for
    // the card layout.
    if (!m_rangeButton)
        return;
    m_rangeButton->setRange(rangeText());
    for (const Filter &f : m_spec.filters) {
        if (f.key == m_spec.rangeFooterChip && f.kind == Filter::Kind::picker) {
            // A picker still at its initial value gives the chip an empty name, which hides it.
            const bool chosen = m_values.value(f.key) != f.initial;
            m_rangeButton->setChip(f.icon, chosen ? pickedName(f.key) : QString());
        }
    }
}

const Filter *ListPage::rangeFilter() const
{
    for (const Filter &f : m_spec.filters) {
        if (f.kind == Filter::Kind::dateRange)
            return &f;
    }
    return nullptr;
}

std::optional<QDateTime> ListPage::rangeStart() const
{
    const Filter *f = rangeFilter();
    return f ? dateOf(m_values.value(f->key)) : std::nullopt;
}

std::optional<QDateTime> ListPage::rangeEnd() const
{
    const Filter *f = rangeFilter();
    return f ? dateOf(m_values.value(f->toKey)) : std::nullopt;
}

QCoro::Task<void> ListPage::pickRangeDate(bool start)
{
    // The second key is the opposite end, which pickDate may have to fill as well.
    if (const Filter *f = rangeFilter())
        co_await (start ? pickDate(f->key, f->toKey) : pickDate(f->toKey, f->key));
}

QString ListPage::rangeText() const
{
    if (!rangeFilter())
        return {};
    const std::optional<QDateTime> from = rangeStart();
    const std::optional<QDateTime> to = rangeEnd();
    // A range needs both ends to be shown; with one end open the text is the same as with none.
    if (!from || !to)
        return u"Tarih Filtresi Yok"_s;
    return dayText(*from) + u" – "_s + dayText(*to);
}

QCoro::Task<void> ListPage::pickDate(QString key, QString otherKey)
{
    QPointer<ListPage> self(this);
    const QDateTime now = platform::clock().now();
    const std::optional<QDateTime> chosen = co_await NuvDialogs::tarihSec(
        dateOf(m_values.value(key)).value_or(now), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !chosen)
        co_return;
    const Filter *range = rangeFilter();
    // Anything but the range's first key counts as an end, and its time is moved to the close of
    // the picked day.
    const bool start = range && range->key == key;
    QDateTime picked = *chosen;
    // An end counts its whole day, as the quick ranges' ends do.
    if (!start)
        picked = Helper::gunSonu(picked.date());
    m_values.insert(key, dateValue(picked));
    m_nowKeys.remove(key);
    // By default picking one end also fills an empty other end, so the range is complete.
    // keepEmptyEnd leaves it open.
    if (!m_spec.keepEmptyEnd && !dateOf(m_values.value(otherKey))) {
        // With orderedRange, a start picked for next week lies after now, so the end becomes the
        // close of that same day. An end picked for last week gets the beginning of its own day as
        // the start. In the normal case the other end is now, and only an end keeps following the
        // clock.
        QDateTime other = platform::clock().now();
        // Now would turn the range around: the picked day stands at the other end.
        if (m_spec.orderedRange && (start ? other < picked : other > picked))
            other = start ? Helper::gunSonu(picked.date()) : picked.date().startOfDay();
        else if (start)
            m_nowKeys.insert(otherKey); // an end of now reads to each load
        m_values.insert(otherKey, dateValue(other));
    }
    filterChanged(true);
}

// Each widget is made from the current value and writes back through a copy of the key, as it can
// outlive the reference f. The widgets do not update themselves; a change that must show goes
// through filterChanged, which builds an open drawer again.
QWidget *ListPage::filterWidget(const Filter &f)
{
    switch (f.kind) {
    case Filter::Kind::text: {
        QWidget *w = drawerTextField(f.label, f.icon, filterText(f.key), [this, key = f.key](const QString &t) {
            // Stored without filterChanged, since a rebuild at each letter would replace the field
            // the user is typing in.
            m_values.insert(key, json::fromQString(t));
        });
        return w;
    }
    case Filter::Kind::toggle: {
        const bool on = m_values.value(f.key).is_bool() && m_values.value(f.key).get_bool();
        return drawerToggle(f.key, f.label, on ? f.onText : f.offText, on, [this, key = f.key](bool v) {
            m_values.insert(key, v);
            // After the switch's own event: the drawer is built again.
            QMetaObject::invokeMethod(this, [this] { filterChanged(true); }, Qt::QueuedConnection);
        });
    }
    case Filter::Kind::tiles:
    case Filter::Kind::sort: {
        auto *box = new QWidget;
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        const Json current = m_values.value(f.key);
        auto add = [&](const QString &icon, const QString &caption, const Json &value) {
            // The mark compares JSON values and so also their types: a number 1 does not match the
            // text "1".
            col->addWidget(optionTile(icon, caption, current == value, [this, key = f.key, value] {
                m_values.insert(key, value);
                filterChanged(true);
            }));
        };
        if (f.kind == Filter::Kind::tiles) {
            for (const FilterOption &o : f.options)
                add(o.icon, o.caption, o.value);
        } else {
            for (const SortOption &o : f.sortOptions)
                add(u"sort"_s, o.caption, json::fromQString(o.value));
        }
        return box;
    }
    case Filter::Kind::choice:
        return NwFiltreAlanlari::dropdown(
            f.label, this, json::narrowInt(json::intOf(m_values.value(f.key))).value_or(-1), IconGlyph(f.icon),
            [this, key = f.key](int v) {
                m_values.insert(key, v);
                filterChanged(true);
            },
            f.choices);
    case Filter::Kind::fixed:
        break;
    case Filter::Kind::picker:
        // The second callback clears the choice by storing the initial value with an empty name.
        // The first one passes a copy of the filter on to pickRecord.
        return NwFiltreAlanlari::secici(
            f.label, IconGlyph(f.icon), [this, f] { pickRecord(f); },
            [this, key = f.key, none = f.initial] { setPicked(key, none, {}); }, pickedName(f.key));
    case Filter::Kind::amountRange: {
        // Controllers of this drawer build; their texts live in the page.
        auto *maks = new NwTextController;
        auto *min = new NwTextController;
        // The texts go in before the signals are connected, so filling the fields does not write
        // back into the page.
        maks->setText(amountText(f.toKey));
        min->setText(amountText(f.key));
        connect(min, &NwTextController::textChanged, this, [this, key = f.key](const QString &t) { setAmountText(key, t); });
        connect(maks, &NwTextController::textChanged, this, [this, key = f.toKey](const QString &t) { setAmountText(key, t); });
        QWidget *w = NwFiltreAlanlari::tutarAraligi(maks, min);
        // From here on the controllers belong to the widget and go away with it at the next
        // rebuild.
        maks->setParent(w);
        min->setParent(w);
        return w;
    }
    case Filter::Kind::dateRange: {
        auto *box = new QWidget;
        auto *items = new QVBoxLayout(box);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(12);
        const std::optional<QDateTime> from = dateOf(m_values.value(f.key));
        const std::optional<QDateTime> to = dateOf(m_values.value(f.toKey));
        auto *heading = new QHBoxLayout;
        auto *headingText = new QLabel(f.label, box);
        QFont hf = appFont(11, QFont::Bold);
        hf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        headingText->setFont(hf);
        Theme::setTextRole(headingText, Theme::Role::muted);
        heading->addWidget(headingText, 1);
        if (m_spec.rangeClear && (from || to)) {
            auto *clear = new QPushButton(u"Temizle"_s, box);
            clear->setObjectName(u"tarihTemizle"_s);
            Theme::setButtonStyle(clear, Theme::Button::flat);
            connect(clear, &QPushButton::clicked, this, [this] { quickRange(u"Temizle"_s); });
            heading->addWidget(clear);
        }
        items->addLayout(heading);
        auto *chips = new QWidget(box);
        auto *grid = new QGridLayout(chips);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(6);
        for (int i = 0; i < f.quickRanges.size(); ++i) {
            const QString label = f.quickRanges[i];
            // Three chips to a row: the fifth, i = 4, lands in row 1, column 1.
            grid->addWidget(Helper::hizliTarihChip(label, [this, label] { quickRange(label); }), i / 3, i % 3);
        }
        items->addWidget(chips);
        auto *dates = new QHBoxLayout;
        // Stands in for an open end in the two date boxes. It is just shown: the stored value
        // stays null until a date is picked.
        const QDateTime today = platform::clock().now();
        dates->addWidget(Helper::tarihKutusu(u"Başlangıç"_s, [this, k = f.key, o = f.toKey] { pickDate(k, o); },
                             from.value_or(today)),
            1);
        auto *arrow = new QLabel(box);
        arrow->setPixmap(Theme::icon(u"arrow_forward"_s, Theme::Role::hint, 16).pixmap(16, 16));
        dates->addWidget(arrow);
        dates->addWidget(Helper::tarihKutusu(u"Bitiş"_s, [this, k = f.toKey, o = f.key] { pickDate(k, o); },
                             to.value_or(today)),
            1);
        items->addLayout(dates);
        return box;
    }
    }
    return new QWidget;
}

QWidget *ListPage::buildDrawer()
{
    auto *body = new QWidget;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(18);
    // Neighbouring filters with the same section title share one box, and a filter without a title
    // stands alone. Titles A, A, none, B give three groups: 0 to 1, 2 and 3. The test j == i takes
    // at least one filter each time, so the loop moves on.
    for (qsizetype i = 0; i < m_spec.filters.size();) {
        const Filter &first = m_spec.filters[i];
        if (first.kind == Filter::Kind::fixed || (first.kind == Filter::Kind::sort && first.sortOptions.size() < 2)) {
            ++i;
            continue;
        }
        auto *group = new QWidget;
        auto *col = new QVBoxLayout(group);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(8);
        qsizetype j = i;
        for (; j < m_spec.filters.size() && (j == i || (!first.sectionTitle.isEmpty() && m_spec.filters[j].sectionTitle == first.sectionTitle));
             ++j)
            col->addWidget(filterWidget(m_spec.filters[j]));
        sections->addWidget(first.sectionTitle.isEmpty() ? group : drawerSectionBox(first.sectionTitle, first.sectionIcon, group));
        i = j;
    }
    if (m_spec.clearButton) {
        auto *clear = new QPushButton(m_spec.clearCaption, body);
        clear->setObjectName(u"filtreTemizle"_s);
        clear->setFixedHeight(42);
        Theme::setButtonStyle(clear, Theme::Button::outlined);
        connect(clear, &QPushButton::clicked, this, [this] {
            clearFilters();
            // Without clearApplies the cleared values wait in the open drawer until the user
            // applies them.
            if (m_spec.clearApplies)
                applyFilters();
        });
        sections->addWidget(clear);
    }
    sections->addWidget(drawerApplyButton([this] { applyFilters(); }, body));
    sections->addStretch(1);
    // The content of the drawer being replaced is passed along so that drawerFrame can take over
    // its scroll position.
    return drawerFrame(m_spec.drawerTitle, [this] { applyFilters(); }, body, m_drawer ? m_drawer->content() : nullptr);
}
