#pragma once

// A loopback HTTP proxy as a shop's network has one: a request in absolute form ("GET http://host:port/…")
// is forwarded, and a CONNECT is answered with a tunnel, each to port `port` of 127.0.0.1 whatever host
// it names. It keeps the request line of each (without its version), and the User-Agent it came with.
// One request for each connection: the answer ends it.
//
// Given credentials, it asks for them as a shop's proxy does: a request without them (Basic) is
// answered 407 with a short body. Told to refuse without end, it answers every request 407 with a body
// of a stated length past any limit, sent as fast as the client takes it, until the client closes.
//
// ProxyEnvironment sets the proxy variables a test names, the others unset, and puts back what was
// there at its end. DesktopProxy stands for a desktop's proxy setting, as libproxy's plugins report
// it to Qt (they are not installed here): Qt's system proxy answers an HTTP proxy for every address
// while it lives.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace testing {

class ForwardingProxy : public QObject {
    Q_OBJECT
public:
    ForwardingProxy();
    quint16 port() const { return m_server.serverPort(); }
    QStringList requests() const { return m_requests; } // "GET http://uzak.test:8080/a", "CONNECT uzak.test:8443"
    QList<QByteArray> userAgents() const { return m_userAgents; }
    // The "user:password" a request must carry; empty: none asked for.
    void askForCredentials(const QByteArray &userAndPassword) { m_credentials = userAndPassword; }
    void refuseWithoutEnd() { m_refuseWithoutEnd = true; }
    // For each request, whether it carried the credentials asked for.
    QList<bool> authorized() const { return m_authorized; }
    qint64 refusalBytes() const { return m_refusalBytes; } // of the bodies without end, sent so far

private:
    void onClientData(QTcpSocket *client);
    void refuse(QTcpSocket *client);
    QTcpServer m_server;
    QStringList m_requests;
    QList<QByteArray> m_userAgents;
    QByteArray m_credentials;
    bool m_refuseWithoutEnd = false;
    QList<bool> m_authorized;
    qint64 m_refusalBytes = 0;
};

class DesktopProxy {
public:
    explicit DesktopProxy(quint16 port);
    ~DesktopProxy();
    DesktopProxy(const DesktopProxy &) = delete;
    DesktopProxy &operator=(const DesktopProxy &) = delete;
};

class ProxyEnvironment {
public:
    // "name=value" each; "%1" in a value becomes `port`.
    explicit ProxyEnvironment(const QStringList &variables = {}, quint16 port = 0);
    ~ProxyEnvironment();
    ProxyEnvironment(const ProxyEnvironment &) = delete;
    ProxyEnvironment &operator=(const ProxyEnvironment &) = delete;

private:
    QList<QPair<QByteArray, QByteArray>> m_before; // set before, with their values
};

} // namespace testing
