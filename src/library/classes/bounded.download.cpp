#include "library/classes/bounded.download.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// What the reply buffers at most before we read it: the transfer stops reading the socket while the
// reply holds this much (without it, a fast sender fills the reply faster than this thread is told).
constexpr qint64 kReadBufferBytes = 256 << 10;
// Read at a time from the reply, so that the count is checked between pieces.
constexpr qint64 kPieceBytes = 64 << 10;

} // namespace

DownloadLimits &downloadLimits()
{
    static DownloadLimits limits;
    return limits;
}

// The reply of BoundedBody::get: stands for the hops of one download, each a transfer of its own
// read by the one reader (this reply's child). A hop that answers with a redirect is aborted at its
// head (its body is never read) and the next hop is sent, made ready the same way. The hops stay the
// manager's children, as replies are: a manager deletes every reply it finds among its descendants.
class FollowedReply final : public QNetworkReply {
public:
    FollowedReply(QNetworkAccessManager &manager, const QNetworkRequest &request, qint64 limit, BoundedBody::Sink sink)
        : QNetworkReply(&manager)
        , m_manager(&manager)
        , m_limit(limit)
        , m_reader(new BoundedBody(this, limit, std::move(sink)))
    {
        setRequest(request);
        setOperation(QNetworkAccessManager::GetOperation);
        setUrl(request.url());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        send(request);
    }

    ~FollowedReply() override
    {
        if (QNetworkReply *hop = m_hop) {
            disconnect(hop, nullptr, this, nullptr);
            m_reader->leave();
            hop->abort();
            hop->deleteLater();
        }
    }

    void abort() override
    {
        if (isFinished())
            return;
        if (QNetworkReply *hop = std::exchange(m_hop, nullptr)) {
            disconnect(hop, nullptr, this, nullptr);
            m_reader->leave();
            hop->abort();
        }
        end(OperationCanceledError, u"Operation canceled"_s);
    }

protected:
    qint64 readData(char *, qint64) override { return isFinished() ? -1 : 0; } // the body is the reader's

private:
    void send(QNetworkRequest request)
    {
        BoundedBody::prepare(request, m_limit);
        QNetworkReply *hop = m_manager->get(request);
        // At once: the transfer reads without a bound until the size reaches it, and on a connection kept
        // from an earlier request the answer can come within microseconds.
        hop->setReadBufferSize(kReadBufferBytes);
        m_hop = hop;
        // Before the reader's own: a redirect's body is not read.
        connect(hop, &QNetworkReply::metaDataChanged, this, [this, hop] { onHead(hop); });
        m_reader->read(hop);
        connect(hop, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(hop, &QNetworkReply::finished, this, [this, hop] { onFinished(hop); });
    }

    void onHead(QNetworkReply *hop)
    {
        const int status = hop->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = hop->rawHeader("Location");
        const bool redirect = (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
            && !location.isEmpty();
        if (!redirect) {
            copyHead(hop);
            Q_EMIT metaDataChanged();
            return;
        }
        disconnect(hop, nullptr, this, nullptr);
        m_reader->leave();
        m_hop = nullptr;
        const QUrl next = hop->url().resolved(QUrl::fromEncoded(location));
        // Out of the reply's own signal: it is aborted and dropped.
        QMetaObject::invokeMethod(
            this,
            [this, hop, next] {
                const QString from = url().scheme(), to = next.scheme();
                if (isFinished()) {
                    // aborted meanwhile
                } else if (m_redirects == BoundedBody::kMaxRedirects) {
                    copyHead(hop);
                    end(TooManyRedirectsError, u"Too many redirects"_s);
                } else if ((to != u"http"_s && to != u"https"_s) || (from == u"https"_s && to != u"https"_s)) {
                    copyHead(hop);
                    end(InsecureRedirectError, u"Insecure redirect"_s);
                } else {
                    ++m_redirects;
                    setUrl(next);
                    QNetworkRequest request = this->request();
                    request.setUrl(next);
                    // Sent before the hop is aborted, so it does not wait on the connection being closed.
                    send(request);
                    Q_EMIT redirected(next);
                }
                hop->abort();
                hop->deleteLater();
            },
            Qt::QueuedConnection);
    }

    void copyHead(QNetworkReply *hop)
    {
        setUrl(hop->url());
        for (const auto &[name, value] : hop->rawHeaderPairs())
            setRawHeader(name, value);
        for (const QNetworkRequest::Attribute attribute :
            { QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute })
            setAttribute(attribute, hop->attribute(attribute));
    }

    void onFinished(QNetworkReply *hop)
    {
        if (hop != m_hop || isFinished())
            return;
        copyHead(hop);
        end(hop->error(), hop->errorString());
    }

    void end(NetworkError error, const QString &text)
    {
        if (error != NoError) {
            setError(error, text);
            Q_EMIT errorOccurred(error);
        }
        setFinished(true);
        Q_EMIT readChannelFinished();
        Q_EMIT finished();
    }

    QNetworkAccessManager *m_manager;
    qint64 m_limit;
    BoundedBody *m_reader;
    QPointer<QNetworkReply> m_hop;
    int m_redirects = 0;
};

QNetworkReply *BoundedBody::get(QNetworkAccessManager &manager, QNetworkRequest request, qint64 limit, Sink sink)
{
    return new FollowedReply(manager, request, limit, std::move(sink));
}

void BoundedBody::prepare(QNetworkRequest &request, qint64 limit, qint64 wholeBytes)
{
    // Without the attribute the transfer writes any body of up to 128 KB into a buffer of its own.
    request.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute, qMax<qint64>(0, qMin(wholeBytes, limit)));
    // The HTTP/2 transfer takes every frame the server sends, whatever the reply's buffer size.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect followed by the transfer starts a hop without the buffer size.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The inflated bytes are counted against the limit: a body within it is read whatever its ratio.
    request.setDecompressedSafetyCheckThreshold(-1);
}

BoundedBody *BoundedBody::attach(QNetworkReply *reply, qint64 limit, Sink sink)
{
    auto *reader = new BoundedBody(reply, limit, std::move(sink));
    reader->read(reply);
    return reader;
}

BoundedBody *BoundedBody::of(const QNetworkReply *reply)
{
    return reply ? reply->findChild<BoundedBody *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool BoundedBody::transferFailed(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true;
    // The errors the transfer gives an answer by its status (400 and up).
    switch (status.toInt()) {
    case 400: return error != QNetworkReply::ProtocolInvalidOperationError;
    case 401: return error != QNetworkReply::AuthenticationRequiredError;
    case 403: return error != QNetworkReply::ContentAccessDenied;
    case 404: return error != QNetworkReply::ContentNotFoundError;
    case 405: return error != QNetworkReply::ContentOperationNotPermittedError;
    case 407: return error != QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return error != QNetworkReply::ContentConflictError;
    case 410: return error != QNetworkReply::ContentGoneError;
    case 418: return error != QNetworkReply::ProtocolInvalidOperationError;
    case 500: return error != QNetworkReply::InternalServerError;
    case 501: return error != QNetworkReply::OperationNotImplementedError;
    case 503: return error != QNetworkReply::ServiceUnavailableError;
    default: break;
    }
    if (status.toInt() > 500)
        return error != QNetworkReply::UnknownServerError;
    if (status.toInt() >= 400)
        return error != QNetworkReply::UnknownContentError;
    return true;
}

BoundedBody::BoundedBody(QObject *parent, qint64 limit, Sink sink)
    : QObject(parent)
    , m_limit(qMax<qint64>(0, limit))
    , m_sink(std::move(sink))
{
}

void BoundedBody::read(QNetworkReply *reply)
{
    // The size reaches the transfer only once it has started. A request without a body has started by
    // now; one with a body starts on a turn of the event loop posted before this one, so the size is
    // given again on that next turn, and once more when the request has been sent.
    reply->setReadBufferSize(kReadBufferBytes);
    leave();
    m_reply = reply;
    m_received = 0;
    m_bytes = QByteArray();
    QMetaObject::invokeMethod(this, [this, reply] { if (reply == m_reply) limitTransfer(); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::requestSent, this, &BoundedBody::limitTransfer);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedBody::checkLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedBody::readAvailable);
    // Whatever came with the end is read before anyone else hears of it.
    connect(reply, &QNetworkReply::finished, this, &BoundedBody::readAvailable);
    // The transfer may report an error (corrupt or refused compressed data, among others) and never
    // finish: the reply is ended then, keeping that error.
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] { failed(reply); });
}

void BoundedBody::leave()
{
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
    m_reply = nullptr;
}

void BoundedBody::failed(QNetworkReply *reply)
{
    // Out of the reply's own call, which may be a read of ours.
    QMetaObject::invokeMethod(
        this,
        [this, reply] {
            if (reply == m_reply && !reply->isFinished())
                reply->abort();
        },
        Qt::QueuedConnection);
}

void BoundedBody::limitTransfer()
{
    if (m_reply)
        m_reply->setReadBufferSize(kReadBufferBytes);
}

bool BoundedBody::wholeBuffer() const
{
    return m_reply && !m_sink && m_reply->attribute(QNetworkRequest::DownloadBufferAttribute).isValid();
}

void BoundedBody::stop()
{
    m_tooLarge = true;
    m_bytes = QByteArray();
    if (m_reply)
        m_reply->abort();
}

void BoundedBody::checkLength()
{
    if (m_tooLarge || !m_reply)
        return;
    bool ok = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && length > m_limit)
        stop();
    else if (ok && !m_sink && !wholeBuffer() && length > m_bytes.capacity())
        m_bytes.reserve(qsizetype(length)); // a hint only: a compressed body may grow past it
}

void BoundedBody::readAvailable()
{
    // A body with its own buffer is already whole there, of a stated length within the limit.
    if (m_tooLarge || !m_reply || wholeBuffer())
        return;
    while (m_reply->bytesAvailable() > 0) {
        // One byte past the limit is enough to know.
        const qint64 want = qMin(kPieceBytes, m_limit + 1 - m_received);
        qint64 got = 0;
        if (m_sink) {
            const QByteArray piece = m_reply->read(want);
            got = piece.size();
            if (got > 0 && m_received + got <= m_limit && !m_sink(piece)) {
                m_reply->abort();
                return;
            }
        } else {
            const qsizetype at = m_bytes.size();
            if (at + want > m_bytes.capacity())
                m_bytes.reserve(qsizetype(qMin(qMax<qint64>(2 * m_bytes.capacity(), at + want), m_limit + 1)));
            m_bytes.resize(at + qsizetype(want));
            got = m_reply->read(m_bytes.data() + at, want);
            m_bytes.resize(at + qsizetype(qMax<qint64>(0, got)));
        }
        if (got <= 0)
            break;
        m_received += got;
        if (m_received > m_limit) {
            stop();
            return;
        }
    }
}

BoundedBody::Body BoundedBody::take()
{
    readAvailable();
    Body out;
    if (m_tooLarge)
        return out;
    if (wholeBuffer() && m_reply->bytesAvailable() > 0) {
        out.buffer = m_reply->attribute(QNetworkRequest::DownloadBufferAttribute).value<QSharedPointer<char>>();
        // What the transfer has written (less than the stated length when it was cut short).
        if (out.buffer) {
            out.bytes = QByteArray::fromRawData(out.buffer.data(), qsizetype(m_reply->bytesAvailable()));
            return out;
        }
    }
    out.bytes = std::exchange(m_bytes, QByteArray());
    return out;
}

QString BoundedBody::tooLargeText(qint64 limit)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString size = limit % (1 << 20) == 0 ? turkish.toString(limit >> 20) + u" MB"_s : turkish.toString(limit) + u" bayt"_s;
    return u"Yanıt çok büyük: %1 sınırını aşıyor"_s.arg(size);
}
