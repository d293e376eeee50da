#include "library/classes/bounded.download.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

QNetworkReply *BoundedBody::get(QNetworkAccessManager &manager, QNetworkRequest request, qint64 limit, Sink sink)
{
    prepare(request, limit);
    QNetworkReply *reply = manager.get(request);
    attach(reply, limit, std::move(sink));
    return reply;
}

void BoundedBody::prepare(QNetworkRequest &request, qint64 limit, qint64 wholeBytes)
{
    // Without the attribute the transfer writes any body of up to 128 KB into a buffer of its own.
    request.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute, qMax<qint64>(0, qMin(wholeBytes, limit)));
}

BoundedBody *BoundedBody::attach(QNetworkReply *reply, qint64 limit, Sink sink)
{
    return new BoundedBody(reply, limit, std::move(sink));
}

BoundedBody *BoundedBody::of(const QNetworkReply *reply)
{
    return reply ? reply->findChild<BoundedBody *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

BoundedBody::BoundedBody(QNetworkReply *reply, qint64 limit, Sink sink)
    : QObject(reply)
    , m_reply(reply)
    , m_limit(qMax<qint64>(0, limit))
    , m_sink(std::move(sink))
{
    // The size reaches the transfer only once it has started. A request without a body has started by
    // now; one with a body starts on a turn of the event loop posted before this one, so the size is
    // given again on that next turn, and once more when the request has been sent.
    reply->setReadBufferSize(kReadBufferBytes);
    QMetaObject::invokeMethod(this, &BoundedBody::limitTransfer, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::requestSent, this, &BoundedBody::limitTransfer);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedBody::checkLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedBody::readAvailable);
    // Whatever came with the end is read before anyone else hears of it.
    connect(reply, &QNetworkReply::finished, this, &BoundedBody::readAvailable);
}

void BoundedBody::limitTransfer()
{
    m_reply->setReadBufferSize(kReadBufferBytes);
}

bool BoundedBody::wholeBuffer() const
{
    return !m_sink && m_reply->attribute(QNetworkRequest::DownloadBufferAttribute).isValid();
}

void BoundedBody::stop()
{
    m_tooLarge = true;
    m_bytes = QByteArray();
    m_reply->abort();
}

void BoundedBody::checkLength()
{
    if (m_tooLarge)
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
    if (m_tooLarge || wholeBuffer())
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
