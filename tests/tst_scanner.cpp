/*
 * Follows a barcode from picture to route result. Frames are decoded on their own, fed through a
 * camera double, or skipped altogether by handing codes straight to the page. The camera provider
 * has to be installed before the page opens, which init() does for each test. The page is opened
 * as a route whose task ends with the code's text, or with an invalid value when the user leaves.
 * Codes count only after a delay, which tests wait out or shorten.
 */
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/barcode.scanner.page.h"
#include "platform/doubles.camera.h"
#include "support/camera.frames.h"
#include "support/fixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ZXing/BarcodeFormat.h>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

QImage qrFrame(const QString &text)
{
    return barcodeFrame({ { ZXing::BarcodeFormat::QRCode, text } });
}

QImage blankFrame()
{
    return barcodeFrame({});
}

using Codes = QList<ScannedCode>;
// A null pointer gives a code without text, which is not the same as a code with empty text.
ScannedCode code(const char *text)
{
    return ScannedCode { text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt };
}

// Opens the page as the screens do and hands back its camera double.
struct OpenedScanner {
    // Tests stop using this pointer once the task has ended, as the route that shows the page is
    // closed by then.
    BarcodeScannerPage *page;
    QCoro::Task<QVariant> result;
};

OpenedScanner openScanner(AppFixture &app)
{
    auto *page = new BarcodeScannerPage;
    auto task = Ortak::navPush(page);
    app.waitForTop([page](Route *r) { return r->content() == page; });
    waitUntil([page] { return page->isVisible(); });
    // QCoro tasks can be moved but not copied, so the task is handed over to the caller.
    return { page, std::move(task) };
}

// Shortens the page's own timer instead of bypassing it, so its real timeout handling runs. Even
// at interval 0 the timer fires only from the event loop, hence the wait.
void acceptNow(BarcodeScannerPage *page)
{
    page->acceptTimer()->setInterval(0);
    page->acceptTimer()->start();
    waitUntil([page] { return page->acceptsCodes(); });
}

} // namespace

class TestScanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void decodesFrames_data();
    void decodesFrames();
    void codeTakenOnlyAfterTheDelay();
    void detections_data();
    void detections();
    void closesOnce();
    void leavingGivesNothing_data();
    void leavingGivesNothing();
    void withoutCamera();
    void cameraFailure();
    void systemCamera();

private:
    // Does not own the provider; the platform layer does after init(). Tests that install another
    // provider must not use this pointer.
    platform::FeedCameraProvider *m_cameras = nullptr;
};

// Qt Test calls this before each test function and each data row, so no camera is carried over
// from an earlier one.
void TestScanner::init()
{
    auto provider = std::make_unique<platform::FeedCameraProvider>();
    // Taken before the move, which leaves the unique_ptr empty.
    m_cameras = provider.get();
    platform::setCameraProvider(std::move(provider));
}

void TestScanner::decodesFrames_data()
{
    QTest::addColumn<QImage>("frame");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("qr") << qrFrame(u"STK-000123"_s) << QStringList { u"STK-000123"_s };
    QTest::newRow("qr, Turkish letters") << qrFrame(u"Şeker Ğ İ ç"_s) << QStringList { u"Şeker Ğ İ ç"_s };
    // Twelve digits go in and thirteen come out, because the encoder adds the check digit. With
    // weights 1 and 3 in turn, 869050401234 sums to 66, and 4 more reach the next multiple of ten.
    QTest::newRow("ean-13") << barcodeFrame({ { ZXing::BarcodeFormat::EAN13, u"869050401234"_s } })
                            << QStringList { u"8690504012344"_s };
    QTest::newRow("code 128") << barcodeFrame({ { ZXing::BarcodeFormat::Code128, u"DEP-01/A"_s } })
                              << QStringList { u"DEP-01/A"_s };
    QTest::newRow("nothing") << blankFrame() << QStringList {};
}

void TestScanner::decodesFrames()
{
    QFETCH(QImage, frame);
    QFETCH(QStringList, texts);
    QStringList found;
    // A symbol without text is listed as a marker instead of being dropped, so it makes the
    // comparison fail.
    for (const ScannedCode &c : BarcodeScannerPage::decode(frame))
        found << c.text.value_or(u"<none>"_s);
    QCOMPARE(found, texts);
}

void TestScanner::codeTakenOnlyAfterTheDelay()
{
    AppFixture app({ .windowSize = QSize(1024, 700) });
    auto [page, task] = openScanner(app);
    platform::FeedCamera *camera = m_cameras->last();
    QVERIFY(camera && camera->isActive());
    QVERIFY(page->cameraAvailable());
    QVERIFY(!page->messageLabel()->isVisible());

    // The page waits one second before it takes codes.
    QTimer *delay = page->acceptTimer();
    QVERIFY(delay->isActive());
    QVERIFY(delay->isSingleShot());
    QCOMPARE(delay->interval(), 1000);
    QVERIFY(!page->acceptsCodes());

    // Hold the delay while a code is in front of the camera: it is read and passed over.
    delay->stop();
    QVERIFY(camera->feed(qrFrame(u"STK-000123"_s)));
    // Waiting for the frame count shows that the frame really was decoded; otherwise the page
    // could seem to ignore a code it had not seen yet. The init-capture gives the lambda a plain
    // pointer, as some compilers reject capturing a structured binding by name.
    QVERIFY(waitUntil([page = page] { return page->decodedFrames() == 1; }));
    // Lets a close that is already queued take place before the task is checked as still pending.
    QCoreApplication::processEvents();
    QVERIFY(!task.isReady());
    QCOMPARE(app.top()->content(), page);

    // Once the delay is over, a frame without a code changes nothing; the next code closes the page.
    delay->start();
    // stop() kept the interval, so this waits out the full second.
    QVERIFY(waitUntil([page = page] { return page->acceptsCodes(); }));
    QVERIFY(camera->feed(blankFrame()));
    QVERIFY(waitUntil([page = page] { return page->decodedFrames() == 2; }));
    QCoreApplication::processEvents();
    QVERIFY(!task.isReady());
    QVERIFY(camera->feed(qrFrame(u"STK-000999"_s)));
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task).toString(), u"STK-000999"_s);
    // Either outcome counts as released: the camera object is gone, or it still exists but is
    // stopped.
    QVERIFY(!m_cameras->last() || !m_cameras->last()->isActive()); // released
}

void TestScanner::detections_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<QString>("result"); // null: stays open
    QTest::newRow("one code") << Codes { code("8690504012344") } << u"8690504012344"_s;
    QTest::newRow("two codes, the first wins") << Codes { code("A-1"), code("B-2") } << u"A-1"_s;
    // Only the first code decides: the text of the second is not used, and the page stays open.
    QTest::newRow("first without text, later with") << Codes { code(nullptr), code("B-2") } << QString();
    QTest::newRow("no code") << Codes {} << QString();
}

void TestScanner::detections()
{
    QFETCH(Codes, codes);
    QFETCH(QString, result);
    AppFixture app;
    auto [page, task] = openScanner(app);
    acceptNow(page);
    page->onDetect(codes);
    QCoreApplication::processEvents();
    // isNull() holds for the default QString() of the data rows but not for an empty text, so null
    // can stand for "stays open". The follow-up code then shows that scanning still works.
    if (result.isNull()) {
        QVERIFY(!task.isReady());
        QVERIFY(page->acceptsCodes()); // scanning goes on
        page->onDetect(Codes { code("SONRAKI") });
        VERIFY_ENDED(task);
        QCOMPARE(QCoro::waitFor(task).toString(), u"SONRAKI"_s);
    } else {
        VERIFY_ENDED(task);
        QCOMPARE(QCoro::waitFor(task).toString(), result);
    }
}

void TestScanner::closesOnce()
{
    AppFixture app;
    auto *below = new QLabel(u"stok listesi"_s);
    app.showPage(below);
    auto [page, task] = openScanner(app);
    QCOMPARE(app.navigator().routes().size(), 2);
    acceptNow(page);
    page->onDetect(Codes { code("ILK") });
    // No events run between the three calls, so the later codes reach a page that has already
    // answered. They must neither replace the result nor pop the route underneath.
    page->onDetect(Codes { code("IKINCI") });
    page->onDetect(Codes { code("UCUNCU") });
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task).toString(), u"ILK"_s);
    QCOMPARE(app.navigator().routes().size(), 1);
    QCOMPARE(app.top()->content(), below);
}

void TestScanner::leavingGivesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("back arrow") << false;
    QTest::newRow("escape") << true;
}

void TestScanner::leavingGivesNothing()
{
    QFETCH(bool, escape);
    AppFixture app;
    auto [page, task] = openScanner(app);
    QCOMPARE(page->backButton()->pos(), QPoint(16, 40));
    if (escape)
        QTest::keyClick(page, Qt::Key_Escape);
    else
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
    VERIFY_ENDED(task);
    // Leaving gives an invalid QVariant, so a caller can tell it from a scanned text, even an
    // empty one.
    QVERIFY(!QCoro::waitFor(task).isValid());
    QVERIFY(!m_cameras->last() || !m_cameras->last()->isActive());
}

void TestScanner::withoutCamera()
{
    // Replaces the provider from init() with one that offers no camera, before the page is opened.
    platform::setCameraProvider(std::make_unique<platform::FeedCameraProvider>(false));
    AppFixture app;
    auto [page, task] = openScanner(app);
    QVERIFY(!page->cameraAvailable());
    QVERIFY(page->messageLabel()->isVisible());
    QCOMPARE(page->messageLabel()->text(), u"Bu bilgisayarda kamera bulunamadı."_s);
    QVERIFY(page->backButton()->isVisible());
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    VERIFY_ENDED(task);
    QVERIFY(!QCoro::waitFor(task).isValid());
}

void TestScanner::cameraFailure()
{
    AppFixture app;
    auto [page, task] = openScanner(app);
    m_cameras->last()->fail(u"Aygıt meşgul"_s);
    // Checked straight after fail() with no event loop in between, so the page must show the
    // message synchronously. The reason from the camera goes on its second line.
    QVERIFY(page->messageLabel()->isVisible());
    QCOMPARE(page->messageLabel()->text(), u"Kamera açılamadı.\nAygıt meşgul"_s);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    VERIFY_ENDED(task);
    QVERIFY(!QCoro::waitFor(task).isValid());
}

// The program's own camera layer: on a machine without a camera the page says so and still closes.
void TestScanner::systemCamera()
{
    platform::setCameraProvider(nullptr);
    AppFixture app;
    auto [page, task] = openScanner(app);
    // The outcome depends on the machine running the test, so both branches are valid; leaving by
    // the back arrow must work in either.
    if (page->cameraAvailable()) {
        QVERIFY(!page->messageLabel()->isVisible());
    } else {
        QVERIFY(page->messageLabel()->isVisible());
        QCOMPARE(page->messageLabel()->text(), u"Bu bilgisayarda kamera bulunamadı."_s);
    }
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    VERIFY_ENDED(task);
    QVERIFY(!QCoro::waitFor(task).isValid());
}

QTEST_MAIN(TestScanner)
#include "tst_scanner.moc"
