#include "pages/dashboard/dashboard.grafik.h"
#include "pages/dashboard/dashboard.page.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The nine calls of one page load. The list serves both to count requests and to stub answers, so
// a tenth call has to be added here and in the waits that compare with 9.
const QStringList dashboardPaths = {
    u"/Dashboard/Ozet"_s,       u"/Dashboard/AylikSatis"_s, u"/Dashboard/AylikSatinalma"_s,
    u"/Dashboard/Kasa"_s,       u"/Dashboard/Banka"_s,      u"/Dashboard/SonIslemler"_s,
    u"/Dashboard/TopAlacak"_s,  u"/Dashboard/TopBorc"_s,    u"/Dashboard/EnCokSatan"_s,
};

// Sums the requests recorded so far for the nine paths. A sum of 9 would also come out if one path
// were asked twice and another not at all, which is why ninePendingTogetherOneDraw() checks each
// path by itself as well.
int dashboardRequests(servis::StandInService &s)
{
    int n = 0;
    for (const auto &p : dashboardPaths)
        n += int(s.requests(p).size());
    return n;
}

// Every text the page shows (an elided label keeps its whole text as its tool tip).
QStringList texts(QWidget *root)
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            out << l->text();
        // A tool tip equal to the text is skipped so that one label gives one entry;
        // veriYokCount() counts entries and would otherwise count such a label twice.
        if (!l->toolTip().isEmpty() && l->toolTip() != l->text())
            out << l->toolTip();
    }
    return out;
}

// The amount shown in a block's rows, in order.
QStringList amounts(DashboardPage *page, const QString &block)
{
    // Finds the block by its "baslik" property and collects its labels named "tutar". The order is
    // that of the child widgets, so the tests rely on the rows being created from top to bottom.
    for (QWidget *kart : page->findChildren<QWidget *>(u"dashKart"_s)) {
        if (kart->property("baslik").toString() != block)
            continue;
        QStringList out;
        for (QLabel *l : kart->findChildren<QLabel *>(u"tutar"_s))
            out << l->text();
        return out;
    }
    // A title that is not on the page gives this one entry rather than an empty list, so a missing
    // block cannot pass for a block without rows.
    return {u"<no block>"_s};
}

// Reads the card's "deger" property, not its labels, so the result is the whole formatted amount
// even if the card shows it elided. An unknown title gives a text that no amount equals.
QString cardValue(DashboardPage *page, const QString &title)
{
    for (QWidget *kart : page->findChildren<QWidget *>(u"ozetKart"_s))
        if (kart->property("baslik").toString() == title)
            return kart->property("deger").toString();
    return u"<no card>"_s;
}

// Counts entries that are exactly "Veri yok"; a label with more words around it is not counted.
int veriYokCount(DashboardPage *page)
{
    return int(texts(page).count(u"Veri yok"_s));
}

// Waits for the first draw. Both conditions are needed: a page that has not begun to load is not
// loading either. After the first draw the count stays above 0, so a reload is awaited by its draw
// number (cizimSayisi() == 2) instead.
bool loaded(DashboardPage *page)
{
    return waitUntil([page] { return !page->yukleniyor() && page->cizimSayisi() > 0; });
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one of the same name. Each test builds its own fixture or chart, so no state passes from one to
// the next.
class TestDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ninePendingTogetherOneDraw();
    void drawsTheFigures();
    void emptyAnswers();
    void failingSlotKeepsItsData();
    void leavingBeforeAnswers();
    void pullToRefresh();
    void dragScrolls();
    void layoutByWidth_data();
    void layoutByWidth();
    void axis_data();
    void axis();
    void labels();
    void bestSellerBars_data();
    void bestSellerBars();
    void dateText();
};

// Holding one answer freezes the page in the middle of its load: nine requests are out, yet
// nothing is drawn and the summary is empty. After the release there must be one draw for the
// whole load, not one for each answer.
void TestDashboard::ninePendingTogetherOneDraw()
{
    AppFixture f({.demoFirm = true});
    auto &s = f.service();
    // The summary is held: were the calls made one after another, the others would wait for it.
    s.hold(u"/Dashboard/Ozet"_s);
    auto *page = new DashboardPage;
    // Connected before the page is shown, so that the first signal cannot be missed.
    QSignalSpy drawn(page, &DashboardPage::yuklendi);
    f.showPage(page);
    QVERIFY(page->yukleniyor());
    QVERIFY(waitUntil([&] { return dashboardRequests(s) == 9; }));
    QVERIFY(page->yukleniyor());
    // The other eight answers are not held and may be in by now; they must not be drawn without
    // the ninth.
    QCOMPARE(page->cizimSayisi(), 0);
    QVERIFY(page->ozet().empty());

    s.release(u"/Dashboard/Ozet"_s);
    QVERIFY(loaded(page));
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(page->cizimSayisi(), 1);
    QCOMPARE(f.overlayCount(), 0); // no loading overlay of the client
    for (const auto &p : dashboardPaths) {
        QCOMPARE(s.requests(p).size(), 1);
        const auto r = s.lastRequest(p);
        // The best sellers are the one POST of the nine. Its body is compared byte for byte, and
        // its 30 is the number of days named in the block's title.
        if (p == u"/Dashboard/EnCokSatan"_s) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.body, QByteArray(R"({"gun":30})"));
        } else {
            QCOMPARE(r.method, QByteArray("GET"));
            QVERIFY(r.body.isEmpty());
        }
    }
}

// The expected figures are those of the demo firm, so a change to its data changes this test too.
void TestDashboard::drawsTheFigures()
{
    AppFixture f({.demoFirm = true});
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));

    QCOMPARE(cardValue(page, u"Bugünkü Satış"_s), u"18.425,60"_s);
    // The cards agree with the rows checked further down: the cash boxes 51.939,50 + 4.250,00 make
    // 56.189,50, and the banks 124.859,75 + 53.100,00 - 150.000,00 make 27.959,75.
    QCOMPARE(cardValue(page, u"Kasa Bakiyesi"_s), u"56.189,50"_s);
    QCOMPARE(cardValue(page, u"Banka Bakiyesi"_s), u"27.959,75"_s);
    // "Ödenecek Borç" is the credit-side total, "Tahsil Edilecek" the debit-side one.
    QCOMPARE(cardValue(page, u"Ödenecek Borç"_s), u"26.850,50"_s);
    QCOMPARE(cardValue(page, u"Tahsil Edilecek"_s), u"61.671,15"_s);
    // No trend the service did not send.
    QVERIFY(!texts(page).contains(u"+%12"_s));
    // The text check above knows one figure only; looking for the widget itself also catches a
    // trend label with another value.
    QVERIFY(!page->findChild<QWidget *>(u"artisEtiketi"_s));

    // A negative bank balance keeps its sign; account balances are shown without it.
    QCOMPARE(amounts(page, u"Kasa & Banka"_s),
             (QStringList{u"51.939,50"_s, u"4.250,00"_s, u"124.859,75"_s, u"53.100,00"_s, u"-150.000,00"_s}));
    // The title holds the row count, so finding the block also checks the number in its heading.
    const QStringList alacakli = amounts(page, u"Alacaklı Cariler (10)"_s);
    QCOMPARE(alacakli.first(), u"15.400,00"_s);
    for (const auto &a : alacakli)
        QVERIFY2(!a.startsWith(u'-'), qPrintable(a));
    QCOMPARE(amounts(page, u"Borçlu Cariler (10)"_s).first(), u"32.100,40"_s);
    QCOMPARE(amounts(page, u"En Çok Satan Ürünler (Son 30 Gün)"_s).first(), u"10.480,00"_s);
    QCOMPARE(amounts(page, u"Son İşlemler (10)"_s).size(), 10);
    // The quantity and its unit are joined by a no-break space; an ordinary space here would not
    // match.
    QVERIFY(texts(page).contains(u"1.310\u00a0adet"_s));
    QCOMPARE(veriYokCount(page), 0);

    auto *chart = page->findChild<DashboardGrafik *>(u"Aylık Satış"_s);
    QVERIFY(chart);
    QCOMPARE(chart->cubuklar().size(), 12);
    QCOMPARE(chart->cubuklar().first().ay, std::optional<int>(1));
}

// A successful answer with null data is not a failure: the page must finish loading, show zero
// amounts on its cards and a "Veri yok" in each block that has no rows.
void TestDashboard::emptyAnswers()
{
    AppFixture f;
    auto &s = f.service();
    const auto empty = servis::DemoStore::okBody(nullptr);
    // The answers are set before the page is shown, since showing it sends the requests.
    for (const auto &p : dashboardPaths)
        s.answer(p, empty);
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    for (const char *title : {"Bugünkü Satış", "Banka Bakiyesi", "Kasa Bakiyesi", "Ödenecek Borç", "Tahsil Edilecek"})
        QCOMPARE(cardValue(page, QString::fromUtf8(title)), u"0,00"_s);
    // Two charts, cash boxes, banks, two account lists, best sellers and latest transactions.
    QCOMPARE(veriYokCount(page), 8);
}

// Reloads with one call failing and another bringing changed data. The failed slot must keep its
// old rows while the rest are replaced, and the second draw must still come.
void TestDashboard::failingSlotKeepsItsData()
{
    AppFixture f({.demoFirm = true});
    auto &s = f.service();
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    const JsonArray kasalar = page->kasalar();
    QCOMPARE(kasalar.size(), 2u);
    QCOMPARE(page->bankalar().size(), 3u);

    // The banks change on the service, the cash box call fails on the reload.
    s.store().remove(u"Banka"_s, 3);
    // A cash box goes from the store too, so the two rows expected after the reload can only be
    // those kept from the first load.
    s.store().remove(u"Kasa"_s, 2);
    s.fail(u"/Dashboard/Kasa"_s, servis::Reply::error(500, "Service unavailable"), 1);
    auto *refresh = page->findChild<QToolButton *>(u"dashboardYenile"_s);
    QVERIFY(refresh);
    refresh->click();
    QVERIFY(page->yukleniyor());
    // The client reports the failure itself; the page waits for all nine.
    Route *alert = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Sunucuda bir hata oluştu (HTTP 500)."_s);
    // The load is not over while the alert is open; the second draw is awaited only after it has
    // been answered.
    QVERIFY(page->yukleniyor());
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return page->cizimSayisi() == 2; }));
    QVERIFY(!page->yukleniyor());
    QCOMPARE(page->kasalar(), kasalar);
    QCOMPARE(page->bankalar().size(), 2u);
    // The two cash rows are the old ones, and the bank row of -150.000,00 is gone: one block mixes
    // kept and fresh data.
    QCOMPARE(amounts(page, u"Kasa & Banka"_s),
             (QStringList{u"51.939,50"_s, u"4.250,00"_s, u"124.859,75"_s, u"53.100,00"_s}));
}

void TestDashboard::leavingBeforeAnswers()
{
    AppFixture f({.demoFirm = true});
    auto &s = f.service();
    s.hold(u"/Dashboard/TopBorc"_s);
    // The QPointer becomes null when the page is destroyed, which is how the test sees that
    // popping the route really deletes it.
    QPointer<DashboardPage> page = new DashboardPage;
    Route *route = f.showPage(page);
    // Leaving earlier would test a page whose calls were not all sent yet.
    QVERIFY(waitUntil([&] { return dashboardRequests(s) == 9; }));
    route->pop();
    QVERIFY(waitUntil([&] { return page.isNull(); }));
    // The answers that come afterwards are dropped.
    s.release(u"/Dashboard/TopBorc"_s);
    // The late answers have to arrive while the test is still running, or a callback into the
    // destroyed page would go unseen.
    QVERIFY(waitForTransfersEnded());
    QCOMPARE(f.overlayCount(), 0);
}

void TestDashboard::pullToRefresh()
{
    AppFixture f({.demoFirm = true});
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    auto *scroll = page->findChild<QScrollArea *>();
    QWidget *viewport = scroll->viewport();
    // A short pull does nothing; a pull of 80 pixels or more from the top reloads.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    // From y = 5 to 60 is a pull of 55, under the 80 needed; the next one, from 5 to 120, is 115.
    // There are no move events here, so the distance follows from press and release alone.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, 60));
    QVERIFY(!page->yukleniyor());
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, 120));
    QVERIFY(page->yukleniyor());
    QVERIFY(waitUntil([&] { return page->cizimSayisi() == 2 && !page->yukleniyor(); }));
    // One request from the first load and one from the long pull; a third would mean that the
    // short pull reloaded as well.
    QCOMPARE(f.service().requests(u"/Dashboard/Ozet"_s).size(), 2);
}

void TestDashboard::dragScrolls()
{
    AppFixture f({.windowSize = QSize(599, 500), .demoFirm = true});
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    auto *scroll = page->findChild<QScrollArea *>();
    QScrollBar *bar = scroll->verticalScrollBar();
    // The last part needs something to scroll, so the window is kept low enough for the column to
    // be taller than it.
    QVERIFY(bar->maximum() > 0);
    // A pull from the top with the pointer moving: a short one does nothing, a long one reloads.
    QWidget *viewport = scroll->viewport();
    const QPoint from(20, 20);
    // The pointer stays put over the scroll area while the viewport moves with the pull.
    const QPoint over = viewport->mapTo(scroll, from);
    // Pulls down by the given distance in steps of 10, so 50 means five moves. Each point is
    // mapped from the scroll area anew, because the pull shifts the viewport and a fixed viewport
    // point would add that shift to the distance. Returns whether the scroller came to rest.
    auto pull = [&](int by) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= by; dy += 10) {
            QTest::mouseMove(viewport, viewport->mapFrom(scroll, over + QPoint(0, dy)), 20);
            QTest::qWait(20);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->mapFrom(scroll, over + QPoint(0, by)), 20);
        // Without this wait the next press could land in a scroll movement that is still running.
        return waitUntil([&] { return QScroller::scroller(viewport)->state() == QScroller::Inactive; });
    };
    QVERIFY(pull(50));
    QVERIFY(!page->yukleniyor());
    QCOMPARE(bar->value(), 0);
    QVERIFY(pull(130));
    QVERIFY(waitUntil([&] { return page->cizimSayisi() == 2 && !page->yukleniyor(); }));
    QCOMPARE(f.service().requests(u"/Dashboard/Ozet"_s).size(), 2);
    // The column scrolls when dragged upwards, also from a card, and a drag does not reload.
    scroll = page->findChild<QScrollArea *>();
    // The bar has to be taken from the scroll area just looked up; the condition below reads it
    // through this variable.
    bar = scroll->verticalScrollBar();
    QVERIFY(dragVertically(scroll->viewport(), QPoint(scroll->viewport()->width() / 2, 300), -200, [&] { return bar->value() > 0; }));
    QVERIFY(!page->yukleniyor());
    QCOMPARE(f.service().requests(u"/Dashboard/Ozet"_s).size(), 2);
}

// The rows sit on both sides of each limit: narrow up to 599, medium from 600 to 899, wide from
// 900.
void TestDashboard::layoutByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("layout");
    QTest::newRow("599 narrow") << 599 << int(DashboardPage::Yerlesim::dar);
    QTest::newRow("600 medium") << 600 << int(DashboardPage::Yerlesim::orta);
    QTest::newRow("899 medium") << 899 << int(DashboardPage::Yerlesim::orta);
    QTest::newRow("900 wide") << 900 << int(DashboardPage::Yerlesim::genis);
}

void TestDashboard::layoutByWidth()
{
    QFETCH(int, width);
    QFETCH(int, layout);
    AppFixture f({.windowSize = QSize(width, 800), .demoFirm = true});
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    // The rows differ by a single pixel, so the page must have exactly the window's width for the
    // layout check to mean anything.
    QCOMPARE(page->width(), width);
    QCOMPARE(int(page->yerlesim()), layout);
    // The right layout has to be there at the first draw, not after a second one.
    QCOMPARE(page->cizimSayisi(), 1);
    // Narrow: the summary cards scroll sideways in a strip 90 high.
    auto *strip = page->findChild<QWidget *>(u"ozetKartlar"_s);
    QVERIFY(strip);
    // Compares two truths, so it also fails when a wider layout puts the cards in a scroll area.
    QCOMPARE(strip->inherits("QScrollArea"), layout == int(DashboardPage::Yerlesim::dar));
    if (layout == int(DashboardPage::Yerlesim::dar)) {
        QCOMPARE(strip->height(), 90);
        QCOMPARE(page->findChild<QWidget *>(u"ozetKart"_s)->width(), 200);
    }
}

// The top of the axis is the highest total times 1.25, so 250000 gives 312500. The highest counts
// as at least 1, which makes 1.25 the top for zero, negative or missing totals and keeps the axis
// from having no height. The labels stand at thirds of the highest: 83333, 166667 and 250000
// become 83K, 167K and 250K.
void TestDashboard::axis_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<double>("top");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << 1.25 << QStringList{u"₺0K"_s, u"₺0K"_s, u"₺0K"_s};
    QTest::newRow("none") << QList<double>{} << 1.25 << QStringList{u"₺0K"_s, u"₺0K"_s, u"₺0K"_s};
    QTest::newRow("negative only") << QList<double>{-500} << 1.25 << QStringList{u"₺0K"_s, u"₺0K"_s, u"₺0K"_s};
    QTest::newRow("highest 250000") << QList<double>{100000, 250000, 30000} << 312500.0
                                    << QStringList{u"₺83K"_s, u"₺167K"_s, u"₺250K"_s};
    QTest::newRow("highest 3000") << QList<double>{3000} << 3750.0 << QStringList{u"₺1K"_s, u"₺2K"_s, u"₺3K"_s};
}

void TestDashboard::axis()
{
    QFETCH(QList<double>, totals);
    QFETCH(double, top);
    QFETCH(QStringList, labels);
    DashboardGrafik chart(Qt::blue);
    QList<GrafikCubuk> bars;
    for (double t : totals)
        bars.append({std::nullopt, t});
    chart.setCubuklar(bars);
    QCOMPARE(chart.eksenUst(), top);
    const QList<double> grid = chart.izgaraDegerleri();
    QCOMPARE(grid.size(), 3); // no line or label at 0 or at the top
    // The last grid line lies at the highest total itself; the fifth of that height above it stays
    // free of lines.
    QCOMPARE(grid.last(), top / 1.25);
    QStringList shown;
    for (double v : grid)
        shown << DashboardGrafik::solEtiket(v);
    QCOMPARE(shown, labels);
}

// Months count from 1, and a number outside 1 to 12 or no month gives an empty name instead of an
// error.
void TestDashboard::labels()
{
    QCOMPARE(DashboardGrafik::ayAdi(1), u"Oca"_s);
    QCOMPARE(DashboardGrafik::ayAdi(8), u"Ağu"_s);
    QCOMPARE(DashboardGrafik::ayAdi(12), u"Ara"_s);
    QCOMPARE(DashboardGrafik::ayAdi(0), QString());
    QCOMPARE(DashboardGrafik::ayAdi(13), QString());
    QCOMPARE(DashboardGrafik::ayAdi(std::nullopt), QString());
    // The tooltip shows thousands with one decimal, a decimal comma and grouping dots: 1234567 is
    // 1234.567 thousand and reads 1.234,6K. The axis labels use the same unit without decimals.
    QCOMPARE(DashboardGrafik::ipucu(12345), u"₺12,3K"_s);
    QCOMPARE(DashboardGrafik::ipucu(250000), u"₺250,0K"_s);
    QCOMPARE(DashboardGrafik::ipucu(1234567), u"₺1.234,6K"_s);
    QCOMPARE(DashboardGrafik::solEtiket(2500000), u"₺2.500K"_s);

    // Touching a bar shows its tooltip; a bar without a month has no label but is still drawn.
    DashboardGrafik chart(Qt::blue);
    chart.resize(400, 170);
    chart.setCubuklar({{1, 1000}, {std::nullopt, 2000}});
    // With a width of 400 the bars share 352 pixels starting at x = 44. Two bars get 176 each, so
    // the middle of the second is at 44 + 264 = 308.
    const int i = chart.cubukAt(QPoint(44 + (400 - 48) * 3 / 4, 100));
    QCOMPARE(i, 1);
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(44 + (400 - 48) * 3 / 4, 100));
    QCOMPARE(chart.vurgulanan(), 1);
}

// A bar's ratio is its quantity divided by that of the first row, not of the highest, and is kept
// within 0 to 1. Quantities are shown as whole numbers with halves rounded up, so 2.5 reads 3 and
// 0.5 reads 1.
void TestDashboard::bestSellerBars_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<double>>("ratios");
    QTest::addColumn<QStringList>("adetler");
    QTest::newRow("first highest") << uR"([{"toplamMiktar":10},{"toplamMiktar":5},{"toplamMiktar":2.5}])"_s
                                   << QList<double>{1.0, 0.5, 0.25}
                                   << QStringList{u"10\u00a0adet"_s, u"5\u00a0adet"_s, u"3\u00a0adet"_s};
    // 20 / 10 would be 2; the bar stops at full.
    QTest::newRow("later higher is full") << uR"([{"toplamMiktar":10},{"toplamMiktar":20}])"_s
                                          << QList<double>{1.0, 1.0} << QStringList{u"10\u00a0adet"_s, u"20\u00a0adet"_s};
    // A first row without a quantity is itself shown as 0 but divides the others as 1, so 0.5
    // stays 0.5.
    QTest::newRow("first without quantity") << uR"([{"stokAdi":"A"},{"toplamMiktar":0.5}])"_s
                                            << QList<double>{0.0, 0.5} << QStringList{u"0\u00a0adet"_s, u"1\u00a0adet"_s};
    // A first quantity of 0 that was really sent is different: there is nothing to divide by, and
    // both bars stay empty.
    QTest::newRow("first zero") << uR"([{"toplamMiktar":0},{"toplamMiktar":7}])"_s << QList<double>{0.0, 0.0}
                                << QStringList{u"0\u00a0adet"_s, u"7\u00a0adet"_s};
    // Past an integer: the short form, never 0.
    QTest::newRow("past an integer") << uR"([{"toplamMiktar":1e300},{"toplamMiktar":-1e300}])"_s
                                     << QList<double>{1.0, 0.0} << QStringList{u"1e+300\u00a0adet"_s, u"-1e+300\u00a0adet"_s};
}

void TestDashboard::bestSellerBars()
{
    QFETCH(QString, rows);
    QFETCH(QList<double>, ratios);
    QFETCH(QStringList, adetler);
    AppFixture f;
    auto &s = f.service();
    for (const auto &p : dashboardPaths)
        s.answer(p, servis::DemoStore::okBody(nullptr));
    // Comes after the loop so that it replaces the empty answer set there for the same path. The
    // parse result is dereferenced unchecked, so the rows of the data table must be valid JSON.
    s.answer(u"/Dashboard/EnCokSatan"_s, servis::DemoStore::okBody(*json::parse(rows.toUtf8())));
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    QList<double> shown;
    for (QWidget *bar : page->findChildren<QWidget *>(u"oranCubugu"_s))
        shown << bar->property("oran").toDouble();
    QCOMPARE(shown, ratios);
    // This local list hides the helper texts() for the rest of the method.
    QStringList texts;
    for (QLabel *adet : page->findChildren<QLabel *>(u"adet"_s))
        texts << adet->text();
    QCOMPARE(texts, adetler);
}

// The day has no leading zero and the month name is Turkish. The second half checks that the page
// takes its date from the application's clock; with the system's clock it would pass on one day
// only.
void TestDashboard::dateText()
{
    QCOMPARE(DashboardPage::tarihMetni(QDate(2026, 12, 14)), u"14 Aralık 2026"_s);
    QCOMPARE(DashboardPage::tarihMetni(QDate(2025, 2, 3)), u"3 Şubat 2025"_s);
    AppFixture f({.demoFirm = true});
    auto *page = new DashboardPage;
    f.showPage(page);
    QVERIFY(loaded(page));
    auto *date = page->findChild<QLabel *>(u"dashboardTarih"_s);
    QVERIFY(date);
    QCOMPARE(date->text(), u"14 Aralık 2026"_s); // the fixture's clock
}

// Defines main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
