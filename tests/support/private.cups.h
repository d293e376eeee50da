#pragma once

// A private CUPS scheduler for tests: cupsd (run as root) from a temporary configuration that
// listens on 127.0.0.1 only, with its own spool, cache and state, and one raw queue that sends
// to a socket:// address. libcups of this process is pointed at it through CUPS_SERVER.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing {

class PrivateCups {
public:
    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Starts the scheduler and adds `queue` sending raw jobs to socket://127.0.0.1:<port>.
    // False with unavailableReason() set when cupsd or lpadmin is missing or does not start.
    bool start(const QString &queue, quint16 capturePort);
    QString unavailableReason() const { return m_reason; }
    QString server() const; // "127.0.0.1:<port>"
    QString log() const;    // the scheduler's error log

private:
    bool fail(const QString &reason);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_cupsd;
    quint16 m_port = 0;
    QString m_reason;
};

} // namespace testing
