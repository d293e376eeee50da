#include "support/cafe.printers.h"

#include "library/classes/cafe.yazici.servisi.h"
#include "servis/demo.store.h"

#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing {

namespace {

void closeAll(QList<int> &fds)
{
    for (int fd : fds)
        ::close(fd);
    fds.clear();
}

// A socket bound to the printer's port of this address; false when the port is taken there.
bool bindPort(const QString &ip, bool reuse, QList<int> &fds, sockaddr_in &addr)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    fds.append(fd);
    const int on = 1;
    if (reuse)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(CafeYaziciServisi::kPort);
    return ::inet_pton(AF_INET, ip.toLatin1().constData(), &addr.sin_addr) == 1
        && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
}

// An absent printer: the port bound without SO_REUSEADDR and without a listener, so a connection is
// refused and no other listener can take the port meanwhile.
bool absentPrinter(const QString &ip, QList<int> &fds)
{
    QList<int> mine;
    sockaddr_in addr;
    if (!bindPort(ip, false, mine, addr)) {
        closeAll(mine);
        return false;
    }
    fds += mine;
    return true;
}

// A listening socket whose queue is full: a further connect is never accepted and runs into its
// time-out, as a printer that hangs does.
bool hungPrinter(const QString &ip, QList<int> &fds)
{
    QList<int> mine;
    sockaddr_in addr;
    bool ok = bindPort(ip, true, mine, addr) && ::listen(mine.front(), 0) == 0;
    // Fill the queue: backlog 0 takes one connection, and nobody accepts it.
    for (int i = 0; ok && i < 2; ++i) {
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ok = c >= 0;
        if (ok) {
            mine.append(c);
            ::connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        }
    }
    if (!ok) {
        closeAll(mine);
        return false;
    }
    fds += mine;
    return true;
}

} // namespace

QString onFreeLoopback(const std::function<bool(const QString &address)> &take)
{
    QRandomGenerator *g = QRandomGenerator::global();
    for (int i = 0; i < 100; ++i) {
        const QString ip = QStringLiteral("127.%1.%2.%3").arg(g->bounded(1, 255)).arg(g->bounded(0, 256)).arg(g->bounded(1, 255));
        if (take(ip))
            return ip;
    }
    return {};
}

CafePrinters::~CafePrinters()
{
    release();
}

void CafePrinters::release()
{
    m_printers.clear();
    m_ips.clear();
    closeAll(m_sockets);
}

bool CafePrinters::install(servis::StandInService &service, const QList<CafePrinter> &printers)
{
    release();
    servis::DemoStore &store = service.store();
    store.table(u"CrYazici"_s) = JsonArray {};
    bool ok = true;
    for (const CafePrinter &p : printers) {
        QString ip;
        if (p.mode == CafePrinter::Mode::listens) {
            ip = onFreeLoopback([&](const QString &address) {
                auto printer = std::make_unique<servis::EscPosPrinter>();
                if (!printer->listen(CafeYaziciServisi::kPort, address))
                    return false;
                m_printers[p.id] = std::move(printer);
                return true;
            });
        } else if (p.mode == CafePrinter::Mode::absent) {
            ip = onFreeLoopback([&](const QString &address) { return absentPrinter(address, m_sockets); });
        } else {
            ip = onFreeLoopback([&](const QString &address) { return hungPrinter(address, m_sockets); });
        }
        ok = !ip.isEmpty() && ok;
        m_ips[p.id] = ip;
        JsonObject row;
        row["id"] = p.id;
        row["yaziciAdi"] = json::fromQString(p.name);
        row["yaziciIp"] = json::fromQString(ip);
        row["bolum"] = json::fromQString(p.section);
        row["yaziciTuru"] = p.kind;
        row["depoId"] = 1;
        store.save(u"CrYazici"_s, row);
    }
    return ok;
}

QString CafePrinters::ip(qint64 id) const
{
    const auto it = m_ips.find(id);
    return it == m_ips.end() ? QString() : it->second;
}

servis::EscPosPrinter *CafePrinters::at(qint64 id) const
{
    const auto it = m_printers.find(id);
    return it == m_printers.end() ? nullptr : it->second.get();
}

int CafePrinters::closedJobs() const
{
    int n = 0;
    for (const auto &[id, p] : m_printers)
        n += p->closedJobs();
    return n;
}

} // namespace testing
