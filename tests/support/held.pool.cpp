/*
 * Occupies the global thread pool with tasks that block on a shared semaphore until destruction
 * releases them.
 */
#include "support/held.pool.h"

#include "support/waits.h"

#include <QThreadPool>

namespace testing {

HeldThreadPool::HeldThreadPool()
    : m_gate(std::make_shared<Gate>())
    , m_threads(QThreadPool::globalInstance()->maxThreadCount())
{
    for (int i = 0; i < m_threads; ++i) {
        QThreadPool::globalInstance()->start([gate = m_gate] {
            gate->waiting.release();
            gate->released.acquire();
        });
    }
    // Needs one permit from each task; threads busy elsewhere make it time out.
    m_held = m_gate->waiting.tryAcquire(m_threads, kWaitCeilingMs);
}

HeldThreadPool::~HeldThreadPool()
{
    m_gate->released.release(m_threads);
}

} // namespace testing
