/*
 * Accepts clients on a loopback port, cuts their byte stream into whole HTTP messages and sends
 * each one upstream over a TCP connection of its own. The answer is gathered the same way; once
 * whole, it is either written back or lost by aborting the client's socket. Sockets carry their
 * own state as dynamic properties: unfinished bytes in "buffer" and, on the client's side,
 * "answered" once an answer went out. The certificate for HTTPS is made on demand and kept for the
 * process.
 */
#include "support/dropping.proxy.h"

#include "library/classes/transfer.h"
#include "support/held.lookups.h"

#include <QHostAddress>
#include <QProcess>
#include <QSslServer>
#include <QSslKey>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace testing {
namespace {

// The length of one whole message at the start of `buffer` (head and Content-Length body); 0 while incomplete.
qsizetype messageLength(const QByteArray &buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    // Stays 0 without a Content-Length line, so such a message ends with its head.
    qsizetype bodyLength = 0;
    for (const QByteArray &line : buffer.left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            bodyLength = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the separator after the head. With the head ending at 100 and a Content-Length of
    // 20 the total is 124: a buffer of 120 bytes gives 0, one of 130 gives 124 and leaves 6 for
    // the next message.
    const qsizetype total = headEnd + 4 + bodyLength;
    return buffer.size() >= total ? total : 0;
}

} // namespace

QSslConfiguration loopbackTls()
{
    // Filled only on success, so after a failure the next call tries again.
    static QSslConfiguration made;
    if (!made.isNull())
        return made;
    const QString openssl = QStandardPaths::findExecutable(u"openssl"_s);
    QTemporaryDir dir;
    if (openssl.isEmpty() || !dir.isValid())
        return {};
    QProcess tool;
    tool.start(openssl, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                         u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                         u"subjectAltName=IP:127.0.0.1,DNS:%1,DNS:%2"_s.arg(QLatin1String(kNearHost), QLatin1String(kFarHost)),
                         u"-keyout"_s, dir.filePath(u"key.pem"_s), u"-out"_s, dir.filePath(u"cert.pem"_s)});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    QFile keyFile(dir.filePath(u"key.pem"_s));
    QFile certFile(dir.filePath(u"cert.pem"_s));
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return {};
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    made = QSslConfiguration::defaultConfiguration();
    made.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    made.setLocalCertificate(certificate);
    // Sockets that already exist keep the configuration they have, so this function must run
    // before the client's connections are made.
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    client.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(client);
    TransferReply::trustCertificates(certificate.toPem());
    return made;
}

DroppingProxy::DroppingProxy(quint16 upstreamPort, Drop drop, const QSslConfiguration &tls)
    : m_tls(!tls.isNull()), m_upstreamPort(upstreamPort), m_drop(drop)
{
    if (m_tls) {
        auto *server = new QSslServer;
        server->setSslConfiguration(tls);
        m_server.reset(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    const auto accept = [this] {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { onClientData(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            // Bytes that came in before readyRead was connected raise no signal here; without this
            // call such a request would wait until more data arrived.
            if (client->bytesAvailable() > 0)
                onClientData(client);
        }
    };
    // A TLS connection is pending once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, accept);
    // Port 0 lets the system pick a free port, which baseUrl reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
}

QString DroppingProxy::baseUrl() const
{
    return (m_tls ? u"https://127.0.0.1:%1"_s : u"http://127.0.0.1:%1"_s).arg(m_server->serverPort());
}

void DroppingProxy::onClientData(QTcpSocket *client)
{
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    // One read may hold several requests or only part of one: whole ones go out in order, the rest
    // waits in the property for the next read.
    while (const qsizetype length = messageLength(buffer)) {
        forward(client, buffer.left(length));
        buffer.remove(0, length);
    }
    client->setProperty("buffer", buffer);
}

void DroppingProxy::forward(QTcpSocket *client, QByteArray request)
{
    ++m_forwarded;
    // The client may disconnect and be deleted while the answer is on its way; the guard is then
    // null and the answer is discarded.
    QPointer<QTcpSocket> guard(client);
    auto *upstream = new QTcpSocket(this);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, request] { upstream->write(request); });
    connect(upstream, &QTcpSocket::readyRead, upstream, [this, upstream, guard] {
        QByteArray answer = upstream->property("buffer").toByteArray() + upstream->readAll();
        upstream->setProperty("buffer", answer);
        const qsizetype length = messageLength(answer);
        if (!length)
            return;
        upstream->disconnect(this);
        upstream->deleteLater();
        if (!guard)
            return;
        // With Drop::keptAlive the first answer on a connection passes and marks it, so the second
        // one there is the earliest that can be lost. m_dropped limits the loss to a single
        // answer.
        const bool keptAlive = guard->property("answered").toBool();
        if (!m_dropped && (m_drop == Drop::first || keptAlive)) {
            m_dropped = true;
            guard->abort(); // the work is done, the answer is lost
        } else {
            ++m_passed;
            guard->setProperty("answered", true);
            guard->write(answer.left(length));
        }
    });
    upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
}

} // namespace testing
