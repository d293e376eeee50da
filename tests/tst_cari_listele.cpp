/*
 * Drives the account list page through its real widgets and checks the requests it sends, the rows
 * it shows and the screens it opens. A test builds an AppFixture whose service answers and records
 * requests, shows a page or starts a pick, waits for the first load, and only then clicks, types
 * or resizes. Results are read from the recorded request bodies, the page's rows and cards, and
 * the route on top. Since loads run asynchronously, a request count taken before an action is
 * compared with the count after it. Process-wide settings are put back before each test, so tests
 * do not depend on their order.
 */
#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/pim.input.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/cari/cari.listele.h"
#include "servis/demo.store.h"
#include "library/services/api.h"
#include "support/fixture.h"
#include "support/longest.turn.h"
#include "support/page.driver.h"
#include "support/pictures.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

Json bodyOf(const servis::Request &r)
{
    return r.json();
}

QString text(const Json &body, std::string_view key)
{
    return json::stringOr(body, key);
}

// Taps the grid row of the account with this id.
bool tapGridRow(PwAdvancedTable *t, qint64 id)
{
    GridModel *m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, 1);
        // The grid row is mapped to a row of the table's data, since the two need not agree. A
        // negative result has no data behind it and has to be rejected before the cast to size_t,
        // which would turn -1 into a huge index.
        const int dataRow = m->rowIndex(index);
        if (dataRow >= 0 && json::intOf(t->rows()[size_t(dataRow)].at("id")) == id) {
            // The view's signal is emitted directly, so the row need not be scrolled into sight or
            // have a known position. Only the tap is simulated; what follows runs as the page has
            // wired it. An id that is not in the grid gives false, which callers check with
            // QVERIFY.
            Q_EMIT t->view()->cellTapped(index);
            return true;
        }
    }
    return false;
}

// Finds the card by its "rowId" property among the cards made so far. A long list makes only its
// first cards at the start, so an account further down gives nullptr until the list has been
// scrolled.
PimMobileListCard *cardOf(CariListele *page, qint64 id)
{
    for (PimMobileListCard *c : page->cards()) {
        if (c->property("rowId").toLongLong() == id)
            return c;
    }
    return nullptr;
}

// Sends a real click 40 pixels from the left edge at half the card's height. The card must not be
// null, because its height is read for the position.
void tapCard(PimMobileListCard *card)
{
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2));
}

// Waits for a dialog that holds at least one action tile. The tile condition keeps a plain
// question or message dialog from being taken for the row menu.
Route *chooser(AppFixture &app)
{
    return app.waitForTop(
        [](Route *r) { return r->kind() == Route::Kind::Dialog && !r->findChildren<NuvActionTile *>().isEmpty(); });
}

// Collects the ids in the order findChildren meets the tiles, so comparing with a list checks the
// order of the entries as well as which ones are there.
QList<int> chooserIds(Route *route)
{
    QList<int> ids;
    for (NuvActionTile *t : route->findChildren<NuvActionTile *>())
        ids << t->actionId();
    return ids;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row and reads its columns with
// QFETCH. The column names and types in the two must match.
class TestCariListele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstRequestBody();
    void authorityCodes_data();
    void authorityCodes();
    void drawerFilterBodies_data();
    void drawerFilterBodies();
    void clearLeavesScreenUntilNextLoad();
    void sortOrder_data();
    void sortOrder();
    void searchFromGrid();
    void missingResultKeepsRows();
    void pictureDecodedOnAWorker();
    void pickerReturnsChosenCard_data();
    void pickerReturnsChosenCard();
    void pickerClosedGivesNothing();
    void bannerShown();
    void multiSelection();
    void mobileCardsBelow700();
    void searchFieldsShowTheSearch_data();
    void searchFieldsShowTheSearch();
    void longListMakesCardsAsItScrolls();
    void lastRowClearOfFloatingMenu_data();
    void lastRowClearOfFloatingMenu();
    void rowMenuIds();
    void paymentSubMenuOpensVoucherForm();
    void relatedDocumentsDoNotReload();
    void deleteAccount_data();
    void deleteAccount();
    void filterFieldBuilders();
};

// Runs before each test function and again before each data row. authorityCodes() changes the
// administrator flag and the authority codes in Static, which outlive the fixture; without this
// reset they would reach the next row and change the body it sends.
void TestCariListele::init()
{
    Static::resetToInitial();
}

void TestCariListele::firstRequestBody()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    // Exactly one request is expected: showing the page must load the list once, not once for the
    // page and again for its table.
    const auto requests = app.service().requests(u"/CariKart/CariListele"_s);
    QCOMPARE(requests.size(), 1);
    // The raw text is compared, so the order of the members, their types and the absence of extra
    // ones are all fixed. Empty filters are sent as empty strings, not left out, while
    // kullaniciYetkiKodlari does not appear at all for an unrestricted user.
    QCOMPARE(QString::fromUtf8(requests[0].body),
        uR"({"aranan":"","yetkiKodu":"","ozelKodu1":"","ozelKodu2":"","ozelKodu3":"","ozelKodu4":"","ozelKodu5":"","sehir":"","cariBorcAlacak":-1,"aktiflik":1,"tumunuGetir":false})"_s);
    // Nine active accounts of the demo firm, with balances worked out from their movements.
    QCOMPARE(page->rows().size(), size_t(9));
    QCOMPARE(page->table()->rows().size(), size_t(9));
    for (const Json &c : page->rows()) {
        // 12,750 less 20,000 is -7,250, the same balance that the mobile card of account 2 shows
        // as "7.250,00 (A)".
        if (ListPage::rowId(c) == 2)
            QCOMPARE(Api::number(c, "bakiye"), std::optional<double>(12750.0 - 20000.0));
    }
}

void TestCariListele::authorityCodes_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("codes");
    // An empty value here means that the member must be missing from the body, not that it is sent
    // empty.
    QTest::addColumn<QString>("sent");
    QTest::newRow("restricted user") << false << u"A2"_s << u"A2"_s;
    QTest::newRow("administrator") << true << u"A2"_s << QString();
    QTest::newRow("no restriction") << false << QString() << QString();
}

void TestCariListele::authorityCodes()
{
    QFETCH(bool, admin);
    QFETCH(QString, codes);
    QFETCH(QString, sent);
    AppFixture app({ .demoFirm = true });
    // Both settings have to be in place before the page is shown, because the very first load
    // already carries the codes.
    Static::setAdmin(admin);
    Static::yetkiler()["IslemYetkileri"].as_object()["CariYetkiKodlari"] = json::fromQString(codes);
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    const Json body = bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_s));
    // Tests presence first: with "A2" and no administrator the member must exist, and in the other
    // two rows it must not. Reading the text alone would not show the difference between a missing
    // member and an empty one as clearly.
    QCOMPARE(json::member(body, "kullaniciYetkiKodlari") != nullptr, !sent.isEmpty());
    if (!sent.isEmpty()) {
        QCOMPARE(text(body, "kullaniciYetkiKodlari"), sent);
        for (const Json &c : page->rows())
            QCOMPARE(Api::text(c, "cariYetkiKodu"), sent);
    }
}

// What the user does in the drawer: "tile:<label>", "field:<hint>=<text>", "switch".
void TestCariListele::drawerFilterBodies_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the member's JSON text
    QTest::newRow("sort sends all") << QStringList { u"tile:Kodu A→Z"_s } << u"tumunuGetir"_s << u"true"_s;
    // Choosing a sort turns tumunuGetir on; going back to the default sort must turn it off again,
    // so the second tile undoes the effect of the first.
    QTest::newRow("default sort keeps limit")
        << QStringList { u"tile:Kodu A→Z"_s, u"tile:Varsayılan"_s } << u"tumunuGetir"_s << u"false"_s;
    QTest::newRow("switch") << QStringList { u"switch"_s } << u"tumunuGetir"_s << u"true"_s;
    QTest::newRow("passive") << QStringList { u"tile:Pasif"_s } << u"aktiflik"_s << u"0"_s;
    // "Tümü" labels more than one tile in the drawer, so the section is written in front of it and
    // taken off again when the step is carried out.
    QTest::newRow("all activity") << QStringList { u"tile:Aktiflik:Tümü"_s } << u"aktiflik"_s << u"-1"_s;
    QTest::newRow("debtors") << QStringList { u"tile:Borçlular"_s } << u"cariBorcAlacak"_s << u"0"_s;
    QTest::newRow("creditors") << QStringList { u"tile:Alacaklılar"_s } << u"cariBorcAlacak"_s << u"1"_s;
    // The blanks around the city are deliberate: they must arrive in the request untrimmed. The
    // expected value is JSON text, which is why strings carry their own quotes while numbers and
    // booleans do not.
    QTest::newRow("city with blanks") << QStringList { u"field:Şehir= İzmir "_s } << u"sehir"_s << u"\" İzmir \""_s;
    QTest::newRow("special code 3") << QStringList { u"field:Özel Kodu 3=X"_s } << u"ozelKodu3"_s << u"\"X\""_s;
    QTest::newRow("authority code") << QStringList { u"field:Yetki Kodu=A1"_s } << u"yetkiKodu"_s << u"\"A1\""_s;
}

void TestCariListele::drawerFilterBodies()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    page->openFilters();
    QVERIFY(page->drawer()->isOpen());
    for (const QString &step : steps) {
        // The drawer's content is fetched again for each step, so a step does not work on a
        // pointer kept from before the previous one changed something.
        QWidget *drawer = page->drawer()->content();
        QVERIFY(drawer);
        if (step == u"switch"_s) {
            auto *sw = drawer->findChild<QWidget *>(u"tumunuGetirSwitch"_s);
            QTest::mouseClick(sw, Qt::LeftButton);
            // Waits for the filter value itself, so a click that missed the switch fails here and
            // not later as a puzzling request body.
            QTRY_COMPARE(page->filterValue(u"tumunuGetir"_s), Json(true));
        } else if (step.startsWith(u"tile:"_s)) {
            QString label = step.mid(5);
            int nth = 0;
            if (label == u"Aktiflik:Tümü"_s) {
                label = u"Tümü"_s; // the first "Tümü" is the activity section's
            }
            QList<QAbstractButton *> matches;
            for (QAbstractButton *b : drawer->findChildren<QAbstractButton *>())
                if (b->text() == label)
                    matches << b;
            QVERIFY2(matches.size() > nth, qPrintable(label));
            matches[nth]->click();
        } else {
            // For "field:Şehir= İzmir " mid(6) drops "field:", and the part before the first '='
            // gives the hint "Şehir", which is also the object name of the field. The value is
            // everything after that '=', here " İzmir " with both blanks.
            const QString hint = step.mid(6).section(u'=', 0, 0);
            const QString value = step.section(u'=', 1);
            auto *field = drawer->findChild<QWidget *>(hint);
            QVERIFY2(field, qPrintable(hint));
            auto *edit = field->findChild<QLineEdit *>();
            edit->setFocus();
            // Typed as one key press that carries the text (İ has no key of its own here).
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, value, Qt::NoModifier);
        }
        // Delivers what the step has queued before the next step looks for its widgets.
        QCoreApplication::processEvents();
    }
    // Counted after the steps and before Uygula, so the one extra request waited for below is the
    // one that applying the filters sends.
    const int before = app.service().requests(u"/CariKart/CariListele"_s).size();
    QVERIFY(page->drawer()->content()->findChild<QToolButton *>(u"drawerUygula"_s));
    buttonIn(page->drawer()->content(), u"Uygula"_s)->click();
    QVERIFY(!page->drawer()->isOpen());
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == before + 1; }));
    const Json body = bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_s));
    const Json *v = json::member(body, key.toStdString());
    QVERIFY(v);
    // Comparing the written JSON checks the type too: true is not the same as "true", nor 0 the
    // same as "0".
    QCOMPARE(json::writeText(*v), expected);
}

void TestCariListele::clearLeavesScreenUntilNextLoad()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    page->setFilterValue(u"aktiflik"_s, -1);
    page->applyFilters();
    // Activity -1 brings in the passive account as well, ten rows in place of nine. That makes the
    // later count of ten telling: a reload with the cleared filters would bring it back to nine.
    QVERIFY(waitUntil([&] { return page->rows().size() == 10; }));
    page->setSearchText(u"Ege"_s);
    page->openFilters();
    page->setFilterValue(u"sehir"_s, "İzmir");
    QVERIFY(clickNamed(page->drawer()->content(), u"filtreTemizle"_s));
    QVERIFY(page->drawer()->isOpen());
    // Clearing returns activity to its default of 1, active accounts, and not to -1 for all, while
    // the city becomes empty.
    QCOMPARE(page->filterValue(u"aktiflik"_s), Json(1));
    QCOMPARE(page->filterText(u"sehir"_s), QString());
    QCOMPARE(page->searchText(), u"Ege"_s); // the search is left alone
    // Closed with a tap beside the panel: nothing loads, the rows stay.
    const int before = app.service().requests(u"/CariKart/CariListele"_s).size();
    QTest::mouseClick(page->drawer(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!page->drawer()->isOpen());
    // That something does not happen cannot be waited for, so the event loop runs for 50 ms to
    // give an unwanted request the time to show up before the count is compared.
    QTest::qWait(50);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_s).size(), before);
    QCOMPARE(page->rows().size(), size_t(10));
}

void TestCariListele::sortOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<qint64>>("order");
    // An empty key leaves the rows in the order they were given.
    QTest::newRow("default") << QString() << QList<qint64> { 1, 2, 3, 4, 5 };
    // Titles are ordered by character code, not by Turkish rules. "ARDA" comes before "Ahmet"
    // because R is lower than h, "Zeynep" before "zafer" because Z is lower than z, and "Şahin"
    // ends up last: 3, 1, 2, 5, 4.
    QTest::newRow("title A-Z: lower case and Ç, Ş last") << u"adiAZ"_s << QList<qint64> { 3, 1, 2, 5, 4 };
    QTest::newRow("title Z-A") << u"adiZA"_s << QList<qint64> { 4, 5, 2, 1, 3 };
    QTest::newRow("code A-Z") << u"kodAZ"_s << QList<qint64> { 5, 4, 3, 2, 1 };
    // The balances are 500 for account 2, 10 for account 4, -10 for account 5 and none for 1 and
    // 3. With none counted as 0 the order is 500, 10, 0, 0, -10, so a missing balance comes before
    // a negative one.
    QTest::newRow("balance large first, missing as 0") << u"bakiyeBK"_s << QList<qint64> { 2, 4, 1, 3, 5 };
    QTest::newRow("balance small first") << u"bakiyeKB"_s << QList<qint64> { 5, 1, 3, 4, 2 };
}

void TestCariListele::sortOrder()
{
    QFETCH(QString, key);
    QFETCH(QList<qint64>, order);
    // Builds a bare account row. Without a balance the member is left out altogether, not set to
    // null or 0, so that the sort meets a row that lacks it.
    auto kart = [](qint64 id, const char *kod, const char *unvan, std::optional<double> bakiye) {
        JsonObject c;
        c["id"] = id;
        c["cariKodu"] = kod;
        c["cariUnvani"] = json::fromQString(QString::fromUtf8(unvan));
        if (bakiye)
            c["bakiye"] = *bakiye;
        return Json(c);
    };
    JsonArray list { kart(1, "E5", "Ahmet", std::nullopt), kart(2, "D4", "Zeynep", 500.0), kart(3, "C3", "ARDA", std::nullopt),
        kart(4, "B2", "Şahin", 10.0), kart(5, "A1", "zafer", -10.0) };
    // Ş (U+015E) after z; the upper-case ARDA before Ahmet.
    ListPage::sortRows(list, CariListele::siralamaSecenekleri(), key);
    QList<qint64> ids;
    for (const Json &c : list)
        ids << ListPage::rowId(c);
    if (key == u"bakiyeBK"_s || key == u"bakiyeKB"_s) {
        // Equal keys (1 and 3, both 0) keep no guaranteed order.
        QCOMPARE(ids.first(), order.first());
        QCOMPARE(ids.last(), order.last());
        // The three rows between the ends are only checked for being distinct, which shows that
        // none was lost or doubled by the sort.
        QCOMPARE(QSet<qint64>(ids.begin() + 1, ids.end() - 1).size(), 3);
        return;
    }
    QCOMPARE(ids, order);
}

void TestCariListele::searchFromGrid()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    QLineEdit *box = page->table()->toolbar()->searchBox();
    QVERIFY(box);
    box->setText(u"Ege"_s);
    // The load is expected after Return; setText only fills the box. The same holds for the
    // emptied box below, where Return brings back all nine accounts.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->rows().size() == 1; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_s)), "aranan"), u"Ege"_s);
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_s)), "aranan"), QString());
}

// An account's picture in the list is decoded on a worker: the interface thread decodes no picture
// meanwhile, and takes no turn as long as the decode.
void TestCariListele::pictureDecodedOnAWorker()
{
    const QByteArray png = slowPicture(); // all grey
    // The decoding time is measured on the machine that runs the test, so the limit at the end
    // scales with its speed and needs no fixed number of milliseconds.
    const qint64 decode = decodeCpuMs(png);
    AppFixture app({ .demoFirm = true });
    (*app.service().store().find(u"Cari"_s, 1))["cariResim"] = json::fromQString(QString::fromLatin1(png.toBase64()));
    // The answer is held back until the page has been built and its request has arrived. The two
    // meters created below then cover only the time from the answer to the shown picture, and the
    // cost of building the page does not count.
    app.service().hold(u"/CariKart/CariListele"_s);
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == 1; }));
    LongestTurn turn;
    const DecodesHere decodes;
    app.service().release(u"/CariKart/CariListele"_s);
    // The test picture is grey all over, so a visible picture cell whose centre pixel is exactly
    // that grey proves that the decoded picture has been painted, not merely that the row exists.
    const auto shown = [&] {
        for (QWidget *cell : page->findChildren<QWidget *>(u"cariResmi"_s))
            if (cell->isVisible() && cell->grab().toImage().pixelColor(cell->rect().center()) == QColor(0x80, 0x80, 0x80))
                return true;
        return false;
    };
    QVERIFY(waitUntil(shown));
    QCOMPARE(decodes.count(), 0);
    // Half the decoding time leaves room for ordinary work on the interface thread, yet a decode
    // done there would take a turn about twice as long as allowed.
    QVERIFY2(turn.ms() < decode / 2, qPrintable(QString::number(turn.ms()) + u" ms; the decode "_s + QString::number(decode)));
}

void TestCariListele::missingResultKeepsRows()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    JsonObject answer;
    // The answer reports success but has no resultObject. The reload must run to its end and leave
    // the nine rows of the first load in place, not empty the list.
    answer["resultCode"] = 0;
    app.service().answer(u"/CariKart/CariListele"_s, answer);
    VERIFY_FLOW_ENDS(page->reload());
    QCOMPARE(page->rows().size(), size_t(9));
}

void TestCariListele::pickerReturnsChosenCard_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop grid") << QSize(1440, 900);
    QTest::newRow("mobile card") << QSize(600, 900);
}

void TestCariListele::pickerReturnsChosenCard()
{
    QFETCH(QSize, window);
    AppFixture app({ .windowSize = window, .demoFirm = true });
    // The outer optional stays empty until the pick has finished; the inner one is what the pick
    // returned, empty if nothing was chosen. Both are needed to tell "still open" from "closed
    // without a choice".
    std::optional<std::optional<Json>> result;
    // A coroutine lambda reaches its captures through the lambda object, not through copies in its
    // own frame. The lambda therefore has to be a named variable that lives as long as the task;
    // calling a temporary one would leave the references dangling after the first suspension.
    auto run = [&]() -> QCoro::Task<void> { result = co_await CariListele::sec(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    QVERIFY(route);
    auto *page = qobject_cast<CariListele *>(route->content());
    QCOMPARE(page->pickMode(), PickMode::one);
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    // The layout changes at 700 pixels, so the two data rows, 1440 and 600, fall on either side
    // and the same pick is tried from a grid row and from a card.
    QCOMPARE(page->mobileView(), window.width() < 700);
    if (page->mobileView())
        tapCard(cardOf(page, 4));
    else
        QVERIFY(tapGridRow(page->table(), 4));
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(result->has_value());
    QCOMPARE(ListPage::rowId(**result), qint64(4));
    QCOMPARE(Api::text(**result, "cariUnvani"), u"Başkent Market Zinciri"_s);
    QCOMPARE(Api::number(**result, "bakiye"), std::optional<double>(41100.4 - 9000.0));
    // No row menu in pick mode.
    QVERIFY(!app.top() || app.top()->findChildren<NuvActionTile *>().isEmpty());
}

void TestCariListele::pickerClosedGivesNothing()
{
    AppFixture app({ .demoFirm = true });
    std::optional<std::optional<TblCariKart>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await NwFiltreAlanlari::cariSec(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    QVERIFY(route);
    // Escape must end the waiting coroutine as well as close the page. The outer optional is then
    // filled and the inner one empty.
    QTest::keyClick(route, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(!result->has_value());
}

void TestCariListele::bannerShown()
{
    for (QSize size : { QSize(1440, 900), QSize(600, 900) }) {
        AppFixture app({ .windowSize = size, .demoFirm = true });
        auto *with = new CariListele(2, u"Borçlandırılacak cariyi seçin"_s);
        app.showPage(with);
        QVERIFY(with->banner() && with->banner()->isVisible());
        QCOMPARE(with->banner()->findChild<QLabel *>(u"secimBasligiMetni"_s)->text(), u"Borçlandırılacak cariyi seçin"_s);
        auto *without = new CariListele(2);
        // Checked on a page that was constructed but never handed to the fixture, which is also
        // why the test has to delete it itself.
        QVERIFY(!without->banner());
        delete without;
    }
}

void TestCariListele::multiSelection()
{
    AppFixture app({ .demoFirm = true });
    std::optional<std::optional<JsonArray>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await CariListele::secCoklu(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    auto *page = qobject_cast<CariListele *>(route->content());
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    // With nothing selected there is no selection band; it appears with the first selected account
    // and goes again when the selection is emptied.
    QVERIFY(!page->selectionBand());
    QVERIFY(page->menu());

    // A row tap toggles the selection and shows the row menu; dismissing it keeps the toggle.
    QVERIFY(tapGridRow(page->table(), 2));
    Route *menu = chooser(app);
    QVERIFY(menu);
    // Read while the menu is still open: the toggle takes effect at the tap and does not wait for
    // an entry to be chosen.
    QCOMPARE(page->selectedIds(), QSet<qint64> { 2 });
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return app.top() == route; }));
    QCOMPARE(page->selectedIds(), QSet<qint64> { 2 });
    QVERIFY(page->selectionBand());
    QCOMPARE(page->selectionBand()->findChild<QLabel *>(u"secimBandiMetni"_s)->text(), u"1 cari seçildi"_s);
    QVERIFY(page->confirmButton());
    QCOMPARE(page->confirmButton()->text(), u"Onayla (1)"_s);

    // The checkbox column.
    page->toggleSelected(5);
    page->toggleSelected(99); // not among the loaded rows
    // Account 2 from the tap plus 5 and 99 makes three. The button counts the selected ids,
    // including one with no loaded row, whereas the confirmed result leaves 99 out.
    QCOMPARE(page->confirmButton()->text(), u"Onayla (3)"_s);
    buttonIn(page->selectionBand(), u"Temizle"_s)->click();
    QVERIFY(!page->selectionBand());
    QVERIFY(!page->confirmButton());
    // Selected as 5, 2, 99 on purpose: the result must come back as 2, 5, which shows that it
    // follows the list and not the order of the taps.
    page->toggleSelected(5);
    page->toggleSelected(2);
    page->toggleSelected(99);
    QTRY_VERIFY(page->confirmButton() && page->confirmButton()->isVisible());
    page->confirmButton()->click();
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(result->has_value());
    QList<qint64> ids;
    for (const Json &c : **result)
        ids << ListPage::rowId(c);
    QCOMPARE(ids, (QList<qint64> { 2, 5 })); // in the list's order, only loaded rows
}

void TestCariListele::mobileCardsBelow700()
{
    AppFixture app({ .windowSize = QSize(650, 900), .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    QVERIFY(page->mobileView());
    QCOMPARE(page->cards().size(), 9);
    QVERIFY(page->mobileSearch());

    struct Case {
        qint64 id;
        QString title, subtitle, badge;
        bool green;
    };
    // 1.250 owed; -7.250 in credit; 0 shows (A) in red.
    for (const Case &c : { Case { 5, u"Mehmet Yılmaz"_s, u"C0005"_s, u"1.250,00 (B)"_s, true },
             Case { 2, u"Ege Tarım Ürünleri Ltd. Şti."_s, u"C0002"_s, u"7.250,00 (A)"_s, false },
             Case { 3, u"Karadeniz Fındık Kooperatifi"_s, u"C0003"_s, u"0,00 (A)"_s, false } }) {
        PimMobileListCard *card = cardOf(page, c.id);
        QVERIFY(card);
        QCOMPARE(card->title(), c.title);
        QCOMPARE(card->subtitle(), c.subtitle);
        auto *badge = qobject_cast<QLabel *>(card->trailing());
        QCOMPARE(badge->text(), c.badge);
        QCOMPARE(badge->property("borclu").toBool(), c.green);
    }
    // The amount loses its sign and the letter carries it: (B) above zero, (A) otherwise. So -150
    // reads "150,00 (A)", and a missing balance reads the same as 0.
    QCOMPARE(CariListele::bakiyeRozeti(-150.0), u"150,00 (A)"_s);
    QCOMPARE(CariListele::bakiyeRozeti(std::nullopt), u"0,00 (A)"_s);

    // Wider: the grid, without a reload; narrower again: the cards.
    const int loads = app.service().requests(u"/CariKart/CariListele"_s).size();
    app.resize(QSize(1000, 900));
    QTRY_VERIFY(!page->mobileView());
    QVERIFY(page->table()->isVisible());
    QCOMPARE(page->table()->rows().size(), size_t(9));
    app.resize(QSize(600, 900));
    QTRY_VERIFY(page->mobileView());
    QCOMPARE(page->cards().size(), 9);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_s).size(), loads);

    // The mobile search runs the load with its text.
    auto *edit = page->mobileSearch()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, u"Mehmet"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->cards().size() == 1; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_s)), "aranan"), u"Mehmet"_s);
}

void TestCariListele::searchFieldsShowTheSearch_data()
{
    QTest::addColumn<int>("width"); // where the search is typed; the other layout is the other width
    QTest::newRow("typed in the cards' field") << 600;
    QTest::newRow("typed in the grid's box") << 1000;
}

// The list's search shows in the field of either layout; emptied by the page, it leaves both.
void TestCariListele::searchFieldsShowTheSearch()
{
    QFETCH(int, width);
    AppFixture app({ .windowSize = QSize(width, 900), .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 9; }));
    const bool dar = width < 700;
    QCOMPARE(bool(page->mobileView()), dar);
    // The search is typed into the field of the layout now in use. The resize below then moves to
    // the other layout, whose field has to show the text although nobody typed there.
    QLineEdit *edit = dar ? page->mobileSearch()->lineEdit() : page->table()->toolbar()->searchBox();
    edit->setFocus();
    QTest::keyClicks(edit, u"Mehmet"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->rows().size() == 1; }));
    app.resize(QSize(dar ? 1000 : 600, 900));
    QTRY_VERIFY(bool(page->mobileView()) != dar);
    QCOMPARE(page->mobileSearch()->text(), u"Mehmet"_s);
    QCOMPARE(page->table()->toolbar()->searchBox()->text(), u"Mehmet"_s);
    // Setting the search from code must empty both fields at once, including that of the layout
    // not in view at the moment.
    page->setSearchText({});
    QCOMPARE(page->mobileSearch()->text(), QString());
    QCOMPARE(page->table()->toolbar()->searchBox()->text(), QString());
}

void TestCariListele::longListMakesCardsAsItScrolls()
{
    AppFixture app({ .windowSize = QSize(600, 900) });
    JsonArray rows;
    for (int i = 1; i <= 150; ++i) {
        JsonObject r;
        r["id"] = i;
        r["cariKodu"] = json::fromQString(u"C%1"_s.arg(i, 4, 10, QChar(u'0')));
        r["cariUnvani"] = json::fromQString(u"Cari %1"_s.arg(i));
        r["bakiye"] = double(i);
        rows.push_back(r);
    }
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = rows;
    // The prepared answer has to be set before the page is shown, since showing it starts the
    // load.
    app.service().answer(u"/CariKart/CariListele"_s, answer);
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 150; }));
    // All 150 rows are loaded, but only 60 cards are made at first; reaching the end of the list
    // adds the next 60. The search through cards() elsewhere depends on this limit.
    QCOMPARE(page->cards().size(), 60);
    auto *scroll = page->findChild<QScrollArea *>(u"kartListesi"_s);
    // Until the cards have been laid out the scroll range is 0. Setting the bar to its maximum
    // then would move nothing, and no further cards would be made.
    QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // There is no wait here: the next cards must be there as soon as the bar's value has changed.
    QCOMPARE(page->cards().size(), 120);
    QCOMPARE(page->cards()[119]->title(), u"Cari 120"_s);
}

void TestCariListele::lastRowClearOfFloatingMenu_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("grid 1000x600") << QSize(1000, 600);
    QTest::newRow("grid 1440x900") << QSize(1440, 900);
    QTest::newRow("cards 600x700") << QSize(600, 700);
    QTest::newRow("cards 400x500") << QSize(400, 500);
}

// Scrolled to its end, the list shows its last account, the balance with it, clear of the floating menu
// and its shadow: the grid's last row in a window wide enough for the grid, the last card in a narrow one.
void TestCariListele::lastRowClearOfFloatingMenu()
{
    QFETCH(QSize, size);
    AppFixture app({ .windowSize = size });
    JsonArray rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(JsonObject { { "id", i }, { "cariKodu", json::fromQString(u"C%1"_s.arg(i, 4, 10, QChar(u'0'))) },
            { "cariUnvani", json::fromQString(u"Cari %1"_s.arg(i)) }, { "bakiye", 1250.0 * i } });
    app.service().answer(u"/CariKart/CariListele"_s, JsonObject { { "resultCode", 0 }, { "resultObject", rows } });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 30; }));
    if (page->mobileView()) {
        // Thirty accounts are fewer than the 60 cards made at first, so the last card is also the
        // last account and no second batch can appear while the list is scrolled.
        QVERIFY(waitUntil([&] { return page->cards().size() == 30; }));
        // The rectangles come from a lambda, so they are worked out when the helper calls it and
        // not before. They are mapped to the page's coordinates; positions inside the scrolled
        // content would say nothing about the floating menu. The balance is measured on its own as
        // well as the card.
        QVERIFY(clearOfFloating(page, page->findChild<QScrollArea *>(u"kartListesi"_s), [&] {
            PimMobileListCard *last = page->cards().last();
            QWidget *balance = last->trailing();
            return QList<QRect> { QRect(last->mapTo(page, QPoint(0, 0)), last->size()),
                QRect(balance->mapTo(page, QPoint(0, 0)), balance->size()) };
        }));
        return;
    }
    GridView *view = page->table()->view();
    QVERIFY(clearOfFloating(page, view, [&] {
        // visualRect gives the first cell only, in the viewport's coordinates. Its top and height
        // are kept, the top is mapped to the page, and the width is taken from the whole viewport
        // so that the cells at the far end, the balance among them, count too.
        const QRect row = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
        const QPoint at = view->viewport()->mapTo(page, QPoint(0, row.top()));
        return QList<QRect> { QRect(at, QSize(view->viewport()->width(), row.height())) };
    }));
}

void TestCariListele::rowMenuIds()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    QVERIFY(tapGridRow(page->table(), 1));
    Route *menu = chooser(app);
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"Ne yapmak istersiniz?"_s);
    // The order matters here: 9 stands before 8, and 14 is last.
    QCOMPARE(chooserIds(menu), (QList<int> { 2, 3, 4, 5, 6, 7, 9, 8, 14 }));

    QVERIFY(menu->pressButton(u"Satış işlemleri"_s));
    Route *sub = app.waitForTitle(u"Anadolu Gıda Dağıtım A.Ş. - Satış işlemleri"_s);
    QVERIFY(sub);
    QCOMPARE(chooserIds(sub), (QList<int> { 1, 2, 3 }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_s).size();
    QVERIFY(sub->pressButton(u"Yeni fatura"_s));
    // The sales invoice screen opens for the account.
    Route *doc = app.waitForTop([](Route *r) { return qobject_cast<FaturaEkle *>(r->content()); });
    QVERIFY(doc);
    auto *fatura = qobject_cast<FaturaEkle *>(doc->content());
    QCOMPARE(fatura->turu(), 8);
    QCOMPARE(fatura->islemTur(), 2);
    // The form opens with the account's id and loads the account afterwards, so its value is
    // waited for, not read at once.
    QTRY_COMPARE(fatura->cari().id, 1);
    doc->pop();
    // Coming back from the invoice reloads the list, even though nothing was saved.
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == loads + 1; }));

    QVERIFY(tapGridRow(page->table(), 3));
    menu = chooser(app);
    QVERIFY(menu->pressButton(u"İlişkili Belgeler"_s));
    sub = app.waitForTitle(u"Karadeniz Fındık Kooperatifi - İlişkili Belgeler"_s);
    QCOMPARE(chooserIds(sub), (QList<int> { 11, 12, 13, 1, 2 }));
    QTest::keyClick(sub, Qt::Key_Escape);
}

void TestCariListele::paymentSubMenuOpensVoucherForm()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    QVERIFY(tapGridRow(page->table(), 2));
    QVERIFY(chooser(app)->pressButton(u"Tahsilat - Ödeme"_s));
    Route *sub = app.waitForTitle(u"Ege Tarım Ürünleri Ltd. Şti. - Tahsilat / Ödeme"_s);
    QVERIFY(sub);
    // The ids are not in ascending order: they follow the order in which the tiles stand in the
    // sub-menu.
    QCOMPARE(chooserIds(sub), (QList<int> { 1, 5, 3, 7, 2, 6, 4, 8 }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_s).size();
    QVERIFY(sub->pressButton(u"Borç Dekontu"_s));
    Route *form = app.waitForTop([](Route *r) { return qobject_cast<CariHareketiEkle *>(r->content()); });
    QVERIFY(form);
    auto *voucher = qobject_cast<CariHareketiEkle *>(form->content());
    QCOMPARE(voucher->fisTur(), 1);
    QTRY_COMPARE(voucher->cariId(), std::optional<qint64>(2)); // preset once the account has loaded
    form->pop(); // closed without saving: the list still reloads
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == loads + 1; }));

    // A dismissed payment sub-menu reloads too.
    QVERIFY(tapGridRow(page->table(), 2));
    QVERIFY(chooser(app)->pressButton(u"Tahsilat - Ödeme"_s));
    sub = app.waitForTitle(u"Ege Tarım Ürünleri Ltd. Şti. - Tahsilat / Ödeme"_s);
    QTest::keyClick(sub, Qt::Key_Escape);
    // Two more than at the start: one reload from the closed voucher form above, one from this
    // dismissed sub-menu.
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == loads + 2; }));
}

void TestCariListele::relatedDocumentsDoNotReload()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_s).size();
    QVERIFY(tapGridRow(page->table(), 1));
    QVERIFY(chooser(app)->pressButton(u"İlişkili Belgeler"_s));
    Route *sub = app.waitForTitle(u"Anadolu Gıda Dağıtım A.Ş. - İlişkili Belgeler"_s);
    QVERIFY(sub->pressButton(u"Kasa Fişleri"_s));
    // The list is recognised by its object name and then handled as a ListPage, the base class
    // that offers the filter values and picked names needed below.
    Route *list = app.waitForTop([](Route *r) { return r->content()->objectName() == u"KasaHareketleri"_s; });
    QVERIFY(list);
    auto *hareketler = qobject_cast<ListPage *>(list->content());
    // The list opens already filtered by the account. Both the id that goes into the request and
    // the name that the filter shows must be passed on; with the id alone the filter would work
    // but not say for whom.
    QCOMPARE(hareketler->filterValue(u"cariId"_s), Json(1));
    QCOMPARE(hareketler->pickedName(u"cariId"_s), u"Anadolu Gıda Dağıtım A.Ş."_s);
    list->pop();
    QTest::qWait(50);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_s).size(), loads);
}

void TestCariListele::deleteAccount_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("declined") << qint64(10) << false << QString();
    QTest::newRow("no movements") << qint64(10) << true << u"Cari kart silindi."_s;
    // The service refuses to delete an account that has movements. The refusal arrives as a
    // message in the same dialog as success, so only the text tells the two apart.
    QTest::newRow("with movements") << qint64(1) << true << u"Hareket gören cari silinemez."_s;
}

void TestCariListele::deleteAccount()
{
    QFETCH(qint64, id);
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    QVERIFY(tapGridRow(page->table(), id));
    QVERIFY(chooser(app)->pressButton(u"Çıkar"_s));
    Route *ask = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(ask);
    QCOMPARE(ask->text(), u"Silinecektir. Onaylıyor musunuz?"_s);
    const int loads = app.service().requests(u"/CariKart/CariListele"_s).size();
    QVERIFY(app.press(confirm ? u"Evet"_s : u"Hayır"_s));
    if (!confirm) {
        QTest::qWait(50);
        // Declining must send no delete request at all; the short wait before gives one the time
        // to appear.
        QVERIFY(app.service().requests(u"/CariKart/CariSil"_s).isEmpty());
        return;
    }
    Route *info = app.waitForTitle(u"Bilgi"_s);
    QVERIFY(info);
    QCOMPARE(info->text(), message);
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(u"/CariKart/CariSil"_s).body), u"{\"id\":%1}"_s.arg(id));
    QVERIFY(app.press(u"Tamam"_s));
    // The list reloads once after the message is closed, also when the deletion was refused.
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_s).size() == loads + 1; }));
    const bool gone = message == u"Cari kart silindi."_s;
    // The message is checked against the store itself: the account must be gone after "Cari kart
    // silindi." and still be there after the refusal.
    QCOMPARE(app.service().store().get(u"Cari"_s, id).has_value(), !gone);
}

void TestCariListele::filterFieldBuilders()
{
    AppFixture app;
    const NwSecenekler options { { 0, u"Hayır"_s }, { 1, u"Evet"_s } };
    QList<int> changes;
    // The list and the callback are declared before the boxes that call them, so they are
    // destroyed after them and the captured reference stays valid.
    auto onChanged = [&](int v) { changes << v; };

    std::unique_ptr<NwFiltreKutusu> all(
        NwFiltreAlanlari::dropdown(u"Seç"_s, nullptr, -1, IconGlyph(u"tune"_s), onChanged, options));
    QCOMPARE(all->shownText(), u"Tümü"_s);
    QVERIFY(!all->isChosen());
    QVERIFY(!all->clearButton());
    std::unique_ptr<NwFiltreKutusu> unknown(
        NwFiltreAlanlari::dropdown(u"Seç"_s, nullptr, 7, IconGlyph(u"tune"_s), onChanged, options));
    QCOMPARE(unknown->shownText(), u"Tümü"_s);
    // A value that matches no option, here 7, shows "Tümü" like -1 does but still counts as
    // chosen: being chosen depends on the value differing from -1, not on an option being found.
    QVERIFY(unknown->isChosen());
    std::unique_ptr<NwFiltreKutusu> yes(
        NwFiltreAlanlari::dropdown(u"Seç"_s, nullptr, 1, IconGlyph(u"tune"_s), onChanged, options));
    QCOMPARE(yes->shownText(), u"Evet"_s);
    // The close icon reports -1 and opens no sheet.
    const auto routesBefore = app.navigator().routes().size();
    yes->clearButton()->click();
    QCOMPARE(changes, QList<int> { -1 });
    QCOMPARE(app.navigator().routes().size(), routesBefore);

    // The sheet: "Tümü" first and marked for -1; a tap reports the entry's value.
    yes->click();
    Route *sheet = app.waitForTitle(u"Seç"_s);
    QVERIFY(sheet);
    QList<NwSecenekSatiri *> rows = sheet->findChildren<NwSecenekSatiri *>();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0]->text(), u"Tümü"_s);
    // The close icon only reported -1; the box itself still holds 1. So "Evet", third after "Tümü"
    // and "Hayır", is the marked row.
    QVERIFY(rows[2]->isMarked());
    QVERIFY(!rows[0]->isMarked());
    rows[0]->click();
    QVERIFY(waitUntil([&] { return changes.size() == 2; }));
    QCOMPARE(changes.last(), -1);
    all->click();
    sheet = app.waitForTitle(u"Seç"_s);
    QVERIFY(sheet->findChildren<NwSecenekSatiri *>()[0]->isMarked());
    QTest::keyClick(sheet, Qt::Key_Escape); // dismissed: nothing reported
    QTest::qWait(30);
    QCOMPARE(changes.size(), 2);

    int taps = 0, clears = 0;
    std::unique_ptr<NwFiltreKutusu> none(NwFiltreAlanlari::cariSecici([&] { ++taps; }, [&] { ++clears; }, QString()));
    QCOMPARE(none->shownText(), u"Tüm Cariler"_s);
    QVERIFY(!none->isChosen());
    std::unique_ptr<NwFiltreKutusu> named(NwFiltreAlanlari::cariSecici([&] { ++taps; }, [&] { ++clears; }, u"Ege Tarım"_s));
    QCOMPARE(named->shownText(), u"Ege Tarım"_s);
    QVERIFY(named->isChosen());
    // The close icon and the box are separate targets: after one click on each, both counters must
    // stand at 1, so a click on the icon must not count as a tap on the box too.
    named->clearButton()->click();
    named->click();
    QCOMPARE(clears, 1);
    QCOMPARE(taps, 1);

    // Min is bound to the second controller, Maks to the first.
    NwTextController maks, min;
    std::unique_ptr<QWidget> range(NwFiltreAlanlari::tutarAraligi(&maks, &min));
    QTest::keyClicks(range->findChild<QWidget *>(u"tutarMin"_s)->findChild<QLineEdit *>(), u"10"_s);
    QTest::keyClicks(range->findChild<QWidget *>(u"tutarMaks"_s)->findChild<QLineEdit *>(), u"99,5"_s);
    QCOMPARE(min.text(), u"10"_s);
    QCOMPARE(maks.text(), u"99,5"_s);
}

// Supplies main() with the application object and runs the slots. The moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCariListele)
#include "tst_cari_listele.moc"
