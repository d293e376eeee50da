#include "support/fixture.h"
#include "support/malformed.warnings.h"

#include "library/classes/installation.settings.h"
#include "library/classes/nuv.http.presenter.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/snack.bar.h"
#include "library/classes/static.h"
#include "library/classes/transfer.h"
#include "library/services/service.verification.h"
#include "pages/anasayfa/build.page.h"
#include "servis/demo.store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

namespace testing {

// Writes each snack bar shown on the layer it watches into the fixture's record.
class SnackWatcher final : public QObject {
public:
    // Being a child of the layer it watches, the filter is deleted together with it.
    SnackWatcher(AppFixture *fixture, QObject *layer) : QObject(layer), m_fixture(fixture) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // ChildAdded would arrive while the child is still under construction, when the cast to
        // SnackBar fails; polishing comes after that. Returning false leaves the event to the
        // layer.
        if (event->type() == QEvent::ChildPolished)
            if (auto *bar = qobject_cast<SnackBar *>(static_cast<QChildEvent *>(event)->child()))
                m_fixture->recordSnack(bar->title(), bar->message(), bar->color(), bar->durationMs());
        return false;
    }

private:
    AppFixture *m_fixture;
};

// The condition is tested before the deadline, so one that turns true in the last pass still
// counts, and one that already holds returns without running any event.
bool waitUntil(const std::function<bool()> &test)
{
    QDeadlineTimer deadline(kWaitCeilingMs);
    while (!test()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// Waits inside a QEventLoop of its own: one timer tests the condition every millisecond, the other
// quits the loop at the ceiling. The result is a fresh test after the loop, so a condition that
// held only for a moment gives false.
bool waitInNestedLoop(const std::function<bool()> &test)
{
    if (test())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (test())
            loop.quit();
    });
    look.start(1);
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, &loop, &QEventLoop::quit);
    ceiling.start(kWaitCeilingMs);
    loop.exec();
    return test();
}

bool waitForTransfersEnded()
{
    return waitUntil([] { return TransferReply::running().isEmpty(); });
}

// Builds a failure message from the top route's title, text, button captions and content class;
// without a navigator or a route it says "nothing".
QByteArray notEnded(const char *flow)
{
    QString onTop = u"nothing"_s;
    if (Navigator *navigator = Navigator::instance(); navigator && navigator->top()) {
        const Route *top = navigator->top();
        onTop = u"the route \""_s + top->title() + u"\""_s;
        if (!top->text().isEmpty())
            onTop += u" («"_s + top->text() + u"»)"_s;
        if (!top->buttonCaptions().isEmpty())
            onTop += u" with "_s + top->buttonCaptions().join(u", "_s);
        if (top->content())
            onTop += u", showing "_s + QString::fromLatin1(top->content()->metaObject()->className());
    }
    // onTop is joined after arg has run, so a "%1" inside a title or text is not replaced.
    return (QString::fromUtf8(flow) + u" did not end within %1 s; on top: "_s.arg(kWaitCeilingMs / 1000) + onTop).toUtf8();
}

AppFixture::AppFixture() : AppFixture(Options{}) {}

AppFixture::AppFixture(Options options) : m_service(std::make_unique<servis::StandInService>())
{
    watchMalformedWarnings();
    Navigator::setAnimationsEnabled(false);
    // As the shell does: service calls show their overlay and failures, every area's pages and openers are known.
    PimHttp::setPresenter(&NuvHttpPresenter::instance());
    registerPages();
    // The program and the service share one clock: the demo firm's dated rows lie where the pages look.
    auto clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // The raw pointer is taken before the move gives the clock away, and is valid only while the
    // platform keeps this object. The clipboard, links and preferences below follow the same
    // pattern.
    m_clock = clock.get();
    platform::setClock(std::move(clock));
    // Asks the platform's clock on each call instead of copying a time, so the store follows when
    // the test moves the clock. Set before the demo firm is seeded, so that seeding can already
    // use it.
    m_service->store().setClock([] { return platform::clock().now(); });
    if (options.demoFirm)
        m_service->seedDemoFirm();
    m_service->setRequireAuth(options.requireAuth);
    if (!m_service->listen(0))
        qFatal("the stand-in service could not listen");

    // Filled in after listen has succeeded, because the settings carry the address the service is
    // reached at.
    InstallationSettings settings;
    settings.servisAdres = m_service->baseUrl();
    settings.depolamaAnahtar = u"0123456789abcdef0123456789abcdef"_s;
    settings.panoAdres = u"https://www.vorlrezed.test"_s;
    settings.sifreSifirlamaAnahtar = u"test-istemci-anahtari"_s;
    settings.destekWeb = u"https://destek.vorlrezed.test"_s;
    settings.destekTelefon = u"+90 212 000 00 00"_s;
    InstallationSettings::set(settings);

    auto clipboard = std::make_unique<platform::MemoryClipboard>();
    m_clipboard = clipboard.get();
    platform::setClipboard(std::move(clipboard));
    auto links = std::make_unique<platform::RecordingLinkLauncher>();
    m_links = links.get();
    platform::setLinkLauncher(std::move(links));
    auto preferences = std::make_unique<platform::MemoryPreferences>();
    m_preferences = preferences.get();
    platform::setPreferences(std::move(preferences));

    // Static state outlives a fixture, so whatever an earlier test left behind is cleared before
    // the new window is built.
    Ortak::clearGirisBilgisi();
    Static::resetToInitial();
    OdemeAkisi::resetForTests();

    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_window);
    layout->addWidget(m_navigator);
    // Every snack bar is polished once, complete, as it is shown on the floating layer.
    m_navigator->floatingLayer()->installEventFilter(new SnackWatcher(this, m_navigator->floatingLayer()));
    m_window->resize(options.windowSize);
    m_window->show();
    QCoreApplication::processEvents();
}

AppFixture::~AppFixture()
{
    closeWindow();
}

void AppFixture::recordSnack(const QString &title, const QString &message, const QColor &color, int durationMs)
{
    m_snacks.append({ title, message, color, durationMs });
}

// Snack bars shown before the call count too. Each record is taken by one match only, so waiting
// twice for the same title and message needs two snack bars.
bool AppFixture::waitForSnack(const QString &title, const QString &message)
{
    return waitUntil([&] {
        for (ShownSnack &s : m_snacks)
            if (!s.taken && s.title == title && s.message == message) {
                s.taken = true;
                return true;
            }
        return false;
    });
}

void AppFixture::closeWindow()
{
    delete m_window;
    // Requests still in flight end now, with no window to show their failures on, so that nothing of this
    // test reaches the next one. Waits on the deleted routes resume on the next turn and end.
    for (TransferReply *reply : TransferReply::running())
        reply->abort();
    QCoreApplication::processEvents();
    // processEvents alone can leave deleteLater requests pending; the null receiver sends them for
    // all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppFixture::resize(const QSize &size)
{
    m_window->resize(size);
    QCoreApplication::processEvents();
}

Route *AppFixture::showPage(QWidget *page)
{
    Route *route = m_navigator->push(new Route(Route::Kind::Page, page));
    QCoreApplication::processEvents();
    return route;
}

Route *AppFixture::top() const
{
    return m_navigator ? m_navigator->top() : nullptr;
}

// Gives the first top route that passes the test, or null at the ceiling. A route already popped
// is skipped even while it is still on top.
Route *AppFixture::waitForTop(const std::function<bool(Route *)> &test)
{
    Route *found = nullptr;
    waitUntil([&] {
        Route *t = top();
        if (t && !t->isPopped() && test(t))
            found = t;
        return found != nullptr;
    });
    return found;
}

Route *AppFixture::waitForTitle(const QString &title)
{
    return waitForTop([&](Route *r) { return r->title() == title; });
}

// Waits until the top route offers the exact caption, so it can be called before the dialog has
// opened; false when none turns up in time.
bool AppFixture::press(const QString &caption)
{
    Route *r = waitForTop([&](Route *t) { return t->buttonCaptions().contains(caption); });
    return r && r->pressButton(caption);
}

int AppFixture::overlayCount() const
{
    // Counts overlays anywhere in the stack, also those lying under another route.
    int n = 0;
    for (Route *r : m_navigator->routes())
        if (r->kind() == Route::Kind::Overlay)
            ++n;
    return n;
}

bool AppFixture::waitForNoOverlay()
{
    return waitUntil([this] { return overlayCount() == 0; });
}

bool AppFixture::signIn(const QString &mail, const QString &password)
{
    ServiceVerification verification;
    // Remembered before the login starts, so that a route already on top, even one with the same
    // button, is not taken for the alert.
    Route *before = top();
    auto task = verification.login(LoginPattern{mail, password, true});
    // A refused sign-in shows an alert: close it, so the test fails instead of waiting for ever.
    const auto alerted = [&] { return top() && top() != before && top()->buttonCaptions().contains(u"Tamam"_s); };
    waitUntil([&] { return task.isReady() || alerted(); });
    if (!task.isReady() && alerted())
        top()->pressButton(u"Tamam"_s);
    // QCoro::waitFor has no time limit of its own, so it is reached only once ended has returned
    // true; otherwise the sign-in counts as failed.
    return ended(task) && QCoro::waitFor(task);
}

} // namespace testing
