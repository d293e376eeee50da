/*
 * A small HTTP server on loopback sockets that sends one response per connection, with a body of a
 * set length or without end, and counts requests and clients that leave early. An acceptor thread
 * starts a serve() thread for each connection, and all of them share one State. The destructor
 * depends on its order: stop the acceptor, shut the connections down to wake blocked threads, join
 * those, and only then close the descriptors.
 */
#include "support/streaming.server.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <vector>

namespace testing {

struct StreamingServer::State {
    Answer answer;
    int listener = -1;
    quint16 port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<int> requests = 0;
    std::atomic<int> closedEarly = 0;
    std::mutex mutex;
    // Descriptors stay open and listed until the destructor, even after their thread has finished,
    // so a number in this list cannot be reused for another connection.
    std::vector<int> connections;
    std::thread acceptor;
    std::vector<std::thread> threads; // one a connection
    QByteArray filler = QByteArray(64 << 10, ' ');
};

namespace {

// Sends all of it; false once the client has gone (or the server stops).
bool sendAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE and end the
        // test program. A send may also take only part of the data, hence the loop.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// Reads the request's head (its body, if any, is left unread).
bool readRequestHead(int fd)
{
    QByteArray head;
    char buffer[4096];
    // Searches all that has been read so far, so a blank line split between two reads is still
    // found.
    while (!head.contains("\r\n\r\n")) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        head.append(buffer, got);
    }
    return true;
}

void serve(StreamingServer::State *state, int fd)
{
    const StreamingServer::Answer &answer = state->answer;
    if (!readRequestHead(fd))
        return;
    ++state->requests;
    const bool endless = answer.bodyBytes < 0;
    // An endless body has a cap too, so a client that reads on and on cannot keep the thread
    // sending for good.
    const qint64 total = endless ? StreamingServer::kMaxEndless : answer.bodyBytes;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: " + answer.contentType
        + "\r\nConnection: close\r\n";
    head += answer.chunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                           : "Content-Length: " + QByteArray::number(total) + "\r\n\r\n";
    if (!sendAll(fd, head.constData(), head.size()))
        return;
    // A total shorter than the answer's opening bytes cuts them off, so the body never exceeds the
    // total.
    const QByteArray first = answer.head.left(qsizetype(total));
    qint64 sent = 0;
    const auto piece = [&](const char *data, qint64 size) {
        if (answer.chunked) {
            // A chunk opens with its size in hex: a full filler of 65536 bytes is announced as
            // 10000.
            const QByteArray size16 = QByteArray::number(size, 16) + "\r\n";
            if (!sendAll(fd, size16.constData(), size16.size()) || !sendAll(fd, data, size) || !sendAll(fd, "\r\n", 2))
                return false;
        } else if (!sendAll(fd, data, size)) {
            return false;
        }
        // Counts body bytes only, without the chunk framing, so that it compares with total.
        sent += size;
        return true;
    };
    bool open = first.isEmpty() || piece(first.constData(), first.size());
    // The last piece is trimmed to fit: with a total of 100000 and 100 bytes already sent, the
    // pieces are 65536 and 34364.
    while (open && sent < total && !state->stopping)
        open = piece(state->filler.constData(), qMin<qint64>(state->filler.size(), total - sent));
    // A send that failed because the destructor shut the connection down is not the client's doing
    // and is not counted.
    if (!open) {
        if (!state->stopping)
            ++state->closedEarly;
        return;
    }
    // The empty chunk marks the end of a chunked body. An endless one goes without it, so the
    // client is never told that it is complete.
    if (!endless && answer.chunked)
        sendAll(fd, "0\r\n\r\n", 5);
    // Holds the line until the client closes it (an endless body past its cap never ends).
    char buffer[4096];
    // recv returns 0 when the client closes, or when the destructor shuts the connection down.
    while (!state->stopping && ::recv(fd, buffer, sizeof buffer, 0) > 0) { }
}

} // namespace

StreamingServer::StreamingServer(Answer answer)
    : m_state(std::make_shared<State>())
{
    m_state->answer = std::move(answer);
    m_state->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // On failure the port stays 0 and no acceptor starts, which the destructor allows for with
    // joinable().
    if (::bind(m_state->listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_state->listener, 16) != 0
        || ::getsockname(m_state->listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    // The address was bound with port 0, so the system chose the port and getsockname() reports
    // it.
    m_state->port = ntohs(address.sin_port);
    State *state = m_state.get();
    m_state->acceptor = std::thread([state] {
        while (!state->stopping) {
            pollfd waiting { state->listener, POLLIN, 0 };
            // Wakes every 20 ms, so the stopping flag is seen even when no client connects.
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int fd = ::accept(state->listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            const std::lock_guard lock(state->mutex);
            state->connections.push_back(fd);
            state->threads.emplace_back(serve, state, fd);
        }
    });
}

StreamingServer::~StreamingServer()
{
    m_state->stopping = true;
    if (m_state->acceptor.joinable())
        m_state->acceptor.join(); // no connection comes after this
    for (const int fd : m_state->connections)
        ::shutdown(fd, SHUT_RDWR); // ends a send or a read under way
    for (std::thread &thread : m_state->threads)
        thread.join();
    for (const int fd : m_state->connections)
        ::close(fd);
    if (m_state->listener >= 0)
        ::close(m_state->listener);
}

StreamingServer::Answer StreamingServer::picture(qint64 bodyBytes, bool chunked)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    // The body opens with a real PNG, and serve() fills the rest up to bodyBytes with spaces.
    return { .contentType = "image/png", .head = png.data(), .bodyBytes = bodyBytes, .chunked = chunked };
}

void picturePastTheLimitRows()
{
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<bool>("loads");
    // The limit is inclusive: a body of exactly that size loads, and one byte more does not.
    QTest::newRow("within the limit") << kTestPictureLimit << false << true;
    QTest::newRow("length past the limit") << kTestPictureLimit + 1 << false << false;
    // Chunks carry no Content-Length, so here the client can find out only by counting what
    // arrives.
    QTest::newRow("chunks past the limit") << 4 * kTestPictureLimit << true << false;
    QTest::newRow("without end") << qint64(-1) << true << false;
}

QString StreamingServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_state->port);
}

int StreamingServer::requests() const
{
    return m_state->requests;
}

int StreamingServer::closedEarly() const
{
    return m_state->closedEarly;
}

} // namespace testing
