// A flow that waits on a route ends, and frees what it holds, however its page or window goes away
// in the middle of it: one row per route kind, closing the window or the page.

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.filtre.alanlari.h"
#include "support/fixture.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace testing;

namespace {

enum class Kind { page, modal, alert, chooser, sheet, datePicker, overlay };
enum class Closing { window, page };

// What the flow did; lives in the test, so it outlives the page.
struct FlowLog {
    QVariantList answers;
    bool stoppedWithoutPage = false;
    bool finished = false;
};

// A page with one button that closes its route with the given value.
QWidget *answerPage(int value)
{
    auto *page = new QWidget;
    page->setObjectName(u"answerPage"_s);
    auto *layout = new QVBoxLayout(page);
    auto *button = new QPushButton(u"Tamam"_s, page);
    QObject::connect(button, &QPushButton::clicked, page, [page, value] { Navigator::popRouteOf(page, value); });
    layout->addWidget(button);
    return page;
}

const QString flowPath = u"/Test/Akis"_s;

// Opens the route of this kind for the given step and waits for its answer.
QCoro::Task<QVariant> openRoute(Kind kind, int step)
{
    switch (kind) {
    case Kind::page:
        co_return co_await Ortak::navPush(answerPage(step));
    case Kind::modal:
        co_return co_await NuvDialogs::showPageInModal(answerPage(step));
    case Kind::alert:
        co_return co_await NuvDialogs::showAlert(u"Soru %1"_s.arg(step), u"Devam edilsin mi?"_s, true);
    case Kind::chooser: {
        NuvTableActions entry;
        entry.label = u"Seçenek %1"_s.arg(step);
        entry.id = step;
        const QList<NuvTableActions> entries {entry};
        co_return co_await NuvActions::actionClick(entries);
    }
    case Kind::sheet: {
        const NwSecenekler options {{step, u"Seçenek %1"_s.arg(step)}};
        const std::optional<int> chosen = co_await NwFiltreAlanlari::seciciSheet(u"Liste %1"_s.arg(step), options, -1);
        co_return chosen ? QVariant(*chosen) : QVariant();
    }
    case Kind::datePicker: {
        const std::optional<QDateTime> chosen
            = co_await NuvDialogs::tarihSec(QDateTime(QDate(2026, 12, step), QTime()), QDate(2026, 1, 1), QDate(2026, 12, 31));
        co_return chosen ? QVariant(*chosen) : QVariant();
    }
    case Kind::overlay: {
        JsonObject body;
        body["adim"] = step;
        HttpArgs args;
        args.body = body;
        const Json answer = co_await PimHttp::instance().httpRequest(flowPath, args);
        co_return answer.is_null() ? QVariant() : QVariant(step);
    }
    }
    co_return QVariant();
}

// The page's flow as the house rules write it: two routes one after the other, the page checked after each wait.
QCoro::Task<void> runFlow(QPointer<QWidget> page, Kind kind, FlowLog *log)
{
    for (int step = 1; step <= 2; ++step) {
        const QVariant answer = co_await openRoute(kind, step);
        if (!page) {
            log->stoppedWithoutPage = true;
            co_return;
        }
        log->answers << answer;
    }
    log->finished = true;
}

// The route of this kind and step, once it is on top.
Route *waitForRoute(AppFixture &app, Kind kind, int step)
{
    return app.waitForTop([&](Route *r) {
        switch (kind) {
        case Kind::page:
        case Kind::modal:
            return r->content() && r->content()->objectName() == u"answerPage"_s
                && r->kind() == (kind == Kind::page ? Route::Kind::Page : Route::Kind::Modal);
        case Kind::alert:
            return r->title() == u"Soru %1"_s.arg(step);
        case Kind::chooser:
        case Kind::sheet:
            return r->buttonCaptions().contains(u"Seçenek %1"_s.arg(step));
        case Kind::datePicker:
            return r->title() == u"Tarih Seç"_s && r->buttonCaptions().contains(u"Seç"_s);
        case Kind::overlay:
            return r->kind() == Route::Kind::Overlay;
        }
        return false;
    });
}

// Answers the route as a user would; the overlay is answered by the service.
bool answer(Route *route, Kind kind, int step)
{
    switch (kind) {
    case Kind::page:
    case Kind::modal:
        return route->pressButton(u"Tamam"_s);
    case Kind::alert:
        return route->pressButton(u"Evet"_s);
    case Kind::chooser:
    case Kind::sheet:
        return route->pressButton(u"Seçenek %1"_s.arg(step));
    case Kind::datePicker:
        return route->pressButton(u"Seç"_s);
    case Kind::overlay:
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Closing)

class TestRouteLifetime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closedInTheMiddle_data();
    void closedInTheMiddle();
    void contentDeletedPopsItsRoute();
};

void TestRouteLifetime::closedInTheMiddle_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Closing>("closing");
    const QList<QPair<const char *, Kind>> kinds {{"page", Kind::page}, {"modal", Kind::modal}, {"alert", Kind::alert},
        {"chooser", Kind::chooser}, {"sheet", Kind::sheet}, {"date picker", Kind::datePicker}, {"overlay", Kind::overlay}};
    for (const auto &[name, kind] : kinds) {
        QTest::addRow("%s, window closed", name) << kind << Closing::window;
        QTest::addRow("%s, page closed", name) << kind << Closing::page;
    }
}

void TestRouteLifetime::closedInTheMiddle()
{
    QFETCH(Kind, kind);
    QFETCH(Closing, closing);
    AppFixture app;
    // The first call answers at once; the second is held until the page has gone (never, when the
    // window goes).
    int calls = 0;
    app.service().on(flowPath, [&](const servis::Request &) {
        if (++calls == 2)
            app.service().hold(flowPath);
        return servis::Reply::envelope(Json(true));
    });
    auto *page = new QWidget;
    app.showPage(page);
    FlowLog log;
    auto flow = runFlow(page, kind, &log);

    if (kind == Kind::overlay) {
        QVERIFY(waitUntil([&] { return log.answers.size() == 1; })); // the service answered the first call
    } else {
        Route *first = waitForRoute(app, kind, 1);
        QVERIFY(first);
        QVERIFY(answer(first, kind, 1));
    }
    Route *second = waitForRoute(app, kind, 2);
    QVERIFY(second);
    QCOMPARE(log.answers.size(), 1);
    if (kind == Kind::overlay)
        QVERIFY(waitUntil([&] { return calls == 2; })); // the second call is held at the service

    if (closing == Closing::window) {
        app.closeWindow();
    } else {
        delete page; // a discarded page: its route pops itself
        QVERIFY(waitUntil([&] { return app.navigator().routes().size() == 1; }));
        app.service().release(flowPath);
        QVERIFY(answer(second, kind, 2));
    }
    QVERIFY(waitUntil([&] { return flow.isReady(); }));
    QVERIFY(log.stoppedWithoutPage);
    QVERIFY(!log.finished);
    if (closing == Closing::page)
        QVERIFY(waitUntil([&] { return app.navigator().routes().isEmpty(); }));
}

void TestRouteLifetime::contentDeletedPopsItsRoute()
{
    AppFixture app;
    app.showPage(new QWidget);
    auto *content = answerPage(7);
    Route *route = app.navigator().push(new Route(Route::Kind::Modal, content));
    auto wait = Navigator::wait(route);
    delete content;
    QVERIFY(waitUntil([&] { return wait.isReady(); }));
    VERIFY_ENDED(wait);
    QVERIFY(!QCoro::waitFor(std::move(wait)).isValid());
    QCOMPARE(app.navigator().routes().size(), 1);
}

QTEST_MAIN(TestRouteLifetime)
#include "tst_route_lifetime.moc"
