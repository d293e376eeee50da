#include "support/cost.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <ctime>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORL_COST_COUNTS_HEAP 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace testing {

namespace {

// A line of /proc/self/status in bytes ("VmHWM:   1234 kB").
[[maybe_unused]] qint64 statusBytes(const QByteArray &key)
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

#ifdef VORL_COST_COUNTS_HEAP
// Under AddressSanitizer freed blocks wait in a quarantine before they are used again, so the resident
// size grows with every byte allocated, and by how much depends on what ran before. The heap's own
// count of live bytes, followed through the allocator's hooks, is the same on every run.
std::atomic<bool> counting { false };
std::atomic<qint64> liveBytes { 0 };
std::atomic<qint64> peakLiveBytes { 0 };

void onMalloc(const volatile void *, size_t size)
{
    if (!counting.load(std::memory_order_relaxed))
        return;
    const qint64 now = liveBytes.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
    qint64 peak = peakLiveBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakLiveBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) { }
}

void onFree(const volatile void *p)
{
    if (counting.load(std::memory_order_relaxed) && p)
        liveBytes.fetch_sub(qint64(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

Cost heapCostOf(const std::function<void()> &work)
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) > 0;
    Q_UNUSED(installed);
    liveBytes = 0;
    peakLiveBytes = 0;
    const qint64 cpuBefore = threadCpuMs();
    counting = true;
    work();
    counting = false;
    Cost cost;
    cost.cpuMs = threadCpuMs() - cpuBefore;
    cost.peakBytes = peakLiveBytes.load();
    return cost;
}
#endif

} // namespace

Cost costOf(const std::function<void()> &work)
{
#ifdef VORL_COST_COUNTS_HEAP
    return heapCostOf(work);
#else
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
#endif
}

PaintCost paintCost(QWidget &widget, QWidget &like)
{
    QImage painted;
    PaintCost out;
    out.cost = costOf([&] { painted = widget.grab().toImage(); });
    out.sameAsLike = painted == like.grab().toImage();
    return out;
}

} // namespace testing
