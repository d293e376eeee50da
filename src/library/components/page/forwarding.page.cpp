/*
 * On its first show, pushes the page its factory makes and signals when that push has ended.
 */
#include "library/components/page/forwarding.page.h"

#include "library/classes/ortak.h"

#include <QPointer>
#include <QTimer>

ForwardingPage::ForwardingPage(std::function<QWidget *()> make, QWidget *parent)
    : QWidget(parent)
    , m_make(std::move(make))
{
}

void ForwardingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_pushed)
        return;
    m_pushed = true;
    // After the first frame: the page goes over this empty one.
    QTimer::singleShot(0, this, [this] { forward(); });
}

QCoro::Task<void> ForwardingPage::forward()
{
    // This page may be deleted during the wait, so the guard is asked before the signal.
    QPointer<ForwardingPage> self(this);
    co_await Ortak::navPush(m_make());
    if (self)
        Q_EMIT self->forwardedClosed();
}
