/*
 * Signs a user in over HTTP and fills the shared state kept in Ortak and Static. login clears the
 * old state, posts the credentials and, on success, stores the answer in Ortak; then it loads the
 * permissions and the firm settings into Static, one after the other. A failed sign-in ends in an
 * alert and false, whereas a load that brings no usable rows ends quietly and login still returns
 * true.
 */
#include "library/services/service.verification.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/static.h"

using namespace Qt::StringLiterals;

QCoro::Task<bool> ServiceVerification::login(LoginPattern record)
{
    // Every sign-in starts from the initial state.
    Ortak::clearGirisBilgisi();
    Static::resetToInitial();

    JsonObject body;
    body["mail"] = json::fromQString(record.mail.value_or(QString()));
    body["password"] = json::fromQString(record.password.value_or(QString()));
    const Json answer = co_await PimHttp::instance().httpRequest(u"/NoAuth/Authenticate"_s, {.body = body, .uyariVer = false});

    // A null or empty answer gets the connection message; any other refusal is handled by the
    // checks below.
    if (answer.is_null() || (answer.is_object() && answer.get_object().empty())) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Sunucuya bağlanılamadı."_s);
        co_return false;
    }
    // Any code but 0 refuses, and an answer without a token never signs in.
    const Json *code = json::member(answer, "resultCode");
    // A missing or null code does not refuse by itself; the token check below then decides.
    const bool refused = code && !code->is_null() && json::numberOf(*code) != 0.0;
    const Json *resultObject = json::member(answer, "resultObject");
    const Json *token = resultObject ? json::member(*resultObject, "jwtToken") : nullptr;
    if (refused || !token || !token->is_string() || token->get_string().empty()) {
        const QString message = json::stringOr(answer, "resultMessage").trimmed();
        co_await NuvDialogs::showAlert(u"Uyarı"_s, message.isEmpty() ? u"Kullanıcı adı veya şifre hatalı!"_s : message);
        co_return false;
    }
    // Stored before the loads run, because kullaniciYetkileriniYukle picks its row by
    // Ortak::kullaniciId().
    Ortak::setGirisBilgisi(answer);
    co_await kullaniciYetkileriniYukle();
    co_await firmaAyarlariniYukle();
    co_return true;
}

QCoro::Task<void> ServiceVerification::kullaniciYetkileriniYukle()
{
    JsonObject body;
    body["aranan"] = "";
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KullaniciListele"_s, {.body = body, .showLoading = false});
    if (answer.is_null())
        co_return;
    const Json *rows = json::member(answer, "resultObject");
    if (!rows || !rows->is_array())
        co_return;
    const qint64 userId = Ortak::kullaniciId();
    for (const Json &row : rows->get_array()) {
        // The id may come as a number or as its text (the user editor saves it as typed).
        const Json *manageId = json::member(row, "manageId");
        if (!manageId)
            continue;
        std::optional<qint64> id = json::intOf(*manageId);
        // Text is trimmed before parsing, so " 42 " matches user 42. For "4a" ok stays false, id
        // stays empty and the row is skipped.
        if (!id && manageId->is_string()) {
            bool ok = false;
            const qint64 parsed = json::toQString(manageId->get_string()).trimmed().toLongLong(&ok);
            if (ok)
                id = parsed;
        }
        if (!id || *id != userId)
            continue;
        const Json *admin = json::member(row, "admin");
        // Both true and 1 count as admin; a missing field sets false.
        Static::setAdmin(admin && ((admin->is_bool() && admin->get_bool()) || json::intOf(*admin) == 1));
        const Json *yetkiJson = json::member(row, "yetkiJson");
        if (yetkiJson && !yetkiJson->is_null())
            Static::parseYetkiJson(json::textOf(*yetkiJson));
        // The first row with the user's id ends the search.
        co_return;
    }
}

// Only the first row counts: its fields go to parseFirmaAyarlari, and the text of its ayarlarJson
// field goes separately to parseSistemAyarlari when present and not null.
QCoro::Task<void> ServiceVerification::firmaAyarlariniYukle()
{
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Tanimlar/AyarlarListele"_s, {.showLoading = false});
    const Json *rows = json::member(answer, "resultObject");
    if (!rows || !rows->is_array() || rows->get_array().empty())
        co_return;
    const Json &row = rows->get_array().front();
    if (!row.is_object())
        co_return;
    Static::parseFirmaAyarlari(row.get_object());
    const Json *ayarlar = json::member(row, "ayarlarJson");
    if (ayarlar && !ayarlar->is_null())
        Static::parseSistemAyarlari(json::textOf(*ayarlar));
}
