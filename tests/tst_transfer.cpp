// The transfer layer over loopback: a name lookup that takes long holds up no other transfer, and a
// burst of downloads from one host opens few connections to it.

#include "library/classes/bounded.download.h"
#include "library/classes/transfer.h"
#include "support/held.lookups.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"
#include "support/waits.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

using Reply = std::unique_ptr<QNetworkReply>;
using Tls = TransferServer::Tls;

Reply download(const QString &url)
{
    return Reply(BoundedBody::get(QNetworkRequest(QUrl(url)), 1 << 20));
}

// The connect limit of the transfers a test starts, the one before back at its end.
class ConnectLimit {
public:
    explicit ConnectLimit(int ms)
        : m_before(TransferReply::setConnectLimitForTests(ms))
    {
    }
    ~ConnectLimit() { TransferReply::setConnectLimitForTests(m_before); }
    ConnectLimit(const ConnectLimit &) = delete;
    ConnectLimit &operator=(const ConnectLimit &) = delete;

private:
    int m_before;
};

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slowLookup_data();
    void slowLookup();
    void connectionsPerHost_data();
    void connectionsPerHost();
    void tlsBelowOneTwo_data();
    void tlsBelowOneTwo();

private:
    QTemporaryDir m_policy;
};

// An OpenSSL policy lowered for an old device, as a workstation may have one: TLS 1.0 and the ciphers
// of its time allowed. OpenSSL reads it once, as it starts in this process, before any transfer.
void TestTransfer::initTestCase()
{
    QVERIFY(m_policy.isValid());
    QFile policy(m_policy.filePath(u"openssl.cnf"_s));
    QVERIFY(policy.open(QIODevice::WriteOnly));
    policy.write("openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = policy\n"
                 "[policy]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n");
    policy.close();
    qputenv("OPENSSL_CONF", QFile::encodeName(policy.fileName()));
}

void TestTransfer::slowLookup_data()
{
    QTest::addColumn<bool>("aborted"); // else ended by the connect limit, lowered to 1 s
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("transfers"); // to the host at once
    QTest::newRow("aborted during the lookup") << true << u"http"_s << 1;
    QTest::newRow("past the connect limit") << false << u"http"_s << 1;
    // Over TLS the others wait for the first's connection, to share it.
    QTest::newRow("past the connect limit, three over TLS") << false << u"https"_s << 3;
}

// A transfer whose name lookup does not end holds up no other: aborted during the lookup, or past the
// connect limit, it ends while the lookup goes on (and so do those waiting for its connection, not
// one limit after another), and a loopback download started then comes.
void TestTransfer::slowLookup()
{
    QFETCH(bool, aborted);
    QFETCH(QString, scheme);
    QFETCH(int, transfers);
    HeldLookups lookups;
    ConnectLimit limit(aborted ? 30'000 : 1000);
    StreamingServer loopback(StreamingServer::picture(20 << 10, false));
    std::vector<Reply> slow;
    for (int i = 0; i < transfers; ++i)
        slow.push_back(download(u"%1://%2/resim/%3.png"_s.arg(scheme, QLatin1String(kSlowHost)).arg(i)));
    QVERIFY2(waitUntil([&] { return lookups.started() == 1; }), "the name was not looked up through the test program");
    if (aborted)
        slow.front()->abort();
    QVERIFY2(waitUntil([&] { return std::all_of(slow.begin(), slow.end(), [](const Reply &r) { return r->isFinished(); }); }),
        "a transfer waited for its lookup");
    for (const Reply &reply : slow) {
        if (aborted)
            QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        else
            QCOMPARE(reply->errorString(), u"Bağlantı zaman aşımına uğradı"_s);
    }
    QCOMPARE(lookups.held(), lookups.started()); // the lookups go on
    if (transfers > 1)
        QVERIFY2(lookups.started() < transfers, "those waiting went on to look the name up, one after another");

    const Reply near = download(loopback.baseUrl() + u"/resim.png"_s);
    QVERIFY2(waitUntil([&] { return near->isFinished(); }), "the download waited for another's lookup");
    QCOMPARE(near->error(), QNetworkReply::NoError);
    QCOMPARE(BoundedBody::of(near.get())->take().bytes.size(), 20 << 10);
    QCOMPARE(lookups.held(), lookups.started());
}

void TestTransfer::connectionsPerHost_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("most");
    QTest::newRow("HTTP/1.1") << false << 300 << 6;
    // As many as one connection carries before its server says how many it takes (curl counts 100 till
    // then: a larger burst opens more, six at most).
    QTest::newRow("TLS, HTTP/2 offered") << true << 100 << 1;
    QTest::newRow("TLS, HTTP/2 offered, 300 at once") << true << 300 << 6;
}

// Pictures of 20 KB asked for at once from one host all come, over six connections at most at once,
// or one that they share over HTTP/2.
void TestTransfer::connectionsPerHost()
{
    QFETCH(bool, tls);
    QFETCH(int, pictures);
    QFETCH(int, most);
    constexpr int kBytes = 20 << 10;
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const QString base = server.url(u"h=png,n=%1,len=1"_s.arg(kBytes), tls ? Tls::h2 : Tls::none);
    std::vector<Reply> replies;
    for (int i = 0; i < pictures; ++i)
        replies.push_back(download(base + u"/resim/%1.png"_s.arg(i)));
    QVERIFY(
        waitUntil([&] { return std::all_of(replies.begin(), replies.end(), [](const Reply &r) { return r->isFinished(); }); }));
    for (const Reply &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(BoundedBody::of(reply.get())->take().bytes.size(), kBytes);
    }
    // Each connection is told of before the requests that came on it.
    QVERIFY(waitUntil([&] { return server.requests().size() == pictures; }));
    QVERIFY2(
        server.mostOpen() <= most, qPrintable(u"%1 open at once, %2 in all"_s.arg(server.mostOpen()).arg(server.connections())));
}

void TestTransfer::tlsBelowOneTwo_data()
{
    QTest::addColumn<bool>("old"); // the server speaks TLS 1.1 alone; else 1.2 and later
    QTest::newRow("TLS 1.1 alone") << true;
    QTest::newRow("TLS 1.2 and later") << false;
}

// A server that speaks nothing newer than TLS 1.1 is refused, as Qt's manager refused it, though the
// workstation's OpenSSL policy allows it (see initTestCase); a newer one is read.
void TestTransfer::tlsBelowOneTwo()
{
    QFETCH(bool, old);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const Reply reply = download(server.url(u"h=png,n=100,len=1"_s, old ? Tls::v1_1 : Tls::h2) + u"/resim.png"_s);
    QVERIFY(waitUntil([&] { return reply->isFinished(); }));
    if (old) {
        QCOMPARE(reply->errorString(), u"Güvenli bağlantı kurulamadı"_s);
        QVERIFY(BoundedBody::of(reply.get())->take().bytes.isEmpty());
    } else {
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
        QCOMPARE(BoundedBody::of(reply.get())->take().bytes.size(), 100);
    }
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
