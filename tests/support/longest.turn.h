#pragma once

// The interface thread's longest turn while one of these lives: the most time the thread was kept
// from its event loop between two runs of a timer of that loop. It counts the CPU time the thread
// spent and the time it was blocked (a sleep, a lock, a join): its wall time less the time it waited
// for a processor, which the kernel keeps per thread (/proc/thread-self/schedstat). A piece of work
// done on the thread in one go (a picture decoded there) or a wait there shows whole; work on a
// worker does not, and a loaded machine, which only makes the thread wait longer for a processor,
// does not lengthen it. Where the kernel does not tell that wait, the CPU time alone counts.

#include <QTimer>

namespace testing {

class LongestTurn {
public:
    enum class Counts {
        spentAndBlocked, // as above
        cpuOnly, // the thread's CPU time alone: its own work, not what it waited for
    };
    explicit LongestTurn(Counts counts = Counts::spentAndBlocked);
    ~LongestTurn();
    LongestTurn(const LongestTurn &) = delete;
    LongestTurn &operator=(const LongestTurn &) = delete;

    qint64 ms() const;
    // Whether the time the thread was blocked counts (the kernel tells its wait for a processor).
    bool countsBlockedTime() const { return m_schedstat >= 0; }

private:
    void tick();
    // The thread's time so far that counts (see above), in microseconds.
    qint64 spentUs() const;

    QTimer m_timer;
    int m_schedstat = -1; // the interface thread's, kept open
    mutable qint64 m_waitedNs = 0; // its wait for a processor when last read
    qint64 m_lastUs = 0;
    qint64 m_longestUs = 0;
};

} // namespace testing
