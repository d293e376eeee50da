/*
 * Runs the sign-in screen, its slider and the password-reset page inside an AppFixture, which
 * supplies the window, navigator, service, clock and link opener. In the usual path showSignIn
 * puts a GirisWidget on the page and returns its controls; the test types and clicks, waits for a
 * route, and then compares the alert text, the logged requests and the stored values. init()
 * empties the shared storage before each test, so credentials must be stored before the screen is
 * shown, and a service answer must be set before the click that asks for it. Another group of
 * tests draws widgets and compares pixels, heights and type sizes with plain labels or with the
 * same screen drawn another way.
 */
#include "library/classes/installation.settings.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/windows.guncelleme.h"
#include "library/components/icons.h"
#include "library/components/input.decorator.h"
#include "library/components/page/theme.h"
#include "library/components/pim.input.h"
#include "library/components/progress.ring.h"
#include "library/components/wrapped.label.h"
#include "library/widgets/header.bar.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/giris/giris.slider.h"
#include "pages/giris/giris.widget.h"
#include "pages/giris/sifremi.unuttum.sayfasi.h"
#include "servis/demo.store.h"
#include "servis/update.source.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// These two paths serve both to set the service's answer and to count the requests that reached
// it.
const QString authPath = u"/NoAuth/Authenticate"_s;
const QString resetPath = u"/NoAuth/SifremiUnuttum"_s;

// The pointers are taken once, when the screen is shown, and belong to the widget. A switch
// between the desktop and narrow layouts brings fields of its own, so after a resize across that
// border look the controls up again, as shownField and shownButton do.
struct Screen {
    GirisWidget *widget;
    QLineEdit *mail;
    QLineEdit *password;
    QCheckBox *remember;
    BusyButton *button;
};

// The controls are found by object name, so the four names here must stay in step with the ones
// the widget gives them. Anything the screen reads while it is built, such as settings, clock or
// remembered credentials, has to be set up before this call.
Screen showSignIn(AppFixture &f)
{
    auto *w = new GirisWidget;
    f.showPage(w);
    // The remembered values arrive once the store is ready.
    QCoreApplication::processEvents();
    return {w, w->findChild<PimInput *>(u"mailInput"_s)->lineEdit(),
            w->findChild<PimInput *>(u"passwordInput"_s)->lineEdit(), w->findChild<QCheckBox *>(u"beniHatirla"_s),
            w->findChild<BusyButton *>(u"girisYap"_s)};
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other. Returning false then lets
        // the event go on, so counting does not change what is drawn.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Waits until the top route holds a HomeScreen, and gives false if the wait ends without one. An
// alert on top does not count, so a refused sign-in fails here.
bool homeOpened(AppFixture &f)
{
    return f.waitForTop([](Route *r) { return qobject_cast<HomeScreen *>(r->content()) != nullptr; }) != nullptr;
}

// The field of this name the screen shows now.
QLineEdit *shownField(GirisWidget *w, const QString &name)
{
    // Several inputs can carry the same name once the screen has laid itself out again, so the
    // visible one is taken. The result is null if none is visible.
    for (PimInput *p : w->findChildren<PimInput *>(name))
        if (p->isVisible())
            return p->lineEdit();
    return nullptr;
}

// The same choice for the sign-in button, which has one name in both layouts.
BusyButton *shownButton(GirisWidget *w)
{
    for (BusyButton *b : w->findChildren<BusyButton *>(u"girisYap"_s))
        if (b->isVisible())
            return b;
    return nullptr;
}

// Each step must end before the next begins, with the store's readiness first, so that both values
// are in place when this returns. Call it before showSignIn, which fills the fields from them.
void remember(const QString &mail, const QString &password)
{
    VERIFY_FLOW_ENDS(NuvStorage::ready());
    VERIFY_FLOW_ENDS(NuvStorage::instance().setString(u"userName"_s, mail));
    VERIFY_FLOW_ENDS(NuvStorage::instance().setString(u"password"_s, password));
}

} // namespace

// The slots are independent of each other, and init() runs before each of them and before every
// data row. A test may be defined anywhere in the file, even below QTEST_MAIN, as long as its slot
// is declared here.
class TestGiris : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void emptyFields_data();
    void emptyFields();
    void spacesGoToTheService();
    void remembersOrForgets_data();
    void remembersOrForgets();
    void signOutEmptiesTheShownPassword_data();
    void signOutEmptiesTheShownPassword();
    void failedSignInWritesNothing();
    void refusedAnswers_data();
    void refusedAnswers();
    void enterDoesNotSignIn();
    void expiredSessionReturnsToSignIn();
    void busyFlag();
    void greeting_data();
    void greeting();
    void greetingOnTheCard();
    void logoAsReadAndScaled();
    void layoutAt700_data();
    void layoutAt700();
    void usableAtEveryWidth_data();
    void usableAtEveryWidth();
    void sliderComesBack();
    void slideTextAsRichText_data();
    void slideTextAsRichText();
    void slideTypeLargestThatFits_data();
    void slideTypeLargestThatFits();
    void wrappedLabelHeights_data();
    void wrappedLabelHeights();
    void contactRow();
    void updateCheckOnceAtATime();
    void footer();
    void backgroundPixels();
    void nothingPaintedBeneath();
    void panelsDrawnAheadAsOverThePicture_data();
    void panelsDrawnAheadAsOverThePicture();
    void panelRepaintedInPart();
    void slidesFirstDrawnInTheSizeThatFits_data();
    void slidesFirstDrawnInTheSizeThatFits();

    void addressPattern_data();
    void addressPattern();
    void resetAnswers_data();
    void resetAnswers();
    void resetFromSignIn();
    void captions_data();
    void captions();
};

void TestGiris::init()
{
    // The storage is reached through static functions and outlives an AppFixture, so without this
    // reset one test's credentials would fill the next one's fields. remembersOrForgets also calls
    // it halfway, to act out a new start of the program.
    NuvStorage::resetForTests();
}

// Each row leaves at least one field empty, and all three must end in the same alert.
void TestGiris::emptyFields_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("password");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("mail empty") << QString() << u"demo1234"_s;
    QTest::newRow("password empty") << u"demo@vorlrezed.test"_s << QString();
}

void TestGiris::emptyFields()
{
    QFETCH(QString, mail);
    QFETCH(QString, password);
    AppFixture f({.demoFirm = true});
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, mail);
    QTest::keyClicks(s.password, password);
    // The spy is in place before the click, so even a busy flag that went on and off again would
    // be counted; asking isBusy() afterwards could miss it.
    QSignalSpy busy(s.widget, &GirisWidget::busyChanged);
    QTest::mouseClick(s.button, Qt::LeftButton);
    Route *r = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Kullanıcı adı veya şifre eksik girilmiştir."_s);
    QVERIFY(f.press(u"Tamam"_s));
    QCOMPARE(busy.count(), 0);
    // The refusal is local: no request reaches the service.
    QCOMPARE(f.service().requests(authPath).size(), 0);
}

void TestGiris::spacesGoToTheService()
{
    AppFixture f({.demoFirm = true});
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    // Three spaces count as a password. They are neither trimmed nor refused locally, so the
    // service gets them as typed and gives the refusal itself.
    QTest::keyClicks(s.password, u"   "_s);
    QTest::mouseClick(s.button, Qt::LeftButton);
    Route *r = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Kullanıcı adı veya şifre hatalı!"_s);
    QCOMPARE(f.service().requests(authPath).size(), 1);
    QCOMPARE(json::stringOr(f.service().lastRequest(authPath).json(), "password"), u"   "_s);
    QVERIFY(f.press(u"Tamam"_s));
    // Closing the alert does not end the sign-in at once, so the test waits for the flow to finish
    // before the fixture goes.
    QVERIFY(waitUntil([&] { return !s.widget->isBusy(); }));
}

void TestGiris::remembersOrForgets_data()
{
    QTest::addColumn<bool>("rememberMe");
    QTest::newRow("remembered") << true;
    QTest::newRow("forgotten") << false;
}

// Goes through a whole cycle: stored credentials, a new sign-in, sign-out and the next start. The
// old eski values are there so that storage left untouched can be told from storage that was
// overwritten or emptied.
void TestGiris::remembersOrForgets()
{
    QFETCH(bool, rememberMe);
    AppFixture f({.demoFirm = true});
    remember(u"eski@vorlrezed.test"_s, u"eski"_s);
    Screen s = showSignIn(f);
    // The remembered credentials fill the fields; the box starts ticked.
    QCOMPARE(s.mail->text(), u"eski@vorlrezed.test"_s);
    QCOMPARE(s.password->text(), u"eski"_s);
    QVERIFY(s.remember->isChecked());

    // Selecting first makes the typing replace the remembered text instead of adding to it.
    s.mail->selectAll();
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    s.password->selectAll();
    QTest::keyClicks(s.password, u"demo1234"_s);
    // The click lands 8 px from the left edge, on the tick box itself, because the widget may be
    // wider than its caption.
    if (!rememberMe)
        QTest::mouseClick(s.remember, Qt::LeftButton, {}, QPoint(8, s.remember->height() / 2));
    QCOMPARE(s.widget->formRecord().rememberMe, rememberMe);
    QTest::mouseClick(s.button, Qt::LeftButton);
    QVERIFY(homeOpened(f));
    QVERIFY(waitUntil([&] { return !s.widget->isBusy(); }));
    // The sign-in screen stays beneath the home screen.
    QCOMPARE(Navigator::routeOf(s.widget), f.navigator().routes().first());

    const NuvStorage storage = NuvStorage::instance();
    // Signing in with the box unticked also clears what an earlier sign-in stored. QCOMPARE treats
    // a null and an empty QString as equal, so a removed key and an emptied one pass alike.
    QCOMPARE(storage.getString(u"userName"_s), rememberMe ? u"demo@vorlrezed.test"_s : QString());
    QCOMPARE(storage.getString(u"password"_s), rememberMe ? u"demo1234"_s : QString());
    // Stored enciphered, never plain.
    QVERIFY(!f.preferences().value(u"password"_s).toString().contains(u"demo1234"_s));

    // Signing out ends the session; the password stays in its field only when remembered.
    QVERIFY(Ortak::token());
    // signOut() stops at its question, so the task is kept, the question answered and the task
    // awaited only after that. Awaiting it first would hang, with nobody to press Evet.
    auto cikis = HomeScreen::live()->headerBar()->signOut();
    QVERIFY(f.waitForTitle(u"Çıkış Yap"_s));
    QVERIFY(f.press(u"Evet"_s));
    VERIFY_FLOW_ENDS(std::move(cikis));
    QVERIFY(waitUntil([&] { return f.navigator().top()->content() == s.widget; }));
    QVERIFY(!Ortak::token());
    // Polled, because the field may be emptied a little after the sign-in screen is back on top.
    QTRY_COMPARE(s.password->text(), rememberMe ? u"demo1234"_s : QString());
    // The address stays in its field in both cases; the tick box decides only what the next start
    // finds.
    QCOMPARE(s.mail->text(), u"demo@vorlrezed.test"_s);

    // The next start shows what was remembered, or empty fields, with the box ticked.
    NuvStorage::resetForTests();
    // The storage was reset but the fixture's preferences were kept, so whatever fills these
    // fields was read back from them. s still points to the first screen.
    Screen again = showSignIn(f);
    QCOMPARE(again.mail->text(), rememberMe ? u"demo@vorlrezed.test"_s : QString());
    QCOMPARE(again.password->text(), rememberMe ? u"demo1234"_s : QString());
    QVERIFY(again.remember->isChecked());
}

// The sizes cross the layout border of 700 px in both directions, and the last row crosses it
// twice. An empty QSize in via is invalid, which the test takes as no stop in between.
void TestGiris::signOutEmptiesTheShownPassword_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("via"); // a size the window had while signed in, if any
    QTest::addColumn<QSize>("outAt"); // the window's size when signing out
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize() << QSize(1366, 768);
    QTest::newRow("narrow") << QSize(400, 760) << QSize() << QSize(400, 760);
    QTest::newRow("narrowed while signed in") << QSize(1366, 768) << QSize() << QSize(400, 760);
    QTest::newRow("widened while signed in") << QSize(600, 800) << QSize() << QSize(1440, 900);
    QTest::newRow("narrowed and widened again") << QSize(1440, 900) << QSize(600, 800) << QSize(1440, 900);
}

// Signed out without "Beni hatırla", the password field shown is empty: the next person at the till
// cannot sign in as the last one, neither as it stands nor by typing after it. Whatever sizes the window
// went through meanwhile, the sign-in screen shows laid out for the window's size and drawn: the window
// shows it, not what the home screen left there.
void TestGiris::signOutEmptiesTheShownPassword()
{
    QFETCH(QSize, size);
    QFETCH(QSize, via);
    QFETCH(QSize, outAt);
    AppFixture f({ .windowSize = size, .demoFirm = true });
    Screen s = showSignIn(f);
    QWidget *window = &f.window();
    // The screen is read back further down, which needs a window that is really exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(shownField(s.widget, u"mailInput"_s), u"demo@vorlrezed.test"_s);
    QTest::keyClicks(shownField(s.widget, u"passwordInput"_s), u"demo1234"_s);
    auto *box = s.widget->findChild<QCheckBox *>(u"beniHatirla"_s);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // Makes sure that the click unticked the box; with it ticked the password would rightly stay
    // and the test would prove nothing.
    QVERIFY(!s.widget->formRecord().rememberMe);
    QTest::mouseClick(shownButton(s.widget), Qt::LeftButton);
    QVERIFY(homeOpened(f));
    // The sign-in beneath lays itself out again as it shows, with fields of its own.
    if (via.isValid())
        f.resize(via);
    f.resize(outAt);
    // The checks below compare with outAt, so the platform must really have granted that size.
    QCOMPARE(window->size(), outAt);

    // Out through the user menu of the header bar.
    ProfileMenu *face = HomeScreen::live()->headerBar()->profileMenu();
    QTest::mouseClick(face, Qt::LeftButton);
    QVERIFY(face->popup());
    MenuItem *out = nullptr;
    // The entries are told apart by title alone, so the caption must match exactly.
    for (MenuItem *item : face->popup()->findChildren<MenuItem *>())
        if (item->title() == u"Çıkış Yap"_s)
            out = item;
    QVERIFY(out);
    QTest::mouseClick(out, Qt::LeftButton);
    QVERIFY(f.waitForTitle(u"Çıkış Yap"_s));
    QVERIFY(f.press(u"Evet"_s));
    // A null live() shows that the home screen is gone and not merely covered.
    QVERIFY(waitUntil([&] { return !HomeScreen::live() && f.navigator().top()->content() == s.widget; }));

    // Laid out for the size the window has now, and drawn.
    QVERIFY(waitUntil([&] { return s.widget->isVisible() && s.widget->size() == f.navigator().size(); }));
    // The layout must follow the width at sign-out, not the one at sign-in: 1366 narrowed to 400
    // gives the narrow layout, 600 widened to 1440 the desktop one.
    QCOMPARE(s.widget->isDesktop(), GirisWidget::isDesktopWidth(outAt.width()));
    QWidget *layout = s.widget->findChild<QWidget *>(s.widget->isDesktop() ? u"girisMasaustu"_s : u"girisMobil"_s);
    QVERIFY(layout && layout->isVisible());
    QCOMPARE(layout->geometry(), s.widget->rect());
    BusyButton *button = shownButton(s.widget);
    // The button's corner is mapped into the screen's coordinates, so this fails if the button is
    // cut off or lies outside the visible area.
    QVERIFY(button && s.widget->rect().contains(QRect(button->mapTo(s.widget, QPoint(0, 0)), button->size())));
    // This reads back the pixels on the display, while drawn below has the widgets paint afresh.
    // If they differ, the display still holds an old picture. Both become RGB32 so that the image
    // format does not enter the comparison.
    const auto shown
        = [window] { return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    const auto drawn = [window] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QVERIFY(waitUntil([&] { return shown() == drawn(); }));
    // The sign-in fills the window, so the window and the widget must give the same picture; a
    // remnant of the home screen would show up as a difference.
    QCOMPARE(drawn(), s.widget->grab().toImage().convertToFormat(QImage::Format_RGB32));

    QLineEdit *password = shownField(s.widget, u"passwordInput"_s);
    QVERIFY(password);
    QVERIFY(waitUntil([&] { return password->text().isEmpty(); }));
    QCOMPARE(shownField(s.widget, u"mailInput"_s)->text(), u"demo@vorlrezed.test"_s);
    // What is typed next is the whole password sent.
    QTest::keyClicks(password, u"x"_s);
    QTest::mouseClick(shownButton(s.widget), Qt::LeftButton);
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    // Two requests in all: the first sign-in and this one.
    QCOMPARE(f.service().requests(authPath).size(), 2);
    // If the old password had stayed in the field, demo1234x would have been sent instead of x.
    QCOMPARE(json::stringOr(f.service().lastRequest(authPath).json(), "password"), u"x"_s);
}

// Combines a wrong password with an unticked box. If the screen wrote or cleared the storage
// before it had the answer, the eski values would be gone, so the write has to come after a
// successful sign-in.
void TestGiris::failedSignInWritesNothing()
{
    AppFixture f({.demoFirm = true});
    remember(u"eski@vorlrezed.test"_s, u"eski"_s);
    Screen s = showSignIn(f);
    s.password->selectAll();
    QTest::keyClicks(s.password, u"yanlis"_s);
    QTest::mouseClick(s.remember, Qt::LeftButton, {}, QPoint(8, s.remember->height() / 2));
    QVERIFY(!s.widget->formRecord().rememberMe);
    QTest::mouseClick(s.button, Qt::LeftButton);
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return !s.widget->isBusy(); }));
    QCOMPARE(NuvStorage::instance().getString(u"userName"_s), u"eski@vorlrezed.test"_s);
    QCOMPARE(NuvStorage::instance().getString(u"password"_s), u"eski"_s);
    // The alert is closed and the sign-in screen is the one route left.
    QCOMPARE(f.navigator().routes().size(), 1);
}

void TestGiris::refusedAnswers_data()
{
    // The service's own message is shown where there is one. The general text in hatali stands in
    // for a missing or null message and for a success code that came without a token.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("alert"); // empty: signs in
    const QString hatali = u"Kullanıcı adı veya şifre hatalı!"_s;
    QTest::newRow("code 1 with a message") << uR"({"resultCode":1,"resultMessage":"Hesabınız kilitli."})"_s
                                           << u"Hesabınız kilitli."_s;
    QTest::newRow("code 1 without a message") << uR"({"resultCode":1,"resultMessage":null})"_s << hatali;
    QTest::newRow("code 2") << uR"({"resultCode":2,"resultMessage":"Şifre hatalı."})"_s << u"Şifre hatalı."_s;
    // A token does not help when the code says otherwise.
    QTest::newRow("code 5 with a token") << uR"({"resultCode":5,"resultObject":{"jwtToken":"t"}})"_s << hatali;
    QTest::newRow("code 0 without a token") << uR"({"resultCode":0,"resultMessage":"","resultObject":{}})"_s << hatali;
    QTest::newRow("null token") << uR"({"resultCode":0,"resultObject":{"jwtToken":null}})"_s << hatali;
    QTest::newRow("no code, no token") << uR"({"resultObject":{"jwtAuthenticate":{}}})"_s << hatali;
    // The one row that signs in; t1 comes back later in the Bearer header.
    QTest::newRow("code 0 with a token") << uR"({"resultCode":0,"resultObject":{"jwtToken":"t1"}})"_s << QString();
}

// Only an answer with code 0 (or none) and a token signs in; the rest is refused with its message.
void TestGiris::refusedAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, alert);
    AppFixture f({.demoFirm = true});
    // This handler answers in place of the demo firm's own reply. It keeps answer by value because
    // it runs later, when the request arrives. The row text must be valid JSON, as the parsed
    // result is dereferenced.
    f.service().on(authPath, [answer](const servis::Request &) { return servis::Reply::json(*json::parse(answer.toUtf8())); });
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    QTest::keyClicks(s.password, u"demo1234"_s);
    QTest::mouseClick(s.button, Qt::LeftButton);
    if (alert.isEmpty()) {
        QVERIFY(homeOpened(f));
        // The home screen's list call carries the token just received, which shows that it was
        // stored before that screen began to load.
        QCOMPARE(f.service().lastRequest(u"/Tanimlar/KullaniciListele"_s).header("authorization"), QByteArray("Bearer t1"));
        return;
    }
    Route *r = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), alert);
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return !s.widget->isBusy(); }));
    QCOMPARE(f.navigator().routes().size(), 1);
    QCOMPARE(f.service().log().size(), 1); // nothing was called as the signed-in user
}

// A 401 once signed in: one alert however many calls it refused, then the sign-in screen again.
void TestGiris::expiredSessionReturnsToSignIn()
{
    // With requireAuth the fixture's service wants a signed-in caller, so the test first signs in
    // the usual way.
    AppFixture f({.demoFirm = true, .requireAuth = true});
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    QTest::keyClicks(s.password, u"demo1234"_s);
    QTest::mouseClick(s.button, Qt::LeftButton);
    QVERIFY(homeOpened(f));
    QVERIFY(f.waitForNoOverlay());

    const QString path = u"/Test/Liste"_s;
    f.service().fail(path, servis::Reply::error(401, "Unauthorized"));
    // Both calls are started before either is awaited, so both refusals meet while the alert is
    // up. The second passes uyariVer as false, and there must still be just the one alert.
    auto first = PimHttp::instance().httpRequest(path);
    auto second = PimHttp::instance().httpRequest(path, {.uyariVer = false});
    Route *alert = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    VERIFY_ENDED(first);
    // A caller of a refused request gets a null value and has to be ready for it.
    QVERIFY(QCoro::waitFor(first).is_null());
    VERIFY_ENDED(second);
    QVERIFY(QCoro::waitFor(second).is_null());
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(f.navigator().routes().size(), 1);
    QCOMPARE(f.navigator().top()->content(), s.widget);
    QVERIFY(!Ortak::token());
    // Each call went out once; neither was sent again after the refusal.
    QCOMPARE(f.service().requests(path).size(), 2);

    // Signing in again works as the first time.
    QTest::mouseClick(s.button, Qt::LeftButton);
    // Nothing is typed again: the fields kept their text when the session ended, so one click is
    // enough.
    QVERIFY(homeOpened(f));
}

void TestGiris::enterDoesNotSignIn()
{
    AppFixture f({.demoFirm = true});
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    QTest::keyClicks(s.password, u"demo1234"_s);
    s.password->setFocus();
    // Qt reports the main Return key and the keypad's Enter key separately, so both are tried.
    QTest::keyClick(s.password, Qt::Key_Return);
    QTest::keyClick(s.password, Qt::Key_Enter);
    QTest::keyClick(s.mail, Qt::Key_Return);
    // A sign-in would have set the busy flag at once.
    QVERIFY(!s.widget->isBusy());
    QCOMPARE(f.navigator().routes().size(), 1);
    // The text is still whole in the form record, so the keys were ignored and not taken as an
    // edit.
    QCOMPARE(s.widget->formRecord().password, std::optional<QString>(u"demo1234"_s));
}

void TestGiris::busyFlag()
{
    AppFixture f({.demoFirm = true});
    auto &svc = f.service();
    // The demo firm's answer is kept but held back for 400 ms, which leaves time to look at the
    // busy state. svc is captured by reference and belongs to the fixture, which outlives the
    // handler.
    svc.on(authPath, [&svc](const servis::Request &r) { return svc.store().handle(r)->delayed(400); });
    Screen s = showSignIn(f);
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    QTest::keyClicks(s.password, u"demo1234"_s);
    QTest::mouseClick(s.button, Qt::LeftButton);
    QVERIFY(s.widget->isBusy());
    QVERIFY(!s.button->isEnabled());
    // While busy, the ring takes the place of the caption; the caption returns at the end of the
    // test.
    QVERIFY(s.button->text().isEmpty());
    QVERIFY(s.button->ring()->isVisible());
    s.button->click();
    // A click on a disabled button does nothing in Qt, so this second try calls login() directly,
    // around the button. The busy flag itself has to stop it, and the single request counted below
    // shows that it did.
    QMetaObject::invokeMethod(s.widget, [&] { s.widget->login(); });
    QVERIFY(homeOpened(f));
    QVERIFY(waitUntil([&] { return !s.widget->isBusy(); }));
    QCOMPARE(svc.requests(authPath).size(), 1);
    QVERIFY(s.button->isEnabled());
    QCOMPARE(s.button->text(), u"Giriş yap"_s);
    QVERIFY(!s.button->ring()->isVisible());
}

// Four pairs of rows sit one minute either side of a change: Günaydın from 5, Tünaydın from 12,
// İyi akşamlar from 18 and İyi geceler from 22 until 5.
void TestGiris::greeting_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("greeting");
    // The zone is given as a fixed offset in seconds, so no daylight saving rule enters.
    const QTimeZone plus3(3 * 3600);
    const QDate d(2026, 12, 14);
    QTest::newRow("04:59") << QDateTime(d, QTime(4, 59), plus3) << u"İyi geceler"_s;
    QTest::newRow("05:00") << QDateTime(d, QTime(5, 0), plus3) << u"Günaydın"_s;
    QTest::newRow("11:59") << QDateTime(d, QTime(11, 59), plus3) << u"Günaydın"_s;
    QTest::newRow("12:00") << QDateTime(d, QTime(12, 0), plus3) << u"Tünaydın"_s;
    QTest::newRow("17:59") << QDateTime(d, QTime(17, 59), plus3) << u"Tünaydın"_s;
    QTest::newRow("18:00") << QDateTime(d, QTime(18, 0), plus3) << u"İyi akşamlar"_s;
    QTest::newRow("21:59") << QDateTime(d, QTime(21, 59), plus3) << u"İyi akşamlar"_s;
    QTest::newRow("22:00") << QDateTime(d, QTime(22, 0), plus3) << u"İyi geceler"_s;
    QTest::newRow("00:30") << QDateTime(d, QTime(0, 30), plus3) << u"İyi geceler"_s;
    // 09:30 UTC is 12:30 in UTC+3. Without the conversion the result would be Günaydın.
    QTest::newRow("09:30 in UTC") << QDateTime(d, QTime(9, 30), QTimeZone::utc()) << u"Tünaydın"_s;
    // 20:30 at UTC-5 is 01:30 UTC and so 04:30 in UTC+3. Without the conversion it would be İyi
    // akşamlar.
    QTest::newRow("20:30 UTC-5 is next day 04:30") << QDateTime(d, QTime(20, 30), QTimeZone(-5 * 3600))
                                                   << u"İyi geceler"_s;
}

void TestGiris::greeting()
{
    QFETCH(QDateTime, at);
    QFETCH(QString, greeting);
    // The hour is taken in UTC+3 whatever zone the value carries.
    QCOMPARE(GirisWidget::selamlama(at), greeting);
}

void TestGiris::greetingOnTheCard()
{
    AppFixture f;
    f.clock().set(QDateTime(QDate(2026, 12, 14), QTime(19, 15), QTimeZone::utc())); // 22:15 in UTC+3
    Screen s = showSignIn(f);
    QCOMPARE(s.widget->findChild<QLabel *>(u"selamlama"_s)->text(), u"İyi geceler"_s);
    // The card follows the clock on the slider's next tick.
    f.clock().set(QDateTime(QDate(2026, 12, 15), QTime(2, 0), QTimeZone::utc())); // 05:00 in UTC+3
    // The test calls the tick itself rather than wait for the timer, so the greeting changes at a
    // known moment.
    s.widget->sliderTick();
    QCOMPARE(s.widget->findChild<QLabel *>(u"selamlama"_s)->text(), u"Günaydın"_s);
}

// The logo, read and scaled on a worker, is the picture of the file scaled to twice the logo's height.
void TestGiris::logoAsReadAndScaled()
{
    AppFixture f;
    Screen s = showSignIn(f);
    const QPixmap shown = s.widget->findChild<QLabel *>(u"logo"_s)->pixmap();
    // Twice the pixels at a ratio of 2 give the label the logo's nominal height, with detail to
    // spare on dense screens.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QPixmap file(u":/assets/images/logo.png"_s);
    // The scaling mode must match the widget's own, since another filter would give other pixel
    // values.
    file = file.scaledToHeight(2 * GirisWidget::logoHeight(true), Qt::SmoothTransformation);
    file.setDevicePixelRatio(2);
    QCOMPARE(shown.toImage(), file.toImage());
}

// 700 is the first width with the desktop layout and 699 the last without it.
void TestGiris::layoutAt700_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("699") << 699 << false;
    QTest::newRow("700") << 700 << true;
}

void TestGiris::layoutAt700()
{
    QFETCH(int, width);
    QFETCH(bool, desktop);
    AppFixture f({.windowSize = QSize(width, 800)});
    Screen s = showSignIn(f);
    QCOMPARE(s.widget->isDesktop(), desktop);
    // These checks ask whether the widgets exist, not whether they are visible: the layout not in
    // use has no brand panel or slider at all, rather than a hidden one.
    QCOMPARE(s.widget->findChild<QWidget *>(u"markaPaneli"_s) != nullptr, desktop);
    QCOMPARE(s.widget->findChild<QWidget *>(u"girisMobil"_s) != nullptr, !desktop);
    QCOMPARE(s.widget->slider() != nullptr, desktop);
    // The form, contact row and footer are there in both.
    QVERIFY(s.widget->findChild<QWidget *>(u"iletisimSatiri"_s));
    QVERIFY(s.widget->findChild<QWidget *>(u"altBilgi"_s));

    // Typed text survives a change of layout.
    QTest::keyClicks(s.mail, u"a@b.co"_s);
    // Each row resizes to the other side of 700, the narrow one to 900 and the wide one to 600.
    f.resize(QSize(desktop ? 600 : 900, 800));
    QVERIFY(waitUntil([&] { return s.widget->isDesktop() != desktop; }));
    // The input is looked up anew, because the change of layout may have replaced the one s.mail
    // points to.
    QCOMPARE(s.widget->findChild<PimInput *>(u"mailInput"_s)->text(), u"a@b.co"_s);
    // Ticks do nothing while no slider is on screen.
    if (desktop) {
        s.widget->sliderTick();
        QCOMPARE(s.widget->currentSlide(), 0);
    }
}

// Includes both sides of the 700 px border, where the desktop layout has the least room, and
// heights low enough that the card may need scrolling.
void TestGiris::usableAtEveryWidth_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("360") << QSize(360, 640);
    QTest::newRow("600") << QSize(600, 800);
    QTest::newRow("699") << QSize(699, 800);
    QTest::newRow("700") << QSize(700, 800);
    QTest::newRow("1000") << QSize(1000, 700);
    QTest::newRow("1366") << QSize(1366, 768);
}

// The card shows whole across, its fields take typing and its button takes a click; the brand
// panel's slides are never cut.
void TestGiris::usableAtEveryWidth()
{
    QFETCH(QSize, size);
    AppFixture f({.windowSize = size, .demoFirm = true});
    Screen s = showSignIn(f);
    // The slides move only when the test says (a tick of the timer under load would move them while measured).
    s.widget->sliderTimer()->stop();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    auto *card = s.widget->findChild<QWidget *>(u"girisKarti"_s);
    QVERIFY(card && card->isVisible());
    // The layout may still be settling after the show, hence the polling. A card narrower than its
    // minimum hint would squeeze its contents.
    QTRY_VERIFY(card->width() >= card->minimumSizeHint().width());
    // This is a function and not a stored rectangle, so each poll measures the card where it is at
    // that moment.
    const auto cardArea = [&] { return QRect(card->mapTo(s.widget, QPoint(0, 0)), card->size()); };
    // On the desktop the card's shadow lies beneath it, around it, wherever the layout puts it.
    auto *shadow = s.widget->findChild<QWidget *>(u"kartGolgesi"_s);
    // The shadow comes with the desktop layout, as the slider does, so one must exist exactly when
    // the other does.
    QCOMPARE(shadow != nullptr, s.widget->slider() != nullptr);
    if (shadow) {
        QWidget *host = card->parentWidget();
        QTRY_VERIFY(shadow->isVisible() && shadow->geometry().contains(host->geometry()));
        // Qt paints siblings in the order of the child list, so the shadow has to come before the
        // card's host to lie beneath it.
        QVERIFY(host->parentWidget()->children().indexOf(shadow) < host->parentWidget()->children().indexOf(host));
    }
    QTRY_VERIFY2(cardArea().left() >= 0 && cardArea().right() < s.widget->width(),
                 qPrintable(u"card %1..%2 of %3"_s.arg(cardArea().left()).arg(cardArea().right()).arg(s.widget->width())));
    // Each of the card's parts lies within the card, at its full width.
    for (QWidget *part : {static_cast<QWidget *>(s.mail), static_cast<QWidget *>(s.password),
                          static_cast<QWidget *>(s.button), s.widget->findChild<QWidget *>(u"iletisimSatiri"_s)}) {
        // Mapping a part's rectangle into the card finds parts that stick out, and the width check
        // finds those that fit only because they were squeezed.
        QTRY_VERIFY2(card->rect().contains(QRect(part->mapTo(card, QPoint(0, 0)), part->size())), qPrintable(part->objectName()));
        QTRY_VERIFY(part->width() >= part->minimumSizeHint().width());
    }
    // Each of the brand panel's slides fits the pager, measured once it has come to rest in view.
    if (GirisSlider *slider = s.widget->slider()) {
        QWidget *pager = slider->findChild<QWidget *>(u"slidePager"_s);
        QString cut;
        // Polled until exactly one slide is visible. During the move from one to the next two are,
        // and their positions would tell nothing about the fit.
        const auto restsAndFits = [&] {
            int shown = 0;
            for (QWidget *slide : pager->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                shown += slide->isVisibleTo(pager) ? 1 : 0;
            if (shown != 1)
                return false; // between two slides
            cut.clear();
            // heightForWidth gives the height the wrapped text needs at its real width. Mapped to
            // the pager, its lower end must not pass the pager's bottom. cut keeps the label's
            // name for the failure message.
            for (QLabel *text : pager->findChildren<QLabel *>())
                if (text->isVisibleTo(pager) && text->wordWrap()
                    && text->mapTo(pager, QPoint(0, text->heightForWidth(text->width()))).y() > pager->height())
                    cut = text->objectName();
            return cut.isEmpty();
        };
        for (int i = 0; i < GirisSlider::slides().size(); ++i) {
            // The first slide is measured as it stands; each later one needs a tick to come into
            // view.
            if (i > 0)
                s.widget->sliderTick();
            QVERIFY2(waitUntil(restsAndFits), qPrintable(u"slide %1: %2"_s.arg(i).arg(cut)));
        }
    }
    // Scrolled to, the button is under the pointer where it is drawn.
    auto *scroll = qobject_cast<QScrollArea *>(s.widget->findChild<QScrollArea *>());
    QVERIFY(scroll);
    // In a low window the button can lie below the visible part of the scroll area, where a click
    // at its place would reach something else.
    scroll->ensureWidgetVisible(s.button);
    QTRY_VERIFY(scroll->viewport()->rect().contains(QRect(s.button->mapTo(scroll->viewport(), QPoint(0, 0)), s.button->size())));
    const QPoint centre = s.button->mapTo(&f.window(), s.button->rect().center());
    QWidget *hit = f.window().childAt(centre);
    // childAt() returns the innermost widget, which may be a child of the button, so that is
    // accepted as well.
    QVERIFY(hit == s.button || s.button->isAncestorOf(hit));
    QTest::keyClicks(s.mail, u"demo@vorlrezed.test"_s);
    QTest::keyClicks(s.password, u"demo1234"_s);
    QTest::mouseClick(s.button, Qt::LeftButton);
    QVERIFY(homeOpened(f));
}

void TestGiris::sliderComesBack()
{
    AppFixture f;
    Screen s = showSignIn(f);
    QCOMPARE(s.widget->sliderTimer()->interval(), 5000);
    QVERIFY(s.widget->sliderTimer()->isActive());
    // From here the test ticks (a tick of the timer under load would move the slides between its steps).
    s.widget->sliderTimer()->stop();
    GirisSlider *slider = s.widget->slider();
    QVERIFY(slider);
    QCOMPARE(GirisSlider::slides().size(), 6);
    // The starting page is read and not assumed, so the checks hold wherever the pager begins.
    const int start = slider->page();
    for (int i = 1; i <= 6; ++i) {
        s.widget->sliderTick();
        // With six slides the shown one is the count modulo 6, so the sixth tick is back at the
        // slide it started from.
        QCOMPARE(s.widget->currentSlide(), (start + i) % 6);
    }
    // page() goes on counting where currentSlide() wraps: after six ticks it is start + 6, not
    // start.
    QCOMPARE(slider->page(), start + 6);
    // Adding 5 modulo 6 steps back by one without going below zero: for slide 0 the other is slide
    // 5.
    const int shown = start % 6, other = (shown + 5) % 6;
    // The dots change width gradually, so this waits until the current one has grown to 28 and the
    // one just left has shrunk to 8.
    QVERIFY(waitUntil([&] { return slider->dotWidth(shown) == 28.0 && slider->dotWidth(other) == 8.0; }));
}

// Four type sizes and three widths give 12 rows, with names such as "19 px at 240".
void TestGiris::slideTextAsRichText_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("width");
    // The type sizes the slides take (19 scaled down, 13 at least) at widths of narrow and wide panels.
    for (const int pixels : {19, 17, 15, 13})
        for (const int width : {240, 457, 640})
            QTest::addRow("%d px at %d", pixels, width) << pixels << width;
}

// A slide's text is as high and drawn pixel for pixel as the rich-text label it stands for (a
// paragraph at a line height of 160 %), for every slide.
void TestGiris::slideTextAsRichText()
{
    QFETCH(int, pixels);
    QFETCH(int, width);
    // Only the height is set here; the width comes from the loop below. The text is partly
    // transparent, so both labels are drawn over the same black, and DrawChildren alone keeps the
    // widget's own background out of the picture.
    const auto drawn = [](QWidget &label, int height) {
        label.resize(label.width(), height);
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    for (const SlideData &slide : GirisSlider::slides()) {
        // The reference is parsed as HTML, so the slide's text is escaped for it, while
        // GirisSlaytMetni takes the text as it is.
        QLabel reference(u"<p style=\"line-height:160%\">"_s + slide.text.toHtmlEscaped() + u"</p>"_s);
        GirisSlaytMetni text(slide.text);
        for (QLabel *label : {&reference, static_cast<QLabel *>(&text)}) {
            label->setWordWrap(true);
            label->setFont(appFont(pixels));
            label->setAttribute(Qt::WA_TranslucentBackground);
            Theme::setTextRole(label, Theme::Role::onAccent, 0.75);
            // The height of 100 is only provisional; drawn sets the measured one before it
            // renders.
            label->resize(width, 100);
        }
        const int height = reference.heightForWidth(width);
        QCOMPARE(text.heightForWidth(width), height);
        // measure() gives the same height without a widget, so a size can be worked out before a
        // label exists. It must agree with the label, or slides would be cut or set too small.
        QCOMPARE(GirisSlaytMetni::measure(slide.text, text.font(), width), height);
        QCOMPARE(drawn(text, height), drawn(reference, height));
    }
}

void TestGiris::slideTypeLargestThatFits_data()
{
    QTest::addColumn<int>("width");
    // Widths on both sides of each step from one type size to the next, and a wide one.
    for (const int width : {240, 306, 307, 314, 315, 399, 400, 498, 499, 611, 612, 700})
        QTest::addRow("%d", width) << width;
}

// The slides take the largest type size (of 100, 90 .. 50 %) with which every slide, laid out as rich-text
// labels, fits the 460 px pager: at the next larger size one of them does not.
void TestGiris::slideTypeLargestThatFits()
{
    QFETCH(int, width);
    GirisSlider slider;
    slider.resize(width, slider.height());
    slider.show();
    (void)slider.grab(); // as drawn
    QLabel *title = slider.findChild<QLabel *>(u"slideBaslik"_s);
    QVERIFY(title);
    static constexpr double scales[] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5};
    // Works back from the title's pixel size to the scale in use. Going through appFont makes its
    // rounding count here as well: the size asked for is 38 at 1.0 and 34.2 at 0.9.
    const auto at = std::find_if(std::begin(scales), std::end(scales), [title](double scale) {
        return appFont(38 * scale, QFont::Black).pixelSize() == title->font().pixelSize();
    });
    QVERIFY(at != std::end(scales));
    // Adds up a slide as laid out: 56 + 28 + 16 = 100 px of fixed space plus the title and the
    // text. In a pager of 460 px that leaves 360 px for the two. The tallest slide decides,
    // because all slides share one size.
    const auto tallest = [width](double scale) {
        int most = 0;
        for (const SlideData &slide : GirisSlider::slides()) {
            QLabel heading(slide.title);
            heading.setWordWrap(true);
            heading.setFont(appFont(38 * scale, QFont::Black));
            QLabel text(u"<p style=\"line-height:160%\">"_s + slide.text.toHtmlEscaped() + u"</p>"_s);
            text.setWordWrap(true);
            // The text stops shrinking at 13: at a scale of 0.7 it is 13.3, but 0.6 would give
            // 11.4. From there on only the title gets smaller.
            text.setFont(appFont(std::max(13.0, 19 * scale)));
            most = std::max(most, 56 + 28 + heading.heightForWidth(width) + 16 + text.heightForWidth(width));
        }
        return most;
    };
    // At the smallest scale there is nothing left to fall back on, so a fit is not demanded there.
    if (at != std::end(scales) - 1)
        QVERIFY2(tallest(*at) <= 460, qPrintable(QString::number(tallest(*at))));
    // The scales run downwards, so the entry before is the next larger one. At 1.0 there is none
    // to compare with.
    if (at != std::begin(scales))
        QVERIFY2(tallest(*(at - 1)) > 460, qPrintable(QString::number(tallest(*(at - 1)))));
}

void TestGiris::contactRow()
{
    AppFixture f;
    Screen s = showSignIn(f);
    // The buttons carry their tooltip as object name, so one string finds and checks them. A
    // failed check leaves only this lambda: the test is marked as failed but goes on with the next
    // button.
    auto click = [&](const QString &tip) {
        auto *b = s.widget->findChild<QToolButton *>(tip);
        QVERIFY2(b, qPrintable(tip));
        QCOMPARE(b->toolTip(), tip);
        b->click();
    };
    click(u"Ara"_s);
    click(u"WhatsApp"_s);
    click(u"Yapay Zeka Asistanı"_s);
    // The list keeps the order of the clicks, and the last two buttons open the same address.
    QCOMPARE(f.links().opened, (QList<QUrl>{QUrl(u"tel:+902120000000"_s), QUrl(u"https://destek.vorlrezed.test"_s),
                                             QUrl(u"https://destek.vorlrezed.test"_s)}));
    // A link the system cannot open is ignored without a message.
    f.links().opened.clear();
    f.links().openable = false;
    click(u"Ara"_s);
    click(u"WhatsApp"_s);
    QVERIFY(f.links().opened.isEmpty());
    QCOMPARE(f.overlayCount(), 0);
    QCOMPARE(f.navigator().routes().size(), 1);
    // Only the button's presence is checked here; updateCheckOnceAtATime presses it.
    QVERIFY(s.widget->findChild<QToolButton *>(u"Güncelle"_s));
}

// "Güncelle" pressed again while its check runs starts no second check.
void TestGiris::updateCheckOnceAtATime()
{
    AppFixture f;
    servis::UpdateSource source(f.service());
    source.setLastModified("Mon, 01 Dec 2025 10:00:00 GMT");
    // The settings are read, changed and set again as a whole, so the other values stay as they
    // were. This happens before the screen is shown.
    InstallationSettings settings = InstallationSettings::get();
    settings.guncellemeAdres = source.address();
    InstallationSettings::set(settings);
    WindowsGuncelleme::setLoopbackHttpAllowed(true);
    // The permission is static and would outlast this test, so the guard withdraws it even when a
    // check returns early.
    const auto restore = qScopeGuard([] { WindowsGuncelleme::setLoopbackHttpAllowed(false); });
    Screen s = showSignIn(f);
    auto *b = s.widget->findChild<QToolButton *>(u"Güncelle"_s);
    QVERIFY(b);
    // The two clicks follow each other with no event loop in between, so the second comes while
    // the first check is still under way.
    b->click();
    b->click();
    QVERIFY(f.waitForTitle(u"Güncelleme"_s));
    // Requests for the source's log tell how many checks ran: one for the two clicks.
    QCOMPARE(f.service().requests(source.logPath()).size(), 1);
    QVERIFY(f.press(u"Hayır"_s));
    QVERIFY(waitUntil([&] { return f.navigator().routes().size() == 1; }));
    // Declined: the check is over and the button starts a new one.
    b->click();
    QVERIFY(f.waitForTitle(u"Güncelleme"_s));
    // The count covers the whole test: one request from the first check and one from this.
    QCOMPARE(f.service().requests(source.logPath()).size(), 2);
    QVERIFY(f.press(u"Hayır"_s));
}

void TestGiris::footer()
{
    AppFixture f;
    InstallationSettings settings = InstallationSettings::get();
    settings.saticiWeb = u"https://www.vorlrezed.test"_s;
    // The footer puts the year in place of {yil}; the rest of the text is shown as given.
    settings.saticiAltBilgi = u"© {yil} vorl_rezed ön muhasebe"_s;
    InstallationSettings::set(settings);
    Screen s = showSignIn(f);
    auto *footer = s.widget->findChild<QLabel *>(u"altBilgi"_s);
    QCOMPARE(footer->text(), u"© 2026 vorl_rezed ön muhasebe"_s);
    QTest::mouseClick(footer, Qt::LeftButton);
    // The link may be opened a little after the click, so the list is polled.
    QVERIFY(waitUntil([&] { return !f.links().opened.isEmpty(); }));
    QCOMPARE(f.links().opened.first(), QUrl(u"https://www.vorlrezed.test"_s));
    QCOMPARE(f.navigator().routes().size(), 1); // no confirmation question
}

// ---- password reset -------------------------------------------------------------------------

// The background the program shows is the picture of its file, decoded.
void TestGiris::backgroundPixels()
{
    const QImage decoded(QStringLiteral(VORL_BACKGROUND_JPG));
    // Two null images compare equal, so a file that failed to load has to be caught first.
    QVERIFY(!decoded.isNull());
    QCOMPARE(GirisWidget::backgroundPicture().result(), decoded);
}

// The sign-in draws every pixel of its area, and its panels every pixel of theirs (the picture under them
// and their layers over it): neither the route's surface beneath the sign-in nor the picture beneath the
// panels is painted first.
void TestGiris::nothingPaintedBeneath()
{
    AppFixture f({ .windowSize = QSize(1350, 720) });
    const Screen s = showSignIn(f);
    QWidget *surface = f.top()->findChild<QWidget *>(u"routeSurface"_s);
    QWidget *brand = s.widget->findChild<QWidget *>(u"markaPaneli"_s);
    QVERIFY(surface && surface->isVisible() && brand && brand->isVisible());
    // The filters are installed after the screen is shown, so earlier paints are not counted. The
    // counters go before the fixture does, and Qt drops a destroyed filter from the objects it
    // watched.
    PaintCounter beneath, signIn, panel;
    surface->installEventFilter(&beneath);
    s.widget->installEventFilter(&signIn);
    brand->installEventFilter(&panel);
    // One grab makes the window paint everything once. The panel must then count exactly one
    // paint, and the widgets it covers none.
    QVERIFY(!s.widget->window()->grab().isNull());
    QCOMPARE(panel.paints, 1);
    QCOMPARE(signIn.paints, 0);
    QCOMPARE(beneath.paints, 0);
}

void TestGiris::panelsDrawnAheadAsOverThePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << QSize(1350, 720);
    QTest::newRow("narrow") << QSize(600, 800);
}

// The panels drawn ahead on workers (the picture under them and their layers over it) show the same
// pixels as the panels drawn over the picture.
void TestGiris::panelsDrawnAheadAsOverThePicture()
{
    QFETCH(QSize, size);
    // The switch is static, so the guard turns it on again for the tests that follow, even after a
    // failed check.
    const auto restore = qScopeGuard([] { GirisWidget::setPanelsDrawnAhead(true); });
    QImage screens[2];
    for (const bool ahead : { true, false }) {
        // Must be set before the screen is built. Each pass has a fixture of its own, so no panel
        // drawn one way is left for the other: index 0 holds the panels drawn ahead, index 1 those
        // drawn over the picture.
        GirisWidget::setPanelsDrawnAhead(ahead);
        AppFixture f({ .windowSize = size });
        const Screen s = showSignIn(f);
        screens[ahead ? 0 : 1] = s.widget->window()->grab().toImage();
    }
    QVERIFY(!screens[0].isNull());
    QCOMPARE(screens[0].size(), screens[1].size());
    QVERIFY(screens[0] == screens[1]);
}

// A panel repainted in part changes only that part of the window: what lies over the panel elsewhere is
// not repainted and stays.
void TestGiris::panelRepaintedInPart()
{
    AppFixture f({ .windowSize = QSize(1350, 720) });
    const Screen s = showSignIn(f);
    QWidget *brand = s.widget->findChild<QWidget *>(u"markaPaneli"_s);
    QVERIFY(brand && brand->isVisible());
    QWidget *window = s.widget->window();
    // Reads the pixels on the display and not a fresh drawing, since damage outside the repainted
    // strip would be seen only there.
    const auto shown = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
    QVERIFY(waitUntil([&] { return !shown().isNull(); }));
    const QImage before = shown();
    // repaint() paints at once, without waiting for the event loop. The strip is 300 px high,
    // starts at y = 120 and spans the panel's width, which leaves areas above and below that must
    // stay as they are.
    brand->repaint(QRect(0, 120, brand->width(), 300));
    const QImage after = shown();
    QVERIFY(!after.isNull());
    QVERIFY(after == before);
    // Equal pictures before and after could both be wrong, so the display is also compared with a
    // full fresh drawing.
    QCOMPARE(after.convertToFormat(QImage::Format_RGB32), window->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// At 1350 the title keeps its full size; at 1000 the panel is too narrow for that and the title
// must already be smaller in its first frame.
void TestGiris::slidesFirstDrawnInTheSizeThatFits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("wide") << 1350 << false;
    QTest::newRow("narrow panel") << 1000 << true;
}

// The slides' type size is measured on a worker while the screen is laid out; the first frame already
// draws the slide's title in the size that fits, laid out in it.
void TestGiris::slidesFirstDrawnInTheSizeThatFits()
{
    QFETCH(int, width);
    QFETCH(bool, smaller);
    class FirstPaint : public QObject {
    public:
        int pixels = 0;
        QSize size;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Only the first paint of a title is kept, as pixels is no longer 0 afterwards. The
            // widget is recognised by its object name, since the filter sees events of the whole
            // application.
            if (event->type() == QEvent::Paint && !pixels && watched->objectName() == u"slideBaslik"_s) {
                auto *title = static_cast<QWidget *>(watched);
                pixels = title->font().pixelSize();
                size = title->size();
            }
            return false;
        }
    } first;
    AppFixture f({.windowSize = QSize(width, 720)});
    // The title does not exist yet when the watching has to begin, so the filter goes on the
    // application and not on the label.
    qApp->installEventFilter(&first);
    const auto remove = qScopeGuard([&first] { qApp->removeEventFilter(&first); });
    const Screen s = showSignIn(f);
    QTRY_VERIFY(first.pixels > 0);
    QLabel *title = s.widget->findChild<QLabel *>(u"slideBaslik"_s);
    QVERIFY(title);
    QCoreApplication::processEvents();
    // Events have been handled since the first paint, so a later correction of the size would show
    // here as a difference, which a user would see as a jump.
    QCOMPARE(first.pixels, title->font().pixelSize());
    QCOMPARE(first.size, title->size());
    // The full title size is 38. The narrow row must have gone below it and the wide one must not.
    QCOMPARE(first.pixels < appFont(38, QFont::Black).pixelSize(), smaller);
}

// An empty error means the address is accepted. Spaces at either end are refused rather than
// trimmed, and so are letters outside ASCII and a plus sign. There must be one at sign and a dot
// in the part after it, and one letter after that dot is enough.
void TestGiris::addressPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString invalid = u"Geçerli bir e-posta girin"_s;
    QTest::newRow("empty") << QString() << u"E-posta zorunludur"_s;
    QTest::newRow("plain") << u"ali.veli@firma.com.tr"_s << QString();
    QTest::newRow("underscore and dash") << u"a_b-c@x-y.io"_s << QString();
    QTest::newRow("leading space") << u" ali@firma.com"_s << invalid;
    QTest::newRow("trailing space") << u"ali@firma.com "_s << invalid;
    QTest::newRow("turkish letter") << u"çiğdem@firma.com"_s << invalid;
    QTest::newRow("dotless i") << u"ali@fırma.com"_s << invalid;
    QTest::newRow("no dot after at") << u"ali@firma"_s << invalid;
    QTest::newRow("nothing after last dot") << u"ali@firma."_s << invalid;
    QTest::newRow("no at") << u"ali.firma.com"_s << invalid;
    QTest::newRow("two ats") << u"a@b@c.com"_s << invalid;
    QTest::newRow("plus sign") << u"ali+1@firma.com"_s << invalid;
    QTest::newRow("one letter after dot") << u"a@b.c"_s << QString();
}

void TestGiris::addressPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QCOMPARE(SifremiUnuttumSayfasi::emailHatasi(text), error);
}

void TestGiris::resetAnswers_data()
{
    QTest::addColumn<QString>("answer");  // JSON envelope, or "500" / "401"
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("clientAlert");
    QTest::addColumn<QString>("snack");
    // Code 0 alone counts as sent; the answer needs neither a message nor an object.
    QTest::newRow("code 0, empty object") << uR"({"resultCode":0})"_s << true << false << QString();
    QTest::newRow("other code") << uR"({"resultCode":1,"resultMessage":"Geçersiz istek."})"_s << false << false
                                << u"Bir hata oluştu, lütfen tekrar deneyin."_s;
    QTest::newRow("status 500") << u"500"_s << false << true << u"Bağlantı hatası."_s;
    // Both status errors end in the same snack, but only 500 also brings up the alert.
    QTest::newRow("status 401") << u"401"_s << false << false << u"Bağlantı hatası."_s;
}

void TestGiris::resetAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, sent);
    QFETCH(bool, clientAlert);
    QFETCH(QString, snack);
    AppFixture f;
    auto &svc = f.service();
    if (answer == u"500"_s || answer == u"401"_s)
        svc.fail(resetPath, servis::Reply::error(answer.toInt(), "Service unavailable"));
    else
        svc.on(resetPath, [answer](const servis::Request &) {
            // Holding the answer back for 200 ms keeps the page in its sending state for the
            // checks below.
            return servis::Reply::json(*json::parse(answer.toUtf8())).delayed(200);
        });
    auto *page = new SifremiUnuttumSayfasi;
    f.showPage(page);

    // Invalid text: nothing is sent.
    QTest::keyClicks(page->emailEdit(), u"ali@firma"_s);
    QTest::mouseClick(page->findChild<QPushButton *>(u"gonder"_s), Qt::LeftButton);
    QCOMPARE(page->hataMetni(), u"Geçerli bir e-posta girin"_s);
    QVERIFY(!page->gonderiliyor());

    // setText replaces the refused address whole, and the next press must clear the old error.
    page->emailEdit()->setText(u"ali@firma.com"_s);
    auto *button = page->findChild<BusyButton *>(u"gonder"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(page->hataMetni().isEmpty());
    QVERIFY(page->gonderiliyor());
    QVERIFY(!button->isEnabled());
    button->click(); // a second press while sending sends nothing more
    if (clientAlert) {
        QVERIFY(f.waitForTitle(u"Uyarı"_s));
        QVERIFY(f.press(u"Tamam"_s));
    }
    QVERIFY(waitUntil([&] { return !page->gonderiliyor(); }));
    // One request in all: neither the invalid address nor the second press sent anything.
    QCOMPARE(svc.requests(resetPath).size(), 1);
    // The body is compared byte for byte, so the names, their order and the spacing all count.
    QCOMPARE(svc.lastRequest(resetPath).body,
             QByteArray(R"({"emailaddr":"ali@firma.com","xKey":"test-istemci-anahtari"})"));
    QCOMPARE(page->gonderildi(), sent);
    QCOMPARE(page->findChild<QWidget *>(u"basariEkrani"_s)->isVisible(), sent);
    if (!snack.isEmpty()) {
        QVERIFY(f.waitForSnack(QString(), snack));
        QCOMPARE(f.snacks().last().color, NuvDialogs::red);
        // After a failure the address stays in its field, so the user can try again without typing
        // it.
        QCOMPARE(page->emailEdit()->text(), u"ali@firma.com"_s);
    }
    QVERIFY(f.waitForNoOverlay());
}

void TestGiris::resetFromSignIn()
{
    AppFixture f({.demoFirm = true});
    Screen s = showSignIn(f);
    auto *link = s.widget->findChild<QLabel *>(u"sifremiUnuttum"_s);
    QTest::mouseClick(link, Qt::LeftButton);
    // The reset page opens as a route of its own above the sign-in, so it is recognised by its
    // content and not by a title.
    Route *modal = f.waitForTop([](Route *r) { return qobject_cast<SifremiUnuttumSayfasi *>(r->content()); });
    QVERIFY(modal);
    QCOMPARE(modal->kind(), Route::Kind::Modal);
    auto *page = qobject_cast<SifremiUnuttumSayfasi *>(modal->content());
    // The demo firm's stand-in accepts its own client key.
    InstallationSettings settings = InstallationSettings::get();
    // The key is set with the page already open, and the reset still succeeds, so the page takes
    // it when it sends and not when it is built.
    settings.sifreSifirlamaAnahtar = f.service().store().clientKey();
    InstallationSettings::set(settings);
    page->emailEdit()->setText(u"demo@vorlrezed.test"_s);
    page->findChild<QPushButton *>(u"gonder"_s)->click();
    QVERIFY(waitUntil([&] { return page->gonderildi(); }));
    QVERIFY(f.waitForNoOverlay());
    page->findChild<QPushButton *>(u"girisSayfasinaDon"_s)->click();
    QVERIFY(waitUntil([&] { return modal->isPopped(); }));

    // A fresh page each time; "geri dön" closes it.
    QTest::mouseClick(link, Qt::LeftButton);
    // The first route is popped, so both the route and the page have to be fetched again.
    modal = f.waitForTop([](Route *r) { return qobject_cast<SifremiUnuttumSayfasi *>(r->content()); });
    QVERIFY(modal);
    page = qobject_cast<SifremiUnuttumSayfasi *>(modal->content());
    // The address typed on the first page is not carried over.
    QVERIFY(page->emailEdit()->text().isEmpty());
    QTest::mouseClick(page->findChild<QLabel *>(u"geriDon"_s), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return modal->isPopped(); }));
}

// Every text a widget shows: labels (rich text included) and button captions, joined by line breaks.
static QString shownTexts(QWidget *root)
{
    QStringList texts;
    // Hidden widgets are included. captions depends on that, because it reads the success view
    // while the form is the one on display.
    for (QLabel *l : root->findChildren<QLabel *>())
        texts << l->text();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        texts << b->text();
    return texts.join(u'\n');
}

void TestGiris::captions_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << 1280;
    QTest::newRow("mobile") << 600;
}

void TestGiris::captions()
{
    QFETCH(int, width);
    AppFixture f({.windowSize = QSize(width, 800)});
    Screen s = showSignIn(f);
    const QString shown = shownTexts(s.widget);
    for (const QString &caption : {u"Devam etmek için hesap bilgilerinizi girin."_s, u"Güvenli bağlantı ile korunmaktadır"_s,
             u"Mail Adresiniz"_s, u"Şifreniz"_s, u"Beni hatırla"_s, u"Şifremi unuttum"_s, u"Giriş yap"_s})
        QVERIFY2(shown.contains(caption), qPrintable(caption));
    // The bullets here are the placeholder of an empty field. Hiding what is typed is the work of
    // the echo mode, checked next.
    QCOMPARE(s.password->placeholderText(), u"••••••••"_s);
    QCOMPARE(s.password->echoMode(), QLineEdit::Password);

    // The password-reset page, its form view and its success view.
    auto *page = new SifremiUnuttumSayfasi;
    f.showPage(page);
    const QString form = shownTexts(page->findChild<QWidget *>(u"formEkrani"_s));
    // Captions must match to the character: the line break inside the second one and the space
    // that separates the closing sentence from its link.
    for (const QString &caption : {u"Şifreni mi unuttun?"_s, u"E-posta adresini gir, sıfırlama\nbağlantısı gönderelim."_s,
             u"Sıfırlama bağlantısı gönder"_s, u"Giriş sayfasına "_s, u"geri dön"_s})
        QVERIFY2(form.contains(caption), qPrintable(caption));
    const QString success = shownTexts(page->findChild<QWidget *>(u"basariEkrani"_s));
    for (const QString &caption : {u"E-posta gönderildi!"_s, u"Gelen kutunu kontrol et..."_s, u"Giriş sayfasına dön"_s})
        QVERIFY2(success.contains(caption), qPrintable(caption));
}

// QTEST_MAIN only defines main(), so a test defined below it still runs; its slot is declared in
// the class.
QTEST_MAIN(TestGiris)
void TestGiris::wrappedLabelHeights_data()
{
    // "none" covers asking again with nothing changed. Each other word alters one thing the height
    // depends on.
    QTest::addColumn<QString>("change");
    for (const char *change : { "none", "text", "font", "margins", "indent", "style" })
        QTest::newRow(change) << QString::fromLatin1(change);
}

// The card's wrapped line answers every width as a label does, asked again and after a change to what
// it is measured with.
void TestGiris::wrappedLabelHeights()
{
    QFETCH(QString, change);
    const QString text = u"Devam etmek için hesap bilgilerinizi girin."_s;
    WrappedLabel cached(text);
    QLabel plain(text);
    plain.setWordWrap(true);
    for (QLabel *label : { static_cast<QLabel *>(&cached), &plain })
        label->setFont(appFont(14));
    // The range goes from 0, through widths that break the line several times, to 2000, where it
    // fits on one line.
    const QList<int> widths = { 0, 40, 120, 180, 300, 376, 420, 434, 720, 2000 };
    // This first round gives the label heights that it could keep. Without it, the comparison
    // after the change could not reveal an outdated one.
    for (const int width : widths)
        (void)cached.heightForWidth(width);
    // Both labels get the same change, so the plain one gives the right height for the new state.
    for (QLabel *label : { static_cast<QLabel *>(&cached), &plain }) {
        if (change == u"text")
            label->setText(text + u" "_s + text);
        else if (change == u"font")
            label->setFont(appFont(24, QFont::Bold));
        else if (change == u"margins")
            label->setContentsMargins(30, 0, 30, 0);
        else if (change == u"indent")
            label->setIndent(40);
        else if (change == u"style") {
            label->setStyleSheet(u"QLabel { font-size: 30px; }"_s);
            // The labels are not shown, and a style sheet otherwise takes effect only when a
            // widget is polished, so that is done here before measuring.
            label->ensurePolished();
        }
    }
    for (const int width : widths)
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
}

#include "tst_giris.moc"
