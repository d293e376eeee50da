/*
 * Drives the action chooser as a user would: a test builds a list of NuvTableActions, starts
 * NuvActions::actionClick or showChoice, finds the dialog route on top, leaves it by a click or a
 * key, and compares what the task answers. The order matters: the task is started first and
 * awaited last, since its answer comes from what is done to the dialog in between. Without a
 * choice actionClick answers -1 and showChoice an empty optional.
 */
#include "library/classes/navigator.h"
#include "library/components/nuv.actions.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The ids are not positions: the third entry answers 7, so a chooser that gave back the index
// would fail. That entry also has neither icon nor colour, which makes it the plain tile.
QList<NuvTableActions> rowMenu()
{
    QList<NuvTableActions> list;
    list.append(NuvTableActions { .label = u"Düzenle"_s, .id = 1, .icon = u"edit"_s, .color = QColor(0x15, 0x65, 0xC0) });
    list.append(NuvTableActions { .label = u"Sil"_s, .id = 2, .icon = u"delete"_s, .color = QColor(0xC6, 0x28, 0x28) });
    list.append(NuvTableActions { .label = u"Hareketler"_s, .id = 7 });
    return list;
}

// Looks for the kind of route, so that the page beneath is not taken for the chooser.
Route *chooser(AppFixture &app)
{
    return app.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
}

QList<NuvActionTile *> tilesOf(Route *route)
{
    return route->findChildren<NuvActionTile *>();
}

} // namespace

class TestActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionClickAnswers_data();
    void actionClickAnswers();
    void showChoiceAnswers_data();
    void showChoiceAnswers();
    void sameLabelsKeepTheirIds();
    void leadingRule();
    void longListScrolls();
    void emptyListShowsHeaderOnly();
};

// How the user leaves the chooser: "tile:<label>", "close", "outside", "escape".
void TestActions::actionClickAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("first tile") << u"tile:Düzenle"_s << 1;
    QTest::newRow("plain tile") << u"tile:Hareketler"_s << 7;
    QTest::newRow("close icon") << u"close"_s << -1;
    QTest::newRow("tap outside") << u"outside"_s << -1;
    QTest::newRow("escape") << u"escape"_s << -1;
    QTest::newRow("enter on focused tile") << u"enter"_s << 1;
}

// A QVERIFY that fails in here returns from this helper alone; the test goes on to its own checks.
static void leave(Route *route, const QString &how)
{
    if (how.startsWith(u"tile:"_s)) {
        // Drops the five characters of the prefix: "tile:Sil" presses "Sil".
        QVERIFY(route->pressButton(how.mid(5)));
    } else if (how == u"close"_s) {
        QTest::mouseClick(route->findChild<QToolButton *>(u"chooserClose"_s), Qt::LeftButton);
    } else if (how == u"outside"_s) {
        // The corner point (5, 5) of the route has to lie clear of the chooser's box to count as
        // outside.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == u"escape"_s) {
        QTest::keyClick(route, Qt::Key_Escape);
    } else if (how == u"enter"_s) {
        NuvActionTile *first = tilesOf(route).value(0);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
    }
}

void TestActions::actionClickAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    AppFixture app;
    // Not awaited yet: the answer depends on the leave() further down.
    auto task = NuvActions::actionClick(rowMenu());
    Route *route = chooser(app);
    QVERIFY(route);
    QCOMPARE(route->title(), u"Ne yapmak istersiniz?"_s);
    QCOMPARE(route->findChild<QLabel *>(u"chooserTitle"_s)->text(), u"Ne yapmak istersiniz?"_s);
    QCOMPARE(route->buttonCaptions(), QStringList({ u"Düzenle"_s, u"Sil"_s, u"Hareketler"_s }));
    leave(route, how);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), answer);
    // The answer may come before the route is gone, so its removal is waited for separately.
    QVERIFY(waitUntil([&] { return app.top() != route; }));
}

void TestActions::showChoiceAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer"); // -100: nothing
    QTest::newRow("tile") << u"tile:Sil"_s << 2;
    QTest::newRow("close icon") << u"close"_s << -100;
    QTest::newRow("tap outside") << u"outside"_s << -100;
    QTest::newRow("escape") << u"escape"_s << -100;
}

void TestActions::showChoiceAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    AppFixture app;
    auto task = NuvActions::showChoice(rowMenu(), u"Fiş Türü Seçin"_s);
    Route *route = chooser(app);
    QVERIFY(route);
    QCOMPARE(route->title(), u"Fiş Türü Seçin"_s);
    QVERIFY(!route->findChild<QScrollArea *>()); // laid out without scrolling
    leave(route, how);
    VERIFY_ENDED(task);
    const std::optional<int> result = QCoro::waitFor(task);
    // -100 is no id in rowMenu(), so it can stand for the empty optional in an int column.
    if (answer == -100)
        QVERIFY(!result.has_value());
    else
        QCOMPARE(result, std::optional<int>(answer));
}

// With equal labels the caption cannot tell the entries apart, so the second tile is clicked by
// its position and has to answer 9, not 3.
void TestActions::sameLabelsKeepTheirIds()
{
    AppFixture app;
    QList<NuvTableActions> list;
    list.append(NuvTableActions { .label = u"Yazdır"_s, .id = 3 });
    list.append(NuvTableActions { .label = u"Yazdır"_s, .id = 9 });
    auto task = NuvActions::actionClick(list, u"Yazdırma"_s);
    Route *route = chooser(app);
    const auto tiles = tilesOf(route);
    QCOMPARE(tiles.size(), 2);
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), 9);
}

void TestActions::leadingRule()
{
    // An icon without a colour shows nothing.
    NuvTableActions iconOnly { .label = u"a"_s, .id = 1, .icon = u"edit"_s };
    QVERIFY(!iconOnly.resolvedLeading());
    NuvTableActions colourOnly { .label = u"b"_s, .id = 1, .color = QColor(Qt::red) };
    QVERIFY(!colourOnly.resolvedLeading());
    // Both: the tinted square.
    NuvTableActions both { .label = u"c"_s, .id = 1, .icon = u"edit"_s, .color = QColor(Qt::red) };
    // The view belongs to whoever asks for it, so the test holds it in a unique_ptr.
    std::unique_ptr<QWidget> square(both.resolvedLeading());
    QVERIFY(square);
    QCOMPARE(square->objectName(), u"tintedIconSquare"_s);
    // A given leading view wins over both.
    NuvTableActions given { .label = u"d"_s,
        .leading =
            [] {
                auto *l = new QLabel(u"özel"_s);
                l->setObjectName(u"given"_s);
                return static_cast<QWidget *>(l);
            },
        .id = 1,
        .icon = u"edit"_s,
        .color = QColor(Qt::red) };
    std::unique_ptr<QWidget> view(given.resolvedLeading());
    QCOMPARE(view->objectName(), u"given"_s);

    // The tiles carry what the rule gives.
    AppFixture app;
    // The callback in given makes a new label at each call, so the tile's view is not the one the
    // test holds above.
    QList<NuvTableActions> list { iconOnly, both, given };
    auto task = NuvActions::actionClick(list);
    Route *route = chooser(app);
    const auto tiles = tilesOf(route);
    QCOMPARE(tiles.size(), 3);
    QVERIFY(!tiles[0]->leadingView());
    QCOMPARE(tiles[1]->leadingView()->objectName(), u"tintedIconSquare"_s);
    QCOMPARE(tiles[2]->leadingView()->objectName(), u"given"_s);
    // Taking the route away from outside counts as no choice too.
    route->pop();
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), -1);
}

void TestActions::longListScrolls()
{
    AppFixture app(AppFixture::Options { .windowSize = QSize(1024, 600) });
    QList<NuvTableActions> list;
    for (int i = 0; i < 30; ++i)
        list.append(NuvTableActions { .label = u"İşlem %1"_s.arg(i), .id = 100 + i });
    auto task = NuvActions::actionClick(list);
    Route *route = chooser(app);
    auto *scroll = route->findChild<QScrollArea *>(u"chooserScroll"_s);
    QVERIFY(scroll);
    QVERIFY(waitUntil([&] { return scroll->isVisible(); }));
    // With a navigator 600 high the list may take int(600 * 0.55) = 330; the 30 entries need more,
    // so the bar has a range.
    QVERIFY(scroll->height() <= int(app.navigator().height() * 0.55));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // A drag that starts on a tile scrolls the list and chooses nothing.
    QWidget *vp = scroll->viewport();
    QScrollBar *bar = scroll->verticalScrollBar();
    // Starts at 3/4 of the height and moves up by 1/3, so the drag ends at 5/12, still inside the
    // viewport.
    const QPoint start(vp->width() / 2, vp->height() * 3 / 4);
    QWidget *under = vp->childAt(start);
    // childAt answers the deepest widget, which may be a part of a tile, so the parents are
    // climbed to the tile itself. Ending on null would mean the drag starts beside the tiles and
    // proves nothing.
    while (under && !qobject_cast<NuvActionTile *>(under))
        under = under->parentWidget();
    QVERIFY(under);
    QVERIFY(dragVertically(vp, start, -vp->height() / 3, [&] { return bar->value() >= 40; }));
    QVERIFY(!task.isReady());
    // The last entry is reachable and answers its own id.
    NuvActionTile *last = tilesOf(route).last();
    scroll->ensureWidgetVisible(last);
    QTest::mouseClick(last, Qt::LeftButton);
    VERIFY_ENDED(task);
    // Ids run from 100, so the thirtieth entry has 100 + 29 = 129.
    QCOMPARE(QCoro::waitFor(task), 129);
}

// An empty list still opens the chooser instead of answering at once; closing it gives -1.
void TestActions::emptyListShowsHeaderOnly()
{
    AppFixture app;
    auto task = NuvActions::actionClick({});
    Route *route = chooser(app);
    QVERIFY(tilesOf(route).isEmpty());
    QTest::mouseClick(route->findChild<QToolButton *>(u"chooserClose"_s), Qt::LeftButton);
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), -1);
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
