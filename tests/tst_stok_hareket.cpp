/*
 * Checks the stock pages that show movements, serial and lot numbers, warehouse levels and price
 * history by driving real widgets against a test service. Most tests build an AppFixture with the
 * demo firm, open a page, wait for its load, then compare both the JSON body the service received
 * and what the page shows. Answers can be replaced per path, so a test can fix the rows and work
 * out the expected totals by hand. Where dates matter, the fixture's clock is set before the page
 * or range under test uses it. One test skips the pages and sends its requests straight to the
 * service.
 */
#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/api.h"
#include "pages/stok/hareketler/seri.lot.hareketleri.h"
#include "pages/stok/hareketler/stok.hareketleri.h"
#include "pages/stok/seri.lot/seri.lot.ekle.page.h"
#include "pages/stok/seri.lot/seri.lot.liste.page.h"
#include "pages/stok/stok.depo.durumlari.h"
#include "pages/stok/stok.fiyat.gecmisi.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kHareket = u"/Stok/StokHareketleri"_s;
const QString kSeriHareket = u"/Stok/SeriLotHareketListele"_s;
const QString kSeriListe = u"/Stok/SeriLotListele"_s;
const QString kEnvanter = u"/Rapor/EnvanterRaporu"_s;

// Reads back the newest request sent to this path. A body that does not parse becomes a null value
// here.
Json sonGovde(AppFixture &f, const QString &path)
{
    return json::parse(f.service().lastRequest(path).body).value_or(Json());
}

// Parses with milliseconds, so an end of day such as 23:59:59.999 can be compared exactly.
QDateTime tarihOf(const Json &body, std::string_view key)
{
    return QDateTime::fromString(json::stringOr(body, key), Qt::ISODateWithMs);
}

// Wraps rows in the envelope of a successful answer: resultCode 0 with the rows under
// resultObject.
Json cevap(JsonArray rows)
{
    return JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } };
}

// Collects the texts of the labels with this object name in the order findChildren returns them.
// The tests compare the lists position by position, so the order of the widgets counts as well as
// their texts.
QStringList metinler(QWidget *root, const QString &name)
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>(name))
        out << l->text();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row, and init runs before each of these runs.
class TestStokHareket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void movementBodies_data();
    void movementBodies();
    void movementDrawer();
    void wholeEndDay();
    void pickedOneEnd_data();
    void pickedOneEnd();
    void serialLotMovements();
    void serialLotCards();
    void serialLotPick();
    void serialLotForm();
    void warehouseLevels();
    void warehouseLevelsWithoutAnswer();
    void priceHistory_data();
    void priceHistory();
};

void TestStokHareket::init()
{
    // Static state outlives a single test, so it is put back before the next one; otherwise a test
    // could depend on which ones ran earlier.
    Static::resetToInitial();
}

// The expected bodies are whole texts, so key order, null dates and the form -1.0 are part of what
// is checked. In these rows -1 marks an id or amount that does not restrict the list.
void TestStokHareket::movementBodies_data()
{
    QTest::addColumn<qint64>("cariId");
    QTest::addColumn<qint64>("stokId");
    QTest::addColumn<QString>("govde");
    QTest::newRow("menü")
        << qint64(-1) << qint64(-1)
        << uR"({"aranan":"","cariId":-1,"stokId":-1,"fisId":-1,"tarih1":null,"tarih2":null,"depoId":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s;
    QTest::newRow("bir stok")
        << qint64(-1) << qint64(4)
        << uR"({"aranan":"","cariId":-1,"stokId":4,"fisId":-1,"tarih1":null,"tarih2":null,"depoId":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s;
    QTest::newRow("bir cari")
        << qint64(2) << qint64(-1)
        << uR"({"aranan":"","cariId":2,"stokId":-1,"fisId":-1,"tarih1":null,"tarih2":null,"depoId":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s;
}

void TestStokHareket::movementBodies()
{
    QFETCH(qint64, cariId);
    QFETCH(qint64, stokId);
    QFETCH(QString, govde);
    AppFixture app({ .demoFirm = true });
    auto *page = new StokHareketleri(cariId, -1, stokId, stokId > 0, 0);
    app.showPage(page);
    QVERIFY(loaded(page));
    // Takes the first request, the one made by opening the page, before any filter is applied.
    QCOMPARE(QString::fromUtf8(app.service().requests(kHareket).front().body), govde);
    QVERIFY(!page->rows().empty());
    for (const Json &r : page->rows()) {
        // The body alone would not show that the filter worked, so the rows are checked too.
        // Comparing with a filled optional also fails when a row lacks the field.
        if (stokId > 0)
            QCOMPARE(Api::integer(r, "stokId"), std::optional<qint64>(stokId));
        if (cariId > 0)
            QCOMPARE(Api::integer(r, "cariId"), std::optional<qint64>(cariId));
    }
    if (cariId > 0) {
        // The account field shows the account's title, not "Tüm Cariler".
        const QString unvan = json::stringOr(Json(app.service().store().get(u"Cari"_s, cariId).value()), "cariUnvani");
        QVERIFY(waitUntil([&] { return page->pickedName(u"cariId"_s) == unvan; }));
    }
}

void TestStokHareket::movementDrawer()
{
    AppFixture app({ .demoFirm = true });
    // Fixes today at 15 December 2026, from which "Bu Ay" must give 1 to 31 December, whatever day
    // the test runs on.
    app.clock().set(QDateTime(QDate(2026, 12, 15), QTime(14, 20)));
    auto *page = new StokHareketleri(-1, -1, -1, false, 0);
    app.showPage(page);
    QVERIFY(loaded(page));
    page->quickRange(u"Bu Ay"_s);
    // The amount is typed with a decimal comma and must be sent as the number 12.5. The emptied
    // upper amount must go out as -1.0, the same value as an amount never set.
    page->setAmountText(u"tutarMin"_s, u"12,5"_s);
    page->setAmountText(u"tutarMax"_s, QString());
    page->setPicked(u"depoId"_s, 2, u"Ankara Şube Deposu"_s);
    page->applyFilters();
    // Opening the page made the first load; the 2 waits for the one started by applyFilters, so
    // the body read next is the filtered one.
    QVERIFY(loaded(page, 2));
    const Json body = sonGovde(app, kHareket);
    QCOMPARE(tarihOf(body, "tarih1"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    // The quick ranges of the kit end with the last day's last moment.
    QCOMPARE(tarihOf(body, "tarih2"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    QCOMPARE(body.at("tutarMin"), Json(12.5));
    QCOMPARE(body.at("tutarMax"), Json(-1.0));
    QCOMPARE(body.at("depoId"), Json(2));
    for (const Json &r : page->rows())
        QCOMPARE(Api::text(r, "depoAdi"), u"Ankara Şube Deposu"_s);
}

// Tests the date rule of the service itself, without a page. The single movement of interest is at
// 15:00 on 10 May 2026, so an end at midnight and an end at noon of that day must give different
// answers.
void TestStokHareket::wholeEndDay()
{
    servis::StandInService service;
    service.seedDemoFirm();
    // The requests below are sent without signing in first, so the service must not ask for it.
    service.setRequireAuth(false);
    service.store().save(u"StokHareket"_s,
        { { "id", 0 }, { "tarih", "2026-05-10T15:00:00" }, { "stokId", 1 }, { "depoId", 1 }, { "girisCikisTur", 1 },
            { "miktar", 1.0 } });
    // Sends one list request for the two given ends and returns how many rows come back.
    auto say = [&](const char *ilk, const char *son) {
        const QByteArray body = QByteArray(R"({"aranan":"","tarih1":")") + ilk + R"(","tarih2":")" + son + R"("})";
        const servis::Reply reply = service.dispatch({ "POST", kHareket, {}, body });
        return json::parse(reply.body).value().at("resultObject").as_array().size();
    };
    QCOMPARE(say("2026-05-10T00:00:00", "2026-05-10T00:00:00"), size_t(1)); // 00:00 counts the whole day
    // An end with a time of its own is taken as that moment: 15:00 lies after 12:00, so the
    // movement is left out.
    QCOMPARE(say("2026-05-10T00:00:00", "2026-05-10T12:00:00"), size_t(0));
    // The range starts the day after the movement. Widening a midnight end must not pull in
    // anything before the start.
    QCOMPARE(say("2026-05-11T00:00:00", "2026-05-12T00:00:00"), size_t(0));
}

// The same day, 3 December, is picked as either end. As a start it becomes 00:00:00.000, as an end
// 23:59:59.999, and the empty text stands for the end that must be sent as null.
void TestStokHareket::pickedOneEnd_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("start") << true << u"2026-12-03T00:00:00.000"_s << QString();
    QTest::newRow("end") << false << QString() << u"2026-12-03T23:59:59.999"_s;
}

// A picked end counts its whole day; the other end, never set, stays empty (null).
void TestStokHareket::pickedOneEnd()
{
    QFETCH(bool, start);
    QFETCH(QString, from);
    QFETCH(QString, to);
    AppFixture app({ .demoFirm = true });
    app.clock().set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    auto *page = new StokHareketleri(-1, -1, -1, false, 0);
    app.showPage(page);
    QVERIFY(loaded(page));
    page->pickRangeDate(start);
    Route *picker = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(QDate(2026, 12, 3));
    QVERIFY(picker->pressButton(u"Seç"_s));
    // The picked day reaches the page after the picker's button is pressed, so the test waits for
    // either end to be set. Applying the filters earlier would send a body without it.
    QTRY_VERIFY(page->rangeStart() || page->rangeEnd());
    page->applyFilters();
    QVERIFY(loaded(page, 2));
    const Json body = sonGovde(app, kHareket);
    // Turns a null date into an empty text, so that one comparison covers both the picked end and
    // the unset one.
    auto tarih = [&](std::string_view key) { return body.at(key).is_null() ? QString() : json::stringOr(body, key); };
    QCOMPARE(tarih("tarih1"), from);
    QCOMPARE(tarih("tarih2"), to);
}

// Covers the page's default range, the badge of each movement and the "Geçen Ay" range.
void TestStokHareket::serialLotMovements()
{
    AppFixture app({ .demoFirm = true });
    app.clock().set(QDateTime(QDate(2026, 3, 10), QTime(9, 15, 30)));
    // The first row has no "tur" and must be shown as "Giriş"; the second has 1 and must be shown
    // as "Çıkış".
    app.service().answer(kSeriHareket,
        cevap({ JsonObject { { "seriNo", "S1" }, { "miktar", 2 } },
            JsonObject { { "seriNo", "S2" }, { "tur", 1 }, { "miktar", 1 } } }));
    auto *page = new SeriLotHareketleri;
    app.showPage(page);
    QVERIFY(loaded(page));
    const Json body = sonGovde(app, kSeriHareket);
    QCOMPARE(tarihOf(body, "tarih2"), QDateTime(QDate(2026, 3, 10), QTime(9, 15, 30)));
    // The default range reaches back 30 days and keeps the time of day. From 10 March 2026, ten
    // days lead to 28 February and twenty more to 8 February.
    QCOMPARE(tarihOf(body, "tarih1"), QDateTime(QDate(2026, 2, 8), QTime(9, 15, 30)));
    QCOMPARE(body.at("tur"), Json(-1));
    QCOMPARE(body.at("id"), Json(-1));
    QCOMPARE(body.at("tutarMin"), Json(-1.0));
    QCOMPARE(page->rangeButton()->text(), u"08.02.2026 – 10.03.2026"_s);
    QVERIFY(waitUntil([&] { return metinler(page, u"turRozeti"_s).size() == 2; }));
    QCOMPARE(metinler(page, u"turRozeti"_s), (QStringList { u"Giriş"_s, u"Çıkış"_s }));
    // The range is worked out from the clock at each call. This call sees March 2026; after the
    // clock moves to March 2028 the same choice must give 1 to 29 February 2028.
    page->quickRange(u"Geçen Ay"_s); // a leap year's February
    app.clock().set(QDateTime(QDate(2028, 3, 10), QTime(9, 0)));
    page->quickRange(u"Geçen Ay"_s);
    QCOMPARE(page->rangeStart(), std::optional<QDateTime>(QDateTime(QDate(2028, 2, 1), QTime(0, 0))));
    QCOMPARE(page->rangeEnd(), std::optional<QDateTime>(QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59, 999))));
}

// Checks the order of the cards for stock 2, their marks and their quantity boxes.
void TestStokHareket::serialLotCards()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new SeriLotListePage(2, 1);
    app.showPage(page);
    QVERIFY(loaded(page));
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kSeriListe).body), uR"({"aranan":"","id":2})"_s);
    QVERIFY(waitUntil([&] { return page->kartlar().size() == 3; }));
    QList<qint64> ids;
    for (QWidget *k : page->kartlar())
        ids << k->property("seriLotId").toLongLong();
    QCOMPARE(ids, (QList<qint64> { 13, 14, 15 })); // the used-up lot last
    // Gathers just the two mark labels of a card, the near expiry one and the used-up one. An
    // empty list therefore means the card carries neither.
    auto rozetler = [](QWidget *kart) {
        QStringList out;
        for (QLabel *l : kart->findChildren<QLabel *>()) {
            if (l->objectName() == u"sktYakin"_s || l->objectName() == u"tukendi"_s)
                out << l->text();
        }
        return out;
    };
    QCOMPARE(rozetler(page->kartlar()[0]), QStringList { u"SKT yakın"_s }); // expires in 60 days
    QCOMPARE(rozetler(page->kartlar()[1]), QStringList {});
    QCOMPARE(rozetler(page->kartlar()[2]), QStringList { u"Tükendi"_s }); // expired: no mark
    QCOMPARE(page->kartlar()[2]->findChild<QLabel *>(u"kalanKutusu"_s)->text(), u"Kalan: 0"_s);
    QCOMPARE(page->kartlar()[0]->findChild<QLabel *>(u"girenKutusu"_s)->text(), u"Giren: 40"_s);
}

void TestStokHareket::serialLotPick()
{
    // The outer optional is filled when the picker's flow ends, the inner one when a record was
    // chosen. Both this and the lambda below stand before the fixture, because the flow still uses
    // them if the fixture's end resumes it.
    std::optional<std::optional<Json>> sonuc;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame. It
    // therefore has a name and lives on in this scope; called as a temporary, it would leave the
    // flow with dangling references.
    auto run = [&]() -> QCoro::Task<void> { sonuc = co_await SeriLotListePage::sec(10); };
    AppFixture app({ .demoFirm = true });
    auto task = run();
    auto *page = topContent<SeriLotListePage>(app);
    QVERIFY(page);
    QVERIFY(waitUntil([&] { return page->kartlar().size() == 12; }));
    QWidget *kart = page->kartlar().last(); // used up, still chosen
    QCOMPARE(kart->findChild<QLabel *>(u"seriLotTarihleri"_s)->text().endsWith(u"SKT: -"_s), true);
    // The last card lies below the fold: scroll to it as a user would before tapping it (again until
    // the layout has settled, which can move it out of view).
    QScrollArea *alan = nullptr;
    // Climbs from the card to the nearest scroll area around it, and stops at the first one found.
    for (QWidget *w = kart->parentWidget(); w && !alan; w = w->parentWidget())
        alan = qobject_cast<QScrollArea *>(w);
    QVERIFY(alan);
    QVERIFY(waitUntil([&] {
        alan->ensureWidgetVisible(kart);
        return !kart->visibleRegion().isEmpty();
    }));
    // Clicks the middle of the part that is visible. The card's own centre could still be outside
    // the view when only an edge has been scrolled in.
    QTest::mouseClick(kart, Qt::LeftButton, {}, kart->visibleRegion().boundingRect().center());
    QVERIFY(waitUntil([&] { return sonuc.has_value(); }));
    QVERIFY(sonuc->has_value());
    QVERIFY(Api::text(**sonuc, "no").startsWith(u"FKM-2024-"_s));
}

// Follows a new serial number from the list to its form and back, then opens a stored one to see
// when saving becomes possible.
void TestStokHareket::serialLotForm()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new SeriLotListePage(2, 1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->kartlar().size() == 3; }));
    // Counted before the form opens, so that the check after saving can demand exactly one reload
    // of the list.
    const int yuklemeler = app.service().requests(kSeriListe).size();
    page->findChild<YuzenButon *>(u"ekleButonu"_s)->click();
    auto *form = topContent<SeriLotEklePage>(app);
    QVERIFY(form);
    QCOMPARE(form->editorTitle(), u"Seri / Lot Ekle"_s);
    QTest::keyClicks(form->field(u"no"_s)->lineEdit(), u"PYN-YENI"_s);
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return !app.service().requests(u"/Stok/SeriLotEkleGuncelle"_s).isEmpty(); }));
    // A new record goes out with id 0 and the stock of the list it was opened from. The dates
    // nobody filled in are sent as null, not as empty texts.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(u"/Stok/SeriLotEkleGuncelle"_s).body),
        uR"({"id":0,"stokId":2,"no":"PYN-YENI","uretimTarihi":null,"sonKullanimTarihi":null})"_s);
    // A new record has nothing stored to fetch, so its form must not ask for one.
    QVERIFY(app.service().requests(u"/Stok/SeriLotGetirId"_s).isEmpty());
    QVERIFY(
        waitUntil([&] { return page->kartlar().size() == 4 && app.service().requests(kSeriListe).size() == yuklemeler + 1; }));

    // A stored number: saving opens once its load has answered.
    auto *duzenle = new SeriLotEklePage(2, 13);
    app.showPage(duzenle);
    // Checked straight after showing the page, before the test waits for the load. Waiting first
    // would miss the state in which saving is still closed.
    QVERIFY(!duzenle->saveButton()->isEnabled());
    QVERIFY(editorLoaded(duzenle));
    QVERIFY(duzenle->saveButton()->isEnabled());
    QCOMPARE(duzenle->text(u"no"_s), u"PYN-L2401"_s);
    QVERIFY(duzenle->sonKullanimTarihi().has_value());
}

// The page has to turn raw inventory rows into one line per warehouse for exactly one stock code.
void TestStokHareket::warehouseLevels()
{
    AppFixture app({ .demoFirm = true });
    JsonArray rows;
    auto satir = [&](const char *kod, const char *depo, double miktar) {
        rows.push_back(JsonObject { { "kod", kod }, { "depoAdi", depo }, { "miktar", miktar }, { "birimAciklamasi", "Adet" } });
    };
    satir("A1", "Merkez", 5);
    // The service is asked with a search text, which "A10" matches as well as "A1". The page must
    // drop this row; if it were counted, "Merkez" would show 103 and not 3.
    satir("A10", "Merkez", 100);
    satir("A1", "Şube", 0);
    // Two rows of the same warehouse are added up: 5 and -2 give 3,00 for "Merkez". With 10 from
    // "Depo 3" and 0 from "Şube" the total is 13,00 over three warehouses.
    satir("A1", "Merkez", -2);
    satir("A1", "Depo 3", 10);
    app.service().answer(kEnvanter, cevap(rows));
    auto *page = new StokDepoDurumlari(JsonObject { { "kod", "A1" }, { "aciklama", "Deneme" } });
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->yukleniyor(); }));
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kEnvanter).body), uR"({"aranan":"A1","depoAdi":""})"_s);
    QCOMPARE(metinler(page, u"depoAdi"_s), (QStringList { u"Depo 3"_s, u"Merkez"_s, u"Şube"_s }));
    QCOMPARE(metinler(page, u"depoMiktari"_s), (QStringList { u"10,00 Adet"_s, u"3,00 Adet"_s, u"0,00 Adet"_s }));
    QCOMPARE(page->findChild<QLabel *>(u"toplamMiktar"_s)->text(), u"Toplam: 13,00 Adet"_s);
    QCOMPARE(page->findChild<QLabel *>(u"depoSayisi"_s)->text(), u"3 depoda kayıtlı"_s);
    // The last label belongs to "Şube" with 0,00. A warehouse with nothing left stays in the list
    // and is marked through the "eksik" property.
    QLabel *sifir = page->findChildren<QLabel *>(u"depoMiktari"_s).last();
    QVERIFY(sifir->property("eksik").toBool());
}

void TestStokHareket::warehouseLevelsWithoutAnswer()
{
    AppFixture app({ .demoFirm = true });
    // The failure applies to one request. The retry further down then gets the demo firm's own
    // answer.
    app.service().fail(kEnvanter, servis::Reply::error(500, "bozuk"), 1);
    auto *page = new StokDepoDurumlari(JsonObject { { "kod", "STK0004" } });
    app.showPage(page);
    Route *uyari = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return !page->yukleniyor(); }));
    // After the warning is closed the page must keep the error and offer a retry, so that a failed
    // load is not taken for a stock without warehouses.
    QVERIFY(page->durumlar().hata.has_value());
    QVERIFY(page->findChild<QPushButton *>(u"tekrarDene"_s)->isVisible());
    page->findChild<QPushButton *>(u"tekrarDene"_s)->click();
    QVERIFY(waitUntil([&] { return !page->yukleniyor() && !page->durumlar().depolar.isEmpty(); }));
    QCOMPARE(page->durumlar().depolar.size(), 3);
    QCOMPARE(page->durumlar().toplam(), 182.0); // 300 in, 118 out
}

// Without an account all three sales are shown. With account 7 only its own sale of 5 January is
// left, until the box for all accounts is ticked.
void TestStokHareket::priceHistory_data()
{
    QTest::addColumn<qint64>("cariId");
    QTest::addColumn<QString>("unvan");
    QTest::addColumn<int>("satislar");
    QTest::newRow("carisiz") << qint64(0) << u""_s << 3;
    QTest::newRow("carili") << qint64(7) << u"Yedi Ticaret"_s << 1;
}

void TestStokHareket::priceHistory()
{
    QFETCH(qint64, cariId);
    QFETCH(QString, unvan);
    QFETCH(int, satislar);
    std::optional<std::optional<Json>> sonuc;
    // Before the fixture: its end resumes the flow.
    auto run = [&]() -> QCoro::Task<void> { sonuc = co_await StokFiyatGecmisi::sec(4, u"Türk Kahvesi 100 g"_s, cariId, unvan); };
    AppFixture app({ .demoFirm = true });
    auto satir = [](int fisTur, qint64 cari, const char *tarih, double fiyat) {
        return JsonObject { { "fisTur", fisTur }, { "cariId", cari }, { "tarih", tarih }, { "miktar", 2 },
            { "birimFiyat", fiyat }, { "birimAciklamasi", "Adet" }, { "fisNo", "F1" } };
    };
    // Three rows have fisTur 8, for the accounts 7, 9 and 3. The rows with fisTur 1 and 7 must not
    // appear among the sales; counting the last one would give 4 cards in place of 3.
    app.service().answer(kHareket,
        cevap({ satir(8, 7, "2026-01-05T10:00:00", 10), satir(8, 9, "2026-02-05T10:00:00", 11),
            satir(8, 3, "2025-12-01T10:00:00", 12), satir(1, 7, "2026-01-01T10:00:00", 5),
            satir(7, 7, "2026-01-09T10:00:00", 9) }));
    auto task = run();
    auto *page = topContent<StokFiyatGecmisi>(app);
    QVERIFY(page);
    QVERIFY(waitUntil([&] { return !page->yukleniyor(); }));
    // The body asks for all accounts even when one was given. The page narrows the rows itself,
    // which is why ticking the box needs no new request.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kHareket).body),
        uR"({"aranan":"","cariId":-1,"stokId":4,"fisId":-1,"depoId":-1})"_s);
    QCOMPARE(page->tumCarilerKutusu()->isChecked(), cariId < 1);
    QCOMPARE(page->cariCipi()->text(), cariId < 1 ? u"Cari seçilmedi"_s : unvan);
    QCOMPARE(page->kartlar().size(), satislar);
    if (cariId > 0) {
        page->tumCarilerKutusu()->click();
        QCOMPARE(page->kartlar().size(), 3);
        // Still the one request from opening: the wider list comes from rows the page already
        // holds.
        QCOMPARE(app.service().requests(kHareket).size(), 1);
    }
    QCOMPARE(page->satirlar(1).size(), size_t(1));
    // Newest first; a tap answers the row.
    QCOMPARE(page->satirlar(8).front().at("birimFiyat"), Json(11.0));
    // By now the sales of all accounts are shown in both runs, so the first card is that of 5
    // February with the price 11, ahead of 5 January and 1 December.
    QWidget *ilk = page->kartlar().first();
    QTest::mouseClick(ilk, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(waitUntil([&] { return sonuc.has_value(); }));
    QCOMPARE(Api::number(**sonuc, "birimFiyat"), std::optional<double>(11.0));
}

// Creates the main function with a QApplication. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestStokHareket)
#include "tst_stok_hareket.moc"
