/*
 * Breaks parts onto as many lines as the width asks for. Measuring and placing both go through
 * place(): heightForWidth() runs it without moving anything, setGeometry() runs it and sets the
 * parts' rectangles, so the height reported for a width follows from the same line breaks. Empty
 * items, such as hidden widgets, take neither room nor a gap. Adding or taking an item invalidates
 * the layout, so it is measured again.
 */
#include "library/components/wrapping.row.h"

#include <QWidget>

WrappingRow::WrappingRow(QWidget *parent, int gap, int lineGap)
    : QLayout(parent)
    , m_gap(gap)
    , m_lineGap(lineGap)
{
    setContentsMargins(0, 0, 0, 0);
}

WrappingRow::~WrappingRow()
{
    // The layout owns its items and takeAt() returns null once none are left; deleting a widget's
    // item does not delete the widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrappingRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrappingRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations WrappingRow::expandingDirections() const
{
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty() && (item->expandingDirections() & Qt::Horizontal))
            return Qt::Horizontal;
    return {};
}

int WrappingRow::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize WrappingRow::minimumSize() const
{
    // The narrowest case has one part on each line, so the widest least width counts and not the
    // sum. The height further lines need is reported by heightForWidth().
    QSize size(0, 0);
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrappingRow::sizeHint() const
{
    int width = 0, height = 0;
    bool first = true;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // The preferred size is that of a single unbroken line, gaps included.
        const QSize s = item->sizeHint().expandedTo(item->minimumSize());
        width += s.width() + (first ? 0 : m_gap);
        height = qMax(height, s.height());
        first = false;
    }
    const QMargins m = contentsMargins();
    return { width + m.left() + m.right(), height + m.top() + m.bottom() };
}

void WrappingRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int WrappingRow::place(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    const int width = area.width();
    struct Part {
        QLayoutItem *item;
        int width;
        int height = 0;
    };
    // Lines of the parts at their preferred widths, each part at least its least width.
    QList<QList<Part>> lines;
    int used = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int least = item->minimumSize().width();
        // qBound needs an upper limit that is not below the lower one, so a maximum smaller than
        // the minimum gives way to it.
        const int wanted = qBound(least, item->sizeHint().width(), qMax(least, item->maximumSize().width()));
        // With width 300, gap 8 and parts of 120, 100 and 90, the first two use 228; the third
        // would need 326 and opens a new line. The first part opens a line whatever its width.
        if (!lines.isEmpty() && used + m_gap + wanted <= width) {
            used += m_gap + wanted;
        } else {
            lines.append(QList<Part>());
            used = wanted;
        }
        lines.back().append(Part { item, qMax(least, qMin(wanted, width)) });
    }
    m_lines = int(lines.size());

    int height = 0;
    QList<int> lineHeights;
    for (QList<Part> &line : lines) {
        int taken = m_gap * int(line.size() - 1);
        for (const Part &p : line)
            taken += p.width;
        // The room left goes to the parts that expand.
        int extra = qMax(0, width - taken);
        QList<Part *> growing;
        for (Part &p : line)
            if (p.item->expandingDirections() & Qt::Horizontal)
                growing.append(&p);
        // Dividing by the parts still to come passes on both the rounding and what a capped part
        // could not take: 100 over three parts gives 33, 33 and 34, but 10, 45 and 45 when the
        // first may grow by only 10.
        for (qsizetype i = 0; i < growing.size() && extra > 0; ++i) {
            const int share = extra / int(growing.size() - i);
            const int grown = qMin(growing[i]->width + share, qMax(growing[i]->width, growing[i]->item->maximumSize().width()));
            extra -= grown - growing[i]->width;
            growing[i]->width = grown;
        }
        int lineHeight = 0;
        for (Part &p : line) {
            const QSize least = p.item->minimumSize();
            // The height is asked for only now, since it depends on the final width.
            const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(p.width) : p.item->sizeHint().height();
            p.height = qBound(least.height(), h, qMax(least.height(), p.item->maximumSize().height()));
            lineHeight = qMax(lineHeight, p.height);
        }
        lineHeights.append(lineHeight);
        height += lineHeight;
    }
    height += m_lineGap * qMax(0, int(lines.size()) - 1);
    if (!apply)
        return height + m.top() + m.bottom();

    int y = area.y() + qMax(0, (area.height() - height) / 2);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QList<Part> &line = lines[l];
        int taken = m_gap * int(line.size() - 1);
        for (const Part &p : line)
            taken += p.width;
        // Counted again from the grown widths: room is left only where no part expands or the
        // expanding ones reached their maximum.
        const int extra = qMax(0, width - taken);
        int x = area.x();
        if (line.size() == 1 && (line.front().item->alignment() & Qt::AlignRight))
            x += extra;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const Part &p = line[i];
            p.item->setGeometry(QRect(x, y + (lineHeights[l] - p.height) / 2, p.width, p.height));
            // Else the gaps share the room left: the last part ends at the right.
            const int n = int(line.size() - 1);
            // The first gaps take the remainder a pixel each: 10 over three gaps gives 4, 3 and 3.
            const int spread = n > 0 ? extra / n + (i < extra % n ? 1 : 0) : 0;
            x += p.width + m_gap + spread;
        }
        y += lineHeights[l] + m_lineGap;
    }
    return height + m.top() + m.bottom();
}
