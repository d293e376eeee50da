#pragma once

// A flow's wait for the first of some signals, or for the end of a time limit.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <optional>
#include <utility>

namespace platform {

// Awaited once, gives the outcome of whichever came first: a signal it was told to end on, or the limit.
// Every connection it makes has an object of the wait itself as its context, and the flow resumes from a
// call posted to that object, never inside an emission. So once the flow has gone on and the wait is
// gone, nothing connected or posted for it can reach it. (QCoro's signal wait with a time-out posts the
// signal's call to the sender, where it still runs after the time-out has resumed the flow and freed it.)
//
//     SignalWait<bool> wait(limit, false);
//     wait.endOn(socket, &QLocalSocket::readyRead, true);
//     const bool came = co_await wait;
template <typename Outcome> class SignalWait {
public:
    // A negative limit: the wait has none.
    SignalWait(std::chrono::milliseconds limit, Outcome atLimit)
    {
        if (limit.count() < 0)
            return;
        m_timer.setSingleShot(true);
        m_connections.append(QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this, atLimit] { end(atLimit); }));
        m_timer.start(limit);
    }
    SignalWait(const SignalWait &) = delete;
    SignalWait &operator=(const SignalWait &) = delete;

    // The signal ends the wait with this outcome.
    template <typename Sender, typename Signal> void endOn(const Sender *sender, Signal signal, Outcome outcome)
    {
        m_connections.append(QObject::connect(sender, signal, &m_context, [this, outcome] { end(outcome); }));
    }
    // The slot runs at each emission until the wait has ended; it ends the wait through end().
    template <typename Sender, typename Signal, typename Slot> void on(const Sender *sender, Signal signal, Slot slot)
    {
        m_connections.append(QObject::connect(sender, signal, &m_context, std::move(slot)));
    }

    // The first outcome stays; the flow resumes on a later turn of the event loop.
    void end(Outcome outcome)
    {
        if (m_outcome)
            return;
        m_outcome = std::move(outcome);
        m_timer.stop();
        for (const QMetaObject::Connection &c : std::as_const(m_connections))
            QObject::disconnect(c);
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                if (m_waiting)
                    std::exchange(m_waiting, {}).resume();
            },
            Qt::QueuedConnection);
    }

    bool await_ready() const noexcept { return m_outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { m_waiting = waiting; }
    Outcome await_resume() { return *m_outcome; }

private:
    QObject m_context; // dies last, with the calls posted to it
    QTimer m_timer;
    QList<QMetaObject::Connection> m_connections;
    std::optional<Outcome> m_outcome;
    std::coroutine_handle<> m_waiting;
};

} // namespace platform
