#pragma once

#include "library/classes/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

enum class RequestType { get, post, put, delete_ };

// The body of a request as the caller holds it. It only refers to the caller's value: httpRequest copies
// it before it first waits. Kept trivially destructible on purpose (see HttpArgs).
class JsonRef {
public:
    JsonRef() = default;
    JsonRef(std::nullptr_t) {}
    JsonRef(const Json &value) : m_value(&value) {}
    JsonRef(const JsonObject &object) : m_object(&object) {}
    JsonRef(const JsonArray &array) : m_array(&array) {}
    Json get() const
    {
        if (m_value)
            return *m_value;
        if (m_object)
            return *m_object;
        if (m_array)
            return *m_array;
        return nullptr;
    }

private:
    const Json *m_value = nullptr;
    const JsonObject *m_object = nullptr;
    const JsonArray *m_array = nullptr;
};

// Lets the caller stop its call before the answer: the transfer is aborted (its remaining bytes are
// not read, nor decoded) and the call completes with null, showing nothing. The call takes the handle
// when it starts; copies share it.
class HttpCancel {
public:
    HttpCancel();
    void cancel();
    bool cancelled() const;

private:
    friend class PimHttp;
    struct State;
    std::shared_ptr<State> m_state;
};

// Named arguments of httpRequest: PimHttp::instance().httpRequest(path, {.body = b, .showLoading = false}).
// It is an aggregate for the designated initializers, so it must stay trivially destructible: g++ 12 destroys
// an aggregate temporary of a co_await expression twice.
struct HttpArgs {
    JsonRef body = nullptr; // nothing: no body
    RequestType requestType = RequestType::post;
    bool showLoading = true;
    bool uyariVer = true; // show the failure alerts
    const HttpCancel *cancel = nullptr; // read when the call starts
    json::Decoder decode = nullptr; // reads a 200 answer's text in json::parse's place (on a worker for a large one)
    int *status = nullptr; // set to the HTTP status of an answer that came whole, else 0
};

// How the client shows its calls to the user; the shell installs one (PimHttp::setPresenter). Without
// one, calls show nothing.
class HttpPresenter {
public:
    virtual ~HttpPresenter() = default;
    // Shows the loading overlay of one call; the returned function closes exactly that overlay.
    virtual std::function<void()> showLoading() = 0;
    // Shows an alert with one button and completes when it is closed.
    virtual QCoro::Task<void> showAlert(QString title, QString message) = 0;
    // The service no longer knows the session of the call (a 401 for the current token).
    virtual QCoro::Task<void> sessionExpired() = 0;
};

// The one client of the business service. Answers the decoded body of a 200 answer, or null after it
// has shown the failure itself (nothing at all after a 401).
class PimHttp {
public:
    static PimHttp &instance();

    QCoro::Task<Json> httpRequest(QString path, HttpArgs args = {});

    QString getUrl(const QString &path) const;
    QList<QPair<QByteArray, QByteArray>> getHeaders() const;
    // The body to send, with the user's authority-code restriction applied.
    Json yetkiKodKisitiEkle(const QString &path, const Json &body) const;

    // Qt's manager, for the one request without a body in its answer (the update's HEAD); every other
    // transfer goes through the transfer layer (transfer.h).
    QNetworkAccessManager &network();

    static void setPresenter(HttpPresenter *presenter);
    static HttpPresenter *presenter();

private:
    PimHttp() = default;
    QNetworkAccessManager *m_network = nullptr;
};
