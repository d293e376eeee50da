/*
 * Places items line by line in one routine, doLayout, which also answers height queries when told
 * only to test. The list owns the items: addItem takes them over, takeAt gives them back to the
 * caller, and the destructor deletes those left.
 */
#include "library/components/nw.adv.table/grid.flow.layout.h"

#include <QWidget>

GridFlowLayout::GridFlowLayout(QWidget *parent, int spacing) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

GridFlowLayout::~GridFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void GridFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *GridFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize GridFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Hints at the width of a single unwrapped line, with the gap counted only between items.
QSize GridFlowLayout::sizeHint() const
{
    int width = 0, height = 0;
    for (const QLayoutItem *item : m_items) {
        const QSize s = item->sizeHint();
        width += s.width() + (width > 0 ? m_gap : 0);
        height = qMax(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void GridFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int GridFlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize s = item->sizeHint();
        int nextX = x + s.width() + m_gap;
        // The trailing gap is left out of the test, so an item may end flush with the edge. With
        // width 100, gap 6 and items of 40, 50 and 30, the second ends at 96 and stays; the third
        // would end at 132 and wraps. An item first on its line stays there even if too wide.
        if (nextX - m_gap > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + m_gap;
            nextX = x + s.width() + m_gap;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), s));
        x = nextX;
        lineHeight = qMax(lineHeight, s.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}
