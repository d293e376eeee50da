#pragma once

// The transfer server (transfer.server.mjs, run by node): answers that test how a client reads a
// transfer, over HTTP/1.1, over TLS with HTTP/2 offered and over TLS 1.1 alone. Each address names its
// answer in its first path segment (see the script), e.g. url(u"h=png,n=-1"_s, Tls::h2).

#include "support/longest.turn.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace testing {

// What a download of a transfer row comes to.
enum class Outcome { loads, tooLarge, fails };

// The current row of a transfer test: the columns of transferRows below.
struct TransferRow {
    QString answer;
    bool tls = false;
    int busyMs = 0;
    qint64 limit = 0;
    Outcome outcome = Outcome::loads;
    qint64 bytes = 0;
    QString failure;
    int stallMs = 0;
    int stallSeconds = 0;
};
TransferRow transferRow();

class TransferServer {
public:
    enum class Tls { none, h2, v1_1 };
    TransferServer();
    ~TransferServer();
    TransferServer(const TransferServer &) = delete;
    TransferServer &operator=(const TransferServer &) = delete;

    // Why the server did not start (node or the openssl tool missing); empty once it runs.
    QString unavailable() const { return m_unavailable; }
    // "http(s)://<host>:<port>/<answer>"; the server listens on 127.0.0.1, whatever name reaches it.
    QString url(const QString &answer, Tls tls = Tls::none, const QString &host = QStringLiteral("127.0.0.1")) const;
    // The address of a row's answer, over TLS when the row says so.
    QString url(const TransferRow &row) const { return url(row.answer, row.tls ? Tls::h2 : Tls::none); }
    // The paths requested so far (read from the server as the event loop runs).
    QStringList requests();
    // The connections taken so far (over TLS, those whose handshake was done), and the most open at once.
    int connections();
    int mostOpen();

private:
    QProcess m_process;
    QString m_unavailable;
    int m_httpPort = 0;
    int m_httpsPort = 0;
    int m_tls11Port = 0;
    QStringList m_requests;
    int m_connections = 0;
    int m_open = 0;
    int m_mostOpen = 0;
    QByteArray m_pending;
};

// The rows of the transfer tests, each an answer of the server whose body starts with `head` ("png" or
// "json"): columns answer (QString), tls (bool), busyMs (int: the interface thread is kept busy this long
// once the request has reached the server, or once a redirect is followed), limit (qint64: the
// download's; 16 MB for compressed bodies, past Qt's own check of them at 10 MB, else 4 MB), outcome
// (Outcome), bytes (qint64: the body read, when it loads), failure (QString: the service client's
// text, when it fails), stallMs (int: the most time the interface thread may spend working or blocked in
// one turn of its event loop meanwhile, see withinStall; 0 unchecked) and stallSeconds (int: the stall time the
// row is read with, see LoweredStallTime). Those on raw connections go over plain HTTP only.
void transferRows(const QString &head);
// The stall time of the transfer tests, in seconds: a silent server or a trickle fails after it.
inline constexpr int kTestStallSeconds = 3;
// The stall time of a row whose answer thinks before its head, or whose head or framing takes long to
// make and read (no body byte comes meanwhile): its think stays well within it, on a loaded machine too.
inline constexpr int kThinkingStallSeconds = 12;
// The stall time of the settings in force lowered to the row's for a test, the one before back at its
// end: made once a fixture has made the settings, before the download starts.
class LoweredStallTime {
public:
    explicit LoweredStallTime(const TransferRow &row);
    ~LoweredStallTime();
    LoweredStallTime(const LoweredStallTime &) = delete;
    LoweredStallTime &operator=(const LoweredStallTime &) = delete;

private:
    qint64 m_before;
};

// Whether the interface thread's longest turn (the time it spent working or blocked between two turns
// of its event loop, see LongestTurn) stayed within the row's stallMs: always, when it has none.
bool withinStall(const TransferRow &row, const LongestTurn &turn);
// Keeps the interface thread busy for the row's `busyMs` once the request has reached the server. For a
// redirect, once it is followed: when the download's reply (the transfer to this server) says so.
void busyWhenSent(TransferServer &server, const TransferRow &row);

// Keeps the interface thread busy for this long, as a slow turn of the event loop does.
void busyInterface(int ms);

} // namespace testing

namespace testing {

// The most the process held at once while the work ran, above what it held before: the rise of the
// resident high-water mark; under AddressSanitizer (whose freed blocks stay resident a while), the
// peak of the heap blocks allocated during the work and still live.
qint64 peakHeldBytes(const std::function<void()> &work);

} // namespace testing

Q_DECLARE_METATYPE(testing::Outcome)
