#pragma once

// A loopback HTTP/1.1 proxy in front of the stand-in that loses answers: it forwards each request to
// the service, waits for the whole answer (so the service did the work), then passes the first
// `passAnswers` answers on and closes the client's connection instead of passing the later ones.
// Given a TLS configuration it speaks HTTPS to the client.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

namespace testing {

// A key and a certificate for 127.0.0.1 made with the openssl tool, trusted by this process's
// connections from now on; a null configuration when the tool is missing.
QSslConfiguration loopbackTls();

class DroppingProxy : public QObject {
    Q_OBJECT
public:
    DroppingProxy(quint16 upstreamPort, int passAnswers, const QSslConfiguration &tls = {});
    QString baseUrl() const; // "http(s)://127.0.0.1:<port>"
    int forwarded() const { return m_forwarded; } // requests that reached the service
    int connections() const { return m_connections; } // connections the client opened

private:
    void onClientData(QTcpSocket *client);
    void forward(QTcpSocket *client, QByteArray request);

    bool m_tls;
    quint16 m_upstreamPort;
    int m_passAnswers;
    std::unique_ptr<QTcpServer> m_server;
    int m_forwarded = 0;
    int m_connections = 0;
};

} // namespace testing
