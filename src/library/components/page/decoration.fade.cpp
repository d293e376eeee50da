#include "library/components/page/decoration.fade.h"

#include "library/classes/navigator.h"

#include <QWidget>

DecorationFade::DecorationFade(QWidget *target, int durationMs)
    : QObject(target)
    , m_target(target)
    , m_duration(qMax(1, durationMs))
{
    m_clock.start();
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DecorationFade::step);
}

qreal DecorationFade::progress(const Item &item) const
{
    return qBound(0.0, double(m_clock.nsecsElapsed() - item.startNs) / (m_duration * 1e6), 1.0);
}

qreal DecorationFade::level(qint64 key, bool on) const
{
    const auto it = m_items.constFind(key);
    if (it == m_items.constEnd() || it->on != on)
        return on ? 1 : 0;
    return mix(it->from, on ? 1.0 : 0.0, progress(*it));
}

void DecorationFade::start(qint64 key, bool on)
{
    const auto it = m_items.constFind(key);
    if (it != m_items.constEnd() && it->on == on)
        return; // already on its way there: a redraw does not start it again
    // From where it stands: the level of a motion under way, else the other state's look.
    const qreal from = it != m_items.constEnd() ? level(key, it->on) : (on ? 0 : 1);
    if (!Navigator::animationsEnabled() || !m_target || !m_target->isVisible() || from == (on ? 1 : 0)) {
        m_items.remove(key);
    } else {
        m_items.insert(key, { from, on, m_clock.nsecsElapsed() });
        if (!m_timer.isActive())
            m_timer.start();
    }
    if (m_target)
        m_target->update();
}

void DecorationFade::clear()
{
    m_items.clear();
    m_timer.stop();
}

void DecorationFade::step()
{
    // Finished items leave before this repaint, so the last frame paints them at rest.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = progress(*it) >= 1 ? m_items.erase(it) : std::next(it);
    if (m_items.isEmpty())
        m_timer.stop();
    if (m_target)
        m_target->update();
}

QColor DecorationFade::mix(const QColor &off, const QColor &on, qreal level)
{
    if (level <= 0)
        return off;
    if (level >= 1)
        return on;
    const QColor a = off.toRgb();
    const QColor b = on.toRgb();
    return QColor::fromRgbF(float(mix(a.redF(), b.redF(), level)), float(mix(a.greenF(), b.greenF(), level)),
        float(mix(a.blueF(), b.blueF(), level)), float(mix(a.alphaF(), b.alphaF(), level)));
}
