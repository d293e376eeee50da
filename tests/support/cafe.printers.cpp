#include "support/cafe.printers.h"

#include "servis/demo.store.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing {

namespace {

// A listening socket whose queue is full: a further connect is never accepted and runs into its
// time-out, as a printer that hangs does.
bool hungListener(const QString &ip, QList<int> &fds)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    if (server < 0)
        return false;
    fds.append(server);
    const int on = 1;
    ::setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(9100);
    if (::inet_pton(AF_INET, ip.toLatin1().constData(), &addr.sin_addr) != 1
        || ::bind(server, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(server, 0) != 0)
        return false;
    // Fill the queue: backlog 0 takes one connection, and nobody accepts it.
    for (int i = 0; i < 2; ++i) {
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (c < 0)
            return false;
        fds.append(c);
        ::connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    }
    return true;
}

} // namespace

CafePrinters::~CafePrinters()
{
    for (int fd : m_hung)
        ::close(fd);
}

bool CafePrinters::install(servis::StandInService &service, const QList<CafePrinter> &printers)
{
    servis::DemoStore &store = service.store();
    store.table(u"CrYazici"_s) = JsonArray {};
    bool ok = true;
    for (const CafePrinter &p : printers) {
        JsonObject row;
        row["id"] = p.id;
        row["yaziciAdi"] = json::fromQString(p.name);
        row["yaziciIp"] = json::fromQString(p.ip);
        row["bolum"] = json::fromQString(p.section);
        row["yaziciTuru"] = p.kind;
        row["depoId"] = 1;
        store.save(u"CrYazici"_s, row);
        if (p.ip.trimmed().isEmpty() || m_printers.count(p.ip.trimmed()))
            continue;
        if (p.mode == CafePrinter::Mode::listens) {
            auto printer = std::make_unique<servis::EscPosPrinter>();
            ok = printer->listen(9100, p.ip.trimmed()) && ok;
            m_printers[p.ip.trimmed()] = std::move(printer);
        } else if (p.mode == CafePrinter::Mode::hung) {
            ok = hungListener(p.ip.trimmed(), m_hung) && ok;
        }
    }
    return ok;
}

servis::EscPosPrinter *CafePrinters::at(const QString &ip) const
{
    const auto it = m_printers.find(ip);
    return it == m_printers.end() ? nullptr : it->second.get();
}

int CafePrinters::closedJobs() const
{
    int n = 0;
    for (const auto &[ip, p] : m_printers)
        n += p->closedJobs();
    return n;
}

} // namespace testing
