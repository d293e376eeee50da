#pragma once

// The item model of the advanced grid: the shown rows under the visible columns, flat, or as a
// tree of groups (one level per grouping column) whose innermost groups hold the rows.

#include "library/components/nw.adv.table/grid.data.h"

#include <QAbstractItemModel>

class GridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles {
        RowIndexRole = Qt::UserRole + 1, // index of the row in the grid's row list (-1 for a group)
        IsGroupRole,
        GroupDepthRole,
        GroupCountRole,
        GroupTitleRole, // title of the group's column
    };

    explicit GridModel(GridData *data, QObject *parent = nullptr);
    ~GridModel() override;

    // Shows these rows under these columns; with grouping columns as a tree of groups.
    void setContent(const std::vector<int> &shown, const QList<NwCell> &visibleColumns,
                    const QList<NwCell> &groupColumns);
    // The cell texts changed but nothing else did (new rows of the same shape go through setContent).
    void refreshTexts();

    const QList<NwCell> &columns() const { return m_columns; }
    bool grouped() const { return !m_groupColumns.isEmpty(); }
    GridData *gridData() const { return m_data; }

    // Fast accessors for the view: no QVariant on the paint path.
    bool isGroup(const QModelIndex &index) const;
    const GroupItemModel *group(const QModelIndex &index) const;
    int groupDepth(const QModelIndex &index) const;
    int rowIndex(const QModelIndex &index) const; // -1 for groups
    const QString &cellText(int rowIndex, int column) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node {
        GroupItemModel group;
        int depth = -1; // -1: the root
        Node *parent = nullptr;
        int rowInParent = 0;
        std::vector<std::unique_ptr<Node>> children; // empty: the node holds rows
    };
    void build(Node *node, const QList<NwCell> &groupColumns, int depth);
    Node *parentNode(const QModelIndex &index) const { return static_cast<Node *>(index.internalPointer()); }
    Node *nodeOf(const QModelIndex &index) const; // the group node of a group index; root for invalid
    bool holdsGroups(const Node *node) const { return node->depth + 1 < m_groupColumns.size(); }

    GridData *m_data;
    QList<NwCell> m_columns;
    QList<NwCell> m_groupColumns;
    std::unique_ptr<Node> m_root;
};
