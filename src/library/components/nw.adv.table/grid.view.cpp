/*
 * Shows a grid model, flat or grouped, as lines of one equal height, so a line number times the
 * row height gives its place. The visible order is cached as runs of consecutive sibling rows;
 * expanding, collapsing, a reset or a new layout marks the cache stale, and the next reader
 * rebuilds it. Painting, hit testing and scrolling go through these runs, with column positions
 * taken from a hidden header whose offset must follow the horizontal scroll bar. Columns with a
 * cell builder are not painted but carry real widgets, matched to the lines on screen after
 * scrolling and geometry changes.
 */
#include "library/components/nw.adv.table/grid.view.h"

#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/drag.scrolling.h"
#include "library/components/shown.text.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace {

const QColor kHover(0xEE, 0xF2, 0xFF);
const QColor kStripe(0xF8, 0xFA, 0xFC);
const QColor kRowLine(0xE2, 0xE8, 0xF0);
const QColor kCellLine(0xF5, 0xF5, 0xF5);
const QColor kText(0x1E, 0x29, 0x3B);
// Left and right inset shared by painted text and builder widgets, so both line up within a
// column.
constexpr int kCellMargin = 8;

// One line when it fits; otherwise wrapped on as many lines as the cell holds, the last elided.
void drawCellText(QPainter *p, const QRect &rect, const QString &cellText, Qt::Alignment align)
{
    if (cellText.isEmpty() || rect.width() <= 0)
        return;
    const QFontMetrics fm = p->fontMetrics();
    // At least one line is allowed even when the cell is lower than the font. A text area 40 px
    // high with a line spacing of 16 gives 2 lines.
    const int maxLines = qMax(1, rect.height() / fm.lineSpacing());
    const QString text = shownText(cellText, rect.width(), maxLines);
    if (fm.horizontalAdvance(text) <= rect.width()) {
        p->drawText(rect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
        return;
    }
    QTextLayout layout(text, p->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read, because it decides
        // where the text breaks.
        line.setLineWidth(rect.width());
        // The last permitted line takes the whole remaining text and elides it, instead of
        // stopping at its own wrap point. With maxLines 1 this happens on the first pass.
        if (lines.size() == maxLines - 1) {
            lines << fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width());
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    const int height = int(lines.size()) * fm.lineSpacing();
    // The block of lines is centred as a whole: two lines of 16 px in a 40 px area start 4 px
    // below its top.
    int y = rect.top() + (rect.height() - height) / 2;
    for (const QString &line : std::as_const(lines)) {
        p->drawText(QRect(rect.left(), y, rect.width(), fm.lineSpacing()), int(align | Qt::AlignVCenter), line);
        y += fm.lineSpacing();
    }
}

} // namespace

// The header is kept only for its column model: section sizes, positions and the hit test by x. It
// stays hidden, so whatever changes its sections has to reach the view through the signals
// connected here.
GridView::GridView(QWidget *parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this)), m_hoverAnim(new QVariantAnimation(this))
{
    m_header->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    DragScrolling::enable(this);
    // The view has no cursor keys to follow; without this, half a second after a press it scrolls back to
    // the pressed row, pulling away a drag that began meanwhile.
    setAutoScroll(false);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events would arrive only while a button is held, and hover and cursor
    // would not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setMinimumSectionSize(1);
    // A new column width changes the horizontal scroll range as well as the painting, so both are
    // refreshed.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { updateGeometries(); });
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(pal);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);

    m_hoverAnim->setDuration(100);
    m_hoverAnim->setStartValue(0.0);
    m_hoverAnim->setEndValue(1.0);
    // The fade runs from 0 to 1 and each step repaints the viewport; drawCells() mixes the hover
    // colour by this level.
    connect(m_hoverAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hoverLevel = v.toReal();
        viewport()->update();
    });
    connect(this, &QAbstractItemView::clicked, this, &GridView::onClicked);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::horizontalOffsetChanged);
    connect(this, &GridView::expanded, this, &GridView::scheduleCellWidgets);
    connect(this, &GridView::collapsed, this, &GridView::scheduleCellWidgets);
}

GridView::~GridView() = default;

// The view and the hidden header must share the same model, since the header's section numbers are
// used as column numbers of the grid.
void GridView::setGridModel(GridModel *model)
{
    m_model = model;
    setModel(model);
    m_header->setModel(model);
    m_linesDirty = true;
    // Indexes and runs refer to rows that the reset is about to replace, so they are dropped
    // before it starts. Open groups are forgotten too, and the grid comes back collapsed. Cell
    // widgets go because they are keyed by row number, which may stand for another record
    // afterwards.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_hover = QPersistentModelIndex();
        m_expanded.clear();
        m_runs.clear();
        m_linesDirty = true;
        clearCellWidgets();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_linesDirty = true;
        updateGeometries();
        viewport()->update();
    });
}

void GridView::setMinRowHeight(int height)
{
    // The height is a divisor in the line calculations, so it is kept at 1 or more.
    m_minRowHeight = qMax(1, height);
    updateGeometries();
    viewport()->update();
}

// --- lines ---

void GridView::layoutLines() const
{
    // Changes only set the flag and the work waits until a line is needed, so several changes in a
    // row cost one rebuild.
    if (!m_linesDirty)
        return;
    m_linesDirty = false;
    m_runs.clear();
    if (m_model)
        addLines(QModelIndex());
}

// A flat grid is one run; a grouped one is its tiles, with the rows or tiles of each open group after it.
void GridView::addLines(const QModelIndex &parent) const
{
    const int count = m_model->rowCount(parent);
    if (count <= 0)
        return;
    // A new run starts right after the last one, whichever parent that run belongs to; this keeps
    // the runs sorted by line without gaps.
    const auto nextLine = [this] { return m_runs.empty() ? 0 : m_runs.back().line + m_runs.back().count; };
    // Only the first child is tested, so the children of one parent must be either all groups or
    // all rows.
    if (!m_model->isGroup(m_model->index(0, 0, parent))) {
        m_runs.push_back({QPersistentModelIndex(parent), 0, count, nextLine()});
        return;
    }
    for (int r = 0; r < count; ++r) {
        Run *last = m_runs.empty() ? nullptr : &m_runs.back();
        if (last && last->parent == parent && last->first + last->count == r)
            ++last->count;
        else
            m_runs.push_back({QPersistentModelIndex(parent), r, 1, nextLine()});
        const QModelIndex tile = m_model->index(r, 0, parent);
        if (m_expanded.contains(tile))
            addLines(tile);
    }
}

int GridView::lineCount() const
{
    layoutLines();
    return m_runs.empty() ? 0 : m_runs.back().line + m_runs.back().count;
}

// Gives -1 for an index of another model or one inside a closed group, since such rows are in no
// run. The column is ignored. The search goes through the runs, not the rows, so a flat grid needs
// one step.
int GridView::lineOf(const QModelIndex &index) const
{
    layoutLines();
    if (!index.isValid() || index.model() != m_model)
        return -1;
    const QModelIndex parent = index.parent();
    for (const Run &run : m_runs) {
        if (QModelIndex(run.parent) == parent && index.row() >= run.first && index.row() < run.first + run.count)
            return run.line + index.row() - run.first;
    }
    return -1;
}

QModelIndex GridView::indexOfLine(int line) const
{
    layoutLines();
    if (line < 0 || m_runs.empty())
        return {};
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), line, [](int l, const Run &run) { return l < run.line; });
    if (it == m_runs.begin())
        return {};
    const Run &run = *std::prev(it);
    // Only a line past the end of the last run gets here, as the runs leave no gaps.
    if (line >= run.line + run.count)
        return {};
    return m_model->index(run.first + line - run.line, 0, run.parent);
}

int GridView::lineAt(int y) const
{
    const int line = (y + verticalOffset()) / m_minRowHeight;
    return y + verticalOffset() >= 0 && line < lineCount() ? line : -1;
}

bool GridView::isExpanded(const QModelIndex &index) const
{
    // Open groups are stored by their column 0 index, so an index in another column is moved there
    // before the lookup.
    return index.isValid() && m_expanded.contains(index.siblingAtColumn(0));
}

void GridView::setExpanded(const QModelIndex &index, bool expanded)
{
    // Asking for the state a group already has does nothing, so the signals report real changes
    // only. Plain rows are ignored.
    if (!m_model || !m_model->isGroup(index) || isExpanded(index) == expanded)
        return;
    const QModelIndex first = index.siblingAtColumn(0);
    if (expanded)
        m_expanded.insert(first);
    else
        m_expanded.remove(first);
    m_linesDirty = true;
    updateGeometries();
    viewport()->update();
    // The signal goes out after the lines and scroll range are updated, so a receiver can already
    // ask for positions. The parameter hides the signal of the same name, hence this->.
    if (expanded)
        Q_EMIT this->expanded(first);
    else
        Q_EMIT collapsed(first);
}

void GridView::expandAll()
{
    if (!m_model)
        return;
    // Walks the group tree with its own stack instead of recursion. The expanded signal is not
    // emitted for the groups opened here.
    std::vector<QModelIndex> pending {QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        const int count = m_model->rowCount(parent);
        for (int r = 0; r < count; ++r) {
            const QModelIndex child = m_model->index(r, 0, parent);
            // One plain row means its siblings are plain rows too, so the rest of this parent is
            // skipped.
            if (!m_model->isGroup(child))
                break;
            m_expanded.insert(child);
            pending.push_back(child);
        }
    }
    m_linesDirty = true;
    updateGeometries();
    viewport()->update();
    scheduleCellWidgets();
}

void GridView::collapseAll()
{
    m_expanded.clear();
    m_linesDirty = true;
    updateGeometries();
    viewport()->update();
    scheduleCellWidgets();
}

// --- geometry ---

int GridView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int GridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QModelIndex GridView::indexAt(const QPoint &point) const
{
    const QModelIndex index = indexOfLine(lineAt(point.y()));
    if (!index.isValid())
        return {};
    const int column = m_header->logicalIndexAt(point.x());
    return column < 0 ? QModelIndex() : index.siblingAtColumn(column);
}

// The rectangle is in viewport coordinates and may lie outside the visible part. It is empty for a
// row inside a closed group.
QRect GridView::visualRect(const QModelIndex &index) const
{
    const int line = lineOf(index);
    if (line < 0 || index.column() < 0 || index.column() >= m_header->count())
        return {};
    return QRect(m_header->sectionViewportPosition(index.column()), line * m_minRowHeight - verticalOffset(),
                 m_header->sectionSize(index.column()), m_minRowHeight);
}

void GridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int line = lineOf(index);
    if (line < 0)
        return;
    const int top = line * m_minRowHeight;
    const int height = viewport()->height();
    QScrollBar *v = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        v->setValue(top);
        break;
    case PositionAtBottom:
        v->setValue(top + m_minRowHeight - height);
        break;
    case PositionAtCenter:
        v->setValue(top - (height - m_minRowHeight) / 2);
        break;
    case EnsureVisible:
        if (top < v->value())
            v->setValue(top);
        else if (top + m_minRowHeight > v->value() + height)
            v->setValue(top + m_minRowHeight - height);
        break;
    }
    // Horizontally the hint plays no part; the column is just brought into view. If it is wider
    // than the viewport its left edge wins: x 300 and width 400 in a viewport of 250 scroll to
    // 300, not 450.
    const int x = m_header->sectionPosition(index.column());
    const int w = m_header->sectionSize(index.column());
    QScrollBar *h = horizontalScrollBar();
    if (x < h->value())
        h->setValue(x);
    else if (x + w > h->value() + viewport()->width())
        h->setValue(qMin(x, x + w - viewport()->width()));
}

void GridView::doItemsLayout()
{
    // The flag is set before the base call because that call updates the geometries, which already
    // need the new line count.
    m_linesDirty = true;
    QAbstractItemView::doItemsLayout();
}

void GridView::paintEvent(QPaintEvent *event)
{
    layoutLines();
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int first = qMax(0, (area.top() + verticalOffset()) / m_minRowHeight);
    const int count = lineCount();
    for (int line = first; line < count; ++line) {
        const int top = line * m_minRowHeight - verticalOffset();
        if (top > area.bottom())
            break;
        const QModelIndex index = indexOfLine(line);
        if (index.isValid())
            drawLine(&painter, QRect(0, top, viewport()->width(), m_minRowHeight), index);
    }
}

// The callback receives the row's data and its position within its parent; returning no colour
// means white. Setting it does not request a repaint.
void GridView::setRowColor(std::function<std::optional<QColor>(const Json &, int)> rowColor)
{
    m_rowColor = std::move(rowColor);
}

QColor GridView::levelColor(int depth)
{
    static const QColor colors[] = {QColor(0x4F, 0x46, 0xE5), QColor(0x08, 0x91, 0xB2), QColor(0x05, 0x96, 0x69),
                                    QColor(0xD9, 0x77, 0x06)};
    // Colours repeat every four levels, so depth 4 looks like depth 0; a negative depth counts as
    // 0.
    return colors[qMax(0, depth) % 4];
}

int GridView::tableWidth() const
{
    return header()->length();
}

void GridView::drawLine(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    if (m_model->isGroup(index))
        drawGroup(painter, rowRect, index);
    else
        drawCells(painter, rowRect, index);
}

void GridView::drawCells(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    const int left = -horizontalOffset();
    const QRect tableRect(left, rowRect.top(), qMax(tableWidth(), 0), rowRect.height());
    // The row number alone is not enough in a grouped grid, where each group has its own row 0, so
    // the internal pointer is compared as well.
    const bool hovered = m_hover.isValid() && m_hover.row() == index.row() && m_hover.internalPointer() == index.internalPointer();
    // The row in the grid data, which may differ from index.row(), the position within the parent.
    // Data is read with the former, while stripes use the latter and so start afresh in each
    // group.
    const int r = m_model->rowIndex(index);

    QColor background = Qt::white;
    // A colour callback replaces the stripes altogether, also for rows where it gives no colour.
    if (m_rowColor) {
        background = m_rowColor(m_model->gridData()->row(r), index.row()).value_or(QColor(Qt::white));
    } else if (index.row() % 2 == 0) {
        background = kStripe;
    }
    if (hovered) {
        // Linear mix of the row's own colour and the hover colour: at level 0.5 a white row's red
        // goes from 255 halfway towards 238.
        const qreal t = m_hoverLevel;
        background = QColor::fromRgbF(background.redF() + (kHover.redF() - background.redF()) * t,
                                      background.greenF() + (kHover.greenF() - background.greenF()) * t,
                                      background.blueF() + (kHover.blueF() - background.blueF()) * t);
    }
    painter->fillRect(tableRect, background);
    if (hovered) {
        QColor bar = GridIcons::accent;
        bar.setAlphaF(m_hoverLevel);
        painter->fillRect(QRect(tableRect.left(), tableRect.top(), 3, tableRect.height()), bar);
    }

    painter->setFont(font());
    const QList<NwCell> &columns = m_model->columns();
    const QHeaderView *h = m_header;
    const int viewWidth = viewport()->width();
    for (int c = 0; c < columns.size(); ++c) {
        const int x = h->sectionViewportPosition(c);
        const int w = h->sectionSize(c);
        if (x + w < 0 || x > viewWidth)
            continue;
        const QRect cell(x, rowRect.top(), w, rowRect.height());
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), kCellLine);
        const NwCell &column = columns[c];
        // The cell holds a widget placed by syncCellWidgets(), so only its background and right
        // border are painted.
        if (column.cellBuilder)
            continue;
        const Qt::Alignment align = column.cellType == enmCellType::money || column.cellType == enmCellType::numeric
                                        ? Qt::AlignRight
                                        : Qt::AlignLeft;
        painter->setPen(kText);
        drawCellText(painter, cell.adjusted(kCellMargin, 4, -kCellMargin, -4), m_model->cellText(r, c), align);
    }
    QPen line(kRowLine);
    line.setWidthF(0.5);
    painter->setPen(line);
    // The half-pixel line stays inside this row, so the next row's background does not cover it:
    // in a row from 0 to 40, bottom() is 39 and the line spans 39.5 to 40.
    painter->drawLine(QPointF(tableRect.left(), tableRect.bottom() + 0.75), QPointF(tableRect.right() + 1, tableRect.bottom() + 0.75));
}

void GridView::drawGroup(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const
{
    const GroupItemModel *g = m_model->group(index);
    if (!g)
        return;
    const int depth = m_model->groupDepth(index);
    const QColor color = levelColor(depth);
    const bool hovered = m_hover.isValid() && m_hover.row() == index.row() && m_hover.internalPointer() == index.internalPointer();
    // Each level is indented by 16 px, so depth 2 starts at 32. The row rectangle is as wide as
    // the viewport and ignores the horizontal scroll, which keeps the title and count in view.
    const QRect tile = rowRect.adjusted(16 * depth, 0, 0, 0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rowRect, Qt::white);
    painter->fillRect(tile, hovered ? kHover : QColor(0xFB, 0xFC, 0xFE));
    painter->fillRect(QRect(tile.left(), tile.top(), 3, tile.height()), color);
    painter->fillRect(QRect(tile.left(), tile.bottom(), tile.width(), 1), kRowLine);

    // Chevron, turned down while open.
    const QRectF chevron(tile.left() + 8, tile.center().y() - 10, 20, 20);
    // The origin moves to the chevron's centre so that the rotation turns it in place; restoring
    // brings back the tile's coordinates for the badges.
    painter->save();
    painter->translate(chevron.center());
    if (isExpanded(index))
        painter->rotate(90);
    GridIcons::paint(*painter, QRectF(-10, -10, 20, 20), GridIcons::chevronRight, QColor(0x64, 0x74, 0x8B), 20);
    painter->restore();

    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    const QFontMetrics sfm(small);
    int x = int(chevron.right()) + 6;
    const QString title = g->column.title;
    const int badgeW = sfm.horizontalAdvance(title) + 14;
    QRectF badge(x, tile.center().y() - 10, badgeW, 20);
    QColor soft = color;
    soft.setAlphaF(0.12);
    painter->setPen(Qt::NoPen);
    painter->setBrush(soft);
    painter->drawRoundedRect(badge, 5, 5);
    painter->setFont(small);
    painter->setPen(color);
    painter->drawText(badge, Qt::AlignCenter, title);
    x = int(badge.right()) + 10;

    const QString count = QString::number(g->count);
    // The minimum of 28 px keeps a single digit in a pill rather than a narrow sliver; longer
    // numbers widen it to the left, as its right edge is fixed.
    const int countW = qMax(28, sfm.horizontalAdvance(count) + 16);
    const QRectF countBadge(tile.right() - 12 - countW, tile.center().y() - 10, countW, 20);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRoundedRect(countBadge, 10, 10);
    painter->setPen(Qt::white);
    painter->drawText(countBadge, Qt::AlignCenter, count);

    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    painter->setFont(bold);
    painter->setPen(kText);
    // The group's text gets what is left between the two badges, with a 10 px gap on both sides.
    // In a narrow view this can be negative, so the elision width is clamped to 0.
    const QRect textRect(x, tile.top(), int(countBadge.left()) - 10 - x, tile.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetrics(bold).elidedText(shownText(g->text, textRect.width()), Qt::ElideRight, qMax(0, textRect.width())));
    painter->restore();
}

void GridView::setHover(const QModelIndex &index)
{
    // Hover belongs to the whole row, so the index is reduced to column 0; moving between cells of
    // one row then does not restart the fade.
    const QModelIndex first = index.isValid() ? index.siblingAtColumn(0) : QModelIndex();
    if (QModelIndex(m_hover) == first)
        return;
    m_hover = first;
    // Only entering a row fades in; leaving removes the highlight with the next repaint.
    if (first.isValid()) {
        m_hoverAnim->stop();
        m_hoverLevel = 0.0;
        m_hoverAnim->start();
    }
    viewport()->update();
}

void GridView::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractItemView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    setHover(index);
    // Groups come first because a click toggles them in any mode. In filter mode a cell shows the
    // hand only if it is painted text with a value behind it; whether rows are tappable no longer
    // counts there.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (index.isValid() && m_model) {
        if (m_model->isGroup(index)) {
            shape = Qt::PointingHandCursor;
        } else if (m_filterMode) {
            const NwCell &c = m_model->columns()[index.column()];
            if (!c.cellBuilder && m_model->gridData()->value(m_model->rowIndex(index), c.key))
                shape = Qt::PointingHandCursor;
        } else if (m_rowsTappable) {
            shape = Qt::PointingHandCursor;
        }
    }
    viewport()->setCursor(shape);
}

void GridView::leaveEvent(QEvent *event)
{
    QAbstractItemView::leaveEvent(event);
    setHover(QModelIndex());
}

void GridView::onClicked(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    if (m_model->isGroup(index)) {
        const QModelIndex first = index.siblingAtColumn(0);
        setExpanded(first, !isExpanded(first));
        return;
    }
    Q_EMIT cellTapped(index);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    // The header has to be moved first, as the widget positions set below are read from it. The
    // sync runs at once rather than through the timer, so widgets do not trail behind the painted
    // rows.
    m_header->setOffset(horizontalOffset());
    QAbstractItemView::scrollContentsBy(dx, dy);
    syncCellWidgets();
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    scheduleCellWidgets();
}

void GridView::setBottomRoom(int room)
{
    if (room == m_bottomRoom)
        return;
    m_bottomRoom = room;
    updateGeometries();
}

void GridView::updateGeometries()
{
    const QSize size = viewport()->size();
    QScrollBar *v = verticalScrollBar();
    v->setSingleStep(m_minRowHeight);
    v->setPageStep(size.height());
    // The extra room lets the last line scroll clear of the bottom edge: 20 lines of 40 px with 60
    // px of room in a 500 px viewport give a maximum of 360.
    v->setRange(0, qMax(0, lineCount() * m_minRowHeight + m_bottomRoom - size.height()));
    QScrollBar *h = horizontalScrollBar();
    h->setSingleStep(20);
    h->setPageStep(size.width());
    h->setRange(0, qMax(0, m_header->length() - size.width()));
    // A smaller range may have clamped the scroll value, so the header takes its offset again
    // afterwards.
    m_header->setOffset(horizontalOffset());
    QAbstractItemView::updateGeometries();
    scheduleCellWidgets();
}

void GridView::scheduleCellWidgets()
{
    // Requests made before the event loop runs again share one sync.
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync, so a request raised while widgets are being placed is queued
        // and not lost.
        m_syncPending = false;
        syncCellWidgets();
    });
}

QList<QWidget *> GridView::cellWidgets() const
{
    QList<QWidget *> out;
    for (const auto &w : m_cellWidgets) {
        if (w)
            out << w;
    }
    return out;
}

void GridView::clearCellWidgets()
{
    for (const auto &w : std::as_const(m_cellWidgets)) {
        // The pointers turn null when a widget is destroyed elsewhere, so such entries are passed
        // over. Deferred deletion lets a widget finish handling an event that led here.
        if (w)
            w->deleteLater();
    }
    m_cellWidgets.clear();
}

// Cell builders make widgets only for the rows on screen; they are kept while their row stays there.
void GridView::syncCellWidgets()
{
    if (!m_model)
        return;
    QList<int> builderColumns;
    for (int c = 0; c < m_model->columns().size(); ++c) {
        if (m_model->columns()[c].cellBuilder)
            builderColumns << c;
    }
    if (builderColumns.isEmpty()) {
        if (!m_cellWidgets.isEmpty())
            clearCellWidgets();
        return;
    }
    QHash<quint64, QPointer<QWidget>> keep;
    const int height = viewport()->height();
    const int count = lineCount();
    for (int line = qMax(0, verticalOffset() / m_minRowHeight); line < count; ++line) {
        const QRect rect(0, line * m_minRowHeight - verticalOffset(), viewport()->width(), m_minRowHeight);
        if (rect.top() > height)
            break;
        const QModelIndex index = indexOfLine(line);
        if (!index.isValid() || m_model->isGroup(index))
            continue;
        const int r = m_model->rowIndex(index);
        for (int c : std::as_const(builderColumns)) {
            // Data row and column packed into one number: row 3, column 2 gives 3 * 65536 + 2 =
            // 196610. Using the data row, not the line, lets a widget survive when a group above
            // it opens or closes.
            const quint64 key = (quint64(quint32(r)) << 16) | quint64(c);
            // Taking the widget out of the old map marks it as still in use; what remains there
            // after the loop has left the screen.
            QPointer<QWidget> w = m_cellWidgets.take(key);
            if (!w) {
                w = m_model->columns()[c].cellBuilder(m_model->gridData()->row(r));
                if (!w)
                    continue;
                // The viewport becomes the parent, so the widget is clipped to it and moves in its
                // coordinates. Changing the parent hides a widget, hence the show() below.
                w->setParent(viewport());
            }
            const QRect cell(m_header->sectionViewportPosition(c), rect.top(), m_header->sectionSize(c), rect.height());
            const QRect inner = cell.adjusted(kCellMargin, 2, -kCellMargin, -2);
            // The widget keeps its preferred height up to the cell's and is centred: in a 40 px
            // row the inner height is 36, and a hint of 24 leaves 6 px above and below. A missing
            // hint of -1 becomes 1.
            const int h = qMin(inner.height(), qMax(w->sizeHint().height(), 1));
            w->setGeometry(inner.left(), inner.top() + (inner.height() - h) / 2, inner.width(), h);
            w->show();
            keep.insert(key, w);
        }
    }
    // The leftovers must be deleted before the map is replaced, or their pointers would be lost
    // while the widgets stayed on the viewport.
    clearCellWidgets();
    m_cellWidgets = std::move(keep);
}
