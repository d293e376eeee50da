#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;

namespace servis {

// Stand-in for a network receipt printer (raw ESC/POS over TCP): keeps every byte it receives,
// one job per connection, in the order the connections came.
class EscPosPrinter : public QObject {
    Q_OBJECT
public:
    explicit EscPosPrinter(QObject *parent = nullptr);
    ~EscPosPrinter() override;

    // Loopback only: 127.0.0.1, or any other 127.0.0.N (a printer of its own address on port 9100).
    bool listen(quint16 port = 0, const QString &address = QStringLiteral("127.0.0.1"));
    quint16 port() const;

    QList<QByteArray> jobs() const { return m_jobs; } // bytes per connection
    QByteArray allBytes() const;
    int closedJobs() const { return m_closed; } // connections the sender has closed
    void clear();

Q_SIGNALS:
    void bytesReceived(int job, const QByteArray &bytes);
    void jobClosed(int job);

private:
    QTcpServer *m_server;
    QList<QByteArray> m_jobs;
    int m_closed = 0;
};

} // namespace servis
