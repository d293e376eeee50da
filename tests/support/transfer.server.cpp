#include "support/transfer.server.h"

#include "support/cost.h"
#include "support/dropping.proxy.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QNetworkReply>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "support/waits.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORL_PEAK_COUNTS_HEAP 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

using namespace Qt::StringLiterals;

namespace testing {

TransferServer::TransferServer()
{
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    if (node.isEmpty()) {
        m_unavailable = u"node is not installed (Debian package nodejs)"_s;
        return;
    }
    const QSslConfiguration tls = loopbackTls();
    if (tls.isNull()) {
        m_unavailable = u"the openssl tool is not installed"_s;
        return;
    }
    // The key and certificate go to the server in files, removed once it has read them.
    QTemporaryDir dir;
    QFile key(dir.filePath(u"key.pem"_s)), cert(dir.filePath(u"cert.pem"_s));
    if (!key.open(QIODevice::WriteOnly) || !cert.open(QIODevice::WriteOnly)) {
        m_unavailable = u"no room for the TLS files"_s;
        return;
    }
    key.write(tls.privateKey().toPem());
    cert.write(tls.localCertificate().toPem());
    key.close();
    cert.close();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(node, {QStringLiteral(VORL_TEST_SUPPORT_DIR "/transfer.server.mjs"), key.fileName(), cert.fileName()});
    QDeadlineTimer deadline(60'000);
    while (!m_pending.contains('\n') && m_process.waitForReadyRead(int(deadline.remainingTime())))
        m_pending += m_process.readAllStandardOutput();
    const QList<QByteArray> ports = m_pending.left(m_pending.indexOf('\n')).split(' ');
    m_pending = m_pending.mid(m_pending.indexOf('\n') + 1);
    if (ports.size() != 4 || ports[0] != "ports") {
        m_unavailable = u"the transfer server did not start"_s;
        return;
    }
    m_httpPort = ports[1].toInt();
    m_httpsPort = ports[2].toInt();
    m_tls11Port = ports[3].toInt();
}

TransferServer::~TransferServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // the server ends with its input
    if (!m_process.waitForFinished(10'000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString TransferServer::url(const QString &answer, Tls tls, const QString &host) const
{
    const int port = tls == Tls::h2 ? m_httpsPort : tls == Tls::v1_1 ? m_tls11Port : m_httpPort;
    return u"%1://%2:%3/"_s.arg(tls == Tls::none ? u"http"_s : u"https"_s, host).arg(port) + answer;
}

QStringList TransferServer::requests()
{
    m_pending += m_process.readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.startsWith("request "))
            m_requests.append(QString::fromUtf8(line.mid(8)));
        else if (line == "connection") {
            ++m_connections;
            m_mostOpen = std::max(m_mostOpen, ++m_open);
        } else if (line == "closed")
            --m_open;
    }
    return m_requests;
}

int TransferServer::connections()
{
    requests();
    return m_connections;
}

int TransferServer::mostOpen()
{
    requests();
    return m_mostOpen;
}

namespace {

#ifdef VORL_PEAK_COUNTS_HEAP
// The blocks allocated while counting, with their sizes: a block freed then counts down only if it
// was counted up (a free of an older block says nothing of what the work holds).
struct HeldBlocks {
    std::atomic<bool> counting = false;
    std::mutex mutex;
    std::unordered_map<const volatile void *, size_t> sizes;
    qint64 live = 0;
    qint64 peak = 0;
};
HeldBlocks *s_held = nullptr; // made before the hooks are installed, used by them to the end
thread_local bool inHook = false; // the map's own allocations are not counted

void onMalloc(const volatile void *p, size_t size)
{
    if (!s_held || !s_held->counting.load(std::memory_order_relaxed) || inHook)
        return;
    HeldBlocks &h = *s_held;
    inHook = true;
    {
        const std::lock_guard lock(h.mutex);
        h.sizes[p] = size;
        h.live += qint64(size);
        h.peak = std::max(h.peak, h.live);
    }
    inHook = false;
}

void onFree(const volatile void *p)
{
    if (!p || !s_held || !s_held->counting.load(std::memory_order_relaxed) || inHook)
        return;
    HeldBlocks &h = *s_held;
    inHook = true;
    {
        const std::lock_guard lock(h.mutex);
        if (const auto it = h.sizes.find(p); it != h.sizes.end()) {
            h.live -= qint64(it->second);
            h.sizes.erase(it);
        }
    }
    inHook = false;
}
#endif

} // namespace

qint64 peakHeldBytes(const std::function<void()> &work)
{
#ifdef VORL_PEAK_COUNTS_HEAP
    if (!s_held) {
        s_held = new HeldBlocks;
        __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    }
    HeldBlocks &h = *s_held;
    {
        const std::lock_guard lock(h.mutex);
        h.live = h.peak = 0;
    }
    h.counting = true;
    work();
    h.counting = false;
    const std::lock_guard lock(h.mutex);
    std::unordered_map<const volatile void *, size_t>().swap(h.sizes);
    return h.peak;
#else
    return costOf(work).peakBytes;
#endif
}

void busyInterface(int ms)
{
    QThread::msleep(ulong(ms));
}

void transferRows(const QString &head)
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("stallSeconds");
    const auto row = [](const QByteArray &name, const QString &answer, bool tls, int busyMs, qint64 limit, Outcome outcome,
                         qint64 bytes = 0, const QString &failure = {}, int stallMs = 0, int stallSeconds = kTestStallSeconds) {
        QTest::newRow(name.constData()) << answer << tls << busyMs << limit << outcome << bytes << failure << stallMs
                                        << stallSeconds;
    };
    const QString h = u"h="_s + head;
    constexpr int busy = 2000;
    constexpr qint64 limit = qint64(4) << 20, compressed = qint64(16) << 20;
    row("identity", h + u",n=100000,len=1"_s, false, 0, limit, Outcome::loads, 100000);
    row("gzip within the limit at a ratio above 40", h + u",n=12000000,e=gzip"_s, false, 0, compressed, Outcome::loads, 12000000);
    row("gzip bomb", h + u",n=-1,e=gzip"_s, false, 0, compressed, Outcome::tooLarge);
    row("corrupt gzip", u"bad=1,n=2000000"_s, false, 0, limit, Outcome::fails, 0, u"Sunucunun yanıtı okunamadı"_s);
    row("cut short", h + u",n=100000,cut=1"_s, false, 0, limit, Outcome::fails, 0, u"Bağlantı kapandı"_s);
    row("TLS with HTTP/2 offered, without end, interface busy", h + u",n=-1"_s, true, busy, limit, Outcome::tooLarge);
    row("redirect to a body without end, interface busy when followed", u"s=302,wait=1000,to="_s + h + u";n=-1"_s, false, busy,
        limit, Outcome::tooLarge, 0, {}, 0, kThinkingStallSeconds);
    row("redirect with a large body", u"s=302,n=2000000,to="_s + h + u";n=100000"_s, false, 0, limit, Outcome::loads, 100000);
    // The rows below go over plain HTTP.
    for (const QString &status : { u"401"_s, u"407"_s }) {
        // A length of 4000 MB stated, and the body then sent.
        row(status.toLatin1() + " with a length of 4000 MB", h + u",s="_s + status + u",n=4194304000,len=1"_s, false, 0, limit,
            Outcome::tooLarge);
        row(status.toLatin1() + " without end", h + u",s="_s + status + u",n=-1"_s, false, 0, limit, Outcome::tooLarge);
    }
    // Never inflated on the interface thread: 4000 MB from 4 KB of brotli; zstd without end, 2 GB for each
    // 64 KB that comes.
    constexpr int bombStallMs = 500;
    row("brotli bomb, interface never held", h + u",n=4194304000,e=br"_s, false, 0, compressed, Outcome::tooLarge, 0, {},
        bombStallMs);
    row("zstd bomb, interface never held", h + u",n=-1,e=zstd"_s, false, 0, compressed, Outcome::tooLarge, 0, {}, bombStallMs);
    // What the process holds stays near the limit (as in every row) even inside one chunk.
    row("one chunk without end (raw, plain HTTP)", h + u",raw=chunk"_s, false, 0, limit, Outcome::tooLarge);
    const QString unreadable = u"Sunucunun yanıtı okunamadı"_s;
    row("status line without end (raw, plain HTTP)", u"raw=status"_s, false, 0, limit, Outcome::fails, 0, unreadable);
    row("header line without end (raw, plain HTTP)", u"raw=line"_s, false, 0, limit, Outcome::fails, 0, unreadable);
    row("header block without end (raw, plain HTTP)", u"raw=block"_s, false, 0, limit, Outcome::fails, 0, unreadable);
    row("chunk-size line without end (raw, plain HTTP)", u"raw=chunkline"_s, false, 0, limit, Outcome::fails, 0, unreadable);
    // Framing costs no memory: a well-formed answer within its limit is read however small its chunks.
    row("a whole answer in 1-byte chunks (plain HTTP)", h + u",n=1000000,ck=1"_s, false, 0, limit, Outcome::loads, 1000000,
        {}, 0, kThinkingStallSeconds);
    // 256 KB of heads never holds the interface thread, however it is split: into 30,000 lines of one
    // field, or into as many fields (more than a head may have). The head's own cost is bounded closer
    // in the service client's test.
    row("30,000 header lines (plain HTTP)", h + u",n=100,len=1,hl=30000"_s, false, 0, limit, Outcome::loads, 100, {},
        bombStallMs, kThinkingStallSeconds);
    row("30,000 header fields (plain HTTP)", h + u",n=100,len=1,hl=30000,hf=30000"_s, false, 0, limit, Outcome::fails, 0,
        unreadable, bombStallMs, kThinkingStallSeconds);
    const QString stopped = u"Sunucu yanıt vermeyi kesti"_s;
    row("silent server", u"silent=1"_s, false, 0, limit, Outcome::fails, 0, stopped);
    row("a byte a second", h + u",n=100000,trickle=1"_s, false, 0, limit, Outcome::fails, 0, stopped);
    // A think longer than the other rows' stall time, well within its own.
    row("answer after a long think", h + u",n=100000,len=1,wait="_s + QString::number(kTestStallSeconds * 1000 + 1000), false,
        0, limit, Outcome::loads, 100000, {}, 0, kThinkingStallSeconds);
}

namespace {

// Sets the stall time of the settings in force, and gives the one it replaces.
qint64 setStallTime(qint64 seconds)
{
    InstallationSettings settings = InstallationSettings::get();
    const qint64 before = settings.beklemeSiniri;
    settings.beklemeSiniri = seconds;
    InstallationSettings::set(settings);
    return before;
}

} // namespace

LoweredStallTime::LoweredStallTime(const TransferRow &row) : m_before(setStallTime(row.stallSeconds)) { }

LoweredStallTime::~LoweredStallTime()
{
    setStallTime(m_before);
}

bool withinStall(const TransferRow &row, const LongestTurn &turn)
{
    return row.stallMs <= 0 || turn.ms() < row.stallMs;
}

TransferRow transferRow()
{
    QFETCH(QString, answer);
    QFETCH(bool, tls);
    QFETCH(int, busyMs);
    QFETCH(qint64, limit);
    QFETCH(Outcome, outcome);
    QFETCH(qint64, bytes);
    QFETCH(QString, failure);
    QFETCH(int, stallMs);
    QFETCH(int, stallSeconds);
    return { answer, tls, busyMs, limit, outcome, bytes, failure, stallMs, stallSeconds };
}

void busyWhenSent(TransferServer &server, const TransferRow &row)
{
    const int busyMs = row.busyMs;
    if (busyMs <= 0)
        return;
    const bool redirect = row.answer.contains(u"to="_s);
    if (redirect) {
        QNetworkReply *reply = nullptr;
        waitUntil([&] {
            const QString host = server.url(QString(), row.tls ? TransferServer::Tls::h2 : TransferServer::Tls::none);
            for (TransferReply *r : TransferReply::running())
                if (r->request().url().toString().startsWith(host))
                    reply = r;
            return reply != nullptr;
        });
        // Once the next hop has been sent: what is queued now runs first.
        if (reply)
            QObject::connect(reply, &QNetworkReply::redirected, reply,
                [busyMs] { QTimer::singleShot(0, [busyMs] { busyInterface(busyMs); }); });
        return;
    }
    if (waitUntil([&] { return !server.requests().isEmpty(); }))
        busyInterface(busyMs);
}

} // namespace testing
