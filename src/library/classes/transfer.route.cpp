#include "library/classes/transfer.route.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkProxyFactory>

#include <chrono>
#include <condition_variable>
#include <mutex>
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
    std::function<void(TransferRoute)> found;
};

// A route waiting for the lookup of its host.
struct Waiter {
    TransferRoute route;
    QByteArray host;
    quint16 port = 0;
    std::function<void(TransferRoute)> found;
};

struct Name {
    bool looking = false;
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

// The proxy Qt's manager used for the address: the first of the system's list that serves, a caching
// HTTP proxy for plain HTTP, else one that tunnels (an HTTP proxy by CONNECT, SOCKS 5) or none.
QNetworkProxy proxyFor(const QUrl &url)
{
    const bool tls = url.scheme() == u"https"_s;
    for (const QNetworkProxy &proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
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

    void find(const QUrl &url, std::function<void(TransferRoute)> found)
    {
        std::unique_lock lock(m_mutex);
        if (m_closed)
            return;
        if (!m_askingThread) {
            if (!started([this] { ask(); })) {
                lock.unlock();
                found(unfound(u"no thread to ask for the proxy"_s));
                return;
            }
            m_askingThread = true;
        }
        m_asked.push_back({ url, std::move(found) });
        m_askedChanged.notify_one();
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_asked.clear();
        m_askedChanged.notify_one();
    }

private:
    // One thread asks for the proxies, in turn: Qt asks libproxy one at a time anyway, and a proxy
    // script that takes long holds up only the routes still to be found, never a transfer under way.
    // The addresses asked for at once from one origin share one answer.
    void ask()
    {
        for (;;) {
            std::vector<Asked> asked;
            {
                std::unique_lock lock(m_mutex);
                m_askedChanged.wait(lock, [this] { return m_closed || !m_asked.empty(); });
                if (m_closed)
                    return;
                asked.swap(m_asked);
            }
            QHash<QString, QNetworkProxy> proxies;
            for (Asked &a : asked) {
                const QString origin = a.url.scheme() + u"://"_s + a.url.authority();
                auto it = proxies.constFind(origin);
                if (it == proxies.constEnd())
                    it = proxies.insert(origin, proxyFor(a.url));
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
        lookUp(Waiter { std::move(route), host.toLower().toUtf8(), port, std::move(asked.found) });
    }

    void lookUp(Waiter waiter)
    {
        std::unique_lock lock(m_mutex);
        forgetOldNames();
        Name &name = m_names[waiter.host];
        if (!name.looking && Clock::now() < name.keptUntil) {
            const QByteArray addresses = name.addresses;
            lock.unlock();
            deliver(std::move(waiter), addresses);
            return;
        }
        name.waiters.push_back(std::move(waiter));
        if (name.looking)
            return;
        const QByteArray host = name.waiters.back().host;
        name.looking = started([this, host] { lookedUp(host, addressesOf(host)); });
        if (!name.looking) {
            lock.unlock();
            lookedUp(host, {});
        }
    }

    void forgetOldNames()
    {
        if (m_names.size() <= kNamesKept)
            return;
        const auto now = Clock::now();
        m_names.removeIf([now](QHash<QByteArray, Name>::iterator it) { return !it->looking && it->keptUntil <= now; });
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
    std::vector<Asked> m_asked;
    bool m_askingThread = false;
    bool m_closed = false;
    QHash<QByteArray, Name> m_names;
};

} // namespace

void findTransferRoute(const QUrl &url, std::function<void(TransferRoute)> found)
{
    Routes::instance().find(url, std::move(found));
}

void closeTransferRoutes()
{
    Routes::instance().close();
}
