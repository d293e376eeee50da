#pragma once

#include "library/classes/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

class QThread;

namespace servis {

// One request as the stand-in received it.
struct Request {
    QByteArray method; // "GET", "POST", ...
    QString path; // the path after "/api", e.g. "/Tanimlar/KodVer"
    QList<QPair<QByteArray, QByteArray>> headers; // as received, in order
    QByteArray body; // raw body bytes
    QString query = {}; // the URL's query, e.g. "belgeTur=2"
    QByteArray header(const QByteArray &name) const; // case-insensitive, empty when missing
    Json json() const; // the body parsed; null when empty or not JSON
};

// What the stand-in answers.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    bool drop = false; // close the connection without an answer
    bool truncate = false; // promise more body than is sent, then close (a broken transfer)
    int delayMs = 0; // answer after this delay
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers

    static Reply json(const Json &body, int status = 200);
    // {"resultCode", "resultMessage", "resultObject"}; a null resultObject is left out.
    static Reply envelope(const Json &resultObject, int resultCode = 0, const QString &resultMessage = {});
    static Reply error(int status, const QByteArray &body); // any status with a text/plain body
    static Reply notJson(const QByteArray &body = "<html>bad gateway</html>"); // 200, not JSON
    static Reply dropped();
    static Reply truncated(const QByteArray &partialBody = "{\"resultCode\":0,\"resultObj");
    Reply &delayed(int ms);
};

using Handler = std::function<Reply(const Request &)>;
// Picks requests of a path (see StandInService::hold).
using Pick = std::function<bool(const Request &)>;
// Picks the n-th request it is shown (1: the first).
Pick nth(int n);

class DemoStore;
class HttpFront;

// The stand-in business service over real HTTP on 127.0.0.1.
// Order of answering a request under "/api":
//   1. an injected failure (fail) for the path, while it has calls left;
//   2. a scripted handler (on) or canned body (answer) for the path;
//   3. the authorization check (setRequireAuth), then the store's operation for the path;
//   4. 404 with a short text body.
// Scripts answer whatever the request's authorization: they are the test's own setup.
// A request outside "/api" is logged as "!" + its whole path and answered by a script or failure
// under that name (on(u"!/guncelleme/Vorl.zip"_s, ...)), else by the store's operation of that name
// (the place search), without the authorization check; otherwise 404.
class StandInService : public QObject {
    Q_OBJECT
public:
    explicit StandInService(QObject *parent = nullptr); // empty store; call seedDemoFirm() for the demo firm
    ~StandInService() override;

    bool listen(quint16 port = 0); // 127.0.0.1 only
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>" (the client adds "/api" + path)

    void on(const QString &path, Handler handler); // scripted handler, wins over the store
    void answer(const QString &path, const Json &body); // canned 200 JSON body
    void fail(const QString &path, Reply reply, int times = -1); // next `times` calls (-1: always)
    void clearScripts();
    // Answers to the path wait from now on, each until release(path) sends it as it would have been sent.
    void hold(const QString &path);
    // Only the answers to the requests that `which` picks wait: it is shown each request of the path from
    // now on, in arrival order (save those answered by dropping the connection); the others are sent as
    // they would have been.
    void hold(const QString &path, Pick which);
    void release(const QString &path);

    QList<Request> log() const; // every request in arrival order
    QList<Request> requests(const QString &path) const;
    Request lastRequest(const QString &path) const; // empty Request when none
    void clearLog();

    // Store paths other than "/NoAuth/..." need "authorization: Bearer <token from Authenticate>".
    void setRequireAuth(bool on);
    bool requireAuth() const;

    DemoStore &store();
    void seedDemoFirm();

    // Serves from the given thread from now on, its connections too: scripts then run there (a
    // benchmark keeps the service's work off the thread it measures). Call it on the thread that
    // serves now, with no request in flight.
    void serveFrom(QThread *thread);

    // The whole pipeline without HTTP (used by the HTTP front, handy in unit tests).
    Reply dispatch(const Request &request);

Q_SIGNALS:
    void requestReceived(const servis::Request &request);

private:
    friend class HttpFront;
    struct Failure {
        Reply reply;
        int remaining = -1;
    };
    std::unique_ptr<HttpFront> m_front;
    std::unique_ptr<DemoStore> m_store;
    QHash<QString, Handler> m_handlers;
    QHash<QString, Failure> m_failures;
    struct Held {
        Pick which; // all when empty
        QList<std::function<void()>> sends; // the answers waiting to be sent
    };
    QHash<QString, Held> m_held;
    QList<Request> m_log;
    bool m_requireAuth = true;
    quint16 m_port = 0;
};

} // namespace servis

Q_DECLARE_METATYPE(servis::Request)
