#pragma once

// Downloads that never hold more than a limit, at any speed. The reply's own buffer is kept small, so
// the transfer stops reading the socket while it is full; the body is read as it comes, piece by
// piece, into a buffer of ours (or handed to a sink) and counted, and the transfer is aborted as soon
// as the count passes the limit. A body whose stated length is past the limit is not read at all.
// Compressed bodies are counted as inflated, whatever their ratio. HTTP/2 is not used (its transfer
// does not keep to the reply's buffer size), redirects are followed here, each hop read the same way,
// and a reply on which the transfer reports an error ends at once with that error.
//
//   QNetworkReply *reply = BoundedBody::get(manager, request, downloadLimits().picture);
//   connect(reply, &QNetworkReply::finished, this, [reply] {
//       BoundedBody *reader = BoundedBody::of(reply);
//       if (!reader->tooLarge()) image.loadFromData(reader->take().bytes);
//   });

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The most each kind of download holds, in bytes (a service answer's limit is an installation setting).
struct DownloadLimits {
    qint64 picture = qint64(32) << 20; // a product or stock picture, the enlarged picture, a place photo
    qint64 placeAnswer = qint64(4) << 20; // a page of the place search, a place's details
    qint64 signature = 4096; // the update package's signature
    qint64 package = qint64(1) << 30; // the update package, written to its file as it comes
};
// The limits in force; tests lower them.
DownloadLimits &downloadLimits();

class BoundedBody final : public QObject {
    Q_OBJECT
public:
    // Takes each piece of the body as it is read (the piece is not kept); false aborts the transfer.
    using Sink = std::function<bool(QByteArrayView piece)>;

    // Sends a GET of the request and reads its answer within the limit. Redirects are followed (at most
    // kMaxRedirects, never from https to another scheme), each hop with the limit; the reply returned
    // stands for the whole: it finishes with the last hop, with its status, headers and error, and
    // emits redirected() for each hop followed.
    static QNetworkReply *get(QNetworkAccessManager &manager, QNetworkRequest request, qint64 limit, Sink sink = {});
    // Makes a request ready for a bounded read: a body with a stated length of at most `wholeBytes`
    // (never past the limit) is written by the transfer into one buffer of that size, any other is
    // read piece by piece. HTTP/1.1 only, redirects not followed by the transfer.
    static void prepare(QNetworkRequest &request, qint64 limit, qint64 wholeBytes = 0);
    // Reads the answer of a request made ready by prepare, from now on (the reader is the reply's child).
    static BoundedBody *attach(QNetworkReply *reply, qint64 limit, Sink sink = {});
    static constexpr int kMaxRedirects = 10;
    // The reader of a reply; nothing when none was attached.
    static BoundedBody *of(const QNetworkReply *reply);

    // The body passed the limit, or said it would: the transfer was aborted and nothing is kept.
    bool tooLarge() const { return m_tooLarge; }
    // Whether the reply failed on its way (connection, protocol, corrupt data), as opposed to an
    // answer whose status is an error.
    static bool transferFailed(const QNetworkReply *reply);
    qint64 limit() const { return m_limit; }
    qint64 received() const { return m_received; }

    // The body read, once the reply has finished: a view of the transfer's own buffer when it wrote
    // into one (kept alive by `buffer`), else the bytes read. Empty with a sink.
    struct Body {
        QSharedPointer<char> buffer;
        QByteArray bytes;
    };
    Body take();

    // "Yanıt çok büyük: 1 MB sınırını aşıyor"
    static QString tooLargeText(qint64 limit);

private:
    friend class FollowedReply;
    BoundedBody(QObject *parent, qint64 limit, Sink sink);
    // Reads this reply's body from now on (a new hop: the count starts again).
    void read(QNetworkReply *reply);
    // Stops reading the reply (its body is not the answer's).
    void leave();
    void limitTransfer();
    void failed(QNetworkReply *reply);
    void checkLength();
    void readAvailable();
    bool wholeBuffer() const;
    void stop();

    QPointer<QNetworkReply> m_reply;
    qint64 m_limit;
    Sink m_sink;
    QByteArray m_bytes;
    qint64 m_received = 0;
    bool m_tooLarge = false;
};
