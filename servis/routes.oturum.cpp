// Sign-in and the session: "/NoAuth/Authenticate", "/NoAuth/SifremiUnuttum",
// "/Tanimlar/KullaniciSifreDegistir", "/Kullanici/VeritabaniGuncelle".
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// {"mail", "password"} -> {"jwtToken", "jwtAuthenticate": {"kullaniciUnvan", "kullaniciMail",
// "kullanici", "cari": the subscriber}}; resultCode 2 for a wrong pair or a passive user record.
Reply authenticate(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const QString mail = json::stringOr(body, "mail").trimmed();
    const QString password = json::stringOr(body, "password");
    // A blank field, an unknown mail and a wrong password share this one reply, so the caller
    // can't tell which it was.
    const auto refusedSignIn = [] { return Reply::envelope(nullptr, 2, u"Kullanıcı adı veya şifre hatalı!"_s); };
    if (mail.isEmpty() || password.isEmpty())
        return refusedSignIn();
    std::optional<Account> found;
    // The loop runs to the end, so if two accounts had the same mail, ignoring case, the last one
    // would be used.
    for (const auto &a : store.accounts()) {
        if (a.mail.compare(mail, Qt::CaseInsensitive) == 0)
            found = a;
    }
    if (!found || found->password != password)
        return refusedSignIn();
    // Checked after the password, so only a caller with the right pair learns that the user is
    // passive. A record without "aktif" gives an empty optional, which is not equal to 0 and
    // doesn't block; neither does having no linked record.
    for (const auto &v : store.rows(u"Kullanici"_s)) {
        if (v.is_object() && intIn(v, "manageId") == found->id && intIn(v, "aktif") == 0)
            return Reply::envelope(nullptr, 2, u"Kullanıcı pasif durumda."_s);
    }

    JsonObject kullanici;
    kullanici["id"] = found->id;
    kullanici["tamAd"] = json::fromQString(found->tamAd);
    kullanici["gsm"] = json::fromQString(found->gsm);
    kullanici["kullaniciAdi"] = json::fromQString(found->kullaniciAdi);
    kullanici["mail"] = json::fromQString(found->mail);
    JsonObject cari;
    // The first subscriber row is used whichever account signs in; without one, "cari" stays an
    // empty object.
    if (!store.rows(u"Abone"_s).empty() && store.rows(u"Abone"_s).front().is_object())
        cari = store.rows(u"Abone"_s).front().as_object();
    JsonObject auth;
    auth["kullaniciUnvan"] = json::fromQString(found->unvan);
    auth["kullaniciMail"] = json::fromQString(found->mail);
    auth["kullanici"] = kullanici;
    auth["cari"] = cari;
    JsonObject result;
    // The token is issued last, once every refusal above has been passed.
    result["jwtToken"] = json::fromQString(store.issueToken(found->id));
    result["jwtAuthenticate"] = auth;
    return Reply::envelope(result);
}

// The signed-in account's password (or, without a session, the account named by "KullaniciAdi").
Reply sifreDegistir(DemoStore &store, const Request &r)
{
    const Json body = r.json();
    const auto id = store.sessionAccount(r);
    for (auto &a : store.accounts()) {
        // With a session its account id decides and "KullaniciAdi" is ignored; without one, that
        // name is matched against the account's mail, not its "kullaniciAdi". The first match
        // settles the reply.
        if ((id && a.id == *id) || (!id && a.mail.compare(json::stringOr(body, "KullaniciAdi"), Qt::CaseInsensitive) == 0)) {
            if (a.password != json::stringOr(body, "EskiSifre"))
                return Reply::envelope(false, 1, u"Mevcut şifre hatalı."_s);
            const QString yeni = json::stringOr(body, "YeniSifre");
            // Trimming serves only the blank test. The password is stored as typed, outer spaces
            // included, which fits authenticate: it trims the mail but compares the password
            // untouched.
            if (yeni.trimmed().isEmpty())
                return Reply::envelope(false, 1, u"Yeni şifre boş olamaz."_s);
            a.password = yeni;
            return Reply::envelope(true);
        }
    }
    // Reached when no account has the session's id or, without a session, the given mail.
    return Reply::envelope(false, 1, u"Kullanıcı bulunamadı."_s);
}

} // namespace

void oturumRoutes(DemoStore &store)
{
    store.addOperation(u"/NoAuth/Authenticate"_s, [&store](const Request &r) { return authenticate(store, r); });
    store.addOperation(u"/NoAuth/SifremiUnuttum"_s, [&store](const Request &r) {
        const QString xKey = json::stringOr(r.json(), "xKey");
        // The empty test comes first because a missing "xKey" would otherwise equal an unset
        // client key; with no key set, every request is refused.
        if (store.clientKey().isEmpty() || xKey != store.clientKey())
            return refused(u"Geçersiz istek."_s);
        return Reply::envelope(true);
    });
    store.addOperation(u"/Tanimlar/KullaniciSifreDegistir"_s, [&store](const Request &r) { return sifreDegistir(store, r); });
    // A fixed answer that reads neither the request nor the store: success, with nothing updated.
    store.addOperation(u"/Kullanici/VeritabaniGuncelle"_s, [](const Request &) {
        JsonObject o;
        o["basarili"] = true;
        o["guncellendi"] = false;
        return Reply::envelope(o);
    });
}

} // namespace servis
