#include "library/components/drag.scrolling.h"

#include <QAbstractScrollArea>
#include <QScroller>

void DragScrolling::enable(QAbstractScrollArea *area)
{
    QWidget *viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    // A desktop list stops at its ends instead of bouncing past them.
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties p = scroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    scroller->setScrollerProperties(p);
}

bool DragScrolling::enabled(const QAbstractScrollArea *area)
{
    return QScroller::hasScroller(area->viewport());
}
