#include "support/longest.turn.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace testing {

namespace {

qint64 microseconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

// The time the thread has waited on a run queue for a processor, in nanoseconds: the second field
// of its schedstat (the kernel's sched_info.run_delay, counted from the moment the thread is
// runnable, woken or preempted, to the moment it runs). Nothing when the kernel does not keep it
// (the file reads "0 0 0" then) or the file cannot be read.
std::optional<qint64> runQueueWaitNs(int schedstat)
{
#ifdef Q_OS_LINUX
    if (schedstat < 0)
        return std::nullopt;
    char text[96];
    const ssize_t n = pread(schedstat, text, sizeof text - 1, 0);
    if (n <= 0)
        return std::nullopt;
    text[n] = '\0';
    unsigned long long run = 0, wait = 0, slices = 0;
    if (std::sscanf(text, "%llu %llu %llu", &run, &wait, &slices) != 3 || run + wait + slices == 0)
        return std::nullopt;
    return qint64(wait);
#else
    Q_UNUSED(schedstat);
    return std::nullopt;
#endif
}

} // namespace

LongestTurn::LongestTurn(Counts counts)
{
#ifdef Q_OS_LINUX
    // Opened on the interface thread: the file stays that thread's.
    if (counts == Counts::spentAndBlocked)
        m_schedstat = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (!runQueueWaitNs(m_schedstat) && m_schedstat >= 0) {
        close(m_schedstat);
        m_schedstat = -1;
    }
#else
    Q_UNUSED(counts);
#endif
    m_lastUs = spentUs();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start();
}

LongestTurn::~LongestTurn()
{
#ifdef Q_OS_LINUX
    if (m_schedstat >= 0)
        close(m_schedstat);
#endif
}

qint64 LongestTurn::spentUs() const
{
    if (m_schedstat < 0)
        return microseconds(CLOCK_THREAD_CPUTIME_ID);
    // A read that fails counts no wait since the last one: the turn looks longer, never shorter.
    if (const std::optional<qint64> waited = runQueueWaitNs(m_schedstat))
        m_waitedNs = *waited;
    return microseconds(CLOCK_MONOTONIC) - m_waitedNs / 1000;
}

void LongestTurn::tick()
{
    const qint64 now = spentUs();
    m_longestUs = std::max(m_longestUs, now - m_lastUs);
    m_lastUs = now;
}

qint64 LongestTurn::ms() const
{
    // The turn under way counts too.
    return std::max(m_longestUs, spentUs() - m_lastUs) / 1000;
}

} // namespace testing
