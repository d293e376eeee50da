/*
 * Registers two scripts on a StandInService, one answering for the package and one for its
 * signature, both reading a single shared state. The constructor installs them once; the setters
 * only change that state, and the scripts read it at each request, so a new value takes effect
 * without registering again. Until setPackage is called, the package and the signature are empty
 * bodies with status 200.
 */
#include "servis/update.source.h"

#include "servis/standin.service.h"

using namespace Qt::StringLiterals;

namespace servis {

struct UpdateSource::State {
    QByteArray zip;
    QByteArray signature;
    QByteArray lastModified = "Mon, 14 Dec 2026 08:00:00 GMT";
    QByteArray etag;
    int status = 200;
    int downloadStatus = 0; // 0: as status
    int signatureStatus = 200;
};

UpdateSource::UpdateSource(StandInService &service, const QString &path)
    : m_service(service)
    , m_path(path)
    , m_state(std::make_shared<State>())
{
    // The scripts hold the state itself and not this object, so they stay valid in the service
    // after the UpdateSource is gone.
    const std::shared_ptr<State> state = m_state;
    m_service.on(logPath(), [state](const Request &request) {
        Reply reply;
        const bool head = request.method == "HEAD";
        // HEAD ignores downloadStatus: with status 200 and downloadStatus 404, HEAD answers 200
        // and GET 404.
        reply.status = head || state->downloadStatus == 0 ? state->status : state->downloadStatus;
        reply.contentType = "application/zip";
        if (!state->lastModified.isEmpty())
            reply.headers.append({ "Last-Modified", state->lastModified });
        if (!state->etag.isEmpty())
            reply.headers.append({ "ETag", state->etag });
        if (!head && reply.status == 200)
            reply.body = state->zip;
        return reply;
    });
    m_service.on(logPath() + u".sig"_s, [state](const Request &) {
        Reply reply;
        reply.status = state->signatureStatus;
        reply.contentType = "application/octet-stream";
        if (state->signatureStatus == 200)
            reply.body = state->signature;
        return reply;
    });
}

QString UpdateSource::path() const
{
    return m_path;
}

QString UpdateSource::address() const
{
    return m_service.baseUrl() + m_path;
}

QString UpdateSource::logPath() const
{
    // Must match the name the service gives a request outside "/api", or the scripts would not be
    // found.
    return u"!"_s + m_path;
}

void UpdateSource::setPackage(const QByteArray &zip, const QByteArray &signature)
{
    m_state->zip = zip;
    m_state->signature = signature;
}

void UpdateSource::setLastModified(const QByteArray &value)
{
    m_state->lastModified = value;
}

void UpdateSource::setEtag(const QByteArray &value)
{
    m_state->etag = value;
}

void UpdateSource::setStatus(int status)
{
    m_state->status = status;
}

void UpdateSource::setDownloadStatus(int status)
{
    m_state->downloadStatus = status;
}

void UpdateSource::setSignatureStatus(int status)
{
    m_state->signatureStatus = status;
}

} // namespace servis
