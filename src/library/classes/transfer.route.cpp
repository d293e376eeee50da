#include "library/classes/transfer.route.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkProxyFactory>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
// How long an answer of a lookup is used, as curl's cache and Qt's kept one.
constexpr auto kAnswerKept = std::chrono::seconds(60);
// The port curl connects to on a proxy that names none.
constexpr quint16 kProxyPort = 1080;
// Names kept past this many: those whose answer is old go.
constexpr qsizetype kNamesKept = 256;

struct Asked {
    QUrl url;
    Clock::time_point wantedUntil;
    std::function<void(TransferRoute)> found;
};

// A route waiting for the lookup of its host.
struct Waiter {
    TransferRoute route;
    QByteArray host;
    quint16 port = 0;
    Clock::time_point wantedUntil;
    std::function<void(TransferRoute)> found;
};

struct Name {
    bool looking = false;
    bool queued = false; // waits for a thread to look it up
    QByteArray addresses; // "a,b,[c]": the last answer
    Clock::time_point keptUntil;
    std::vector<Waiter> waiters;
};

// Curl looks up no address and no localhost name (it knows their addresses): nor is either looked up here.
bool needsLookup(const QString &host)
{
    if (!QHostAddress(host).isNull())
        return false;
    const QString lower = host.toLower();
    return lower != u"localhost"_s && !lower.endsWith(u".localhost"_s);
}

// A host name in its ASCII form, as curl is given it in an address; an address as it is.
QString asciiHost(const QString &host)
{
    const QByteArray ace = QUrl::toAce(host);
    return ace.isEmpty() ? host : QString::fromLatin1(ace);
}

// The value of the first of the variables that is set (set and empty counts, as libproxy reads them).
std::optional<QString> firstSet(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
    return std::nullopt;
}

// An entry of no_proxy, as libproxy reads it: ":port" ends it only where that is a number.
std::pair<QString, int> entryAndPort(const QString &entry)
{
    const qsizetype colon = entry.lastIndexOf(u':');
    bool number = false;
    const int port = colon < 0 ? 0 : entry.mid(colon + 1).toInt(&number);
    return number ? std::pair(entry.left(colon), port) : std::pair(entry, 0);
}

// Whether an entry of no_proxy names the host: "name" that name, ".name" and "*.name" the names under
// it, "*name" the names ending so, "<local>" a name without a dot; an address, or a network as
// "address/bits" or "address/mask", the addresses in it. ":port" after a name or an IPv4 entry narrows it
// to that port.
bool names(const QString &entry, const QString &host, int port)
{
    if (entry == u"<local>"_s)
        return !host.contains(u'.');
    const QHostAddress address(host);
    const auto subnet = QHostAddress::parseSubnet(entry);
    if (subnet.first.protocol() != QAbstractSocket::UnknownNetworkLayerProtocol)
        return address.isInSubnet(subnet);
    const auto [name, only] = entryAndPort(entry);
    if (only != 0 && only != port)
        return false;
    const auto ipv4 = QHostAddress::parseSubnet(name);
    if (only != 0 && ipv4.first.protocol() == QAbstractSocket::IPv4Protocol)
        return address.isInSubnet(ipv4);
    if (name == host)
        return true;
    const QStringView under = name.startsWith(u'*') ? QStringView(name).mid(1) : QStringView(name);
    return (name.startsWith(u'.') || name.startsWith(u'*')) && !under.isEmpty() && host.endsWith(under);
}

// Qt's system proxy answered loopback and localhost direct, asking no one.
bool local(const QString &host)
{
    return host == u"localhost"_s || host.startsWith(u"localhost."_s) || QHostAddress(host).isLoopback();
}

// The proxies the environment names for the address, as libproxy read them for Qt (https_proxy, else
// http_proxy; no_proxy; a list starting with "-" names the hosts that go through the proxy), read with
// no name looked up: nothing where it names none, or where it names a proxy script (the system then
// answers). Entries are taken whole, in any case, and an IPv6 entry names its addresses.
std::optional<QList<QNetworkProxy>> environmentProxies(const QUrl &url)
{
    if (!QNetworkProxyFactory::usesSystemConfiguration())
        return std::nullopt; // the application's own setting
    const bool tls = url.scheme() == u"https"_s;
    std::optional<QString> named = tls ? firstSet({ "https_proxy", "HTTPS_PROXY" }) : std::nullopt;
    if (!named)
        named = firstSet({ "http_proxy", "HTTP_PROXY" });
    if (!named || named->startsWith(u"pac+"_s) || named->startsWith(u"wpad:"_s))
        return std::nullopt;
    const QList<QNetworkProxy> direct { QNetworkProxy(QNetworkProxy::NoProxy) };
    const QString host = url.host(QUrl::EncodeUnicode).toLower();
    if (local(host))
        return direct;
    QString list = firstSet({ "no_proxy", "NO_PROXY" }).value_or(QString()).trimmed();
    const bool inverted = list.startsWith(u'-');
    if (inverted)
        list.remove(0, 1);
    const int port = url.port(tls ? 443 : 80);
    const QStringList entries = list.split(u',', Qt::SkipEmptyParts);
    const bool listed = std::any_of(
        entries.begin(), entries.end(), [&](const QString &entry) { return names(entry.trimmed().toLower(), host, port); });
    if (listed != inverted)
        return direct;
    // As Qt took libproxy's answer: an HTTP or SOCKS proxy (or FTP's, which serves no address here).
    const QUrl proxy(*named);
    const QString scheme = proxy.scheme().toLower();
    QNetworkProxy::ProxyType type = QNetworkProxy::NoProxy;
    if (scheme == u"http"_s)
        type = QNetworkProxy::HttpProxy;
    else if (scheme == u"socks"_s || scheme == u"socks5"_s)
        type = QNetworkProxy::Socks5Proxy;
    else if (scheme == u"ftp"_s)
        type = QNetworkProxy::FtpCachingProxy;
    if (type == QNetworkProxy::NoProxy || proxy.host().isEmpty())
        return direct;
    return QList<QNetworkProxy> { QNetworkProxy(type, proxy.host(), quint16(proxy.port(0)), proxy.userName(), proxy.password()),
        QNetworkProxy(QNetworkProxy::NoProxy) };
}

// The proxy Qt's manager used for the address: the first of the list that serves, a caching HTTP
// proxy for plain HTTP, else one that tunnels (an HTTP proxy by CONNECT, SOCKS 5) or none.
QNetworkProxy chosen(const QUrl &url, const QList<QNetworkProxy> &proxies)
{
    const bool tls = url.scheme() == u"https"_s;
    for (const QNetworkProxy &proxy : proxies) {
        const bool http = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
        if ((!tls && http && proxy.isCachingProxy()) || proxy.isTransparentProxy())
            return proxy;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy); // the system's list ends with it
}

QString bracketed(const QString &host)
{
    return host.contains(u':') ? u'[' + host + u']' : host;
}

class Routes {
public:
    // Never destroyed: lookups left running use it to their end.
    static Routes &instance()
    {
        static Routes *const routes = new Routes;
        return *routes;
    }

    void find(const QUrl &url, Clock::time_point wantedUntil, std::function<void(TransferRoute)> found)
    {
        std::unique_lock lock(m_mutex);
        if (m_closed)
            return;
        if (!m_routingThread) {
            if (!started([this] { routeAsked(); })) {
                lock.unlock();
                found(unfound(u"no thread to find the route"_s));
                return;
            }
            m_routingThread = true;
        }
        m_asked.push_back({ url, wantedUntil, std::move(found) });
        m_askedChanged.notify_all();
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_asked.clear();
        m_askSystem.clear();
        m_askedChanged.notify_all();
    }

private:
    // One thread routes what is asked, in turn: the environment is read here; the system's answer is
    // asked for on a thread of its own (Qt asks libproxy one at a time anyway, and a proxy script that
    // takes long holds up only the routes the system answers).
    void routeAsked()
    {
        while (std::optional<std::vector<Asked>> asked = taken(m_asked)) {
            std::vector<Asked> forSystem;
            for (Asked &a : *asked) {
                if (std::optional<QList<QNetworkProxy>> proxies = environmentProxies(a.url))
                    route(a, chosen(a.url, *proxies));
                else
                    forSystem.push_back(std::move(a));
            }
            if (!forSystem.empty())
                toSystem(std::move(forSystem));
        }
    }

    // What is asked of a thread, once there is some; nothing once the routes are closed.
    std::optional<std::vector<Asked>> taken(std::vector<Asked> &queue)
    {
        std::unique_lock lock(m_mutex);
        m_askedChanged.wait(lock, [&] { return m_closed || !queue.empty(); });
        if (m_closed)
            return std::nullopt;
        return std::exchange(queue, {});
    }

    void toSystem(std::vector<Asked> asked)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_closed)
                return;
            if (!m_systemThread)
                m_systemThread = started([this] { askSystem(); });
            if (m_systemThread) {
                std::move(asked.begin(), asked.end(), std::back_inserter(m_askSystem));
                m_askedChanged.notify_all();
                return;
            }
        }
        for (Asked &a : asked)
            a.found(unfound(u"no thread to ask for the proxy"_s));
    }

    // The addresses asked for at once from one origin share one answer.
    void askSystem()
    {
        while (std::optional<std::vector<Asked>> asked = taken(m_askSystem)) {
            QHash<QString, QNetworkProxy> proxies;
            for (Asked &a : *asked) {
                const QString origin = a.url.scheme() + u"://"_s + a.url.authority();
                auto it = proxies.constFind(origin);
                if (it == proxies.constEnd())
                    it = proxies.insert(origin, chosen(a.url, QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(a.url))));
                route(a, *it);
            }
        }
    }

    void route(Asked &asked, const QNetworkProxy &proxy)
    {
        TransferRoute route;
        QString host;
        quint16 port = 0;
        if (proxy.type() == QNetworkProxy::NoProxy) {
            host = asked.url.host(QUrl::EncodeUnicode);
            port = quint16(asked.url.port(asked.url.scheme() == u"https"_s ? 443 : 80));
        } else {
            host = asciiHost(proxy.hostName());
            port = proxy.port() ? proxy.port() : kProxyPort;
            const QString scheme = proxy.type() == QNetworkProxy::Socks5Proxy ? u"socks5h"_s : u"http"_s;
            route.proxy = (scheme + u"://"_s + bracketed(host) + u':' + QString::number(port)).toUtf8();
            route.proxyUser = proxy.user().toUtf8();
            route.proxyPassword = proxy.password().toUtf8();
        }
        if (!needsLookup(host)) {
            asked.found(std::move(route));
            return;
        }
        lookUp(Waiter { std::move(route), host.toLower().toUtf8(), port, asked.wantedUntil, std::move(asked.found) });
    }

    void lookUp(Waiter waiter)
    {
        std::unique_lock lock(m_mutex);
        forgetOldNames();
        Name &name = m_names[waiter.host];
        if (!name.looking && !name.queued && Clock::now() < name.keptUntil) {
            const QByteArray addresses = name.addresses;
            lock.unlock();
            deliver(std::move(waiter), addresses);
            return;
        }
        name.waiters.push_back(std::move(waiter));
        if (name.looking || name.queued)
            return;
        const QByteArray host = name.waiters.back().host;
        name.queued = true;
        m_queue.push_back(host);
        if (m_lookupThreads >= kLookupThreads)
            return;
        if (started([this] { lookUpQueued(); })) {
            ++m_lookupThreads;
        } else if (m_lookupThreads == 0) {
            // None to look it up: every name waiting fails.
            std::deque<QByteArray> queue;
            queue.swap(m_queue);
            lock.unlock();
            for (const QByteArray &queued : queue)
                lookedUp(queued, {});
        }
    }

    // A lookup thread takes the names waiting, in turn, until none waits: a name whose transfers have
    // all passed their time is dropped untried.
    void lookUpQueued()
    {
        for (;;) {
            QByteArray host;
            {
                const std::lock_guard lock(m_mutex);
                const auto now = Clock::now();
                while (host.isEmpty() && !m_queue.empty()) {
                    Name &name = m_names[m_queue.front()];
                    std::erase_if(name.waiters, [now](const Waiter &w) { return w.wantedUntil <= now; });
                    name.queued = false;
                    name.looking = !name.waiters.empty();
                    if (name.looking)
                        host = m_queue.front();
                    m_queue.pop_front();
                }
                if (host.isEmpty()) {
                    --m_lookupThreads;
                    return;
                }
            }
            lookedUp(host, addressesOf(host));
        }
    }

    void forgetOldNames()
    {
        if (m_names.size() <= kNamesKept)
            return;
        const auto now = Clock::now();
        m_names.removeIf(
            [now](QHash<QByteArray, Name>::iterator it) { return !it->looking && !it->queued && it->keptUntil <= now; });
    }

    // A thread of its own for the work, left to end on its own; false when none can be started.
    template <class F> static bool started(F &&work)
    {
        try {
            std::thread(std::forward<F>(work)).detach();
            return true;
        } catch (const std::system_error &) {
            return false;
        }
    }

    static TransferRoute unfound(const QString &detail)
    {
        TransferRoute route;
        route.failure = TransferReply::Failure::other;
        route.detail = detail;
        return route;
    }

    // The addresses of the name, as curl's RESOLVE option takes them: "" when it has none.
    static QByteArray addressesOf(const QByteArray &host)
    {
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0)
            return {};
        QList<QByteArray> addresses;
        for (const addrinfo *a = found; a; a = a->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            QByteArray address;
            if (a->ai_family == AF_INET) {
                inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr, text, sizeof text);
                address = text;
            } else if (a->ai_family == AF_INET6) {
                const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(a->ai_addr);
                if (in6->sin6_scope_id != 0)
                    continue; // a link-local address names its interface, which the option cannot say
                inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
                address = '[' + QByteArray(text) + ']';
            }
            if (!address.isEmpty() && !addresses.contains(address))
                addresses.append(address);
        }
        freeaddrinfo(found);
        return addresses.join(',');
    }

    void lookedUp(const QByteArray &host, const QByteArray &addresses)
    {
        std::vector<Waiter> waiters;
        {
            const std::lock_guard lock(m_mutex);
            Name &name = m_names[host];
            name.looking = false;
            name.queued = false;
            name.addresses = addresses;
            name.keptUntil = addresses.isEmpty() ? Clock::time_point() : Clock::now() + kAnswerKept;
            waiters.swap(name.waiters);
        }
        for (Waiter &waiter : waiters)
            deliver(std::move(waiter), addresses);
    }

    static void deliver(Waiter waiter, const QByteArray &addresses)
    {
        TransferRoute &route = waiter.route;
        if (addresses.isEmpty()) {
            route.failure = TransferReply::Failure::hostNotFound;
            route.detail = u"Could not resolve host: "_s + QString::fromUtf8(waiter.host);
        } else {
            route.resolve = waiter.host + ':' + QByteArray::number(waiter.port) + ':' + addresses;
        }
        waiter.found(std::move(route));
    }

    std::mutex m_mutex;
    std::condition_variable m_askedChanged;
    std::vector<Asked> m_asked; // for the routing thread
    std::vector<Asked> m_askSystem; // for the thread asking the system
    bool m_routingThread = false;
    bool m_systemThread = false;
    bool m_closed = false;
    QHash<QByteArray, Name> m_names;
    std::deque<QByteArray> m_queue; // names waiting for a lookup thread
    int m_lookupThreads = 0;
};

} // namespace

void findTransferRoute(
    const QUrl &url, std::chrono::steady_clock::time_point wantedUntil, std::function<void(TransferRoute)> found)
{
    Routes::instance().find(url, wantedUntil, std::move(found));
}

void closeTransferRoutes()
{
    Routes::instance().close();
}
