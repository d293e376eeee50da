#pragma once

// Downloads that never hold more than a limit, whatever the server sends. The transfer layer
// (transfer.h) counts the body as it comes, inflated, and ends the transfer once it passes the limit;
// a body whose stated length is past the limit is not read at all. Redirects are followed there.
//
//   QNetworkReply *reply = BoundedBody::get(request, downloadLimits().picture);
//   connect(reply, &QNetworkReply::finished, this, [reply] {
//       BoundedBody *reader = BoundedBody::of(reply);
//       if (!reader->tooLarge()) image.loadFromData(reader->take().bytes);
//   });

#include "library/classes/transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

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
    using Sink = TransferSink;

    // Sends a GET of the request (its address and raw headers) and reads its answer within the limit.
    // The reply is the caller's to delete; it finishes with the last answer's status, headers and error.
    static QNetworkReply *get(const QNetworkRequest &request, qint64 limit, Sink sink = {});
    static constexpr int kMaxRedirects = 10;
    // The reader of a reply; nothing when it has none.
    static BoundedBody *of(const QNetworkReply *reply);

    // The body passed the limit, or said it would: the transfer was ended and nothing is kept.
    bool tooLarge() const { return m_tooLarge; }
    // Whether the reply (one of get's) failed on its way (connection, protocol, corrupt data, past the
    // limit), as opposed to an answer whose status is an error.
    static bool transferFailed(const QNetworkReply *reply);
    // The error a reply gives an answer of this status (NoError below 400).
    static QNetworkReply::NetworkError errorOfStatus(int status);
    qint64 limit() const { return m_limit; }
    qint64 received() const { return m_received; }

    // The body read, once the reply has finished. Empty with a sink.
    struct Body {
        QByteArray bytes;
    };
    Body take();

    // "Yanıt çok büyük: 1 MB sınırını aşıyor"
    static QString tooLargeText(qint64 limit);

private:
    friend class TransferReply;
    BoundedBody(QObject *parent, qint64 limit);

    qint64 m_limit;
    QByteArray m_bytes;
    qint64 m_received = 0;
    bool m_tooLarge = false;
};
