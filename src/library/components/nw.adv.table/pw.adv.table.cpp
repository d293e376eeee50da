/*
 * Joins toolbar, header, body, summary, footer and column panel into one widget and holds the
 * state they show. Most changes take the same path: the shown row numbers are worked out,
 * rebuildBody gives them to the model with the visible columns, and refreshParts rebuilds the
 * parts around the body and emits changed. The rows stay in m_data and are handled as indexes into
 * it, in page order or, while filter terms are set, as m_filteredRows. Column widths depend on the
 * viewport, so they are settled at the first show and again when the view's width changes.
 */
#include "library/components/nw.adv.table/pw.adv.table.h"

#include "library/classes/navigator.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/nw.adv.table/grid.header.h"
#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "platform/platform.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>
#include <vector>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Room around the card in pixels and also the number of shadow rings. The rings lie 2 pixels lower
// than the card, so the layout leaves 4 above it and 8 below.
constexpr int kShadow = 6;
} // namespace

PwAdvancedTable::PwAdvancedTable(JsonArray rows, QList<NwCell> columns, PwAdvancedTableOptions options, QWidget *parent)
    : PwAdvancedTable(PwSharedRows(std::make_shared<const JsonArray>(std::move(rows))), std::move(columns), std::move(options), parent)
{
}

PwAdvancedTable::PwAdvancedTable(PwSharedRows rows, QList<NwCell> columns, PwAdvancedTableOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_pageColumns(columns)
{
    m_data.setRows(std::move(rows.rows));
    m_columns = columns; // the working list: same columns, an order of its own

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kShadow, kShadow - 2, kShadow, kShadow + 2);
    m_card = new QWidget(this);
    m_card->setObjectName(u"gridCard"_s);
    outer->addWidget(m_card);
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    m_model = new GridModel(&m_data, this);
    m_view = new GridView;
    m_view->setGridModel(m_model);
    m_view->setMinRowHeight(m_options.minRowHeight);
    if (m_options.rowColor)
        m_view->setRowColor(m_options.rowColor);
    m_view->setRowsTappable(bool(m_options.onRowTap));
    connect(m_view, &GridView::cellTapped, this, &PwAdvancedTable::onCellTapped);

    m_toolbar = new GridToolbar(this, m_card);
    layout->addWidget(m_toolbar);

    auto *body = new QWidget(m_card);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    m_header = new GridHeader(this, m_view, body);
    bodyLayout->addWidget(m_header);
    m_view->setParent(body);
    bodyLayout->addWidget(m_view, 1);
    // A child of the view outside any layout, so rebuildBody and eventFilter must keep its
    // geometry equal to the view's.
    m_empty = new GridEmptyState(m_view);
    m_empty->hide();
    layout->addWidget(body, 1);
    m_view->installEventFilter(this);

    m_summaryBar = new GridSummaryBar(this, m_card);
    m_summaryBar->hide();
    layout->addWidget(m_summaryBar);
    m_footer = new GridFooter(this, m_card);
    layout->addWidget(m_footer);

    // The panel floats over the card and is in no layout, so the card's resize events are watched
    // to put it back in its place.
    m_panel = new GridColumnPanel(this, m_card);
    m_card->installEventFilter(this);

    m_dragPill = new QLabel(this);
    m_dragPill->setStyleSheet(u"background: #1E293B; color: white; border-radius: 12px; padding: 4px 12px; font-weight: 600;"_s);
    // The label follows the pointer closely during a drag and must not catch its events.
    m_dragPill->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragPill->hide();

    m_filteredRows = m_data.pageOrder();
    // The columns still have the widths the page gave them; the viewport's width is first taken
    // into account in showEvent.
    rebuildBody();
    refreshParts();
}

PwAdvancedTable::~PwAdvancedTable()
{
    // The animation is a child of this widget and outlives the card for a moment. Cutting its
    // connections keeps its handlers from reaching a deleted card.
    if (m_fadeAnim)
        m_fadeAnim->disconnect(this);
    // The parts read this grid's state; they go before it does.
    delete m_card;
    // Goes after the card because the view inside it still points to the model. The model in turn
    // reads m_data, a member that outlives both.
    delete m_model;
}

// --- page input ---

void PwAdvancedTable::setEmptyStateEnabled(bool enabled)
{
    if (m_emptyEnabled == enabled)
        return;
    m_emptyEnabled = enabled;
    rebuildBody();
}

void PwAdvancedTable::setRows(JsonArray rows)
{
    setRows(PwSharedRows(std::make_shared<const JsonArray>(std::move(rows))));
}

// Filter terms survive new rows, but m_filteredRows holds indexes into the old array and has to be
// made again. Widths come before rebuildBody because automatic ones follow the new texts. Unlike
// sutunBazliArama, this does not call onFiltered.
void PwAdvancedTable::setRows(PwSharedRows rows)
{
    m_data.setRows(std::move(rows.rows));
    if (!m_filterTerms.isEmpty())
        m_filteredRows = m_data.filter(m_data.pageOrder(), m_filterTerms, m_columns);
    else
        m_filteredRows = m_data.pageOrder();
    setCellsWidth();
    rebuildBody();
    refreshParts();
}

void PwAdvancedTable::setColumns(QList<NwCell> columns)
{
    m_pageColumns = std::move(columns);
    refreshParts();
}

// --- derived lists ---

QList<NwCell> PwAdvancedTable::aktifSutunlar() const
{
    QList<NwCell> out;
    for (const NwCell &c : m_columns) {
        if (c.visible)
            out << c;
    }
    return out;
}

QList<NwCell> PwAdvancedTable::pasifSutunlar() const
{
    QList<NwCell> out;
    for (const NwCell &c : m_columns) {
        if (!c.visible)
            out << c;
    }
    return out;
}

QList<NwCell> PwAdvancedTable::genisligiOlanStunlar() const
{
    QList<NwCell> out;
    for (const NwCell &c : m_columns) {
        if (c.visible && c.fixedWidth)
            out << c;
    }
    return out;
}

QList<NwCell> PwAdvancedTable::genisligiOlmayanStunlar() const
{
    QList<NwCell> out;
    for (const NwCell &c : m_columns) {
        if (c.visible && !c.fixedWidth)
            out << c;
    }
    return out;
}

// Refers to a live list that sorting, filtering and new rows change in place, so the reference
// must not be kept across them.
const std::vector<int> &PwAdvancedTable::shownRows() const
{
    return m_filterTerms.isEmpty() ? m_data.pageOrder() : m_filteredRows;
}

JsonArray PwAdvancedTable::getDataSource() const
{
    JsonArray out;
    out.reserve(shownRows().size());
    for (int i : shownRows())
        out.push_back(m_data.row(i));
    return out;
}

// The toolbar may have no search box; the text then reads as empty, and setSearchText does
// nothing.
QString PwAdvancedTable::searchText() const
{
    return m_toolbar->searchBox() ? m_toolbar->searchBox()->text() : QString();
}

void PwAdvancedTable::setSearchText(const QString &text)
{
    if (QLineEdit *box = m_toolbar->searchBox(); box && box->text() != text)
        box->setText(text);
}

// Turns a header section number, which counts visible columns only, into a position in m_columns.
// With A, a hidden B and C, section 1 gives position 2. The counter moves only on visible columns
// because the test before it stops the expression; a number out of range gives -1.
int PwAdvancedTable::workingPosition(int visibleIndex) const
{
    int seen = -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].visible && ++seen == visibleIndex)
            return i;
    }
    return -1;
}

// --- filtering ---

void PwAdvancedTable::sutunBazliArama()
{
    if (m_filterTerms.isEmpty())
        m_filteredRows = m_data.pageOrder();
    else
        m_filteredRows = m_data.filter(m_data.pageOrder(), m_filterTerms, m_columns);
    notifyFiltered();
    rebuildBody();
    refreshParts();
}

void PwAdvancedTable::notifyFiltered()
{
    // Without a listener the copying of every filtered row below is spared.
    if (!m_options.onFiltered)
        return;
    JsonArray rows;
    rows.reserve(m_filteredRows.size());
    for (int i : m_filteredRows)
        rows.push_back(m_data.row(i));
    m_options.onFiltered(rows);
}

void PwAdvancedTable::aramaKelimesiEkle(const AramaKelime &term)
{
    if (m_filterTerms.contains(term))
        return;
    m_filterTerms.append(term);
    sutunBazliArama();
}

void PwAdvancedTable::aramaKelimesiSil(const AramaKelime &term)
{
    m_filterTerms.removeAll(term);
    sutunBazliArama();
}

// Makes one chip per term, from the given list or else from the active terms. The box has no
// parent, so the caller owns it and it may outlive the grid, hence the QPointer in each chip. A
// chip removes its term from the grid itself, even when a list was passed in, and calls
// onDeleteTab afterwards, when the caller can already read the new state.
QWidget *PwAdvancedTable::aramaKelimeleriWidget(bool addHeader, std::function<void()> onDeleteTab,
                                                std::optional<QList<AramaKelime>> prmAramaKelimleri)
{
    auto *box = new QWidget;
    auto *flow = new GridFlowLayout(box, 6);
    const QList<AramaKelime> terms = prmAramaKelimleri.value_or(m_filterTerms);
    for (const AramaKelime &term : terms) {
        const QString text = addHeader ? term.sutunBasligi + u": "_s + term.kelime : term.kelime;
        flow->addWidget(makeGridChip(GridIcons::filterAlt, text, GridIcons::accent,
                                     [t = QPointer<PwAdvancedTable>(this), term, onDeleteTab] {
                                         if (!t)
                                             return;
                                         t->aramaKelimesiSil(term);
                                         if (onDeleteTab)
                                             onDeleteTab();
                                     },
                                     box));
    }
    return box;
}

void PwAdvancedTable::cellTappedInFilterMode(int rowIndex, const NwCell &column)
{
    // A cell drawn by a builder shows no formatted text to filter by, and a missing value gives
    // nothing to match.
    if (column.cellBuilder || !m_data.value(rowIndex, column.key))
        return;
    aramaKelimesiEkle({column.key, m_data.displayText(rowIndex, column), column.title});
}

void PwAdvancedTable::onCellTapped(const QModelIndex &index)
{
    const int r = m_model->rowIndex(index);
    if (r < 0)
        return;
    if (m_filterMode) {
        // The index counts the model's columns, not m_columns, which holds the hidden ones too.
        // The column is copied because the queued call runs after this method has returned.
        const NwCell column = m_model->columns()[index.column()];
        // Queued because a new term replaces the model's content, which must not happen while the
        // view is still handling the click.
        QMetaObject::invokeMethod(this, [this, r, column] { cellTappedInFilterMode(r, column); }, Qt::QueuedConnection);
        return;
    }
    if (!m_options.onRowTap)
        return;
    // A copy, delivered after the view's own click handling: the page may reload or close in it.
    QMetaObject::invokeMethod(this, [this, row = m_data.row(r)] {
        if (m_options.onRowTap)
            m_options.onRowTap(row);
    }, Qt::QueuedConnection);
}

// --- sorting, summaries, modes ---

void PwAdvancedTable::setTBSort(const QString &key)
{
    // m_sortFlag holds the direction of the next sort: it is read first and flipped afterwards, on
    // each call, whichever column is sorted. Without terms the page order itself is sorted, so
    // filters set later start from that order; with terms only the filtered list is.
    const bool ascending = m_sortFlag;
    if (m_filterTerms.isEmpty())
        m_data.sort(m_data.pageOrder(), key, ascending);
    else
        m_data.sort(m_filteredRows, key, ascending);
    m_sortFlag = !m_sortFlag;
    m_sortKey = key;
    m_header->sortChanged();
    rebuildBody();
    refreshParts();
}

void PwAdvancedTable::ozetSutunToggle(const QString &key)
{
    if (m_summaryKeys.contains(key))
        m_summaryKeys.removeAll(key);
    else
        m_summaryKeys.append(key);
    // Rows and columns stay as they are, so the body is not rebuilt; only the header and the parts
    // around the body change.
    m_header->update();
    refreshParts();
}

// This and the two totals below work on the shown rows, so their results follow the filter.
QMap<QString, double> PwAdvancedTable::sutunIstatistik(const QString &key) const
{
    return m_data.statistics(shownRows(), key);
}

double PwAdvancedTable::columnTotal(const QString &key) const
{
    return m_data.total(shownRows(), key);
}

std::vector<double> PwAdvancedTable::columnTotals(const QStringList &keys) const
{
    return m_data.totals(shownRows(), keys);
}

void PwAdvancedTable::setFilterMode(bool on)
{
    m_filterMode = on;
    m_view->setFilterMode(on);
    // In filter mode a tap adds a filter term and does not reach the page, so the rows stop acting
    // as tappable. rebuildBody sets the same two flags again and must agree with this.
    m_view->setRowsTappable(bool(m_options.onRowTap) && !on);
    m_toolbar->rebuild();
    Q_EMIT changed();
}

void PwAdvancedTable::setPanelOpen(bool open)
{
    m_panelOpen = open;
    // Placed before it opens, since its position depends on the card's current width. A grid that
    // is not visible opens it without animation.
    placePanel();
    m_panel->setOpen(open, isVisible() && Navigator::animationsEnabled());
    m_toolbar->rebuild();
    Q_EMIT changed();
}

// --- columns ---

void PwAdvancedTable::moveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_columns.size() || to >= m_columns.size() || from == to)
        return;
    const NwCell column = m_columns.takeAt(from);
    m_columns.insert(to, column);
    saveColumnVisibility();
    rebuildBody();
    refreshParts();
}

// Groups nest in the order they were added, and a key can be there only once. The list keeps a
// copy, and the column also stays among the ordinary ones.
void PwAdvancedTable::addGroupColumn(const NwCell &column)
{
    for (const NwCell &g : std::as_const(m_groupColumns)) {
        if (g.key == column.key)
            return;
    }
    m_groupColumns.append(column);
    rebuildBody();
    refreshParts();
}

void PwAdvancedTable::removeGroupColumn(const QString &key)
{
    m_groupColumns.removeIf([&key](const NwCell &c) { return c.key == key; });
    rebuildBody();
    refreshParts();
}

void PwAdvancedTable::setColumnVisible(int position, bool visible)
{
    if (position < 0 || position >= m_columns.size())
        return;
    m_columns[position].visible = visible;
    // Showing or hiding a column changes how much space the flexible columns share, so the widths
    // are worked out before the body is rebuilt.
    setCellsWidth();
    saveColumnVisibility();
    rebuildBody();
    refreshParts();
}

// --- widths ---

void PwAdvancedTable::setCellsWidth()
{
    int n = 0;
    double fixedSum = 0;
    for (const NwCell &c : std::as_const(m_columns)) {
        if (!c.visible)
            continue;
        if (c.fixedWidth)
            fixedSum += *c.fixedWidth;
        else
            ++n;
    }
    const double share = n > 0 ? (m_availableWidth - fixedSum) / n : m_availableWidth;
    QStringList autoKeys;
    for (const NwCell &c : std::as_const(m_columns)) {
        if (c.autoWidth)
            autoKeys << c.key;
    }
    m_data.measureLongest(autoKeys);
    for (NwCell &c : m_columns) {
        if (c.autoWidth) {
            const int longest = m_data.longestText(c.key);
            // A longest text of 20 gives 8.5 * 20 + 40 = 210; one of 5 gives 82.5, which a
            // minWidth of 100 raises to 100.
            c.width = std::max(8.5 * longest + 40, c.minWidth);
        } else if (c.fixedWidth) {
            // A fixed width below the minimum lowers the minimum itself, and the change stays in
            // m_columns.
            if (*c.fixedWidth < c.minWidth)
                c.minWidth = *c.fixedWidth;
            c.width = *c.fixedWidth;
        } else {
            c.width = std::max(share, c.minWidth);
        }
        // Never narrower than the whole caption with its marks.
        if (m_header)
            c.width = std::max(c.width, double(m_header->minimumSectionWidth(c)));
    }
}

double PwAdvancedTable::getTableWidth() const
{
    double sum = 0;
    for (const NwCell &c : m_columns) {
        if (c.visible)
            sum += c.width;
    }
    return sum;
}

// Only the sections are resized: rows and columns are unchanged, so the model's content is left
// alone.
void PwAdvancedTable::setAvailableWidth(double width)
{
    m_availableWidth = width;
    setCellsWidth();
    applyWidths();
}

// Sections are numbered over the visible columns, so a hidden one is skipped without moving the
// counter. Widths are rounded down so that shared columns do not add up to more than the viewport:
// three columns in 1000 get 333 each, 999 in all.
void PwAdvancedTable::applyWidths()
{
    QHeaderView *h = m_view->header();
    int visibleIndex = 0;
    for (const NwCell &c : std::as_const(m_columns)) {
        if (!c.visible)
            continue;
        if (visibleIndex < h->count())
            h->resizeSection(visibleIndex, qMax(1, int(std::floor(c.width))));
        ++visibleIndex;
    }
    m_header->update();
}

// --- stored layout ---

void PwAdvancedTable::loadColumnVisibility()
{
    if (!m_options.saveLayout || !m_options.tableKey)
        return;
    platform::PreferencesStore &store = platform::preferences();
    const QString visibleKey = u"columns_"_s + *m_options.tableKey;
    const QString orderKey = u"columns_order_"_s + *m_options.tableKey;
    // The layout before: when the stored one changes nothing, the grid is not laid out again.
    std::vector<std::pair<QString, bool>> before;
    before.reserve(std::size_t(m_columns.size()));
    for (const NwCell &c : std::as_const(m_columns))
        before.emplace_back(c.key, c.visible);
    if (store.contains(visibleKey)) {
        const QStringList visible = store.value(visibleKey).toStringList();
        // A column the stored layout never knew (one that came with a later answer) keeps its own state.
        const QStringList known = store.value(orderKey).toStringList();
        // With a stored order of A and B and only A stored as visible, A is shown, B is hidden and
        // a new column C keeps its flag. With no stored order the visible list alone decides.
        for (NwCell &c : m_columns) {
            if (known.isEmpty() || known.contains(c.key) || visible.contains(c.key))
                c.visible = visible.contains(c.key);
        }
    }
    if (store.contains(orderKey)) {
        const QStringList order = store.value(orderKey).toStringList();
        // Columns missing from the stored order share the highest rank, and the stable sort keeps
        // them at the end in their present order: a stored C, A turns A B C D into C A B D.
        auto rank = [&order](const NwCell &c) {
            const qsizetype i = order.indexOf(c.key);
            return i < 0 ? LLONG_MAX : qint64(i);
        };
        std::stable_sort(m_columns.begin(), m_columns.end(),
                         [&rank](const NwCell &a, const NwCell &b) { return rank(a) < rank(b); });
    }
    const bool same = std::equal(before.begin(), before.end(), m_columns.cbegin(), m_columns.cend(),
                                 [](const std::pair<QString, bool> &b, const NwCell &c) { return b.first == c.key && b.second == c.visible; });
    if (same)
        return;
    setCellsWidth();
    rebuildBody();
    refreshParts();
}

// The order list includes hidden columns on purpose: that is how loadColumnVisibility tells a
// column the user hid from one it has never seen.
void PwAdvancedTable::saveColumnVisibility() const
{
    if (!m_options.saveLayout || !m_options.tableKey)
        return;
    QStringList visible, order;
    for (const NwCell &c : m_columns) {
        if (c.visible)
            visible << c.key;
        order << c.key;
    }
    platform::PreferencesStore &store = platform::preferences();
    store.setValue(u"columns_"_s + *m_options.tableKey, visible);
    store.setValue(u"columns_order_"_s + *m_options.tableKey, order);
}

// --- export ---

QCoro::Task<void> PwAdvancedTable::exportExcel()
{
    std::vector<const Json *> rows;
    rows.reserve(shownRows().size());
    for (int i : shownRows())
        rows.push_back(&m_data.row(i));
    return m_exporter.setExcel(std::move(rows), aktifSutunlar());
}

QCoro::Task<void> PwAdvancedTable::exportPdf()
{
    std::vector<const Json *> rows;
    rows.reserve(shownRows().size());
    for (int i : shownRows())
        rows.push_back(&m_data.row(i));
    return m_exporter.setPDF(std::move(rows), aktifSutunlar());
}

// --- drawing ---

void PwAdvancedTable::rebuildBody()
{
    m_model->setContent(shownRows(), aktifSutunlar(), m_groupColumns);
    // Widths are set by section number, so this has to wait until the model has the new columns.
    applyWidths();
    m_view->setFilterMode(m_filterMode);
    m_view->setRowsTappable(bool(m_options.onRowTap) && !m_filterMode);
    // A grid with group columns does not count as empty, even without rows.
    const bool empty = m_groupColumns.isEmpty() && shownRows().empty();
    m_empty->setFiltered(!m_filterTerms.isEmpty());
    m_empty->setGeometry(m_view->rect());
    m_empty->setVisible(empty && m_emptyEnabled);
    m_header->update();
}

// Rebuilds what surrounds the body from the current state. The signal comes last, so listeners
// find the parts already up to date.
void PwAdvancedTable::refreshParts()
{
    m_toolbar->rebuild();
    m_summaryBar->setVisible(!m_summaryKeys.isEmpty());
    if (!m_summaryKeys.isEmpty())
        m_summaryBar->rebuild();
    m_footer->rebuild();
    m_panel->rebuild();
    Q_EMIT changed();
}

void PwAdvancedTable::placePanel()
{
    m_panel->move(m_card->width() - 10 - GridColumnPanel::kWidth, 56);
    m_panel->raise();
}

void PwAdvancedTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The rest belongs to the first show only; hiding and showing the grid again neither reloads
    // the layout nor repeats the fade.
    if (m_shown)
        return;
    m_shown = true;
    // The stored layout comes before the width, because the space is shared among the columns that
    // are visible.
    loadColumnVisibility();
    setAvailableWidth(m_view->viewport()->width());
    if (!Navigator::animationsEnabled())
        return;
    // The card fades in over 220 ms.
    m_fade = new QGraphicsOpacityEffect(m_card);
    m_fade->setOpacity(0.0);
    m_card->setGraphicsEffect(m_fade);
    m_fadeAnim = new QVariantAnimation(this);
    m_fadeAnim->setDuration(220);
    m_fadeAnim->setStartValue(0.0);
    m_fadeAnim->setEndValue(1.0);
    m_fadeAnim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fadeAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (m_fade)
            m_fade->setOpacity(v.toReal());
    });
    connect(m_fadeAnim, &QVariantAnimation::finished, this, [this] {
        m_card->setGraphicsEffect(nullptr); // deletes the effect; the body paints directly from now on
        m_fade = nullptr;
        // This runs inside the animation's own signal, so it cannot be deleted at once. Clearing
        // the pointer tells the destructor that there is nothing left to disconnect.
        m_fadeAnim->deleteLater();
        m_fadeAnim = nullptr;
    });
    m_fadeAnim->start();
}

void PwAdvancedTable::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it is drawn sharp.
    const QRectF card = QRectF(m_card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A soft shadow below the card.
    for (int i = kShadow; i >= 1; --i) {
        QPainterPath path;
        path.addRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), 10 + i, 10 + i);
        // The rings overlap: next to the card all six nearly transparent fills add up, at the
        // outer edge only one is left, which makes the shadow fade out.
        p.fillPath(path, QColor(15, 23, 42, 4));
    }
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    p.drawPath(path);
}

void PwAdvancedTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

bool PwAdvancedTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        m_empty->setGeometry(m_view->rect());
        const int width = m_view->viewport()->width();
        // A change of height alone needs no new widths. The call is queued so that sections are
        // not resized inside the view's own resize handling, and it reads the width again, so a
        // quick series of resizes ends at the latest one.
        if (width != int(m_availableWidth))
            QMetaObject::invokeMethod(this, [this] { setAvailableWidth(m_view->viewport()->width()); }, Qt::QueuedConnection);
    } else if (watched == m_card && event->type() == QEvent::Resize) {
        placePanel();
    }
    // Events are only observed here and still reach the view and the card.
    return QWidget::eventFilter(watched, event);
}

// --- header drag ---

void PwAdvancedTable::headerDragMoved(int position, const QPoint &globalPos)
{
    if (position < 0 || position >= m_columns.size())
        return;
    m_dragPill->setText(m_columns[position].title);
    m_dragPill->adjustSize();
    m_dragPill->move(mapFromGlobal(globalPos) + QPoint(12, 8));
    m_dragPill->show();
    m_dragPill->raise();

    // The panel floats over the other parts, so it is tested first and shuts out the toolbar and
    // header beneath it.
    const bool overPanel = m_panelOpen && m_panel->isVisible() && m_panel->rect().contains(m_panel->mapFromGlobal(globalPos));
    const bool overToolbar = !overPanel && m_toolbar->rect().contains(m_toolbar->mapFromGlobal(globalPos));
    m_toolbar->setDropHighlight(overToolbar);
    int target = -1;
    const QPoint inHeader = m_header->mapFromGlobal(globalPos);
    if (!overPanel && m_header->rect().contains(inHeader)) {
        const int visibleIndex = m_header->sectionAt(inHeader.x());
        // The header marks its target by section number, while comparing columns needs the
        // position in m_columns. A point beside the sections, or over the dragged column itself,
        // leaves no target.
        const int b = workingPosition(visibleIndex);
        if (b >= 0 && m_columns[b].key != m_columns[position].key)
            target = visibleIndex;
    }
    m_header->setDropTarget(target);
}

void PwAdvancedTable::headerDragCancelled()
{
    m_dragPill->hide();
    m_toolbar->setDropHighlight(false);
    m_header->setDropTarget(-1);
}

void PwAdvancedTable::headerDropped(int position, const QPoint &globalPos)
{
    // The marks of the drag go first, so they are cleared even when the drop changes nothing.
    headerDragCancelled();
    if (position < 0 || position >= m_columns.size())
        return;
    // The panel hides the column, the toolbar groups by it and another column's header gives it
    // that column's place; a drop elsewhere has no effect.
    if (m_panelOpen && m_panel->isVisible() && m_panel->rect().contains(m_panel->mapFromGlobal(globalPos))) {
        setColumnVisible(position, false);
        return;
    }
    if (m_toolbar->rect().contains(m_toolbar->mapFromGlobal(globalPos))) {
        addGroupColumn(m_columns[position]);
        return;
    }
    const QPoint inHeader = m_header->mapFromGlobal(globalPos);
    if (m_header->rect().contains(inHeader)) {
        // The target is turned into a position that counts hidden columns: with A, a hidden B and
        // C, dropping A on C moves 0 to 2 and gives B C A.
        const int b = workingPosition(m_header->sectionAt(inHeader.x()));
        if (b >= 0 && m_columns[b].key != m_columns[position].key)
            moveColumn(position, b);
    }
}
