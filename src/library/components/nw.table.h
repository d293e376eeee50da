#pragma once

// The simple table of the document view: fixed columns, sort, value filters, grouping into
// expandable sections and a spreadsheet export named after the document number.

#include "library/classes/json.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class QTreeView;
class QPushButton;
class NwTable;

// The rows of an NwTable, flat or as nested groups; innermost groups hold the rows.
class NwTableModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles { IsGroupRole = Qt::UserRole + 1, GroupCountRole, RowIndexRole };

    explicit NwTableModel(NwTable *table, QObject *parent = nullptr);
    ~NwTableModel() override;
    void rebuild();
    bool isGroup(const QModelIndex &index) const;
    int rowIndex(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node {
        QString wKey;  // the group's display value
        QString wGKey; // the column grouped by
        std::vector<int> wItems;
        Node *parent = nullptr;
        int rowInParent = 0;
        int depth = -1;
        std::vector<std::unique_ptr<Node>> children;
    };
    void build(Node *node, const QStringList &groupKeys);
    Node *nodeOf(const QModelIndex &index) const;
    bool holdsGroups(const Node *n) const;

    NwTable *m_table;
    std::unique_ptr<Node> m_root;
    int m_levels = 0;
};

class NwTable : public QWidget {
    Q_OBJECT
public:
    NwTable(QStringList titles, QStringList keys, JsonArray items, QString fisNo,
            std::function<void(const Json &row)> onRowTap = {}, QWidget *parent = nullptr);
    ~NwTable() override;

    // --- state operations, each followed by a rebuild ---
    void setTBSort(const QString &key);
    void setTBItemsFilter(const QString &key, bool ticked, const QString &value);
    void setGroupKey(const QString &key, bool ticked);
    QCoro::Task<void> setExcel();

    // The filtered rows when there are any, otherwise all rows (indices into items()).
    const std::vector<int> &getItemIndices() const;
    JsonArray getItems() const;
    QStringList getGroupKeys() const { return m_groupKeys; }
    const JsonArray &items() const { return m_items; }
    const QStringList &titles() const { return m_titles; }
    QStringList plainKeys() const { return m_plainKeys; }
    bool ascending() const { return m_ascending; }
    const QSet<QString> &chosenValues() const { return m_chosen; }

    // Display text of a value (absent: empty); asIs for columns whose key was marked "!key!".
    static QString typeFC(const Json *value, bool asIs);
    QString displayText(int rowIndex, int column) const;
    static QString getTTECharacters(const QString &text);
    // The document number reduced to a safe file name: no folder separators, "..", drive letters.
    static QString safeFileName(const QString &fisNo);

    // Spreadsheet cells of the current display: coordinate and text (titles in row 1).
    QList<QPair<QString, QString>> renderedCells() const;
    // The column menu's value entries, in order of first appearance ("Tanımsız" for the empty text).
    QStringList menuValues(int column) const;
    QFrame *openColumnMenu(int column);

    QTreeView *view() const { return m_view; }
    NwTableModel *model() const { return m_model; }
    QPushButton *excelButton() const { return m_excel; }

private:
    friend class NwTableModel;
    void rebuild();
    int columnOf(const QString &key) const;

    QStringList m_titles;
    QStringList m_plainKeys;
    QList<bool> m_asIs;
    JsonArray m_items;
    QString m_fisNo;
    std::function<void(const Json &)> m_onRowTap;

    std::vector<int> m_all;      // every row, in the table's order
    std::vector<int> m_filtered; // empty: no filter in force
    QSet<QString> m_chosen;
    QStringList m_groupKeys;
    bool m_ascending = false;

    QTreeView *m_view;
    NwTableModel *m_model;
    QPushButton *m_excel;
    QPointer<QFrame> m_menu;
};
