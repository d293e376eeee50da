#include "library/components/page/forwarding.page.h"

#include "library/classes/ortak.h"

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
    QTimer::singleShot(0, this, [this] { Ortak::navPush(m_make()); });
}
