#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <coroutine>
#include <optional>

// Awaits the next emission of a signal of one or no argument and resumes right inside it.
// Unlike a queued wait, it is not lost when the sender is deleted (deleteLater) right after emitting.
// A sender destroyed without emitting resumes the wait with the empty result on the next turn of the
// event loop (never inside the destructor, where the window around it is half torn down), so that
// the waiting flow ends and frees what it holds.
template <typename Sender, typename Result, typename... Args>
class SignalOnce {
public:
    SignalOnce(Sender *sender, void (Sender::*signal)(Args...), bool alreadyDone)
        : m_sender(sender), m_signal(signal), m_done(alreadyDone || !sender)
    {
    }
    SignalOnce(const SignalOnce &) = delete;
    SignalOnce &operator=(const SignalOnce &) = delete;

    bool await_ready() const { return m_done; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject *app = QCoreApplication::instance();
        m_emitted = QObject::connect(m_sender.data(), m_signal, app, [this, handle](Args... args) {
            disconnectAll();
            if constexpr (sizeof...(Args) > 0)
                m_result.emplace(args...);
            handle.resume();
        });
        m_destroyed = QObject::connect(m_sender.data(), &QObject::destroyed, app, [this, handle] {
            disconnectAll();
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    Result await_resume()
    {
        if constexpr (!std::is_void_v<Result>)
            return m_result.value_or(Result());
    }

private:
    void disconnectAll()
    {
        QObject::disconnect(m_emitted);
        QObject::disconnect(m_destroyed);
    }

    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<Result>, Empty, Result>;
    QPointer<Sender> m_sender;
    void (Sender::*m_signal)(Args...);
    bool m_done;
    QMetaObject::Connection m_emitted;
    QMetaObject::Connection m_destroyed;
    std::optional<std::decay_t<Stored>> m_result;
};
