#pragma once

// Holds every thread of the global thread pool: work a screen hands to a worker waits until the
// hold ends, while the test looks at what the window does meanwhile.

#include <QSemaphore>

#include <memory>

namespace testing {

class HeldThreadPool {
public:
    // Returns once every thread of the pool waits (or at the waits' ceiling; held() tells which).
    HeldThreadPool();
    // Lets the threads go.
    ~HeldThreadPool();
    HeldThreadPool(const HeldThreadPool &) = delete;
    HeldThreadPool &operator=(const HeldThreadPool &) = delete;

    bool held() const { return m_held; }

private:
    struct Gate {
        QSemaphore waiting;
        QSemaphore released;
    };
    std::shared_ptr<Gate> m_gate; // the threads keep it until they go
    int m_threads = 0;
    bool m_held = false;
};

} // namespace testing
