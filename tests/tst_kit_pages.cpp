#include "library/classes/navigator.h"
#include "library/components/yapim.asamasinda.page.h"
#include "support/fixture.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace testing;

class TestKitPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yapimAsamasindaTexts();
    void yapimAsamasindaBack();
};

void TestKitPages::yapimAsamasindaTexts()
{
    AppFixture app;
    auto *page = new YapimAsamasindaPage;
    app.showPage(page);
    QCOMPARE(page->titleLabel()->text(), u"Yapım Aşamasında"_qs);
    QCOMPARE(page->messageLabel()->text(), u"Bu sayfa şu anda geliştiriliyor.\nÇok yakında hizmetinizde olacak."_qs);
    QVERIFY(page->progressBar()->isRunning());
    QTest::qWait(50);
    QVERIFY(page->progressBar()->isRunning()); // it never completes
}

void TestKitPages::yapimAsamasindaBack()
{
    AppFixture app;
    auto *below = new QLabel(u"önceki"_qs);
    app.showPage(below);
    auto *page = new YapimAsamasindaPage;
    Route *route = app.navigator().push(new Route(Route::Kind::Page, page));
    QVERIFY(waitUntil([&] { return page->backButton()->isVisible(); }));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return app.top() && app.top()->content() == below; }));
    Q_UNUSED(route);
}

QTEST_MAIN(TestKitPages)
#include "tst_kit_pages.moc"
