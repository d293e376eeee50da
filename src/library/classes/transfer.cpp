#include "library/classes/transfer.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/transfer.route.h"
#include "platform/curl.calls.h"
#include "program.version.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/mman.h>

using namespace Qt::StringLiterals;

using Failure = TransferReply::Failure;

namespace {

constexpr int kMaxRedirects = BoundedBody::kMaxRedirects;
constexpr int kConnectMs = 30'000;
// Connections to one host at once in each lane, as Qt's manager opened them.
constexpr long kHostConnections = 6;
// The connections each lane keeps, idle ones with those in use: room for two hosts at their full six,
// so that two busy hosts do not close each other's connections between transfers.
constexpr long kKeptConnections = 12;
// A connection idle this long is not used again (its server has often closed it by then), and a lane
// that has run nothing this long closes those it kept.
constexpr long kIdleSeconds = 30;
constexpr long kStallBytesPerSecond = 1024;
// The heads of one answer (its 1xx heads with it), every line counted: curl bounds each line only.
constexpr qint64 kHeadBytes = 256 << 10;
// The fields of one head, repeated ones counted once: the reply's store of them costs a search of
// every field for each one set.
constexpr qsizetype kHeadFields = 100;
// A redirect's body curl may read past, to keep the connection; a longer one (or one of no stated
// length) ends its hop, and the next is sent on a connection of its own.
constexpr qint64 kSkippedBodyBytes = 64 << 10;
// Bytes read allowed past the body's own (chunk-size lines, encoded bytes that give nothing): beyond,
// curl is reading something it never hands over (a chunk-size line without end), and the transfer
// ends. Each piece handed over brings its chunk's framing with it, however small the chunk.
constexpr qint64 kFramingBytes = 64 << 10;
constexpr qint64 kPieceFramingBytes = 64;
// The proxy's answers that ask for credentials (407) a hop may take: each is followed by the request
// sent again with them (two for a scheme of several steps, such as NTLM), then the answer.
constexpr int kProxyChallenges = 3;
// Room a body's buffer is given ahead of its bytes: 64 MB, or as much as it holds once it holds more.
// A stated length is the server's word, not a promise, and room reserved counts where memory is not
// overcommitted.
constexpr qint64 kRoomAheadBytes = 64 << 20;
// The interface thread is told of a body's progress a frame apart at most.
constexpr auto kProgressEvery = std::chrono::milliseconds(16);

std::atomic<qint64> s_memoryForTests = 0;

QByteArray s_trusted; // PEM, interface thread
int s_connectMs = kConnectMs; // interface thread

// A large body is written into memory never touched before, a page fault for each 4 KB page: that
// costs more than the transfer itself. Its buffer asks for huge pages, one fault for each 2 MB. The
// hint covers the pages the buffer spans, no fewer: a block that large is a mapping of its own, and
// a hint on part of it would split it in pieces, which realloc could no longer move whole.
void preferHugePages(const QByteArray &buffer)
{
    constexpr quintptr kHuge = quintptr(2) << 20;
    constexpr quintptr kPage = 4096;
    if (buffer.capacity() < qsizetype(2 * kHuge))
        return;
    const auto begin = quintptr(buffer.constData()) & ~(kPage - 1);
    const auto end = (quintptr(buffer.constData()) + quintptr(buffer.capacity()) + kPage - 1) & ~(kPage - 1);
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure changes nothing
}

// Room for `more` bytes past the body's end, within the limit: it grows fourfold (untouched room costs
// no memory) but never far ahead of its bytes. A body that has filled the room first given (64 MB) grows
// where it is: realloc moves a block that large by its pages, where a copy would write (and fault in)
// all its bytes once more; the new room asks for huge pages before anything is written there. A
// smaller one moves into a new buffer that asks for them before its bytes are copied in. Throws
// std::bad_alloc when memory runs out.
void makeRoom(QByteArray &body, qsizetype more, qint64 limit)
{
    const qsizetype need = body.size() + more;
    if (need <= body.capacity())
        return;
    const qint64 ahead = qint64(body.size()) + std::max<qint64>(kRoomAheadBytes, body.size());
    const qsizetype room = qMax(need, qsizetype(std::min({limit, 4 * qint64(body.capacity()), ahead})));
    if (const qint64 memory = s_memoryForTests; memory > 0 && room > memory)
        throw std::bad_alloc();
    if (body.capacity() >= kRoomAheadBytes) {
        body.reserve(room);
        preferHugePages(body);
        return;
    }
    QByteArray grown;
    grown.reserve(room);
    preferHugePages(grown);
    grown.append(body);
    body.swap(grown);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &url) { return url.port(url.scheme() == u"https"_s ? 443 : 80); };
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

} // namespace

struct TransferReply::Job {
    TransferRequest request;
    long stallSeconds = 120;
    long connectMs = kConnectMs;
    QByteArray trusted;
    QPointer<TransferReply> reply; // interface thread only
    std::mutex sinkMutex; // held while the sink runs: an abort waits for it, then it is not called again
    std::atomic<bool> cancelled = false;
    std::atomic<bool> progressPosted = false;
    std::atomic<qint64> progressReceived = 0;
    std::atomic<qint64> progressTotal = -1;
    std::weak_ptr<Job> self;

    // The worker thread's only.
    CURL *easy = nullptr;
    curl_slist *headerList = nullptr;
    curl_slist *resolveList = nullptr; // the host's addresses, found before the hop
    std::chrono::steady_clock::time_point progressDue; // the next progress is told from then
    std::chrono::steady_clock::time_point connectBy; // of the hop: its route and its connection
    char error[CURL_ERROR_SIZE] = {};
    QUrl current; // of the hop under way
    QByteArray method;
    bool sendsBody = false;
    int redirects = 0;
    bool requestDue = true; // a request may be sent: the first, or the next hop's
    std::optional<QUrl> followHere; // the hop was ended to be followed on a handle of its own
    // The head under way.
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers; // repeated fields joined, as Qt does
    QHash<QByteArray, qsizetype> fieldAt; // of each field's name, in lower case
    qint64 headBytes = 0;
    qint64 stated = -1;
    bool chunked = false;
    bool encoded = false;
    bool inBody = false; // the last answer's head is read: what follows is its body (and trailers)
    qint64 rawBytes = 0; // as read from the connection since the head, framing and all
    qint64 pieces = 0; // handed over since the head
    bool answerBegun = false; // something of the server's answer came on the hop
    bool resent = false; // sent again after a failure that nothing of it reached the server (HTTP/2)
    // The proxy of the hop, and what it said.
    QByteArray proxy; // "http://host:port": "" direct
    bool forwarded = false; // plain HTTP through an HTTP proxy: a 407 is the proxy's
    bool requested = false; // the connection is made (through the tunnel, if any): the request goes
    bool tunnelling = false; // a CONNECT is sent and its tunnel not made
    bool tunnelMade = false;
    int tunnelStatus = 0; // of the proxy's answer to the CONNECT
    bool tunnelBody = false; // that answer's head is read: curl reads past its body a byte at a time
    qint64 tunnelReads = 0; // curl's turns meanwhile, one for each byte at most
    bool credentialsSent = false; // the last request to the proxy carried its credentials
    bool proxyChallenge = false; // the head under way is the proxy's 407: the request did not reach the server
    int proxyChallenges = 0;
    // The answer.
    QByteArray body;
    qint64 received = 0;
    Failure failure = Failure::none;
};

// Lives on the interface thread; the worker's news reach the replies through it, queued.
class TransferHub : public QObject {
public:
    static TransferHub *instance()
    {
        static TransferHub *hub = [] {
            auto *h = new TransferHub;
            h->moveToThread(QCoreApplication::instance()->thread());
            return h;
        }();
        return hub;
    }
    template <class F>
    void post(F &&f)
    {
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
    }
    // From the worker thread: the job's reply hears of it on the interface thread.
    static void head(TransferReply::Job &job);
    static void redirected(TransferReply::Job &job, const QUrl &url);
    static void progress(TransferReply::Job &job);
    static void finished(TransferReply::Job &job, Failure failure, QString detail);
};

namespace {

using JobPtr = std::shared_ptr<TransferReply::Job>;
using Clock = std::chrono::steady_clock;
// Sent with every request: the program and its version.
constexpr char kUserAgent[] = "vorl_rezed/" VORL_VERSION;

// Every reply not yet deleted (interface thread).
QList<TransferReply *> &runningReplies()
{
    static QList<TransferReply *> replies;
    return replies;
}

// What reaches a lane's thread from the others: transfers added and cancelled (the interface thread)
// and routes found (the routes' threads, which may outlast the lane: what comes once it has ended is
// dropped).
struct LaneInbox {
    std::mutex mutex;
    CURLM *multi = nullptr; // woken when something comes in
    bool quit = false;
    std::vector<JobPtr> added;
    std::vector<JobPtr> cancelled;
    std::vector<std::pair<JobPtr, TransferRoute>> routed;

    template <class F>
    void put(F &&f)
    {
        const std::lock_guard lock(mutex);
        if (quit)
            return;
        f(*this);
        platform::curlCalls()->multi_wakeup(multi);
    }
};

// One thread for each lane drives its transfers with curl's multi interface.
class TransferWorker {
public:
    // The lane's, made on first use; none without libcurl, or once the application has ended them.
    static TransferWorker *instance(TransferLane lane)
    {
        static const platform::CurlCalls *const curl = [] {
            const platform::CurlCalls *calls = platform::curlCalls();
            if (calls)
                qAddPostRoutine(&TransferWorker::endAll);
            return calls;
        }();
        TransferWorker *&worker = s_workers[size_t(lane)];
        if (!worker && curl && !s_ended)
            worker = new TransferWorker(*curl);
        return worker;
    }

    void add(const JobPtr &job)
    {
        m_inbox->put([&job](LaneInbox &in) { in.added.push_back(job); });
    }

    void cancel(const JobPtr &job)
    {
        m_inbox->put([&job](LaneInbox &in) { in.cancelled.push_back(job); });
    }

    ~TransferWorker()
    {
        m_inbox->put([](LaneInbox &in) { in.quit = true; });
        m_thread.join();
        for (auto &[easy, job] : m_jobs)
            release(*job);
        m_curl.multi_cleanup(m_multi);
    }

private:
    explicit TransferWorker(const platform::CurlCalls &curl)
        : m_curl(curl)
        , m_multi(newMulti(curl))
        , m_inbox(std::make_shared<LaneInbox>())
    {
        m_inbox->multi = m_multi;
        m_thread = std::thread([this] { run(); });
    }

    // The threads end before the application object goes. As Qt's manager did, transfers still running
    // end first (their waits resume and finish), then every reply goes. Nothing waits for a name
    // lookup under way (see send), so this takes no longer than a turn of each thread.
    static void endAll()
    {
        for (TransferReply *reply : TransferReply::running())
            reply->abort();
        for (TransferReply *reply : QList<TransferReply *>(runningReplies()))
            if (runningReplies().contains(reply))
                delete reply;
        s_ended = true;
        closeTransferRoutes();
        for (TransferWorker *&worker : s_workers)
            delete std::exchange(worker, nullptr);
    }

    static CURLM *newMulti(const platform::CurlCalls &curl)
    {
        CURLM *multi = curl.multi_init();
        if (multi) {
            curl.multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kHostConnections);
            curl.multi_setopt(multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
        }
        return multi;
    }

    // curl closes a kept connection only as a transfer starts: once the lane has run nothing for the
    // idle time, its multi handle goes, and the connections it kept with it.
    void closeIdleConnections()
    {
        const auto now = Clock::now();
        if (!m_jobs.empty() || !m_routing.empty()) {
            m_idleSince = now;
            return;
        }
        if (!m_kept || now - m_idleSince < std::chrono::seconds(kIdleSeconds))
            return;
        CURLM *fresh = newMulti(m_curl);
        if (!fresh)
            return;
        {
            const std::lock_guard lock(m_inbox->mutex); // the others wake the handle up
            m_inbox->multi = fresh;
        }
        m_curl.multi_cleanup(std::exchange(m_multi, fresh));
        m_kept = false;
    }

    void run()
    {
        for (;;) {
            std::vector<JobPtr> added, cancelled;
            std::vector<std::pair<JobPtr, TransferRoute>> routed;
            {
                const std::lock_guard lock(m_inbox->mutex);
                if (m_inbox->quit)
                    return;
                added.swap(m_inbox->added);
                cancelled.swap(m_inbox->cancelled);
                routed.swap(m_inbox->routed);
            }
            for (const JobPtr &job : added)
                if (!job->cancelled)
                    send(job);
            for (auto &[job, route] : routed)
                if (m_routing.erase(job.get()) && !job->cancelled)
                    start(job, route);
            for (const JobPtr &job : cancelled) {
                // One still waiting for its route has no handle: its route is dropped when it comes.
                if (m_routing.erase(job.get()))
                    continue;
                if (job->easy && m_jobs.erase(job->easy)) {
                    m_curl.easy_setopt(job->easy, CURLOPT_FORBID_REUSE, 1L);
                    release(*job);
                }
            }
            endLateRoutes();
            int running = 0;
            m_curl.multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg *message = m_curl.multi_info_read(m_multi, &left))
                if (message->msg == CURLMSG_DONE)
                    done(message->easy_handle, message->data.result);
            closeIdleConnections();
            m_curl.multi_poll(m_multi, nullptr, 0, pollMs(), nullptr);
        }
    }

    // A transfer whose route is not found within the connect limit ends; the lookup goes on for the
    // others waiting for it.
    void endLateRoutes()
    {
        const auto now = Clock::now();
        std::vector<JobPtr> late;
        for (const auto &[j, job] : m_routing)
            if (job->connectBy <= now)
                late.push_back(job);
        for (const JobPtr &job : late) {
            m_routing.erase(job.get());
            if (!job->cancelled)
                endLate(*job);
        }
    }

    static void endLate(TransferReply::Job &j)
    {
        TransferHub::finished(j, Failure::connectTimeout, u"Resolving timed out after %1 milliseconds"_s.arg(j.connectMs));
    }

    // How long the lane may wait for news: a second at most, and no longer than the first route due.
    int pollMs() const
    {
        const auto now = Clock::now();
        qint64 ms = 1000;
        for (const auto &[j, job] : m_routing)
            ms = std::min<qint64>(ms, std::chrono::ceil<std::chrono::milliseconds>(job->connectBy - now).count());
        return int(std::max<qint64>(ms, 0));
    }

    void release(TransferReply::Job &job)
    {
        if (!job.easy)
            return;
        m_curl.multi_remove_handle(m_multi, job.easy);
        m_curl.easy_cleanup(job.easy);
        m_curl.slist_free_all(job.headerList);
        m_curl.slist_free_all(job.resolveList);
        job.easy = nullptr;
        job.headerList = nullptr;
        job.resolveList = nullptr;
    }

    // Sends the job's request to its current address, on a new handle once its route is found. The
    // connect limit counts the route's finding (the name's lookup) too.
    void send(const JobPtr &job)
    {
        TransferReply::Job &j = *job;
        if (j.current.isEmpty()) {
            j.current = j.request.url;
            j.method = j.request.method;
            j.sendsBody = j.request.body.has_value();
        }
        j.connectBy = Clock::now() + std::chrono::milliseconds(j.connectMs);
        m_routing.emplace(&j, job);
        // A transfer ended meanwhile is not kept for its route.
        findTransferRoute(j.current, j.connectBy, [inbox = m_inbox, weak = std::weak_ptr(job)](TransferRoute route) {
            if (JobPtr job = weak.lock())
                inbox->put([&](LaneInbox &in) { in.routed.emplace_back(std::move(job), std::move(route)); });
        });
    }

    // The hop on a handle of its own, once its route is found: curl is given the proxy, the host's
    // addresses and what is left of the connect limit.
    void start(const JobPtr &job, const TransferRoute &route)
    {
        TransferReply::Job &j = *job;
        const qint64 connectMs = std::chrono::ceil<std::chrono::milliseconds>(j.connectBy - Clock::now()).count();
        if (route.failure != Failure::none) {
            // The proxy's name not found: the proxy cannot be reached.
            const bool proxy = route.failure == Failure::hostNotFound && !route.proxy.isEmpty();
            TransferHub::finished(j, proxy ? Failure::proxyUnreachable : route.failure, route.detail);
            return;
        }
        if (connectMs <= 0) {
            endLate(j);
            return;
        }
        CURL *easy = m_curl.easy_init();
        if (!easy) {
            TransferHub::finished(j, Failure::other, u"curl_easy_init"_s);
            return;
        }
        j.easy = easy;
        j.error[0] = 0;
        j.answerBegun = j.requested = j.tunnelling = j.tunnelMade = j.proxyChallenge = false;
        j.proxyChallenges = 0;
        j.proxy = route.proxy;
        j.forwarded = route.proxy.startsWith("http://") && j.current.scheme() == u"http"_s;
        const auto set = m_curl.easy_setopt;
        set(easy, CURLOPT_ERRORBUFFER, j.error);
        set(easy, CURLOPT_NOSIGNAL, 1L);
        set(easy, CURLOPT_BUFFERSIZE, 100L << 10);
        set(easy, CURLOPT_URL, j.current.toEncoded().constData());
        set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        set(easy, CURLOPT_REDIR_PROTOCOLS_STR, j.current.scheme() == u"https"_s ? "https" : "http,https");
        set(easy, CURLOPT_FOLLOWLOCATION, 1L);
        set(easy, CURLOPT_MAXREDIRS, long(kMaxRedirects));
        set(easy, CURLOPT_USERAGENT, kUserAgent);
        // The proxy the system names for the address, as Qt's manager followed it; curl reads nothing of
        // the environment itself (not even no_proxy: the system has applied it).
        set(easy, CURLOPT_PROXY, route.proxy.constData());
        set(easy, CURLOPT_NOPROXY, "");
        if (!route.proxyUser.isEmpty()) {
            set(easy, CURLOPT_PROXYUSERNAME, route.proxyUser.constData());
            set(easy, CURLOPT_PROXYPASSWORD, route.proxyPassword.constData());
            set(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY); // the scheme the proxy asks for
        }
        set(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L); // a tunnel's head is not the answer's
        if (!route.resolve.isEmpty()) {
            j.resolveList = m_curl.slist_append(nullptr, route.resolve.constData());
            set(easy, CURLOPT_RESOLVE, j.resolveList);
        }
        set(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding this libcurl inflates
        // What is left of the connect limit. Should curl ever look a name up itself, a transfer ended
        // meanwhile leaves its resolver thread to end on its own instead of waiting for it.
        set(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectMs));
        set(easy, CURLOPT_QUICK_EXIT, 1L);
        set(easy, CURLOPT_MAXAGE_CONN, kIdleSeconds);
        // A request sent once goes over HTTP/1.1: over HTTP/2 curl 7.88 cannot tell a stream the server
        // refused (it did nothing of it) from one it may have done, and fails some of those it may send
        // again (see done).
        if (j.request.once)
            set(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        // Over TLS a transfer waits for a connection to the host being made, to share it if it speaks
        // HTTP/2 (known from its handshake). Plain HTTP is not multiplexed here, and curl would learn that
        // only from the first answer's head, holding the host's other transfers until then.
        else if (j.current.scheme() == u"https"_s)
            set(easy, CURLOPT_PIPEWAIT, 1L);
        set(easy, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        set(easy, CURLOPT_LOW_SPEED_TIME, j.stallSeconds);
        // TLS 1.2 at least, as Qt's manager asked, whatever a lowered system policy allows.
        set(easy, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
        set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!j.trusted.isEmpty()) {
            curl_blob blob{j.trusted.data(), size_t(j.trusted.size()), CURL_BLOB_COPY};
            set(easy, CURLOPT_CAINFO_BLOB, &blob); // beside the system's folder of certificates
        }
        for (const auto &[name, value] : j.request.headers)
            j.headerList = m_curl.slist_append(j.headerList, QByteArray(name + ": " + value).constData());
        if (j.sendsBody)
            j.headerList = m_curl.slist_append(j.headerList, "Expect:"); // the body goes with the head
        set(easy, CURLOPT_HTTPHEADER, j.headerList);
        if (j.method != "GET" && j.method != "POST")
            set(easy, CURLOPT_CUSTOMREQUEST, j.method.constData());
        if (j.sendsBody) {
            set(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(j.request.body->size()));
            set(easy, CURLOPT_POSTFIELDS, j.request.body->constData());
        } else if (j.method == "POST") {
            set(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
            set(easy, CURLOPT_POSTFIELDS, "");
        } else {
            set(easy, CURLOPT_HTTPGET, 1L);
        }
        set(easy, CURLOPT_HEADERFUNCTION, &TransferWorker::onHeader);
        set(easy, CURLOPT_HEADERDATA, &j);
        set(easy, CURLOPT_WRITEFUNCTION, &TransferWorker::onWrite);
        set(easy, CURLOPT_WRITEDATA, &j);
        set(easy, CURLOPT_PREREQFUNCTION, &TransferWorker::onRequest);
        set(easy, CURLOPT_PREREQDATA, &j);
        set(easy, CURLOPT_NOPROGRESS, 0L);
        set(easy, CURLOPT_XFERINFOFUNCTION, &TransferWorker::onProgress);
        set(easy, CURLOPT_XFERINFODATA, &j);
        // The bytes as read, before the chunks are taken apart: see kFramingBytes.
        set(easy, CURLOPT_VERBOSE, 1L);
        set(easy, CURLOPT_DEBUGFUNCTION, &TransferWorker::onDebug);
        set(easy, CURLOPT_DEBUGDATA, &j);
        m_jobs.emplace(easy, job);
        m_kept = true;
        m_curl.multi_add_handle(m_multi, easy);
    }

    void done(CURL *easy, CURLcode code)
    {
        const auto it = m_jobs.find(easy);
        if (it == m_jobs.end())
            return;
        const JobPtr job = it->second;
        m_jobs.erase(it);
        TransferReply::Job &j = *job;
        const QString detail = QString::fromUtf8(j.error[0] ? j.error : m_curl.easy_strerror(code));
        if (code == CURLE_COULDNT_CONNECT && j.resolveList)
            forgetTransferAddresses(j.resolveList->data); // the host may have moved
        long connectCode = 0; // the proxy's answer to the CONNECT
        m_curl.easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
        release(j);
        if (j.cancelled)
            return;
        if (j.followHere && j.failure == Failure::none) {
            j.current = *std::exchange(j.followHere, std::nullopt);
            j.requestDue = true;
            send(job);
            return;
        }
        // curl 7.88 fails a stream past the last one a server's GOAWAY took as a framing error, where it
        // should send it again (the server did nothing of it; others it sends again itself). A request
        // that may go twice goes once more, on a new handle, when nothing of its answer came.
        if (code == CURLE_HTTP2 && j.failure == Failure::none && !j.request.once && !j.resent && !j.answerBegun) {
            j.resent = true;
            j.requestDue = true;
            send(job);
            return;
        }
        Failure failure = j.failure != Failure::none ? j.failure : failureOf(code, detail);
        if (!j.proxy.isEmpty())
            failure = throughProxy(j, code, connectCode, failure);
        const bool proxyNamed = failure == Failure::proxyAuthentication || failure == Failure::proxyCredentialsRefused;
        TransferHub::finished(j, failure, proxyNamed ? proxyName(j.proxy) : detail);
    }

    // What a failure through a proxy was: the proxy's own, when the tunnel or the connection to it was not
    // made, or it asked for credentials.
    static Failure throughProxy(const TransferReply::Job &j, CURLcode code, long connectCode, Failure failure)
    {
        if (j.proxyChallenge || connectCode == 407) {
            if (failure == Failure::none || failure == Failure::closed || failure == Failure::other)
                return j.credentialsSent ? Failure::proxyCredentialsRefused : Failure::proxyAuthentication;
            return failure;
        }
        if (code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT || code == CURLE_PROXY)
            return Failure::proxyUnreachable;
        // No tunnel made (a CONNECT refused or not answered in time), or no connection to the proxy.
        if (!j.requested && !j.tunnelMade && failure != Failure::cancelled && failure != Failure::tooLarge)
            return Failure::proxyUnreachable;
        return failure;
    }

    // The proxy as the user knows it: its host and port.
    static QString proxyName(const QByteArray &proxy)
    {
        const QString text = QString::fromUtf8(proxy);
        const qsizetype scheme = text.indexOf(u"://"_s);
        return scheme < 0 ? text : text.mid(scheme + 3);
    }

    static Failure failureOf(CURLcode code, const QString &detail)
    {
        switch (code) {
        case CURLE_OK: return Failure::none;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return Failure::hostNotFound;
        case CURLE_COULDNT_CONNECT: return Failure::refused;
        case CURLE_OPERATION_TIMEDOUT:
            return detail.startsWith(u"Operation too slow"_s) ? Failure::stalled : Failure::connectTimeout;
        case CURLE_RECV_ERROR:
            // A chunk size that cannot be read is reported as a failed receive.
            if (detail.contains(u"chunked-encoding"_s))
                return Failure::unreadable;
            return Failure::closed;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_FAIL_REWIND:
        case CURLE_HTTP2_STREAM: return Failure::closed;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_OUT_OF_MEMORY: // a status or header line past curl's bound
            return Failure::unreadable;
        case CURLE_FILESIZE_EXCEEDED: return Failure::tooLarge;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_USE_SSL_FAILED: return Failure::tls;
        case CURLE_TOO_MANY_REDIRECTS: return Failure::tooManyRedirects;
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_WRITE_ERROR: return Failure::cancelled;
        default: return Failure::other;
        }
    }

    // --- curl's callbacks, on this thread ---

    static size_t onHeader(char *data, size_t size, size_t count, void *user)
    {
        auto &j = *static_cast<TransferReply::Job *>(user);
        return guarded(j, size_t(0), [&] { return headerLine(j, data, size * count); });
    }

    static size_t headerLine(TransferReply::Job &j, char *data, size_t length)
    {
        j.headBytes += qint64(length);
        if (j.headBytes > kHeadBytes) {
            j.failure = Failure::unreadable;
            dropConnection(j);
            return 0;
        }
        if (j.inBody)
            return length; // a trailer
        QByteArray line(data, qsizetype(length));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        j.answerBegun = true;
        if (line.startsWith("HTTP/")) {
            // A new head (the next after a 1xx, a redirect's, or the proxy's 407).
            j.proxyChallenge = false;
            j.status = 0;
            j.reason.clear();
            j.headers.clear();
            j.fieldAt.clear();
            j.stated = -1;
            j.chunked = j.encoded = false;
            j.rawBytes = 0;
            j.pieces = 0;
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 2)
                j.status = parts[1].toInt();
            const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
            if (reasonAt > 0)
                j.reason = line.mid(reasonAt + 1).trimmed();
            return length;
        }
        if (line.isEmpty()) {
            if (endOfHead(j))
                return length;
            dropConnection(j);
            return 0;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return length;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        const QByteArray lower = name.toLower();
        if (lower == "content-length") {
            bool ok = false;
            const qint64 stated = value.toLongLong(&ok);
            // A length past what a number holds is past any limit.
            j.stated = ok ? stated : std::numeric_limits<qint64>::max();
        } else if (lower == "transfer-encoding") {
            j.chunked = value.toLower().contains("chunked");
        } else if (lower == "content-encoding") {
            j.encoded = !value.isEmpty() && value.toLower() != "identity";
        }
        // Repeated fields are joined here, once, off the interface thread.
        if (const auto at = j.fieldAt.constFind(lower); at != j.fieldAt.constEnd()) {
            QByteArray &joined = j.headers[*at].second;
            if (!joined.isEmpty())
                joined += ", ";
            joined += value;
        } else if (j.headers.size() == kHeadFields) {
            j.failure = Failure::unreadable;
            dropConnection(j);
            return 0;
        } else {
            j.fieldAt.insert(lower, j.headers.size());
            j.headers.append({name, value});
        }
        return length;
    }

    // Nothing thrown leaves a callback of curl's: an allocation that failed ends the transfer as too
    // large for the memory there is, anything else as a failure of its own.
    template <class Result, class F>
    static Result guarded(TransferReply::Job &j, Result refusal, F &&f)
    {
        try {
            return f();
        } catch (const std::bad_alloc &) {
            j.failure = Failure::tooLarge;
        } catch (...) {
            j.failure = Failure::other;
        }
        j.body = QByteArray();
        dropConnection(j);
        return refusal;
    }

    // A transfer ended before its answer's end does not leave its connection for the next: on HTTP/2 the
    // rest of its stream would still come, and a request on that connection could wait for good.
    static void dropConnection(TransferReply::Job &j)
    {
        platform::curlCalls()->easy_setopt(j.easy, CURLOPT_FORBID_REUSE, 1L);
    }

    // A field of the head under way, by its name in lower case.
    static QByteArray headerOf(const TransferReply::Job &j, const QByteArray &lower)
    {
        const auto at = j.fieldAt.constFind(lower);
        return at == j.fieldAt.constEnd() ? QByteArray() : j.headers[*at].second;
    }

    static bool endOfHead(TransferReply::Job &j)
    {
        if (j.status >= 100 && j.status < 200)
            return true; // the answer's own head follows, counted with this one
        const QByteArray location = headerOf(j, "location");
        if (j.status >= 300 && j.status < 400 && !location.isEmpty())
            return redirect(j, location);
        if (j.status == 407 && j.forwarded) {
            // The proxy's, not the server's: the request did not reach it. curl sends it again with the
            // credentials, skipping this body (the next head is the answer); else this ends the hop.
            j.proxyChallenge = true;
            j.headBytes = 0;
            j.rawBytes = 0;
            j.pieces = 0;
            if (++j.proxyChallenges <= kProxyChallenges)
                j.requestDue = true;
            return true;
        }
        j.inBody = true;
        j.headBytes = 0;
        j.rawBytes = 0;
        j.pieces = 0;
        if (j.stated > j.request.limit) {
            // Said to be past the limit: not read at all.
            j.failure = Failure::tooLarge;
            return false;
        }
        j.progressTotal = j.encoded ? -1 : j.stated;
        // A hint only: the body may end short of it, or grow past it inflated.
        if (!j.request.sink && j.stated > 0)
            makeRoom(j.body, qsizetype(std::min(j.stated, kRoomAheadBytes)), j.request.limit);
        TransferHub::head(j);
        return true;
    }

    static bool redirect(TransferReply::Job &j, const QByteArray &location);

    static size_t onWrite(char *data, size_t size, size_t count, void *user)
    {
        auto &j = *static_cast<TransferReply::Job *>(user);
        const size_t length = size * count;
        if (j.cancelled)
            return 0;
        if (j.proxyChallenge)
            return length; // the proxy's 407, whose credentials go no further: not the answer
        if (j.received + qint64(length) > j.request.limit) {
            j.failure = Failure::tooLarge;
            j.body = QByteArray();
            dropConnection(j);
            return 0;
        }
        return guarded(j, size_t(0), [&]() -> size_t {
            if (j.request.sink) {
                const std::lock_guard lock(j.sinkMutex);
                if (j.cancelled || !j.request.sink(j.status, QByteArrayView(data, qsizetype(length)))) {
                    j.failure = Failure::cancelled;
                    dropConnection(j);
                    return 0;
                }
            } else {
                makeRoom(j.body, qsizetype(length), j.request.limit);
                j.body.append(data, qsizetype(length));
            }
            j.received += qint64(length);
            ++j.pieces;
            j.progressReceived = j.received;
            TransferHub::progress(j);
            return length;
        });
    }

    static int onRequest(void *user, char *, char *, int, int)
    {
        auto &j = *static_cast<TransferReply::Job *>(user);
        if (j.cancelled)
            return CURL_PREREQFUNC_ABORT;
        j.requested = true;
        j.tunnelling = false;
        // curl sends a request again by itself when a kept connection closed before answering: the
        // first may have been done, so a request sent once fails instead. One the proxy answered with
        // 407 did not reach the server: it goes again with the credentials.
        if (j.request.once && !j.requestDue) {
            j.failure = Failure::closed;
            return CURL_PREREQFUNC_ABORT;
        }
        j.requestDue = false;
        if (j.request.sameOrigin) {
            char *url = nullptr;
            if (platform::curlCalls()->easy_getinfo(j.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url
                && !guarded(j, false, [url, &j] { return sameOrigin(j.request.url, QUrl(QString::fromUtf8(url))); })) {
                if (j.failure == Failure::none)
                    j.failure = Failure::otherOrigin;
                return CURL_PREREQFUNC_ABORT;
            }
        }
        return CURL_PREREQFUNC_OK;
    }

    static int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto &j = *static_cast<TransferReply::Job *>(user);
        if (j.cancelled) {
            dropConnection(j);
            return 1;
        }
        if (j.tunnelling) {
            // curl reads the proxy's answer to a CONNECT a byte at a time, in one turn while bytes come,
            // and skips the body of a 407 whole: one without end, sent as fast as it is taken, would
            // hold the lane for good. Its turns are counted, and its time.
            const bool endless = j.tunnelBody && ++j.tunnelReads > kSkippedBodyBytes + kFramingBytes;
            if (endless || Clock::now() >= j.connectBy) {
                if (j.tunnelStatus == 407)
                    j.failure = j.credentialsSent ? Failure::proxyCredentialsRefused : Failure::proxyAuthentication;
                else
                    j.failure = endless ? Failure::proxyUnreachable : Failure::connectTimeout;
                dropConnection(j);
                return 1;
            }
        }
        const qint64 allowed = j.inBody ? j.request.limit + j.request.limit / 8 + kFramingBytes + kPieceFramingBytes * j.pieces
                                        : kSkippedBodyBytes + kFramingBytes;
        if (j.rawBytes > allowed) {
            // A 407's body past what is skipped: the proxy asked for credentials, and that is all.
            j.failure = !j.proxyChallenge ? Failure::unreadable
                : j.credentialsSent       ? Failure::proxyCredentialsRefused
                                          : Failure::proxyAuthentication;
            dropConnection(j);
            return 1;
        }
        return 0;
    }

    static int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
    {
        auto &j = *static_cast<TransferReply::Job *>(user);
        if (type == CURLINFO_DATA_IN) {
            j.rawBytes += qint64(size);
            j.answerBegun = true;
        } else if (type == CURLINFO_HEADER_OUT) {
            sentHead(j, QByteArrayView(data, qsizetype(size)));
        } else if (type == CURLINFO_HEADER_IN) {
            if (j.tunnelling)
                tunnelHead(j, QByteArrayView(data, qsizetype(size)));
            else
                j.answerBegun = true;
        }
        return 0;
    }

    // A request's head as it goes (a piece of it, should curl write it in several): a CONNECT starts a
    // tunnel; whether the proxy's credentials went with it.
    static void sentHead(TransferReply::Job &j, QByteArrayView text)
    {
        const bool connect = text.startsWith("CONNECT ");
        const bool start = connect || text.startsWith(QByteArray(j.method + ' '));
        if (connect) {
            j.tunnelling = true;
            j.tunnelStatus = 0;
            j.tunnelBody = false;
            j.tunnelReads = 0;
        }
        const bool credentials = QByteArray::fromRawData(text.data(), text.size()).toLower().contains("\nproxy-authorization:");
        j.credentialsSent = credentials || (!start && j.credentialsSent);
    }

    // A line of the proxy's answer to the CONNECT: its status, then the end of its head.
    static void tunnelHead(TransferReply::Job &j, QByteArrayView line)
    {
        if (line.startsWith("HTTP/")) {
            const QList<QByteArray> parts = QByteArray::fromRawData(line.data(), line.size()).split(' ');
            j.tunnelStatus = parts.size() >= 2 ? parts[1].toInt() : 0;
        } else if (line == "\r\n" || line == "\n") {
            j.tunnelMade = j.tunnelStatus / 100 == 2;
            j.tunnelling = !j.tunnelMade;
            j.tunnelBody = j.tunnelling;
        }
    }

    const platform::CurlCalls &m_curl;
    CURLM *m_multi; // the worker's; the inbox's copy changes with it, under its mutex
    std::shared_ptr<LaneInbox> m_inbox;
    std::thread m_thread;
    // The worker's only.
    std::unordered_map<CURL *, JobPtr> m_jobs; // on a handle
    std::unordered_map<TransferReply::Job *, JobPtr> m_routing; // waiting for their route
    bool m_kept = false; // the multi handle may keep connections
    Clock::time_point m_idleSince = Clock::now();
    // Interface thread.
    static inline TransferWorker *s_workers[2] = {};
    static inline bool s_ended = false;
};

} // namespace

bool TransferWorker::redirect(TransferReply::Job &j, const QByteArray &location)
{
    const QUrl next = j.current.resolved(QUrl::fromEncoded(location));
    const QString from = j.current.scheme(), to = next.scheme();
    if (j.redirects == kMaxRedirects)
        j.failure = Failure::tooManyRedirects;
    else if ((to != u"http"_s && to != u"https"_s) || (from == u"https"_s && to != u"https"_s))
        j.failure = Failure::insecureRedirect;
    else if (j.request.sameOrigin && !sameOrigin(j.request.url, next))
        j.failure = Failure::otherOrigin; // the token and the body stay with the first origin
    if (j.failure != Failure::none)
        return false;
    ++j.redirects;
    j.headBytes = 0;
    // The method at the next address, as curl chooses it: a 303 asks for a GET, and so do a 301 and a
    // 302 answering a POST.
    const bool toGet = (j.status == 303 && j.method != "GET" && j.method != "HEAD")
        || ((j.status == 301 || j.status == 302) && j.method == "POST");
    // curl would keep a method of the request's own (PUT, DELETE) where it changes to GET.
    const bool ownMethod = j.method != "GET" && j.method != "POST";
    if (toGet) {
        j.method = "GET";
        j.sendsBody = false;
    }
    TransferHub::redirected(j, next);
    // curl reads the body of a redirect it follows to its end, to keep the connection: only a short one
    // of stated length is left to it, and only to the same origin (another's route, its proxy and its
    // host's addresses, is found first).
    const bool shortBody = j.stated >= 0 && j.stated <= kSkippedBodyBytes && !j.chunked;
    if (shortBody && !(ownMethod && toGet) && sameOrigin(j.current, next)) {
        j.current = next;
        j.requestDue = true;
        return true;
    }
    j.followHere = next; // this hop ends now (its connection is not kept)
    return false;
}

void TransferHub::head(TransferReply::Job &j)
{
    const std::shared_ptr<TransferReply::Job> job = j.self.lock();
    instance()->post([job, status = j.status, reason = j.reason, headers = j.headers, url = j.current] {
        if (TransferReply *reply = job->reply)
            reply->onHead(status, reason, headers, url);
    });
}

void TransferHub::redirected(TransferReply::Job &j, const QUrl &url)
{
    const std::shared_ptr<TransferReply::Job> job = j.self.lock();
    instance()->post([job, url] {
        if (TransferReply *reply = job->reply)
            reply->onRedirected(url);
    });
}

// A body that comes fast in small pieces (inflated, or over TLS: 16 KB each) would wake the interface
// thread for each of them: it is told a frame apart at most, and the reply's end tells the last count.
void TransferHub::progress(TransferReply::Job &j)
{
    const auto now = std::chrono::steady_clock::now();
    if (now < j.progressDue || j.progressPosted.exchange(true))
        return; // too soon, or the last one is not taken yet: it will read the count then
    j.progressDue = now + kProgressEvery;
    const std::shared_ptr<TransferReply::Job> job = j.self.lock();
    instance()->post([job] {
        job->progressPosted = false;
        if (TransferReply *reply = job->reply)
            reply->onProgress(job->progressReceived, job->progressTotal);
    });
}

void TransferHub::finished(TransferReply::Job &j, Failure failure, QString detail)
{
    // An inflated body grew by halves: what it did not fill goes back (here, off the interface thread).
    if (j.body.capacity() - j.body.size() > j.body.size() / 8) {
        try {
            j.body.squeeze();
        } catch (const std::bad_alloc &) {
            // kept as it is
        }
    }
    const std::shared_ptr<TransferReply::Job> job = j.self.lock();
    instance()->post([job, failure, detail, body = std::exchange(j.body, QByteArray()), received = j.received]() mutable {
        if (TransferReply *reply = job->reply)
            reply->onFinished(failure, detail, std::move(body), received);
    });
}

// --- the reply ---

TransferReply *TransferReply::start(TransferRequest request)
{
    return new TransferReply(std::move(request));
}

TransferReply::TransferReply(TransferRequest &&request)
    : QNetworkReply(nullptr)
    , m_job(std::make_shared<Job>())
    , m_reader(new BoundedBody(this, request.limit))
{
    QNetworkRequest shown(request.url);
    for (const auto &[name, value] : request.headers)
        shown.setRawHeader(name, value);
    setRequest(shown);
    const QByteArray &method = request.method;
    setOperation(method == "GET"    ? QNetworkAccessManager::GetOperation
            : method == "POST"      ? QNetworkAccessManager::PostOperation
            : method == "PUT"       ? QNetworkAccessManager::PutOperation
            : method == "DELETE"    ? QNetworkAccessManager::DeleteOperation
                                    : QNetworkAccessManager::CustomOperation);
    setUrl(request.url);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    runningReplies().append(this);

    m_job->self = m_job;
    m_job->request = std::move(request);
    m_job->reply = this;
    m_job->stallSeconds = long(qMax<qint64>(1, InstallationSettings::get().beklemeSiniri));
    m_job->connectMs = s_connectMs;
    m_job->trusted = s_trusted;
    TransferHub::instance();
    if (TransferWorker *worker = TransferWorker::instance(m_job->request.lane))
        worker->add(m_job);
    else // told on the next turn, as any end
        QMetaObject::invokeMethod(this, [this] { end(Failure::other, u"libcurl yüklenemedi"_s); }, Qt::QueuedConnection);
}

TransferReply::~TransferReply()
{
    runningReplies().removeOne(this);
    if (!isFinished()) {
        {
            const std::lock_guard lock(m_job->sinkMutex);
            m_job->cancelled = true;
        }
        if (TransferWorker *worker = TransferWorker::instance(m_job->request.lane))
            worker->cancel(m_job);
    }
}

void TransferReply::abort()
{
    if (isFinished())
        return;
    {
        const std::lock_guard lock(m_job->sinkMutex);
        m_job->cancelled = true;
    }
    if (TransferWorker *worker = TransferWorker::instance(m_job->request.lane))
        worker->cancel(m_job);
    end(Failure::cancelled, u"Operation canceled"_s);
}

QByteArray TransferReply::userAgent()
{
    return kUserAgent;
}

QList<TransferReply *> TransferReply::running()
{
    QList<TransferReply *> out;
    for (TransferReply *reply : std::as_const(runningReplies()))
        if (!reply->isFinished())
            out.append(reply);
    return out;
}

void TransferReply::setMemoryForTests(qint64 bytes)
{
    s_memoryForTests = bytes;
}

void TransferReply::trustCertificates(const QByteArray &pem)
{
    s_trusted += pem;
    if (!s_trusted.endsWith('\n'))
        s_trusted += '\n';
}

int TransferReply::setConnectLimitForTests(int ms)
{
    return std::exchange(s_connectMs, ms);
}

void TransferReply::onHead(int status, QByteArray reason, QList<QPair<QByteArray, QByteArray>> headers, QUrl url)
{
    if (isFinished())
        return;
    setUrl(url);
    // Each field once, repeated ones already joined: setting one searches every field set before.
    for (const auto &[name, value] : headers)
        setRawHeader(name, value);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
    for (const auto &[name, value] : headers) {
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            setHeader(QNetworkRequest::ContentTypeHeader, value);
        else if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            setHeader(QNetworkRequest::ContentLengthHeader, value.toLongLong());
    }
    Q_EMIT metaDataChanged();
}

void TransferReply::onRedirected(const QUrl &url)
{
    if (!isFinished())
        Q_EMIT redirected(url);
}

void TransferReply::onProgress(qint64 received, qint64 total)
{
    if (isFinished())
        return;
    m_progressShown = received;
    Q_EMIT downloadProgress(received, total);
}

void TransferReply::onFinished(Failure failure, QString detail, QByteArray body, qint64 received)
{
    if (isFinished())
        return;
    m_reader->m_received = received;
    if (failure == Failure::tooLarge)
        m_reader->m_tooLarge = true;
    else
        m_reader->m_bytes = std::move(body);
    if (failure == Failure::none && received != m_progressShown)
        Q_EMIT downloadProgress(received, m_job->progressTotal); // the last count, not told yet
    end(failure, detail);
}

void TransferReply::end(Failure failure, const QString &detail)
{
    m_failure = failure;
    m_detail = detail;
    NetworkError error = NoError;
    switch (failure) {
    case Failure::none: error = BoundedBody::errorOfStatus(attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()); break;
    case Failure::tooLarge:
    case Failure::cancelled: error = OperationCanceledError; break;
    case Failure::stalled:
    case Failure::connectTimeout: error = TimeoutError; break;
    case Failure::refused: error = ConnectionRefusedError; break;
    case Failure::hostNotFound: error = HostNotFoundError; break;
    case Failure::closed: error = RemoteHostClosedError; break;
    case Failure::unreadable: error = ProtocolFailure; break;
    case Failure::tls: error = SslHandshakeFailedError; break;
    case Failure::proxyUnreachable: error = ProxyConnectionRefusedError; break;
    case Failure::proxyAuthentication:
    case Failure::proxyCredentialsRefused: error = ProxyAuthenticationRequiredError; break;
    case Failure::tooManyRedirects: error = TooManyRedirectsError; break;
    case Failure::insecureRedirect:
    case Failure::otherOrigin: error = InsecureRedirectError; break;
    case Failure::other: error = UnknownNetworkError; break;
    }
    if (error != NoError) {
        setError(error, failure == Failure::none ? attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : failureText());
        Q_EMIT errorOccurred(error);
    }
    setFinished(true);
    Q_EMIT readChannelFinished();
    Q_EMIT finished();
}

QString TransferReply::failureText() const
{
    switch (m_failure) {
    case Failure::none: return QString();
    case Failure::tooLarge: return BoundedBody::tooLargeText(m_reader->limit());
    case Failure::stalled: return u"Sunucu yanıt vermeyi kesti"_s;
    case Failure::connectTimeout: return u"Bağlantı zaman aşımına uğradı"_s;
    case Failure::refused: return u"Bağlantı reddedildi"_s;
    case Failure::hostNotFound: return u"Sunucu bulunamadı"_s;
    case Failure::closed: return u"Bağlantı kapandı"_s;
    case Failure::unreadable: return u"Sunucunun yanıtı okunamadı"_s;
    case Failure::tls: return u"Güvenli bağlantı kurulamadı"_s;
    case Failure::proxyUnreachable: return u"Vekil sunucuya bağlanılamadı"_s;
    case Failure::proxyAuthentication: return u"Vekil sunucu (%1) kullanıcı adı ve parola istiyor"_s.arg(m_detail);
    case Failure::proxyCredentialsRefused: return u"Vekil sunucu (%1) kullanıcı adını veya parolayı kabul etmedi"_s.arg(m_detail);
    case Failure::tooManyRedirects: return u"Bağlantı hatası (çok fazla yönlendirme)"_s;
    case Failure::insecureRedirect: return u"Bağlantı hatası (güvensiz yönlendirme)"_s;
    case Failure::otherOrigin: return u"Bağlantı hatası (başka sunucuya yönlendirme)"_s;
    case Failure::cancelled: return u"İşlem iptal edildi"_s;
    case Failure::other: break;
    }
    return u"Bağlantı hatası (%1)"_s.arg(m_detail);
}
