// The tests' measure of the interface thread's longest turn (LongestTurn), which the stall bounds of
// the transfer and screen tests rest on: a turn that computes, sleeps or waits for a lock shows whole;
// a turn that only waits for a processor on a machine loaded past its cores shows its own work alone.

#include "support/longest.turn.h"
#include "support/waits.h"

#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The bound the stall rows put on a turn.
constexpr qint64 kBoundMs = 500;

qint64 threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// Computes until the calling thread has spent this much CPU time, however long that takes.
void spin(qint64 ms)
{
    const qint64 end = threadCpuMs() + ms;
    while (threadCpuMs() < end) { }
}

// Threads that compute without end on the interface thread's processor, which it is bound to
// meanwhile: that processor is loaded past what it can run, and the interface thread waits for it.
class SharedProcessor {
public:
    explicit SharedProcessor(int threads)
    {
        pthread_getaffinity_np(pthread_self(), sizeof m_before, &m_before);
        int cpu = 0;
        while (!CPU_ISSET(cpu, &m_before))
            ++cpu;
        CPU_ZERO(&m_one);
        CPU_SET(cpu, &m_one);
        m_bound = pthread_setaffinity_np(pthread_self(), sizeof m_one, &m_one) == 0;
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] {
                pthread_setaffinity_np(pthread_self(), sizeof m_one, &m_one);
                while (!m_stop.load(std::memory_order_relaxed)) { }
            });
    }
    ~SharedProcessor()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
        pthread_setaffinity_np(pthread_self(), sizeof m_before, &m_before);
    }
    bool bound() const { return m_bound; }

private:
    cpu_set_t m_before {};
    cpu_set_t m_one {};
    bool m_bound = false;
    std::atomic<bool> m_stop = false;
    std::vector<std::thread> m_threads;
};

// A lock a worker holds until 600 ms after the interface thread has come to take it.
class HeldLock {
public:
    HeldLock()
        : m_worker([this] {
            std::unique_lock held(m_lock);
            std::unique_lock wait(m_waitLock);
            m_held = true;
            m_wake.notify_all();
            m_wake.wait(wait, [this] { return m_coming; });
            wait.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        })
    {
        std::unique_lock wait(m_waitLock);
        m_wake.wait(wait, [this] { return m_held; });
    }
    ~HeldLock() { m_worker.join(); }
    void take()
    {
        {
            const std::lock_guard wait(m_waitLock);
            m_coming = true;
        }
        m_wake.notify_all();
        const std::lock_guard taken(m_lock);
    }

private:
    std::mutex m_lock;
    std::mutex m_waitLock;
    std::condition_variable m_wake;
    bool m_held = false;
    bool m_coming = false;
    std::thread m_worker;
};

} // namespace

class TestLongestTurn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnCounted_data();
    void turnCounted();
};

void TestLongestTurn::turnCounted_data()
{
    QTest::addColumn<QString>("turn"); // what one turn of the interface thread does, for 600 ms or 100 ms
    QTest::addColumn<bool>("fails"); // whether it fails a stall bound of 500 ms (else it shows its work alone)
    QTest::newRow("computes 600 ms") << u"spin"_s << true;
    QTest::newRow("sleeps 600 ms") << u"sleep"_s << true;
    QTest::newRow("waits 600 ms for a lock a worker holds") << u"lock"_s << true;
    // Eight threads on one processor: the turn takes about eight times its CPU time on the wall clock.
    QTest::newRow("computes 100 ms on a processor loaded past its capacity") << u"loaded"_s << false;
}

void TestLongestTurn::turnCounted()
{
    QFETCH(QString, turn);
    QFETCH(bool, fails);
    std::optional<SharedProcessor> load;
    std::optional<HeldLock> lock;
    if (turn == u"loaded"_s) {
        load.emplace(7);
        QVERIFY(load->bound());
    } else if (turn == u"lock"_s) {
        lock.emplace();
    }
    const LongestTurn longest;
    if (!longest.countsBlockedTime() && (turn == u"sleep"_s || turn == u"lock"_s))
        QSKIP("this kernel does not tell a thread's wait for a processor (/proc/thread-self/schedstat)");
    bool done = false;
    QTimer::singleShot(0, [&] {
        if (turn == u"sleep"_s)
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        else if (turn == u"lock"_s)
            lock->take();
        else
            spin(fails ? 600 : 100);
        done = true;
    });
    QVERIFY(waitUntil([&] { return done; }));
    const qint64 ms = longest.ms();
    load.reset();
    if (fails)
        QVERIFY2(ms >= kBoundMs, qPrintable(u"the longest turn: %1 ms"_s.arg(ms)));
    else
        QVERIFY2(ms >= 50 && ms < kBoundMs, qPrintable(u"the longest turn: %1 ms"_s.arg(ms)));
}

QTEST_MAIN(TestLongestTurn)
#include "tst_longest_turn.moc"
