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
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

using Reply = std::unique_ptr<QNetworkReply>;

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
    void slowLookup_data();
    void slowLookup();
    void connectionsPerHost_data();
    void connectionsPerHost();
};

void TestTransfer::slowLookup_data()
{
    QTest::addColumn<bool>("aborted"); // else ended by the connect limit, lowered to 1 s
    QTest::newRow("aborted during the lookup") << true;
    QTest::newRow("past the connect limit") << false;
}

// A transfer whose name lookup does not end holds up no other: aborted during the lookup, or past the
// connect limit, it ends while the lookup goes on, and a loopback download started then comes.
void TestTransfer::slowLookup()
{
    QFETCH(bool, aborted);
    HeldLookups lookups;
    ConnectLimit limit(aborted ? 30'000 : 1000);
    StreamingServer loopback(StreamingServer::picture(20 << 10, false));
    const Reply slow = download(u"http://%1:%2/resim.png"_s.arg(QLatin1String(kSlowHost)).arg(QUrl(loopback.baseUrl()).port()));
    QVERIFY2(waitUntil([&] { return lookups.started() == 1; }), "the name was not looked up through the test program");
    if (aborted)
        slow->abort();
    QVERIFY2(waitUntil([&] { return slow->isFinished(); }), "the transfer waited for its lookup");
    if (aborted)
        QCOMPARE(slow->error(), QNetworkReply::OperationCanceledError);
    else
        QCOMPARE(slow->errorString(), u"Bağlantı zaman aşımına uğradı"_s);
    QCOMPARE(lookups.held(), 1);

    const Reply near = download(loopback.baseUrl() + u"/resim.png"_s);
    QVERIFY2(waitUntil([&] { return near->isFinished(); }), "the download waited for another's lookup");
    QCOMPARE(near->error(), QNetworkReply::NoError);
    QCOMPARE(BoundedBody::of(near.get())->take().bytes.size(), 20 << 10);
    QCOMPARE(lookups.held(), 1);
}

void TestTransfer::connectionsPerHost_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("most");
    QTest::newRow("HTTP/1.1") << false << 6;
    QTest::newRow("TLS, HTTP/2 offered") << true << 1;
}

// 300 pictures of 20 KB asked for at once from one host all come, over six connections at most at
// once, or one that they share over HTTP/2.
void TestTransfer::connectionsPerHost()
{
    QFETCH(bool, tls);
    QFETCH(int, most);
    constexpr int kPictures = 300;
    constexpr int kBytes = 20 << 10;
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const QString base = server.url(u"h=png,n=%1,len=1"_s.arg(kBytes), tls ? TransferServer::Tls::h2 : TransferServer::Tls::none);
    std::vector<Reply> replies;
    for (int i = 0; i < kPictures; ++i)
        replies.push_back(download(base + u"/resim/%1.png"_s.arg(i)));
    QVERIFY(
        waitUntil([&] { return std::all_of(replies.begin(), replies.end(), [](const Reply &r) { return r->isFinished(); }); }));
    for (const Reply &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(BoundedBody::of(reply.get())->take().bytes.size(), kBytes);
    }
    // Each connection is told of before the requests that came on it.
    QVERIFY(waitUntil([&] { return server.requests().size() == kPictures; }));
    QVERIFY2(
        server.mostOpen() <= most, qPrintable(u"%1 open at once, %2 in all"_s.arg(server.mostOpen()).arg(server.connections())));
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
