/*
 * Runs an HTTP server on the local machine that answers from a demo store, with scripted replies
 * taking precedence. HttpFront turns each incoming request into a Request and passes it to
 * dispatch, which logs it and tries the scripted failures, then the handlers, then the store. The
 * Reply goes back through send, which can delay it, hold it, cut it short or drop the connection.
 * Holding affects the sending alone: a held request has already been logged and carried out. The
 * service owns both the front and the store, and listen must succeed before port and baseUrl are
 * of use.
 */
#include "servis/standin.service.h"

#include "servis/demo.store.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

// Header names are compared without regard to case, and the first match wins if a name is
// repeated. A missing header gives the same empty result as one with an empty value.
QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

Json Request::json() const
{
    if (body.trimmed().isEmpty())
        return nullptr;
    // A body that does not parse becomes null, just like an empty one, so a handler cannot tell
    // the two apart.
    return json::parse(body).value_or(Json(nullptr));
}

Reply Reply::json(const Json &body, int status)
{
    Reply r;
    r.status = status;
    r.body = json::writeBytes(body);
    return r;
}

Reply Reply::envelope(const Json &resultObject, int resultCode, const QString &resultMessage)
{
    JsonObject o;
    o["resultCode"] = resultCode;
    o["resultMessage"] = json::fromQString(resultMessage);
    // A null result is left out of the envelope altogether, while values such as 0, false or an
    // empty array are kept.
    if (!resultObject.is_null())
        o["resultObject"] = resultObject;
    return json(o);
}

Reply Reply::error(int status, const QByteArray &body)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

Reply Reply::notJson(const QByteArray &body)
{
    Reply r;
    r.body = body;
    r.contentType = "text/html";
    return r;
}

// send looks at drop before anything else but the delay, so the status, the body and a hold on the
// path have no effect.
Reply Reply::dropped()
{
    Reply r;
    r.drop = true;
    return r;
}

Reply Reply::truncated(const QByteArray &partialBody)
{
    Reply r;
    r.body = partialBody;
    r.truncate = true;
    return r;
}

// Returns the same object for chaining, so on a temporary the result has to be copied within the
// same expression.
Reply &Reply::delayed(int ms)
{
    delayMs = ms;
    return *this;
}

namespace {

QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

const QString kApiPrefix = u"/api"_s;

} // namespace

// The HTTP side: turns a request into a Request, asks the service, writes the Reply.
class HttpFront final : public QAbstractHttpServer {
public:
    explicit HttpFront(StandInService *service)
        : m_service(service)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Request r;
        r.method = methodName(request.method());
        const QString urlPath = request.url().path();
        r.query = request.url().query(QUrl::FullyEncoded); // as sent: a test reads the encoding
        r.headers = request.headers();
        r.body = request.body();
        Reply reply;
        // The slash is part of the test: "/api/Stok" becomes "/Stok", while "/apix" counts as
        // outside and becomes "!/apix".
        if (urlPath.startsWith(kApiPrefix + u'/')) {
            r.path = urlPath.mid(kApiPrefix.size());
            reply = m_service->dispatch(r);
        } else {
            // Outside "/api": logged as "!" + the whole path; answered by a script for that name, else by
            // the store's operation of that name (the outside services the demo stands in for).
            r.path = u"!"_s + urlPath;
            reply = m_service->dispatch(r);
        }
        send(request, socket, reply, r);
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        send(request, socket, Reply::error(404, "Not Found"));
    }

private:
    void send(const QHttpServerRequest &request, QTcpSocket *socket, const Reply &reply, const Request &r = {})
    {
        // The client may disconnect while a reply waits; the guard then turns null and the delayed
        // code does not touch a deleted socket.
        QPointer<QTcpSocket> guard(socket);
        if (reply.drop) {
            // Close without a byte; later, so the server finishes its own read first.
            QTimer::singleShot(reply.delayMs, socket, [guard] {
                if (guard)
                    guard->abort();
            });
            return;
        }
        // A responder can be moved but not copied, and the write lambda is copied into timers and
        // the held list, so it is shared by pointer.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        auto write = [guard, responder, reply] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
            responder->writeHeader("Content-Type", reply.contentType);
            for (const auto &h : reply.headers)
                responder->writeHeader(h.first, h.second);
            // A truncated reply announces 64 bytes more than it sends: a body of 100 bytes is
            // declared as 164. Closing the connection afterwards lets the client see that the rest
            // is missing.
            responder->writeHeader("Content-Length", QByteArray::number(reply.body.size() + (reply.truncate ? 64 : 0)));
            responder->writeBody(reply.body);
            if (reply.truncate) {
                guard->flush();
                guard->disconnectFromHost();
            }
        };
        // which is asked once per reply, since a pick such as nth counts its calls. For a held
        // reply the delay starts at release.
        const auto held = m_service->m_held.find(r.path);
        if (held != m_service->m_held.end() && (!held->which || held->which(r)))
            held->sends.append([guard, write, delay = reply.delayMs] {
                if (guard)
                    QTimer::singleShot(delay, guard.data(), write);
            });
        else if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, socket, write);
        else
            write();
    }

    // Not owned: the service owns this front.
    StandInService *m_service;
};

StandInService::StandInService(QObject *parent)
    : QObject(parent)
    , m_front(std::make_unique<HttpFront>(this))
    , m_store(std::make_unique<DemoStore>())
{
    // Needed for requestReceived to carry a Request across threads in a queued connection.
    qRegisterMetaType<servis::Request>();
    m_store->registerStandardPaths();
}

// Defined here, where HttpFront is a complete type, as the unique_ptr needs for deleting it.
StandInService::~StandInService() = default;

// Port 0 lets the system choose a free port, and m_port then holds the real one. A result of 0
// means that listening failed.
bool StandInService::listen(quint16 port)
{
    m_port = m_front->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

// The front has no parent, so it must be moved on its own. Both need the same thread because the
// front calls dispatch directly. The service itself can be moved only while it has no parent.
void StandInService::serveFrom(QThread *thread)
{
    m_front->moveToThread(thread);
    moveToThread(thread);
}

quint16 StandInService::port() const
{
    return m_port;
}

QString StandInService::baseUrl() const
{
    return u"http://127.0.0.1:"_s + QString::number(m_port);
}

// The path is written as dispatch sees it, without "/api", or with a leading "!" for addresses
// outside it. A second handler for a path replaces the first.
void StandInService::on(const QString &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

void StandInService::answer(const QString &path, const Json &body)
{
    on(path, [body](const Request &) { return Reply::json(body); });
}

// A times of 2 answers two requests and then lets the path work normally; a negative number lasts
// until it is removed, and 0 removes it.
void StandInService::fail(const QString &path, Reply reply, int times)
{
    if (times == 0) {
        m_failures.remove(path);
        return;
    }
    m_failures.insert(path, Failure { std::move(reply), times });
}

// Holds and the log stay as they are.
void StandInService::clearScripts()
{
    m_handlers.clear();
    m_failures.clear();
}

// The count lives in the lambda: with n = 2 it answers false, true, then false from there on.
Pick nth(int n)
{
    return [n, seen = 0](const Request &) mutable { return ++seen == n; };
}

void StandInService::hold(const QString &path)
{
    hold(path, {});
}

void StandInService::hold(const QString &path, Pick which)
{
    // Holding a path again replaces the pick but keeps the replies already waiting.
    m_held[path].which = std::move(which);
}

void StandInService::release(const QString &path)
{
    // take removes the hold before the replies go out in their order, so later requests pass
    // freely. A path that is not held does nothing.
    for (const auto &send : m_held.take(path).sends)
        send();
}

QList<Request> StandInService::log() const
{
    return m_log;
}

QList<Request> StandInService::requests(const QString &path) const
{
    QList<Request> out;
    for (const auto &r : m_log) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

// Searches from the newest entry back; without a match it returns a default Request.
Request StandInService::lastRequest(const QString &path) const
{
    for (auto it = m_log.crbegin(); it != m_log.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

void StandInService::clearLog()
{
    m_log.clear();
}

void StandInService::setRequireAuth(bool on)
{
    m_requireAuth = on;
}

bool StandInService::requireAuth() const
{
    return m_requireAuth;
}

DemoStore &StandInService::store()
{
    return *m_store;
}

void StandInService::seedDemoFirm()
{
    m_store->seedDemoFirm();
}

Reply StandInService::dispatch(const Request &request)
{
    m_log.append(request);
    Q_EMIT requestReceived(request);

    if (auto it = m_failures.find(request.path); it != m_failures.end()) {
        Reply reply = it->reply;
        // A negative count is never reduced. The reply was copied above because erase invalidates
        // the iterator.
        if (it->remaining > 0 && --it->remaining == 0)
            m_failures.erase(it);
        return reply;
    }
    if (auto it = m_handlers.constFind(request.path); it != m_handlers.constEnd()) {
        const Handler handler = *it; // the handler may replace itself
        return handler(request);
    }
    // Comes before the token check, so an unknown path gives 404 and not 401 even without a token.
    if (!m_store->handles(request.path))
        return Reply::error(404, "Not Found: " + request.path.toUtf8());
    // Outside "/api" no bearer token is sent: those services check their own keys.
    if (m_requireAuth && !request.path.startsWith(u"/NoAuth/"_s) && !request.path.startsWith(u'!')
        && !m_store->authorized(request))
        return Reply::error(401, "Unauthorized");
    return m_store->handle(request).value_or(Reply::error(404, "Not Found"));
}

} // namespace servis
