#include "support/longest.turn.h"

#include <algorithm>
#include <ctime>

namespace testing {

namespace {

qint64 threadCpuUs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

} // namespace

LongestTurn::LongestTurn()
{
    m_lastUs = threadCpuUs();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start();
}

void LongestTurn::tick()
{
    const qint64 now = threadCpuUs();
    m_longestUs = std::max(m_longestUs, now - m_lastUs);
    m_lastUs = now;
}

qint64 LongestTurn::ms() const
{
    // The turn under way counts too.
    return std::max(m_longestUs, threadCpuUs() - m_lastUs) / 1000;
}

} // namespace testing
