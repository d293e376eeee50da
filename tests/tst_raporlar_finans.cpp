/*
 * Drives the finance report pages as a user would, by chips, sheets, buttons and a movable clock,
 * against a service that either computes answers from a demo firm or returns scripted ones, then
 * checks the request bodies sent and the texts and colours shown. Most page tests follow one path:
 * prepare the clock and the answers, open the page and wait for its first load, act, wait for the
 * next load, compare. Waiting rests on the page's running count of finished loads, so the number a
 * test passes has to grow by one for each reload it expects. A few tests need no page and check
 * ranges, labels and cell texts directly. Cases that differ just in values come from a _data slot
 * that fills the table its test then fetches.
 */
#include "library/classes/navigator.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/tarih.araligi.h"
#include "library/components/page/list.page.h"
#include "pages/anasayfa/build.page.h"
#include "pages/raporlar/finans/cek.senet.raporu.h"
#include "pages/raporlar/finans/finans.rapor.ortak.h"
#include "pages/raporlar/finans/genel.durum.raporu.h"
#include "pages/raporlar/finans/hareket.dokumu.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// Builds a local date and time with seconds at zero. Without the last two arguments it means
// midnight, so at(2026, 12, 13) is the 00:00 that the presets are compared with.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Waits until the page has finished at least this many loads and none is running. The number is
// the total since the page was made, not the loads still to come: opening makes 1, so a test that
// reloads once passes 2. A load overtaken by a newer one does not count, as latestLoadWins()
// shows.
bool ended(FinansRaporSayfasi *page, int loads = 1)
{
    return waitUntil([&] { return page->yuklemeler() >= loads && !page->yukleniyor(); });
}

// Shows the page and waits for its opening load. A wait that runs out gives null, so callers check
// the result before using the page. Since showing the page starts a load, the clock and any
// scripted answers must be set before this call.
template <class T> T *open(AppFixture &f, T *page, int loads = 1)
{
    f.showPage(page);
    return ended(page, loads) ? page : nullptr;
}

// Sees just the latest request to the path, so call it after ended() has confirmed the load in
// question; otherwise it may still read the body of the one before.
Json body(AppFixture &f, const QString &path)
{
    return lastJson(f, path);
}

// The top route's sheet of options: presses the row of this caption.
bool pressOption(AppFixture &f, const QString &title, const QString &caption)
{
    Route *r = f.waitForTitle(title);
    if (!r)
        return false;
    for (NwSecenekSatiri *row : r->findChildren<NwSecenekSatiri *>()) {
        // The caption has to match exactly. If no row has it the helper returns false, and the
        // caller's check fails instead of the test going on without a tap.
        if (row->text() == caption) {
            row->click();
            return true;
        }
    }
    return false;
}

// Picks a day in the date picker on top.
bool pickDay(AppFixture &f, const QDate &day)
{
    Route *r = f.waitForTitle(u"Tarih Seç"_s);
    if (!r)
        return false;
    r->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(day);
    return f.press(u"Seç"_s);
}

// Waits for the sheet by its title, then casts the route's content. Null means that the sheet did
// not appear in time or that the route holds something else.
TarihAraligiSheet *sheetOnTop(AppFixture &f)
{
    Route *r = f.waitForTitle(u"Tarih Aralığı"_s);
    return r ? qobject_cast<TarihAraligiSheet *>(r->content()) : nullptr;
}

// Builds an answer of the general state report whose gaps are part of the tests. The second cash
// desk has an empty code and a negative balance, the bank row has no names at all, and the cheque
// block carries three amounts, leaving the other lines of the page without a value. figures()
// checks how each gap is shown.
Json genelDurum(double alacak, double borc, double edilemeyen, bool cekSenet = true)
{
    JsonObject r { { "kasaBakiyeToplam", 1200.5 }, { "bankaBakiyeToplam", 3000 }, { "toplamAlacak", alacak },
        { "toplamBorc", borc },
        { "kasalar", JsonArray { JsonObject { { "kasaAciklamasi", "Merkez" }, { "kasaKodu", "K1" }, { "bakiye", 10 } },
                         JsonObject { { "kasaAciklamasi", "Şube" }, { "kasaKodu", "" }, { "bakiye", -5 } } } },
        { "bankalar", JsonArray { JsonObject { { "bakiye", 7 } } } } };
    if (cekSenet)
        r["cekSenet"] = JsonObject { { "portfoyTutar", 100 }, { "tahsilEdilemeyenTutar", edilemeyen }, { "verilenToplam", 50 } };
    return JsonObject { { "resultCode", 0 }, { "resultObject", r } };
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() before the rest. A
// slot named like a test with _data at the end runs before that test, which is then repeated once
// for each row, so the two names must stay in step.
class TestRaporlarFinans : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void labels_data();
    void labels();
    void presets_data();
    void presets();
    void sheetPresetApplied();
    void pickedDaysKeepOrder_data();
    void pickedDaysKeepOrder();
    void dismissedSheetsLoadNothing();
    void optionSheetAlwaysReloads();
    void chipLabelCut();
    void closeOnlyOwnRoute();
    void firstBodies_data();
    void firstBodies();
    void figures_data();
    void figures();
    void statementCells_data();
    void statementCells();
    void ageingLines_data();
    void ageingLines();
    void ageingCards();
    void failures_data();
    void failures();
    void generalStateKeepsFiguresOnFailure();
    void latestLoadWins();
    void demoFigures();
};

void TestRaporlarFinans::initTestCase()
{
    // Dates here are local times, so the zone is fixed to give the same results on any machine. It
    // must happen before the tests build dates, and tzset() makes the C library read the changed
    // variable.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    registerPages();
}

void TestRaporlarFinans::labels_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("oneDay");
    // The two ends differ in time, 09:15 and 17:40, but share the date, so this still counts as
    // one day and the label shows a single date.
    QTest::newRow("one day") << at(2026, 12, 13, 9, 15) << at(2026, 12, 13, 17, 40) << u"13.12.2026"_s << true;
    // Two neighbouring days are a range, and both dates keep their year.
    QTest::newRow("new year") << at(2025, 12, 31) << at(2026, 1, 1) << u"31.12.2025 – 01.01.2026"_s << false;
}

void TestRaporlarFinans::labels()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, label);
    QFETCH(bool, oneDay);
    const TarihAraligi a { from, to };
    QCOMPARE(a.tekGun(), oneDay);
    QCOMPARE(a.etiket(), label);
}

// Each preset turns the given moment into a range with both ends at 00:00, dropping the time of
// day. The end is the current day, or yesterday for "Dün", so "Bu Ay" on the 13th stops at the
// 13th and not at the month's last day.
void TestRaporlarFinans::presets_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("label");
    QTest::newRow("today") << at(2026, 12, 13, 15, 27) << u"Bugün"_s << at(2026, 12, 13) << at(2026, 12, 13) << u"13.12.2026"_s;
    // One day back from 1 March 2028 is 29 February, as 2028 is a leap year.
    QTest::newRow("yesterday leap") << at(2028, 3, 1, 8) << u"Dün"_s << at(2028, 2, 29) << at(2028, 2, 29) << u"29.02.2028"_s;
    // The week begins on Monday: 13.12.2026 is a Sunday, so its week reaches back six days to
    // 07.12.2026.
    QTest::newRow("week on sunday") << at(2026, 12, 13, 15) << u"Bu Hafta"_s << at(2026, 12, 7) << at(2026, 12, 13)
                                    << u"07.12.2026 – 13.12.2026"_s;
    // On a Monday the week so far is that one day, and the label shrinks to a single date. The
    // first of a month and 1 January behave alike in the rows below.
    QTest::newRow("week on monday") << at(2026, 12, 14, 15) << u"Bu Hafta"_s << at(2026, 12, 14) << at(2026, 12, 14)
                                    << u"14.12.2026"_s;
    QTest::newRow("month on the 1st") << at(2026, 12, 1, 9) << u"Bu Ay"_s << at(2026, 12, 1) << at(2026, 12, 1) << u"01.12.2026"_s;
    QTest::newRow("month") << at(2026, 12, 13, 9) << u"Bu Ay"_s << at(2026, 12, 1) << at(2026, 12, 13) << u"01.12.2026 – 13.12.2026"_s;
    QTest::newRow("year on 1 january") << at(2027, 1, 1, 9) << u"Bu Yıl"_s << at(2027, 1, 1) << at(2027, 1, 1) << u"01.01.2027"_s;
}

void TestRaporlarFinans::presets()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, preset);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, label);
    // The result is optional, so it is checked before the ends are read through it.
    const std::optional<TarihAraligi> a = finansHazirAralik(preset, now);
    QVERIFY(a);
    QCOMPARE(a->tarih1, from);
    QCOMPARE(a->tarih2, to);
    QCOMPARE(a->etiket(), label);
}

// A preset through the real sheet: the page stores the range, relabels its chip and sends 00:00 twice.
void TestRaporlarFinans::sheetPresetApplied()
{
    AppFixture f({ .demoFirm = true });
    // Set before the page is made, because the page takes its opening range from this clock.
    f.clock().set(at(2026, 12, 13, 15, 27));
    auto *page = open(f, new KasaHareketleriDokumu);
    QVERIFY(page);
    page->cip(u"tarihCipi"_s)->click();
    TarihAraligiSheet *sheet = sheetOnTop(f);
    QVERIFY(sheet);
    QVERIFY(f.press(u"Bugün"_s));
    // The preset has already filled the sheet's fields here, while the page gets the range on
    // "Uygula".
    QCOMPARE(sheet->baslangic(), at(2026, 12, 13));
    QVERIFY(f.top()->content() == sheet); // a preset leaves the sheet open
    QVERIFY(f.press(u"Uygula"_s));
    // Load 1 was the opening one; applying the sheet makes load 2.
    QVERIFY(ended(page, 2));
    QCOMPARE(page->cip(u"tarihCipi"_s)->label(), u"13.12.2026"_s);
    const Json b = body(f, u"/FinansRapor/KasaHareketleriDokumu"_s);
    QCOMPARE(json::stringOr(b, "tarih1"), u"2026-12-13T00:00:00.000"_s);
    QCOMPARE(json::stringOr(b, "tarih2"), u"2026-12-13T00:00:00.000"_s);
    // A chosen end stays as chosen.
    f.clock().set(at(2026, 12, 13, 16, 27));
    // With the clock an hour on, a range picked by hand must send the same end again. The
    // untouched opening range does the opposite: in firstBodies() its end moves along to 16:27.
    page->getir();
    QVERIFY(ended(page, 3));
    QCOMPARE(json::stringOr(body(f, u"/FinansRapor/KasaHareketleriDokumu"_s), "tarih2"), u"2026-12-13T00:00:00.000"_s);
}

void TestRaporlarFinans::pickedDaysKeepOrder_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("label");
    // The page opens on 13.11.2026 15:27 – 13.12.2026 15:27.
    QTest::newRow("start after the end") << true << QDate(2026, 12, 13) << u"13.12.2026"_s;
    // The new end lies before the start of 13.11.2026, so the start is pulled along and the range
    // becomes the single day 10.11.2026.
    QTest::newRow("end before the start") << false << QDate(2026, 11, 10) << u"10.11.2026"_s;
    // This start lies inside the range, so the other end stays at 13.12.2026.
    QTest::newRow("start inside") << true << QDate(2026, 12, 1) << u"01.12.2026 – 13.12.2026"_s;
}

// Picks one end of the range by hand and checks that the start does not pass the end. When the
// picked day crosses the other end, that end moves to the picked day, so the range shrinks to one
// day instead of being turned round or refused.
void TestRaporlarFinans::pickedDaysKeepOrder()
{
    QFETCH(bool, start);
    QFETCH(QDate, day);
    QFETCH(QString, label);
    AppFixture f({ .demoFirm = true });
    f.clock().set(at(2026, 12, 13, 15, 27));
    auto *page = open(f, new CekSenetRaporu);
    QVERIFY(page);
    page->cip(u"tarihCipi"_s)->click();
    TarihAraligiSheet *sheet = sheetOnTop(f);
    QVERIFY(sheet);
    // A start after the end needs the end first: the picker offers no day after today.
    if (start && day == QDate(2026, 12, 13)) {
        // In this row the day 13.12.2026 just marks the case and is not picked. The end is first
        // moved back to 05.12, then 10.12 is picked as the start, which is past that end, and both
        // ends finish on 10.12.2026.
        sheet->tekTarihSec(false);
        QVERIFY(pickDay(f, QDate(2026, 12, 5)));
        // The picked day reaches the sheet after the picker has closed, so the value is polled
        // rather than read at once.
        QTRY_COMPARE(sheet->bitis(), at(2026, 12, 5));
    }
    sheet->tekTarihSec(start);
    Route *picker = f.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>(u"datePicker"_s);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    // The last day on offer is that of the fixture's clock, which is why a start after the default
    // end cannot be picked directly.
    QCOMPARE(calendar->maximumDate(), QDate(2026, 12, 13));
    QVERIFY(pickDay(f, start && day == QDate(2026, 12, 13) ? QDate(2026, 12, 10) : day));
    // "Uygula" belongs to the range sheet, so the picker has to be gone from the top before it is
    // pressed.
    QVERIFY(waitUntil([&] { return f.top()->content() == sheet; }));
    QVERIFY(sheet->baslangic() <= sheet->bitis());
    QVERIFY(f.press(u"Uygula"_s));
    QVERIFY(ended(page, 2));
    // The first row expects the day really picked, 10.12.2026, in place of its label column.
    const QString expected = start && day == QDate(2026, 12, 13) ? u"10.12.2026"_s : label;
    QCOMPARE(page->cip(u"tarihCipi"_s)->label(), expected);
}

// Dismissing either sheet changes nothing and loads nothing.
void TestRaporlarFinans::dismissedSheetsLoadNothing()
{
    AppFixture f({ .demoFirm = true });
    auto *page = open(f, new CekSenetRaporu);
    QVERIFY(page);
    const QString label = page->cip(u"tarihCipi"_s)->label();
    // Requests are counted before the sheets open, so the comparison at the end covers both
    // dismissals.
    const qsizetype sent = f.service().requests(u"/FinansRapor/CekSenetRaporu"_s).size();
    page->cip(u"tarihCipi"_s)->click();
    QVERIFY(sheetOnTop(f));
    f.top()->pop();
    page->cip(u"tipCipi"_s)->click();
    QVERIFY(f.waitForTitle(u"Fiş Tipi"_s));
    f.top()->pop();
    QVERIFY(waitUntil([&] { return f.top()->content() == page; }));
    // Lets work still in the event queue run, so that a load wrongly started by a dismissal would
    // be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(f.service().requests(u"/FinansRapor/CekSenetRaporu"_s).size(), sent);
    QCOMPARE(page->cip(u"tarihCipi"_s)->label(), label);
    // -1 stands for no type chosen, the same value that "Tümü" sends.
    QCOMPARE(page->tip(), -1);
}

// Every tap of the option sheet stores its value and reloads, "Tümü" and the ticked row too.
void TestRaporlarFinans::optionSheetAlwaysReloads()
{
    AppFixture f({ .demoFirm = true });
    auto *page = open(f, new CekSenetRaporu);
    QVERIFY(page);
    const QString path = u"/FinansRapor/CekSenetRaporu"_s;
    // The second tap repeats the first on purpose of the check: it lands on the row already
    // ticked, which must send the request again. The third goes back to "Tümü", where the chip
    // gets its general caption and loses its clear button.
    const struct {
        QString caption;
        int code;
        QString chip;
        bool clearable;
    } taps[] = { { u"Çek Çıkışı"_s, 3, u"Çek Çıkışı"_s, true }, { u"Çek Çıkışı"_s, 3, u"Çek Çıkışı"_s, true },
        { u"Tümü"_s, -1, u"Tüm Tipler"_s, false } };
    // Starts at 1 for the opening load, and each tap raises it before waiting.
    int loads = 1;
    for (const auto &t : taps) {
        page->cip(u"tipCipi"_s)->click();
        Route *sheet = f.waitForTitle(u"Fiş Tipi"_s);
        QVERIFY(sheet);
        // Before each tap the ticked row must be the one that holds the page's current value: -1
        // on the first pass, 3 on the other two.
        for (NwSecenekSatiri *row : sheet->findChildren<NwSecenekSatiri *>())
            QCOMPARE(row->isMarked(), row->value() == page->tip());
        QVERIFY(pressOption(f, u"Fiş Tipi"_s, t.caption));
        QVERIFY(ended(page, ++loads));
        QCOMPARE(servis::intIn(body(f, path), "cekSenetTipi"), std::optional<qint64>(t.code));
        QCOMPARE(page->cip(u"tipCipi"_s)->label(), t.chip);
        QCOMPARE(page->cip(u"tipCipi"_s)->clearable(), t.clearable);
    }
    // One request for the opening and three for the taps.
    QCOMPARE(f.service().requests(path).size(), 4);
}

void TestRaporlarFinans::chipLabelCut()
{
    AppFixture f;
    FinansFiltreCipi chip(u"person"_s, u"Çok Uzun Bir Cari Ünvanı Sanayi ve Ticaret Limited Şirketi"_s, [] { }, [] { });
    chip.show();
    // The chip has to be on screen first, since isVisible() is false for children of a window not
    // yet shown.
    QVERIFY(QTest::qWaitForWindowExposed(&chip));
    QVERIFY(chip.labelWidget()->width() <= 140);
    QVERIFY(chip.labelWidget()->text().endsWith(u"…"_s));
    QVERIFY(chip.clearButton()->isVisible());
}

// The close button pops the route whose content is the page itself. When the page sits inside
// another widget, the route belongs to that widget and must stay.
void TestRaporlarFinans::closeOnlyOwnRoute()
{
    AppFixture f({ .demoFirm = true });
    auto *below = new QWidget;
    f.showPage(below);
    auto *page = new CekSenetYaslandirmaRaporu;
    // A guarded pointer, as the route may be deleted once popped. The wait below therefore accepts
    // either a null pointer or a route marked as popped.
    QPointer<Route> own = f.navigator().push(new Route(Route::Kind::Page, page));
    QVERIFY(ended(page));
    page->baslik()->closeButton()->click();
    QVERIFY(waitUntil([&] { return !own || own->isPopped(); }));
    // Inside another page's route (a tab) nothing happens.
    auto *host = new QWidget;
    // The host is the content of the route here and the report is merely its child, so the report
    // has no route of its own to close.
    auto *tab = new CekSenetYaslandirmaRaporu(host);
    QPointer<Route> hostRoute = f.navigator().push(new Route(Route::Kind::Page, host));
    QVERIFY(ended(tab));
    tab->baslik()->closeButton()->click();
    // Gives a queued pop the chance to run before checking that none took place.
    QCoreApplication::processEvents();
    QVERIFY(hostRoute && !hostRoute->isPopped());
}

// Lists the exact first request of each page. The bodies are compared as text, so the order of the
// keys and the milliseconds count too. An empty expected body stands for a GET without one.
void TestRaporlarFinans::firstBodies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The opening range runs from one month before the clock to the clock itself, both with the
    // time of day: 13.11.2026 15:27 to 13.12.2026 15:27.
    const QString range = uR"("tarih1":"2026-11-13T15:27:00.000","tarih2":"2026-12-13T15:27:00.000")"_s;
    QTest::newRow("cash") << u"finans_kasa_dokumu"_s << u"/FinansRapor/KasaHareketleriDokumu"_s
                          << uR"({"aranan":"","kasaId":-1,"cariId":-1,)"_s + range
            + uR"(,"fisTur":-1,"girisCikisTur":-1,"tutarMin":-1,"tutarMax":-1})"_s;
    QTest::newRow("bank") << u"finans_banka_dokumu"_s << u"/FinansRapor/BankaHareketleriDokumu"_s
                          << uR"({"aranan":"","kasaId":-1,"cariId":-1,)"_s + range
            + uR"(,"fisTur":-1,"girisCikisTur":-1,"tutarMin":-1,"tutarMax":-1})"_s;
    QTest::newRow("cheques") << u"finans_cek_senet_raporu"_s << u"/FinansRapor/CekSenetRaporu"_s
                             << uR"({"aranan":"","cariId":-1,)"_s + range
            + uR"(,"cekSenetTipi":-1,"cekSenetSonDurum":-1,"tutarMin":-1,"tutarMax":-1})"_s;
    // This report sends no dates and starts with a state already chosen, 1, which its chip shows
    // as "Portföyde" in ageingCards(). The other filters start at -1, meaning unset.
    QTest::newRow("ageing") << u"finans_cek_senet_yaslandirma_raporu"_s << u"/FinansRapor/CekSenetYaslandirmaRaporu"_s
                            << uR"({"aranan":"","cariId":-1,"cekSenetTipi":-1,"cekSenetSonDurum":1,"tutarMin":-1,"tutarMax":-1})"_s;
    QTest::newRow("general state") << u"finans_genel_durum_raporu"_s << u"/FinansRapor/GenelDurumRaporu"_s << QString();
}

void TestRaporlarFinans::firstBodies()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    AppFixture f({ .demoFirm = true });
    f.clock().set(at(2026, 12, 13, 15, 27));
    auto *page = qobject_cast<FinansRaporSayfasi *>(buildPage(key));
    QVERIFY(page);
    // The page must carry the key it was built from.
    QCOMPARE(page->property("pageIdentity").toString(), key);
    QVERIFY(open(f, page));
    const servis::Request r = f.service().lastRequest(path);
    QCOMPARE(QString::fromUtf8(r.method), expected.isEmpty() ? u"GET"_s : u"POST"_s);
    QCOMPARE(QString::fromUtf8(r.body), expected);
    // Nothing may be left lying over the page after a successful load.
    QCOMPARE(f.overlayCount(), 0);
    // Applies to the three reports with a date range; the ageing and general state pages have no
    // end to move.
    if (expected.contains(u"tarih2"_s)) {
        // The end stands for now: a load an hour later reads to its own moment.
        f.clock().set(at(2026, 12, 13, 16, 27));
        page->getir();
        QVERIFY(ended(page, 2));
        QCOMPARE(json::stringOr(body(f, path), "tarih2"), u"2026-12-13T16:27:00.000"_s);
    }
}

void TestRaporlarFinans::figures_data()
{
    QTest::addColumn<double>("alacak");
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("edilemeyen");
    QTest::addColumn<QString>("alacakText");
    QTest::addColumn<QString>("borcText");
    QTest::addColumn<QString>("edilemeyenText");
    // The colour role travels through the table as an int and is cast back in figures().
    QTest::addColumn<int>("edilemeyenRole");
    // The three amounts treat signs differently. Receivables are shown without one, so -1500 reads
    // 1.500,00; debts keep theirs, so -200 reads -200,00; uncollected cheques are turned round, so
    // 300 reads -300,00 in red.
    QTest::newRow("negative receivables") << -1500.0 << -200.0 << 300.0 << u"1.500,00 ₺"_s << u"-200,00 ₺"_s << u"-300,00 ₺"_s
                                          << int(Theme::Role::red);
    // Negative zero must not show a minus, and an uncollected amount of zero is green instead of
    // red.
    QTest::newRow("zeros") << -0.0 << 0.0 << 0.0 << u"0,00 ₺"_s << u"0,00 ₺"_s << u"0,00 ₺"_s << int(Theme::Role::green);
}

void TestRaporlarFinans::figures()
{
    QFETCH(double, alacak);
    QFETCH(double, borc);
    QFETCH(double, edilemeyen);
    QFETCH(QString, alacakText);
    QFETCH(QString, borcText);
    QFETCH(QString, edilemeyenText);
    QFETCH(int, edilemeyenRole);
    AppFixture f;
    // Scripted before the page opens, as opening already sends the request.
    f.service().answer(u"/FinansRapor/GenelDurumRaporu"_s, genelDurum(alacak, borc, edilemeyen));
    auto *page = open(f, new GenelDurumRaporu);
    QVERIFY(page);
    QCOMPARE(page->cariToplamlar()->value(u"TOPLAM ALACAK (Cari)"_s), alacakText);
    QCOMPARE(page->cariToplamlar()->valueColour(u"TOPLAM ALACAK (Cari)"_s), Theme::color(Theme::Role::green));
    QCOMPARE(page->cariToplamlar()->value(u"TOPLAM BORÇ (Cari)"_s), borcText);
    QCOMPARE(page->cariToplamlar()->valueColour(u"TOPLAM BORÇ (Cari)"_s), Theme::color(Theme::Role::red));
    QCOMPARE(page->toplamlar()->value(u"TOPLAM KASA"_s), u"1.200,50 ₺"_s);
    QCOMPARE(page->satirTutari(u"Tahsil Edilemeyen"_s), edilemeyenText);
    QCOMPARE(page->satirRengi(u"Tahsil Edilemeyen"_s), Theme::color(Theme::Role(edilemeyenRole)));
    // An amount of 50 is shown negated, like the uncollected one.
    QCOMPARE(page->satirTutari(u"Verilen Toplam (Çek+Senet)"_s), u"-50,00 ₺"_s);
    // The answer has no value for this line, so it reads as zero.
    QCOMPARE(page->satirTutari(u"Bankada Tahsilde"_s), u"0,00 ₺"_s);
    // Codes only when not empty; a bank row without names is "-".
    QVERIFY(page->satirEtiketleri().contains(u"Merkez (K1)"_s));
    QVERIFY(page->satirEtiketleri().contains(u"Şube"_s));
    QVERIFY(page->satirEtiketleri().contains(u"-"_s));
    // The balance of this cash desk is -5, and a negative balance is red.
    QCOMPARE(page->satirRengi(u"Şube"_s), Theme::color(Theme::Role::red));
}

// An amount appears in one of two columns and the other stays empty. Direction 0 puts it in the
// first; direction 2 and a missing direction both put it in the second. A missing amount is shown
// as 0,00 and not left blank.
void TestRaporlarFinans::statementCells_data()
{
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("giris");
    QTest::addColumn<QString>("cikis");
    QTest::newRow("in") << Json(JsonObject { { "tutar", 1250.5 }, { "girisCikisTur", 0 } }) << u"1.250,50 ₺"_s << QString();
    QTest::newRow("out 2") << Json(JsonObject { { "tutar", 10 }, { "girisCikisTur", 2 } }) << QString() << u"10,00 ₺"_s;
    QTest::newRow("no direction") << Json(JsonObject { { "tutar", 10 } }) << QString() << u"10,00 ₺"_s;
    QTest::newRow("no amount") << Json(JsonObject { { "girisCikisTur", 0 } }) << u"0,00 ₺"_s << QString();
}

void TestRaporlarFinans::statementCells()
{
    QFETCH(Json, row);
    QFETCH(QString, giris);
    QFETCH(QString, cikis);
    QCOMPARE(HareketDokumu::girisMetni(row), giris);
    QCOMPARE(HareketDokumu::cikisMetni(row), cikis);
}

// The line joins the kind and the due date with a dot and leaves out a part it cannot show. Kind 9
// has no caption and no date comes with it, which leaves "-"; "yarın" is not a date, so the kind
// stands alone without a separator.
void TestRaporlarFinans::ageingLines_data()
{
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("note due") << Json(JsonObject { { "cekSenetTipi", 2 }, { "cekSenetVadeTarihi", "2026-03-05T00:00:00" } })
                              << u"Senet Girişi · 05.03.2026"_s;
    QTest::newRow("kind 9") << Json(JsonObject { { "cekSenetTipi", 9 } }) << u"-"_s;
    QTest::newRow("no date") << Json(JsonObject { { "cekSenetTipi", 3 }, { "cekSenetVadeTarihi", "yarın" } }) << u"Çek Çıkışı"_s;
}

void TestRaporlarFinans::ageingLines()
{
    QFETCH(Json, record);
    QFETCH(QString, text);
    QCOMPARE(CekSenetYaslandirmaRaporu::satirAltMetni(record), text);
}

void TestRaporlarFinans::ageingCards()
{
    AppFixture f;
    // The groups get poorer one by one: the second lacks its count, the third its amount as well.
    // A missing count must read as 0.
    const JsonArray gruplar { JsonObject { { "bucket", "Vadesi Geçmiş" }, { "adet", 3 }, { "toplamTutar", 10 },
                                  { "liste", JsonArray { JsonObject { { "cekSenetTutar", 5 } } } } },
        JsonObject { { "bucket", "0-30 Gün" }, { "toplamTutar", 1 } }, JsonObject { { "bucket", "120+ Gün" } } };
    // The totals do not match the groups, which hold 3 items. ADET reading 7 below therefore shows
    // that the summary takes the service's total and does not add up the cards.
    f.service().answer(u"/FinansRapor/CekSenetYaslandirmaRaporu"_s,
        JsonObject { { "resultObject", JsonObject { { "toplamAdet", 7 }, { "toplamTutar", 99 }, { "gruplar", gruplar } } } });
    auto *page = open(f, new CekSenetYaslandirmaRaporu);
    QVERIFY(page);
    QCOMPARE(page->cip(u"durumCipi"_s)->label(), u"Portföyde"_s);
    QVERIFY(page->cip(u"durumCipi"_s)->clearable());
    const QList<BucketKarti *> cards = page->kartlar();
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[0]->renk(), Theme::Role::red);
    QCOMPARE(cards[0]->ikon(), u"error_outline"_s);
    // The overdue card starts unfolded, while the next one starts folded.
    QVERIFY(cards[0]->acik());
    QCOMPARE(cards[0]->altBaslik(), u"3\u00a0kalem"_s);
    // The entry has just an amount, so the two text cells fall back to "-".
    QCOMPARE(cards[0]->satirlar().value(0), (QStringList { u"-"_s, u"-"_s, u"5,00 ₺"_s }));
    QCOMPARE(cards[1]->renk(), Theme::Role::amber);
    QVERIFY(!cards[1]->acik());
    QCOMPARE(cards[1]->altBaslik(), u"0\u00a0kalem"_s);
    QCOMPARE(cards[2]->renk(), Theme::Role::lilacGrey);
    QCOMPARE(cards[2]->ikon(), u"hourglass_empty"_s);
    QCOMPARE(page->ozet()->value(u"ADET"_s), u"7"_s);
    // Clearing the state sends -1 and the chip reads "Tüm Durumlar".
    page->cip(u"durumCipi"_s)->clearButton()->click();
    // Clearing a chip reloads at once, without a sheet to confirm.
    QVERIFY(ended(page, 2));
    QCOMPARE(servis::intIn(body(f, u"/FinansRapor/CekSenetYaslandirmaRaporu"_s), "cekSenetSonDurum"), std::optional<qint64>(-1));
    QCOMPARE(page->cip(u"durumCipi"_s)->label(), u"Tüm Durumlar"_s);
}

void TestRaporlarFinans::failures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("answered"); // an answer without "resultObject", else none
    // Caption of the summary figure to watch; the next column is its text once emptied, "0" for a
    // count and "0,00 ₺" for money.
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("zero");
    // Each of the three pages is tested with both kinds of failure, which makes six rows.
    for (bool answered : { false, true }) {
        const QByteArray tag = answered ? " no result" : " no answer";
        QTest::newRow(QByteArray("cash" + tag).constData())
            << u"finans_kasa_dokumu"_s << u"/FinansRapor/KasaHareketleriDokumu"_s << answered << u"KAPANIŞ BAKİYESİ"_s << u"0,00 ₺"_s;
        QTest::newRow(QByteArray("cheques" + tag).constData())
            << u"finans_cek_senet_raporu"_s << u"/FinansRapor/CekSenetRaporu"_s << answered << u"ADET"_s << u"0"_s;
        QTest::newRow(QByteArray("ageing" + tag).constData()) << u"finans_cek_senet_yaslandirma_raporu"_s
                                                               << u"/FinansRapor/CekSenetYaslandirmaRaporu"_s << answered
                                                               << u"TOPLAM TUTAR"_s << u"0,00 ₺"_s;
    }
}

// A failed reload (no answer, or an answer without "resultObject") empties the rows and zeroes the
// figures; the filters stay.
void TestRaporlarFinans::failures()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(bool, answered);
    QFETCH(QString, summary);
    QFETCH(QString, zero);
    AppFixture f({ .demoFirm = true });
    auto *page = qobject_cast<FinansRaporSayfasi *>(buildPage(key));
    QVERIFY(open(f, page));
    // Rows and a figure other than zero must be there first; without them the checks after the
    // failure would pass even if nothing had been cleared.
    QVERIFY(!page->bosGosteriliyor());
    QVERIFY(page->ozet()->value(summary) != zero);
    if (answered)
        f.service().answer(path, JsonObject { { "resultCode", 0 } });
    else
        f.service().fail(path, servis::Reply::error(500, "arıza"));
    page->getir();
    // An error from the service brings up a warning, which is dismissed before waiting for the
    // load to end. For an answer without a result the test goes straight on to the wait.
    if (!answered) {
        QVERIFY(f.waitForTitle(u"Uyarı"_s));
        f.press(u"Tamam"_s);
    }
    QVERIFY(ended(page, 2));
    QVERIFY(page->bosGosteriliyor());
    QCOMPARE(page->ozet()->value(summary), zero);
}

// Unlike the list reports in failures(), this page keeps its last good figures. Two bad reloads
// follow one good load, first an answer without "resultObject", then a dropped connection, and the
// values of the first load must still stand.
void TestRaporlarFinans::generalStateKeepsFiguresOnFailure()
{
    AppFixture f;
    const QString path = u"/FinansRapor/GenelDurumRaporu"_s;
    f.service().answer(path, genelDurum(-1500, -200, 300));
    auto *page = open(f, new GenelDurumRaporu);
    QVERIFY(page);
    // Clears the earlier answer so that the next one scripted for this path is the one in force.
    f.service().clearScripts();
    f.service().answer(path, JsonObject { { "resultCode", 0 } });
    page->getir();
    QVERIFY(ended(page, 2));
    f.service().clearScripts();
    f.service().fail(path, servis::Reply::dropped());
    page->getir();
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    f.press(u"Tamam"_s);
    QVERIFY(ended(page, 3));
    QCOMPARE(page->cariToplamlar()->value(u"TOPLAM ALACAK (Cari)"_s), u"1.500,00 ₺"_s);
    QCOMPARE(page->satirTutari(u"Portföyde"_s), u"100,00 ₺"_s);
    QVERIFY(page->liste()->isVisible());
}

// Of two overlapping loads the first answering last is dropped; the spinner stays until the latest ends.
void TestRaporlarFinans::latestLoadWins()
{
    AppFixture f({ .demoFirm = true });
    const QString path = u"/FinansRapor/CekSenetRaporu"_s;
    auto *page = open(f, new CekSenetRaporu);
    QVERIFY(page);
    // Counts requests from here on. The handler is installed after the opening load, so 1 is the
    // first reload.
    int n = 0;
    f.service().on(path, [&](const servis::Request &r) {
        servis::Reply reply = *f.service().store().handle(r);
        // The first of the two answers with nothing in it.
        if (++n == 1)
            return servis::Reply::envelope(JsonObject { { "liste", JsonArray() }, { "adet", 0 } });
        return reply;
    });
    // It answers last: held until the second has been shown.
    f.service().hold(path, servis::nth(1));
    int dropped = 0;
    connect(page, &FinansRaporSayfasi::loadDropped, page, [&] { ++dropped; });
    page->getir();
    // The second load starts after the first request has reached the service; this fixes which of
    // the two gets the empty answer.
    QVERIFY(waitUntil([&] { return n == 1; }));
    page->getir();
    // The count reaches 2 with the opening load and the second reload, while the first reload is
    // still held back.
    QVERIFY(waitUntil([&] { return page->yuklemeler() == 2; }));
    QVERIFY(!page->rows().empty());
    f.service().release(path);
    // The late answer has to arrive before the checks, or they would pass without it having been
    // put to the test.
    QVERIFY(waitForTransfersEnded());
    QCOMPARE(dropped, 1);
    QCOMPARE(page->yuklemeler(), 2);
    QVERIFY(!page->yukleniyor());
    // The late answer was an empty list, so rows still present mean that it did not replace the
    // newer ones.
    QVERIFY(!page->rows().empty());
    QVERIFY(!page->bosGosteriliyor());
}

// The stand-in computes the statements from the firm's tables: running balances from the opening one.
void TestRaporlarFinans::demoFigures()
{
    AppFixture f({ .demoFirm = true });
    // Moves the clock to the demo data's own present, so that its movements fall in the month the
    // page opens on.
    f.clock().set(f.service().store().now());
    auto *page = open(f, new KasaHareketleriDokumu);
    QVERIFY(page);
    QVERIFY(!page->rows().empty());
    // Each row carries the balance after its movement, so that of the last row must equal the
    // closing balance in the summary.
    const double bakiye = servis::realIn(page->rows().back(), "bakiye");
    QCOMPARE(page->ozet()->value(u"KAPANIŞ BAKİYESİ"_s), paraMetni(bakiye));
    auto *genel = open(f, new GenelDurumRaporu);
    QVERIFY(genel);
    QVERIFY(genel->toplamlar()->value(u"TOPLAM KASA"_s) != u"0,00 ₺"_s);
    QVERIFY(genel->satirEtiketleri().contains(u"Merkez Kasa (KSA001)"_s));
}

// The test class is declared in a source file, so the generated moc code has to be included here,
// after the class.
QTEST_MAIN(TestRaporlarFinans)
#include "tst_raporlar_finans.moc"
