/*
 * Declares a wrapping layout whose height query and real placement share one pass, so the height
 * reported for a width matches the lines later laid out.
 */
#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps them onto new lines (chips).
class GridFlowLayout : public QLayout {
public:
    explicit GridFlowLayout(QWidget *parent = nullptr, int spacing = 6);
    ~GridFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Zero height does no harm here, because the pass reads only the left, top and right edges.
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    QList<QLayoutItem *> m_items;
    int m_gap;
};
