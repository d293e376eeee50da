/*
 * Drives the log list page inside an application fixture and checks both sides of it: the JSON it
 * sends to the list and user endpoints, and the rows, labels and filters it shows from the
 * answers. Whatever the first load must see, such as the clock or the Log table, is prepared
 * before the page is shown, because showing it starts both loads. The helper open waits for these,
 * so a test that uses it counts its next list request as the second. The test of a late answer
 * builds its page by hand, since it acts while the first load is pending.
 */
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/tanimlar/loglar/log.listele.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

const QString kList = u"/Tanimlar/LogListele"_s;
const QString kUsers = u"/Tanimlar/KullaniciListele"_s;

// Gives the body as raw text, so a comparison with it also pins the order of the members and the
// form of the numbers, which lastMember would not notice after parsing.
QString lastBody(AppFixture &f)
{
    return QString::fromUtf8(f.service().lastRequest(kList).body);
}

// One member of the last list request, as JSON text.
QString lastMember(AppFixture &f, const char *key)
{
    // The parsed body stays in a local because v points to a member of it and is read on the next
    // line.
    const Json body = f.service().lastRequest(kList).json();
    const Json *v = json::member(body, key);
    // An absent member gives a text that is no valid JSON, so it can't be confused with a member
    // that is present but empty, which is written as two quotation marks.
    return v ? json::writeText(*v) : u"<missing>"_s;
}

// Builds a Log row with two different kinds of missing value: a null tarih is stored as JSON null,
// while an absent tip leaves out the logTipi member altogether.
Json logRow(const char *tarih, std::optional<int> tip, const char *kullanici, const char *aciklama)
{
    JsonObject r;
    r["id"] = 0;
    // The branch keeps a null pointer from being read as text.
    r["tarih"] = tarih ? Json(tarih) : Json(nullptr);
    if (tip)
        r["logTipi"] = *tip;
    r["kullaniciAdi"] = kullanici;
    r["logAciklama"] = aciklama;
    r["kategori"] = "";
    return r;
}

// Opens the page and waits for both loads of its start.
LogListele *open(AppFixture &f, bool cafe)
{
    // The spies are attached before the page is shown, so a load that ends early is still counted.
    // One signal from each is awaited, in either order.
    auto *page = new LogListele(cafe);
    QSignalSpy users(page, &LogListele::kullanicilarYuklendi);
    QSignalSpy list(page, &LogListele::listeYuklendi);
    f.showPage(page);
    waitUntil([&] { return users.size() == 1 && list.size() == 1; });
    // Callers click on the page as soon as this returns, so the loading overlay has to be gone
    // first.
    f.waitForNoOverlay();
    return page;
}

// Runs the cell builder of a column on a row that need not be in the table, which lets a test try
// odd rows without loading them. The builder's widget belongs to the caller and is deleted here. A
// cell that is no label gives a marker text, so it can't pass for an expected empty cell.
QString cellText(LogListele *page, int column, const Json &row)
{
    std::unique_ptr<QWidget> w(page->table()->pageColumns()[column].cellBuilder(row));
    auto *l = qobject_cast<QLabel *>(w.get());
    return l ? l->text() : u"<no label>"_s;
}

} // namespace

class TestLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void firstRequest_data();
    void firstRequest();
    void filters_data();
    void filters();
    void refreshMovesDefaultEnd();
    void userFilterFallsBack();
    void userLoadFailsSilently();
    void rowsAndCells();
    void failedLoadKeepsRows();
    void olderAnswerDropped();
};

// The default range runs from midnight seven days before the clock's day up to the clock's exact
// time: at 10:00 on 14 December it starts at 00:00 on 7 December. The bodies are compared as a
// whole, so a new or reordered member must be entered in every row here.
void TestLog::firstRequest_data()
{
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("boxes");
    QTest::newRow("log") << false << QDateTime(QDate(2026, 12, 14), QTime(10, 0))
                         << uR"({"tarih1":"2026-12-07T00:00:00.000","tarih2":"2026-12-14T10:00:00.000","aranan":"",)"
                            R"("logTipi":-1,"kategori":"","kullaniciId":0,"limit":3000})"_s
                         << u"Başlangıç 07.12.2026|Bitiş 14.12.2026"_s;
    // The milliseconds of the clock must survive: 14:30:15.250 is sent as it is, while the start
    // is still cut to midnight.
    QTest::newRow("cafe log, 15 May 14:30")
        << true << QDateTime(QDate(2026, 5, 15), QTime(14, 30, 15, 250))
        << uR"({"tarih1":"2026-05-08T00:00:00.000","tarih2":"2026-05-15T14:30:15.250","aranan":"",)"
           R"("logTipi":-1,"kategori":"cafe","kullaniciId":0,"limit":3000})"_s
        << u"Başlangıç 08.05.2026|Bitiş 15.05.2026"_s;
    // Seven days back from 3 January 2027 is 27 December 2026, so both the month and the year have
    // to roll over.
    QTest::newRow("across a year") << false << QDateTime(QDate(2027, 1, 3), QTime(0, 0, 5))
                                   << uR"({"tarih1":"2026-12-27T00:00:00.000","tarih2":"2027-01-03T00:00:05.000",)"
                                      R"("aranan":"","logTipi":-1,"kategori":"","kullaniciId":0,"limit":3000})"_s
                                   << u"Başlangıç 27.12.2026|Bitiş 03.01.2027"_s;
}

void TestLog::firstRequest()
{
    QFETCH(bool, cafe);
    QFETCH(QDateTime, now);
    QFETCH(QString, body);
    QFETCH(QString, boxes);
    AppFixture f({ .demoFirm = true });
    // The default range is taken from the clock when the page loads, so the clock must be set
    // before open.
    f.clock().set(now);
    LogListele *page = open(f, cafe);
    QCOMPARE(f.service().requests(kList).size(), 1);
    QCOMPARE(lastBody(f), body);
    // The users of the filter are asked for beside it.
    QCOMPARE(f.service().requests(kUsers).size(), 1);
    QCOMPARE(QString::fromUtf8(f.service().lastRequest(kUsers).body), uR"({"aranan":""})"_s);
    QCOMPARE(page->findChild<QPushButton *>(u"baslangicKutusu"_s)->text() + u'|'
            + page->findChild<QPushButton *>(u"bitisKutusu"_s)->text(),
        boxes);
    // The two category chips exclude each other, and the kind of log the page was made for decides
    // which one starts checked.
    QCOMPARE(page->findChild<QPushButton *>(u"kategoriCafe"_s)->isChecked(), cafe);
    QCOMPARE(page->findChild<QPushButton *>(u"kategoriTumu"_s)->isChecked(), !cafe);
}

// An action is a small command split at its colons: the verb, then its arguments.
// "date:bitisKutusu:2026-12-10:Seç" names the box to click, the day to select and the button that
// closes the picker. Because of the split, no argument may contain a colon itself.
void TestLog::filters_data()
{
    QTest::addColumn<bool>("cafe");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent"); // the member of the new request; empty: no new request
    QTest::newRow("search trimmed") << false << u"search:  Stok kodu  "_s << u"aranan"_s << u"\"Stok kodu\""_s;
    // Blanks are trimmed to nothing but still cause a reload. The expected value is the JSON text
    // of an empty string, two quotation marks, and not an empty QString, which would mean that no
    // request follows.
    QTest::newRow("blanks only") << false << u"search:   "_s << u"aranan"_s << u"\"\""_s;
    // The number in the action is the position in the list, not the type that is sent: position 5
    // sends 12 and position 6 sends 99.
    QTest::newRow("type Sil") << false << u"type:5"_s << u"logTipi"_s << u"12"_s;
    QTest::newRow("type Gün Başı/Sonu") << false << u"type:6"_s << u"logTipi"_s << u"99"_s;
    QTest::newRow("chip Tümü on the cafe log") << true << u"chip:kategoriTumu"_s << u"kategori"_s << u"\"\""_s;
    QTest::newRow("chip Cafe") << false << u"chip:kategoriCafe"_s << u"kategori"_s << u"\"cafe\""_s;
    // Clicking the chip that is already checked still reloads, and the category stays "cafe".
    QTest::newRow("selected chip again") << true << u"chip:kategoriCafe"_s << u"kategori"_s << u"\"cafe\""_s;
    // A picked end covers its whole day up to the last millisecond, whereas a picked start begins
    // at midnight.
    QTest::newRow("end date") << false << u"date:bitisKutusu:2026-12-10:Seç"_s << u"tarih2"_s
                              << u"\"2026-12-10T23:59:59.999\""_s;
    QTest::newRow("start date") << false << u"date:baslangicKutusu:2026-11-01:Seç"_s << u"tarih1"_s
                                << u"\"2026-11-01T00:00:00.000\""_s;
    QTest::newRow("date cancelled") << false << u"date:bitisKutusu:2026-12-10:İptal"_s << u"tarih2"_s << QString();
    QTest::newRow("refresh") << false << u"refresh"_s << u"limit"_s << u"3000"_s;
}

void TestLog::filters()
{
    QFETCH(bool, cafe);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QString, sent);
    AppFixture f({ .demoFirm = true });
    LogListele *page = open(f, cafe);
    // Only the cancelled date uses this value, to show that the filter is what it was before the
    // picker opened.
    const QString before = lastMember(f, key.toUtf8().constData());
    const QStringList a = action.split(u':');
    if (a[0] == u"search"_s) {
        auto *edit = page->findChild<QLineEdit *>(u"arama"_s);
        edit->setFocus();
        QTest::keyClicks(edit, a[1]);
        QCOMPARE(f.service().requests(kList).size(), 1); // typing alone does not reload
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (a[0] == u"type"_s) {
        auto *combo = page->findChild<QComboBox *>(u"tipSecici"_s);
        // Setting the index from code doesn't emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it itself.
        combo->setCurrentIndex(a[1].toInt());
        Q_EMIT combo->activated(a[1].toInt());
    } else if (a[0] == u"chip"_s) {
        QTest::mouseClick(page->findChild<QPushButton *>(a[1]), Qt::LeftButton);
    } else if (a[0] == u"date"_s) {
        QTest::mouseClick(page->findChild<QPushButton *>(a[1]), Qt::LeftButton);
        Route *picker = f.waitForTitle(u"Tarih Seç"_s);
        QVERIFY(picker);
        auto *calendar = picker->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        // It opens on the bound's day.
        QCOMPARE(calendar->selectedDate(), (a[1] == u"bitisKutusu"_s ? page->tarih2() : page->tarih1()).date());
        calendar->setSelectedDate(QDate::fromString(a[2], Qt::ISODate));
        QVERIFY(f.press(a[3]));
    } else {
        QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    }
    if (sent.isEmpty()) {
        // A request that should not happen can't be waited for, so the event loop gets 50 ms in
        // which a wrong one would show up.
        QTest::qWait(50);
        QCOMPARE(f.service().requests(kList).size(), 1);
        QCOMPARE(lastMember(f, key.toUtf8().constData()), before);
        QCOMPARE(page->findChild<QPushButton *>(u"bitisKutusu"_s)->text(), u"Bitiş 14.12.2026"_s);
        return;
    }
    QTRY_COMPARE(f.service().requests(kList).size(), 2);
    QCOMPARE(lastMember(f, key.toUtf8().constData()), sent);
    // Every request asks for at most 3000 entries.
    QCOMPARE(lastMember(f, "limit"), u"3000"_s);
    if (a[0] == u"date"_s) {
        const QString shown = QDate::fromString(a[2], Qt::ISODate).toString(u"dd.MM.yyyy"_s);
        QTRY_VERIFY(page->findChild<QPushButton *>(a[1])->text().endsWith(shown));
    }
}

// While the end is the default "now", a refresh moves it to the present; a picked end stays.
void TestLog::refreshMovesDefaultEnd()
{
    // Walks the end bound through both of its states. It first follows the clock from the
    // fixture's time to 11:30, then a pick in the calendar fixes it at the end of 14 December, and
    // a refresh on the next day must leave it there.
    AppFixture f({ .demoFirm = true });
    LogListele *page = open(f, false);
    // The argument is the total number of list requests expected after the click, the first load
    // included. The click waits until no load is running, so that each refresh starts from a
    // settled page.
    auto refresh = [&](int requests) {
        QTRY_VERIFY(!page->loadInFlight());
        QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
        QTRY_COMPARE(f.service().requests(kList).size(), requests);
    };
    f.clock().set(QDateTime(QDate(2026, 12, 14), QTime(11, 30)));
    refresh(2);
    QCOMPARE(lastMember(f, "tarih2"), u"\"2026-12-14T11:30:00.000\""_s);
    QCOMPARE(lastMember(f, "tarih1"), u"\"2026-12-07T00:00:00.000\""_s);
    f.waitForNoOverlay();
    QTest::mouseClick(page->findChild<QPushButton *>(u"bitisKutusu"_s), Qt::LeftButton);
    QVERIFY(f.waitForTitle(u"Tarih Seç"_s));
    // The picker opens on the current bound, so confirming without touching the calendar picks the
    // same day. That alone turns the default end into a chosen one.
    QVERIFY(f.press(u"Seç"_s));
    QTRY_COMPARE(f.service().requests(kList).size(), 3);
    QCOMPARE(lastMember(f, "tarih2"), u"\"2026-12-14T23:59:59.999\""_s);
    f.waitForNoOverlay();
    f.clock().set(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    refresh(4);
    QCOMPARE(lastMember(f, "tarih2"), u"\"2026-12-14T23:59:59.999\""_s);
}

void TestLog::userFilterFallsBack()
{
    AppFixture f({ .demoFirm = true });
    // This is a reference into the store, so changing it changes what the service answers. It has
    // to be filled before open.
    JsonArray &log = f.service().store().table(u"Log"_s);
    log.clear();
    const std::pair<int, const char *> yazanlar[] = { { 1001, "Ayşe Demir" }, { 1002, "Mehmet Kaya" }, { 1001, "Ayşe Demir" } };
    for (const auto &[kullanici, ad] : yazanlar) {
        Json row = logRow("2026-12-13T09:00:00", 0, ad, "Sisteme giriş yapıldı.");
        // The log rows carry 1001 and 1002, while the filter sends the user's own number, 2.
        // Choosing that user must still find the row with 1002, so the two numbers must not be
        // taken for the same thing.
        row.as_object()["kullaniciId"] = kullanici;
        log.push_back(row);
    }
    LogListele *page = open(f, false);
    QCOMPARE(page->rows().size(), 3u);
    auto *combo = page->findChild<QComboBox *>(u"kullaniciSecici"_s);
    // "Tümü" and three users; after one user is removed below, 3 entries remain.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(0), u"Tümü"_s);
    QCOMPARE(combo->itemText(2), u"Mehmet Kaya"_s);
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    QTRY_COMPARE(f.service().requests(kList).size(), 2);
    QCOMPARE(lastMember(f, "kullaniciId"), u"2"_s);
    QCOMPARE(page->kullaniciFiltre(), 2);
    f.waitForNoOverlay();
    // The entries of that user's account only.
    QTRY_COMPARE(page->rows().size(), 1u);
    QCOMPARE(json::stringOr(page->rows()[0], "kullaniciAdi"), u"Mehmet Kaya"_s);

    // The chosen user is no longer offered: the filter falls back to "Tümü" without a reload.
    QVERIFY(f.service().store().remove(u"Kullanici"_s, 2));
    // Only the users are loaded again here. The list request count stays at 2 until the refresh
    // further down, which then sends 0 for all users.
    VERIFY_FLOW_ENDS(page->kullanicilariGetir());
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), u"Tümü"_s);
    QCOMPARE(page->kullaniciFiltre(), 0);
    QTest::qWait(50);
    QCOMPARE(f.service().requests(kList).size(), 2);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    QTRY_COMPARE(f.service().requests(kList).size(), 3);
    QCOMPARE(lastMember(f, "kullaniciId"), u"0"_s);
}

void TestLog::userLoadFailsSilently()
{
    AppFixture f({ .demoFirm = true });
    // The failure is set before open, which waits for kullanicilarYuklendi: the signal has to come
    // after a failed load too.
    f.service().fail(kUsers, servis::Reply::error(500, "sunucu hatası"));
    LogListele *page = open(f, false);
    auto *combo = page->findChild<QComboBox *>(u"kullaniciSecici"_s);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), u"Tümü"_s);
    // No alert: the page's own route stays on top.
    QCOMPARE(f.top()->content(), page);
    QCOMPARE(f.service().requests(kList).size(), 1);
}

void TestLog::rowsAndCells()
{
    AppFixture f({ .demoFirm = true });
    JsonArray &log = f.service().store().table(u"Log"_s);
    log.clear();
    log.push_back(logRow("2026-12-14T09:05:03", 12, "Ayşe Demir", "Stok kartı silindi"));
    log.push_back(logRow("2026-12-13T18:00:00.250", 5, "Mehmet Kaya", "Bilinmeyen tip"));
    log.push_back(logRow("2026-12-12T08:00:00", std::nullopt, "Mehmet Kaya", "Tipsiz"));
    LogListele *page = open(f, false);
    QCOMPARE(page->rows().size(), 3u);
    QCOMPARE(page->findChild<QLabel *>(u"sayac"_s)->text(), u"3 kayıt"_s);
    QCOMPARE(page->table()->rows().size(), 3u);

    struct Case {
        Json row;
        QString tarih, tip;
        qint64 tipNo;
        QColor renk;
    };
    // The type number stands beside the row because a row without a type shows the label of type
    // 0. An unknown type such as 5 is shown by its number in grey, fractions of a second are
    // dropped, so 04:05:06.789 becomes 04:05:06, and a date that is null or unreadable gives an
    // empty cell.
    const Case cases[] = {
        { logRow("2026-12-14T09:05:03", 12, "", ""), u"14.12.2026 09:05:03"_s, u"Sil"_s, 12, QColor(0xC6, 0x28, 0x28) },
        { logRow("2026-02-03T04:05:06.789", 5, "", ""), u"03.02.2026 04:05:06"_s, u"Tip 5"_s, 5, QColor(0x9E, 0x9E, 0x9E) },
        { logRow("bozuk", std::nullopt, "", ""), QString(), u"Giriş"_s, 0, QColor(0x64, 0x74, 0x8B) },
        { logRow(nullptr, 99, "", ""), QString(), u"Gün Başı/Sonu"_s, 99, QColor(0x7B, 0x1F, 0xA2) },
    };
    for (const Case &c : cases) {
        QCOMPARE(cellText(page, 0, c.row), c.tarih);
        QCOMPARE(cellText(page, 1, c.row), c.tip);
        QCOMPARE(LogListele::tipRengi(c.tipNo), c.renk);
    }
    QCOMPARE(page->table()->pageColumns().size(), 4);
    QCOMPARE(page->table()->pageColumns()[2].title, u"Kullanıcı"_s);
    QCOMPARE(page->table()->options().tableKey.value_or(QString()), u"Loglar"_s);
}

void TestLog::failedLoadKeepsRows()
{
    AppFixture f({ .demoFirm = true });
    JsonArray &log = f.service().store().table(u"Log"_s);
    log.clear();
    log.push_back(logRow("2026-12-14T09:05:03", 1, "Ayşe Demir", "Genel"));
    log.push_back(logRow("2026-12-13T09:05:03", 0, "Ayşe Demir", "Giriş"));
    LogListele *page = open(f, false);
    QCOMPARE(page->rows().size(), 2u);
    // Set after open, so the first load has put two rows on the page that the failed one could
    // lose.
    f.service().fail(kList, servis::Reply::error(500, "bozuk"), 1);
    // A new spy, because it must count only the end of the failed reload and not that of the first
    // load.
    QSignalSpy list(page, &LogListele::listeYuklendi);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    // Compared without waiting: the counter has to change within the click itself.
    QCOMPARE(page->findChild<QLabel *>(u"sayac"_s)->text(), u"Yükleniyor..."_s);
    QVERIFY(f.waitForTitle(u"Uyarı"_s)); // the client's own alert
    QVERIFY(f.press(u"Tamam"_s));
    // The end of the load is signalled after a failure as well, and the counter must then return
    // from its loading text to the rows that were kept.
    QTRY_COMPARE(list.size(), 1);
    QCOMPARE(page->rows().size(), 2u);
    QCOMPARE(page->loadInFlight(), false);
    QCOMPARE(page->findChild<QLabel *>(u"sayac"_s)->text(), u"2 kayıt"_s);
}

// The type filter changed while the first load is still on its way: the late answer of the older
// load never replaces the rows of the newer one.
void TestLog::olderAnswerDropped()
{
    AppFixture f({ .demoFirm = true });
    JsonArray &log = f.service().store().table(u"Log"_s);
    log.clear();
    log.push_back(logRow("2026-12-14T09:05:03", 1, "Ayşe Demir", "Genel"));
    log.push_back(logRow("2026-12-13T09:05:03", 12, "Ayşe Demir", "Sil"));
    // The first load's answer is held until the newer one's has been shown.
    f.service().hold(kList, servis::nth(1));
    // open can't be used here, as it waits for the list signal that the held answer keeps back.
    auto *page = new LogListele(false);
    QSignalSpy list(page, &LogListele::listeYuklendi);
    f.showPage(page);
    QVERIFY(waitUntil([&] { return f.service().requests(kList).size() == 1; }));
    auto *tip = page->findChild<QComboBox *>(u"tipSecici"_s);
    // Looked up by its value, so the test doesn't depend on the order of the entries.
    const int sil = tip->findData(12);
    tip->setCurrentIndex(sil);
    Q_EMIT tip->activated(sil);
    // The first signal comes from the second request. Its filter leaves one of the two rows, which
    // tells its answer from the older one with both.
    QVERIFY(waitUntil([&] { return list.size() == 1; }));
    QCOMPARE(page->rows().size(), 1u);
    QCOMPARE(json::stringOr(page->rows()[0], "logAciklama"), u"Sil"_s);
    f.service().release(kList);
    // The page counts as loading while the older answer is outstanding, even though the newer rows
    // are shown, so this wait ends only once that answer has arrived. Had it been taken, there
    // would be a second signal and two rows.
    QVERIFY(waitUntil([&] { return !page->loadInFlight(); })); // the first answer has come, and is dropped
    QCOMPARE(list.size(), 1);
    QCOMPARE(page->rows().size(), 1u);
    QCOMPARE(page->findChild<QLabel *>(u"sayac"_s)->text(), u"1 kayıt"_s);
}

QTEST_MAIN(TestLog)
#include "tst_log.moc"
