#include "support/cost.h"

#include <QByteArray>
#include <QFile>

#include <ctime>

namespace testing {

namespace {

// A line of /proc/self/status in bytes ("VmHWM:   1234 kB").
qint64 statusBytes(const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key) && line.mid(key.size(), 1) == ":")
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

qint64 threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

} // namespace

Cost costOf(const std::function<void()> &work)
{
    // "5" resets the high-water mark to the present resident size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 rssBefore = statusBytes("VmRSS");
    const qint64 cpuBefore = threadCpuMs();
    work();
    Cost cost;
    cost.cpuMs = threadCpuMs() - cpuBefore;
    cost.peakBytes = std::max<qint64>(0, statusBytes("VmHWM") - rssBefore);
    return cost;
}

} // namespace testing
