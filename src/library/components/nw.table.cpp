/*
 * Shows JSON records as a table whose title cells sort, filter and group the rows, and exports the
 * shown rows to an xlsx file. The records stay in place in m_items; sorting and filtering work on
 * lists of row numbers, and getItemIndices hands the current list to the model, the column menu
 * and the export. A title cell posts setTBSort or openColumnMenu to the table, the menu's ticks
 * change the filter or the grouping keys, and each such change ends in NwTable::rebuild. Grouping,
 * filtering and export all use the formatted text from displayText, while sorting compares the raw
 * values.
 */
#include "library/components/nw.table.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/nw.adv.table/grid.data.h"
#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "platform/file.dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// Width in pixels of the sort area at the right end of a title cell. Painting, hit testing and
// width reckoning share it, so the icon stays over the area that sorts.
constexpr int kSortZone = 24;

// An ISO 8601 date or date-time, as the service writes them.
std::optional<QDateTime> isoDate(const QString &input)
{
    QString text = input.trimmed();
    // The dash in fifth place turns away plain numbers before any parsing: "12345.6789" is ten
    // characters long but has a 5 there.
    if (text.size() < 10 || text.at(4) != u'-')
        return std::nullopt;
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid() && text.size() == 10) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

// Title cells: the title, a small sort button at the right; the rest of the cell opens the column menu.
class NwTableHeader final : public QHeaderView {
public:
    NwTableHeader(NwTable *table) : QHeaderView(Qt::Horizontal), m_table(table)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        p->save();
        p->fillRect(rect, QColor(0xF8, 0xFA, 0xFC));
        p->setPen(QColor(0xE2, 0xE8, 0xF0));
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        p->setFont(f);
        p->setPen(QColor(0x1E, 0x29, 0x3B));
        p->drawText(rect.adjusted(8, 0, -kSortZone, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    m_table->titles().value(logical));
        GridIcons::paint(*p, QRectF(rect.right() - kSortZone + 2, rect.center().y() - 9, 18, 18),
                         GridIcons::swapVert, QColor(0x64, 0x74, 0x8B), 16);
        p->restore();
    }
    QSize sectionSizeFromContents(int logical) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(logical);
        // Room for the sort area plus the 8 pixels paintSection leaves before the title.
        s.rwidth() += kSortZone + 8;
        s.setHeight(qMax(s.height(), 36));
        return s;
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const int logical = logicalIndexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && logical >= 0) {
            const int right = sectionViewportPosition(logical) + sectionSize(logical);
            const QString key = m_table->plainKeys().value(logical);
            // For a section at x 100 that is 150 wide, right is 250, so a release from x 226 on
            // sorts and one further left opens the menu. Both calls are queued: sorting resets the
            // model and the menu opens a popup, and neither should happen while the header is
            // still handling its mouse event.
            if (e->position().x() >= right - kSortZone)
                QMetaObject::invokeMethod(m_table, [t = m_table, key] { t->setTBSort(key); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(m_table, [t = m_table, logical] { t->openColumnMenu(logical); }, Qt::QueuedConnection);
        }
        QHeaderView::mouseReleaseEvent(e);
    }

private:
    NwTable *m_table;
};

// Section heads: the group value in bold and "(n)" at the right end.
class NwTableDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Data rows get the standard painting plus a bottom line; only section heads are drawn by
        // hand below.
        if (!index.data(NwTableModel::IsGroupRole).toBool()) {
            QStyledItemDelegate::paint(p, option, index);
            p->save();
            p->setPen(QColor(0xE5, 0xE7, 0xEB));
            p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            p->restore();
            return;
        }
        p->save();
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(QColor(0x1E, 0x29, 0x3B));
        // The count reaches the right end of the table only because NwTable::rebuild lets section
        // heads span all columns; otherwise this rectangle would be the first cell alone.
        const QRect r = option.rect.adjusted(6, 0, -12, 0);
        const QString count = u"("_s + index.data(NwTableModel::GroupCountRole).toString() + u")"_s;
        p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        p->setFont(option.font);
        p->drawText(r, Qt::AlignVCenter | Qt::AlignRight, count);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(qMax(s.height(), 32));
        s.rwidth() += 16;
        return s;
    }
};

} // namespace

// --- model ---

NwTableModel::NwTableModel(NwTable *table, QObject *parent)
    : QAbstractItemModel(parent), m_table(table), m_root(std::make_unique<Node>())
{
}

NwTableModel::~NwTableModel() = default;

void NwTableModel::rebuild()
{
    // Indexes hold raw pointers to the nodes freed here, so the swap has to stay inside the reset,
    // which makes the view drop its old indexes. m_levels and the tree must both be ready before
    // endResetModel, when the view starts asking for rows again. The reset also closes every open
    // section.
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->wItems = m_table->getItemIndices();
    m_levels = int(m_table->m_groupKeys.size());
    build(m_root.get(), m_table->m_groupKeys);
    endResetModel();
}

// The key chosen last groups the outermost sections.
void NwTableModel::build(Node *node, const QStringList &groupKeys)
{
    if (groupKeys.isEmpty())
        return;
    // With the keys [A, B], B forms the outer sections and the call for each child gets [A], which
    // splits them further.
    const QString key = groupKeys.last();
    const int column = m_table->columnOf(key);
    // Maps a cell text to the position of its section in node->children. Sections therefore appear
    // in the order their first row does, and rows keep the current sort order inside them. The
    // formatted text decides, so times on the same day fall into one section.
    std::unordered_map<std::u16string, std::size_t> at;
    for (int idx : node->wItems) {
        const QString text = m_table->displayText(idx, column);
        auto [it, added] = at.try_emplace(text.toStdU16String(), node->children.size());
        if (added) {
            auto child = std::make_unique<Node>();
            child->wKey = text;
            child->wGKey = key;
            child->parent = node;
            child->depth = node->depth + 1;
            child->rowInParent = int(node->children.size());
            node->children.push_back(std::move(child));
        }
        // The row goes into the section at this level and is handed down again by the recursion,
        // so an outer section lists all rows beneath it, not just its inner sections.
        node->children[it->second]->wItems.push_back(idx);
    }
    const QStringList inner = groupKeys.mid(0, groupKeys.size() - 1);
    for (auto &child : node->children)
        build(child.get(), inner);
}

// Tells whether the children of a node are sections or data rows. The root has to start at depth
// -1 for this to work out: with two keys m_levels is 2, so the root (-1) and the outer sections
// (0) hold sections, while the inner ones (1) hold rows. Without keys the root holds the rows
// itself.
bool NwTableModel::holdsGroups(const Node *n) const
{
    return n->depth + 1 < m_levels;
}

// An index carries the node its row lies in, not the node it stands for. This finds the latter:
// the root for an invalid index, the section for a section head, and nullptr for a data row, which
// has no node of its own.
NwTableModel::Node *NwTableModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    auto *p = static_cast<Node *>(index.internalPointer());
    if (!holdsGroups(p) || index.row() >= int(p->children.size()))
        return nullptr;
    return p->children[std::size_t(index.row())].get();
}

bool NwTableModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && holdsGroups(static_cast<Node *>(index.internalPointer()));
}

// Turns a data row's index into its position in m_items; -1 for section heads and invalid indexes.
int NwTableModel::rowIndex(const QModelIndex &index) const
{
    if (!index.isValid() || isGroup(index))
        return -1;
    return static_cast<Node *>(index.internalPointer())->wItems[std::size_t(index.row())];
}

QModelIndex NwTableModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, as is usual in Qt tree models; rowCount keeps the same rule.
    if (row < 0 || column < 0 || column >= columnCount() || parent.column() > 0)
        return {};
    Node *p = nodeOf(parent);
    if (!p || row >= rowCount(parent))
        return {};
    return createIndex(row, column, p);
}

QModelIndex NwTableModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // The stored node is the section the child lies in, so its own row and its parent node are all
    // that is needed to build the parent index. Children of the root are top level and have no
    // parent.
    auto *p = static_cast<Node *>(child.internalPointer());
    if (p == m_root.get())
        return {};
    return createIndex(p->rowInParent, 0, p->parent);
}

int NwTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node *p = nodeOf(parent);
    if (!p)
        return 0;
    if (holdsGroups(p))
        return int(p->children.size());
    return int(p->wItems.size());
}

int NwTableModel::columnCount(const QModelIndex &) const
{
    return int(m_table->m_plainKeys.size());
}

QVariant NwTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (isGroup(index)) {
        const Node *n = nodeOf(index);
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? QVariant(n->wKey) : QVariant();
        case IsGroupRole:
            return true;
        case GroupCountRole:
            // Counts every data row under the head, including those in inner sections.
            return int(n->wItems.size());
        default:
            return {};
        }
    }
    const int r = rowIndex(index);
    switch (role) {
    case Qt::DisplayRole:
        return m_table->displayText(r, index.column());
    case IsGroupRole:
        return false;
    case RowIndexRole:
        return r;
    default:
        return {};
    }
}

QVariant NwTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_table->m_titles.value(section);
    return {};
}

Qt::ItemFlags NwTableModel::flags(const QModelIndex &index) const
{
    // Enabled is needed for the view to report clicks; leaving out the selectable flag keeps rows
    // from being highlighted.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// --- table ---

NwTable::NwTable(QStringList titles, QStringList keys, JsonArray items, QString fisNo,
                 std::function<void(const Json &)> onRowTap, QWidget *parent)
    : QWidget(parent), m_titles(std::move(titles)), m_items(std::move(items)), m_fisNo(std::move(fisNo)),
      m_onRowTap(std::move(onRowTap))
{
    // A key wrapped in exclamation marks asks for its values to be shown as they are: "!kod!" is
    // stored as "kod" with m_asIs true. The length check keeps a lone "!" from counting as both
    // marks. m_asIs and m_plainKeys stay parallel, one entry per column.
    for (const QString &k : keys) {
        const bool marked = k.size() >= 2 && k.startsWith(u'!') && k.endsWith(u'!');
        m_asIs << marked;
        m_plainKeys << (marked ? k.mid(1, k.size() - 2) : k);
    }
    // Rows are known by their position in m_items from here on; sorting rearranges these numbers,
    // never the records.
    m_all.resize(m_items.size());
    for (std::size_t i = 0; i < m_all.size(); ++i)
        m_all[i] = int(i);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch(1);
    m_excel = new QPushButton(u"Excel"_s, this);
    m_excel->setProperty("flat", true);
    m_excel->setCursor(Qt::PointingHandCursor);
    // The returned task is dropped on purpose of the slot's signature; a QCoro task starts at once
    // and carries on by itself.
    connect(m_excel, &QPushButton::clicked, this, [this] { setExcel(); });
    bar->addWidget(m_excel);
    layout->addLayout(bar);

    m_view = new QTreeView(this);
    m_view->setHeader(new NwTableHeader(this));
    m_view->setItemDelegate(new NwTableDelegate(m_view));
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    DragScrolling::enable(m_view);
    m_view->setIndentation(16);
    m_view->setRootIsDecorated(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->header()->setStretchLastSection(true);
    m_model = new NwTableModel(this, this);
    m_view->setModel(m_model);
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (m_model->isGroup(index)) {
            // The view keeps the open state on the column 0 index, so a click in another column
            // has to be mapped there first.
            const QModelIndex first = index.siblingAtColumn(0);
            m_view->setExpanded(first, !m_view->isExpanded(first));
            return;
        }
        const int r = m_model->rowIndex(index);
        if (r >= 0 && m_onRowTap)
            m_onRowTap(m_items[std::size_t(r)]);
    });
    layout->addWidget(m_view, 1);
    rebuild();
}

NwTable::~NwTable()
{
    // The view and the model read this table's members; they go before the members do.
    delete m_view;
    // Both are children of this widget. A deleted child leaves its parent's list, so the QWidget
    // destructor does not delete it again.
    delete m_model;
}

int NwTable::columnOf(const QString &key) const
{
    return int(m_plainKeys.indexOf(key));
}

// An empty m_filtered stands for "no filter", so all rows are returned then. The reference is to a
// member and its contents change with the next sort or filter.
const std::vector<int> &NwTable::getItemIndices() const
{
    return m_filtered.empty() ? m_all : m_filtered;
}

JsonArray NwTable::getItems() const
{
    JsonArray out;
    for (int i : getItemIndices())
        out.push_back(m_items[std::size_t(i)]);
    return out;
}

// Formats a value for display by trying date, then number, then plain text. A missing value
// becomes an empty text, which the column menu lists as "Tanımsız".
QString NwTable::typeFC(const Json *value, bool asIs)
{
    if (!value)
        return QString();
    const QString text = GridData::valueText(value);
    if (asIs || GridData::nonFinite(value))
        return text;
    // "2024-03-05 14:30:00" becomes "05/03/2024". The date is taken as written, without conversion
    // to local time. Years from 3000 on are not treated as dates: "3000-01-01" is no number
    // either, so it comes out unchanged.
    if (const auto date = isoDate(text); date && date->date().year() < 3000)
        return date->toString(u"dd/MM/yyyy"_s);
    bool ok = false;
    // Texts that read as numbers are formatted as money too. A code such as "00120" would parse as
    // 120 and lose its zeros, which is why such columns need the marked key.
    const double number = text.trimmed().toDouble(&ok);
    if (ok && !text.trimmed().isEmpty())
        return Ortak::formatMoney(number);
    return text;
}

// An unknown column, such as the -1 of columnOf, gives an empty text. The row number is not
// checked and must be a valid position in m_items.
QString NwTable::displayText(int rowIndex, int column) const
{
    if (column < 0 || column >= m_plainKeys.size())
        return QString();
    return typeFC(GridData::value(m_items[std::size_t(rowIndex)], gridKey(m_plainKeys[column])), m_asIs[column]);
}

QString NwTable::getTTECharacters(const QString &text)
{
    return Ortak().getTTECharacters(text);
}

// Makes one file name part out of a document number: "2024/15" becomes "2024_15" and "A..3"
// becomes "A_3". An empty number stays empty.
QString NwTable::safeFileName(const QString &fisNo)
{
    QString name;
    name.reserve(fisNo.size());
    for (const QChar c : fisNo) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.unicode() < 0x20)
            name += u'_';
        else
            name += c;
    }
    while (name.contains(u".."_s))
        name.replace(u".."_s, u"_"_s);
    return name;
}

// Has to run after every change to the row order, the filter or the grouping. It formats every
// shown cell again, and column widths the user dragged are replaced.
void NwTable::rebuild()
{
    m_model->rebuild();
    // Natural widths from every shown row, whether its section is open or not.
    const QFontMetrics fm(m_view->font());
    QFont bold = m_view->header()->font();
    bold.setWeight(QFont::DemiBold);
    const QFontMetrics hm(bold);
    for (int c = 0; c < m_plainKeys.size(); ++c) {
        // Title text plus the sort area and 20 pixels of padding; the widest cell text plus 24
        // wins if it is larger.
        int width = hm.horizontalAdvance(m_titles.value(c)) + kSortZone + 20;
        for (int idx : getItemIndices())
            width = qMax(width, fm.horizontalAdvance(displayText(idx, c)) + 24);
        // Rows in column 0 are indented once per grouping level, so two keys at 16 pixels add 32.
        if (c == 0)
            width += m_view->indentation() * int(m_groupKeys.size());
        m_view->header()->resizeSection(c, width);
    }
    // Section heads span the whole row.
    std::function<void(const QModelIndex &)> span = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex i = m_model->index(r, 0, parent);
            if (m_model->isGroup(i)) {
                m_view->setFirstColumnSpanned(r, parent, true);
                span(i);
            }
        }
    };
    // The model reset dropped the earlier spans, so they are set again for all levels, starting at
    // the top.
    span(QModelIndex());
}

void NwTable::setTBSort(const QString &key)
{
    const std::string k = gridKey(key);
    // Missing values count as the number 0; numbers before texts.
    auto rank = [&](int idx, double &num, QString &text) {
        const Json *v = GridData::value(m_items[std::size_t(idx)], k);
        if (!v) {
            num = 0;
            return 0;
        }
        // Only finite JSON numbers compare as numbers. A NaN among them would break the strict
        // ordering std::stable_sort relies on, so such values rank as texts. A number held as a
        // string is a text as well, so "10" comes before "9".
        if (v->is_number() && !GridData::nonFinite(v)) {
            num = v->to_number<double>();
            return 0;
        }
        text = GridData::valueText(v);
        return 1;
    };
    auto less = [&](int a, int b) {
        double na = 0, nb = 0;
        QString ta, tb;
        const int ra = rank(a, na, ta), rb = rank(b, nb, tb);
        if (ra != rb)
            return ra < rb;
        return ra == 0 ? na < nb : QString::compare(ta, tb) < 0;
    };
    // Sorts the list that is on screen. Under a filter m_all keeps its order, and the next filter
    // change picks its rows in that order again.
    std::vector<int> &rows = m_filtered.empty() ? m_all : m_filtered;
    // Descending swaps the arguments instead of negating the result: a negated less would be true
    // for equal values, which is not a valid ordering. Ties keep their earlier order in both
    // directions.
    if (m_ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(b, a); });
    // One direction flag serves all columns, so each sort runs opposite to the one before it,
    // whichever title was clicked.
    m_ascending = !m_ascending;
    rebuild();
}

void NwTable::setTBItemsFilter(const QString &key, bool ticked, const QString &value)
{
    if (ticked)
        m_chosen.insert(value);
    else
        m_chosen.remove(value);
    // The list is built afresh from m_all, so unticking a value brings its rows back. Values are
    // compared as displayed: ticking "05/03/2024" matches every time on that day. With nothing
    // ticked the list stays empty, which shows all rows.
    m_filtered.clear();
    const int column = columnOf(key);
    if (!m_chosen.isEmpty() && column >= 0) {
        for (int idx : m_all) {
            if (m_chosen.contains(displayText(idx, column)))
                m_filtered.push_back(idx);
        }
    }
    rebuild();
}

// The order of ticking decides the nesting, since build takes the last key as the outermost.
// Ticking a key again does not move it.
void NwTable::setGroupKey(const QString &key, bool ticked)
{
    if (ticked) {
        if (!m_groupKeys.contains(key))
            m_groupKeys.append(key);
    } else {
        m_groupKeys.removeAll(key);
    }
    rebuild();
}

// Follows the sorted and filtered row list and ignores grouping, so rows that sections pull
// together on screen may lie apart here.
QList<QPair<QString, QString>> NwTable::renderedCells() const
{
    QList<QPair<QString, QString>> cells;
    for (int c = 0; c < m_titles.size(); ++c)
        cells << qMakePair(NwAdvTableBack::columnLetters(c) + u"1"_s, m_titles[c]);
    int rowNumber = 2;
    for (int idx : getItemIndices()) {
        for (int c = 0; c < m_plainKeys.size(); ++c)
            cells << qMakePair(NwAdvTableBack::columnLetters(c) + QString::number(rowNumber), displayText(idx, c));
        ++rowNumber;
    }
    return cells;
}

// Lists each distinct cell text once, in the order of first appearance. Only rows that pass the
// current filter are looked at, so a menu opened under a filter offers just the values still
// shown.
QStringList NwTable::menuValues(int column) const
{
    QStringList values;
    QSet<QString> seen;
    for (int idx : getItemIndices()) {
        const QString text = displayText(idx, column);
        if (!seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    return values;
}

// Builds the popup for one column and returns it, or nullptr for a column out of range. Its boxes
// are made once and not refreshed, so all values stay available for ticking while the menu is
// open, even as the table behind it shrinks.
QFrame *NwTable::openColumnMenu(int column)
{
    if (column < 0 || column >= m_plainKeys.size())
        return nullptr;
    if (m_menu)
        m_menu->close();
    const QString key = m_plainKeys[column];
    auto *menu = new QFrame(this, Qt::Popup);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(u"nwTableMenu"_s);
    menu->setStyleSheet(u"#nwTableMenu { background: white; border: 1px solid #E2E8F0; border-radius: 6px; }"_s);
    auto *outer = new QVBoxLayout(menu);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *group = new QCheckBox(u"Grup"_s, menu);
    group->setObjectName(u"menuGroup"_s);
    // Set before toggled is connected, as with the value boxes below; otherwise opening the menu
    // would itself trigger a rebuild.
    group->setChecked(m_groupKeys.contains(key));
    auto *subtitle = new QLabel(u"Grup için seçin"_s, menu);
    subtitle->setStyleSheet(u"color: #64748B; font-size: 11px; margin-left: 22px;"_s);
    outer->addWidget(group);
    outer->addWidget(subtitle);
    connect(group, &QCheckBox::toggled, this, [this, key](bool on) { setGroupKey(key, on); });
    auto *scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *ll = new QVBoxLayout(list);
    ll->setContentsMargins(0, 4, 0, 0);
    for (const QString &value : menuValues(column)) {
        // The label stands in for an empty text only on screen; the slot below captures the real,
        // empty value, which is what the filter compares.
        auto *box = new QCheckBox(value.isEmpty() ? u"Tanımsız"_s : value, list);
        box->setObjectName(u"menuValue"_s);
        box->setChecked(m_chosen.contains(value));
        connect(box, &QCheckBox::toggled, this, [this, key, value](bool on) { setTBItemsFilter(key, on, value); });
        ll->addWidget(box);
    }
    ll->addStretch(1);
    scroll->setWidget(list);
    scroll->setMinimumHeight(qMin(300, list->sizeHint().height() + 8));
    outer->addWidget(scroll);
    menu->setMinimumWidth(220);
    const int x = m_view->header()->sectionViewportPosition(column);
    // A popup is a window of its own and needs global coordinates. A column scrolled partly out to
    // the left has a negative x, so the menu then starts at the header's edge.
    menu->move(m_view->header()->mapToGlobal(QPoint(qMax(0, x), m_view->header()->height())));
    menu->show();
    m_menu = menu;
    return menu;
}

QCoro::Task<void> NwTable::setExcel()
{
    // The cells of the flat display: titles in row 1, rows from 2 in display order, letters folded.
    QList<XlsxCell> cells;
    // Every cell is written as text, so amounts and dates reach the sheet formatted as in the
    // table.
    for (const auto &[ref, text] : renderedCells())
        cells << XlsxCell{ref, XlsxCell::Kind::text, getTTECharacters(text), 0, {}, {}};
    // The workbook and its name are finished before the dialog is awaited, so the file holds the
    // table as it was at the click, even if it is sorted or filtered meanwhile. A cancelled
    // dialog, an empty path or a workbook that could not be built ends the export without writing.
    const std::optional<QByteArray> bytes = writeXlsx(cells);
    const QString fileName = safeFileName(m_fisNo) + u".xlsx"_s;
    const std::optional<QString> chosen = co_await platform::fileDialogs().saveFile(QString(), QString());
    if (!chosen || chosen->isEmpty() || !bytes)
        co_return;
    // A failed write is not reported; the table stays as it was.
    writeFileWithFolders(*chosen + fileName, *bytes);
}
