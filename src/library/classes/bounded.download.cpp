/*
 * Starts size-limited downloads and gives access to what they read. get() turns a Qt request into
 * a TransferRequest that TransferReply runs; of() then finds the reader among that reply's direct
 * children, and take() hands over its bytes once the reply has finished.
 */
#include "library/classes/bounded.download.h"

#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

using namespace Qt::StringLiterals;

DownloadLimits &downloadLimits()
{
    static DownloadLimits limits;
    return limits;
}

QNetworkReply *BoundedBody::get(const QNetworkRequest &request, qint64 limit, Sink sink)
{
    // Only the address and the raw headers are carried over; attributes set on the request do not
    // reach the transfer.
    TransferRequest transfer;
    transfer.url = request.url();
    for (const QByteArray &name : request.rawHeaderList())
        transfer.headers.append({name, request.rawHeader(name)});
    transfer.limit = limit;
    transfer.sink = std::move(sink);
    return TransferReply::start(std::move(transfer));
}

BoundedBody *BoundedBody::of(const QNetworkReply *reply)
{
    return reply ? reply->findChild<BoundedBody *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QNetworkReply::NetworkError BoundedBody::errorOfStatus(int status)
{
    switch (status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default: break;
    }
    // Codes without a case of their own fall back by range: 502 gives UnknownServerError, 422
    // UnknownContentError, 302 NoError.
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

bool BoundedBody::transferFailed(const QNetworkReply *reply)
{
    const auto *transfer = qobject_cast<const TransferReply *>(reply);
    // A null reply or one of another class also counts as failed, because the cast gives null.
    return !transfer || transfer->failure() != TransferReply::Failure::none;
}

BoundedBody::BoundedBody(QObject *parent, qint64 limit) : QObject(parent), m_limit(qMax<qint64>(0, limit)) {}

BoundedBody::Body BoundedBody::take()
{
    // The exchange leaves m_bytes empty, so a second call returns an empty body.
    return Body{std::exchange(m_bytes, QByteArray())};
}

QString BoundedBody::tooLargeText(qint64 limit)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Whole multiples of 1048576 print in MB, so 4194304 gives "4 MB"; 4096 prints in bytes with
    // Turkish grouping, "4.096 bayt".
    const QString size = limit % (1 << 20) == 0 ? turkish.toString(limit >> 20) + u" MB"_s : turkish.toString(limit) + u" bayt"_s;
    return u"Yanıt çok büyük: %1 sınırını aşıyor"_s.arg(size);
}
