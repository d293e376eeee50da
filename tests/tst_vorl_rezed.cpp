/*
 * Checks the client's start-up and look from two sides: windows built inside the test process, and
 * the built program itself run as a child process. Inside the process, platform doubles are put in
 * place first, a window or widget is then created, and its type, geometry, pixels or dialogs are
 * compared. For the program, one cached run with loader tracing supplies the text that both the
 * library test and the page-key test search, while its symbol table is read separately. The
 * application must be set up before any test builds a window, and the window host before the
 * window that depends on it.
 */
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/odeme.akisi.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/giris/giris.widget.h"
#include "pages/vorl.rezed.h"
#include "platform/doubles.h"
#include "support/waits.h"

#include "library/components/page/page.scaffold.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// Qt Test runs initTestCase first and the other slots in declaration order, all in one process. A
// slot whose name ends in _data supplies the rows for the slot of the same name, which then runs
// once for each row.
class TestVorlRezed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowByArgument_data();
    void windowByArgument();
    void signInLoadsNoLaterLibraries_data();
    void signInLoadsNoLaterLibraries();
    void pageKeysRegisteredOnce();
    void definesNoFontLibraryFunction();
    void initialGeometry_data();
    void initialGeometry();
    void toolkitSpeaksTurkish_data();
    void toolkitSpeaksTurkish();
    void tickedBoxShowsTick();
    void barButtonKeepsItsIconOnHover();
    void closeNamesStandingSales();
};

namespace {

// Pixels of the image within the rectangle that satisfy the test.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    // QRect's bottom and right are the last coordinates inside it, hence the inclusive loops: a 14
    // by 14 area visits 196 pixels. The area has to lie within the image and use its coordinates.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Whether a shared library whose path holds the text is mapped into this process.
bool mapped(const char *library)
{
    // Linux lists the files mapped into the process here, so a library counts whether it was
    // linked at start or loaded later. Leaving the version suffix off the searched text lets
    // "/libcups.so" match a path ending in "libcups.so.2".
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The threshold sits below 255 so that nearly white pixels, such as the blended edges of a drawn
// icon, still count.
bool whitish(QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }

} // namespace

void TestVorlRezed::initTestCase()
{
    vorl_rezed::setUpApplication(*qApp);
    Navigator::setAnimationsEnabled(false);
    InstallationSettings settings;
    settings.depolamaAnahtar = u"0123456789abcdef0123456789abcdef"_s;
    InstallationSettings::set(settings);
    // Preferences and clock are replaced once for the whole run; the window host is set by each
    // test that needs it.
    platform::setPreferences(std::make_unique<platform::MemoryPreferences>());
    platform::setClock(std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 14), QTime(10, 0))));
}

void TestVorlRezed::windowByArgument_data()
{
    // False makes the host report nothing at all, which the test keeps apart from a host that
    // reports an empty argument.
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("display");
    QTest::newRow("customer display") << true << u"musteri_ekrani"_s << true;
    QTest::newRow("letter case differs") << true << u"Musteri_ekrani"_s << false;
    QTest::newRow("trailing blank") << true << u"musteri_ekrani "_s << false;
    QTest::newRow("other argument") << true << u"baska"_s << false;
    QTest::newRow("empty argument") << true << QString() << false;
    QTest::newRow("host failed") << false << QString() << false;
}

void TestVorlRezed::windowByArgument()
{
    QFETCH(bool, given);
    QFETCH(QString, argument);
    QFETCH(bool, display);
    // createWindow takes no argument, so the host must be installed before the call.
    platform::setWindowHost(std::make_unique<platform::FixedWindowHost>(given ? std::optional<QString>(argument) : std::nullopt));
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    QCOMPARE(qobject_cast<MusteriEkraniApp *>(window.get()) != nullptr, display);
    auto *root = qobject_cast<vorl_rezed *>(window.get());
    // Together with the check above, this demands exactly one of the two window types in each row:
    // anything but an exact match of the argument gives the main client.
    QCOMPARE(root != nullptr, !display);
    if (root) {
        // The main client opens on the sign-in screen.
        QCOMPARE(root->windowTitle(), u"vorl_rezed"_s);
        QVERIFY(root->navigator()->top());
        QVERIFY(qobject_cast<GirisWidget *>(root->navigator()->top()->content()));
        // Printing and the camera load their libraries when first used.
        QVERIFY(!mapped("/libcups.so"));
        // The whole test process is examined, so a test that runs earlier and loads one of these
        // libraries would make this fail too.
        QVERIFY(!mapped("/libQt6Multimedia.so"));
    }
}

void TestVorlRezed::signInLoadsNoLaterLibraries_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("CUPS") << QByteArray("libcups.so");
    QTest::newRow("Qt Multimedia") << QByteArray("libQt6Multimedia.so");
    QTest::newRow("Qt Pdf") << QByteArray("libQt6Pdf.so");
    QTest::newRow("ZXing") << QByteArray("libZXing.so");
    QTest::newRow("libxlsxwriter") << QByteArray("libxlsxwriter.so");
    QTest::newRow("libzip") << QByteArray("libzip.so");
    QTest::newRow("libcurl") << QByteArray("libcurl.so");
}

namespace {

// The program itself, started until its sign-in button is painted (it quits then), with the dynamic
// loader naming every library it loads, at start or later: its error output, once.
const QByteArray &signInRun()
{
    // The static makes the program run once, however many rows and tests ask. A failed run is kept
    // as well, as an empty result.
    static const QByteArray errors = [] {
        QTemporaryDir home;
        QFile ini(home.filePath(u"vorl_rezed.ini"_s));
        if (!ini.open(QIODevice::WriteOnly))
            return QByteArray();
        ini.write("[servis]\nadres=http://127.0.0.1:9\n[depolama]\nanahtar=0123456789abcdef0123456789abcdef\n");
        // Closing writes out the buffered text, which must be on disk before the program starts.
        ini.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        environment.insert(u"VORL_REZED_CONFIG"_s, ini.fileName());
        environment.insert(u"VORL_REZED_STARTUP_PROBE"_s, u"girisYap"_s);
        // With this value the glibc loader reports on standard error each file it handles, in
        // lines holding "file=" and the library's name, which the tests search for.
        environment.insert(u"LD_DEBUG"_s, u"files"_s);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VORL_REZED_EXE), {});
        // Waiting also reads both output pipes, so the bulky loader report cannot fill one and
        // stall the program.
        if (!program.waitForFinished(testing::kWaitCeilingMs))
            program.kill();
        const QByteArray out = program.readAllStandardOutput();
        // Without the painted line the result is empty, so a run that never reached the screen
        // cannot pass as one that loaded nothing.
        return out.contains("painted ") ? program.readAllStandardError() : QByteArray();
    }();
    return errors;
}

} // namespace

void TestVorlRezed::signInLoadsNoLaterLibraries()
{
    QFETCH(QByteArray, library);
    const QByteArray &loaded = signInRun();
    // This must come first: a search for an absent library would succeed on empty text.
    QVERIFY2(loaded.contains("file=libQt6Widgets.so"), "the program did not paint its sign-in screen");
    QVERIFY2(!loaded.contains(library), library.constData());
}

// Each page key is registered once, by the area that owns its screen: the program reports none twice.
void TestVorlRezed::pageKeysRegisteredOnce()
{
    const QByteArray &errors = signInRun();
    QVERIFY2(errors.contains("file=libQt6Widgets.so"), "the program did not paint its sign-in screen");
    // The failure message quotes up to 200 bytes from the first report on, enough to show the key
    // concerned.
    QVERIFY2(!errors.contains("PageRegistry:"), errors.mid(errors.indexOf("PageRegistry:"), 200).constData());
}

// fontconfig, HarfBuzz and FreeType answer every call themselves: the program defines none of their functions.
void TestVorlRezed::definesNoFontLibraryFunction()
{
    QProcess nm;
    nm.start(u"nm"_s, {u"--dynamic"_s, u"--defined-only"_s, QStringLiteral(VORL_REZED_EXE)});
    QVERIFY(nm.waitForFinished(testing::kWaitCeilingMs));
    QCOMPARE(nm.exitCode(), 0);
    // A line of nm holds address, type letter and name, as in "0000000000012340 T FcInit"; the
    // multiline option lets the pattern start at each line. C++ names appear mangled with a
    // leading "_Z", so a class whose name begins with Fc does not match.
    static const QRegularExpression fontLibrary(u"^\\S*\\s+\\S+\\s+(Fc|FT_|hb_)\\w*"_s, QRegularExpression::MultilineOption);
    const QString symbols = QString::fromLatin1(nm.readAllStandardOutput());
    const QRegularExpressionMatch defined = fontLibrary.match(symbols);
    QVERIFY2(!defined.hasMatch(), qPrintable(defined.captured()));
}

void TestVorlRezed::initialGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::newRow("1920×1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("1440×900") << QRect(0, 0, 1440, 900);
    QTest::newRow("1366×768") << QRect(0, 0, 1366, 768);
    // An origin away from zero catches a calculation that uses only the width and height of the
    // area.
    QTest::newRow("1366×768 beside, panel on top") << QRect(1920, 32, 1366, 736);
    QTest::newRow("1024×600") << QRect(0, 0, 1024, 600);
}

// Whole inside the available area, title bar included, centred across, never above 1440×900.
void TestVorlRezed::initialGeometry()
{
    QFETCH(QRect, available);
    const QRect g = vorl_rezed::initialGeometry(available);
    QVERIFY(g.width() <= 1440 && g.height() <= 900);
    // The margins stand for the window frame: 8 at the sides and bottom, 40 on top for the title
    // bar.
    QVERIFY2(available.contains(g.adjusted(-8, -40, 8, 8)), qPrintable(u"%1,%2 %3×%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    // The gaps left and right may differ by one pixel, as an odd remainder cannot be halved. On a
    // 1920 wide area a 1440 wide window spans 240 to 1679, leaving 240 on the left and 1919 - 1679
    // = 240 on the right.
    QVERIFY(qAbs((g.left() - available.left()) - (available.right() - g.right())) <= 1);
    // The full size is due only where the frame fits as well: 16 is 8 + 8 and 48 is 40 + 8. A
    // 1440×900 screen falls short of 1456, so there only the upper limit and the containment
    // apply.
    if (available.width() >= 1440 + 16 && available.height() >= 900 + 48)
        QCOMPARE(g.size(), QSize(1440, 900));
}

void TestVorlRezed::toolkitSpeaksTurkish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("print dialog") << u"QPrintDialog"_s << u"Print"_s << u"Yazdır"_s;
    QTest::newRow("dialog buttons") << u"QPlatformTheme"_s << u"Cancel"_s << u"İptal"_s;
    QTest::newRow("file dialog") << u"QFileDialog"_s << u"Save As"_s << u"Farklı Kaydet"_s;
}

// The toolkit's own dialogs come with their Turkish texts.
void TestVorlRezed::toolkitSpeaksTurkish()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    // translate returns the source text when no installed translator knows it, so a missing
    // translation shows up here as the English word.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), english.toUtf8().constData()), turkish);
}

// A ticked box shows a white tick on its blue square; an empty one shows none.
void TestVorlRezed::tickedBoxShowsTick()
{
    QCheckBox box(u"Beni hatırla"_s);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    // Inside the border: a hovered or focused box has a blue border, ticked or not.
    const QRect inside = indicator.adjusted(2, 2, -2, -2);
    const auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 80; };
    box.setChecked(false);
    QImage image = box.grab().toImage();
    // The empty state is measured first on the same box, which proves that the blue counted next
    // comes from the tick.
    QCOMPARE(countPixels(image, inside, blue), 0);
    box.setChecked(true);
    image = box.grab().toImage();
    // A third leaves room for the tick itself: an inside of 14 by 14 has 196 pixels and needs at
    // least 66 blue ones.
    QVERIFY(countPixels(image, inside, blue) > inside.width() * inside.height() / 3);
    QVERIFY(countPixels(image, inside, whitish) >= 6);
}

// The white icon of a bar button stays on the bar's own ground while hovered.
void TestVorlRezed::barButtonKeepsItsIconOnHover()
{
    PageScaffold page({ .bar = { ScaffoldBar::Style::accent, u"Başlık"_s, ScaffoldBar::Leading::back } });
    page.resize(400, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *button = page.findChild<QToolButton *>(u"geriButonu"_s);
    QVERIFY(button);
    // Styles learn of hovering through this attribute, so setting it paints the hovered look
    // without moving a real pointer.
    button->setAttribute(Qt::WA_UnderMouse, true);
    button->update();
    const QImage image = page.grab().toImage();
    // The image shows the whole page, so the button's corner is converted to page coordinates.
    const QRect area(button->mapTo(&page, QPoint(0, 0)), button->size());
    const QColor bar = Theme::color(Theme::Role::accent);
    const auto barGround = [&bar](QColor c) {
        return qAbs(c.red() - bar.red()) < 40 && qAbs(c.green() - bar.green()) < 40 && qAbs(c.blue() - bar.blue()) < 40;
    };
    QVERIFY(countPixels(image, area, whitish) >= 20);
    // More than half the button must keep the bar's colour, within 40 per channel; a hover fill
    // across the button would fail here even if the icon stayed white.
    QVERIFY(countPixels(image, area, barGround) > area.width() * area.height() / 2);
}

// Closing the main window while a sale's receipt stands (here a table's, kept from an earlier run)
// asks first, naming it; the window stays until "Evet".
void TestVorlRezed::closeNamesStandingSales()
{
    VERIFY_FLOW_ENDS(NuvStorage::ready());
    OdemeAkisi::resetForTests();
    const JsonObject fis { { "anahtar", "k" }, { "no", "0009" } };
    // The table's name and the receipt number come back in the question expected below as "Masa 7"
    // and "0009". The empty "belirsiz" list adds no line to it.
    VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"siparisYazarkasaFisleri"_s,
        JsonObject {
            { "42", JsonObject { { "ad", "Masa 7" }, { "fisler", JsonArray { fis } }, { "belirsiz", JsonArray {} } } } }));
    OdemeAkisi::bellegiBosaltForTests();
    // Otherwise closing the last window would ask the application to quit while the test is still
    // running.
    qApp->setQuitOnLastWindowClosed(false);
    platform::setWindowHost(std::make_unique<platform::FixedWindowHost>(std::nullopt));
    auto root = std::make_unique<vorl_rezed>();
    root->show();
    root->close();
    Route *soru = nullptr;
    // The question appears asynchronously, so the top route is polled; the pointer is cleared on
    // every pass in which the title does not match.
    QVERIFY(testing::waitUntil([&] {
        Route *top = root->navigator()->top();
        soru = top && top->title() == u"Çıkış"_s ? top : nullptr;
        return soru != nullptr;
    }));
    // The close request has been refused so far: the window must still be visible behind the
    // question.
    QVERIFY(root->isVisible());
    QCOMPARE(soru->text(),
        u"Yazarkasa fişi ya da faturası duran satışlar var:\nMasa 7: Yazarkasa fişi kesildi (Fiş No: 0009).\n"
        u"Bu satışlar kapatılmadan çıkmak istiyor musunuz?"_s);
    for (QPushButton *b : soru->findChildren<QPushButton *>())
        if (b->text() == u"Evet"_s)
            b->click();
    // The click only gives the answer; the window may close later, so this is polled too.
    QVERIFY(testing::waitUntil([&] { return !root->isVisible(); }));
    OdemeAkisi::resetForTests();
}

// The macro creates the application object before the tests run, which initTestCase relies on. The
// moc output is included because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestVorlRezed)
#include "tst_vorl_rezed.moc"
