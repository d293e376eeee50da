#pragma once

// The one transfer layer: every request that carries a body in its answer goes through libcurl,
// driven on one worker thread of its own. The interface thread is told of the head, the progress and
// the end by queued calls; it never reads a socket, inflates or counts.
//
// What holds whatever the server sends:
// - the answer's body is counted as curl hands it over, inflated: past the limit the transfer ends
//   (whatever the status, encoding, framing or protocol); a stated length past it ends it at the head;
// - a head is read within bounds (a line by curl, a whole head and its count of fields here), and the
//   interface thread's work for it is linear in its size;
// - memory is reserved only a bounded way ahead of the bytes read, and an allocation that fails ends its
//   transfer as too large (nothing thrown leaves curl's callbacks);
// - a transfer that receives less than 1 KB/s for the installation's stall time ends, and so does
//   one whose connection is not made within 30 s, its name lookup and a proxy's tunnel included: no
//   transfer waits for a lookup of another host, nor does the program's end, and what a proxy sends
//   never holds the lane;
// - a name is looked up once at a time (transfer.route.h): transfers ended while it is looked up leave
//   nothing behind but that one lookup, and aborting never starts one;
// - each transfer goes through the proxy the system names for its address (loopback goes direct), as
//   with Qt's manager; TLS is 1.2 at least, and every request names the program (userAgent); a request
//   the proxy answered with 407 did not reach the server, and goes again with the credentials;
// - at most six connections go to one host at once for each lane (service calls, downloads), transfers
//   over HTTP/2 share one (a request sent once goes over HTTP/1.1), and connections kept idle close
//   after a short while;
// - redirects are followed (at most 10, never from https to another scheme); a redirect's own body is
//   never read past a few kilobytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// Takes each piece of the last answer's body with that answer's status, on the transfer's thread, as
// it comes (the piece is not kept); false ends the transfer. Not called once the reply is aborted.
using TransferSink = std::function<bool(int status, QByteArrayView piece)>;

// The connections a transfer goes on: the service's calls have their own, so downloads (pictures)
// that take long never hold up a call.
enum class TransferLane { calls, downloads };

struct TransferRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body; // sent as the request's body
    qint64 limit = 0; // of the answer's body, inflated
    TransferSink sink; // else the body is kept, for BoundedBody::take
    bool sameOrigin = false; // redirects only to the scheme, host and port of the first address
    bool once = false; // the request is never sent twice (not even on a connection that closed before answering)
    TransferLane lane = TransferLane::downloads;
};

class BoundedBody;

// The reply of one transfer, on the interface thread. It finishes with the status, headers and error
// of the last answer and emits redirected() for each redirect followed. Its body is its reader's
// (BoundedBody::of).
class TransferReply final : public QNetworkReply {
    Q_OBJECT
public:
    enum class Failure {
        none,
        tooLarge, // the body passed the limit, or said it would
        stalled, // nothing or too little came for the stall time
        connectTimeout,
        refused,
        hostNotFound,
        closed, // the connection closed before the answer's end (or before it, on a request sent once)
        unreadable, // a head, a framing or an encoding that cannot be read
        tls,
        proxyUnreachable, // no connection to the proxy, or no tunnel through it
        proxyAuthentication, // the proxy asks for credentials (none went)
        proxyCredentialsRefused, // the proxy refused those that went
        tooManyRedirects,
        insecureRedirect,
        otherOrigin, // a redirect to another origin, on a request kept to its origin
        cancelled,
        other,
    };

    static TransferReply *start(TransferRequest request);
    ~TransferReply() override;

    // Ends the transfer at once; nothing more is read, and the sink is no longer called.
    void abort() override;

    Failure failure() const { return m_failure; }
    // What the failure tells the user, in Turkish (the too-large text names the limit, a proxy's refusal
    // the proxy).
    QString failureText() const;
    // The replies still running (tests end them, or look for one).
    static QList<TransferReply *> running();
    // The User-Agent of every request: the program and its version ("vorl_rezed/1.0.0").
    static QByteArray userAgent();

    // The time in ms a connection may take to be made, for the transfers started from now on (30 s);
    // tests shorten it. Gives the one before.
    static int setConnectLimitForTests(int ms);

    // Certificates (PEM) trusted beside the system's store from now on: the tests' own.
    static void trustCertificates(const QByteArray &pem);
    // Tests: a body's buffer of more than this many bytes fails to be allocated, as when memory runs
    // out (0: as memory allows).
    static void setMemoryForTests(qint64 bytes);

    // The state of one transfer, shared with the worker thread.
    struct Job;

protected:
    qint64 readData(char *, qint64) override { return isFinished() ? -1 : 0; } // the body is the reader's

private:
    TransferReply(TransferRequest &&request);
    friend class TransferHub;
    void onHead(int status, QByteArray reason, QList<QPair<QByteArray, QByteArray>> headers, QUrl url);
    void onRedirected(const QUrl &url);
    void onProgress(qint64 received, qint64 total);
    void onFinished(Failure failure, QString detail, QByteArray body, qint64 received);
    void end(Failure failure, const QString &detail);

    std::shared_ptr<Job> m_job;
    BoundedBody *m_reader;
    Failure m_failure = Failure::none;
    qint64 m_progressShown = -1; // the count downloadProgress told last
    QString m_detail;
};
