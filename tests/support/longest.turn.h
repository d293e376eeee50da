#pragma once

// The interface thread's longest turn while one of these lives: the most CPU time the thread spent
// between two runs of a timer of its event loop. A piece of work done on the thread in one go (a
// picture decoded there) shows whole; work on a worker does not. CPU time, not the wall clock, so a
// loaded machine does not lengthen it.

#include <QTimer>

namespace testing {

class LongestTurn {
public:
    LongestTurn();
    qint64 ms() const;

private:
    void tick();

    QTimer m_timer;
    qint64 m_lastUs = 0;
    qint64 m_longestUs = 0;
};

} // namespace testing
