/*
 * Exercises the static functions of Helper: turning a quick-range label and a moment into a start
 * and an end, fetching an account or only its title by id, and building small input widgets. The
 * range rows pass their own moment, so their results do not hang on the day of the run; one case
 * installs a fixed clock for the call without a moment. The account cases script the fixture's
 * service first, then start a task and wait for it. The widget cases put their widgets on a shown
 * page before sending clicks and keys.
 */
#include "library/components/input.decorator.h"
#include "platform/doubles.h"
#include "support/fixture.h"
#include "yardimci/helper.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {
// Parts left out are zero, so at(2025, 12, 1) is the very first instant of that day, in local
// time.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}
QDateTime endOfDay(int y, int m, int d)
{
    return at(y, m, d, 23, 59, 59, 999);
}
} // namespace

class TestHelper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test does not run a slot ending in _data as a test; it calls it to collect rows, then
    // runs the slot of the same name once per row.
    void quickRanges_data();
    void quickRanges();
    void quickRangeFromTheClock();
    void unknownLabel();
    void dateBoxAndChip();
    void cariAdiGetir_data();
    void cariAdiGetir();
    void cariGetirAfterFailure();
    void textFieldAndSelectAll();
};

void TestHelper::quickRanges_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    // An invalid QDateTime in a row stands for an end that the range must leave unset.
    const QDateTime none;
    // Stepping back a month crosses the year: from 15 January 2025 the range is 1 to 31 December
    // 2024.
    QTest::newRow("last month in January") << at(2025, 1, 15, 10) << u"Geçen Ay"_s << at(2024, 12, 1) << endOfDay(2024, 12, 31);
    QTest::newRow("this month, leap February") << at(2024, 2, 10, 9) << u"Bu Ay"_s << at(2024, 2, 1) << endOfDay(2024, 2, 29);
    QTest::newRow("this month, plain February")
        << at(2025, 2, 28, 23, 59) << u"Bu Ay"_s << at(2025, 2, 1) << endOfDay(2025, 2, 28);
    QTest::newRow("this month on its last instant")
        << endOfDay(2025, 12, 31) << u"Bu Ay"_s << at(2025, 12, 1) << endOfDay(2025, 12, 31);
    QTest::newRow("this month on its first instant") << at(2025, 4, 1) << u"Bu Ay"_s << at(2025, 4, 1) << endOfDay(2025, 4, 30);
    // There is no 31 February to step back to, so the result must come from the month, not the
    // day: 1 to 29 February 2024.
    QTest::newRow("last month from the 31st") << at(2024, 3, 31, 12) << u"Geçen Ay"_s << at(2024, 2, 1) << endOfDay(2024, 2, 29);
    QTest::newRow("this year") << at(2024, 6, 15, 8) << u"Bu Yıl"_s << at(2024, 1, 1) << endOfDay(2024, 12, 31);
    QTest::newRow("last year on New Year") << at(2025, 1, 1) << u"Geçen Yıl"_s << at(2024, 1, 1) << endOfDay(2024, 12, 31);
    // Day ranges move the date and keep 14:05 at both ends; 5 March less 7 days is 26 February in
    // a 28-day February.
    QTest::newRow("last 7 days keep the time")
        << at(2025, 3, 5, 14, 5) << u"Son 7 Gün"_s << at(2025, 2, 26, 14, 5) << at(2025, 3, 5, 14, 5);
    // 29 February 2024 is one of the 30 days, so 1 March goes back to 31 January.
    QTest::newRow("last 30 days over leap February")
        << at(2024, 3, 1, 14, 5) << u"Son 30 Gün"_s << at(2024, 1, 31, 14, 5) << at(2024, 3, 1, 14, 5);
    // Unlike the day ranges, this start snaps to midnight on the first of the month a year back,
    // while the end stays the given moment.
    QTest::newRow("last 12 months from a leap day")
        << at(2024, 2, 29, 16) << u"Son 12 Ay"_s << at(2023, 2, 1) << at(2024, 2, 29, 16);
    QTest::newRow("next 30 days over the year")
        << at(2025, 12, 15, 9, 30) << u"Önümüzdeki 30 Gün"_s << at(2025, 12, 15, 9, 30) << at(2026, 1, 14, 9, 30);
    // A known label with both ends unset, which differs from an unknown label, where there is no
    // range at all.
    QTest::newRow("clear") << at(2025, 5, 5) << u"Temizle"_s << none << none;
}

void TestHelper::quickRanges()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, label);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    const std::optional<HizliAralik> range = Helper::hizliAralik(label, now);
    QVERIFY(range);
    // An unset end is compared as an invalid QDateTime. That alone would let a set but invalid
    // value pass, so the has_value() checks that follow tell the two apart.
    QCOMPARE(range->baslangic.value_or(QDateTime()), start);
    QCOMPARE(range->bitis.value_or(QDateTime()), end);
    QCOMPARE(range->baslangic.has_value(), start.isValid());
    QCOMPARE(range->bitis.has_value(), end.isValid());
}

void TestHelper::quickRangeFromTheClock()
{
    // Set before the call because the overload without a moment takes the current time from this
    // clock; 29 February 2028 gives 1 to 29 February.
    platform::setClock(std::make_unique<platform::FixedClock>(at(2028, 2, 29, 11, 30)));
    const auto range = Helper::hizliAralik(u"Bu Ay"_s);
    QVERIFY(range);
    QCOMPARE(*range->baslangic, at(2028, 2, 1));
    QCOMPARE(*range->bitis, endOfDay(2028, 2, 29));
    // Every offered label is known.
    for (const QString &label : Helper::hizliAralikEtiketleri())
        QVERIFY2(Helper::hizliAralik(label), qPrintable(label));
}

void TestHelper::unknownLabel()
{
    QVERIFY(!Helper::hizliAralik(u"Yarın"_s, at(2025, 1, 1)));
}

void TestHelper::dateBoxAndChip()
{
    AppFixture app;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    int boxTaps = 0;
    int chipTaps = 0;
    TarihKutusu *box = Helper::tarihKutusu(
        u"Başlangıç"_s, [&] { ++boxTaps; }, at(2025, 3, 5));
    HizliTarihChip *chip = Helper::hizliTarihChip(u"Bu Ay"_s, [&] { ++chipTaps; });
    column->addWidget(box);
    column->addWidget(chip);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return box->isVisible(); }));
    QCOMPARE(box->text(), u"05.03.2025"_s);
    QCOMPARE(box->label(), u"Başlangıç"_s);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(boxTaps, 1);
    // A key goes to the focused widget, and Return must count as a tap: boxTaps goes from 1 to 2.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(boxTaps, 2);
    QCOMPARE(chip->text(), u"Bu Ay"_s);
    QTest::mouseClick(chip, Qt::LeftButton);
    chip->setFocus();
    QTest::keyClick(chip, Qt::Key_Space);
    QCOMPARE(chipTaps, 2);
    QCOMPARE(boxTaps, 2);
}

void TestHelper::cariAdiGetir_data()
{
    QTest::addColumn<qint64>("id"); // -1: no id
    QTest::addColumn<QString>("script"); // "store", "empty" (no resultObject), "no title"
    QTest::addColumn<QString>("title"); // null: nothing
    QTest::addColumn<int>("requests");
    // For a missing id and for zero the expected request count is 0: the lookup must give up
    // before asking the service.
    QTest::newRow("no id") << qint64(-1) << u"store"_s << QString() << 0;
    QTest::newRow("zero") << qint64(0) << u"store"_s << QString() << 0;
    QTest::newRow("known account") << qint64(1) << u"scripted"_s << u"Anadolu Gıda Ltd. Şti."_s << 1;
    QTest::newRow("no record") << qint64(5) << u"empty"_s << QString() << 1;
    QTest::newRow("record without title") << qint64(5) << u"no title"_s << QString() << 1;
}

void TestHelper::cariAdiGetir()
{
    QFETCH(qint64, id);
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(int, requests);
    AppFixture app({ .demoFirm = true });
    const QString path = u"/CariKart/CariGetirId"_s;
    if (script == u"scripted"_s) {
        JsonObject record;
        record["id"] = id;
        record["cariKodu"] = "120.01.001";
        record["cariUnvani"] = "Anadolu Gıda Ltd. Şti.";
        // The record is captured by value, since the handler runs after this block and its local
        // have ended.
        app.service().on(path, [record](const servis::Request &) { return servis::Reply::envelope(record); });
    } else if (script == u"empty"_s) {
        app.service().on(path, [](const servis::Request &) { return servis::Reply::envelope(nullptr); });
    } else if (script == u"no title"_s) {
        JsonObject record;
        record["id"] = id;
        app.service().on(path, [record](const servis::Request &) { return servis::Reply::envelope(record); });
    }
    // Only a negative id becomes "no id"; zero is passed on as a real value, so the two rows take
    // different paths in.
    const std::optional<qint64> arg = id < 0 ? std::nullopt : std::optional<qint64>(id);
    auto task = Helper::cariAdiGetir(arg);
    VERIFY_ENDED(task);
    // waitFor runs an event loop until the task finishes, so VERIFY_ENDED stands before it.
    const std::optional<QString> result = QCoro::waitFor(task);
    QCOMPARE(result.has_value(), !title.isNull());
    if (result)
        QCOMPARE(*result, title);
    QCOMPARE(app.service().requests(path).size(), requests);
    if (requests) {
        // The body is compared byte for byte, so for id 5 it must be exactly {"id":5} with no
        // blanks or further fields.
        QCOMPARE(app.service().lastRequest(path).body, QByteArray("{\"id\":") + QByteArray::number(id) + "}");
        QCOMPARE(app.overlayCount(), 0); // no loading overlay
    }
}

void TestHelper::cariGetirAfterFailure()
{
    AppFixture app({ .demoFirm = true });
    app.service().fail(u"/CariKart/CariGetirId"_s, servis::Reply::error(500, "sunucu hatası"));
    // The task is started but not waited on yet: the warning has to be answered with "Tamam"
    // before its end is checked.
    auto task = Helper::cariGetir(3);
    // The client shows the failure itself; the lookup then gives nothing.
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_ENDED(task);
    QVERIFY(QCoro::waitFor(task).is_null());

    // The store's record comes back whole.
    app.service().clearScripts();
    // With the failure script cleared, account 1 is answered from the service's own data. An empty
    // optional means the task did not end, which is apart from a null record.
    const std::optional<Json> record = resultOf(Helper::cariGetir(1));
    QVERIFY2(record, "the account's fetch did not end");
    QVERIFY(record->is_object());
    QCOMPARE(json::intOf(*json::member(*record, "id")), std::optional<qint64>(1));
    QVERIFY(json::member(*record, "cariUnvani"));
}

void TestHelper::textFieldAndSelectAll()
{
    AppFixture app;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *controller = new QLineEdit;
    int taps = 0;
    InputDecorator *field = Helper::buildTextField(
        controller, u"Oran (%)"_s, [&] { ++taps; }, new QIntValidator(0, 100), Qt::ImhDigitsOnly);
    column->addWidget(field);
    column->addStretch();
    app.showPage(page);
    QVERIFY(waitUntil([&] { return controller->isVisible(); }));
    QCOMPARE(field->decoration().labelText, u"Oran (%)"_s);
    QCOMPARE(controller->inputMethodHints(), Qt::InputMethodHints(Qt::ImhDigitsOnly));
    QTest::mouseClick(controller, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QTest::mouseClick(controller, Qt::LeftButton);
    // The second click lands on the same field and still counts, so the callback follows clicks
    // and not a change of focus.
    QCOMPARE(taps, 2);
    // The input filter applies to typing.
    QTest::keyClicks(controller, u"1a2"_s);
    // The validator turns the "a" away as it is typed, leaving 12, which lies within 0 to 100.
    QCOMPARE(controller->text(), u"12"_s);
    // Select all, then typing replaces the whole amount.
    Helper::selectAllText(controller);
    // Without a selection the 7 would make 127, which the validator refuses, and the text would
    // stay 12.
    QCOMPARE(controller->selectedText(), u"12"_s);
    QCOMPARE(controller->selectionStart(), 0);
    QTest::keyClicks(controller, u"7"_s);
    QCOMPARE(controller->text(), u"7"_s);
}

QTEST_MAIN(TestHelper)
#include "tst_helper.moc"
