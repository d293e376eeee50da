/*
 * Drives the route stack, and the dialogs, snack bars, date pickers and link launching that go
 * through it, with real widgets in a window that AppFixture provides. The usual course of a test
 * is to start a call that returns a task, wait until its route or bar appears, act on that with
 * clicks, keys or button captions, and then check that the task ends with the expected value. The
 * task is kept in a local while the event loop runs, because the call returns before the user has
 * answered. The application font and the navigator's animation switch outlive a single test, so
 * the tests that change them put them back.
 */
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.provider.h"
#include "library/classes/ortak.h"
#include "library/classes/snack.bar.h"
#include "library/components/icons.h"
#include "support/fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {
// A page that builds a layout of its own for narrow and for wide sizes, as it is resized, the way the
// sign-in and home screens do: one filled part, red when wide and blue when narrow.
class SwitchingPage : public QWidget {
public:
    // Null until the first resize event; a child of the page, so the page owns it, and replaced
    // whenever the width crosses 700.
    QWidget *part = nullptr;
    // Used for painting and for the expected pixel in the test, so both follow the same rule.
    static QColor colour(bool wide) { return wide ? QColor(Qt::red) : QColor(Qt::blue); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const bool wide = width() >= 700;
        // Rebuilds on the first event and when the width crosses the limit: from 600 to 1440 the
        // blue part is deleted and a red one made, while from 1440 to 1500 the part stays and
        // merely takes the new geometry.
        if (!part || part->property("wide").toBool() != wide) {
            delete part;
            part = new QWidget(this);
            part->setProperty("wide", wide);
            // A plain child widget does not paint its own palette's window colour unless this is
            // set.
            part->setAutoFillBackground(true);
            QPalette palette = part->palette();
            palette.setColor(QPalette::Window, colour(wide));
            part->setPalette(palette);
            // A child made under a parent that is already visible stays hidden until it is shown;
            // under a hidden page it appears together with the page.
            if (isVisible())
                part->show();
        }
        // No layout manages the part, so it has to be stretched by hand on every resize, not just
        // after a rebuild.
        part->setGeometry(rect());
    }
};

// Sets the flag once the wait for the bar is over, which lets a test see the coroutine resume. The
// flag is written through a pointer, so it must live as long as the wait does.
QCoro::Task<void> showAndMark(bool *closed)
{
    co_await NuvDialogs::showSnackBar(u"Bir"_s, u"ilk"_s, std::nullopt, 3'600'000); // far past any wait
    *closed = true;
}
} // namespace

// Lets the enums travel as QVariant values in the test tables, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(ModalSizeType)
Q_DECLARE_METATYPE(ScreenMode)

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared; one whose name ends in _data is not
    // a test but fills the rows for the test of the same name.
    void modalSizes_data();
    void modalSizes();
    void modalClosedOutsideGivesNothing();
    void dialogFollowsItsContent();
    void alertResults_data();
    void alertResults();
    void alertMessageCopies();
    void titlesUnderTheProgramsFont();
    void snackBarReplacesPrevious();
    void snackBarParts_data();
    void snackBarParts();
    void snackBarWholeMessage_data();
    void snackBarWholeMessage();
    void snackBarWaitEndsWithWindow();
    void datePicker();
    void datePickerRange();
    void lowerRoutesTakeNoKeys();
    void firstPageShowsAtOnce();
    void pageShownAgainIsLaidOutAndDrawn_data();
    void pageShownAgainIsLaidOutAndDrawn();
    void windowAsWideAsTheShownPageNeeds();
    void delayedRouteHoldsInputUntilDrawn();
    void delayedRouteStaysUnderLaterRoutes();
    void screenMode_data();
    void screenMode();
    void launch_data();
    void launch();
};

// The expected surface is the window less its margins: for big at 1400x900, 155 at the left and
// right leaves 1090 and 75 at the top and bottom leaves 750. One pixel narrower, big has no
// margins at all.
void TestNavigator::modalSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<ModalSizeType>("type");
    QTest::addColumn<QRect>("surface");
    QTest::newRow("big at 1400") << QSize(1400, 900) << ModalSizeType::big << QRect(155, 75, 1400 - 310, 900 - 150);
    QTest::newRow("big at 1399 fills") << QSize(1399, 900) << ModalSizeType::big << QRect(0, 0, 1399, 900);
    QTest::newRow("small 2100x1200") << QSize(2100, 1200) << ModalSizeType::small << QRect(700, 300, 700, 600);
    QTest::newRow("long") << QSize(2000, 1000) << ModalSizeType::long_ << QRect(500, 50, 1000, 900);
    QTest::newRow("full at any width") << QSize(2000, 1000) << ModalSizeType::full << QRect(0, 0, 2000, 1000);
}

void TestNavigator::modalSizes()
{
    QFETCH(QSize, window);
    QFETCH(ModalSizeType, type);
    QFETCH(QRect, surface);
    AppFixture app({.windowSize = window});
    QCOMPARE(app.navigator().size(), window);
    auto *page = new QWidget;
    auto task = NuvDialogs::showPageInModal(page, type);
    // The call has returned while the modal is still open, so its route is picked from the stack
    // by its kind.
    Route *route = app.waitForTop([](Route *r) { return r->kind() == Route::Kind::Modal; });
    QVERIFY(route);
    QCOMPARE(route->surfaceRect(), surface);
    // Corners are rounded when some of the window shows around the surface, and square when the
    // surface fills it.
    QCOMPARE(route->cornerRadius(), surface.size() == window ? 0 : 12);
    // Resizing afterwards keeps the margins fixed when it opened.
    app.resize(window + QSize(200, 0));
    // The expected insets are computed from the opening size. The row opened at 1399 is now 1599
    // wide, where a newly opened big modal would get margins, so insets worked out again on resize
    // would fail here.
    QCOMPARE(route->insets(), NuvDialogs::modalInsets(window, type));
    // Pops the route that holds this page; the value given here becomes the result of the waiting
    // task.
    Navigator::popRouteOf(page, 42);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task).toInt(), 42);
}

// A modal closed by a click beside its surface ends its task with an invalid QVariant, so a caller
// can tell this from a page that returned a value.
void TestNavigator::modalClosedOutsideGivesNothing()
{
    AppFixture app({.windowSize = QSize(1600, 1000)});
    auto task = NuvDialogs::showPageInModal(new QWidget, ModalSizeType::small);
    Route *route = app.waitForTop([](Route *) { return true; });
    QVERIFY(route);
    // The route covers more than its surface, so a point near its corner falls in the margin that
    // a small modal leaves in this window.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    VERIFY_ENDED(task);
    QVERIFY(!QCoro::waitFor(task).isValid());
    QCOMPARE(app.navigator().routes().size(), 0);
}

// A dialog whose content grows after it opened (its rows came from the service) takes the new size.
void TestNavigator::dialogFollowsItsContent()
{
    AppFixture app({ .windowSize = QSize(1200, 900) });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(new QLabel(u"Yükleniyor"_s));
    Route *route = app.navigator().push(new Route(Route::Kind::Dialog, content));
    // Waits for the first layout to settle; a height read earlier would make the growth measured
    // below meaningless.
    QVERIFY(waitUntil([&] { return content->isVisible() && content->height() == route->surfaceRect().height(); }));
    const int before = content->height();
    for (int i = 0; i < 5; ++i) {
        auto *row = new QWidget;
        row->setFixedHeight(40);
        column->addWidget(row);
    }
    // Five rows of 40 add at least 200 pixels; the layout's spacing may add more, hence no exact
    // match.
    QVERIFY(waitUntil([&] { return content->height() >= before + 5 * 40; }));
    QCOMPARE(content->height(), route->surfaceRect().height());
    route->pop();
}

// A plain alert has one button and gives true; a confirmation has two, the refusing one first, and
// gives true for Evet alone.
void TestNavigator::alertResults_data()
{
    QTest::addColumn<bool>("isConfirm");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("result");
    QTest::newRow("alert, Tamam") << false << QStringList{u"Tamam"_s} << u"Tamam"_s << true;
    QTest::newRow("confirm, Evet") << true << QStringList{u"Hayır"_s, u"Evet"_s} << u"Evet"_s << true;
    QTest::newRow("confirm, Hayır") << true << QStringList{u"Hayır"_s, u"Evet"_s} << u"Hayır"_s << false;
}

void TestNavigator::alertResults()
{
    QFETCH(bool, isConfirm);
    QFETCH(QStringList, captions);
    QFETCH(QString, press);
    QFETCH(bool, result);
    AppFixture app;
    auto task = NuvDialogs::showAlert(u"Başlık"_s, u"İleti"_s, isConfirm);
    Route *alert = app.waitForTitle(u"Başlık"_s);
    QVERIFY(alert);
    QCOMPARE(alert->buttonCaptions(), captions);
    // Not closed by a tap outside it.
    QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(app.top(), alert);
    QVERIFY(alert->pressButton(press));
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), result);
}

// A click on the message puts its text on the clipboard and announces it in a snack bar. The alert
// stays open meanwhile, so its own button still has to end the task.
void TestNavigator::alertMessageCopies()
{
    AppFixture app;
    auto task = NuvDialogs::showAlert(u"Hata"_s, u"ayrıntı 42"_s);
    Route *alert = app.waitForTitle(u"Hata"_s);
    QVERIFY(alert);
    auto *message = alert->findChild<QLabel *>(u"alertMessage"_s);
    QVERIFY(message);
    QTest::mouseClick(message, Qt::LeftButton);
    QCOMPARE(app.clipboard().text(), u"ayrıntı 42"_s);
    QVERIFY(app.waitForSnack(u"Pano"_s, u"Panoya Kopyalandı."_s));
    alert->pressButton(u"Tamam"_s);
    VERIFY_ENDED(task);
    QVERIFY(QCoro::waitFor(task));
}

// Under the program's font, which is sized in pixels, the alert's and the design chooser's titles are
// larger than it, and no font is made with a size below one on the way.
void TestNavigator::titlesUnderTheProgramsFont()
{
    const QFont before = QApplication::font();
    QApplication::setFont(appFont(14));
    // The font belongs to the whole application, and a failing check returns from the function
    // early, so the guard restores it on every way out.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    // A font sized in pixels reports a point size of -1. A title size derived from that could be
    // set below one, which Qt answers with a QFont warning, and this turns the warning into a
    // failure.
    QTest::failOnWarning(QRegularExpression(u"^QFont::"_s));
    AppFixture app;
    auto alert = NuvDialogs::showAlert(u"Başlık"_s, u"İleti"_s);
    Route *route = app.waitForTitle(u"Başlık"_s);
    QVERIFY(route);
    QCOMPARE(route->findChild<QLabel *>(u"alertTitle"_s)->font().pixelSize(), 22);
    QVERIFY(route->pressButton(u"Tamam"_s));
    VERIFY_FLOW_ENDS(alert);

    JsonObject answer;
    answer["resultObject"] = JsonArray { JsonObject { { "id", 1 } }, JsonObject { { "id", 2 } } };
    // The answer is in place before the chooser is started, since the chooser's request may go out
    // during that call.
    app.service().answer(u"/Tanimlar/TasarimListele"_s, answer);
    auto chooser = Ortak().tasarimGet(3);
    route = app.waitForTitle(u"Tasarım Seç"_s);
    QVERIFY(route);
    const QList<QLabel *> labels = route->findChildren<QLabel *>();
    // The chooser's title is looked up by its text, where the alert's title was found by object
    // name.
    const auto title = std::find_if(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == u"Tasarım Seç"_s; });
    QVERIFY(title != labels.end());
    QCOMPARE((*title)->font().pixelSize(), 20);
    // Closed without a choice; the flow must still come to its end.
    route->pop();
    VERIFY_FLOW_ENDS(chooser);
}

void TestNavigator::snackBarReplacesPrevious()
{
    AppFixture app;
    bool firstClosed = false;
    auto first = showAndMark(&firstClosed);
    // The call has come back while the coroutine is suspended in its wait, with the bar already
    // up.
    QVERIFY(!firstClosed);
    // A guarded pointer, because the bar may be deleted once it is dismissed; the check further
    // down accepts either a null pointer or a closed bar.
    QPointer<SnackBar> firstBar = SnackBar::current();
    QCOMPARE(firstBar->title(), u"Bir"_s);
    // The first bar was given no colour, so this is the default one.
    QCOMPARE(SnackBar::current()->color(), NuvDialogs::blue);
    auto second = NuvDialogs::showSnackBar(u"İki"_s, u"ikinci"_s, NuvDialogs::red, 50);
    // The first is dismissed at once, without waiting for its time; the second is read before an event
    // can end its 50 ms.
    QVERIFY(!firstBar || firstBar->isClosed());
    QCOMPARE(SnackBar::current()->title(), u"İki"_s);
    QCOMPARE(SnackBar::current()->color(), NuvDialogs::red);
    // The coroutine waiting on the first bar resumes although that bar's time has hardly begun to
    // run.
    QVERIFY(waitUntil([&] { return firstClosed; }));
    VERIFY_FLOW_ENDS(second);
    // The second bar left by itself when its 50 ms were over.
    QVERIFY(!SnackBar::current());
}

void TestNavigator::snackBarWaitEndsWithWindow()
{
    AppFixture app;
    bool closed = false;
    auto wait = showAndMark(&closed);
    QVERIFY(SnackBar::current());
    // Takes the window away while the coroutine is still suspended, with nearly an hour left on
    // its timer.
    app.closeWindow();
    // The bar went with the window; its wait ends instead of holding its frame for ever.
    QVERIFY(waitUntil([&] { return closed; }));
    QVERIFY(wait.isReady());
    QVERIFY(!SnackBar::current());
}

// The title label depends on the title and the divider on the message: a bar with a title alone
// has no divider, one with a message alone still has it.
void TestNavigator::snackBarParts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("titleShown");
    QTest::addColumn<bool>("divider");
    QTest::newRow("message only") << QString() << u"ileti"_s << false << true;
    QTest::newRow("title only") << u"Başlık"_s << QString() << true << false;
    QTest::newRow("both") << u"Başlık"_s << u"ileti"_s << true << true;
}

void TestNavigator::snackBarParts()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, titleShown);
    QFETCH(bool, divider);
    AppFixture app;
    // The returned task is not kept; the bar is reached as the current one and dismissed at the
    // end of the test.
    NuvDialogs::showSnackBar(title, message);
    SnackBar *bar = SnackBar::current();
    QVERIFY(bar);
    // An empty title means that no label is made, not that one is hidden.
    QCOMPARE(bar->findChild<QLabel *>(u"snackTitle"_s) != nullptr, titleShown);
    QCOMPARE(bar->hasDivider(), divider);
    QVERIFY(bar->isVisible());
    bar->dismiss();
}

// A message of two lines is shown on two as the bar first appears; one shown until closed shows all
// of a longer one, and stays.
void TestNavigator::snackBarWholeMessage_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("words"); // of the message
    QTest::addColumn<int>("lines"); // it is shown on, at least
    QTest::newRow("two lines, timed") << 1000 << 14 << 2;
    // The duration for a bar that stays is negative, which is how the test tells the two rows
    // apart.
    QTest::newRow("five lines, until closed") << NuvDialogs::kUntilClosed << 40 << 5;
}

void TestNavigator::snackBarWholeMessage()
{
    QFETCH(int, duration);
    QFETCH(int, words);
    QFETCH(int, lines);
    // A narrow window makes the message wrap after a few words.
    AppFixture app(AppFixture::Options { .windowSize = QSize(420, 700) });
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << u"kaydedilmiş"_s;
    const QString message = parts.join(u' ');
    NuvDialogs::showSnackBar(u"Uyarı"_s, message, NuvDialogs::orange, duration);
    QPointer<SnackBar> bar = SnackBar::current();
    QVERIFY(bar);
    auto *label = bar->findChild<QLabel *>(u"snackMessage"_s);
    QVERIFY(label);
    const QFontMetrics fm(label->font());
    // Checks the premise of the row: set on one line, the text is wider than lines - 1 label
    // widths, so it cannot fit on fewer lines. For the row of five it must exceed four widths.
    QVERIFY(fm.horizontalAdvance(message) > label->width() * (lines - 1));
    // The text is compared in full for the bar that stays; for the timed one, just the fit of
    // whatever its label holds is checked.
    if (duration < 0) {
        QCOMPARE(label->text(), message);
        QCOMPARE(bar->durationMs(), -1);
    }
    // Drawn whole in the height it was given.
    QVERIFY2(label->height() >= fm.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text()).height(),
        qPrintable(QString::number(label->height())));
    // The check above would also accept a text cut to a single line; this one asks for room for
    // the promised number of lines.
    QVERIFY(label->height() >= fm.lineSpacing() * lines);
    // Nothing times it out.
    if (duration < 0)
        for (const QTimer *t : bar->findChildren<QTimer *>())
            QVERIFY(!t->isActive());
    bar->dismiss();
}

// Here cancelling gives the current time of the fixture's clock, not the date passed in. The
// comparison is exact, so the clock must give the same instant to the dialog and to the test.
void TestNavigator::datePicker()
{
    AppFixture app;
    auto cancelled = NuvDialogs::showDateDialog(QDateTime(QDate(2024, 5, 1), QTime()));
    Route *route = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(route);
    auto *calendar = route->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->minimumDate(), QDate(1970, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 1));
    route->pressButton(u"İptal"_s);
    VERIFY_ENDED(cancelled);
    QCOMPARE(QCoro::waitFor(cancelled), app.clock().now());

    auto chosen = NuvDialogs::showDateDialog(QDateTime(QDate(2024, 5, 1), QTime()));
    route = app.waitForTitle(u"Tarih Seç"_s);
    route->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 5, 17));
    route->pressButton(u"Seç"_s);
    VERIFY_ENDED(chosen);
    // A chosen day comes back as midnight of that day.
    QCOMPARE(QCoro::waitFor(chosen), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
}

// Unlike showDateDialog, tarihSec takes the allowed range and returns an optional, so leaving
// without a choice is told apart from choosing a day.
void TestNavigator::datePickerRange()
{
    AppFixture app({.windowSize = QSize(1600, 1000)});
    // The initial value has a time of 15:30, which must not find its way into the result: the
    // chosen day is expected at 00:00.
    auto chosen = NuvDialogs::tarihSec(QDateTime(QDate(2024, 5, 1), QTime(15, 30)), QDate(2000, 1, 1), QDate(2100, 1, 1));
    Route *route = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(route);
    auto *calendar = route->findChild<QCalendarWidget *>(u"datePicker"_s);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 1));
    calendar->setSelectedDate(QDate(1999, 12, 31)); // before the first day: stays at the first day
    QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
    calendar->setSelectedDate(QDate(2031, 7, 9));
    QVERIFY(route->pressButton(u"Seç"_s));
    VERIFY_ENDED(chosen);
    QCOMPARE(QCoro::waitFor(chosen), std::optional<QDateTime>(QDateTime(QDate(2031, 7, 9), QTime(0, 0))));

    // Cancelled or closed outside: nothing, not the current date.
    auto cancelled = NuvDialogs::tarihSec(QDateTime(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    route = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(route);
    QCOMPARE(route->findChild<QCalendarWidget *>()->selectedDate(), app.clock().now().date()); // no initial date: today
    QVERIFY(route->pressButton(u"İptal"_s));
    VERIFY_ENDED(cancelled);
    QCOMPARE(QCoro::waitFor(cancelled), std::optional<QDateTime>());
    auto outside = NuvDialogs::tarihSec(QDateTime(QDate(2024, 5, 1), QTime()), QDate(2000, 1, 1), QDate(2100, 1, 1));
    route = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(route);
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    VERIFY_ENDED(outside);
    QCOMPARE(QCoro::waitFor(outside), std::optional<QDateTime>());
    // None of the three pickers, whether confirmed, cancelled or closed from outside, leaves its
    // route on the stack.
    QCOMPARE(app.navigator().routes().size(), 0);
}

// While an alert is open, the page below gets no typing and cannot keep the focus; when the alert
// closes, the focus goes back to the field that had it.
void TestNavigator::lowerRoutesTakeNoKeys()
{
    AppFixture app;
    auto *edit = new QLineEdit;
    app.showPage(edit);
    edit->setFocus();
    QTest::keyClicks(edit, u"ab"_s);
    QCOMPARE(edit->text(), u"ab"_s);
    auto task = NuvDialogs::showAlert(u"Dur"_s, QString());
    QVERIFY(app.waitForTitle(u"Dur"_s));
    // The keys are sent to the field itself, whatever has the focus, so moving the focus to the
    // alert would not be enough to stop them.
    QTest::keyClicks(edit, u"cd"_s);
    QCOMPARE(edit->text(), u"ab"_s);
    // Code may still ask for the focus under an alert, and it has to be taken away again; that may
    // need a turn of the event loop.
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(waitUntil([&] { return !edit->hasFocus(); }));
    app.press(u"Tamam"_s);
    VERIFY_FLOW_ENDS(task);
    QVERIFY(edit->hasFocus() || waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, u"e"_s);
    // The text is "abe": the keys typed under the alert were dropped, not held back and delivered
    // later.
    QCOMPARE(edit->text(), u"abe"_s);
}

void TestNavigator::firstPageShowsAtOnce()
{
    AppFixture app;
    // The switch is static, so it applies to every navigator until it is turned off again.
    Navigator::setAnimationsEnabled(true);
    auto *first = new QLabel(u"ilk"_s);
    auto *second = new QLabel(u"ikinci"_s);
    Route *bottom = app.showPage(first);
    app.navigator().push(new Route(Route::Kind::Page, second));
    // The window's first page is drawn whole in its first frame; a page opened over it fades in.
    const bool firstWhole = !first->parentWidget()->graphicsEffect() && first->parentWidget()->geometry() == bottom->rect();
    // The effect is looked for on the page's parent widget, not on the page itself.
    const bool secondFades = second->parentWidget()->graphicsEffect() != nullptr;
    // Turned off before the checks: a failing QVERIFY returns at once and would leave animations
    // on for the tests that follow. This is why the findings are first stored in two flags.
    Navigator::setAnimationsEnabled(false);
    QVERIFY(firstWhole);
    QVERIFY(secondFades);
}

// The rows cross the 700 limit of SwitchingPage in opposite directions, so each makes the page
// replace its part.
void TestNavigator::pageShownAgainIsLaidOutAndDrawn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shownAt");
    QTest::newRow("widened") << QSize(600, 800) << QSize(1440, 900);
    QTest::newRow("narrowed") << QSize(1440, 900) << QSize(600, 800);
}

// A page under another one is laid out for the window's size when it shows again, and drawn: the window
// shows it, whatever sizes it went through and whatever was drawn of it meanwhile (a snapshot of the
// window, a graphics effect).
void TestNavigator::pageShownAgainIsLaidOutAndDrawn()
{
    QFETCH(QSize, size);
    QFETCH(QSize, shownAt);
    AppFixture app({ .windowSize = size });
    auto *page = new SwitchingPage;
    app.showPage(page);
    auto *over = new QWidget;
    over->setAutoFillBackground(true);
    QPalette palette = over->palette();
    // Green is neither of the page's colours, so a pixel left over from the covering page cannot
    // pass for the page below.
    palette.setColor(QPalette::Window, Qt::green);
    over->setPalette(palette);
    Route *top = app.navigator().push(new Route(Route::Kind::Page, over));
    // The page must already be hidden when the window changes size, or it would follow the resize
    // like any visible page.
    QVERIFY(waitUntil([&] { return over->isVisible() && !page->isVisible(); }));
    app.resize(shownAt);
    (void)app.window().grab();
    top->pop();

    QWidget *window = &app.window();
    QVERIFY(waitUntil([&] { return page->isVisible() && page->size() == shownAt; }));
    // The right size alone is not enough: the part has to be there, shown, and stretched over the
    // whole page.
    QVERIFY(page->part && page->part->isVisible() && page->part->geometry() == page->rect());
    QCOMPARE(page->part->property("wide").toBool(), shownAt.width() >= 700);
    // Reads the pixels from the screen; grabbing the widget would paint it afresh and hide a
    // window that was not redrawn.
    const auto shown = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
    const QColor colour = SwitchingPage::colour(shownAt.width() >= 700);
    QVERIFY(waitUntil([&] {
        const QImage image = shown();
        // Two points are compared, as a part left at its old size could cover just one. Widened
        // from 600 to 1440, the centre is at x = 720, beyond the old width, while x = 10 lies
        // inside it.
        return !image.isNull() && image.pixelColor(shownAt.width() / 2, shownAt.height() / 2) == colour
            && image.pixelColor(10, 10) == colour;
    }));
}

// A page that sets a least width for itself keeps the window at least that wide while it shows, its
// modal form with its insets, but never wider than the screen has room for; once it is gone, the window
// may be narrower again.
void TestNavigator::windowAsWideAsTheShownPageNeeds()
{
    AppFixture app({ .windowSize = QSize(600, 700) });
    app.showPage(new QLabel(u"alt"_s));
    auto *wide = new QLabel(u"geniş"_s);
    wide->setMinimumWidth(760);
    Route *page = app.navigator().push(new Route(Route::Kind::Page, wide));
    QVERIFY(waitUntil([&] { return app.window().width() >= 760 && app.window().minimumWidth() >= 760; }));
    app.resize(QSize(500, 700));
    // The window was asked to be 500 wide and stops at the page's least width.
    QCOMPARE(app.window().width(), 760);
    // A dialog over it changes nothing.
    auto alert = NuvDialogs::showAlert(u"Uyarı"_s, u"metin"_s);
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QCOMPARE(app.window().minimumWidth(), 760);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(alert));
    page->pop();
    // The window gets back the width it had before the page.
    QVERIFY(waitUntil([&] { return app.window().minimumWidth() < 760 && app.window().width() == 600; }));
    app.resize(QSize(500, 700));
    QCOMPARE(app.window().width(), 500);

    // A page that sets more than the screen has room for: the window asks for the screen's width only.
    auto *wider = new QLabel(u"daha geniş"_s);
    // Wants 100 pixels more than the screen has, so the limit must come from the screen and not
    // from the page.
    wider->setMinimumWidth(app.window().screen()->availableGeometry().width() + 100);
    Route *widerPage = app.navigator().push(new Route(Route::Kind::Page, wider));
    QVERIFY(waitUntil([&] { return app.window().width() > 500; }));
    QCOMPARE(app.window().minimumWidth(), app.window().screen()->availableGeometry().width());
    widerPage->pop();
    // The width restored is 500, the last one before this page, and not the 600 that the window
    // started with.
    QVERIFY(waitUntil([&] { return app.window().minimumWidth() < 760 && app.window().width() == 500; }));

    auto *modal = new QLabel(u"modal"_s);
    modal->setMinimumWidth(700);
    Route *sheet = new Route(Route::Kind::Modal, modal);
    sheet->setInsets(QMargins(40, 20, 60, 20));
    app.navigator().push(sheet);
    // The left and right insets add to the page's own least width: 700 + 40 + 60 = 800.
    QVERIFY(waitUntil([&] { return app.window().width() >= 800; }));
}

// The loading overlay's kind of route: in the stack at once, holding back the keys and clicks of the
// page below, yet drawn only once its delay has passed; one popped before that is never drawn.
void TestNavigator::delayedRouteHoldsInputUntilDrawn()
{
    AppFixture app;
    auto *page = new QWidget;
    auto *edit = new QLineEdit(page);
    auto *button = new QPushButton(u"Bas"_s, page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(edit);
    layout->addWidget(button);
    int clicks = 0;
    connect(button, &QPushButton::clicked, page, [&] { ++clicks; });
    app.showPage(page);
    edit->setFocus();

    auto *waiting = new Route(Route::Kind::Overlay, new QLabel(u"bekle"_s));
    waiting->setShowDelay(3'600'000); // far past any wait
    app.navigator().push(waiting);
    // The route is on top of the stack as soon as it is pushed, though nothing of it is visible
    // yet.
    QCOMPARE(app.top(), waiting);
    QVERIFY(waiting->isPending());
    QVERIFY(!waiting->isVisible());
    QTest::keyClicks(edit, u"ab"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    // A double click arrives as an event type of its own, so it is tried apart from the single
    // click.
    QTest::mouseDClick(button, Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(clicks, 0);
    waiting->pop();
    // Gives a show that was still queued the chance to happen before the route is checked to be
    // hidden.
    QCoreApplication::processEvents();
    QVERIFY(!waiting->isVisible());
    // The same keys and click now work, which shows that the waiting route was what held them
    // back.
    QTest::keyClicks(edit, u"ab"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->text(), u"ab"_s);
    QCOMPARE(clicks, 1);

    // A wait that goes on is drawn over the page, which still takes nothing.
    edit->setFocus();
    auto *slow = new Route(Route::Kind::Overlay, new QLabel(u"bekle"_s));
    // A delay of 1 ms runs out within the wait below, so the route goes from pending to drawn.
    slow->setShowDelay(1);
    app.navigator().push(slow);
    QVERIFY(waitUntil([&] { return slow->isVisible(); }));
    QVERIFY(!slow->isPending());
    QCOMPARE(app.top(), slow);
    QTest::keyClicks(edit, u"c"_s);
    QCOMPARE(edit->text(), u"ab"_s);
    // Once drawn, the route has also taken the focus from the field, which gets it back after the
    // pop.
    QVERIFY(!edit->hasFocus());
    slow->pop();
    QVERIFY(edit->hasFocus() || waitUntil([&] { return edit->hasFocus(); }));
}

// An alert pushed above a delayed route while it waits stays above it once it is drawn.
void TestNavigator::delayedRouteStaysUnderLaterRoutes()
{
    AppFixture app;
    app.showPage(new QLabel(u"sayfa"_s));
    auto *waiting = new Route(Route::Kind::Overlay, new QLabel(u"bekle"_s));
    // Short enough to run out while the alert is open, so the route is drawn after the alert was
    // pushed.
    waiting->setShowDelay(1);
    app.navigator().push(waiting);
    auto alert = NuvDialogs::showAlert(u"Dur"_s, QString());
    Route *alertRoute = app.waitForTitle(u"Dur"_s);
    QVERIFY(alertRoute);
    QVERIFY(waitUntil([&] { return waiting->isVisible(); }));
    const QObjectList order = app.navigator().children();
    // Qt keeps child widgets in stacking order with the topmost last, so the higher index is the
    // one drawn above.
    QVERIFY(order.indexOf(alertRoute) > order.indexOf(waiting));
    QCOMPARE(app.top(), alertRoute);
    // Drawing the delayed route must not pull the focus out of the alert above it.
    QVERIFY(alertRoute->hasFocus() || alertRoute->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(alert);
    QCOMPARE(app.top(), waiting);
    waiting->pop();
}

// The rows stand on both sides of each limit: 484 to 972 is tablet with both ends included, 973 is
// already desktop and 483 is mobile.
void TestNavigator::screenMode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<ScreenMode>("mode");
    QTest::newRow("973") << 973 << ScreenMode::desktop;
    QTest::newRow("972") << 972 << ScreenMode::tablet;
    QTest::newRow("484") << 484 << ScreenMode::tablet;
    QTest::newRow("483") << 483 << ScreenMode::mobile;
}

void TestNavigator::screenMode()
{
    QFETCH(int, width);
    QFETCH(ScreenMode, mode);
    QCOMPARE(NuvProvider::getScreenMode(width), mode);
}

// An address of blanks gives false without a question, even when one was asked for. With a
// question the result follows the button, and without one it depends on whether the link can be
// opened.
void TestNavigator::launch_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isQuestion");
    QTest::addColumn<QString>("answer"); // button pressed on the confirmation, empty when none is expected
    QTest::addColumn<bool>("openable");
    QTest::addColumn<bool>("result");
    QTest::newRow("blanks") << u"   "_s << true << QString() << true << false;
    QTest::newRow("refused") << u"https://x.test"_s << true << u"Hayır"_s << true << false;
    QTest::newRow("confirmed") << u"https://x.test"_s << true << u"Evet"_s << true << true;
    QTest::newRow("no question") << u"tel:+902120000000"_s << false << QString() << true << true;
    QTest::newRow("cannot open") << u"https://x.test"_s << false << QString() << false << false;
}

void TestNavigator::launch()
{
    QFETCH(QString, url);
    QFETCH(bool, isQuestion);
    QFETCH(QString, answer);
    QFETCH(bool, openable);
    QFETCH(bool, result);
    AppFixture app;
    // Set before the launch, since a call without a question may try the link straight away.
    app.links().openable = openable;
    auto task = NuvProvider::launch(url, isQuestion);
    // Rows without an answer press nothing; if a confirmation did appear, their task would not end
    // by itself.
    if (!answer.isEmpty()) {
        Route *confirm = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), url + u" 'e gidilecek, Onaylıyor musunuz?"_s);
        confirm->pressButton(answer);
    }
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), result);
    // One link is recorded when the launch succeeds, and none when it was blank, refused or could
    // not be opened.
    QCOMPARE(app.links().opened.size(), result ? 1 : 0);
    QCOMPARE(app.navigator().routes().size(), 0);
}

// Supplies main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
