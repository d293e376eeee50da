/*
 * Stacks cards by setting their geometry directly instead of through a layout. The card list and
 * the height list run in parallel, and place() lays out everything from a given index to the end,
 * starting from where the card before it ends. Appending, removing, a changed hint, a new spacing
 * and a new width differ mainly in the index they pass to it. updateGeometry() then has the
 * surrounding layout read the size hint again.
 */
#include "library/components/page/card.column.h"

#include "library/components/page/page.scaffold.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

CardColumn::CardColumn(QWidget *parent)
    : QWidget(parent)
{
    // Cards stand from the top: growing by a card repaints nothing of those on screen.
    setAttribute(Qt::WA_StaticContents);
    // The margins a box layout would keep.
    const QStyle *s = style();
    setContentsMargins(s->pixelMetric(QStyle::PM_LayoutLeftMargin), s->pixelMetric(QStyle::PM_LayoutTopMargin),
        s->pixelMetric(QStyle::PM_LayoutRightMargin), s->pixelMetric(QStyle::PM_LayoutBottomMargin));
}

void CardColumn::setSpacing(int spacing)
{
    m_spacing = spacing;
    place(0);
    updateGeometry();
}

int CardColumn::cardHeight(QWidget *card) const
{
    // The larger of the two hints is held within the card's limits: a hint of 40 with a maximum
    // height of 30 gives 30.
    const int hint = qMax(card->sizeHint().height(), card->minimumSizeHint().height());
    return qBound(card->minimumHeight(), hint, card->maximumHeight());
}

void CardColumn::append(QWidget *card)
{
    card->setParent(this);
    m_cards.append(card);
    // A placeholder that keeps both lists the same length; place() writes the real height.
    m_heights.append(0);
    m_minWidth = qMax(m_minWidth, card->minimumSizeHint().width());
    place(m_cards.size() - 1);
    if (isVisible())
        card->show();
    updateGeometry();
}

void CardColumn::remove(QWidget *card)
{
    const qsizetype i = m_cards.indexOf(card);
    if (i < 0)
        return;
    // The card leaves the lists before it is deleted, so the later ChildRemoved event finds no
    // entry for it.
    m_cards.removeAt(i);
    m_heights.removeAt(i);
    card->hide();
    card->deleteLater();
    place(i);
    updateGeometry();
}

void CardColumn::place(qsizetype from)
{
    const QRect area = contentsRect();
    // QRect::bottom() is the last row inside the card, hence the + 1. With a top of 9, spacing 8
    // and heights 50 and 30, the cards start at 9 and 67, y ends at 105 and m_bottom becomes 97.
    int y = from == 0 ? area.top() : m_cards.at(from - 1)->geometry().bottom() + 1 + m_spacing;
    for (qsizetype i = from; i < m_cards.size(); ++i) {
        QWidget *card = m_cards.at(i);
        m_heights[i] = cardHeight(card);
        card->setGeometry(area.left(), y, area.width(), m_heights.at(i));
        y += m_heights.at(i) + m_spacing;
    }
    m_bottom = m_cards.isEmpty() ? area.top() : y - m_spacing;
}

QSize CardColumn::sizeHint() const
{
    return minimumSizeHint();
}

QSize CardColumn::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return { m_minWidth + m.left() + m.right(), m_bottom + m.bottom() };
}

bool CardColumn::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest: {
        // A card's hint changed: move the cards from the first one whose height differs.
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            if (cardHeight(m_cards.at(i)) != m_heights.at(i)) {
                // place() measures every card from here down again, so one call covers later
                // changed cards too.
                place(i);
                updateGeometry();
                break;
            }
        }
        break;
    }
    case QEvent::ChildRemoved: {
        // A card deleted by someone else leaves no gap.
        const QObject *child = static_cast<QChildEvent *>(event)->child();
        // The child may already be past its QWidget destructor, so only addresses are compared and
        // nothing is called on it.
        const auto at = std::find_if(m_cards.cbegin(), m_cards.cend(), [child](const QObject *c) { return c == child; });
        if (at != m_cards.cend()) {
            const qsizetype i = at - m_cards.cbegin();
            m_cards.removeAt(i);
            m_heights.removeAt(i);
            place(i);
            updateGeometry();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void CardColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        place(0);
}

QScrollArea *clearScrollCards(CardColumn **column)
{
    *column = new CardColumn;
    return clearScrollOver(*column);
}
