/*
 * Accepts loopback connections and gathers each client's bytes until the request head is complete,
 * then either refuses the request or opens an upstream socket and joins the two. How far a client
 * has got is kept in dynamic properties on its socket, and everything is driven by socket signals,
 * so the owning thread must run its event loop. The remaining types are scoped changes to
 * process-wide state, Qt's application proxy factory and the proxy environment variables.
 */
#include "support/forwarding.proxy.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QTcpSocket>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace testing {
namespace {

const char *const kProxyVariables[] = { "http_proxy", "https_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "NO_PROXY" };

// Bytes each way between two sockets until either closes, then both close.
void pipe(QTcpSocket *a, QTcpSocket *b)
{
    const auto pass = [](QTcpSocket *from, QTcpSocket *to) {
        const auto move = [from, to] {
            if (from->isOpen() && to->isOpen())
                to->write(from->readAll());
        };
        QObject::connect(from, &QTcpSocket::readyRead, to, move);
        // Moves what is still unread before closing the other side, since disconnectFromHost()
        // waits for written data to go out but knows nothing of bytes left in `from`.
        QObject::connect(from, &QTcpSocket::disconnected, to, [move, to] {
            move();
            to->disconnectFromHost();
        });
    };
    pass(a, b);
    pass(b, a);
    // Bytes that arrived while the upstream was connecting have already raised their readyRead, so
    // they are passed on by hand here.
    if (a->bytesAvailable() > 0)
        b->write(a->readAll());
}

} // namespace

ForwardingProxy::ForwardingProxy()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            // The upstream socket is a child of the client, so the client's deleteLater takes
            // both.
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { onClientData(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

void ForwardingProxy::onClientData(QTcpSocket *client)
{
    if (client->property("forwarded").toBool())
        return; // the pipe has it
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        client->setProperty("buffer", buffer);
        return;
    }
    // Set before connecting, so that later bytes stay in the socket until pipe() takes them.
    client->setProperty("forwarded", true);
    QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QByteArray rest = buffer.mid(headEnd + 4);
    const QList<QByteArray> first = lines.takeFirst().trimmed().split(' ');
    if (first.size() != 3) {
        client->abort();
        return;
    }
    const QByteArray method = first[0], target = first[1];
    m_requests.append(QString::fromLatin1(method + ' ' + target));
    QByteArray head;
    QByteArray authorization;
    for (const QByteArray &line : std::as_const(lines)) {
        const QByteArray field = line.trimmed();
        const QByteArray name = field.left(field.indexOf(':')).trimmed().toLower();
        const QByteArray value = field.mid(field.indexOf(':') + 1).trimmed();
        if (name == "user-agent")
            m_userAgents.append(value);
        if (name == "proxy-authorization")
            authorization = value;
        else if (name != "proxy-connection" && name != "connection" && !name.isEmpty())
            head += field + "\r\n";
    }
    // Credentials "a:b" must arrive as exactly "Basic YTpi". With none asked for, the recorded
    // entry is false, though the request is still forwarded.
    const bool authorized = authorization == "Basic " + m_credentials.toBase64();
    m_authorized.append(authorized);
    if (m_refuseWithoutEnd || (!m_credentials.isEmpty() && !authorized)) {
        refuse(client);
        return;
    }
    const bool tunnel = method == "CONNECT";
    // A CONNECT target such as "uzak.test:8443" has no scheme; adding one lets QUrl find the port.
    const QUrl url = tunnel ? QUrl(u"https://"_s + QString::fromLatin1(target)) : QUrl(QString::fromLatin1(target));
    auto *upstream = new QTcpSocket(client);
    connect(upstream, &QTcpSocket::connected, client, [=] {
        if (tunnel) {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            upstream->write(rest);
        } else {
            const QByteArray path = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
            upstream->write(method + ' ' + (path.isEmpty() ? QByteArray("/") : path) + " HTTP/1.1\r\n" + head
                + "Connection: close\r\n\r\n" + rest);
        }
        // Joined only after the head and `rest` are written, so later client bytes cannot overtake
        // them.
        pipe(client, upstream);
    });
    connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->disconnectFromHost(); });
    upstream->connectToHost(QHostAddress::LocalHost, quint16(url.port(80)));
}

// 407, asking for Basic credentials: its body short, the connection closed after it (as it says); or
// of 1 TB, sent as fast as it is taken, the connection kept.
void ForwardingProxy::refuse(QTcpSocket *client)
{
    const QByteArray body = "Proxy Authentication Required";
    const qint64 length = m_refuseWithoutEnd ? qint64(1) << 40 : body.size();
    client->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"magaza\"\r\n"
                  "Content-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(length) + (m_refuseWithoutEnd ? "" : "\r\nConnection: close") + "\r\n\r\n");
    if (!m_refuseWithoutEnd) {
        client->write(body);
        client->disconnectFromHost();
        return;
    }
    const QByteArray filler(64 << 10, 'x');
    const auto more = [this, client, filler] {
        // Tops up only while less than one 64 KiB chunk is pending, so at most 131,071 bytes wait
        // in the socket however slowly the client reads. Each bytesWritten runs this again.
        while (client->state() == QAbstractSocket::ConnectedState && client->bytesToWrite() < filler.size()) {
            client->write(filler);
            m_refusalBytes += filler.size();
        }
    };
    connect(client, &QTcpSocket::bytesWritten, client, more);
    more();
}

namespace {

class SettingOfTheDesktop final : public QNetworkProxyFactory {
public:
    explicit SettingOfTheDesktop(quint16 port)
        : m_port(port)
    {
    }
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override
    {
        return { QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, m_port), QNetworkProxy(QNetworkProxy::NoProxy) };
    }

private:
    quint16 m_port;
};

} // namespace

DesktopProxy::DesktopProxy(quint16 port)
{
    // Qt takes ownership of the factory and deletes it when another replaces it.
    QNetworkProxyFactory::setApplicationProxyFactory(new SettingOfTheDesktop(port));
}

DesktopProxy::~DesktopProxy()
{
    // Leaves Qt's system configuration in use, whatever factory was set before.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

ProxyEnvironment::ProxyEnvironment(const QStringList &variables, quint16 port)
{
    for (const char *name : kProxyVariables) {
        // A variable set to an empty value counts as set and is put back empty.
        if (qEnvironmentVariableIsSet(name))
            m_before.append({ name, qgetenv(name) });
        qunsetenv(name);
    }
    for (const QString &variable : variables) {
        // Splits at the first '=', so a value may hold more; "http_proxy=localhost:%1" with port
        // 3128 sets "localhost:3128".
        const qsizetype at = variable.indexOf(u'=');
        qputenv(
            variable.left(at).toLatin1().constData(), variable.mid(at + 1).replace(u"%1"_s, QString::number(port)).toLatin1());
    }
}

ProxyEnvironment::~ProxyEnvironment()
{
    // Clearing first leaves variables that were unset before unset again.
    for (const char *name : kProxyVariables)
        qunsetenv(name);
    for (const auto &[name, value] : std::as_const(m_before))
        qputenv(name.constData(), value);
}

} // namespace testing
