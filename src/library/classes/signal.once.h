#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <coroutine>
#include <optional>

// Awaits the next emission of a signal of one or no argument and resumes right inside it.
// Unlike a queued wait, it is not lost when the sender is deleted (deleteLater) right after emitting.
template <typename Sender, typename Result, typename... Args>
class SignalOnce {
public:
    SignalOnce(Sender *sender, void (Sender::*signal)(Args...), bool alreadyDone)
        : m_sender(sender), m_signal(signal), m_done(alreadyDone || !sender)
    {
    }
    bool await_ready() const { return m_done; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_connection = QObject::connect(m_sender.data(), m_signal, QCoreApplication::instance(), [this, handle](Args... args) {
            QObject::disconnect(m_connection);
            if constexpr (sizeof...(Args) > 0)
                m_result.emplace(args...);
            handle.resume();
        });
    }
    Result await_resume()
    {
        if constexpr (!std::is_void_v<Result>)
            return m_result.value_or(Result());
    }

private:
    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<Result>, Empty, Result>;
    QPointer<Sender> m_sender;
    void (Sender::*m_signal)(Args...);
    bool m_done;
    QMetaObject::Connection m_connection;
    std::optional<std::decay_t<Stored>> m_result;
};
