#pragma once

// Typed calls of the business service on top of PimHttp: pages ask for what they need (the
// "resultObject", the rows, a delete's outcome, a save under the program's save rule) and never dig
// in an answer's envelope themselves. Paths come from the constants of library/services/paths.*.h.
//
//   const std::optional<JsonArray> rows = co_await Api::rows(Paths::depoListesi, body);
//   const Api::Saved saved = co_await Api::save(Paths::depoEkleGuncelle, body);
//   if (saved.ok) ...

#include "library/classes/json.h"

#include <QString>

#include <optional>
#include <string_view>

#include <qcoro/qcorotask.h>

class HttpCancel;

// Options of a call. Trivially destructible, so it may be built inside a co_await expression.
struct ApiOptions {
    bool showLoading = true; // the loading overlay while the call runs
    bool alerts = true; // the client's failure alerts
    const HttpCancel *cancel = nullptr; // stops the call early (read when the call starts)
    json::Decoder decode = nullptr; // the answer's own decoder (see HttpArgs)
    int *status = nullptr; // the HTTP status of an answer that came whole, else 0 (see HttpArgs)
};

class Api {
public:
    // The whole answer; null when none came (the client has shown the failure).
    static QCoro::Task<Json> call(QString path, Json body, ApiOptions options = {});
    // The answer's "resultObject"; nothing without an answer or when it is missing or null.
    static QCoro::Task<std::optional<Json>> resultObject(QString path, Json body, ApiOptions options = {});
    // The rows of a list answer: its "resultObject" when a list (empty when missing, null or no list);
    // nothing when no answer came.
    static QCoro::Task<std::optional<JsonArray>> rows(QString path, Json body, ApiOptions options = {});

    // The outcome of a delete.
    struct Deleted {
        bool answered = false;
        bool ok = false; // "isSuccess" is true
        QString message; // "resultMessage", else "message"; "" when neither is a text
    };
    // Posts {"id": id}.
    static QCoro::Task<Deleted> remove(QString path, qint64 id, ApiOptions options = {});

    // The outcome of a save.
    struct Saved {
        bool ok = false; // answered and not refused
        Json answer; // the whole answer (null without one)
    };
    // A save under the program's rule: an answer whose "resultCode" is present and not 0 is a refusal,
    // shown as the alert "Hata" with its "resultMessage" (else failureText, else "Kayıt yapılamadı.")
    // before this completes. Without an answer the client has shown the failure.
    static QCoro::Task<Saved> save(QString path, Json body, QString failureText = {}, ApiOptions options = {});
    // Whether an answer is a refusal under the save rule, and the text its alert shows.
    static bool refused(const Json &answer);
    static QString refusalText(const Json &answer, const QString &failureText = {});

    static Json idBody(qint64 id);

    // --- small readers of a member of an object (any value that is no object has no members) ---
    // A text as it is, numbers and truth values as written; fallback when missing or null.
    static QString text(const Json &object, std::string_view key, const QString &fallback = {});
    // An integer (an integral real or a text holding an integer count); nothing otherwise.
    static std::optional<qint64> integer(const Json &object, std::string_view key);
    // A number (a text holding one, with "." or "," as its point, counts); nothing otherwise.
    static std::optional<double> number(const Json &object, std::string_view key);
    // true for the JSON value true and for the number 1.
    static bool flag(const Json &object, std::string_view key);
};
