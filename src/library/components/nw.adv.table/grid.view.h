#pragma once

// The body of the advanced grid: rows, group tiles, hover and stripes, painted straight from the
// model's cached texts. The header strip is a widget of its own (GridHeader) over the same sections.
// Rows are all one height, so the view keeps no per-row layout: the shown lines are a few runs
// (one for a flat grid; a group's tile, or the rows of an open innermost group, when grouped) and a
// line's place is its number times the row height.

#include "library/components/nw.adv.table/grid.model.h"

#include <QColor>
#include <QHash>
#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class QHeaderView;
class QVariantAnimation;

class GridView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

    // Room past the last row: scrolled to its end, the grid shows that much empty below the rows
    // (a floating control stands there).
    void setBottomRoom(int room);
    int bottomRoom() const { return m_bottomRoom; }

    void setMinRowHeight(int height);
    int minRowHeight() const { return m_minRowHeight; }
    void setRowColor(std::function<std::optional<QColor>(const Json &row, int index)> rowColor);
    // Rows react to taps (hand pointer) only when the page listens.
    void setRowsTappable(bool on) { m_rowsTappable = on; }
    void setFilterMode(bool on) { m_filterMode = on; }

    // Level colours of the group tiles: #4F46E5, #0891B2, #059669, #D97706, then again.
    static QColor levelColor(int depth);
    // The row under the pointer (column 0), or invalid.
    QModelIndex hoverIndex() const { return m_hover; }
    // Width of the table (sum of the column widths).
    int tableWidth() const;
    // The cell widgets made by cell builders that are on screen now.
    QList<QWidget *> cellWidgets() const;
    // The column sections (hidden; GridHeader draws them).
    QHeaderView *header() const { return m_header; }

    // Group tiles open and close; every group starts closed when the content changes.
    bool isExpanded(const QModelIndex &index) const;
    void setExpanded(const QModelIndex &index, bool expanded);
    void expandAll();
    void collapseAll();

    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

Q_SIGNALS:
    // A tap on a row's cell (not on a group tile).
    void cellTapped(const QModelIndex &index);
    void horizontalOffsetChanged(int offset);
    void expanded(const QModelIndex &index);
    void collapsed(const QModelIndex &index);

protected:
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    // A stretch of consecutive shown lines: rows first .. first + count - 1 under one parent.
    struct Run {
        QPersistentModelIndex parent;
        int first = 0;
        int count = 0;
        int line = 0; // the line of its first row
    };
    void layoutLines() const;
    void addLines(const QModelIndex &parent) const;
    int lineCount() const;
    int lineOf(const QModelIndex &index) const; // -1 when not shown
    QModelIndex indexOfLine(int line) const;
    int lineAt(int y) const; // the line at a viewport y, or -1
    void drawLine(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void drawGroup(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void drawCells(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void setHover(const QModelIndex &index);
    void onClicked(const QModelIndex &index);
    void scheduleCellWidgets();
    void syncCellWidgets();
    void clearCellWidgets();

    GridModel *m_model = nullptr;
    QHeaderView *m_header;
    QSet<QPersistentModelIndex> m_expanded;
    mutable std::vector<Run> m_runs;
    mutable bool m_linesDirty = true;
    int m_minRowHeight = 44;
    int m_bottomRoom = 0;
    std::function<std::optional<QColor>(const Json &, int)> m_rowColor;
    bool m_rowsTappable = false;
    bool m_filterMode = false;
    QPersistentModelIndex m_hover;
    qreal m_hoverLevel = 1.0;
    QVariantAnimation *m_hoverAnim;
    QHash<quint64, QPointer<QWidget>> m_cellWidgets;
    bool m_syncPending = false;
};
