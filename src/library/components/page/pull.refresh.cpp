/*
 * Filters the events of a scroll area and calls reload for a wheel turned up at the top or for F5,
 * taking those events and passing on the rest.
 */
#include "library/components/page/pull.refresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

PullRefresh::PullRefresh(QAbstractScrollArea *area, std::function<bool()> busy, std::function<void()> reload)
    : QObject(area)
    , m_area(area)
    , m_busy(std::move(busy))
    , m_reload(std::move(reload))
{
    // Wheel events arrive at the viewport and key presses at the area itself, so both need the
    // filter.
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
}

bool PullRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const QScrollBar *bar = m_area->verticalScrollBar();
        if (bar->value() == bar->minimum() && static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 && !(m_busy && m_busy())) {
            m_reload();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_reload();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
