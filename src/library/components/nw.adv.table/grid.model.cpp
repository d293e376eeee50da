/*
 * Serves the grid's rows to Qt views, either flat or under nested groups. setContent() rebuilds
 * the whole node tree inside a model reset. An index carries as its internal pointer the node that
 * contains its row, not the node it stands for: parentNode() reads that container back, and
 * nodeOf() goes one step down to the group itself. Whether a node contains groups or rows follows
 * from its depth and the number of grouping columns, so m_groupColumns and the tree must change
 * together.
 */
#include "library/components/nw.adv.table/grid.model.h"

GridModel::GridModel(GridData *data, QObject *parent)
    : QAbstractItemModel(parent), m_data(data), m_root(std::make_unique<Node>())
{
}

GridModel::~GridModel() = default;

void GridModel::setContent(const std::vector<int> &shown, const QList<NwCell> &visibleColumns,
                           const QList<NwCell> &groupColumns)
{
    // Indexes hold raw Node pointers. The old tree may be freed only inside a reset, which tells
    // views to drop the indexes they keep.
    beginResetModel();
    m_columns = visibleColumns;
    m_groupColumns = groupColumns;
    m_root = std::make_unique<Node>();
    m_root->group.rows = shown;
    m_root->group.count = int(shown.size());
    if (!groupColumns.isEmpty())
        build(m_root.get(), groupColumns, 0);
    endResetModel();
}

void GridModel::refreshTexts()
{
    // Without rows or columns index(0, 0) would be invalid and the signal would name no cell.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The last grouping column groups this level; the ones before it serve the next level.
void GridModel::build(Node *node, const QList<NwCell> &groupColumns, int depth)
{
    if (groupColumns.isEmpty())
        return;
    std::vector<GroupItemModel> groups = m_data->groups(node->group.rows, groupColumns);
    // With columns [A, B] the root is split by B into groups of depth 0, and each of those by A
    // into groups of depth 1; the list is then empty and the recursion ends.
    const QList<NwCell> inner = groupColumns.mid(0, groupColumns.size() - 1);
    node->children.reserve(groups.size());
    for (GroupItemModel &g : groups) {
        // Each node is allocated on its own, so its address, kept in parent pointers and indexes,
        // survives moves of the unique_ptr.
        auto child = std::make_unique<Node>();
        child->group = std::move(g);
        child->depth = depth;
        child->parent = node;
        // The size before the push is the child's own position, which parent() later uses as a row
        // number.
        child->rowInParent = int(node->children.size());
        build(child.get(), inner, depth + 1);
        node->children.push_back(std::move(child));
    }
}

GridModel::Node *GridModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    Node *p = parentNode(index);
    // A data row has no node of its own, so the result is null for it; index() and rowCount() rely
    // on that to give rows no children.
    if (!holdsGroups(p) || index.row() >= int(p->children.size()))
        return nullptr;
    return p->children[std::size_t(index.row())].get();
}

bool GridModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && holdsGroups(parentNode(index));
}

const GroupItemModel *GridModel::group(const QModelIndex &index) const
{
    if (!isGroup(index))
        return nullptr;
    const Node *n = nodeOf(index);
    return n ? &n->group : nullptr;
}

int GridModel::groupDepth(const QModelIndex &index) const
{
    // This is the number of groups around the index: 0 for a top-level group or a flat row, 2 for
    // a data row under two grouping columns.
    return index.isValid() ? parentNode(index)->depth + 1 : -1;
}

int GridModel::rowIndex(const QModelIndex &index) const
{
    if (!index.isValid() || isGroup(index))
        return -1;
    const Node *p = parentNode(index);
    // The position is not checked against the list, so the index must come from the current
    // content.
    return p->group.rows[std::size_t(index.row())];
}

const QString &GridModel::cellText(int rowIndex, int column) const
{
    return m_data->displayText(rowIndex, m_columns[column]);
}

QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, the usual convention for Qt tree models.
    if (row < 0 || column < 0 || column >= m_columns.size() || parent.column() > 0)
        return {};
    Node *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!p)
        return {};
    const int count = holdsGroups(p) ? int(p->children.size()) : int(p->group.rows.size());
    if (row >= count)
        return {};
    return createIndex(row, column, p);
}

QModelIndex GridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Node *p = parentNode(child);
    if (p == m_root.get())
        return {};
    // p is the group around the child. Its index needs p's own container as the pointer, the same
    // form index() creates.
    return createIndex(p->rowInParent, 0, p->parent);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!p)
        return 0;
    if (holdsGroups(p))
        return int(p->children.size());
    // The root of a grouped model always holds groups; a group at the innermost level holds rows.
    return p == m_root.get() || p->depth + 1 == m_groupColumns.size() ? int(p->group.rows.size()) : 0;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    return int(m_columns.size());
}

bool GridModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rowCount() > 0;
    if (!isGroup(parent) || parent.column() > 0)
        return false;
    return rowCount(parent) > 0;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (isGroup(index)) {
        const Node *n = nodeOf(index);
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? QVariant(n->group.text) : QVariant();
        case IsGroupRole:
            return true;
        case GroupDepthRole:
            return n->depth;
        case GroupCountRole:
            return n->group.count;
        case GroupTitleRole:
            return n->group.column.title;
        case RowIndexRole:
            return -1;
        default:
            return {};
        }
    }
    const int r = rowIndex(index);
    const NwCell &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // A column with a cellBuilder gives neither text nor tooltip here.
        return column.cellBuilder ? QVariant() : QVariant(cellText(r, index.column()));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter
                   | (column.cellType == enmCellType::money || column.cellType == enmCellType::numeric
                          ? Qt::AlignRight
                          : Qt::AlignLeft));
    case RowIndexRole:
        return r;
    case IsGroupRole:
        return false;
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are enabled but not selectable, so a view's selection model does not pick them.
    return Qt::ItemIsEnabled;
}
