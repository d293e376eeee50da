/*
 * Listens on a loopback TCP port and collects what each connection sends as one print job, without
 * answering. A job's number is its position in m_jobs when the connection was accepted.
 */
#include "servis/escpos.printer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace servis {

EscPosPrinter::EscPosPrinter(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            const int job = int(m_jobs.size());
            // Added on connecting, so a connection that sends nothing still leaves an empty job.
            m_jobs.append(QByteArray());
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, job] {
                const QByteArray bytes = socket->readAll();
                // clear() may have emptied the list while this connection was open; the signal
                // goes out either way.
                if (job < m_jobs.size())
                    m_jobs[job] += bytes;
                Q_EMIT bytesReceived(job, bytes);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
                // Picks up bytes still unread at the close. They join the job without a
                // bytesReceived signal.
                const QByteArray rest = socket->readAll();
                if (!rest.isEmpty() && job < m_jobs.size())
                    m_jobs[job] += rest;
                ++m_closed;
                Q_EMIT jobClosed(job);
                socket->deleteLater();
            });
        }
    });
}

EscPosPrinter::~EscPosPrinter() = default;

bool EscPosPrinter::listen(quint16 port, const QString &address)
{
    const QHostAddress host(address);
    if (!host.isLoopback())
        return false;
    return m_server->listen(host, port);
}

quint16 EscPosPrinter::port() const
{
    return m_server->serverPort();
}

QByteArray EscPosPrinter::allBytes() const
{
    // Joined in order of connection, not of arrival.
    QByteArray all;
    for (const auto &j : m_jobs)
        all += j;
    return all;
}

void EscPosPrinter::clear()
{
    m_jobs.clear();
    m_closed = 0;
}

} // namespace servis
