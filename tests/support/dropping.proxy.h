#pragma once

// A loopback HTTP/1.1 proxy in front of the stand-in that loses one answer: it forwards each request
// to the service and waits for the whole answer (so the service did the work). The answer to the
// request it drops is not passed on: the client's connection is closed instead. Every other answer is
// passed on. Given a TLS configuration it speaks HTTPS to the client.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

namespace testing {

// A key and a certificate for 127.0.0.1, kNearHost and kFarHost (held.lookups.h) made with the openssl
// tool, trusted by this process's connections (Qt's and the transfer layer's) from now on; a null
// configuration when the tool is missing.
QSslConfiguration loopbackTls();

class DroppingProxy : public QObject {
    Q_OBJECT
public:
    enum class Drop {
        first, // the first request's
        keptAlive, // the first request's that comes over a connection which already passed an answer
    };
    DroppingProxy(quint16 upstreamPort, Drop drop, const QSslConfiguration &tls = {});
    QString baseUrl() const; // "http(s)://127.0.0.1:<port>"
    int forwarded() const { return m_forwarded; } // requests that reached the service
    int passed() const { return m_passed; } // answers passed on
    bool dropped() const { return m_dropped; }

private:
    void onClientData(QTcpSocket *client);
    void forward(QTcpSocket *client, QByteArray request);

    bool m_tls;
    quint16 m_upstreamPort;
    Drop m_drop;
    bool m_dropped = false;
    int m_passed = 0;
    std::unique_ptr<QTcpServer> m_server;
    int m_forwarded = 0;
};

} // namespace testing
