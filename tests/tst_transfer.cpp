// The transfer layer over loopback: a name lookup that takes long holds up no other transfer, however
// the proxy is asked for, and transfers ended meanwhile leave nothing behind it, however many names
// hang; a burst of downloads from one host opens few connections to it; the proxy the system names is
// followed; TLS below 1.2 is refused.

#include "library/classes/bounded.download.h"
#include "library/classes/transfer.h"
#include "library/classes/transfer.route.h"
#include "library/components/urun.izgarasi.h"
#include "support/forwarding.proxy.h"
#include "support/held.lookups.h"
#include "support/transfer.server.h"
#include "support/waits.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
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

// A picture of 100 bytes from the server's address, read whole: "" when it comes, else why not.
QString fetch(const QString &url)
{
    const Reply reply = download(url);
    if (!waitUntil([&] { return reply->isFinished(); }))
        return u"it never came"_s;
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const qsizetype bytes = BoundedBody::of(reply.get())->take().bytes.size();
    return bytes == 100 ? QString() : u"%1 bytes came"_s.arg(bytes);
}

// A small picture from the server comes: the lane has taken everything asked of it before. Its host
// is looked up (and its proxy asked for) as a name's are.
bool fetched(TransferServer &server)
{
    return fetch(server.url(u"h=png,n=100,len=1"_s, Tls::none, QLatin1String(kNearHost)) + u"/yoklama.png"_s).isEmpty();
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

// What the process holds.
struct Held {
    qsizetype threads = 0;
    qsizetype descriptors = 0;
};

Held heldByTheProcess()
{
    constexpr auto all = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    return { QDir(u"/proc/self/task"_s).entryList(all).size(), QDir(u"/proc/self/fd"_s).entryList(all).size() };
}

// A grid of product cards, each with a picture of its own at `url` ("%1": its number; none when empty),
// scrolled through (every card painted, its picture asked for), then closed.
void closeGrid(const QString &url, int pictures)
{
    auto *grid = new UrunIzgarasi([pictures] { return pictures; },
        [url](int i) {
            UrunIzgarasi::Kart kart;
            kart.ad = u"Ürün %1"_s.arg(i);
            kart.resimUrl = url.isEmpty() ? url : url.arg(i);
            return kart;
        });
    grid->resize(480, 360);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    QScrollBar *bar = grid->verticalScrollBar();
    for (int top = 0;; top += bar->pageStep()) {
        bar->setValue(top);
        grid->viewport()->grab();
        if (top >= bar->maximum())
            break;
    }
    QCOMPARE(TransferReply::running().size(), url.isEmpty() ? 0 : pictures);
    delete grid;
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slowLookup_data();
    void slowLookup();
    void lookupsLeftBehind_data();
    void lookupsLeftBehind();
    void slowLookupBesideProxies_data();
    void slowLookupBesideProxies();
    void manyNamesHang();
    void connectionsPerHost_data();
    void connectionsPerHost();
    void proxies_data();
    void proxies();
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
    QTest::newRow("past the connect limit, three over TLS") << false << u"https"_s << 3;
}

// A transfer whose name lookup does not end holds up no other: aborted during the lookup, or past the
// connect limit, it ends while the lookup goes on (and so do the others to the host, each within its
// limit, on that one lookup), and a loopback download started then comes.
void TestTransfer::slowLookup()
{
    QFETCH(bool, aborted);
    QFETCH(QString, scheme);
    QFETCH(int, transfers);
    const ProxyEnvironment direct;
    HeldLookups lookups;
    ConnectLimit limit(aborted ? 30'000 : 1000);
    TransferServer loopback;
    if (!loopback.unavailable().isEmpty())
        QSKIP(qPrintable(loopback.unavailable()));
    std::vector<Reply> slow;
    for (int i = 0; i < transfers; ++i)
        slow.push_back(download(u"%1://%2/resim/%3.png"_s.arg(scheme, lookups.host()).arg(i)));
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
    QCOMPARE(lookups.started(), 1); // one for the host, however many wait for it
    QVERIFY2(fetched(loopback), "the download waited for another's lookup");
    QCOMPARE(lookups.held(), lookups.started());
}

void TestTransfer::lookupsLeftBehind_data()
{
    QTest::addColumn<bool>("grid"); // else queued transfers, aborted in the order made
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("closes");
    QTest::newRow("30 queued transfers aborted in the order made") << false << 30 << 1;
    QTest::newRow("a grid of 300 pictures closed five times") << true << 300 << 5;
}

// Transfers to a host whose name lookup hangs, ended while it is looked up, leave at most six lookups
// behind (a thread and a descriptor each), however many and however often; aborting starts none.
// Every abort is taken before the next (as when a lane runs between them), and a download then comes.
void TestTransfer::lookupsLeftBehind()
{
    QFETCH(bool, grid);
    QFETCH(int, pictures);
    QFETCH(int, closes);
    const ProxyEnvironment direct;
    HeldLookups lookups;
    TransferServer loopback;
    if (!loopback.unavailable().isEmpty())
        QSKIP(qPrintable(loopback.unavailable()));
    // The lane's threads, those the layer keeps, and what a grid's first paint starts (the icons' work
    // on Qt's pool of threads) are there before the count.
    QVERIFY(fetched(loopback));
    if (grid)
        closeGrid(QString(), pictures);
    const Held before = heldByTheProcess();
    const QString url = u"http://%1/resim/%2.png"_s.arg(lookups.host());
    for (int round = 0; round < closes; ++round) {
        if (grid) {
            closeGrid(url, pictures);
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        std::vector<Reply> queued;
        for (int i = 0; i < pictures; ++i)
            queued.push_back(download(url.arg(i)));
        QVERIFY(waitUntil([&] { return lookups.started() >= 1; }));
        QVERIFY(fetched(loopback));
        const int started = lookups.started();
        for (const Reply &reply : queued) {
            reply->abort();
            QVERIFY(fetched(loopback));
        }
        QCOMPARE(lookups.started(), started);
    }
    QVERIFY2(fetched(loopback), "a download failed after the closes");
    const Held after = heldByTheProcess();
    const QByteArray figures = QStringLiteral("threads +%1, descriptors +%2, lookups held %3")
                                   .arg(after.threads - before.threads)
                                   .arg(after.descriptors - before.descriptors)
                                   .arg(lookups.held())
                                   .toUtf8();
    qInfo("%s", figures.constData());
    QVERIFY2(lookups.held() <= 6, figures.constData());
    QVERIFY2(after.threads - before.threads <= 6, figures.constData());
    QVERIFY2(after.descriptors - before.descriptors <= 6, figures.constData());
}

void TestTransfer::slowLookupBesideProxies_data()
{
    QTest::addColumn<QStringList>("environment"); // "%1": the proxy's port, "%2": the held host
    QTest::addColumn<bool>("desktop"); // the desktop's setting names the proxy
    QTest::addColumn<bool>("tls"); // the held host reached direct only: the server's certificate names it not
    QTest::addColumn<bool>("direct"); // the held host is reached direct (and waits for its lookup)
    const QString proxy = u"http://127.0.0.1:%1"_s;
    QTest::newRow("no_proxy names the held host")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=%2"_s } << false << false << true;
    QTest::newRow("NO_PROXY names the held host, over TLS")
        << QStringList { u"https_proxy="_s + proxy, u"NO_PROXY=.invalid"_s } << false << true << true;
    QTest::newRow("no_proxy names another host")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=localhost,10.0.0.0/8,.example.com"_s } << false << false << false;
    QTest::newRow("NO_PROXY names hosts without a dot")
        << QStringList { u"HTTP_PROXY="_s + proxy, u"NO_PROXY=<local>"_s } << false << false << false;
    QTest::newRow("the desktop's setting") << QStringList() << true << false << false;
}

// A name whose lookup hangs holds only the transfers to it, however the proxy is asked for: with the
// environment's no_proxy, nothing looks a host up to choose its proxy. A held host the proxy reaches
// comes, never looked up here; one reached direct waits for its lookup while another host comes
// through the proxy.
void TestTransfer::slowLookupBesideProxies()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, desktop);
    QFETCH(bool, tls);
    QFETCH(bool, direct);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    ForwardingProxy proxy;
    HeldLookups lookups;
    for (QString &variable : environment)
        variable.replace(u"%2"_s, lookups.host());
    const ProxyEnvironment set(environment, proxy.port());
    std::optional<DesktopProxy> setting;
    if (desktop)
        setting.emplace(proxy.port());
    const auto url = [&](const QString &host) -> QString {
        return server.url(u"h=png,n=100,len=1"_s, tls ? Tls::h2 : Tls::none, host) + u"/resim.png"_s;
    };
    const Reply held = download(url(lookups.host()));
    if (!direct) {
        QVERIFY2(waitUntil([&] { return held->isFinished(); }), "the held host waited");
        QCOMPARE(held->error(), QNetworkReply::NoError);
        QCOMPARE(lookups.started(), 0);
        QCOMPARE(proxy.requests().size(), 1);
        return;
    }
    QVERIFY(waitUntil([&] { return lookups.started() == 1; }));
    QCOMPARE(fetch(url(QLatin1String(kFarHost))), QString());
    QCOMPARE(proxy.requests().size(), 1);
    QCOMPARE(lookups.held(), 1);
}

// Names whose lookups hang, each of its own, leave a bounded number of threads behind them, however
// many: the others wait their turn, and are dropped untried once their transfers have ended. Once the
// lookups end, so do the threads.
void TestTransfer::manyNamesHang()
{
    constexpr int kNames = 300;
    const ProxyEnvironment direct;
    TransferServer loopback;
    if (!loopback.unavailable().isEmpty())
        QSKIP(qPrintable(loopback.unavailable()));
    QVERIFY(fetched(loopback));
    const Held before = heldByTheProcess();
    {
        HeldLookups lookups;
        std::vector<Reply> hanging;
        {
            const ConnectLimit limit(1000);
            for (int i = 0; i < kNames; ++i)
                hanging.push_back(download(u"http://yavas-%1.invalid/resim.png"_s.arg(i)));
        }
        QVERIFY2(waitUntil(
                     [&] { return std::all_of(hanging.begin(), hanging.end(), [](const Reply &r) { return r->isFinished(); }); }),
            "a transfer waited past its limit");
        QVERIFY2(fetched(loopback), "a download waited for the hanging names");
        const Held during = heldByTheProcess();
        const QByteArray figures = QStringLiteral("threads +%1, lookups started %2")
                                       .arg(during.threads - before.threads)
                                       .arg(lookups.started())
                                       .toUtf8();
        qInfo("%s", figures.constData());
        QVERIFY2(lookups.started() <= kLookupThreads, figures.constData());
        QVERIFY2(during.threads - before.threads <= kLookupThreads, figures.constData());
    }
    QVERIFY2(waitUntil([&] { return heldByTheProcess().threads <= before.threads; }), "the lookups' threads stayed");
    QVERIFY(fetched(loopback));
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

void TestTransfer::proxies_data()
{
    QTest::addColumn<QStringList>("environment"); // "%1": the proxy's port
    QTest::addColumn<bool>("desktop"); // the desktop's setting names the proxy
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("through"); // what the proxy took ("%1": the server's port); empty: none
    const QString proxy = u"http://127.0.0.1:%1"_s;
    const QString far = QLatin1String(kFarHost), near = QLatin1String(kNearHost);
    const QString get = u"GET http://%1:%2/h=png,n=100,len=1/resim.png"_s.arg(far), tunnel = u"CONNECT %1:%2"_s.arg(far);
    QTest::newRow("http through http_proxy") << QStringList { u"http_proxy="_s + proxy } << false << far << false << get;
    QTest::newRow("http through HTTP_PROXY") << QStringList { u"HTTP_PROXY="_s + proxy } << false << far << false << get;
    QTest::newRow("https by CONNECT through https_proxy")
        << QStringList { u"https_proxy="_s + proxy } << false << far << true << tunnel;
    QTest::newRow("https by CONNECT through HTTPS_PROXY")
        << QStringList { u"HTTPS_PROXY="_s + proxy } << false << far << true << tunnel;
    // As the system answers (libproxy), and curl's own reading of the environment would not.
    QTest::newRow("https by CONNECT through http_proxy alone")
        << QStringList { u"http_proxy="_s + proxy } << false << far << true << tunnel;
    QTest::newRow("a no_proxy host direct") << QStringList { u"http_proxy="_s + proxy, u"no_proxy="_s + near } << false << near
                                            << false << QString();
    QTest::newRow("a NO_PROXY host direct over TLS")
        << QStringList { u"https_proxy="_s + proxy, u"NO_PROXY="_s + near } << false << near << true << QString();
    // libproxy's reading of no_proxy: a domain, a port, a list naming the hosts to go through the proxy.
    const QString getNear = u"GET http://%1:%2/h=png,n=100,len=1/resim.png"_s.arg(near);
    QTest::newRow("a no_proxy domain direct")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=example.com, .test"_s } << false << near << false << QString();
    QTest::newRow("a no_proxy host on another port through the proxy")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=yakin.test:1"_s } << false << near << false << getNear;
    QTest::newRow("a host of an inverted no_proxy through the proxy")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=-yakin.test"_s } << false << near << false << getNear;
    QTest::newRow("another host of an inverted no_proxy direct")
        << QStringList { u"http_proxy="_s + proxy, u"no_proxy=-uzak.test"_s } << false << near << false << QString();
    QTest::newRow("loopback direct") << QStringList { u"http_proxy="_s + proxy } << false << u"127.0.0.1"_s << false << QString();
    QTest::newRow("localhost direct") << QStringList { u"http_proxy="_s + proxy } << false << u"localhost"_s << false
                                      << QString();
    QTest::newRow("no proxy named") << QStringList() << false << near << false << QString();
    QTest::newRow("http through the desktop's setting") << QStringList() << true << far << false << get;
    QTest::newRow("https by CONNECT through the desktop's setting") << QStringList() << true << far << true << tunnel;
    QTest::newRow("loopback direct, whatever the desktop says") << QStringList() << true << u"127.0.0.1"_s << false << QString();
}

// A transfer goes through the proxy the system names for its address, as the program did on Qt's
// manager: plain HTTP forwarded, HTTPS tunnelled by CONNECT, a host the system excludes and loopback
// direct. The system's answer comes from the environment, or from the desktop's setting (here, Qt's
// proxy factory answering as libproxy's desktop plugins would). The proxy is told the program's name.
void TestTransfer::proxies()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, desktop);
    QFETCH(QString, host);
    QFETCH(bool, tls);
    QFETCH(QString, through);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    ForwardingProxy proxy;
    const ProxyEnvironment set(environment, proxy.port());
    std::optional<DesktopProxy> setting;
    if (desktop)
        setting.emplace(proxy.port());
    const QString url = server.url(u"h=png,n=100,len=1"_s, tls ? Tls::h2 : Tls::none, host) + u"/resim.png"_s;
    QCOMPARE(fetch(url), QString());
    if (through.isEmpty()) {
        QCOMPARE(proxy.requests(), QStringList());
    } else {
        QCOMPARE(proxy.requests(), QStringList { through.arg(QUrl(url).port()) });
        QCOMPARE(proxy.userAgents(), QList<QByteArray> { TransferReply::userAgent() });
    }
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
    const QString url = server.url(u"h=png,n=100,len=1"_s, old ? Tls::v1_1 : Tls::h2) + u"/resim.png"_s;
    QCOMPARE(fetch(url), old ? u"Güvenli bağlantı kurulamadı"_s : QString());
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
