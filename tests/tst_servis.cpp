// The stand-in business service, device bridge and receipt printer, over real loopback sockets.
#include "servis/demo.firm.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "servis/escpos.printer.h"
#include "servis/rows.h"
#include "servis/standin.service.h"
#include "support/waits.h"

#include "library/classes/installation.settings.h"
#include "library/classes/pim.http.h"
#include "support/fixture.h"

#include <QDirIterator>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <boost/json.hpp>

#include <qcoro/qcorotask.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

using servis::Reply;
using servis::StandInService;

namespace {

// Holds copies of what the tests need from a network reply, so it outlives the reply. json() and
// resultObject() hand out references into it, so the Answer has to stay alive as long as they are
// used.
struct Answer {
    // Stays 0 when no HTTP status arrived, as with a dropped connection.
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    Json parsed; // the body as JSON; null when it is none
    const Json &json() const { return parsed; }
};

// Sends one request and runs the event loop until it is finished. The service lives in the same
// thread, so it can take the request and answer only while that loop runs; blocking here in
// another way would stall both sides.
Answer call(QNetworkAccessManager &nam, const QString &url, const QByteArray &method, const QByteArray &body = {},
    const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkRequest request { QUrl(url) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // wait() reports only a signal emitted after it starts. For a reply that is already finished
    // it would sit out the whole ceiling.
    if (!reply->isFinished())
        finished.wait(testing::kWaitCeilingMs);
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    a.error = reply->error();
    // A body that is not JSON becomes null, as does a body that says "null"; a test that must tell
    // them apart parses the body itself.
    a.parsed = json::parse(a.body).value_or(Json(nullptr));
    reply->deleteLater();
    return a;
}

// Adds the "/api" prefix. Scripts, log and store name their paths without it, so the tests use the
// short form throughout.
QString api(const StandInService &s, const QString &path)
{
    return s.baseUrl() + u"/api"_s + path;
}

// An empty token sends no authorization header at all, which is a different case from the token
// "null", sent as "Bearer null".
Answer post(QNetworkAccessManager &nam, const StandInService &s, const QString &path, const QByteArray &body,
    const QByteArray &token = {})
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!token.isEmpty())
        headers.append({ "authorization", "Bearer " + token });
    return call(nam, api(s, path), "POST", body, headers);
}

// Gives -99 when the code is missing or no whole number, so a broken answer cannot pass for 0, 1
// or 2.
qint64 resultCode(const Answer &a)
{
    const Json *c = json::member(a.json(), "resultCode");
    return c ? json::intOf(*c).value_or(-99) : -99;
}

// The answer's "resultObject" (null when missing), inside the answer.
const Json &resultObject(const Answer &a)
{
    // Static, because the function returns a reference and a local null would be gone by then.
    static const Json none;
    const Json *r = json::member(a.json(), "resultObject");
    return r ? *r : none;
}

// Gives one entry per row, in the order of the rows. Anything but an array gives an empty list, so
// a failed answer shows up as a plain mismatch in the comparison.
QStringList texts(const Json &rows, std::string_view member)
{
    QStringList out;
    if (rows.is_array()) {
        for (const auto &r : rows.as_array())
            out << json::stringOr(r, member);
    }
    return out;
}

// The store's answer to a POST of `body`, without HTTP.
Json ask(servis::DemoStore &store, const QString &path, const QByteArray &body)
{
    // Goes to the store directly, so no token is needed even where the service would ask for one.
    // A path the store does not handle, or a reply that is not JSON, ends as null.
    servis::Request r;
    r.method = "POST";
    r.path = path;
    r.body = body;
    const auto reply = store.handle(r);
    return reply ? json::parse(reply->body).value_or(Json(nullptr)) : Json(nullptr);
}

// The counterpart of resultCode() for an answer that came from ask(), with the same -99 for a
// missing code.
qint64 codeOf(const Json &answer)
{
    const Json *c = json::member(answer, "resultCode");
    return c ? json::intOf(*c).value_or(-99) : -99;
}

// Returns a copy, unlike resultObject(), so it can be used directly on the temporary answer of
// ask().
Json objectOf(const Json &answer)
{
    const Json *r = json::member(answer, "resultObject");
    return r ? *r : Json(nullptr);
}

// Gives -1 for a missing member or one that is no number. No test here expects -1 as a real value,
// so a gap cannot pass unnoticed.
double number(const Json &row, std::string_view member)
{
    const Json *v = json::member(row, member);
    return v ? json::numberOf(*v).value_or(-1) : -1;
}

// Gives 0 for a missing id. In a save, 0 stands for a new row, so a stored row is expected to have
// an id above it.
qint64 idOf(const Json &row)
{
    const Json *v = json::member(row, "id");
    return v ? json::intOf(*v).value_or(0) : 0;
}

} // namespace

// The tests enter at three depths: over a socket with post() or call(), in-process through
// dispatch(), and at the store itself through ask(). They build their own service or store, so
// rows saved by one do not change the ids, numbers or balances another expects.
class TestServis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedAnswerAndLog();
    void failures_data();
    void failures();
    void failureRunsOut();
    void delayedAnswerToGoneClient();
    void heldAnswers_data();
    void heldAnswers();
    void unknownPaths();
    void authorization();
    void definitionCycle();
    void authorityCodes_data();
    void authorityCodes();
    void flagFilters_data();
    void flagFilters();
    void nextCodeAndNumber();
    void pathRegisteredOnce();
    void requiredNames_data();
    void requiredNames();
    void voucherPostsToAccount();
    void documentLinesPostStock();
    void clientPathsServed();
    void demoPicturesServed();
    void demoPrintFlow();
    void deviceBridge();
    void escPosPrinter();
};

// Follows one scripted path from script to answer to log entry, then checks that a handler comes
// before the store's own operation. The store is not seeded for the first part, since a scripted
// path needs no data.
void TestServis::scriptedAnswerAndLog()
{
    StandInService service;
    QVERIFY(service.listen());
    QSignalSpy received(&service, &StandInService::requestReceived);
    service.answer(u"/Tanimlar/Deneme"_s, JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray { 1, 2.5 } } });
    QNetworkAccessManager nam;

    // The non-ASCII letters and the 1.0 could come out differently if the log kept a parsed and
    // rewritten body instead of the bytes received.
    const QByteArray body = R"({"aranan":"Ç ş","b":1.0})";
    const Answer a = call(
        nam, api(service, u"/Tanimlar/Deneme"_s), "PUT", body, { { "authorization", "Bearer null" }, { "X-Deneme", "bir" } });
    QCOMPARE(a.status, 200);
    // Compared as bytes, which fixes the order of the members and the plain form of 2.5 as well.
    QCOMPARE(a.body, QByteArray(R"({"resultCode":0,"resultObject":[1,2.5]})"));
    QCOMPARE(a.contentType, QByteArray("application/json"));

    QCOMPARE(received.count(), 1);
    QCOMPARE(service.log().size(), 1);
    const servis::Request r = service.lastRequest(u"/Tanimlar/Deneme"_s);
    QCOMPARE(r.method, QByteArray("PUT"));
    QCOMPARE(r.path, u"/Tanimlar/Deneme"_s);
    QCOMPARE(r.body, body); // raw bytes as sent
    // Sent in lower case and asked for in capitals: names of headers are matched without regard to
    // case.
    QCOMPARE(r.header("AUTHORIZATION"), QByteArray("Bearer null"));
    QCOMPARE(r.header("x-deneme"), QByteArray("bir"));
    QVERIFY(r.header("missing").isEmpty());
    QCOMPARE(json::stringOr(r.json(), "aranan"), u"Ç ş"_s);
    // Headers keep their order of arrival.
    QStringList names;
    // Lowered before the search because the sending side may change the case of a header's name.
    for (const auto &h : r.headers)
        names << QString::fromLatin1(h.first).toLower();
    QVERIFY(names.indexOf(u"authorization"_s) < names.indexOf(u"x-deneme"_s));

    // A handler sees the request and wins over a store operation of the same path.
    service.seedDemoFirm();
    // The handler answers with the request's method. "POST" in the answer therefore proves that
    // the handler ran, since the store would have sent its list of rows.
    service.on(u"/Tanimlar/DepoListesi"_s,
        [](const servis::Request &req) { return Reply::envelope(json::fromQString(QString::fromUtf8(req.method))); });
    const Answer h = post(nam, service, u"/Tanimlar/DepoListesi"_s, "null");
    QCOMPARE(json::textOf(resultObject(h)), u"POST"_s);
    QCOMPARE(service.requests(u"/Tanimlar/DepoListesi"_s).size(), 1);
    QVERIFY(service.requests(u"/Tanimlar/DepoListesi"_s).front().json().is_null());

    service.clearLog();
    QVERIFY(service.log().isEmpty());
}

// "kind" selects the reply in failures(). The status is 0 when the connection drops before any
// answer, but 200 for the broken transfer, where the headers still arrive and the body is cut off.
// Both count as transport errors; the other rows bring a whole answer.
void TestServis::failures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("transportError");
    QTest::newRow("500 with body") << 0 << 500 << QByteArray("Sunucu hatası oluştu") << false;
    QTest::newRow("401") << 1 << 401 << QByteArray("Unauthorized") << false;
    QTest::newRow("not JSON") << 2 << 200 << QByteArray("<html>bad gateway</html>") << false;
    QTest::newRow("dropped") << 3 << 0 << QByteArray() << true;
    QTest::newRow("delayed") << 4 << 503 << QByteArray("meşgul") << false;
    QTest::newRow("broken transfer") << 5 << 200 << QByteArray(R"({"resultCode":0,"resultObj)") << true;
}

void TestServis::failures()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, transportError);

    StandInService service;
    service.seedDemoFirm();
    QVERIFY(service.listen());
    const QString path = u"/Tanimlar/KasaListesi"_s;
    switch (kind) {
    case 0:
        service.fail(path, Reply::error(500, body));
        break;
    case 1:
        service.fail(path, Reply::error(401, body));
        break;
    case 2:
        service.fail(path, Reply::notJson());
        break;
    case 3:
        service.fail(path, Reply::dropped());
        break;
    // The delay may only postpone the reply: status and body must still be those of the 503.
    case 4:
        service.fail(path, Reply::error(503, body).delayed(150));
        break;
    case 5:
        service.fail(path, Reply::truncated());
        break;
    }
    QNetworkAccessManager nam;
    const Answer a = post(nam, service, path, R"({"aranan":""})");
    QCOMPARE(a.status, status);
    // Qt numbers connection and proxy errors below ContentAccessDenied and the errors made from
    // HTTP statuses from there on. A 401 or 500 thus sets an error but is no transport error,
    // while a connection closed by the other side is one.
    QCOMPARE(a.error != QNetworkReply::NoError && a.error < QNetworkReply::ContentAccessDenied, transportError);
    // How much of a cut-off body gets through is left open, so it is compared only for whole
    // answers.
    if (!transportError)
        QCOMPARE(a.body, body);
    if (kind == 2)
        QVERIFY(!json::parse(a.body));
    // Checks that the request arrived, not how often, because the network layer may send it again
    // after a lost connection.
    QVERIFY(!service.requests(path).isEmpty());
}

// A failure given a count of 2 covers exactly two calls; the third reaches the seeded store again.
void TestServis::failureRunsOut()
{
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    QVERIFY(service.listen());
    const QString path = u"/Tanimlar/BankaListesi"_s;
    service.fail(path, Reply::error(500, "bir"), 2);
    QNetworkAccessManager nam;
    QCOMPARE(post(nam, service, path, "{}").status, 500);
    QCOMPARE(post(nam, service, path, "{}").status, 500);
    const Answer third = post(nam, service, path, "{}");
    QCOMPARE(third.status, 200);
    QCOMPARE(texts(resultObject(third), "bankaKodu"), QStringList({ u"BNK001"_s, u"BNK002"_s, u"BNK003"_s }));

    // Cleared before any call uses it up, so the next call must get the store's 200 and not this
    // 500.
    service.fail(path, Reply::error(500, "x"));
    service.clearScripts();
    QCOMPARE(post(nam, service, path, "{}").status, 200);
}

// The service holds a delayed answer whose client hangs up in the meantime. Sending it must
// neither bring the service down nor disturb the next request.
void TestServis::delayedAnswerToGoneClient()
{
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    QVERIFY(service.listen());
    const QString path = u"/Tanimlar/DepoListesi"_s;
    // The count of 1 matters for the end of the test, where the same path must reach the store
    // again.
    service.fail(path, Reply::envelope(JsonArray {}).delayed(200), 1);
    QNetworkAccessManager nam;
    QNetworkRequest request { QUrl(api(service, path)) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = nam.post(request, QByteArray("{}"));
    // Aborting before the service has the request might mean that it is never sent, and then there
    // would be no delayed answer to test.
    QTRY_COMPARE(service.requests(path).size(), 1);
    reply->abort();
    reply->deleteLater();
    // Twice the delay of 200, so that the attempt to send falls well within the wait.
    QTest::qWait(400); // the delayed answer finds its connection gone
    const Answer next = post(nam, service, path, R"({"aranan":""})");
    QCOMPARE(next.status, 200);
    // The script's array was empty, so three rows show that the answer came from the store.
    QCOMPARE(resultObject(next).as_array().size(), 3u);
}

void TestServis::heldAnswers_data()
{
    QTest::addColumn<int>("picked"); // the request whose answer waits: 1 to 3, 0 for all
    QTest::newRow("all") << 0;
    QTest::newRow("the second") << 2;
    // The third request is picked by a condition on its body here, whereas the row above picks the
    // second by its position.
    QTest::newRow("by its body") << 3;
}

// Held answers wait for release, each sent then as it would have been; the others go at once.
void TestServis::heldAnswers()
{
    QFETCH(int, picked);
    StandInService service;
    service.setRequireAuth(false);
    QVERIFY(service.listen());
    const QString path = u"/Test/Sira"_s;
    // Echoes the body, so each answer can be traced to its request: body "2" comes back as
    // resultObject 2.
    service.on(path, [](const servis::Request &r) { return Reply::envelope(r.json()); });
    // The three forms of hold(): each request of the path, the nth one, or those for which a
    // function returns true.
    if (picked == 0)
        service.hold(path);
    else if (picked == 2)
        service.hold(path, servis::nth(2));
    else
        service.hold(path, [](const servis::Request &r) { return r.body == "3"; });
    QNetworkAccessManager nam;
    QList<QNetworkReply *> replies;
    for (int i = 1; i <= 3; ++i) {
        QNetworkRequest request { QUrl(api(service, path)) };
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        replies.append(nam.post(request, QByteArray::number(i)));
        // One at a time: the service sees them in this order.
        QVERIFY(testing::waitUntil([&] { return service.requests(path).size() == i; }));
        // An answer that is not held must finish before the next request goes out. With picked 0
        // they are all held, and waiting here would run into the ceiling.
        if (i != picked && picked != 0)
            QVERIFY(testing::waitUntil([&] { return replies.back()->isFinished(); }));
    }
    // Leaves time for an answer that should be held to slip through; checked at once, it would
    // merely look unfinished.
    QTest::qWait(50);
    // For picked 2 the first and third must be finished and the second not; for picked 0 none may
    // be.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(replies[i - 1]->isFinished(), picked != 0 && i != picked);
    service.release(path);
    // Reads the answers that went out at once as well, so holding one is shown not to mix up the
    // others.
    for (int i = 1; i <= 3; ++i) {
        QNetworkReply *reply = replies[i - 1];
        QVERIFY(testing::waitUntil([&] { return reply->isFinished(); }));
        const Json answer = json::parse(reply->readAll()).value_or(Json());
        const Json *result = json::member(answer, "resultObject");
        QVERIFY(result);
        QCOMPARE(json::intOf(*result), std::optional<qint64>(i));
        reply->deleteLater();
    }
}

void TestServis::unknownPaths()
{
    StandInService service;
    service.seedDemoFirm();
    QVERIFY(service.listen());
    QNetworkAccessManager nam;
    const Answer a = post(nam, service, u"/Tanimlar/Yok"_s, "{}");
    QCOMPARE(a.status, 404);
    QVERIFY(!a.body.isEmpty());
    // An unknown path gets a short text, not a whole error page.
    QVERIFY(a.body.size() < 100);
    // A store path without the "/api" prefix is not the service's path.
    const Answer b = call(nam, service.baseUrl() + u"/Tanimlar/DepoListesi"_s, "POST", "{}");
    QCOMPARE(b.status, 404);
    // The request without the prefix must not be logged under the store's path either.
    QVERIFY(service.requests(u"/Tanimlar/DepoListesi"_s).isEmpty());
}

// Walks through the token check: refused without a valid token, exempt for pictures, then a
// sign-in whose token opens the list. The steps build on each other, since the token and the user
// id are used further down.
void TestServis::authorization()
{
    StandInService service;
    service.seedDemoFirm();
    // The check is on without being asked for, which is why tests that post without a token switch
    // it off first.
    QVERIFY(service.requireAuth());
    QVERIFY(service.listen());
    QNetworkAccessManager nam;
    const QString list = u"/Tanimlar/KullaniciListele"_s;

    QCOMPARE(post(nam, service, list, "{}").status, 401);
    // "null" is sent as "Bearer null", which must be refused just like a missing header; the next
    // call does the same with an invented token.
    QCOMPARE(post(nam, service, list, "{}", "null").status, 401);
    QCOMPARE(post(nam, service, list, "{}", "demo.uydurma").status, 401);
    // The demo's pictures are fetched from their address alone: no token needed.
    for (const QString &picture : { u"/CafeRestorant/MenuResmi/1"_s, u"/Stok/StokResmi/1"_s }) {
        const Answer a = call(nam, api(service, picture), "GET");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.contentType, QByteArray("image/png"));
    }

    // Wrong credentials are refused inside the envelope: HTTP status 200 with result code 2, a
    // message and no resultObject. A client that looks at the status alone would take it for a
    // success.
    const Answer refused
        = post(nam, service, u"/NoAuth/Authenticate"_s, R"({"mail":"demo@vorlrezed.test","password":"yanlis"})");
    QCOMPARE(refused.status, 200);
    QCOMPARE(resultCode(refused), 2);
    QCOMPARE(json::stringOr(refused.json(), "resultMessage"), u"Kullanıcı adı veya şifre hatalı!"_s);
    QVERIFY(!json::member(refused.json(), "resultObject"));

    const Answer ok = post(nam, service, u"/NoAuth/Authenticate"_s,
        QByteArray(R"({"mail":")") + servis::demo::kMail + R"(","password":")" + servis::demo::kPassword + R"("})");
    QCOMPARE(resultCode(ok), 0);
    const Json result = resultObject(ok);
    const QByteArray token = json::stringOr(result, "jwtToken").toUtf8();
    QVERIFY(!token.isEmpty());
    const Json *auth = json::member(result, "jwtAuthenticate");
    QVERIFY(auth);
    QCOMPARE(json::stringOr(*auth, "kullaniciMail"), u"demo@vorlrezed.test"_s);
    const Json *kullanici = json::member(*auth, "kullanici");
    QVERIFY(kullanici);
    // The same 1001 appears as manageId in the user list below, which is how a client finds the
    // row of the signed-in user.
    QCOMPARE(json::intOf(*json::member(*kullanici, "id")), std::optional<qint64>(1001));
    QCOMPARE(json::stringOr(*kullanici, "tamAd"), u"Ayşe Demir"_s);
    QVERIFY(!json::stringOr(*json::member(*auth, "cari"), "unvan").isEmpty());

    // The user list row of the signed-in user: manageId, admin, yetkiJson text.
    const Answer users = post(nam, service, list, R"({"aranan":""})", token);
    QCOMPARE(users.status, 200);
    const Json rows = resultObject(users);
    QVERIFY(rows.is_array() && rows.as_array().size() >= 2);
    const Json &demo = rows.as_array()[0];
    QCOMPARE(json::intOf(*json::member(demo, "manageId")), std::optional<qint64>(1001));
    QCOMPARE(json::intOf(*json::member(demo, "admin")), std::optional<qint64>(1));
    // The permissions are JSON text inside a string, so they have to be parsed a second time, as
    // done for the cashier below.
    QVERIFY(json::member(demo, "yetkiJson")->is_string());
    const Json &cashier = rows.as_array()[1];
    QCOMPARE(json::intOf(*json::member(cashier, "admin")), std::optional<qint64>(0));
    const auto yetki = json::parse(json::stringOr(cashier, "yetkiJson").toUtf8());
    QVERIFY(yetki);
    QCOMPARE(json::stringOr(*json::member(*yetki, "IslemYetkileri"), "CariYetkiKodlari"), u"A1"_s);

    // The cashier signs in too; the switch lets scripted tests call without a token.
    const Answer cashierSignIn
        = post(nam, service, u"/NoAuth/Authenticate"_s, R"({"mail":"kasiyer@vorlrezed.test","password":"kasa1234"})");
    QCOMPARE(resultCode(cashierSignIn), 0);
    // Takes effect on a service that is already listening, so the very next request passes without
    // a token.
    service.setRequireAuth(false);
    QCOMPARE(post(nam, service, list, "{}").status, 200);
}

// Takes one warehouse through add, list, update, get and delete. The order matters: the id given
// by the add is used by the later steps, and the counts include the new row.
void TestServis::definitionCycle()
{
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    QVERIFY(service.listen());
    QNetworkAccessManager nam;

    // Add: id 0 takes the next id and the saved row comes back.
    const Answer added = post(nam, service, u"/Tanimlar/DepoEkleGuncelle"_s,
        R"({"id":0,"depoAdi":"Bursa Deposu","depoSehir":"Bursa","gunTarihi":""})");
    QCOMPARE(resultCode(added), 0);
    const qint64 id = json::intOf(*json::member(resultObject(added), "id")).value_or(0);
    // The demo firm has three warehouses, so the new one becomes 4.
    QCOMPARE(id, 4);

    // List: "aranan" finds it, ignoring Turkish letter case; an empty search lists all.
    QCOMPARE(texts(resultObject(post(nam, service, u"/Tanimlar/DepoListesi"_s, R"({"aranan":"BURSA"})")), "depoAdi"),
        QStringList { u"Bursa Deposu"_s });
    // Turkish pairs i with İ, which a general case folding does not, so this search fails unless
    // the comparison knows the Turkish letters.
    QCOMPARE(texts(resultObject(post(nam, service, u"/Tanimlar/DepoListesi"_s, R"({"aranan":"izmir"})")), "depoAdi"),
        QStringList { u"İzmir Depo"_s });
    QCOMPARE(resultObject(post(nam, service, u"/Tanimlar/DepoListesi"_s, R"({"aranan":""})")).as_array().size(), 4u);

    // Update replaces the members it carries, others stay.
    post(nam, service, u"/Tanimlar/DepoEkleGuncelle"_s,
        QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"depoAdi":"Bursa Ana Depo"})");
    const Answer got = post(nam, service, u"/Tanimlar/DepoGetirId"_s, QByteArray(R"({"id":)") + QByteArray::number(id) + "}");
    QCOMPARE(json::stringOr(resultObject(got), "depoAdi"), u"Bursa Ana Depo"_s);
    // The update did not send depoSehir, so the value from the add has to be there still.
    QCOMPARE(json::stringOr(resultObject(got), "depoSehir"), u"Bursa"_s);

    // Delete: resultObject and isSuccess; a second delete and a get find nothing.
    const QByteArray idBody = QByteArray(R"({"id":)") + QByteArray::number(id) + "}";
    const Answer deleted = post(nam, service, u"/Tanimlar/DepoSil"_s, idBody);
    QCOMPARE(json::member(deleted.json(), "isSuccess")->as_bool(), true);
    QVERIFY(!resultObject(deleted).is_null());
    const Answer again = post(nam, service, u"/Tanimlar/DepoSil"_s, idBody);
    QCOMPARE(json::member(again.json(), "isSuccess")->as_bool(), false);
    QVERIFY(!json::member(again.json(), "resultObject"));
    const Answer gone = post(nam, service, u"/Tanimlar/DepoGetirId"_s, idBody);
    // A row that is not there is reported by code 1 in the envelope, with no resultObject.
    QCOMPARE(resultCode(gone), 1);
    QVERIFY(!json::member(gone.json(), "resultObject"));

    // A table registered later in one line answers the same way.
    service.store().registerEntity(u"Personel"_s, u"/Tanimlar/PersonelListele"_s, u"/Tanimlar/PersonelGetirId"_s,
        u"/Tanimlar/PersonelEkleGuncelle"_s, u"/Tanimlar/PersonelSil"_s);
    // The table was registered while the service was already listening, and still serves a save
    // and a list at once.
    post(nam, service, u"/Tanimlar/PersonelEkleGuncelle"_s, R"({"id":0,"ad":"Ali"})");
    QCOMPARE(texts(resultObject(post(nam, service, u"/Tanimlar/PersonelListele"_s, R"({"aranan":""})")), "ad"),
        QStringList { u"Ali"_s });
}

// Lists the distinct codes that may show up for a given kullaniciYetkiKodlari. The codes are
// written in sorted order, because authorityCodes() sorts what it finds.
void TestServis::authorityCodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("accounts A2") << u"/CariKart/CariListele"_s
                                 << QByteArray(R"({"aranan":"","aktiflik":-1,"kullaniciYetkiKodlari":"A2"})")
                                 << u"cariYetkiKodu"_s << QStringList { u"A2"_s };
    // A blank text means no restriction, so rows with an empty code appear too; the A2 row above
    // shows that a restricted user does not get those.
    QTest::newRow("accounts no restriction")
        << u"/CariKart/CariListele"_s << QByteArray(R"({"aranan":"","aktiflik":-1,"kullaniciYetkiKodlari":" "})")
        << u"cariYetkiKodu"_s << QStringList { u""_s, u"A1"_s, u"A2"_s };
    // The space after the comma has to be dropped, or " S2" would match nothing and only S1 would
    // remain.
    QTest::newRow("stock S1 and S2") << u"/Stok/StokListele"_s << QByteArray(R"({"aranan":"","kullaniciYetkiKodlari":"S1, S2"})")
                                     << u"yetkiKodu"_s << QStringList { u"S1"_s, u"S2"_s };
    QTest::newRow("stock S2") << u"/Stok/StokListele"_s << QByteArray(R"({"aranan":"","kullaniciYetkiKodlari":"S2"})")
                              << u"yetkiKodu"_s << QStringList { u"S2"_s };
}

void TestServis::authorityCodes()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, member);
    QFETCH(QStringList, codes);
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    QVERIFY(service.listen());
    QNetworkAccessManager nam;
    const Json rows = resultObject(post(nam, service, path, body));
    QVERIFY(rows.is_array() && !rows.as_array().empty());
    QStringList seen = texts(rows, member.toStdString());
    // Many rows can share a code. Without duplicates and sorted, the list becomes the set of codes
    // seen, with the empty one first.
    seen.removeDuplicates();
    seen.sort();
    QCOMPARE(seen, codes);
}

// Each row saves one record with a flag in one form and lists it with the flag in the same or
// another form; the last column is the number of rows expected back.
void TestServis::flagFilters_data()
{
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<int>("rows");
    const QString stokKaydet = u"/Stok/StokEkleGuncelle"_s, stokListe = u"/Stok/StokListele"_s;
    const QString fiyatKaydet = u"/Stok/FiyatEkleGuncelle"_s, fiyatListe = u"/Stok/FiyatListesi"_s;
    QTest::newRow("active saved as true, asked as 1")
        << stokKaydet << QByteArray(R"({"stok":{"id":0,"kod":"BAYRAK","aktif":true,"plu":true}})") << stokListe
        << QByteArray(R"({"aranan":"BAYRAK","aktiflik":1})") << 1;
    QTest::newRow("active saved as 1, asked as true")
        << stokKaydet << QByteArray(R"({"stok":{"id":0,"kod":"BAYRAK","aktif":1}})") << stokListe
        << QByteArray(R"({"aranan":"BAYRAK","aktiflik":true})") << 1;
    QTest::newRow("passive saved as false, asked as 0")
        << stokKaydet << QByteArray(R"({"stok":{"id":0,"kod":"BAYRAK","aktif":false}})") << stokListe
        << QByteArray(R"({"aranan":"BAYRAK","aktiflik":0})") << 1;
    // The one row that expects nothing. Without it, a filter that ignores the flag would pass the
    // whole table.
    QTest::newRow("passive saved as false, asked as 1")
        << stokKaydet << QByteArray(R"({"stok":{"id":0,"kod":"BAYRAK","aktif":false}})") << stokListe
        << QByteArray(R"({"aranan":"BAYRAK","aktiflik":1})") << 0;
    QTest::newRow("retail card saved as true, asked as 1")
        << stokKaydet << QByteArray(R"({"stok":{"id":0,"kod":"BAYRAK","aktif":1,"plu":true}})") << stokListe
        << QByteArray(R"({"aranan":"BAYRAK","plu":1})") << 1;
    QTest::newRow("price with VAT saved as true, asked as 1")
        << fiyatKaydet << QByteArray(R"({"id":0,"stokId":3,"fiyat":12.5,"kdvDahil":true})") << fiyatListe
        << QByteArray(R"({"aranan":"","id":3,"kdvDahil":1})") << 1;
}

// A list filter reads a flag as the service does, whether the row or the body holds it as true or 1.
void TestServis::flagFilters()
{
    QFETCH(QString, savePath);
    QFETCH(QByteArray, saved);
    QFETCH(QString, listPath);
    QFETCH(QByteArray, asked);
    QFETCH(int, rows);
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    // dispatch() handles the request in-process, so neither listen() nor a network manager is
    // needed. The braces fill method, path, headers and body in that order.
    const Json kayit = json::parse(service.dispatch({ "POST", savePath, {}, saved }).body).value();
    // Checked first, so that an empty list further down points to the filter and not to a save
    // that failed.
    QCOMPARE(json::intOf(*json::member(kayit, "resultCode")), std::optional<qint64>(0));
    const Json listed = json::parse(service.dispatch({ "POST", listPath, {}, asked }).body).value();
    QVERIFY(json::member(listed, "resultObject"));
    QCOMPARE(int(json::member(listed, "resultObject")->as_array().size()), rows);
}

// The calls build on each other: asking for a voucher number uses it up, while asking for a code
// does not, so changing the order changes the numbers expected.
void TestServis::nextCodeAndNumber()
{
    StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    QVERIFY(service.listen());
    QNetworkAccessManager nam;
    const auto text
        = [&](const QString &path, const QByteArray &body) { return json::textOf(resultObject(post(nam, service, path, body))); };
    QCOMPARE(text(u"/Tanimlar/KodVer"_s, R"({"tur":1})"), u"C0011"_s);
    QCOMPARE(text(u"/Tanimlar/KodVer"_s, R"({"tur":2})"), u"STK0011"_s);
    // The digits of the prefix are cut off: "STK0003" searches the STK codes, and the answer
    // follows the highest of them, 11, not 4.
    QCOMPARE(text(u"/Tanimlar/KodVer"_s, R"({"tur":2,"onEk":"STK0003"})"), u"STK0011"_s);
    // No code begins with M yet, so counting starts at 1, filled up to four digits.
    QCOMPARE(text(u"/Tanimlar/KodVer"_s, R"({"tur":1,"onEk":"M"})"), u"M0001"_s);

    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":1,"modulNo":0})"), u"STF000000001"_s);
    // The same question gives the next number, since the first answer already took 000000001.
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":1,"modulNo":0})"), u"STF000000002"_s);
    // The current number sent as the prefix: its digits are the series' number, not part of the prefix.
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":1,"onEk":"STF000000002","modulNo":0})"), u"STF000000003"_s);
    // A prefix made of digits alone leaves no letters, and the series keeps its own STF.
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":1,"onEk":"000000003","modulNo":0})"), u"STF000000004"_s);
    // tur is 1 as before, but modulNo 7 has a series of its own that starts at 1 and is untouched
    // by the STF numbers taken above.
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":1,"modulNo":7})"), u"PRK000000001"_s);
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":8,"modulNo":3})"), u"IRS000000001"_s);
    QCOMPARE(text(u"/Tanimlar/FisNoGetir"_s, R"({"tur":10,"onEk":"F","modulNo":0})"), u"F000000001"_s);

    // A saved account takes the code, so the next one moves on.
    post(nam, service, u"/CariKart/CariEkleGuncelle"_s, R"({"id":-1,"aktif":true,"cariKodu":"C0011","cariUnvani":"Yeni"})");
    QCOMPARE(text(u"/Tanimlar/KodVer"_s, R"({"tur":1})"), u"C0012"_s);
    // The save above sent id -1, which counts as a new row just as 0 does; it became 11.
    const Json saved = resultObject(post(nam, service, u"/CariKart/CariGetirId"_s, R"({"id":11})"));
    // Saved as true and returned as the number 1: the service keeps the flag as a number.
    QCOMPARE(json::intOf(*json::member(saved, "aktif")), std::optional<qint64>(1));
    // Even an account without movements must give a balance of floating type, not a whole number.
    QVERIFY(json::member(saved, "bakiye")->is_double());
}

// Two areas must not claim the same path or table, as one would silently hide the other; the store
// throws instead. A refused registration must leave nothing behind, which is checked after each
// throw.
void TestServis::pathRegisteredOnce()
{
    StandInService service;
    servis::DemoStore &store = service.store();
    const auto nothing = [](const servis::Request &) { return Reply::envelope(nullptr); };
    // The service has not been seeded, so the store's paths exist before its data does.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, store.addOperation(u"/Tanimlar/DepoListesi"_s, nothing));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, store.registerEntity(u"Personel"_s, u"/CariKart/CariListele"_s));
    QVERIFY(!store.entity(u"Personel"_s));
    // The path is free here but the table name is taken; the check after it makes sure that the
    // path was not kept.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, store.registerEntity(u"Depo"_s, u"/Tanimlar/BaskaDepoListesi"_s));
    QVERIFY(!store.handles(u"/Tanimlar/BaskaDepoListesi"_s));
    // Seeding again registers nothing twice and keeps every path.
    const QStringList paths = store.paths();
    service.seedDemoFirm();
    service.seedDemoFirm();
    QCOMPARE(store.paths(), paths);
    // A script may still stand in for a registered path.
    service.on(u"/Tanimlar/DepoListesi"_s, nothing);
    // A second script for the same path is allowed as well, unlike a second operation in the
    // store.
    service.on(u"/Tanimlar/DepoListesi"_s, nothing);
}

// The rows cover the ways a name can be empty: blanks only, empty text, null and a missing member.
// "table" names the rows that must stay as they were.
void TestServis::requiredNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("warehouse") << u"/Tanimlar/DepoEkleGuncelle"_s << u"Depo"_s
                               << QByteArray(R"({"id":0,"depoAdi":"  ","depoSehir":"Bursa"})") << u"Depo adı boş olamaz."_s;
    // An update of warehouse 1. Leaving the name out would keep the old one, but sending it empty
    // is refused.
    QTest::newRow("warehouse emptied") << u"/Tanimlar/DepoEkleGuncelle"_s << u"Depo"_s << QByteArray(R"({"id":1,"depoAdi":""})")
                                       << u"Depo adı boş olamaz."_s;
    QTest::newRow("cash box") << u"/Tanimlar/KasaEkleGuncelle"_s << u"Kasa"_s
                              << QByteArray(R"({"id":0,"kasaKodu":"KSA009","kasaAciklamasi":""})") << u"Kasa adı boş olamaz."_s;
    QTest::newRow("bank") << u"/Tanimlar/BankaEkleGuncelle"_s << u"Banka"_s << QByteArray(R"({"id":0,"bankaAdi":null})")
                          << u"Banka adı boş olamaz."_s;
    QTest::newRow("unit code") << u"/Stok/BirimEkleGuncelle"_s << u"Birim"_s
                               << QByteArray(R"({"id":0,"birimKodu":"","birimAciklamasi":"Düzine"})") << u"Birim kodu boş olamaz."_s;
    // For a new row a missing member counts as empty, since there is no stored value to fall back
    // on.
    QTest::newRow("unit name") << u"/Stok/BirimEkleGuncelle"_s << u"Birim"_s << QByteArray(R"({"id":0,"birimKodu":"DZN"})")
                               << u"Birim açıklaması boş olamaz."_s;
    QTest::newRow("carrier code") << u"/Tanimlar/TasiyiciEkleGuncelle"_s << u"Tasiyici"_s
                                  << QByteArray(R"({"id":0,"kodu":"","aciklamasi":"MNG"})") << u"Taşıyıcı kodu boş olamaz."_s;
    QTest::newRow("carrier name") << u"/Tanimlar/TasiyiciEkleGuncelle"_s << u"Tasiyici"_s
                                  << QByteArray(R"({"id":0,"kodu":"TSY009","aciklamasi":" "})")
                                  << u"Taşıyıcı açıklaması boş olamaz."_s;
    QTest::newRow("code") << u"/Tanimlar/KodlarEkleGuncelle"_s << u"Kodlar"_s << QByteArray(R"({"id":0,"tip":1,"kod":""})")
                          << u"Kod boş olamaz."_s;
    QTest::newRow("number series") << u"/Tanimlar/FisNoTanimEkleGuncelle"_s << u"FisNoTanim"_s
                                   << QByteArray(R"({"id":0,"belgeTip":4,"baslangic":""})") << u"Başlangıç değeri boş olamaz."_s;
}

void TestServis::requiredNames()
{
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    StandInService service;
    service.seedDemoFirm();
    servis::DemoStore &store = service.store();
    // A copy taken before the save. The whole table is compared with it at the end, so neither an
    // added nor a changed row goes unnoticed.
    const JsonArray before = store.rows(table);
    const Json answer = ask(store, path, body);
    QCOMPARE(codeOf(answer), 1);
    QCOMPARE(json::stringOr(answer, "resultMessage"), message);
    QVERIFY(!json::member(answer, "resultObject"));
    QVERIFY(store.rows(table) == before);
}

// Follows account 5 through a voucher's add, edit, refused account delete and voucher delete,
// ending at the opening balance. Each balance expected depends on the step before it.
void TestServis::voucherPostsToAccount()
{
    StandInService service;
    service.seedDemoFirm();
    servis::DemoStore &store = service.store();
    // Asks the store again on each use, so the checks see the state after the latest step and not
    // a saved copy.
    const auto account = [&] { return objectOf(ask(store, u"/CariKart/CariGetirId"_s, R"({"id":5})")); };
    const auto listed = [&] {
        const Json rows = objectOf(ask(store, u"/CariKart/CariListele"_s, R"({"aranan":"C0005","tumunuGetir":true})"));
        return rows.as_array().at(0);
    };
    QCOMPARE(number(account(), "bakiye"), 1250.0);

    // A credit note posts one credit movement; the balance is read from the movements.
    const Json saved = objectOf(ask(store, u"/CariKart/CariHareketEkleGuncelle"_s,
        R"({"id":0,"cariId":5,"fisTur":2,"tarih":"2026-12-01T10:00:00","fisNo":"CHF000000001","tutar":250,"girisCikisTur":0})"));
    const qint64 fisId = idOf(saved);
    QVERIFY(fisId > 0);
    QCOMPARE(number(account(), "alacak"), 250.0);
    QCOMPARE(number(account(), "bakiye"), 1000.0);
    // The list and the single record are answered by different paths and must agree on the
    // balance.
    QCOMPARE(number(listed(), "bakiye"), 1000.0);
    const Json fisler = objectOf(ask(store, u"/CariKart/CariHesapFisleri"_s, R"({"cariId":5})"));
    QCOMPARE(fisler.as_array().size(), 1u);
    QCOMPARE(idOf(fisler.as_array().at(0)), fisId);
    QCOMPARE(json::stringOr(fisler.as_array().at(0), "cariUnvani"), u"Mehmet Yılmaz"_s);

    // An edit reverses the old effect; a delete removes it.
    ask(store, u"/CariKart/CariHareketEkleGuncelle"_s,
        QByteArray(R"({"id":)") + QByteArray::number(fisId) + R"(,"cariId":5,"fisTur":2,"tutar":100.5})");
    // The 250 is replaced by 100.5, so the balance is 1250 - 100.5 = 1149.5. If the old effect
    // were not reversed, the credit would be 350.5.
    QCOMPARE(number(account(), "alacak"), 100.5);
    QCOMPARE(number(account(), "bakiye"), 1149.5);
    // Two movements from the demo data and one from the voucher: the edit must not leave a second
    // one behind.
    QCOMPARE(objectOf(ask(store, u"/CariKart/CariHareket"_s, R"({"cariId":5})")).as_array().size(), 3u);
    // The account cannot go while it has movements.
    const Json refusedDelete = ask(store, u"/CariKart/CariSil"_s, R"({"id":5})");
    // A refused delete gives its reason in "message", whereas a refused save uses "resultMessage".
    QCOMPARE(json::stringOr(refusedDelete, "message"), u"Hareket gören cari silinemez."_s);
    QCOMPARE(json::member(refusedDelete, "isSuccess")->as_bool(), false);
    QCOMPARE(codeOf(ask(store, u"/CariKart/CariHareketSil"_s, QByteArray(R"({"id":)") + QByteArray::number(fisId) + "}")), 0);
    QCOMPARE(number(account(), "bakiye"), 1250.0);
    QCOMPARE(objectOf(ask(store, u"/CariKart/CariHareket"_s, R"({"cariId":5})")).as_array().size(), 2u);

    // A refused voucher posts nothing.
    const Json refused = ask(store, u"/CariKart/CariHareketEkleGuncelle"_s, R"({"id":0,"cariId":5,"fisTur":1,"tutar":"abc"})");
    QCOMPARE(json::stringOr(refused, "resultMessage"), u"Tutar geçersiz."_s);
    // "abc" is no amount, so the voucher is refused before anything is posted.
    QCOMPARE(number(account(), "bakiye"), 1250.0);
}

// A document area declared on a bare store the way the stock and document areas will be: documents
// saved with their lines, numbered from their series, posting stock movement lines per warehouse;
// stock cards with quantities on hand read from those lines.
void TestServis::documentLinesPostStock()
{
    using servis::intIn;
    using servis::realIn;
    servis::DemoStore store;
    // The series for type 1 stands at 40, so the first sale gets 41. Type 2 has no row here, which
    // makes the purchase fall back on a default series beginning at 1.
    store.save(u"FisNoTanim"_s, { { "id", 1 }, { "belgeTip", 1 }, { "baslangic", "STF000000040" }, { "modulNo", 0 } });
    store.registerEntity(u"Stok"_s, u"/Stok/Listele"_s, u"/Stok/GetirId"_s, {}, u"/Stok/Sil"_s)
        .totals({ .table = u"StokHareket"_s,
            .key = u"stokId"_s,
            .sums = { { u"giren"_s, servis::Totals::memberWhen(u"miktar"_s, u"girisCikisTur"_s, 1) },
                { u"cikan"_s, servis::Totals::memberWhen(u"miktar"_s, u"girisCikisTur"_s, 0) } },
            .within =
                [](const Json &body, const JsonObject &line) {
                    // No warehouse, or one of 0 or less, counts the lines of all warehouses;
                    // otherwise only those of the warehouse asked for.
                    const auto depo = intIn(body, "depoId");
                    return !depo || *depo <= 0 || intIn(line, "depoId") == depo;
                },
            .then = [](JsonObject &row) { row["kalan"] = realIn(row, "giren") - realIn(row, "cikan"); },
            .decimals = 3 })
        .usedBy(u"StokHareket"_s, u"stokId"_s, u"Hareket gören stok silinemez."_s);
    // Has a list path and no save path: in this test its rows come from the postings of the
    // documents.
    store.registerEntity(u"StokHareket"_s, u"/Stok/Hareketler"_s);
    store.registerEntity(u"Belge"_s, u"/Belge/Listele"_s, u"/Belge/GetirId"_s, u"/Belge/EkleGuncelle"_s, u"/Belge/Sil"_s)
        .lines({ .table = u"BelgeSatir"_s, .link = u"belgeId"_s })
        .numbered(u"fisNo"_s, [](const JsonObject &h) { return intIn(h, "fisTur") == 2 ? 2 : 1; })
        .postsTo(u"StokHareket"_s, [](const servis::DemoStore &, const JsonObject &h, const JsonArray &lines) {
            // Makes one movement per document line: stock and quantity come from the line,
            // warehouse and direction from the header. fisTur 2 posts girisCikisTur 1, which the
            // totals above count as "giren"; the others post 0 and count as "cikan".
            JsonArray out;
            for (const Json &l : lines) {
                out.push_back(JsonObject { { "stokId", intIn(l, "stokId").value_or(0) }, { "depoId", intIn(h, "depoId").value_or(0) },
                    { "girisCikisTur", intIn(h, "fisTur") == 2 ? 1 : 0 }, { "miktar", realIn(l, "miktar") } });
            }
            return out;
        });
    store.save(u"Stok"_s, { { "id", 1 }, { "kod", "A" } });
    store.save(u"Stok"_s, { { "id", 2 }, { "kod", "B" } });
    // Passing 0 as the warehouse gives the totals over all of them.
    const auto stok = [&](qint64 id, int depo) {
        return objectOf(ask(store, u"/Stok/GetirId"_s, u"{\"id\":%1,\"depoId\":%2}"_s.arg(id).arg(depo).toUtf8()));
    };

    // A purchase into warehouse 1: the header and its lines come back, numbered from its series.
    const Json alis = objectOf(ask(store, u"/Belge/EkleGuncelle"_s,
        R"({"fisBaslik":{"id":0,"fisTur":2,"depoId":1,"fisNo":""},)"
        R"("fisDetaylar":[{"stokId":1,"miktar":10},{"stokId":2,"miktar":4.5}]})"));
    // baslik and satirlar refer into alis, so alis has to live until their last use near the end
    // of the test.
    const Json &baslik = *json::member(alis, "fisBaslik");
    QCOMPARE(json::stringOr(baslik, "fisNo"), u"SAF000000001"_s);
    const JsonArray &satirlar = json::member(alis, "fisDetaylar")->as_array();
    QCOMPARE(satirlar.size(), 2u);
    // The lines were sent without belgeId; the save fills in the id the header has just been
    // given.
    QCOMPARE(intIn(satirlar.at(1), "belgeId"), idOf(baslik));
    // A sale out of warehouse 1 and a purchase into warehouse 2.
    const Json satis = objectOf(ask(store, u"/Belge/EkleGuncelle"_s,
        R"({"fisBaslik":{"id":0,"fisTur":1,"depoId":1},"fisDetaylar":[{"stokId":1,"miktar":3}]})"));
    QCOMPARE(json::stringOr(*json::member(satis, "fisBaslik"), "fisNo"), u"STF000000041"_s);
    ask(store, u"/Belge/EkleGuncelle"_s, R"({"fisBaslik":{"id":0,"fisTur":2,"depoId":2},"fisDetaylar":[{"stokId":1,"miktar":5}]})");
    // 10 and 5 came in and 3 went out, leaving 12. By warehouse that is 10 - 3 = 7 in the first
    // and 5 in the second.
    QCOMPARE(number(stok(1, 0), "giren"), 15.0);
    QCOMPARE(number(stok(1, 0), "cikan"), 3.0);
    QCOMPARE(number(stok(1, 0), "kalan"), 12.0);
    QCOMPARE(number(stok(1, 1), "kalan"), 7.0);
    QCOMPARE(number(stok(1, 2), "kalan"), 5.0);
    const Json depo1 = objectOf(ask(store, u"/Stok/Listele"_s, R"({"depoId":1})"));
    QCOMPARE(number(depo1.as_array().at(1), "kalan"), 4.5);

    // Editing the sale reverses its old effect; the line keeps its id, the number stays.
    const qint64 satisId = idOf(*json::member(satis, "fisBaslik"));
    const qint64 satirId = idOf(json::member(satis, "fisDetaylar")->as_array().at(0));
    // The header carries only its id, so fisTur and depoId must be kept from the stored one;
    // otherwise the new posting would have the wrong direction or warehouse.
    const Json duzeltilen = objectOf(ask(store, u"/Belge/EkleGuncelle"_s,
        u"{\"fisBaslik\":{\"id\":%1},\"fisDetaylar\":[{\"id\":%2,\"stokId\":1,\"miktar\":5}]}"_s.arg(satisId).arg(satirId).toUtf8()));
    QCOMPARE(idOf(json::member(duzeltilen, "fisDetaylar")->as_array().at(0)), satirId);
    QCOMPARE(json::stringOr(*json::member(duzeltilen, "fisBaslik"), "fisNo"), u"STF000000041"_s);
    // The quantity 5 replaces the 3, leaving 10 - 5 = 5. With the old posting still there, "cikan"
    // would be 8.
    QCOMPARE(number(stok(1, 1), "cikan"), 5.0);
    QCOMPARE(number(stok(1, 1), "kalan"), 5.0);
    // Two movements from the first purchase, one from the sale and one from the second purchase;
    // the edit replaced its own and added none.
    QCOMPARE(store.rows(u"StokHareket"_s).size(), 4u);
    const Json got = objectOf(ask(store, u"/Belge/GetirId"_s, u"{\"id\":%1}"_s.arg(satisId).toUtf8()));
    QCOMPARE(json::member(got, "fisDetaylar")->as_array().size(), 1u);

    // A stock card with movements stays; deleting the purchase takes its lines and postings along.
    const Json refused = ask(store, u"/Stok/Sil"_s, R"({"id":2})");
    QCOMPARE(json::stringOr(refused, "message"), u"Hareket gören stok silinemez."_s);
    const qint64 alisId = idOf(baslik);
    QCOMPARE(codeOf(ask(store, u"/Belge/Sil"_s, u"{\"id\":%1}"_s.arg(alisId).toUtf8())), 0);
    // Without the purchase of 10 only the sale of 5 is left in warehouse 1. The total is allowed
    // to go below zero.
    QCOMPARE(number(stok(1, 1), "kalan"), -5.0);
    QCOMPARE(number(stok(2, 0), "giren"), 0.0);
    // The line of the sale and that of the second purchase remain.
    QCOMPARE(store.rows(u"BelgeSatir"_s).size(), 2u);
    QCOMPARE(codeOf(ask(store, u"/Belge/GetirId"_s, u"{\"id\":%1}"_s.arg(alisId).toUtf8())), 1);
    // The same delete was refused above. It passes now because the only movement of card 2
    // belonged to the deleted purchase.
    QCOMPARE(codeOf(ask(store, u"/Stok/Sil"_s, R"({"id":2})")), 0);
}

// Every path the client calls is one the stand-in serves: the paths are read from the client's
// sources, each is asked with an empty body and must answer with the service's envelope.
void TestServis::clientPathsServed()
{
    // Matches a quoted path of two parts that starts with a capital letter and captures it without
    // the quotes. The raw string needs its "re" delimiter because the pattern itself contains a
    // bracket followed by a quote.
    static const QRegularExpression pathLiteral(uR"re("(/[A-Z][A-Za-z]*/[A-Za-z0-9]+)")re"_s);
    QSet<QString> paths;
    QDirIterator it(QStringLiteral(VORL_SOURCE_DIR "/src"), { u"*.cpp"_s, u"*.h"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        int found = 0;
        for (auto m = pathLiteral.globalMatch(text); m.hasNext(); ++found)
            paths.insert(m.next().captured(1));
        // A file of path constants whose paths the scan cannot read would go unchecked.
        if (it.fileName().startsWith(u"paths."_s))
            QVERIFY2(found > 0, qPrintable(it.filePath()));
    }
    // Guards the loop below, which would pass without checking anything if the scan read the wrong
    // folder or its pattern stopped matching.
    QVERIFY2(paths.size() >= 60, qPrintable(QString::number(paths.size())));
    StandInService service;
    service.seedDemoFirm();
    service.setRequireAuth(false);
    // Collected instead of failing at the first one, so that a single run names each path that is
    // missing.
    QStringList unserved;
    for (const QString &path : paths) {
        servis::Request r;
        r.method = "POST";
        r.path = path;
        r.body = "{}";
        const Reply reply = service.dispatch(r);
        const auto body = json::parse(reply.body);
        // Only the presence of resultCode counts, not its value: an empty body may well be
        // refused, but it has to be refused in the envelope.
        if (reply.status != 200 || !body || !json::member(*body, "resultCode"))
            unserved << path;
    }
    // A QSet has no fixed order; sorting keeps the message the same from run to run.
    unserved.sort();
    QVERIFY2(unserved.isEmpty(), qPrintable(unserved.join(u", "_s)));
}

// Every picture address of the demo firm's records answers with an image, without a token.
void TestServis::demoPicturesServed()
{
    StandInService service;
    service.seedDemoFirm();
    // The requests below carry no token, so with the check on, a status of 200 shows that pictures
    // are exempt.
    QVERIFY(service.requireAuth());
    QStringList offered;
    for (const QString &table : service.store().tableNames()) {
        for (const Json &row : service.store().rows(table)) {
            for (const auto &member : row.as_object()) {
                // Pictures are found by their member's name, with a capital R in "Resim", so a new
                // picture member named that way is covered without a change here. Members without
                // a text value offer no address.
                if (json::toQString(std::string_view(member.key())).contains(u"Resim"_s) && member.value().is_string())
                    offered << json::toQString(member.value().as_string());
            }
        }
    }
    offered.removeDuplicates();
    // Makes sure that the search found something, since an empty list would pass the loop below.
    QVERIFY2(offered.size() >= 4, qPrintable(offered.join(u", "_s)));
    for (const QString &address : std::as_const(offered)) {
        QVERIFY2(address.startsWith(u'/'), qPrintable(address));
        servis::Request r;
        r.method = "GET";
        r.path = address;
        const Reply reply = service.dispatch(r);
        QVERIFY2(reply.status == 200 && reply.contentType == "image/png", qPrintable(address));
        // Decodes the bytes, because a content type alone does not prove that the body is a
        // picture.
        QVERIFY2(!QImage::fromData(reply.body).isNull(), qPrintable(address));
    }
}

// The demo's printing: the stand-in's own executable, without a display, makes the statement's and
// a grid's PDFs for the client and still answers afterwards.
void TestServis::demoPrintFlow()
{
    // Runs the service as a process of its own, because the test's own platform and display
    // settings would otherwise decide whether the printing works.
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed so that the child has to manage without a display even when the test is started with
    // one of these set.
    for (const QString &name : { u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s })
        env.remove(name);
    demo.setProcessEnvironment(env);
    // Standard output carries the line with the address and must not be mixed with messages;
    // standard error is kept for the failure text below.
    demo.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free port, so the real address has to be read from the
    // output.
    demo.start(QStringLiteral(VORL_SERVIS_EXE), { u"--port"_s, u"0"_s });
    QVERIFY(demo.waitForStarted());
    QString baseUrl;
    QVERIFY(testing::waitUntil(
        [&] {
            // The address is whatever follows the second space of the line. A child that ends
            // early also ends the wait, and the check below then shows its error output.
            if (demo.canReadLine())
                baseUrl = QString::fromUtf8(demo.readLine()).trimmed().section(u' ', 2);
            return !baseUrl.isEmpty() || demo.state() != QProcess::Running;
        }));
    QVERIFY2(baseUrl.startsWith(u"http://127.0.0.1:"_s), qPrintable(QString::fromUtf8(demo.readAllStandardError())));

    testing::AppFixture app;
    // Changes only the address and keeps the other settings. It has to happen before the sign-in,
    // so that the token comes from the child process, which is also the one asked for the PDFs.
    InstallationSettings settings = InstallationSettings::get();
    settings.servisAdres = baseUrl;
    InstallationSettings::set(settings);
    QVERIFY(app.signIn());
    // The PDF comes as base64 text in resultObject. A failed request or another type gives empty
    // bytes, which then fail the check for "%PDF-", the mark a PDF file begins with.
    const auto pdfOf = [](const QString &path, const Json &body) -> QByteArray {
        const Json answer
            = testing::resultOf(PimHttp::instance().httpRequest(path, { .body = body, .showLoading = false })).value_or(nullptr);
        const Json *ro = json::member(answer, "resultObject");
        return ro && ro->is_string() ? QByteArray::fromBase64(json::toQString(ro->as_string()).toLatin1()) : QByteArray();
    };
    const JsonObject ekstre { { "html", "<h3>Cari Hesap Ekstresi</h3><table><tr><td>Ege Tarim</td><td>-7.250,00</td></tr></table>" },
        { "yatay", true } };
    QVERIFY(pdfOf(u"/Belge/PdfOlusturV2"_s, ekstre).startsWith("%PDF-"));
    const JsonObject tablo { { "html", "<table><tr><th>Depo Adı</th></tr><tr><td>İzmir Depo</td></tr></table>" } };
    QVERIFY(pdfOf(u"/Belge/PdfOlustur"_s, tablo).startsWith("%PDF-"));
    // Still there: the next screen's list answers.
    const Json liste = JsonObject { { "aranan", "" } };
    const Json depolar
        = testing::resultOf(PimHttp::instance().httpRequest(u"/Tanimlar/DepoListesi"_s, { .body = liste, .showLoading = false }))
              .value_or(nullptr);
    QCOMPARE(objectOf(depolar).as_array().size(), 3u);
    // A list that answers and a process still running together show that making the PDFs did not
    // end the service.
    QCOMPARE(demo.state(), QProcess::Running);
    demo.kill();
    // Waits for the end so that the QProcess is not destroyed while its child is still running.
    demo.waitForFinished();
}

// Each command and each answer is one line of JSON. One command gets a scripted answer and the
// other is left to the bridge's own.
void TestServis::deviceBridge()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    bridge.answer(u"barkod_yazdir"_s, JsonObject { { "ok", false }, { "error", "Yazıcı kapalı" } });

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, bridge.port());
    QVERIFY(socket.waitForConnected(testing::kWaitCeilingMs));
    // Both commands go out in one write, one ended by a line feed and the other by a carriage
    // return and line feed, so the bridge has to split the stream itself and accept both endings.
    socket.write(R"({"id":"t0","cmd":"terazi_oku","params":{}})"
                 "\n"
                 R"({"id":"1","cmd":"barkod_yazdir","params":{"tasarimId":"raf"}})"
                 "\r\n");
    QByteArray received;
    // The condition is evaluated again and again, and an answer may arrive in pieces, so each read
    // is added to what is already there.
    QTRY_VERIFY((received += socket.readAll()).count('\n') >= 2);
    // The answers are expected in the order of the commands, the scale first.
    const QList<QByteArray> lines = received.trimmed().split('\n');
    const Json scale = *json::parse(lines.at(0));
    QCOMPARE(json::member(scale, "ok")->as_bool(), true);
    QCOMPARE(json::numberOf(*json::member(*json::member(scale, "data"), "kg")), std::optional<double>(1.25));
    const Json label = *json::parse(lines.at(1));
    QCOMPARE(json::stringOr(label, "error"), u"Yazıcı kapalı"_s);

    QCOMPARE(bridge.log().size(), 2);
    QCOMPARE(bridge.log().at(0).id, u"t0"_s);
    QCOMPARE(bridge.requests(u"barkod_yazdir"_s).size(), 1);
    QCOMPARE(json::stringOr(bridge.requests(u"barkod_yazdir"_s).front().params, "tasarimId"), u"raf"_s);
}

// One connection is one print job, and the job ends when the client closes. Two jobs are sent, one
// after the other, to show that their bytes are kept apart and in order.
void TestServis::escPosPrinter()
{
    servis::EscPosPrinter printer;
    QVERIFY(printer.listen());
    // The length is given because the bytes contain a zero, at which the constructor would
    // otherwise stop.
    const QByteArray first("\x1b@Merhaba\n\x1dV\x00", 14);
    for (const QByteArray &bytes : { first, QByteArray("ikinci") }) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, printer.port());
        QVERIFY(socket.waitForConnected(testing::kWaitCeilingMs));
        socket.write(bytes);
        // write() only queues the bytes, so they are pushed out before the connection is closed.
        QVERIFY(socket.waitForBytesWritten(testing::kWaitCeilingMs));
        socket.disconnectFromHost();
        // The socket may already be closed at this point, and waiting for a disconnect that has
        // happened would report a failure.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            QVERIFY(socket.waitForDisconnected(testing::kWaitCeilingMs));
    }
    // The printer sees the bytes and the close only once the event loop runs, so the jobs are
    // compared after both have been counted as closed.
    QTRY_COMPARE(printer.closedJobs(), 2);
    QCOMPARE(printer.jobs(), QList<QByteArray>({ first, QByteArray("ikinci") }));
    QCOMPARE(printer.allBytes(), first + "ikinci");
}

QTEST_MAIN(TestServis)
#include "tst_servis.moc"
