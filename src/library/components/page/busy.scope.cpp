/*
 * Marks a flow as running with a dynamic property on a guard object: the control itself, or the
 * page under a name made from the flow. A scope that finds the mark already set stays unstarted
 * and changes nothing. The scope that set it removes it on destruction and gives the control back
 * its enabled state. Since the mark lives on the object, separate scopes and the static queries
 * see the same state.
 */
#include "library/components/page/busy.scope.h"

#include <QAction>

namespace {

const QByteArray controlProperty = "busyScopeRunning";

QByteArray flowProperty(const char *flow)
{
    return QByteArray("busyScope:") + flow;
}

bool enabledOf(QObject *guard)
{
    if (auto *w = qobject_cast<QWidget *>(guard))
        return w->isEnabled();
    if (auto *a = qobject_cast<QAction *>(guard))
        return a->isEnabled();
    return true;
}

void setEnabledOf(QObject *guard, bool on)
{
    if (auto *w = qobject_cast<QWidget *>(guard))
        w->setEnabled(on);
    else if (auto *a = qobject_cast<QAction *>(guard))
        a->setEnabled(on);
}

} // namespace

BusyScope::BusyScope(QWidget *page, QWidget *control)
    : m_page(page)
{
    // A null control falls back to the page and the flow name "page", so such scopes on one page
    // exclude each other.
    begin(control ? static_cast<QObject *>(control) : page, control ? controlProperty : flowProperty("page"));
    if (m_started && control) {
        // Read before disabling, so a control that was already disabled is not enabled at the end.
        m_wasEnabled = enabledOf(control);
        setEnabledOf(control, false);
    }
}

BusyScope::BusyScope(QWidget *page, QAction *action)
    : m_page(page)
{
    begin(action ? static_cast<QObject *>(action) : page, action ? controlProperty : flowProperty("page"));
    if (m_started && action) {
        m_wasEnabled = enabledOf(action);
        setEnabledOf(action, false);
    }
}

BusyScope::BusyScope(QWidget *page, const char *flow)
    : m_page(page)
{
    begin(page, flowProperty(flow));
}

void BusyScope::begin(QObject *guard, const QByteArray &property)
{
    m_guard = guard;
    m_property = property;
    if (!guard)
        return;
    if (guard->property(property.constData()).toBool())
        return; // already running: this scope owns nothing
    guard->setProperty(property.constData(), true);
    m_started = true;
}

BusyScope::~BusyScope()
{
    if (!m_started || !m_guard)
        return;
    // Setting an invalid QVariant removes the dynamic property.
    m_guard->setProperty(m_property.constData(), QVariant());
    if (m_property == controlProperty && m_wasEnabled)
        setEnabledOf(m_guard, true);
}

bool BusyScope::running(const QObject *control)
{
    return control && control->property(controlProperty.constData()).toBool();
}

bool BusyScope::running(const QWidget *page, const char *flow)
{
    return page && page->property(flowProperty(flow).constData()).toBool();
}
