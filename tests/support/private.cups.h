#pragma once

// A private CUPS scheduler for tests and benchmarks: cupsd (run as root) from a temporary
// configuration that listens on 127.0.0.1 only, with its own spool, cache and state. Its one queue
// either sends raw jobs to a socket:// address or, as the default queue, keeps each job's bytes and
// options in a folder. libcups of this process is pointed at it through CUPS_SERVER.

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
    // Starts the scheduler with `queue` as the default queue, whose device keeps what it is given.
    bool startSaving(const QString &queue);
    QString unavailableReason() const { return m_reason; }
    QString server() const; // "127.0.0.1:<port>"
    QString log() const;    // the scheduler's error log

    // What the saving queue's device received for the job, once it is there (empty after the ceiling).
    QByteArray jobBytes(int jobId) const;
    // The job's copies and options as the device was given them ("copies=2 sides=… …").
    QString jobOptions(int jobId) const;

private:
    bool fail(const QString &reason);
    bool prepare();
    bool launch(const QString &serverBin, const QString &printers);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_cupsd;
    quint16 m_port = 0;
    QString m_reason;
};

} // namespace testing
