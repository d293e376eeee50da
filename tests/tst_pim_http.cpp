#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/static.h"
#include "library/classes/installation.settings.h"
#include "support/cost.h"
#include "support/dropping.proxy.h"
#include "support/fixture.h"
#include "support/forwarding.proxy.h"
#include "support/held.lookups.h"
#include "support/longest.turn.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"

#include "library/classes/bounded.download.h"
#include "program.version.h"
#include "servis/update.source.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

using namespace testing;
using servis::Reply;

Q_DECLARE_METATYPE(RequestType)

namespace {
const QString kopuk = u"Sunucuyla olan bağlantınız koptu. Lütfen Yetkilinizle İletişime geçiniz."_s;
const QString okunamadi = u"Sunucunun yanıtı okunamadı"_s;

// The alert of a call that failed with this text: an answer that came but cannot be read says only
// that; any other failure is the lost connection's.
QString alertOf(const QString &failure)
{
    return failure == okunamadi ? failure : kopuk + u"\n\n"_s + failure;
}

Json envelope(const Json &resultObject)
{
    JsonObject o;
    o["resultCode"] = 0;
    o["resultMessage"] = "";
    o["resultObject"] = resultObject;
    return o;
}

void pointClientAt(const QString &baseUrl)
{
    InstallationSettings settings = InstallationSettings::get();
    settings.servisAdres = baseUrl;
    InstallationSettings::set(settings);
}

// A decoder of the caller's own: the parsed text under "decoded".
std::optional<Json> wrapped(std::string_view text, std::string *error)
{
    std::optional<Json> value = json::parse(text, error);
    if (!value)
        return std::nullopt;
    return JsonObject { { "decoded", std::move(*value) } };
}

// A call's answer, waited for under the fixture's ceiling: nothing when it shows an alert instead (one
// that waits to be closed, then the fixture ends the call) or never ends.
std::optional<Json> answerWithin(AppFixture &app, QCoro::Task<Json> task)
{
    const auto answer = std::make_shared<std::optional<Json>>();
    [](QCoro::Task<Json> call, std::shared_ptr<std::optional<Json>> out) -> QCoro::Task<void> {
        *out = co_await call;
    }(std::move(task), answer);
    waitUntil([&] { return answer->has_value() || (app.top() && app.top()->kind() != Route::Kind::Overlay); });
    return *answer;
}

// What the top route says, when there is one.
QByteArray topText(AppFixture &app)
{
    return app.top() ? app.top()->text().toUtf8() : QByteArray("no answer");
}

QStringList s_messages;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages.append(message);
}
} // namespace

class TestPimHttp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void methods_data();
    void methods();
    void headers();
    void userAgent_data();
    void userAgent();
    void callThroughAProxy_data();
    void callThroughAProxy();
    void failures_data();
    void failures();
    void decodedAnswers_data();
    void decodedAnswers();
    void overlayClosesAfterAlert();
    void lostAnswerIsNotResent_data();
    void lostAnswerIsNotResent();
    void redirectSendsTheBodyOnce_data();
    void redirectSendsTheBodyOnce();
    void redirectLoopEnds();
    void redirectToAnotherOrigin_data();
    void redirectToAnotherOrigin();
    void failureTextIsTurkish_data();
    void failureTextIsTurkish();
    void debugOutputOnlyWhenAsked();
    void overlappingCallsCloseTheirOwnOverlay();
    void cancelledCallStopsItsTransfer_data();
    void cancelledCallStopsItsTransfer();
    void answerPastTheLimit_data();
    void answerPastTheLimit();
    void fastAnswerPastTheLimit_data();
    void fastAnswerPastTheLimit();
    void boundedReader_data();
    void boundedReader();
    void serviceCallTransfers_data();
    void serviceCallTransfers();
    void errorAnswerShowsAScreenful_data();
    void errorAnswerShowsAScreenful();
    void statusTexts_data();
    void statusTexts();
    void answerLimitOfTheInstallation_data();
    void answerLimitOfTheInstallation();
    void stalledAnswer_data();
    void stalledAnswer();
    void stallTimeOfTheInstallation_data();
    void stallTimeOfTheInstallation();
    void errorAnswerPastTheLimit_data();
    void errorAnswerPastTheLimit();
    void conversionPastTheBudget_data();
    void conversionPastTheBudget();
    void redirectBodyWithoutEnd_data();
    void redirectBodyWithoutEnd();
    void redirectFromHttpsToHttp_data();
    void redirectFromHttpsToHttp();
    void headOnTheInterfaceThread_data();
    void headOnTheInterfaceThread();
    void statedLengthPastMemory();
    void allocationThatFailsEndsItsTransfer();
    void restriction_data();
    void restriction();
    void restrictionOverTheWire();
};

void TestPimHttp::methods_data()
{
    QTest::addColumn<RequestType>("type");
    QTest::addColumn<bool>("withBody");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("get without body") << RequestType::get << false << QByteArray("GET") << QByteArray();
    QTest::newRow("get with body posts") << RequestType::get << true << QByteArray("POST") << QByteArray(R"({"a":1,"b":1.0})");
    QTest::newRow("post without body sends null") << RequestType::post << false << QByteArray("POST") << QByteArray("null");
    QTest::newRow("post") << RequestType::post << true << QByteArray("POST") << QByteArray(R"({"a":1,"b":1.0})");
    QTest::newRow("put") << RequestType::put << true << QByteArray("PUT") << QByteArray(R"({"a":1,"b":1.0})");
    QTest::newRow("delete") << RequestType::delete_ << true << QByteArray("DELETE") << QByteArray(R"({"a":1,"b":1.0})");
}

void TestPimHttp::methods()
{
    QFETCH(RequestType, type);
    QFETCH(bool, withBody);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, sent);
    AppFixture app;
    app.service().answer(u"/Test/Yol"_s, envelope(JsonArray{1, 2}));
    JsonObject body;
    body["a"] = 1;
    body["b"] = 1.0;
    const Json result = QCoro::waitFor(PimHttp::instance().httpRequest(
        u"/Test/Yol"_s, {.body = withBody ? Json(body) : Json(nullptr), .requestType = type, .showLoading = false}));
    QCOMPARE(json::writeText(result), u"{\"resultCode\":0,\"resultMessage\":\"\",\"resultObject\":[1,2]}"_s);
    const auto requests = app.service().requests(u"/Test/Yol"_s);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, method);
    QCOMPARE(requests[0].body, sent);
}

void TestPimHttp::headers()
{
    AppFixture app;
    app.service().answer(u"/Test/Yol"_s, envelope(nullptr));
    QCoro::waitFor(PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false}));
    auto request = app.service().lastRequest(u"/Test/Yol"_s);
    QCOMPARE(request.header("authorization"), QByteArray("Bearer null"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    QCOMPARE(request.header("access-control-allow-origin"), QByteArray("*"));
    QCOMPARE(request.header("accept"), QByteArray("*/*"));

    // A new sign-in's token is used on the next call.
    JsonObject ro;
    ro["jwtToken"] = "abc.def";
    JsonObject answer;
    answer["resultObject"] = ro;
    Ortak::setGirisBilgisi(answer);
    QCoro::waitFor(PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false}));
    QCOMPARE(app.service().lastRequest(u"/Test/Yol"_s).header("authorization"), QByteArray("Bearer abc.def"));
    Ortak::clearGirisBilgisi();
}

void TestPimHttp::userAgent_data()
{
    QTest::addColumn<int>("way"); // 0: a service call, 1: a download, 2: Qt's manager (the update's HEAD)
    QTest::newRow("service call") << 0;
    QTest::newRow("download") << 1;
    QTest::newRow("the update's check, on Qt's manager") << 2;
}

// Every request names the program and its version, as the program did before: some firewalls and
// content networks refuse a request without a User-Agent.
void TestPimHttp::userAgent()
{
    QFETCH(int, way);
    AppFixture app;
    servis::UpdateSource source(app.service());
    source.setPackage("paket", "imza");
    app.service().answer(u"/Test/Yol"_s, envelope(nullptr));
    QString logged = source.logPath();
    if (way == 0) {
        QVERIFY(answerWithin(app, PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false})));
        logged = u"/Test/Yol"_s;
    } else {
        const QNetworkRequest request(QUrl(source.address()));
        const std::unique_ptr<QNetworkReply> reply(
            way == 1 ? BoundedBody::get(request, 1 << 20) : PimHttp::instance().network().head(request));
        QVERIFY(waitUntil([&] { return reply->isFinished(); }));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
    }
    QCOMPARE(app.service().requests(logged).size(), 1);
    QCOMPARE(app.service().lastRequest(logged).header("user-agent"), QByteArray("vorl_rezed/" VORL_VERSION));
}

void TestPimHttp::callThroughAProxy_data()
{
    QTest::addColumn<bool>("asks"); // the proxy asks for credentials
    QTest::addColumn<QString>("credentials"); // in http_proxy ("user:password@"); empty: none
    QTest::addColumn<QString>("failure"); // "%1": the proxy's port; empty: the call is answered
    QTest::newRow("no credentials asked") << false << QString() << QString();
    QTest::newRow("right credentials") << true << u"kasa:gizli@"_s << QString();
    QTest::newRow("wrong credentials")
        << true << u"kasa:yanlis@"_s << u"Vekil sunucu (127.0.0.1:%1) kullanıcı adını veya parolayı kabul etmedi"_s;
    QTest::newRow("no credentials") << true << QString() << u"Vekil sunucu (127.0.0.1:%1) kullanıcı adı ve parola istiyor"_s;
}

// A service call goes through the proxy the system names for the service's address (here the
// environment's), its body and answer whole. A proxy that asks for credentials answered the first
// request 407: it did not reach the service, and goes again with them, once. Credentials it refuses
// (or none) are told in the alert, naming the proxy, and nothing reached the service.
void TestPimHttp::callThroughAProxy()
{
    QFETCH(bool, asks);
    QFETCH(QString, credentials);
    QFETCH(QString, failure);
    AppFixture app;
    ForwardingProxy proxy;
    if (asks)
        proxy.askForCredentials("kasa:gizli");
    const ProxyEnvironment environment({u"http_proxy=http://"_s + credentials + u"127.0.0.1:%1"_s}, proxy.port());
    QUrl address(InstallationSettings::get().servisAdres);
    address.setHost(QLatin1String(kFarHost));
    pointClientAt(address.toString());
    app.service().answer(u"/Test/Yol"_s, envelope(JsonArray{1, 2}));
    JsonObject body;
    body["a"] = 1;
    const QString call = u"POST "_s + address.toString() + u"/api/Test/Yol"_s;
    if (!failure.isEmpty()) {
        const auto task = PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.body = body, .showLoading = false});
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY2(alert, "the call did not fail");
        QCOMPARE(alert->text(), alertOf(failure.arg(proxy.port())));
        QVERIFY(alert->pressButton(u"Tamam"_s));
        QVERIFY(ended(task));
        QCOMPARE(app.service().requests(u"/Test/Yol"_s).size(), 0);
        return;
    }
    const std::optional<Json> answer
        = answerWithin(app, PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.body = body, .showLoading = false}));
    QVERIFY2(answer, topText(app).constData());
    QCOMPARE(json::writeText(*json::member(*answer, "resultObject")), u"[1,2]"_s);
    QCOMPARE(proxy.requests(), (asks ? QStringList{call, call} : QStringList{call}));
    QCOMPARE(proxy.authorized().last(), asks);
    QCOMPARE(app.service().requests(u"/Test/Yol"_s).size(), 1);
    QCOMPARE(app.service().lastRequest(u"/Test/Yol"_s).body, QByteArray(R"({"a":1})"));
}

void TestPimHttp::failures_data()
{
    // 0: status 500, 1: 401, 2: not JSON, 3: dropped, 4: empty 200, 5: not UTF-8, 6: not UTF-8 though its
    // charset says so, 7: a number past a real, 8: a large answer not UTF-8
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("uyariVer");
    QTest::addColumn<QString>("alert"); // empty: no alert
    QTest::newRow("500 with body") << 0 << true << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("500 silent") << 0 << false << QString();
    QTest::newRow("401 never alerts") << 1 << true << QString();
    // An answer that came whole but cannot be read: the connection held, and the alert says only that.
    QTest::newRow("not JSON") << 2 << true << okunamadi;
    QTest::newRow("not JSON silent") << 2 << false << QString();
    QTest::newRow("dropped") << 3 << true << kopuk + u"\n\nBağlantı kapandı"_s;
    QTest::newRow("dropped silent") << 3 << false << QString();
    QTest::newRow("empty 200") << 4 << true << okunamadi;
    QTest::newRow("200 not UTF-8") << 5 << true << okunamadi;
    QTest::newRow("200 not UTF-8, charset named") << 6 << true << okunamadi;
    QTest::newRow("200 with a number past a real") << 7 << true << okunamadi;
    QTest::newRow("large, not UTF-8") << 8 << true << okunamadi;
}

void TestPimHttp::failures()
{
    QFETCH(int, kind);
    QFETCH(bool, uyariVer);
    QFETCH(QString, alert);
    AppFixture app;
    const QString path = u"/Test/Hata"_s;
    auto answer = [](const QByteArray &body, const QByteArray &contentType = "application/json") {
        Reply r;
        r.body = body;
        r.contentType = contentType;
        return r;
    };
    switch (kind) {
    case 0: app.service().fail(path, Reply::error(500, "sunucu hatası ayrıntısı")); break;
    case 1: app.service().fail(path, Reply::error(401, "yetkisiz")); break;
    case 2: app.service().fail(path, Reply::notJson()); break;
    case 3: app.service().fail(path, Reply::dropped()); break;
    case 4: app.service().fail(path, Reply{}); break;
    case 5: app.service().fail(path, answer("{\"resultCode\":0,\"resultObject\":\"\xDE\x65ker\"}")); break;
    case 6:
        app.service().fail(path,
            answer("{\"resultCode\":0,\"resultObject\":\"\xDE\x65ker\"}", "application/json; charset=UTF-8"));
        break;
    case 7: app.service().fail(path, answer(R"({"resultCode":0,"resultObject":{"tutar":1e400}})")); break;
    case 8: // decoded on a worker thread
        app.service().fail(path, answer("{\"resultCode\":0,\"resultObject\":\"" + QByteArray(3 << 20, 'a') + "\xDE\x65ker\"}"));
        break;
    }
    auto task = PimHttp::instance().httpRequest(path, {.uyariVer = uyariVer});
    if (!alert.isEmpty()) {
        Route *shown = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(shown);
        QCOMPARE(shown->text(), alert);
        QVERIFY(shown->pressButton(u"Tamam"_s));
    }
    const Json result = QCoro::waitFor(task);
    QVERIFY(result.is_null());
    QVERIFY(app.waitForNoOverlay());
    QCOMPARE(app.navigator().routes().size(), 0);
}

void TestPimHttp::decodedAnswers_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<int>("padding"); // bytes of text in the answer: from 1 MB it is decoded on a worker
    QTest::addColumn<bool>("ownDecoder");
    for (const bool own : { false, true }) {
        const char *const suffix = own ? ", own decoder" : "";
        QTest::addRow("small%s", suffix) << QByteArray("application/json") << false << 10 << own;
        QTest::addRow("byte order mark%s", suffix) << QByteArray("application/json; charset=utf-8") << true << 10 << own;
        QTest::addRow("large%s", suffix) << QByteArray("application/json") << false << (3 << 20) << own;
        QTest::addRow("large, charset named%s", suffix)
            << QByteArray("application/json; charset=\"UTF-8\"") << true << (3 << 20) << own;
        QTest::addRow("latin-1 named%s", suffix) << QByteArray("application/json; charset=iso-8859-9") << false << 10 << own;
        QTest::addRow("large, latin-1 named%s", suffix)
            << QByteArray("application/json; charset=iso-8859-9") << false << (3 << 20) << own;
    }
}

// Answers decode to the same value whatever their size (large ones on a worker thread) and charset,
// and through the caller's decoder when it gives one.
void TestPimHttp::decodedAnswers()
{
    QFETCH(QByteArray, contentType);
    QFETCH(bool, bom);
    QFETCH(int, padding);
    QFETCH(bool, ownDecoder);
    AppFixture app;
    const bool latin = contentType.contains("8859");
    Reply r;
    r.contentType = contentType;
    r.body = (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + "{\"resultCode\":0,\"resultObject\":{\"ad\":\""
        + (latin ? QByteArray("\xDE\x65ker") : QByteArray("\xC5\x9E\x65ker")) + "\",\"dolgu\":\"" + QByteArray(padding, 'x') + "\"}}";
    app.service().fail(u"/Test/Cevap"_s, r);
    const Json answer = QCoro::waitFor(
        PimHttp::instance().httpRequest(u"/Test/Cevap"_s, {.showLoading = false, .decode = ownDecoder ? &wrapped : nullptr}));
    const Json *decoded = json::member(answer, "decoded");
    QCOMPARE(bool(decoded), ownDecoder);
    const Json &result = ownDecoder ? *decoded : answer;
    const Json *ro = json::member(result, "resultObject");
    QVERIFY(ro);
    QCOMPARE(json::stringOr(*ro, "ad"), u"Şeker"_s);
    QCOMPARE(json::stringOr(*ro, "dolgu").size(), padding);
}

void TestPimHttp::overlayClosesAfterAlert()
{
    AppFixture app;
    app.service().fail(u"/Test/Hata"_s, Reply::error(500, "olmadı"));
    auto task = PimHttp::instance().httpRequest(u"/Test/Hata"_s);
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    // The overlay stays under the alert until the alert is closed.
    QCOMPARE(app.overlayCount(), 1);
    QCOMPARE(app.navigator().routes().first()->kind(), Route::Kind::Overlay);
    alert->pressButton(u"Tamam"_s);
    QVERIFY(QCoro::waitFor(task).is_null());
    QCOMPARE(app.overlayCount(), 0);
}

void TestPimHttp::lostAnswerIsNotResent_data()
{
    QTest::addColumn<RequestType>("type");
    QTest::addColumn<bool>("withBody");
    QTest::addColumn<bool>("keptAlive"); // the lost call goes over a connection an earlier call kept alive
    QTest::addColumn<bool>("https");
    QTest::newRow("post, new connection") << RequestType::post << true << false << false;
    QTest::newRow("post, kept-alive connection") << RequestType::post << true << true << false;
    QTest::newRow("post without body") << RequestType::post << false << true << false;
    QTest::newRow("get without body") << RequestType::get << false << true << false;
    QTest::newRow("put") << RequestType::put << true << true << false;
    QTest::newRow("delete") << RequestType::delete_ << true << true << false;
    QTest::newRow("post over https, new connection") << RequestType::post << true << false << true;
    QTest::newRow("post over https, kept-alive connection") << RequestType::post << true << true << true;
}

// The service does the work, then the connection closes before the answer: the request reaches the
// service once and the user is told.
void TestPimHttp::lostAnswerIsNotResent()
{
    QFETCH(RequestType, type);
    QFETCH(bool, withBody);
    QFETCH(bool, keptAlive);
    QFETCH(bool, https);
    const QSslConfiguration tls = https ? testing::loopbackTls() : QSslConfiguration();
    if (https && tls.isNull())
        QSKIP("no openssl tool to make a certificate");
    AppFixture app;
    const QString path = u"/Test/Kaydet"_s;
    app.service().answer(path, envelope(1));
    using Drop = testing::DroppingProxy::Drop;
    testing::DroppingProxy proxy(app.service().port(), keptAlive ? Drop::keptAlive : Drop::first, tls);
    pointClientAt(proxy.baseUrl());
    JsonObject body;
    body["tutar"] = 111.0;
    const Json sent = withBody ? Json(body) : Json(nullptr); // the arguments only refer to it
    const HttpArgs args{.body = sent, .requestType = type, .showLoading = false};

    // Calls are answered until one goes over a connection kept alive (the client's stack at times
    // opens a new one): that call's answer is lost.
    int calls = 0;
    std::optional<QCoro::Task<Json>> lost;
    while (!lost && calls < 10) {
        QCoro::Task<Json> task = PimHttp::instance().httpRequest(path, args);
        ++calls;
        QVERIFY(waitUntil([&] { return proxy.passed() + int(proxy.dropped()) == calls; }));
        if (proxy.dropped())
            lost = std::move(task);
        else
            QVERIFY2(!answerWithin(app, std::move(task)).value_or(nullptr).is_null(), topText(app).constData());
    }
    QVERIFY(lost);
    QVERIFY(keptAlive ? calls > 1 : calls == 1);
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), kopuk + u"\n\nBağlantı kapandı"_s);
    alert->pressButton(u"Tamam"_s);
    QVERIFY(QCoro::waitFor(*lost).is_null());
    QCOMPARE(proxy.forwarded(), calls);
    QCOMPARE(app.service().requests(path).size(), calls);
}

void TestPimHttp::redirectSendsTheBodyOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("method"); // at the new address
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("307") << 307 << QByteArray("POST") << QByteArray(R"({"a":1})");
    QTest::newRow("308") << 308 << QByteArray("POST") << QByteArray(R"({"a":1})");
    QTest::newRow("303") << 303 << QByteArray("GET") << QByteArray();
    QTest::newRow("302") << 302 << QByteArray("GET") << QByteArray();
}

// A redirect the service asks for reaches the new address once; 307 and 308 carry the body there.
void TestPimHttp::redirectSendsTheBodyOnce()
{
    QFETCH(int, status);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    AppFixture app;
    app.service().on(u"/Test/Eski"_s, [status](const servis::Request &) {
        servis::Reply moved = servis::Reply::error(status, "");
        moved.headers = {{"Location", "/api/Test/Yeni"}};
        return moved;
    });
    app.service().answer(u"/Test/Yeni"_s, envelope(7));
    JsonObject sent;
    sent["a"] = 1;
    const std::optional<Json> result
        = answerWithin(app, PimHttp::instance().httpRequest(u"/Test/Eski"_s, {.body = sent, .showLoading = false}));
    QVERIFY2(result, topText(app).constData());
    QCOMPARE(json::writeText(*result), u"{\"resultCode\":0,\"resultMessage\":\"\",\"resultObject\":7}"_s);
    QCOMPARE(app.service().requests(u"/Test/Eski"_s).size(), 1);
    const auto moved = app.service().requests(u"/Test/Yeni"_s);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0].method, method);
    QCOMPARE(moved[0].body, body);
}

// A service that keeps redirecting to itself gets a bounded number of calls and the user an alert.
void TestPimHttp::redirectLoopEnds()
{
    AppFixture app;
    app.service().on(u"/Test/Dongu"_s, [](const servis::Request &) {
        servis::Reply moved = servis::Reply::error(307, "");
        moved.headers = {{"Location", "/api/Test/Dongu"}};
        return moved;
    });
    auto task = PimHttp::instance().httpRequest(u"/Test/Dongu"_s, {.showLoading = false});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QVERIFY2(alert->text().endsWith(u"(çok fazla yönlendirme)"_s), qPrintable(alert->text()));
    alert->pressButton(u"Tamam"_s);
    QVERIFY(QCoro::waitFor(task).is_null());
    QCOMPARE(app.service().requests(u"/Test/Dongu"_s).size(), 11);
}

void TestPimHttp::redirectToAnotherOrigin_data()
{
    QTest::addColumn<QString>("target"); // %1: the service's port, %2: another listener's
    QTest::addColumn<bool>("followed");
    QTest::newRow("same origin, whole address") << u"http://127.0.0.1:%1/api/Test/Yeni"_s << true;
    QTest::newRow("another name of the host") << u"http://localhost:%1/api/Test/Yeni"_s << false;
    QTest::newRow("another port") << u"http://127.0.0.1:%2/api/Test/Yeni"_s << false;
    QTest::newRow("another host") << u"http://127.0.0.2:%1/api/Test/Yeni"_s << false;
    QTest::newRow("another scheme") << u"https://127.0.0.1:%1/api/Test/Yeni"_s << false;
}

// A redirect keeps the token and the body with the service: one to another origin sends nothing there
// and ends as a failed call.
void TestPimHttp::redirectToAnotherOrigin()
{
    QFETCH(QString, target);
    QFETCH(bool, followed);
    AppFixture app;
    const quint16 port = quint16(QUrl(app.service().baseUrl()).port());
    // Listeners that must receive nothing: another port, and the service's port on another host.
    QTcpServer otherPort;
    QTcpServer otherHost;
    QVERIFY(otherPort.listen(QHostAddress::LocalHost));
    QVERIFY(otherHost.listen(QHostAddress(u"127.0.0.2"_s), port));
    int reached = 0;
    for (QTcpServer *server : {&otherPort, &otherHost}) {
        connect(server, &QTcpServer::newConnection, server, [server, &reached] {
            while (QTcpSocket *socket = server->nextPendingConnection()) {
                ++reached;
                socket->close();
                socket->deleteLater();
            }
        });
    }
    const QByteArray location = QString(target)
                                    .replace(u"%1"_s, QString::number(port))
                                    .replace(u"%2"_s, QString::number(otherPort.serverPort()))
                                    .toUtf8();
    app.service().on(u"/Test/Eski"_s, [location](const servis::Request &) {
        servis::Reply moved = servis::Reply::error(307, "");
        moved.headers = {{"Location", location}};
        return moved;
    });
    app.service().answer(u"/Test/Yeni"_s, envelope(7));
    Ortak::setGirisBilgisi(JsonObject{{"resultObject", JsonObject{{"jwtToken", "gizli.anahtar"}}}});
    JsonObject sent;
    sent["a"] = 1;
    auto task = PimHttp::instance().httpRequest(u"/Test/Eski"_s, {.body = sent, .showLoading = false});
    if (followed) {
        const std::optional<Json> result = answerWithin(app, std::move(task));
        QVERIFY2(result, topText(app).constData());
        QCOMPARE(json::writeText(*result), u"{\"resultCode\":0,\"resultMessage\":\"\",\"resultObject\":7}"_s);
        QCOMPARE(app.service().lastRequest(u"/Test/Yeni"_s).header("authorization"), QByteArray("Bearer gizli.anahtar"));
    } else {
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), kopuk + u"\n\nBağlantı hatası (başka sunucuya yönlendirme)"_s);
        alert->pressButton(u"Tamam"_s);
        QVERIFY(QCoro::waitFor(task).is_null());
        QVERIFY(app.service().requests(u"/Test/Yeni"_s).isEmpty());
    }
    Ortak::clearGirisBilgisi();
    QCoreApplication::processEvents();
    QCOMPARE(reached, 0);
    QCOMPARE(app.service().requests(u"/Test/Eski"_s).size(), 1);
}

void TestPimHttp::failureTextIsTurkish_data()
{
    QTest::addColumn<bool>("refused"); // nothing listens; else the service drops the connection
    QTest::addColumn<QString>("detail");
    QTest::newRow("connection refused") << true << u"Bağlantı reddedildi"_s;
    QTest::newRow("connection closed") << false << u"Bağlantı kapandı"_s;
}

void TestPimHttp::failureTextIsTurkish()
{
    QFETCH(bool, refused);
    QFETCH(QString, detail);
    AppFixture app;
    if (refused) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        pointClientAt(u"http://127.0.0.1:%1"_s.arg(port));
    } else {
        app.service().fail(u"/Test/Yol"_s, Reply::dropped());
    }
    auto task = PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), kopuk + u"\n\n"_s + detail);
    alert->pressButton(u"Tamam"_s);
    QVERIFY(QCoro::waitFor(task).is_null());
}

// The failure trace goes through the "vorl.http" category, silent unless its debug output is asked for.
void TestPimHttp::debugOutputOnlyWhenAsked()
{
    AppFixture app;
    app.service().fail(u"/Test/Yol"_s, Reply::dropped());
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QCoro::waitFor(PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false, .uyariVer = false}));
    const bool silent = !s_messages.join(u'\n').contains(u"STACK"_s);
    QLoggingCategory::setFilterRules(u"vorl.http.debug=true"_s);
    QCoro::waitFor(PimHttp::instance().httpRequest(u"/Test/Yol"_s, {.showLoading = false, .uyariVer = false}));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QVERIFY(silent);
    QVERIFY2(s_messages.join(u'\n').contains(u"STACK → Bağlantı kapandı"_s), qPrintable(s_messages.join(u'\n')));
}

void TestPimHttp::overlappingCallsCloseTheirOwnOverlay()
{
    AppFixture app;
    app.service().on(u"/Test/Hizli"_s, [](const servis::Request &) { return Reply::envelope(1); });
    app.service().answer(u"/Test/Yavas"_s, envelope(2));
    app.service().hold(u"/Test/Hizli"_s); // answered once a route stands above both overlays
    app.service().hold(u"/Test/Yavas"_s); // answered once the fast call has been
    auto slow = PimHttp::instance().httpRequest(u"/Test/Yavas"_s);
    auto fast = PimHttp::instance().httpRequest(u"/Test/Hizli"_s);
    QVERIFY(waitUntil([&] { return app.overlayCount() == 2; }));
    // Another route opened above both overlays meanwhile.
    auto *marker = new QWidget;
    Route *page = app.navigator().push(new Route(Route::Kind::Modal, marker));
    app.service().release(u"/Test/Hizli"_s);

    QCOMPARE(json::writeText(QCoro::waitFor(fast)), u"{\"resultCode\":0,\"resultMessage\":\"\",\"resultObject\":1}"_s);
    QCOMPARE(app.overlayCount(), 1);
    QCOMPARE(app.top(), page);
    app.service().release(u"/Test/Yavas"_s);
    QVERIFY(!QCoro::waitFor(slow).is_null());
    QCOMPARE(app.overlayCount(), 0);
    QCOMPARE(app.top(), page);
    QCOMPARE(app.navigator().routes().size(), 1);
}

void TestPimHttp::cancelledCallStopsItsTransfer_data()
{
    QTest::addColumn<int>("sentBeforeCancel"); // -1: cancelled before it starts; else bytes of the body already sent
    QTest::newRow("before it starts") << -1;
    QTest::newRow("before the answer") << 0;
    QTest::newRow("in the middle of the body") << (64 << 10);
}

// A call cancelled by its caller ends at once, with null and nothing shown; its connection is
// closed, so the rest of the answer is never sent, read or decoded.
void TestPimHttp::cancelledCallStopsItsTransfer()
{
    QFETCH(int, sentBeforeCancel);
    AppFixture app;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    pointClientAt(u"http://127.0.0.1:"_s + QString::number(server.serverPort()));
    QPointer<QTcpSocket> peer;
    QByteArray request;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        peer = server.nextPendingConnection();
        connect(peer, &QTcpSocket::readyRead, peer, [&] { request += peer->readAll(); });
    });

    HttpCancel cancel;
    if (sentBeforeCancel < 0)
        cancel.cancel();
    auto task = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.cancel = &cancel});
    if (sentBeforeCancel >= 0) {
        QVERIFY(waitUntil([&] { return request.contains("\r\n\r\n"); }));
        if (sentBeforeCancel > 0) {
            // Far more is promised than will ever come.
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000000\r\n\r\n");
            peer->write("{\"resultCode\":0,\"resultObject\":[" + QByteArray(sentBeforeCancel, ' '));
            QVERIFY(waitUntil([&] { return peer->bytesToWrite() == 0; }));
        }
        QVERIFY(!cancel.cancelled());
        cancel.cancel();
    }
    QVERIFY(cancel.cancelled());
    QVERIFY(QCoro::waitFor(task).is_null());
    if (sentBeforeCancel >= 0)
        QVERIFY(waitUntil([&] { return !peer || peer->state() == QAbstractSocket::UnconnectedState; }));
    else
        QVERIFY(!server.hasPendingConnections() && !peer);
    QVERIFY(app.waitForNoOverlay());
    QCOMPARE(app.navigator().routes().size(), 0); // no alert
}

void TestPimHttp::answerPastTheLimit_data()
{
    QTest::addColumn<QByteArray>("contentLength"); // empty: the body comes in chunks
    QTest::addColumn<qint64>("bodyBytes"); // sent at most, while the client listens
    QTest::addColumn<bool>("refused");
    constexpr qint64 limit = 1 << 20;
    QTest::newRow("length at the limit") << QByteArray::number(limit) << limit << false;
    QTest::newRow("length past the limit, refused before its body") << QByteArray::number(limit + 1) << qint64(0) << true;
    QTest::newRow("length of 2 GB") << QByteArray("2147483648") << qint64(0) << true;
    QTest::newRow("chunks within the limit") << QByteArray() << limit << false;
    QTest::newRow("chunks past the limit") << QByteArray() << 16 * limit << true;
}

// An answer's body past the installation's limit (1 MB here) is not read: one that says its length
// is refused before its body comes, one in chunks is cut off once past the limit; the connection
// alert tells why.
void TestPimHttp::answerPastTheLimit()
{
    QFETCH(QByteArray, contentLength);
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, refused);
    AppFixture app;
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = 1 << 20;
    InstallationSettings::set(settings);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    pointClientAt(u"http://127.0.0.1:"_s + QString::number(server.serverPort()));

    // A JSON text of bodyBytes bytes, sent as the client takes it: at once when its length is told,
    // else in chunks of 64 KB. A body to be refused never ends: the client has to cut it off.
    const QByteArray head = R"({"resultCode":0,"resultObject":")", tail = R"("})";
    const qint64 padding = std::max<qint64>(bodyBytes - head.size() - tail.size(), 0);
    QPointer<QTcpSocket> peer;
    QByteArray request;
    qint64 sent = 0;
    const auto sendMore = [&] {
        if (!peer || contentLength.size() || peer->bytesToWrite() > 0 || sent >= padding)
            return;
        const qint64 n = std::min<qint64>(64 << 10, padding - sent);
        QByteArray chunk = sent == 0 ? head : QByteArray();
        chunk += QByteArray(qsizetype(n), 'x');
        sent += n;
        const bool last = sent == padding && !refused;
        if (last)
            chunk += tail;
        peer->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n" + (last ? "0\r\n\r\n" : ""));
    };
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        peer = server.nextPendingConnection();
        connect(peer, &QTcpSocket::bytesWritten, peer, sendMore);
        connect(peer, &QTcpSocket::readyRead, peer, [&] {
            request += peer->readAll();
            if (!request.contains("\r\n\r\n") || peer->property("answered").toBool())
                return;
            peer->setProperty("answered", true);
            QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
            if (contentLength.size()) {
                answer += "Content-Length: " + contentLength + "\r\n\r\n";
                if (bodyBytes > 0)
                    answer += head + QByteArray(qsizetype(padding), 'x') + tail;
                peer->write(answer);
            } else {
                peer->write(answer + "Transfer-Encoding: chunked\r\n\r\n");
            }
        });
    });

    auto task = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, { .showLoading = false });
    if (refused) {
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), kopuk + u"\n\nYanıt çok büyük: 1 MB sınırını aşıyor"_s);
        QVERIFY(alert->pressButton(u"Tamam"_s));
        QVERIFY(QCoro::waitFor(task).is_null());
        // The client closed the connection before the body's end.
        QVERIFY(waitUntil([&] { return !peer || peer->state() == QAbstractSocket::UnconnectedState; }));
    } else {
        const std::optional<Json> answer = answerWithin(app, std::move(task));
        QVERIFY2(answer, topText(app).constData());
        QCOMPARE(json::stringOr(*answer, "resultObject").size(), padding);
        QCOMPARE(app.navigator().routes().size(), 0);
    }
}

void TestPimHttp::fastAnswerPastTheLimit_data()
{
    QTest::addColumn<qint64>("bodyBytes"); // -1: without end
    QTest::newRow("without end") << qint64(-1);
    QTest::newRow("64 MB") << (qint64(64) << 20);
}

// A chunked answer past the limit that comes faster than the interface thread is told of it is cut all
// the same, even while that thread is busy: the call ends with the connection alert, and what the process
// held meanwhile stays near the limit (8 MB here), not the body's size.
void TestPimHttp::fastAnswerPastTheLimit()
{
    QFETCH(qint64, bodyBytes);
    AppFixture app;
    constexpr qint64 limit = qint64(8) << 20;
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = limit;
    InstallationSettings::set(settings);
    StreamingServer server(
        { .contentType = "application/json", .head = R"({"resultCode":0,"resultObject":")", .bodyBytes = bodyBytes });
    pointClientAt(server.baseUrl());

    auto told = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), kopuk + u"\n\nYanıt çok büyük: 8 MB sınırını aşıyor"_s);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(QCoro::waitFor(told).is_null());
    QVERIFY(waitUntil([&] { return server.closedEarly() == 1; }));

    Json answer = 1;
    const qint64 peak = peakHeldBytes([&] {
        auto call = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false, .uyariVer = false});
        // The body comes while the interface thread does something else: only the reply's buffer size
        // stops the transfer then.
        QVERIFY(waitUntil([&] { return server.requests() == 2; }));
        busyInterface(1000);
        answer = QCoro::waitFor(call);
    });
    QVERIFY(answer.is_null());
    QCOMPARE(server.requests(), 2);
    QVERIFY(waitUntil([&] { return server.closedEarly() == 2; })); // the client cut it
    QVERIFY2(peak < 3 * limit, qPrintable(QString::number(peak)));
}

void TestPimHttp::boundedReader_data()
{
    transferRows(u"png"_s);
}

// Whatever the transfer does, a bounded download ends, with the body when it is within the limit,
// and holds no more than about its limit meanwhile.
void TestPimHttp::boundedReader()
{
    const TransferRow row = transferRow();
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    LoweredStallTime stallTime(row);
    // Ended with the row, however it ends: a reply left running would change the rows after it.
    std::unique_ptr<QNetworkReply> reply;
    LongestTurn stalls;
    const qint64 peak = peakHeldBytes([&] {
        reply.reset(BoundedBody::get(QNetworkRequest(QUrl(server.url(row))), row.limit));
        busyWhenSent(server, row);
        waitUntil([&] { return reply->isFinished(); });
    });
    QVERIFY2(reply->isFinished(), "the download never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    BoundedBody *reader = BoundedBody::of(reply.get());
    QCOMPARE(reader->tooLarge(), row.outcome == Outcome::tooLarge);
    QCOMPARE(reply->error() == QNetworkReply::NoError, row.outcome == Outcome::loads);
    if (row.outcome == Outcome::loads) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QByteArray body = reader->take().bytes;
        QCOMPARE(body.size(), row.bytes);
        QVERIFY(body.startsWith("\x89PNG"));
    }
    QVERIFY2(peak < 3 * row.limit, qPrintable(QString::number(peak)));
}

void TestPimHttp::serviceCallTransfers_data()
{
    transferRows(u"json"_s);
}

// The service client's calls end whatever the transfer does: with the answer when it is within the
// limit, else with the connection alert saying what the transfer said (never a decoding error of a
// body cut short); what the process held meanwhile stays near the limit.
void TestPimHttp::serviceCallTransfers()
{
    const TransferRow row = transferRow();
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    AppFixture app;
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = row.limit;
    InstallationSettings::set(settings);
    LoweredStallTime stallTime(row);
    pointClientAt(server.url(row));

    // Shared with the call: one that never ends on its own is ended when the test's fixture goes.
    const auto result = std::make_shared<std::optional<Json>>();
    LongestTurn stalls;
    const qint64 peak = peakHeldBytes([&] {
        auto call = [](std::shared_ptr<std::optional<Json>> out) -> QCoro::Task<void> {
            *out = co_await PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false});
        }(result);
        busyWhenSent(server, row);
        if (row.outcome != Outcome::loads) {
            Route *alert = app.waitForTitle(u"Uyarı"_s);
            QVERIFY(alert);
            const QString text = row.outcome == Outcome::tooLarge ? BoundedBody::tooLargeText(row.limit) : row.failure;
            QCOMPARE(alert->text(), alertOf(text));
            QVERIFY(alert->pressButton(u"Tamam"_s));
        }
        waitUntil([&] { return result->has_value(); });
    });
    QVERIFY2(*result, "the call never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    if (row.outcome == Outcome::loads)
        QCOMPARE(json::stringOr(**result, "resultObject"), u"tamam"_s);
    else
        QVERIFY((*result)->is_null());
    QVERIFY(app.waitForNoOverlay());
    QVERIFY2(peak < 3 * row.limit, qPrintable(QString::number(peak)));
}

void TestPimHttp::errorAnswerShowsAScreenful_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    const QString line = u"Sunucu hatası: ayrıntı ğüşıöç\n"_s; // 30 characters
    QString lines;
    for (int i = 0; i < 20'000; ++i)
        lines += line;
    QTest::newRow("a screenful") << lines.left(29 * line.size() + 10) << lines.left(29 * line.size() + 10);
    QTest::newRow("many lines") << lines << lines.left(30 * line.size() - 1) + u"…"_s;
    QTest::newRow("one long line") << QString(500'000, u'ş') << QString(2000, u'ş') + u"…"_s;
    const QString face = u"\U0001F600"_s;
    QTest::newRow("a pair of surrogates not split") << u"a"_s + face.repeated(2000) << u"a"_s + face.repeated(999) + u"…"_s;
}

// A service's failure message is shown in its alert as far as a screen holds it (30 lines, 2,000
// characters), cut with an ellipsis.
void TestPimHttp::errorAnswerShowsAScreenful()
{
    QFETCH(QString, body);
    QFETCH(QString, shown);
    AppFixture app;
    const QString path = u"/Test/Hata"_s;
    Reply failure = Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", json::fromQString(body) } }, 500);
    failure.contentType = "application/json; charset=utf-8";
    app.service().fail(path, failure);
    auto task = PimHttp::instance().httpRequest(path);
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), shown);
    const auto *label = alert->findChild<QLabel *>(u"alertMessage"_s);
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(QCoro::waitFor(task).is_null());
}

void TestPimHttp::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    const QByteArray json = "application/json";
    const QByteArray refusal = R"({"resultCode": 1, "resultMessage": "Kayıt bulunamadı."})";
    QTest::newRow("500, the service's message") << 500 << json << refusal << u"Kayıt bulunamadı."_s;
    QTest::newRow("400, the service's message") << 400 << json << refusal << u"Kayıt bulunamadı."_s;
    QTest::newRow("400, the service's words as plain text")
        << 400 << QByteArray("text/plain; charset=utf-8") << QByteArray("Kapanmış emrin durumu değiştirilemez.\n")
        << u"Kapanmış emrin durumu değiştirilemez."_s;
    QTest::newRow("500, a failure's trace as plain text")
        << 500 << QByteArray("text/plain") << QByteArray("System.NullReferenceException: Object reference not set")
        << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("message in another charset")
        << 500 << QByteArray("application/json; charset=iso-8859-9") << QByteArray("{\"resultMessage\":\"\xDE\x65ker yok\"}")
        << u"Şeker yok"_s;
    QTest::newRow("500, an empty message") << 500 << json << QByteArray(R"({"resultCode":1,"resultMessage":" "})")
                                           << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("500, half an envelope") << 500 << json << QByteArray(R"({"resultCode":1,"resultMess)")
                                           << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("500, a framework's text") << 500 << QByteArray("text/plain") << QByteArray("Internal Server Error")
                                             << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("502, a proxy's page") << 502 << QByteArray("text/html") << QByteArray("<html>Bad Gateway</html>")
                                         << u"Sunucuya şu anda ulaşılamıyor. Lütfen biraz sonra yeniden deneyiniz (HTTP 502)."_s;
    QTest::newRow("503") << 503 << QByteArray("text/plain") << QByteArray("Service Unavailable")
                         << u"Sunucuya şu anda ulaşılamıyor. Lütfen biraz sonra yeniden deneyiniz (HTTP 503)."_s;
    QTest::newRow("504") << 504 << QByteArray("text/plain") << QByteArray()
                         << u"Sunucu zamanında yanıt veremedi (HTTP 504)."_s;
    QTest::newRow("400 without a message") << 400 << json << QByteArray(R"({"title":"Bad Request"})")
                                           << u"Sunucu isteği geçersiz buldu (HTTP 400)."_s;
    QTest::newRow("403") << 403 << QByteArray("text/plain") << QByteArray("Forbidden")
                         << u"Bu işlem için yetkiniz yok (HTTP 403)."_s;
    QTest::newRow("404") << 404 << QByteArray("text/plain") << QByteArray("Not Found")
                         << u"İstenen işlem sunucuda bulunamadı (HTTP 404)."_s;
    QTest::newRow("408") << 408 << QByteArray("text/plain") << QByteArray() << u"Sunucu zamanında yanıt veremedi (HTTP 408)."_s;
    QTest::newRow("413") << 413 << QByteArray("text/plain") << QByteArray()
                         << u"Gönderilen veri sunucu için çok büyük (HTTP 413)."_s;
    QTest::newRow("429") << 429 << QByteArray("text/plain") << QByteArray("Too Many Requests")
                         << u"Sunucu şu anda çok yoğun. Lütfen biraz sonra yeniden deneyiniz (HTTP 429)."_s;
    QTest::newRow("409") << 409 << QByteArray("text/plain") << QByteArray("Conflict")
                         << u"Sunucu isteği kabul etmedi (HTTP 409)."_s;
    QTest::newRow("204, no body") << 204 << json << QByteArray() << u"Sunucudan beklenmeyen bir yanıt geldi (HTTP 204)."_s;
}

// An answer other than 200 and 401 shows the service's message when it sent one, else a Turkish text
// of ours by its status: never the raw answer.
void TestPimHttp::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    AppFixture app;
    Reply failure;
    failure.status = status;
    failure.contentType = contentType;
    failure.body = body;
    app.service().fail(u"/Test/Hata"_s, failure);
    auto task = PimHttp::instance().httpRequest(u"/Test/Hata"_s);
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), shown);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(QCoro::waitFor(task).is_null());
}

void TestPimHttp::answerLimitOfTheInstallation_data()
{
    QTest::addColumn<QString>("line"); // of [servis], under its address
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("warning"); // in the log
    constexpr qint64 byDefault = qint64(512) << 20;
    QTest::newRow("not given") << QString() << byDefault << QString();
    QTest::newRow("in megabytes") << u"yanit_siniri_mb=300"_s << (qint64(300) << 20) << QString();
    QTest::newRow("zero") << u"yanit_siniri_mb=0"_s << byDefault << QString();
    QTest::newRow("not a number") << u"yanit_siniri_mb=çok"_s << byDefault << QString();
    QTest::newRow("the most") << u"yanit_siniri_mb=1024"_s << (qint64(1024) << 20) << QString();
    QTest::newRow("past what a till holds") << u"yanit_siniri_mb=1073741824"_s << (qint64(1024) << 20)
                                            << u"servis/yanit_siniri_mb=1073741824 is more than this program allows: 1024 is used"_s;
}

namespace {

// The settings read from a file whose [servis] group holds the address and `line`.
InstallationSettings servisSettings(const QString &line)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"vorl_rezed.ini"_s));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write((u"[servis]\nadres=http://127.0.0.1:1\n"_s + line + u"\n"_s).toUtf8());
    file.close();
    return InstallationSettings::load(file.fileName());
}

} // namespace

void TestPimHttp::answerLimitOfTheInstallation()
{
    QFETCH(QString, line);
    QFETCH(qint64, limit);
    QFETCH(QString, warning);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const InstallationSettings settings = servisSettings(line);
    QCOMPARE(settings.servisAdres, u"http://127.0.0.1:1"_s);
    QCOMPARE(settings.yanitSiniri, limit);
}

namespace {

// A loopback server that takes each request and then answers as told: never, a byte at a time, or
// whole after a think.
class SlowServer : public QTcpServer {
public:
    enum class Mode { silent, trickle, think };
    SlowServer(Mode mode, int ms) : m_mode(mode), m_ms(ms)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = nextPendingConnection()) {
                peer->setParent(this);
                connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                    m_request += peer->readAll();
                    if (m_request.contains("\r\n\r\n") && !peer->property("answered").toBool()) {
                        peer->setProperty("answered", true);
                        answer(peer);
                    }
                });
            }
        });
    }
    QString baseUrl() const { return u"http://127.0.0.1:%1"_s.arg(serverPort()); }
    bool asked() const { return m_request.contains("\r\n\r\n"); }

private:
    void answer(QTcpSocket *peer)
    {
        const QByteArray body = R"({"resultCode":0,"resultObject":"tamam"})";
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: ";
        if (m_mode == Mode::trickle) {
            peer->write(head + "100000\r\n\r\n");
            auto *timer = new QTimer(peer);
            connect(timer, &QTimer::timeout, peer, [peer] { peer->write(" "); });
            timer->start(m_ms);
        } else if (m_mode == Mode::think) {
            QTimer::singleShot(m_ms, peer, [peer, head, body] { peer->write(head + QByteArray::number(body.size()) + "\r\n\r\n" + body); });
        }
    }
    Mode m_mode;
    int m_ms;
    QByteArray m_request;
};

} // namespace

void TestPimHttp::stalledAnswer_data()
{
    QTest::addColumn<int>("mode"); // SlowServer::Mode
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("stallSeconds"); // the installation's stall time
    QTest::addColumn<bool>("loads");
    QTest::newRow("silent") << int(SlowServer::Mode::silent) << 0 << 4 << false;
    QTest::newRow("a byte every half second") << int(SlowServer::Mode::trickle) << 500 << 4 << false;
    // Longer than the rows above wait, well within its own stall time.
    QTest::newRow("an answer after a third of the stall time") << int(SlowServer::Mode::think) << 5000 << 15 << true;
}

// A call whose answer stops coming (or comes at less than 1 KB/s) for the installation's stall time
// ends with its alert, and its loading overlay closes; an answer that starts within that time is read.
void TestPimHttp::stalledAnswer()
{
    QFETCH(int, mode);
    QFETCH(int, ms);
    QFETCH(int, stallSeconds);
    QFETCH(bool, loads);
    AppFixture app;
    SlowServer server(SlowServer::Mode(mode), ms);
    pointClientAt(server.baseUrl());
    InstallationSettings settings = InstallationSettings::get();
    settings.beklemeSiniri = stallSeconds;
    InstallationSettings::set(settings);
    auto task = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s);
    QVERIFY(waitUntil([&] { return server.asked(); }));
    QVERIFY(waitUntil([&] { return app.overlayCount() == 1; }));
    if (loads) {
        const std::optional<Json> answer = answerWithin(app, std::move(task));
        QVERIFY2(answer, topText(app).constData());
        QCOMPARE(json::stringOr(*answer, "resultObject"), u"tamam"_s);
    } else {
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), kopuk + u"\n\nSunucu yanıt vermeyi kesti"_s);
        QCOMPARE(app.overlayCount(), 1); // under the alert until it is closed
        QVERIFY(alert->pressButton(u"Tamam"_s));
        QVERIFY(QCoro::waitFor(task).is_null());
    }
    QVERIFY(app.waitForNoOverlay());
    QCOMPARE(app.navigator().routes().size(), 0);
}

void TestPimHttp::stallTimeOfTheInstallation_data()
{
    QTest::addColumn<QString>("line"); // of [servis], under its address
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("warning"); // in the log
    QTest::newRow("not given") << QString() << qint64(120) << QString();
    QTest::newRow("in seconds") << u"bekleme_siniri_sn=45"_s << qint64(45) << QString();
    QTest::newRow("zero") << u"bekleme_siniri_sn=0"_s << qint64(120) << QString();
    QTest::newRow("not a number") << u"bekleme_siniri_sn=uzun"_s << qint64(120) << QString();
    QTest::newRow("past a day") << u"bekleme_siniri_sn=90000"_s << qint64(86400)
                                << u"servis/bekleme_siniri_sn=90000 is more than this program allows: 86400 is used"_s;
}

void TestPimHttp::stallTimeOfTheInstallation()
{
    QFETCH(QString, line);
    QFETCH(qint64, seconds);
    QFETCH(QString, warning);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const InstallationSettings settings = servisSettings(line);
    QCOMPARE(settings.servisAdres, u"http://127.0.0.1:1"_s);
    QCOMPARE(settings.beklemeSiniri, seconds);
}

void TestPimHttp::errorAnswerPastTheLimit_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("chunked"); // else a length of 4000 MB is stated
    for (const int status : {401, 407, 500}) {
        QTest::addRow("%d without end", status) << status << true;
        QTest::addRow("%d of a stated 4000 MB", status) << status << false;
    }
}

// An answer of any status whose body passes the limit (or says it will) ends there with the limit's
// alert, even one the client otherwise shows nothing of (401); what the process held stays near the limit.
void TestPimHttp::errorAnswerPastTheLimit()
{
    QFETCH(int, status);
    QFETCH(bool, chunked);
    AppFixture app;
    constexpr qint64 limit = qint64(4) << 20;
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = limit;
    InstallationSettings::set(settings);
    StreamingServer server({.status = status, .contentType = "application/json", .head = "{",
        .bodyBytes = chunked ? -1 : qint64(4000) << 20, .chunked = chunked});
    pointClientAt(server.baseUrl());
    Ortak::setGirisBilgisi(JsonObject{{"resultObject", JsonObject{{"jwtToken", "oturum"}}}});
    Json answer = 1;
    const qint64 peak = peakHeldBytes([&] {
        auto task = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false});
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), kopuk + u"\n\nYanıt çok büyük: 4 MB sınırını aşıyor"_s);
        QVERIFY(alert->pressButton(u"Tamam"_s));
        answer = QCoro::waitFor(task);
    });
    Ortak::clearGirisBilgisi();
    QVERIFY(answer.is_null());
    QVERIFY(waitUntil([&] { return server.closedEarly() == 1; }));
    QVERIFY2(peak < 3 * limit, qPrintable(QString::number(peak)));
}

void TestPimHttp::conversionPastTheBudget_data()
{
    QTest::addColumn<int>("bytes"); // of text in the answer, each two in UTF-8
    QTest::addColumn<bool>("loads");
    QTest::newRow("within the budget") << (1 << 20) << true;
    QTest::newRow("past the budget, on the interface thread") << (600 << 10) << false;
    QTest::newRow("past the budget, on a worker") << (3 << 20) << false;
}

// An answer in another charset is converted where it is decoded, on the decode's budget: one whose
// text would pass it is refused with the limit's alert, never read short or as empty text.
void TestPimHttp::conversionPastTheBudget()
{
    QFETCH(int, bytes);
    QFETCH(bool, loads);
    AppFixture app;
    const std::size_t before = json::decodeLimit().exchange(loads ? std::size_t(64) << 20 : std::size_t(1) << 20);
    Reply r;
    r.contentType = "application/json; charset=iso-8859-9";
    r.body = "{\"resultCode\":0,\"resultObject\":\"" + QByteArray(bytes, '\xDE') + "\"}";
    app.service().fail(u"/Test/Cevap"_s, r);
    auto task = PimHttp::instance().httpRequest(u"/Test/Cevap"_s, {.showLoading = false});
    if (loads) {
        const std::optional<Json> answer = answerWithin(app, std::move(task));
        json::decodeLimit() = before;
        QVERIFY2(answer, topText(app).constData());
        QCOMPARE(json::stringOr(*answer, "resultObject"), QString(bytes, u'Ş'));
        return;
    }
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    json::decodeLimit() = before;
    QVERIFY(alert);
    QCOMPARE(alert->text(), kopuk + u"\n\n"_s + BoundedBody::tooLargeText(InstallationSettings::get().yanitSiniri));
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(QCoro::waitFor(task).is_null());
}

void TestPimHttp::redirectBodyWithoutEnd_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("service"); // else a bounded download
    for (const bool service : {false, true}) {
        const char *const who = service ? "service call" : "download";
        const QString to = service ? u"to=h=json;n=100"_s : u"to=h=png;n=100"_s;
        QTest::addRow("%s, chunks without end", who) << u"s=302,n=-1,"_s + to << false << service;
        QTest::addRow("%s, a stated length of 10 GB", who) << u"s=302,n=-1,len=1,"_s + to << false << service;
        QTest::addRow("%s, over TLS, HTTP/2 offered", who) << u"s=307,n=-1,"_s + to << true << service;
    }
}

// A redirect's own body, however long, is not read: the next address is asked at once, and its answer
// is the call's.
void TestPimHttp::redirectBodyWithoutEnd()
{
    QFETCH(QString, answer);
    QFETCH(bool, tls);
    QFETCH(bool, service);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const QString url = server.url(answer, tls ? TransferServer::Tls::h2 : TransferServer::Tls::none);
    if (service) {
        AppFixture app;
        pointClientAt(url);
        const std::optional<Json> result
            = answerWithin(app, PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false}));
        QVERIFY2(result, topText(app).constData());
        QCOMPARE(json::stringOr(*result, "resultObject"), u"tamam"_s);
    } else {
        std::unique_ptr<QNetworkReply> reply(BoundedBody::get(QNetworkRequest(QUrl(url + u"/resim.png"_s)), 1 << 20));
        QVERIFY(waitUntil([&] { return reply->isFinished(); }));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(BoundedBody::of(reply.get())->take().bytes.size(), 100);
    }
    QCOMPARE(server.requests().size(), 2);
}

namespace {

// A loopback HTTPS server (HTTP/1.1) that gives every request the same raw answer.
class RawTlsServer : public QSslServer {
public:
    RawTlsServer(const QSslConfiguration &tls, QByteArray answer) : m_answer(std::move(answer))
    {
        setSslConfiguration(tls);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *peer = nextPendingConnection()) {
                peer->setParent(this);
                connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                    if (peer->readAll().contains("\r\n\r\n"))
                        peer->write(m_answer);
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return u"https://127.0.0.1:%1/"_s.arg(serverPort()); }

private:
    QByteArray m_answer;
};

} // namespace

void TestPimHttp::redirectFromHttpsToHttp_data()
{
    QTest::addColumn<QString>("answer"); // of the transfer server over TLS; empty: the raw answer below
    QTest::addColumn<QByteArray>("raw"); // an answer over TLS, "%1" the plain port
    QTest::addColumn<bool>("service"); // else a bounded download
    QTest::addColumn<QString>("failure");
    const QString insecure = u"Bağlantı hatası (güvensiz yönlendirme)"_s;
    for (const bool service : {false, true}) {
        const char *const who = service ? "service call" : "download";
        const QString to = service ? u"down=1,to=h=json;n=100"_s : u"down=1,to=h=png;n=100"_s;
        // curl follows a hop with a short body of stated length itself; any other is followed on a handle
        // of its own.
        QTest::addRow("%s, a hop curl follows", who) << u"s=302,n=10,len=1,"_s + to << QByteArray() << service << insecure;
        QTest::addRow("%s, a hop followed anew", who) << u"s=302,n=100000,"_s + to << QByteArray() << service << insecure;
    }
    // A status line only curl reads as a redirect: curl's own refusal is all that stands.
    QTest::newRow("download, a status line read by curl alone") << QString()
        << QByteArray("HTTP/1.1 302x Found\r\nLocation: http://127.0.0.1:%1/h=png,n=100/\r\nContent-Length: 0\r\n\r\n") << false
        << u"Sunucunun yanıtı okunamadı"_s;
}

// A redirect from https to http is never followed, whoever would follow it: the call or the download
// fails with its reason, and nothing reaches the plain address.
void TestPimHttp::redirectFromHttpsToHttp()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, raw);
    QFETCH(bool, service);
    QFETCH(QString, failure);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const QString plainPort = QString::number(QUrl(server.url(QString())).port());
    std::unique_ptr<RawTlsServer> rawServer;
    QString url = server.url(answer, TransferServer::Tls::h2);
    if (answer.isEmpty()) {
        rawServer = std::make_unique<RawTlsServer>(loopbackTls(), QString::fromLatin1(raw).arg(plainPort).toLatin1());
        url = rawServer->url();
    }
    if (service) {
        AppFixture app;
        pointClientAt(url);
        const auto result = std::make_shared<std::optional<Json>>();
        auto call = [](std::shared_ptr<std::optional<Json>> out) -> QCoro::Task<void> {
            *out = co_await PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false});
        }(result);
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY2(alert, "the call did not fail");
        QCOMPARE(alert->text(), alertOf(failure));
        QVERIFY(alert->pressButton(u"Tamam"_s));
        QVERIFY(waitUntil([&] { return result->has_value(); }));
        QVERIFY((*result)->is_null());
    } else {
        std::unique_ptr<QNetworkReply> reply(BoundedBody::get(QNetworkRequest(QUrl(url + u"/resim.png"_s)), 1 << 20));
        QVERIFY(waitUntil([&] { return reply->isFinished(); }));
        QCOMPARE(reply->errorString(), failure);
        QVERIFY(BoundedBody::of(reply.get())->take().bytes.isEmpty());
    }
    const QStringList requests = server.requests();
    for (const QString &path : requests)
        QVERIFY2(!path.startsWith(u"/h="_s), qPrintable(path)); // the redirect's address
}

void TestPimHttp::headOnTheInterfaceThread_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("field"); // the first, its lines joined; empty: refused
    QTest::addColumn<int>("lines");
    QTest::newRow("30,000 lines of one field") << u"h=png,n=100,len=1,hl=30000"_s << QByteArray("x0") << 30000;
    QTest::newRow("90 fields of 333 lines") << u"h=png,n=100,len=1,hl=29970,hf=90"_s << QByteArray("x0") << 333;
    QTest::newRow("30,000 fields") << u"h=png,n=100,len=1,hl=30000,hf=30000"_s << QByteArray() << 0;
}

// 256 KB of heads, however it is split, costs the interface thread little more of its own work than
// the same answer with a head of one line, measured side by side in the same run so that a loaded
// machine lengthens both: the least of three longest turns of each, in CPU time (what the thread waits
// for under load is not its work), within three times the one line's and 30 ms (a head handled line
// by line there costs it seconds). A head of more fields than a head may have is refused.
void TestPimHttp::headOnTheInterfaceThread()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, field);
    QFETCH(int, lines);
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    // The interface thread's longest turn over one transfer, and its reply.
    const auto transfer = [&server](const QString &a, std::unique_ptr<QNetworkReply> &reply) -> qint64 {
        reply.reset(BoundedBody::get(QNetworkRequest(QUrl(server.url(a))), 1 << 20));
        // From the next turn, where the head is taken (not the layer's start).
        const LongestTurn turn(LongestTurn::Counts::cpuOnly);
        return waitUntil([&] { return reply->isFinished(); }) ? turn.ms() : -1;
    };
    std::unique_ptr<QNetworkReply> reply;
    qint64 oneLine = std::numeric_limits<qint64>::max();
    qint64 heads = oneLine;
    for (int round = 0; round < 3; ++round) {
        const qint64 a = transfer(u"h=png,n=100,len=1"_s, reply);
        QVERIFY(a >= 0 && reply->error() == QNetworkReply::NoError);
        const qint64 b = transfer(answer, reply);
        QVERIFY(b >= 0);
        oneLine = std::min(oneLine, a);
        heads = std::min(heads, b);
    }
    QVERIFY2(heads <= 3 * oneLine + 30, qPrintable(u"%1 ms; with a head of one line %2 ms"_s.arg(heads).arg(oneLine)));
    if (field.isEmpty()) {
        QCOMPARE(reply->errorString(), u"Sunucunun yanıtı okunamadı"_s);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->rawHeader(field).count(", ") + 1, lines);
    }
}

// A stated length a till could never hold, within a limit raised as far as it goes: the answer is read
// as it comes (here, cut short), and the program goes on.
void TestPimHttp::statedLengthPastMemory()
{
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    AppFixture app;
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = qint64(1) << 50;
    InstallationSettings::set(settings);
    pointClientAt(server.url(u"h=json,cut=1,n="_s + QString::number(qint64(1) << 46)));
    auto call = PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, {.showLoading = false});
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), kopuk + u"\n\nBağlantı kapandı"_s);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return call.isReady(); }));
}

// An allocation that fails while a transfer reads ends that transfer as too large, whether it was
// asked for by a stated length or by the bytes that came; the transfers beside it go on.
void TestPimHttp::allocationThatFailsEndsItsTransfer()
{
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    constexpr qint64 limit = qint64(4) << 20;
    TransferReply::setMemoryForTests(1 << 20);
    const auto memory = qScopeGuard([] { TransferReply::setMemoryForTests(0); });
    const auto get = [&](const QString &answer) {
        return std::unique_ptr<QNetworkReply>(BoundedBody::get(QNetworkRequest(QUrl(server.url(answer))), limit));
    };
    const std::unique_ptr<QNetworkReply> stated = get(u"h=png,n=3000000,len=1"_s);
    const std::unique_ptr<QNetworkReply> grown = get(u"h=png,n=3000000"_s);
    const std::unique_ptr<QNetworkReply> small = get(u"h=png,n=100000"_s);
    QVERIFY(waitUntil([&] { return stated->isFinished() && grown->isFinished() && small->isFinished(); }));
    for (QNetworkReply *failed : {stated.get(), grown.get()}) {
        QVERIFY(BoundedBody::of(failed)->tooLarge());
        QCOMPARE(failed->errorString(), BoundedBody::tooLargeText(limit));
    }
    QCOMPARE(small->error(), QNetworkReply::NoError);
    QCOMPARE(BoundedBody::of(small.get())->take().bytes.size(), 100000);
}

void TestPimHttp::restriction_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stokKodlari");
    QTest::addColumn<QString>("cariKodlari");
    QTest::addColumn<QString>("expected"); // "-" when the key must be absent

    QTest::newRow("stock, two codes") << false << u"/Stok/StokListele"_s << u"A1,B2"_s << QString() << u"A1,B2"_s;
    QTest::newRow("stock, trimmed") << false << u"/Stok/StokListele"_s << u"  A1 "_s << QString() << u"A1"_s;
    QTest::newRow("stock, single blank") << false << u"/Stok/StokListele"_s << u" "_s << QString() << u"-"_s;
    QTest::newRow("stock, administrator") << true << u"/Stok/StokListele"_s << u"A1"_s << QString() << u"-"_s;
    QTest::newRow("stock, trailing slash") << false << u"/Stok/StokListele/"_s << u"A1"_s << QString() << u"-"_s;
    QTest::newRow("account list") << false << u"/CariKart/CariListele"_s << u"S9"_s << u"C1"_s << u"C1"_s;
    QTest::newRow("account list, no codes") << false << u"/CariKart/CariListele"_s << u"S9"_s << QString() << u"-"_s;
    QTest::newRow("other path") << false << u"/CariKart/CariGetirId"_s << u"S9"_s << u"C1"_s << u"-"_s;
}

void TestPimHttp::restriction()
{
    QFETCH(bool, admin);
    QFETCH(QString, path);
    QFETCH(QString, stokKodlari);
    QFETCH(QString, cariKodlari);
    QFETCH(QString, expected);
    Static::resetToInitial();
    Static::setAdmin(admin);
    JsonObject islem;
    islem["StokYetkiKodlari"] = json::fromQString(stokKodlari);
    islem["CariYetkiKodlari"] = json::fromQString(cariKodlari);
    JsonObject yetki;
    yetki["IslemYetkileri"] = islem;
    Static::parseYetkiJson(json::writeText(yetki));

    JsonObject body;
    body["aranan"] = "";
    body["kullaniciYetkiKodlari"] = "caller";
    const Json sent = PimHttp::instance().yetkiKodKisitiEkle(path, body);
    if (expected == u"-"_s)
        QCOMPARE(json::writeText(sent), json::writeText(body));
    else
        QCOMPARE(json::stringOr(sent, "kullaniciYetkiKodlari"), expected);
    // The caller's map is not changed.
    QCOMPARE(json::stringOr(body, "kullaniciYetkiKodlari"), u"caller"_s);
    Static::resetToInitial();
}

void TestPimHttp::restrictionOverTheWire()
{
    AppFixture app;
    JsonObject islem;
    islem["CariYetkiKodlari"] = "A1,B2";
    JsonObject yetki;
    yetki["IslemYetkileri"] = islem;
    Static::parseYetkiJson(json::writeText(yetki));
    app.service().answer(u"/CariKart/CariListele"_s, envelope(JsonArray{}));
    JsonObject body;
    body["aranan"] = "";
    QCoro::waitFor(PimHttp::instance().httpRequest(u"/CariKart/CariListele"_s, {.body = body, .showLoading = false}));
    QCOMPARE(app.service().lastRequest(u"/CariKart/CariListele"_s).body,
             QByteArray(R"({"aranan":"","kullaniciYetkiKodlari":"A1,B2"})"));
}

QTEST_MAIN(TestPimHttp)
#include "tst_pim_http.moc"
