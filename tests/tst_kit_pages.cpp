/*
 * Checks the enlarged-picture viewer and the under-construction page by driving them as a user
 * would, inside an application fixture with a local server. A viewer test usually registers an
 * answer for a path, opens the viewer over a plain label, waits for its state to leave loading,
 * then checks its frame, text or scale. Loading is asynchronous, so results are polled with
 * waitUntil, while clicks and gesture events are delivered directly. Answers, holds and limits
 * have to be in place before the viewer opens, because opening it starts the request.
 */
#include "library/classes/navigator.h"
#include "library/components/resim.lightbox.h"
#include "library/components/yapim.asamasinda.page.h"
#include "support/fixture.h"
#include "support/longest.turn.h"
#include "support/pictures.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"

#include <QBuffer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace testing;

// Qt Test runs the private slots one by one and calls a slot named like a test plus _data first,
// to supply its rows. Every test builds its own AppFixture, so no page, answer or limit set
// through a local object is meant to carry over to the next test.
class TestKitPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yapimAsamasindaTexts();
    void yapimAsamasindaBack();
    void imageFailure();
    void imagePastTheLimit_data();
    void imagePastTheLimit();
    void imageTransfers_data();
    void imageTransfers();
    void imageLoadsAndTaps();
    void imageOfManyPixels_data();
    void imageOfManyPixels();
    void imageDecodedOnAWorker();
    void zoomArmsClosing();
    void pinch_data();
    void pinch();
    void loadingProgress();
};

namespace {

// Shows a label first so that the viewer has a page to open over and to return to. The path is
// appended to the fixture server's base URL. The static_cast relies on the waiting predicate
// having already matched the content's type; a null result means that no viewer came to the top.
ResimLightbox *openViewer(AppFixture &app, const QString &path)
{
    auto *below = new QLabel(u"stok listesi"_s);
    app.showPage(below);
    resimBuyut(below, app.service().baseUrl() + path);
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<ResimLightbox *>(r->content()); });
    return route ? static_cast<ResimLightbox *>(route->content()) : nullptr;
}

// Asks the application what is on top instead of using a viewer pointer, so it can be polled while
// the viewer closes and after it has gone.
bool viewerOpen(AppFixture &app)
{
    return app.top() && qobject_cast<ResimLightbox *>(app.top()->content());
}

// A point near the top edge, halfway across. It lies above the centred frame, and well left of the
// close button, which shares that height but sits at the right edge: in a 1200 wide window the
// point is x = 600, the button starts at x = 1140.
QPoint outside(ResimLightbox *viewer)
{
    return QPoint(viewer->width() / 2, 30);
}

QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x15, 0x65, 0xC0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Must be called before the viewer opens on the same path. The key carries a leading "!" that the
// path given to openViewer does not. The bytes are captured by value because the handler runs
// after this function has returned.
void servePicture(AppFixture &app, const QString &path, QSize size = QSize(400, 300))
{
    const QByteArray png = pngBytes(size);
    app.service().on(u"!"_s + path, [png](const servis::Request &) {
        servis::Reply reply;
        reply.body = png;
        reply.contentType = "image/png";
        return reply;
    });
}

// Sends one zoom step and then the end of the gesture, both at the frame's centre. The value is a
// relative change: the scale is multiplied by 1 + value, so 0.1 takes 1.0 to 1.1. sendEvent
// delivers before it returns, which lets the events live on the stack and the caller read the new
// scale at once.
void pinchBy(ResimLightbox *viewer, qreal value)
{
    const QPointF at = viewer->frameRect().center();
    const QPointingDevice *device = QPointingDevice::primaryPointingDevice();
    QNativeGestureEvent zoom(Qt::ZoomNativeGesture, device, 2, at, at, viewer->mapToGlobal(at), value, {});
    QCoreApplication::sendEvent(viewer, &zoom);
    QNativeGestureEvent end(Qt::EndNativeGesture, device, 2, at, at, viewer->mapToGlobal(at), 0, {});
    QCoreApplication::sendEvent(viewer, &end);
}

} // namespace

void TestKitPages::yapimAsamasindaTexts()
{
    AppFixture app;
    auto *page = new YapimAsamasindaPage;
    app.showPage(page);
    QCOMPARE(page->titleLabel()->text(), u"Yapım Aşamasında"_s);
    QCOMPARE(page->messageLabel()->text(), u"Bu sayfa şu anda geliştiriliyor.\nÇok yakında hizmetinizde olacak."_s);
    QVERIFY(page->progressBar()->isRunning());
    QTest::qWait(50);
    QVERIFY(page->progressBar()->isRunning()); // it never completes
}

// The label goes in first so that Back has a page to uncover. Comparing content() with that same
// pointer shows that the original page came back, not a new one.
void TestKitPages::yapimAsamasindaBack()
{
    AppFixture app;
    auto *below = new QLabel(u"önceki"_s);
    app.showPage(below);
    auto *page = new YapimAsamasindaPage;
    Route *route = app.navigator().push(new Route(Route::Kind::Page, page));
    QVERIFY(waitUntil([&] { return page->backButton()->isVisible(); }));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return app.top() && app.top()->content() == below; }));
    Q_UNUSED(route);
}

void TestKitPages::imageFailure()
{
    AppFixture app;
    ResimLightbox *viewer = openViewer(app, u"/resim/yok.png"_s); // the stand-in answers 404
    QVERIFY(viewer);
    QVERIFY(waitUntil([&] { return viewer->state() != ResimLightbox::State::loading; }));
    QCOMPARE(viewer->state(), ResimLightbox::State::failed);
    QCOMPARE(viewer->messageText(), u"Resim yüklenemedi"_s);
    QCOMPARE(viewer->frameRect().size(), QSizeF(260, 260));
    // It still closes on a tap outside.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, outside(viewer));
    QVERIFY(waitUntil([&] { return !viewerOpen(app); }));
}

// The shared helper has to define the columns bodyBytes, chunked and loads with the types that the
// test fetches.
void TestKitPages::imagePastTheLimit_data()
{
    picturePastTheLimitRows();
}

// A picture past its limit (1 MB here) ends the spinner with the failure, however fast or long it comes.
void TestKitPages::imagePastTheLimit()
{
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, chunked);
    QFETCH(bool, loads);
    // The limit is lowered before the viewer starts its download. Being declared before the
    // fixture, it is also destroyed after it, so it stays in place for the application's whole
    // life.
    LoweredDownloadLimits limits;
    limits->picture = kTestPictureLimit;
    AppFixture app;
    StreamingServer server(StreamingServer::picture(bodyBytes, chunked));
    auto *below = new QLabel(u"stok listesi"_s);
    app.showPage(below);
    resimBuyut(below, server.baseUrl() + u"/resim.png"_s);
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<ResimLightbox *>(r->content()); });
    QVERIFY(route);
    auto *viewer = static_cast<ResimLightbox *>(route->content());
    QVERIFY(waitUntil([&] { return viewer->state() != ResimLightbox::State::loading; }));
    QCOMPARE(viewer->state(), loads ? ResimLightbox::State::loaded : ResimLightbox::State::failed);
    QCOMPARE(viewer->messageText(), loads ? QString() : u"Resim yüklenemedi"_s);
}

void TestKitPages::imageTransfers_data()
{
    transferRows(u"png"_s);
}

// The enlarged picture ends its spinner whatever the transfer does (compressed, corrupt, over HTTP/2,
// redirected): shown when it is within its limit, else the failure; what the process holds meanwhile
// stays near that limit.
void TestKitPages::imageTransfers()
{
    const TransferRow row = transferRow();
    TransferServer server;
    // Checked before the fixture is built: where the server cannot run, the test is skipped with
    // the server's own reason instead of failing.
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    LoweredDownloadLimits limits;
    limits->picture = row.limit;
    AppFixture app;
    auto *below = new QLabel(u"stok listesi"_s);
    app.showPage(below);
    LoweredStallTime stallTime(row);
    // The results are kept outside the lambda, since a failing QVERIFY inside it would return only
    // from the lambda and let the test run on. If no viewer appears, the lambda leaves early with
    // viewer still null, and the check after it fails.
    ResimLightbox *viewer = nullptr;
    bool ended = false;
    LongestTurn stalls;
    // The measured span covers opening, transfer and decoding, up to the moment the state leaves
    // loading.
    const qint64 peak = peakHeldBytes([&] {
        resimBuyut(below, server.url(row) + u"/resim.png"_s);
        Route *route = app.waitForTop([](Route *r) { return qobject_cast<ResimLightbox *>(r->content()); });
        if (!route)
            return;
        viewer = static_cast<ResimLightbox *>(route->content());
        busyWhenSent(server, row);
        ended = waitUntil([&] { return viewer->state() != ResimLightbox::State::loading; });
    });
    QVERIFY(viewer);
    QVERIFY2(ended, "the picture never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    QCOMPARE(viewer->state(), row.outcome == Outcome::loads ? ResimLightbox::State::loaded : ResimLightbox::State::failed);
    // The allowance is three times the row's limit: with a limit of 1,000,000 bytes, a peak of
    // 3,000,000 already fails.
    QVERIFY2(peak < 3 * row.limit, qPrintable(QString::number(peak)));
}

void TestKitPages::imageLoadsAndTaps()
{
    AppFixture app({ .windowSize = QSize(1200, 800) });
    servePicture(app, u"/resim/urun.png"_s, QSize(400, 300));
    ResimLightbox *viewer = openViewer(app, u"/resim/urun.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() == ResimLightbox::State::loaded; }));
    QCOMPARE(viewer->messageText(), QString());
    QCOMPARE(viewer->frameRect().size(), QSizeF(400, 300)); // small pictures keep their size
    // A tap on the picture does nothing; one outside closes.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->frameRect().center().toPoint());
    QVERIFY(viewerOpen(app));
    QTest::mouseClick(viewer, Qt::LeftButton, {}, outside(viewer));
    QVERIFY(waitUntil([&] { return !viewerOpen(app); }));

    // A large picture is fitted: no wider than the frame's room, no higher than 72 % of the screen.
    servePicture(app, u"/resim/buyuk.png"_s, QSize(3000, 1000));
    viewer = openViewer(app, u"/resim/buyuk.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() == ResimLightbox::State::loaded; }));
    QCOMPARE(viewer->frameRect().size(), QSizeF(1160, 1160.0 / 3));
    // The close button closes too.
    QCOMPARE(viewer->closeButton()->geometry(), QRect(1200 - 16 - 44, 12, 44, 44));
    QVERIFY(app.top()->pressButton(u"Kapat"_s));
    QVERIFY(waitUntil([&] { return !viewerOpen(app); }));
}

void TestKitPages::imageOfManyPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("loads");
    QTest::newRow("many pixels") << kManyPixels << QByteArray("png") << true;
    QTest::newRow("a JPEG read scaled") << kReadScaledOnly << QByteArray("jpeg") << true;
    QTest::newRow("past the pixel bound") << kTooManyPixels << QByteArray("jpeg") << false;
}

// A picture of many pixels is held no larger than the screen (or the window, where larger) and laid
// out as its own size says (a JPEG read scaled, which Qt refuses to read whole); one past the pixel
// bound fails.
void TestKitPages::imageOfManyPixels()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(bool, loads);
    AppFixture app({ .windowSize = QSize(1200, 800) });
    const QByteArray picture = manyPixels(size, format.constData());
    // The content type is built from the row's format, giving image/png or image/jpeg, so the
    // header agrees with the body.
    app.service().on(u"!/resim/cok"_s, [picture, format](const servis::Request &) {
        servis::Reply reply;
        reply.body = picture;
        reply.contentType = "image/" + format;
        return reply;
    });
    ResimLightbox *viewer = openViewer(app, u"/resim/cok"_s);
    QVERIFY(viewer);
    QVERIFY(waitUntil([&] { return viewer->state() != ResimLightbox::State::loading; }));
    if (!loads) {
        QCOMPARE(viewer->state(), ResimLightbox::State::failed);
        QCOMPARE(viewer->messageText(), u"Resim yüklenemedi"_s);
        return;
    }
    QCOMPARE(viewer->state(), ResimLightbox::State::loaded);
    // expandedTo takes the larger width and the larger height separately, and the device pixel
    // ratio turns the result into physical pixels. With a 1200x800 window, a smaller screen and a
    // ratio of 2, the bound is 2400x1600, and a square picture is held at 1600x1600.
    const QSize bound = viewer->window()->size().expandedTo(viewer->screen()->size()) * viewer->devicePixelRatioF();
    QCOMPARE(viewer->heldSize(), size.scaled(bound, Qt::KeepAspectRatio));
    QCOMPARE(viewer->frameRect().size(), QSizeF(576, 576)); // 72 % of the height
}

// The picture is decoded on a worker: the interface thread decodes no picture meanwhile, and spends no
// turn of its own as long as the decode. Its processor time is what counts: a wait for a lock that a
// worker holds while it waits for a processor lengthens only a loaded machine's turn.
void TestKitPages::imageDecodedOnAWorker()
{
    const QByteArray png = slowPicture();
    const qint64 decode = decodeCpuMs(png);
    AppFixture app({ .windowSize = QSize(1200, 800) });
    app.service().on(u"!/resim/yavas.png"_s, [png](const servis::Request &) {
        servis::Reply reply;
        reply.body = png;
        reply.contentType = "image/png";
        return reply;
    });
    // Holding the answer keeps the picture from arriving before the measuring objects exist. The
    // order matters: wait until the server has the request, start measuring, then release, so that
    // building the viewer is not counted and the whole decode is.
    app.service().hold(u"!/resim/yavas.png"_s);
    ResimLightbox *viewer = openViewer(app, u"/resim/yavas.png"_s);
    QVERIFY(viewer);
    QVERIFY(waitUntil([&] { return app.service().requests(u"!/resim/yavas.png"_s).size() == 1; }));
    const LongestTurn turn(LongestTurn::Counts::cpuOnly);
    const DecodesHere decodes;
    app.service().release(u"!/resim/yavas.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() != ResimLightbox::State::loading; }));
    QCOMPARE(viewer->state(), ResimLightbox::State::loaded);
    QCOMPARE(decodes.count(), 0);
    // Half the decode's own processor time is the line: if the decode takes 400 ms, the interface
    // thread's longest turn must stay under 200 ms.
    QVERIFY2(turn.ms() < decode / 2, qPrintable(QString::number(turn.ms()) + u" ms; the decode "_s + QString::number(decode)));
}

// Follows the flag that decides what a tap outside does. A zoom or a drag sets it; the first tap
// outside only clears it, and the next one closes the viewer. The flag is separate from the scale,
// which stays as it was when the flag is cleared.
void TestKitPages::zoomArmsClosing()
{
    AppFixture app;
    servePicture(app, u"/resim/urun.png"_s);
    ResimLightbox *viewer = openViewer(app, u"/resim/urun.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() == ResimLightbox::State::loaded; }));
    const QPointF centre = viewer->frameRect().center();
    // An angle delta of 480 is four notches of an ordinary wheel, at 120 each, turned away from
    // the user.
    QWheelEvent wheel(
        centre, viewer->mapToGlobal(centre), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &wheel);
    QVERIFY(viewer->scale() > 2.0);
    QVERIFY(viewer->zoomed());
    const qreal zoomedScale = viewer->scale();
    // First tap outside only disarms; the picture stays enlarged.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, outside(viewer));
    QVERIFY(viewerOpen(app));
    QVERIFY(!viewer->zoomed());
    QCOMPARE(viewer->scale(), zoomedScale);
    // Dragging pans the enlarged picture and counts as a gesture.
    QTest::mousePress(viewer, Qt::LeftButton, {}, centre.toPoint());
    QTest::mouseMove(viewer, (centre + QPointF(40, 0)).toPoint());
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, (centre + QPointF(40, 0)).toPoint());
    QVERIFY(viewer->pan().x() > 0);
    QVERIFY(viewer->zoomed());
    QTest::mouseClick(viewer, Qt::LeftButton, {}, outside(viewer));
    QVERIFY(viewerOpen(app));
    QTest::mouseClick(viewer, Qt::LeftButton, {}, outside(viewer));
    QVERIFY(waitUntil([&] { return !viewerOpen(app); }));
}

// Steps multiply, and the result is kept between 0.8 and 5. Two steps of 2.0 would give 3 and then
// 9, held at 5; 1.0 followed by -0.5 gives 2 and then 1, where adding would give 1.5. The zoomed
// flag is off at 1.05 and on at 1.1.
void TestKitPages::pinch_data()
{
    QTest::addColumn<QList<qreal>>("steps");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("to 1.05: not zoomed") << QList<qreal> { 0.05 } << 1.05 << false;
    QTest::newRow("to 1.1: zoomed") << QList<qreal> { 0.1 } << 1.1 << true;
    QTest::newRow("no smaller than 0.8") << QList<qreal> { -0.5 } << 0.8 << false;
    QTest::newRow("no larger than 5") << QList<qreal> { 2.0, 2.0 } << 5.0 << true;
    QTest::newRow("back down") << QList<qreal> { 1.0, -0.5 } << 1.0 << false;
}

void TestKitPages::pinch()
{
    QFETCH(QList<qreal>, steps);
    QFETCH(qreal, scale);
    QFETCH(bool, zoomed);
    AppFixture app;
    servePicture(app, u"/resim/urun.png"_s);
    ResimLightbox *viewer = openViewer(app, u"/resim/urun.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() == ResimLightbox::State::loaded; }));
    for (qreal step : steps)
        pinchBy(viewer, step);
    // Compared with a tolerance because the scale is a product of floating-point factors.
    QVERIFY(qAbs(viewer->scale() - scale) < 1e-9);
    QCOMPARE(viewer->zoomed(), zoomed);
}

void TestKitPages::loadingProgress()
{
    AppFixture app;
    app.service().fail(u"!/resim/yavas.png"_s, servis::Reply::error(404, "yok"));
    // The held answer keeps the viewer loading, so the progress calls below are the only ones that
    // shape its text. Once released, the 404 ends the loading as a failure.
    app.service().hold(u"!/resim/yavas.png"_s);
    ResimLightbox *viewer = openViewer(app, u"/resim/yavas.png"_s);
    QCOMPARE(viewer->state(), ResimLightbox::State::loading);
    QCOMPARE(viewer->frameRect().size(), QSizeF(280, 280));
    QVERIFY(viewer->progressIndeterminate()); // no size known yet: the ring turns, no percentage
    QCOMPARE(viewer->messageText(), QString());
    // 421 of 1000 is 42.1 %, shown without the fraction.
    viewer->onProgress(421, 1000);
    QVERIFY(!viewer->progressIndeterminate());
    QCOMPARE(viewer->messageText(), u"42%"_s);
    viewer->onProgress(1000, 1000);
    QCOMPARE(viewer->messageText(), u"100%"_s);
    // A total of -1 means that the size is unknown, as in Qt's download progress signal. The
    // viewer must drop the percentage it was showing and go back to the turning ring.
    viewer->onProgress(500, -1);
    QVERIFY(viewer->progressIndeterminate());
    QCOMPARE(viewer->messageText(), QString());
    app.service().release(u"!/resim/yavas.png"_s);
    QVERIFY(waitUntil([&] { return viewer->state() == ResimLightbox::State::failed; }));
}

// Supplies main() with the application object that widgets need, then runs the class. The moc
// include after it is required because a class with Q_OBJECT is defined in this source file, not
// in a header.
QTEST_MAIN(TestKitPages)
#include "tst_kit_pages.moc"
