/*
 * Signs in against a scripted or demo service and checks what Ortak and Static hold afterwards.
 * The route is the same throughout: the service is given its answers, the sign-in runs through
 * ServiceVerification or AppFixture, and the getters, alerts and request log are compared. A
 * sign-in sends up to three requests in a fixed order, since the later ones need the token and
 * user id from the first. Ortak and Static are reached through static calls, so a test that needs
 * a signed-out start clears that state itself.
 */
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/services/service.verification.h"
#include "support/fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace testing;
using servis::Reply;

namespace {

// Builds an accepted sign-in with values at each depth the getters read: the token beside
// jwtAuthenticate, title and mail directly inside it, and the rest one level lower in kullanici
// and cari. Only the id varies, so that a test can match it against a row's manageId.
Json signInAnswer(qint64 userId)
{
    JsonObject kullanici;
    kullanici["id"] = userId;
    kullanici["tamAd"] = "Ayşe Yılmaz";
    kullanici["gsm"] = "05550000000";
    kullanici["kullaniciAdi"] = "ayse";
    JsonObject cari;
    cari["unvan"] = "Deneme Ticaret A.Ş.";
    JsonObject auth;
    auth["kullaniciUnvan"] = "Muhasebe";
    auth["kullaniciMail"] = "ayse@firma.test";
    auth["kullanici"] = kullanici;
    auth["cari"] = cari;
    JsonObject ro;
    ro["jwtToken"] = "tok-1";
    ro["jwtAuthenticate"] = auth;
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = ro;
    return answer;
}

// manageId and admin come in as Json so that a test can pass a number, a text or a boolean. The
// row's own id, 50, differs from the user id 7 used here, so matching on "id" instead of
// "manageId" finds nobody.
Json userRows(const Json &manageId, const Json &admin, const QString &yetkiJson)
{
    JsonObject row;
    row["id"] = 50;
    row["manageId"] = manageId;
    row["admin"] = admin;
    row["yetkiJson"] = json::fromQString(yetkiJson);
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = JsonArray{row};
    return answer;
}

} // namespace

class TestServiceVerification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signsInWithThreeRequests();
    void refused_data();
    void refused();
    void unreachable();
    void administrator_data();
    void administrator();
    void missingRowResetsPreviousAdministrator();
    void gettersFallBack();
};

void TestServiceVerification::signsInWithThreeRequests()
{
    // With the token check on, the second and third requests succeed only if they carry the token
    // the first one brought.
    AppFixture app({.demoFirm = true, .requireAuth = true});
    QVERIFY(app.signIn());
    QStringList paths;
    for (const auto &r : app.service().log())
        paths << r.path;
    QCOMPARE(paths, QStringList({u"/NoAuth/Authenticate"_s, u"/Tanimlar/KullaniciListele"_s, u"/Tanimlar/AyarlarListele"_s}));
    const auto log = app.service().log();
    // The bodies are compared as bytes, so the order of the members counts too.
    QCOMPARE(log[0].body, QByteArray(R"({"mail":"demo@vorlrezed.test","password":"demo1234"})"));
    QCOMPARE(log[1].body, QByteArray(R"({"aranan":""})"));
    QCOMPARE(log[2].body, QByteArray("null"));
    QCOMPARE(log[1].header("authorization"), "Bearer " + Ortak::token().value_or(QString()).toUtf8());
    QVERIFY(Ortak::token().has_value());
    QVERIFY(Ortak::kullaniciId() > 0);
    QVERIFY(!Static::firmaUnvan().isEmpty());
    QVERIFY(app.waitForNoOverlay());
}

// One row has a message from the service, which must be shown as it came; the other has none,
// which must give the client's own text.
void TestServiceVerification::refused_data()
{
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QString>("shown");
    QTest::newRow("with message") << true << u"Hesabınız kilitli."_s;
    QTest::newRow("without message") << false << u"Kullanıcı adı veya şifre hatalı!"_s;
}

void TestServiceVerification::refused()
{
    QFETCH(bool, withMessage);
    QFETCH(QString, shown);
    AppFixture app;
    JsonObject answer;
    answer["resultCode"] = 2;
    // The member is left out altogether in the other case, not sent empty.
    if (withMessage)
        answer["resultMessage"] = json::fromQString(shown);
    app.service().answer(u"/NoAuth/Authenticate"_s, answer);
    ServiceVerification verification;
    auto task = verification.login(LoginPattern{u"a@b.c"_s, u"x"_s, true});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), shown);
    // Pressed before the task is awaited, so that a login waiting for its alert can end.
    alert->pressButton(u"Tamam"_s);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), false);
    // A refused sign-in stops after the first request: neither the user list nor the settings are
    // asked for.
    QCOMPARE(app.service().log().size(), 1);
}

void TestServiceVerification::unreachable()
{
    AppFixture app;
    app.service().fail(u"/NoAuth/Authenticate"_s, Reply::dropped());
    ServiceVerification verification;
    auto task = verification.login(LoginPattern{});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    // Only the sign-in's own message: the client shows none for this call.
    QCOMPARE(alert->text(), u"Sunucuya bağlanılamadı."_s);
    alert->pressButton(u"Tamam"_s);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), false);
    QCOMPARE(app.navigator().routes().size(), 0);
    // A missing value is sent as the empty text.
    QCOMPARE(app.service().log().at(0).body, QByteArray(R"({"mail":"","password":""})"));
}

// The values are JSON text so that quotes can tell the number 7 from the text "7". The signed-in
// user has id 7 in each row.
void TestServiceVerification::administrator_data()
{
    QTest::addColumn<QString>("manageId"); // JSON text
    QTest::addColumn<QString>("admin");    // JSON text
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("isAdmin");
    QTest::newRow("number id, admin 1") << u"7"_s << u"1"_s << true << true;
    QTest::newRow("text id, admin true") << u"\"7\""_s << u"true"_s << true << true;
    // Text is accepted for the id but not for the flag: admin has to be the number 1 or true.
    QTest::newRow("admin text 1 is not") << u"7"_s << u"\"1\""_s << true << false;
    QTest::newRow("admin 0") << u"7"_s << u"0"_s << true << false;
    QTest::newRow("other user") << u"8"_s << u"1"_s << false << false;
    // "70" begins with the user's 7, so a comparison by prefix or substring would wrongly find
    // this row.
    QTest::newRow("text id of another") << u"\"70\""_s << u"1"_s << false << false;
}

void TestServiceVerification::administrator()
{
    QFETCH(QString, manageId);
    QFETCH(QString, admin);
    QFETCH(bool, found);
    QFETCH(bool, isAdmin);
    AppFixture app;
    app.service().answer(u"/NoAuth/Authenticate"_s, signInAnswer(7));
    app.service().answer(u"/Tanimlar/KullaniciListele"_s,
                         userRows(*json::parse(manageId.toUtf8()), *json::parse(admin.toUtf8()),
                                  uR"({"SayfaYetkileri":{"cari":false}})"_s));
    // An empty object has not even a resultCode, and the sign-in still has to succeed.
    app.service().answer(u"/Tanimlar/AyarlarListele"_s, Json(JsonObject{}));
    QVERIFY(app.signIn(u"ayse@firma.test"_s, u"x"_s));
    QCOMPARE(Static::isAdmin(), isAdmin);
    // The row's permissions apply only when the row is the user's.
    QCOMPARE(Static::sayfaYetkileri().at("cari").as_bool(), !found);
}

// Signs in twice within one fixture. The first sign-in leaves user 7 an administrator without
// "cari"; the second finds no row for user 7, so both values must return to their defaults instead
// of staying.
void TestServiceVerification::missingRowResetsPreviousAdministrator()
{
    AppFixture app;
    app.service().answer(u"/NoAuth/Authenticate"_s, signInAnswer(7));
    app.service().answer(u"/Tanimlar/KullaniciListele"_s, userRows(7, 1, uR"({"SayfaYetkileri":{"cari":false}})"_s));
    app.service().answer(u"/Tanimlar/AyarlarListele"_s, Json(JsonObject{}));
    QVERIFY(app.signIn());
    QVERIFY(Static::isAdmin());
    // Row 99 also says admin 1, which must not rub off on user 7.
    app.service().answer(u"/Tanimlar/KullaniciListele"_s, userRows(99, 1, QString()));
    QVERIFY(app.signIn());
    QVERIFY(!Static::isAdmin());
    QVERIFY(Static::sayfaYetkisiVar(u"cari"_s));
}

void TestServiceVerification::gettersFallBack()
{
    Ortak::clearGirisBilgisi();
    QCOMPARE(Ortak::kullaniciTamAd(), u"Kullanıcı"_s);
    QCOMPARE(Ortak::kullaniciId(), 0);
    QVERIFY(!Ortak::token());

    AppFixture app;
    JsonObject bare;
    bare["resultCode"] = 0;
    Ortak::setGirisBilgisi(bare);
    QVERIFY(!Ortak::token());
    QCOMPARE(Ortak::kullaniciId(), 0);
    QCOMPARE(Ortak::kullaniciTamAd(), u"Kullanıcı"_s);
    QCOMPARE(Ortak::musteriUnvan(), QString());

    app.service().answer(u"/NoAuth/Authenticate"_s, signInAnswer(7));
    QVERIFY(app.signIn());
    QCOMPARE(Ortak::token(), std::optional<QString>(u"tok-1"_s));
    QCOMPARE(Ortak::kullaniciId(), 7);
    QCOMPARE(Ortak::kullaniciTamAd(), u"Ayşe Yılmaz"_s);
    QCOMPARE(Ortak::kullaniciAdi(), u"ayse"_s);
    QCOMPARE(Ortak::kullaniciGsm(), u"05550000000"_s);
    QCOMPARE(Ortak::kullaniciUnvan(), u"Muhasebe"_s);
    QCOMPARE(Ortak::kullaniciMail(), u"ayse@firma.test"_s);
    QCOMPARE(Ortak::musteriUnvan(), u"Deneme Ticaret A.Ş."_s);

    // A level of the wrong type makes the getters below it give their fallback.
    JsonObject wrong;
    JsonObject ro;
    // A number is not turned into text: 5 reads as no token, not as "5".
    ro["jwtToken"] = 5;
    ro["jwtAuthenticate"] = "metin";
    wrong["resultObject"] = ro;
    Ortak::setGirisBilgisi(wrong);
    QVERIFY(!Ortak::token());
    QCOMPARE(Ortak::kullaniciTamAd(), u"Kullanıcı"_s);
    // The mail was set by the sign-in above, so an empty text also shows that new sign-in data
    // replaces the old as a whole.
    QCOMPARE(Ortak::kullaniciMail(), QString());
}

QTEST_MAIN(TestServiceVerification)
#include "tst_service_verification.moc"
