/*
 * Checks the static and instance helpers of Ortak: number, date and letter formatting, id
 * creation, and the asynchronous calls that number documents, fetch an account, delete a row, pick
 * a design and write a log entry. The formatting tests compare returned text with tables of
 * expected text and need no fixture. The asynchronous ones build a fresh AppFixture, script the
 * service's answer for a path first, start the flow, act on the dialogs it opens, and only then
 * compare the result with the request body that was sent. Bodies are compared as bytes, so key
 * order and spacing count as well as values.
 */
#include "library/classes/ortak.h"
#include "library/models/tbl.cari.kart.h"
#include "support/fixture.h"

#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

using namespace testing;

// Qt Test runs the private slots as tests, and a slot named with the suffix _data fills the table
// that the slot of the same name without it is run against, once per row.
class TestOrtak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatMoney_data();
    void formatMoney();
    void numberKinds_data();
    void numberKinds();
    void formatDatetime_data();
    void formatDatetime();
    void formatDateandtime();
    void foldsLetters();
    void createGuid();
    void numberingBodies();
    void cariGetirId();
    void satirSil_data();
    void satirSil();
    void tasarimGet_data();
    void tasarimGet();
    void logKaydiEkle();
};

void TestOrtak::formatMoney_data()
{
    // Kept as JSON text so that one column can carry numbers, strings, null and booleans alike.
    QTest::addColumn<QString>("value"); // JSON text
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << u"1234.5"_s << QString() << u"1.234,50"_s;
    QTest::newRow("optional decimals") << u"1234.5"_s << u"#,##0.##"_s << u"1.234,5"_s;
    QTest::newRow("optional decimals, whole") << u"1234"_s << u"#,##0.##"_s << u"1.234"_s;
    QTest::newRow("letters") << u"\"abc\""_s << QString() << u"0,00"_s;
    QTest::newRow("nothing") << u"null"_s << QString() << u"0,00"_s;
    QTest::newRow("negative") << u"-5"_s << QString() << u"-5,00"_s;
    // Text holding a number is read with a point as its decimal sign, then written with Turkish
    // separators; text without a number falls back to zero, as in the "letters" row.
    QTest::newRow("number as text") << u"\"1500.25\""_s << QString() << u"1.500,25"_s;
    QTest::newRow("millions") << u"-1234567.891"_s << QString() << u"-1.234.567,89"_s;
    QTest::newRow("rounds up") << u"0.999"_s << QString() << u"1,00"_s;
    // Rounding to two decimals leaves zero, and the minus sign must go with the digits: "0,00",
    // not "-0,00".
    QTest::newRow("tiny negative") << u"-0.001"_s << QString() << u"0,00"_s;
    QTest::newRow("extension pattern") << u"12"_s << u",##0.00"_s << u"12,00"_s;
    // A boolean isn't counted as a number, so true gives zero rather than "1,00".
    QTest::newRow("true") << u"true"_s << QString() << u"0,00"_s;
}

void TestOrtak::formatMoney()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    const Json v = *json::parse(value.toUtf8());
    // An empty format column stands for leaving the argument out, so these rows test the
    // function's own default pattern instead of passing it an empty one.
    QCOMPARE(format.isEmpty() ? Ortak::formatMoney(v) : Ortak::formatMoney(v, format), text);
}

void TestOrtak::numberKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Quantities show the decimals they have and no padding: 2.0 is "2" and 0.12349 keeps all five
    // places.
    QTest::newRow("quantity whole") << u"quantity"_s << 2.0 << u"2"_s;
    QTest::newRow("quantity grouped") << u"quantity"_s << 1500.0 << u"1.500"_s;
    QTest::newRow("quantity 2250") << u"quantity"_s << 2250.0 << u"2.250"_s;
    QTest::newRow("quantity 1.125") << u"quantity"_s << 1.125 << u"1,125"_s;
    QTest::newRow("quantity tiny") << u"quantity"_s << 0.0004 << u"0,0004"_s;
    QTest::newRow("quantity millions with a fraction") << u"quantity"_s << 1234567.5 << u"1.234.567,5"_s;
    QTest::newRow("quantity decimals") << u"quantity"_s << 1.5 << u"1,5"_s;
    QTest::newRow("quantity thousands") << u"quantity"_s << 1250.125 << u"1.250,125"_s;
    QTest::newRow("quantity keeps its decimals") << u"quantity"_s << 0.12349 << u"0,12349"_s;
    // In binary floating point 0.1 + 0.2 is 0.30000000000000004; the shown text must not carry
    // that tail.
    QTest::newRow("quantity of a sum") << u"quantity"_s << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("quantity negative") << u"quantity"_s << -2.5 << u"-2,5"_s;
    QTest::newRow("quantity tiny negative") << u"quantity"_s << -0.0001 << u"-0,0001"_s;
    QTest::newRow("quantity millions") << u"quantity"_s << 1234567.0 << u"1.234.567"_s;
    // A value too large for an integer type must not be cast to one for its whole part; it's
    // expected in exponent form instead.
    QTest::newRow("quantity past an integer") << u"quantity"_s << 1e300 << u"1e+300"_s;
    QTest::newRow("percent") << u"percent"_s << 12.5 << u"%12,5"_s;
    QTest::newRow("percent whole") << u"percent"_s << 20.0 << u"%20,0"_s;
    QTest::newRow("percent rounds") << u"percent"_s << 33.333 << u"%33,3"_s;
    // The minus goes before the percent sign, and it disappears when the value rounds to zero, as
    // the next row shows with -0.01.
    QTest::newRow("percent negative") << u"percent"_s << -3.0 << u"-%3,0"_s;
    QTest::newRow("percent tiny negative") << u"percent"_s << -0.01 << u"%0,0"_s;
    QTest::newRow("percent thousands") << u"percent"_s << 1500.0 << u"%1.500,0"_s;
    // Halves round away from zero: 12.5 becomes 13, where rounding to the even neighbour would
    // give 12.
    QTest::newRow("percent no decimals") << u"percent0"_s << 12.5 << u"%13"_s;
    QTest::newRow("rate") << u"rate"_s << 1.0 << u"1,00"_s;
    // Rates have at least two decimals and at most four: 1 is padded to "1,00", 3.125 keeps three,
    // and 32.12346 is rounded to "32,1235".
    QTest::newRow("rate four decimals") << u"rate"_s << 32.12346 << u"32,1235"_s;
    QTest::newRow("rate three decimals") << u"rate"_s << 3.125 << u"3,125"_s;
    QTest::newRow("rate thousands") << u"rate"_s << 1234.5 << u"1.234,50"_s;
    QTest::newRow("money") << u"money"_s << 1234.5 << u"1.234,50"_s;
    QTest::newRow("money millions") << u"money"_s << 1e6 << u"1.000.000,00"_s;
    QTest::newRow("money negative") << u"money"_s << -1500.0 << u"-1.500,00"_s;
    QTest::newRow("money rounds") << u"money"_s << 1234.567 << u"1.234,57"_s;
    QTest::newRow("input shortest") << u"input"_s << 12.5 << u"12,5"_s;
    QTest::newRow("input 1.125") << u"input"_s << 1.125 << u"1,125"_s;
    QTest::newRow("input of a sum") << u"input"_s << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("input whole") << u"input"_s << 150.0 << u"150"_s;
    // Text meant for an input field has no thousands separator, unlike the quantity and money
    // forms.
    QTest::newRow("input no grouping") << u"input"_s << 1234.5 << u"1234,5"_s;
    QTest::newRow("input negative") << u"input"_s << -0.25 << u"-0,25"_s;
    QTest::newRow("input negative zero") << u"input"_s << -0.0 << u"0"_s;
    QTest::newRow("input past an integer") << u"input"_s << 1e300 << u"1e+300"_s;
    QTest::newRow("input two decimals") << u"input2"_s << 150.0 << u"150,00"_s;
    QTest::newRow("input two decimals rounds") << u"input2"_s << 33.336 << u"33,34"_s;
    QTest::newRow("input two decimals, large") << u"input2"_s << 1234567.891 << u"1234567,89"_s;
    // Padding sets a minimum, not a limit: 2.5 is filled up to "2,50" while 0.125 keeps its third
    // decimal. With "input2" the two decimals are fixed, so 33.336 is cut to "33,34".
    QTest::newRow("input padded") << u"padded"_s << 2.5 << u"2,50"_s;
    QTest::newRow("input padded, more decimals") << u"padded"_s << 0.125 << u"0,125"_s;
    QTest::newRow("input padded, a sum") << u"padded"_s << 0.1 + 0.2 << u"0,30"_s;
}

void TestOrtak::numberKinds()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, text);
    QString shown;
    // The final branch takes both "input" and "input2", passing -1 for the shortest form and 2 for
    // fixed decimals. A misspelt kind in the table would land there too.
    if (kind == u"quantity"_s)
        shown = Ortak::formatQuantity(value);
    else if (kind == u"percent"_s)
        shown = Ortak::formatPercent(value);
    else if (kind == u"percent0"_s)
        shown = Ortak::formatPercent(value, 0);
    else if (kind == u"rate"_s)
        shown = Ortak::formatRate(value);
    else if (kind == u"money"_s)
        shown = Ortak::formatMoney(value);
    else if (kind == u"padded"_s)
        shown = Ortak::formatInputPadded(value, 2);
    else
        shown = Ortak::formatInput(value, kind == u"input2"_s ? 2 : -1);
    QCOMPARE(shown, text);
    // Every form a number is written in reads back as the number it shows (the value at the decimals
    // shown); a number written short ("1e+300") has no typed form and is refused, never read as
    // another number. A percentage is no typed form.
    if (kind.startsWith(u"percent"_s))
        return;
    // The decimals shown are the characters after the comma. For "32,1235" that is 7 - 2 - 1 = 4,
    // so the scale is 10000 and 32.12346 becomes 321235 / 10000 = 32.1235, the number parseNumber
    // must return.
    const qsizetype comma = shown.indexOf(u',');
    const double scale = std::pow(10.0, comma < 0 ? 0 : shown.size() - comma - 1);
    const bool kisa = shown.contains(u'e');
    // Adding 0.0 turns a negative zero into plain zero, which matters for the -0.0 row.
    QCOMPARE(Ortak::parseNumber(shown), kisa ? std::nullopt : std::optional<double>(std::round(value * scale) / scale + 0.0));
}

void TestOrtak::formatDatetime_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("iso") << u"2024-03-07T10:15:00"_s << QString() << u"07.03.2024"_s;
    QTest::newRow("fraction") << u"2024-03-07T10:15:00.1234567"_s << u"dd.MM.yyyy HH:mm"_s << u"07.03.2024 10:15"_s;
    QTest::newRow("date only") << u"2024-12-31"_s << u"dd/MM/yyyy"_s << u"31/12/2024"_s;
    // The clock time is shown as written, without conversion to local time; a shift could move
    // 23:30 to the next day.
    QTest::newRow("utc") << u"2024-03-07T23:30:00Z"_s << u"dd.MM.yyyy HH:mm"_s << u"07.03.2024 23:30"_s;
    // Empty or unreadable input yields the epoch date rather than empty text.
    QTest::newRow("empty") << QString() << QString() << u"01.01.1970"_s;
    QTest::newRow("garbage") << u"dün"_s << QString() << u"01.01.1970"_s;
}

void TestOrtak::formatDatetime()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(format.isEmpty() ? Ortak::formatDatetime(value) : Ortak::formatDatetime(value, format), text);
}

void TestOrtak::formatDateandtime()
{
    QCOMPARE(Ortak::formatDateandtime(QDateTime(QDate(2024, 3, 7), QTime(9, 5))), u"07.03.2024 09:05"_s);
    QCOMPARE(Ortak::formatDateandtime(std::nullopt), u"01.01.1970 00:00"_s);
}

void TestOrtak::foldsLetters()
{
    // Only the Turkish letters are replaced, each by one letter of the same case. Plain i and I,
    // the space and the circumflexed â stay as they are.
    QCOMPARE(Ortak().getTTECharacters(u"şıİüÜöÖÇçŞĞğ iI âx"_s), u"siIuUoOCcSGg iI âx"_s);
}

void TestOrtak::createGuid()
{
    // Holds the ids made so far. An empty id would pass the length check but fail here on its
    // second appearance.
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString id = Ortak::createGuid();
        QVERIFY(id.size() <= 8);
        QVERIFY(!seen.contains(id));
        seen.insert(id);
    }
}

void TestOrtak::numberingBodies()
{
    AppFixture app;
    JsonObject answer;
    answer["resultObject"] = "CR00012";
    app.service().answer(u"/Tanimlar/KodVer"_s, answer);
    app.service().answer(u"/Tanimlar/FisNoGetir"_s, answer);
    // The outer optional tells whether the flow ended, the inner one whether a number came back.
    QCOMPARE(resultOf(Ortak::kodVer(1)), std::optional<std::optional<QString>>(u"CR00012"_s));
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/KodVer"_s).body, QByteArray(R"({"tur":1})"));
    VERIFY_FLOW_ENDS(Ortak::fisNoGetir(10, 0, u"F"_s));
    // The arguments 10, 0 and F arrive as tur, modulNo and onEk, though the body writes onEk
    // before modulNo.
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/FisNoGetir"_s).body, QByteArray(R"({"tur":10,"onEk":"F","modulNo":0})"));
    QCOMPARE(app.overlayCount(), 0);

    // An answer with a non-zero resultCode and no resultObject must still end the flow, with an
    // empty inner value.
    JsonObject none;
    none["resultCode"] = 1;
    app.service().answer(u"/Tanimlar/KodVer"_s, none);
    QCOMPARE(resultOf(Ortak::kodVer(2, u"ST"_s)), std::optional<std::optional<QString>>(std::optional<QString>()));
}

void TestOrtak::cariGetirId()
{
    AppFixture app({.demoFirm = true});
    const auto none = resultOf(Ortak().cariGetirId(0));
    // Id 0 means no account: the flow ends with an empty value, and the log checked next proves
    // that no request was sent for it.
    QVERIFY(none && !*none);
    QCOMPARE(app.service().log().size(), 0);
    const auto fetched = resultOf(Ortak().cariGetirId(1));
    QVERIFY2(fetched, "the account's fetch did not end");
    const auto &card = *fetched;
    QVERIFY(card);
    QCOMPARE(card->id, 1);
    QCOMPARE(app.service().lastRequest(u"/CariKart/CariGetirId"_s).body, QByteArray(R"({"id":1})"));
}

void TestOrtak::satirSil_data()
{
    QTest::addColumn<QString>("answer"); // "outside", "İptal" or "Evet"
    QTest::addColumn<bool>("serviceOk");
    QTest::addColumn<int>("posts");
    QTest::addColumn<bool>("done");
    QTest::newRow("tap outside") << u"outside"_s << true << 0 << false;
    QTest::newRow("cancel") << u"İptal"_s << true << 0 << false;
    QTest::newRow("yes") << u"Evet"_s << true << 1 << true;
    // The request goes out, but the refusal must keep the callback from running.
    QTest::newRow("yes, refused") << u"Evet"_s << false << 1 << false;
}

void TestOrtak::satirSil()
{
    QFETCH(QString, answer);
    QFETCH(bool, serviceOk);
    QFETCH(int, posts);
    QFETCH(bool, done);
    AppFixture app;
    JsonObject reply;
    reply["resultCode"] = 0;
    // A refusal is modelled by leaving resultObject out; resultCode stays 0 in both cases.
    if (serviceOk)
        reply["resultObject"] = true;
    app.service().answer(u"/Tanimlar/DepoSil"_s, reply);
    bool ran = false;
    JsonObject body;
    body["id"] = 4;
    // The flow stops at its confirmation dialog, so the task is kept and checked for its end after
    // the dialog is answered. The callback writes to ran by reference, which is why ran is read
    // only after that.
    auto task = Ortak::satirSil(body, nullptr, u"/Tanimlar/DepoSil"_s, [&] { ran = true; });
    Route *confirm = app.waitForTitle(u"Silme İşlemi"_s);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), u"Bu kaydı silmek istediğinizden emin misiniz?"_s);
    // A point near the corner of the route lies outside the dialog's box, so the click dismisses
    // it without choosing a button.
    if (answer == u"outside"_s)
        QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QVERIFY(confirm->pressButton(answer));
    // Only a confirmed delete can be refused, so a row with serviceOk false needs "Evet"; with
    // another answer this would wait for an alert that isn't raised.
    if (!serviceOk) {
        Route *alert = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), u"Silme işlemi başarısız oldu! Bir hata oluştu."_s);
        alert->pressButton(u"Tamam"_s);
    }
    VERIFY_FLOW_ENDS(task);
    QCOMPARE(app.service().requests(u"/Tanimlar/DepoSil"_s).size(), posts);
    QCOMPARE(ran, done);
    if (done) {
        QVERIFY(app.waitForSnack(u"Bilgi"_s, u"Kayıt başarıyla silindi."_s));
        QCOMPARE(app.service().lastRequest(u"/Tanimlar/DepoSil"_s).body, QByteArray(R"({"id":4})"));
    }
}

void TestOrtak::tasarimGet_data()
{
    QTest::addColumn<QString>("resultObject");
    QTest::addColumn<int>("choose"); // -2: no page expected, -1: close the page, n: tap card n
    QTest::addColumn<QString>("expected");
    // A single design, whether in a list or as a bare map, is returned without asking. No design
    // at all gives an empty object.
    QTest::newRow("one design") << uR"([{"id":3,"aciklama":"A4"}])"_s << -2 << uR"({"id":3,"aciklama":"A4"})"_s;
    QTest::newRow("a map") << uR"({"id":5})"_s << -2 << uR"({"id":5})"_s;
    QTest::newRow("empty list") << u"[]"_s << -2 << u"{}"_s;
    QTest::newRow("nothing") << u"null"_s << -2 << u"{}"_s;
    QTest::newRow("two, second chosen") << uR"([{"id":1,"aciklama":"A"},{"id":2,"aciklama":" "}])"_s << 1 << uR"({"id":2,"aciklama":" "})"_s;
    QTest::newRow("two, closed") << uR"([{"id":1},{"id":2}])"_s << -1 << u"{}"_s;
}

void TestOrtak::tasarimGet()
{
    QFETCH(QString, resultObject);
    QFETCH(int, choose);
    QFETCH(QString, expected);
    AppFixture app;
    JsonObject answer;
    answer["resultObject"] = *json::parse(resultObject.toUtf8());
    app.service().answer(u"/Tanimlar/TasarimListele"_s, answer);
    auto task = Ortak().tasarimGet(3);
    // The selection page is expected only when there are two designs to choose from.
    if (choose >= -1) {
        Route *page = app.waitForTitle(u"Tasarım Seç"_s);
        QVERIFY(page);
        const auto cards = page->findChildren<QPushButton *>(u"tasarimKart"_s);
        QCOMPARE(cards.size(), 2);
        // The second card has a blank description in one row and none in the other; both must show
        // the placeholder text.
        QCOMPARE(cards[1]->text(), u"Açıklama belirtilmemiş"_s);
        if (choose < 0)
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, 2));
        else
            cards[choose]->click();
    }
    // Checked before the result is read, so a flow that hangs fails here instead of blocking in
    // waitFor.
    VERIFY_ENDED(task);
    QCOMPARE(json::writeText(QCoro::waitFor(task)), expected);
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/TasarimListele"_s).body, QByteArray(R"({"aranan":"","modul":3,"fisTur":-1})"));
    QCOMPARE(app.navigator().routes().size(), 0);
}

void TestOrtak::logKaydiEkle()
{
    AppFixture app;
    // The log call is made to fail with a server error, and the flow must still end by itself,
    // with no dialog to press away.
    app.service().fail(u"/Tanimlar/LogEkle"_s, servis::Reply::error(500, "x"));
    VERIFY_FLOW_ENDS(Ortak::logKaydiEkle(12, u"Silindi: Ş"_s, 9));
    // No alert for the log, and the overlay it opened is closed.
    QCOMPARE(app.navigator().routes().size(), 0);
    // The body is UTF-8 with the letter Ş written directly, not as an escape. The user id is 0, as
    // this test signs nobody in.
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/LogEkle"_s).body,
             QByteArray(R"({"id":0,"logTipi":12,"logAciklama":"Silindi: Ş","kullaniciId":0,"cariId":9})"));
}

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestOrtak)
#include "tst_ortak.moc"
