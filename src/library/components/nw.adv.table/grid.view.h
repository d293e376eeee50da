#pragma once

// The body of the advanced grid: rows, group tiles, hover and stripes, painted straight from the
// model's cached texts. The header strip is a widget of its own (GridHeader) over the same sections.

#include "library/components/nw.adv.table/grid.model.h"

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <optional>

class QVariantAnimation;

class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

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

Q_SIGNALS:
    // A tap on a row's cell (not on a group tile).
    void cellTapped(const QModelIndex &index);
    void horizontalOffsetChanged(int offset);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void drawGroup(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void drawCells(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void setHover(const QModelIndex &index);
    void onClicked(const QModelIndex &index);
    void scheduleCellWidgets();
    void syncCellWidgets();
    void clearCellWidgets();

    GridModel *m_model = nullptr;
    int m_minRowHeight = 44;
    std::function<std::optional<QColor>(const Json &, int)> m_rowColor;
    bool m_rowsTappable = false;
    bool m_filterMode = false;
    QPersistentModelIndex m_hover;
    qreal m_hoverLevel = 1.0;
    QVariantAnimation *m_hoverAnim;
    QHash<quint64, QPointer<QWidget>> m_cellWidgets;
    bool m_syncPending = false;
};
