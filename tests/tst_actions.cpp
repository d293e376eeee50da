#include "library/classes/navigator.h"
#include "library/components/nuv.actions.h"
#include "support/fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

QList<NuvTableActions> rowMenu()
{
    QList<NuvTableActions> list;
    list.append(NuvTableActions { .label = u"Düzenle"_qs, .id = 1, .icon = u"edit"_qs, .color = QColor(0x15, 0x65, 0xC0) });
    list.append(NuvTableActions { .label = u"Sil"_qs, .id = 2, .icon = u"delete"_qs, .color = QColor(0xC6, 0x28, 0x28) });
    list.append(NuvTableActions { .label = u"Hareketler"_qs, .id = 7 });
    return list;
}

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
    QTest::newRow("first tile") << u"tile:Düzenle"_qs << 1;
    QTest::newRow("plain tile") << u"tile:Hareketler"_qs << 7;
    QTest::newRow("close icon") << u"close"_qs << -1;
    QTest::newRow("tap outside") << u"outside"_qs << -1;
    QTest::newRow("escape") << u"escape"_qs << -1;
    QTest::newRow("enter on focused tile") << u"enter"_qs << 1;
}

static void leave(Route *route, const QString &how)
{
    if (how.startsWith(u"tile:"_qs)) {
        QVERIFY(route->pressButton(how.mid(5)));
    } else if (how == u"close"_qs) {
        QTest::mouseClick(route->findChild<QToolButton *>(u"chooserClose"_qs), Qt::LeftButton);
    } else if (how == u"outside"_qs) {
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == u"escape"_qs) {
        QTest::keyClick(route, Qt::Key_Escape);
    } else if (how == u"enter"_qs) {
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
    auto task = NuvActions::actionClick(rowMenu());
    Route *route = chooser(app);
    QVERIFY(route);
    QCOMPARE(route->title(), u"Ne yapmak istersiniz?"_qs);
    QCOMPARE(route->findChild<QLabel *>(u"chooserTitle"_qs)->text(), u"Ne yapmak istersiniz?"_qs);
    QCOMPARE(route->buttonCaptions(), QStringList({ u"Düzenle"_qs, u"Sil"_qs, u"Hareketler"_qs }));
    leave(route, how);
    QCOMPARE(QCoro::waitFor(task), answer);
    QVERIFY(waitUntil([&] { return app.top() != route; }));
}

void TestActions::showChoiceAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer"); // -100: nothing
    QTest::newRow("tile") << u"tile:Sil"_qs << 2;
    QTest::newRow("close icon") << u"close"_qs << -100;
    QTest::newRow("tap outside") << u"outside"_qs << -100;
    QTest::newRow("escape") << u"escape"_qs << -100;
}

void TestActions::showChoiceAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    AppFixture app;
    auto task = NuvActions::showChoice(rowMenu(), u"Fiş Türü Seçin"_qs);
    Route *route = chooser(app);
    QVERIFY(route);
    QCOMPARE(route->title(), u"Fiş Türü Seçin"_qs);
    QVERIFY(!route->findChild<QScrollArea *>()); // laid out without scrolling
    leave(route, how);
    const std::optional<int> result = QCoro::waitFor(task);
    if (answer == -100)
        QVERIFY(!result.has_value());
    else
        QCOMPARE(result, std::optional<int>(answer));
}

void TestActions::sameLabelsKeepTheirIds()
{
    AppFixture app;
    QList<NuvTableActions> list;
    list.append(NuvTableActions { .label = u"Yazdır"_qs, .id = 3 });
    list.append(NuvTableActions { .label = u"Yazdır"_qs, .id = 9 });
    auto task = NuvActions::actionClick(list, u"Yazdırma"_qs);
    Route *route = chooser(app);
    const auto tiles = tilesOf(route);
    QCOMPARE(tiles.size(), 2);
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    QCOMPARE(QCoro::waitFor(task), 9);
}

void TestActions::leadingRule()
{
    // An icon without a colour shows nothing.
    NuvTableActions iconOnly { .label = u"a"_qs, .id = 1, .icon = u"edit"_qs };
    QVERIFY(!iconOnly.resolvedLeading());
    NuvTableActions colourOnly { .label = u"b"_qs, .id = 1, .color = QColor(Qt::red) };
    QVERIFY(!colourOnly.resolvedLeading());
    // Both: the tinted square.
    NuvTableActions both { .label = u"c"_qs, .id = 1, .icon = u"edit"_qs, .color = QColor(Qt::red) };
    std::unique_ptr<QWidget> square(both.resolvedLeading());
    QVERIFY(square);
    QCOMPARE(square->objectName(), u"tintedIconSquare"_qs);
    // A given leading view wins over both.
    NuvTableActions given { .label = u"d"_qs,
        .leading =
            [] {
                auto *l = new QLabel(u"özel"_qs);
                l->setObjectName(u"given"_qs);
                return static_cast<QWidget *>(l);
            },
        .id = 1,
        .icon = u"edit"_qs,
        .color = QColor(Qt::red) };
    std::unique_ptr<QWidget> view(given.resolvedLeading());
    QCOMPARE(view->objectName(), u"given"_qs);

    // The tiles carry what the rule gives.
    AppFixture app;
    QList<NuvTableActions> list { iconOnly, both, given };
    auto task = NuvActions::actionClick(list);
    Route *route = chooser(app);
    const auto tiles = tilesOf(route);
    QCOMPARE(tiles.size(), 3);
    QVERIFY(!tiles[0]->leadingView());
    QCOMPARE(tiles[1]->leadingView()->objectName(), u"tintedIconSquare"_qs);
    QCOMPARE(tiles[2]->leadingView()->objectName(), u"given"_qs);
    route->pop();
    QCOMPARE(QCoro::waitFor(task), -1);
}

void TestActions::longListScrolls()
{
    AppFixture app(AppFixture::Options { .windowSize = QSize(1024, 600) });
    QList<NuvTableActions> list;
    for (int i = 0; i < 30; ++i)
        list.append(NuvTableActions { .label = u"İşlem %1"_qs.arg(i), .id = 100 + i });
    auto task = NuvActions::actionClick(list);
    Route *route = chooser(app);
    auto *scroll = route->findChild<QScrollArea *>(u"chooserScroll"_qs);
    QVERIFY(scroll);
    QVERIFY(waitUntil([&] { return scroll->isVisible(); }));
    QVERIFY(scroll->height() <= int(app.navigator().height() * 0.55));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The last entry is reachable and answers its own id.
    NuvActionTile *last = tilesOf(route).last();
    scroll->ensureWidgetVisible(last);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(QCoro::waitFor(task), 129);
}

void TestActions::emptyListShowsHeaderOnly()
{
    AppFixture app;
    auto task = NuvActions::actionClick({});
    Route *route = chooser(app);
    QVERIFY(tilesOf(route).isEmpty());
    QTest::mouseClick(route->findChild<QToolButton *>(u"chooserClose"_qs), Qt::LeftButton);
    QCOMPARE(QCoro::waitFor(task), -1);
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
