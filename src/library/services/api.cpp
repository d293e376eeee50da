/*
 * Sends requests through the shared PimHttp client and reduces the answers to what callers need.
 * Every request passes through call(), which gives a null Json when no answer came; the other
 * calls turn that null into an empty optional, an unanswered delete or a failed save. save() adds
 * the refusal check and its alert. The small readers at the end pick members out of an answer
 * without assuming their type.
 */
#include "library/services/api.h"

#include "library/classes/pim.http.h"
#include "library/models/model.helpers.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<Json> Api::call(QString path, Json body, ApiOptions options)
{
    // args and path live in this coroutine's frame until the request ends. cancel and status are
    // passed on as raw pointers, so what status points to has to outlive the call.
    HttpArgs args;
    args.body = body;
    args.showLoading = options.showLoading;
    args.uyariVer = options.alerts;
    args.cancel = options.cancel;
    args.decode = options.decode;
    args.status = options.status;
    co_return co_await PimHttp::instance().httpRequest(path, args);
}

QCoro::Task<std::optional<Json>> Api::resultObject(QString path, Json body, ApiOptions options)
{
    Json answer = co_await call(std::move(path), std::move(body), options);
    JsonObject *object = answer.if_object();
    Json *ro = object ? object->if_contains("resultObject") : nullptr;
    // Just a missing or null member counts as nothing: a "resultObject" of false or 0 is still
    // returned, and the caller has to look at its value.
    if (!ro || ro->is_null())
        co_return std::nullopt;
    // Moved, not copied: it keeps the answer's storage.
    co_return std::optional<Json>(std::move(*ro));
}

QCoro::Task<std::optional<JsonArray>> Api::rows(QString path, Json body, ApiOptions options)
{
    Json answer = co_await call(std::move(path), std::move(body), options);
    // Separates "no answer" from "no rows": the first gives nothing, the second an empty array.
    if (answer.is_null())
        co_return std::nullopt;
    JsonObject *object = answer.if_object();
    Json *ro = object ? object->if_contains("resultObject") : nullptr;
    if (!ro || !ro->is_array())
        co_return JsonArray();
    // Moved, not copied: the rows keep the answer's storage and go when the last of them goes.
    co_return std::move(ro->get_array());
}

QCoro::Task<Api::Deleted> Api::remove(QString path, qint64 id, ApiOptions options)
{
    const Json answer = co_await call(std::move(path), idBody(id), options);
    Deleted out;
    out.answered = !answer.is_null();
    const Json *ok = json::member(answer, "isSuccess");
    // Strict: a "isSuccess" of 1 or of the text "true" does not count as success.
    out.ok = ok && ok->is_bool() && ok->get_bool();
    // The first non-empty text wins: with "resultMessage" empty and "message" set to "Silindi",
    // the message is "Silindi".
    for (const char *key : { "resultMessage", "message" }) {
        const Json *m = json::member(answer, key);
        if (m && m->is_string() && !m->get_string().empty()) {
            out.message = json::toQString(m->get_string());
            break;
        }
    }
    co_return out;
}

bool Api::refused(const Json &answer)
{
    const Json *code = json::member(answer, "resultCode");
    if (!code || code->is_null())
        return false;
    const std::optional<double> n = json::numberOf(*code);
    if (n)
        return *n != 0;
    // A code given as text is judged by its integer: "0" is accepted, "5" is refused. A code that
    // cannot be read, such as "abc", counts as a refusal.
    const std::optional<qint64> fromText = model::readInt(code);
    return !fromText || *fromText != 0;
}

QString Api::refusalText(const Json &answer, const QString &failureText)
{
    // Trimming is for the test alone, so a blank message falls through to the next choice while a
    // real one is shown with its spacing.
    const QString message = text(answer, "resultMessage").trimmed();
    if (!message.isEmpty())
        return text(answer, "resultMessage");
    if (!failureText.isEmpty())
        return failureText;
    return u"Kayıt yapılamadı."_s;
}

QCoro::Task<Api::Saved> Api::save(QString path, Json body, QString failureText, ApiOptions options)
{
    Saved out;
    out.answer = co_await call(std::move(path), std::move(body), options);
    if (out.answer.is_null())
        co_return out;
    if (refused(out.answer)) {
        // Without a presenter the alert is skipped, but the save still reports ok as false.
        if (HttpPresenter *presenter = PimHttp::presenter())
            co_await presenter->showAlert(u"Hata"_s, refusalText(out.answer, failureText));
        co_return out;
    }
    out.ok = true;
    co_return out;
}

Json Api::idBody(qint64 id)
{
    JsonObject b;
    b["id"] = id;
    return b;
}

QString Api::text(const Json &object, std::string_view key, const QString &fallback)
{
    const Json *v = json::member(object, key);
    if (!v || v->is_null())
        return fallback;
    return json::textOf(*v);
}

std::optional<qint64> Api::integer(const Json &object, std::string_view key)
{
    return model::readInt(json::member(object, key));
}

std::optional<double> Api::number(const Json &object, std::string_view key)
{
    return model::readReal(json::member(object, key));
}

bool Api::flag(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    if (!v)
        return false;
    // The bool is checked before the integer reading; a number other than 1, such as 2, gives
    // false.
    if (v->is_bool())
        return v->get_bool();
    const std::optional<qint64> n = json::intOf(*v);
    return n && *n == 1;
}
