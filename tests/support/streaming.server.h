#pragma once

// A loopback HTTP/1.1 server that answers every request with one body, written on threads of its own as
// fast as the connection takes it: the client's interface thread cannot slow it down, so the body comes
// faster than that thread is told of it. The body is `head` followed by filler bytes, `bodyBytes` in
// all, in chunks or with its length stated; an endless body ends only when the client closes (or, for a
// client that never does, after kMaxEndless bytes, when the server stops writing and holds the line).

#include "library/classes/bounded.download.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

namespace testing {

class StreamingServer {
public:
    struct Answer {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray head; // the body's first bytes
        qint64 bodyBytes = -1; // the whole body; -1: without end
        bool chunked = true; // else the length is stated (an endless body states kMaxEndless)
    };
    static constexpr qint64 kMaxEndless = qint64(256) << 20;
    // A picture (a small PNG) followed by filler up to bodyBytes: a picture reader takes it whole.
    static Answer picture(qint64 bodyBytes, bool chunked);

    explicit StreamingServer(Answer answer);
    ~StreamingServer();
    StreamingServer(const StreamingServer &) = delete;
    StreamingServer &operator=(const StreamingServer &) = delete;

    QString baseUrl() const; // "http://127.0.0.1:<port>"
    int requests() const; // requests answered so far
    // Connections the client closed before their body's end.
    int closedEarly() const;

    struct State; // shared with the server's threads

private:
    std::shared_ptr<State> m_state;
};

// The download limits lowered for a test; those in force before come back at its end.
class LoweredDownloadLimits {
public:
    LoweredDownloadLimits() : m_before(downloadLimits()) { }
    ~LoweredDownloadLimits() { downloadLimits() = m_before; }
    LoweredDownloadLimits(const LoweredDownloadLimits &) = delete;
    LoweredDownloadLimits &operator=(const LoweredDownloadLimits &) = delete;
    DownloadLimits *operator->() const { return &downloadLimits(); }

private:
    DownloadLimits m_before;
};

// The picture limit of the picture tests, and their rows: a picture within it, one past it by its
// stated length, one past it in chunks, one without end (columns bodyBytes, -1 without end;
// chunked; loads).
inline constexpr qint64 kTestPictureLimit = 1 << 20;
void picturePastTheLimitRows();

} // namespace testing
