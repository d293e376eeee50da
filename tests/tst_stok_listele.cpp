/*
 * Drives the stock list and the stock card editor through their widgets and checks what they send
 * to the test service and what they show. The list is tested as a picker for one card, several
 * cards or cards with quantities, and as a plain list with a row menu, scanning and deletion. The
 * editor tests cover new, loaded and refused cards and the picture box. Pickers are coroutines: a
 * test starts the flow, works on the page that opens, then waits for the flow to store its result.
 * Grid cells are replaced after a load, so the helpers look them up again by stock id.
 */
#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/barcode.scanner.page.h"
#include "library/components/nuv.actions.h"
#include "library/components/resim.lightbox.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/api.h"
#include "pages/stok/stok.ekle.guncelle.h"
#include "pages/stok/stok.listele.h"
#include "pages/stok/stok.resim.h"
#include "platform/doubles.camera.h"
#include "servis/demo.store.h"
#include "support/camera.frames.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ZXing/BarcodeFormat.h>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kListe = u"/Stok/StokListele"_s;
const QString kKaydet = u"/Stok/StokEkleGuncelle"_s;

// Reads back the newest request to this path; a body that does not parse becomes a null value
// here.
Json sonGovde(AppFixture &f, const QString &path)
{
    return json::parse(f.service().lastRequest(path).body).value_or(Json());
}

// Taps the grid row of the card with this stock id.
bool tapCard(StokListelePage *page, qint64 stokId)
{
    PwAdvancedTable *t = page->table();
    GridModel *m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // A row of the model need not be a position in rows(), so the index is translated first. A
        // negative result belongs to no record and must be skipped before it is used as a
        // subscript.
        const QModelIndex index = m->index(r, m->columnCount() - 1);
        const int dataRow = m->rowIndex(index);
        if (dataRow >= 0 && StokBack::stokIdOf(t->rows()[size_t(dataRow)]) == stokId) {
            // Raises the view's own signal in place of a mouse click, so the card need not be
            // scrolled into view. The return value tells whether the card was found at all.
            Q_EMIT t->view()->cellTapped(index);
            return true;
        }
    }
    return false;
}

// Finds a cell widget by object name and by the stock id kept in its "stokId" property. Hidden
// widgets are passed over, so a cell that is no longer shown is not returned.
template <class T> T *cellOf(StokListelePage *page, const QString &name, qint64 stokId)
{
    for (T *w : page->findChildren<T *>(name)) {
        if (w->property("stokId").toLongLong() == stokId && w->isVisible())
            return w;
    }
    return nullptr;
}

// The grid places its cell widgets on the turn after a load: wait for the row's.
template <class T> T *shownCell(StokListelePage *page, const QString &name, qint64 stokId)
{
    T *found = nullptr;
    // The assignment inside the condition keeps the widget found by the last try. If the wait runs
    // out, the result is null, which callers must expect.
    waitUntil([&] { return (found = cellOf<T>(page, name, stokId)) != nullptr; });
    return found;
}

// The quantity field of a card, shown and focused as a click leaves it; nothing when it does not come.
QLineEdit *focusedQuantity(StokListelePage *page, qint64 stokId)
{
    QLineEdit *alan = shownCell<QLineEdit>(page, u"miktarAlani"_s, stokId);
    if (!alan)
        return nullptr;
    alan->setFocus(Qt::MouseFocusReason);
    // Focus may arrive a moment after it is asked for. Keys sent before that could miss the field,
    // so the caller gets it once it really has the focus.
    return waitUntil([&] { return alan->hasFocus(); }) ? alan : nullptr;
}

// Lists the action numbers in the order the tiles are found, and the tests compare that order too.
QList<int> chooserIds(Route *route)
{
    QList<int> ids;
    for (NuvActionTile *t : route->findChildren<NuvActionTile *>())
        ids << t->actionId();
    return ids;
}

// Waits for a dialog on top that has at least one action tile. A question or message box has none,
// so it is not mistaken for the menu.
Route *chooser(AppFixture &app)
{
    return app.waitForTop(
        [](Route *r) { return r->kind() == Route::Kind::Dialog && !r->findChildren<NuvActionTile *>().isEmpty(); });
}

// Holds what a picker's flow leaves behind. "sonuc" is empty until the flow returns, and R is
// itself an optional for a picker closed without a choice; "bitti" is set after the result, so
// waiting for it makes reading the result valid.
template <class R> struct Acik {
    std::optional<R> sonuc;
    bool bitti = false;
    StokListelePage *page = nullptr;
};

// A camera picture with one barcode drawn.
QImage barkodResmi(const QString &text)
{
    return barcodeFrame({ { ZXing::BarcodeFormat::Code128, text } });
}

// Empties the field and then types key by key, as a user would. With an empty text it just clears
// the field.
void yaz(StokEkleGuncelle *form, const QString &key, const QString &text)
{
    QLineEdit *e = form->field(key)->lineEdit();
    e->clear();
    QTest::keyClicks(e, text);
}

} // namespace

// As Qt Test requires, the tests are private slots, and a slot ending in _data supplies the rows
// for its namesake.
class TestStokListele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pickOne();
    void pickSeveralInOrder();
    void pickWithQuantities();
    void typedQuantitySurvivesReload();
    void unreadableQuantityRefused_data();
    void unreadableQuantityRefused();
    void rowMenuOffers_data();
    void rowMenuOffers();
    void deleteAfterQuestion();
    void scan_data();
    void scan();
    void openedWithSearchText();
    void narrowEmptyList();
    void newCardBody();
    void cardChecks_data();
    void cardChecks();
    void loadedCard();
    void duplicateCodeRefused();
    void servicePicture_data();
    void servicePicture();
    void savedCardStaysListed();
    void pictureAddressWhileTyped();
    void serviceFailureTexts_data();
    void serviceFailureTexts();
};

void TestStokListele::init()
{
    // Runs before each test and each data row, so that nothing kept in static state passes from
    // one to the next.
    Static::resetToInitial();
}

void TestStokListele::pickOne()
{
    Acik<std::optional<TblStokKart>> a; // before the fixture: its end resumes the picker's flow
    AppFixture app({ .demoFirm = true });
    // The lambda has a name because the coroutine reaches its captures through the lambda object,
    // which must still exist whenever the flow is resumed.
    auto run = [&]() -> QCoro::Task<void> {
        a.sonuc = co_await StokListelePage::sec();
        a.bitti = true;
    };
    // Calling it runs the flow up to its first wait, by which time the picker has been asked for.
    // The returned task is kept until the test ends.
    auto task = run();
    a.page = topContent<StokListelePage>(app);
    QVERIFY(a.page);
    QVERIFY(loaded(a.page));
    QVERIFY(tapCard(a.page, 4));
    QVERIFY(waitUntil([&] { return a.bitti; }));
    // The first optional says that the flow returned, the second that a card was chosen.
    QVERIFY(a.sonuc->has_value());
    QCOMPARE((*a.sonuc)->stokId, std::optional<qint64>(4));
    QCOMPARE((*a.sonuc)->aciklama, std::optional<QString>(u"Türk Kahvesi 100 g"_s));
}

// The result must follow the order of choosing, not the order of the list. After 1, 2, 1 and 1
// again, card 1 has been taken out and put back behind 2, so the answer is 2, 1.
void TestStokListele::pickSeveralInOrder()
{
    Acik<std::optional<QList<TblStokKart>>> a; // before the fixture: its end resumes the picker's flow
    AppFixture app({ .demoFirm = true });
    auto run = [&]() -> QCoro::Task<void> {
        a.sonuc = co_await StokListelePage::secCoklu();
        a.bitti = true;
    };
    auto task = run();
    a.page = topContent<StokListelePage>(app);
    QVERIFY(loaded(a.page));
    QVERIFY(!a.page->findChild<YuzenButon *>(u"onaylaButonu"_s)); // nothing chosen: no button
    QVERIFY(tapCard(a.page, 1));
    QVERIFY(tapCard(a.page, 2));
    QVERIFY(tapCard(a.page, 1)); // removed...
    QVERIFY(tapCard(a.page, 1)); // ...and chosen again: last
    QVERIFY(waitUntil([&] { return a.page->secim().sayi() == 2 && a.page->secim().secili(1); }));
    auto *onay = a.page->findChild<YuzenButon *>(u"onaylaButonu"_s);
    QVERIFY(onay);
    QCOMPARE(onay->text(), u"Onayla (2)"_s);
    // The cells are looked up after the taps, because the box has to show the choice made through
    // the row.
    QVERIFY(shownCell<QCheckBox>(a.page, u"secimKutusu"_s, 2)->isChecked());
    onay->click();
    QVERIFY(waitUntil([&] { return a.bitti; }));
    QVERIFY(a.sonuc->has_value());
    QList<qint64> ids;
    for (const TblStokKart &k : **a.sonuc)
        ids << k.stokId.value_or(0);
    QCOMPARE(ids, (QList<qint64> { 2, 1 }));
}

// Quantities can come from taps, typing and the minus button. All three must change the same
// selection, from which the button's text and the result are taken.
void TestStokListele::pickWithQuantities()
{
    Acik<std::optional<QList<StokMiktari>>> a; // before the fixture: its end resumes the picker's flow
    AppFixture app({ .demoFirm = true });
    auto run = [&]() -> QCoro::Task<void> {
        a.sonuc = co_await StokListelePage::secMiktarli();
        a.bitti = true;
    };
    auto task = run();
    a.page = topContent<StokListelePage>(app);
    QVERIFY(loaded(a.page));
    // In this picker a further tap does not remove the card but adds one more, so three taps give
    // 3.
    for (int i = 0; i < 3; ++i)
        QVERIFY(tapCard(a.page, 3));
    QVERIFY(waitUntil([&] { return a.page->secim().miktar(3) == 3; }));
    auto *onay = a.page->findChild<YuzenButon *>(u"onaylaButonu"_s);
    QVERIFY(onay);
    QCOMPARE(onay->text(), u"Ekle (1 ürün · 3\u00a0adet)"_s);
    QCOMPARE(shownCell<QLineEdit>(a.page, u"miktarAlani"_s, 3)->text(), u"3,00"_s);

    // Typed with a comma and left: 2.5 and chosen.
    QLineEdit *alan5 = cellOf<QLineEdit>(a.page, u"miktarAlani"_s, 5);
    QVERIFY(alan5);
    alan5->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(alan5, u"2,5"_s);
    // Return ends the entry; this is when the typed text is read and written back with two
    // decimals.
    QTest::keyClick(alan5, Qt::Key_Return);
    QCOMPARE(a.page->secim().miktar(5), 2.5);
    QCOMPARE(alan5->text(), u"2,50"_s);

    // "0" typed removes a card; the minus on 0.5 removes it too.
    QLineEdit *alan3 = cellOf<QLineEdit>(a.page, u"miktarAlani"_s, 3);
    alan3->setFocus(Qt::MouseFocusReason);
    alan3->selectAll();
    QTest::keyClicks(alan3, u"0"_s);
    QTest::keyClick(alan3, Qt::Key_Return);
    QVERIFY(!a.page->secim().secili(3));
    // A card without a quantity shows an empty field, not "0,00".
    QCOMPARE(alan3->text(), QString());
    QLineEdit *alan6 = cellOf<QLineEdit>(a.page, u"miktarAlani"_s, 6);
    alan6->setFocus(Qt::MouseFocusReason);
    // Here the point is typed as a decimal sign. If it were skipped, the text would read as 5 and
    // one press of minus would leave the card chosen with 4.
    QTest::keyClicks(alan6, u"0.5"_s);
    QTest::keyClick(alan6, Qt::Key_Return);
    QVERIFY(a.page->secim().secili(6));
    cellOf<QWidget>(a.page, u"miktarGirisi"_s, 6)->findChild<QToolButton *>(u"azaltButonu"_s)->click();
    QVERIFY(!a.page->secim().secili(6));

    QCOMPARE(onay->text(), u"Ekle (1 ürün · 3\u00a0adet)"_s); // 2.5 rounds to 3
    onay->click();
    QVERIFY(waitUntil([&] { return a.bitti; }));
    QVERIFY(a.sonuc->has_value());
    // The cards 3 and 6 were taken out again and must not come back with quantity 0. The rounding
    // in the button's text is for display; the result keeps 2.5.
    QCOMPARE((*a.sonuc)->size(), 1);
    QCOMPARE((*a.sonuc)->at(0).stok.stokId, std::optional<qint64>(5));
    QCOMPARE((*a.sonuc)->at(0).miktar, 2.5);
}

void TestStokListele::typedQuantitySurvivesReload()
{
    AppFixture app({ .demoFirm = true });
    // Opened with 4 here, the list has quantity fields in its rows, which the tests below rely on.
    auto *page = new StokListelePage(u""_s, 4, true);
    app.showPage(page);
    QVERIFY(loaded(page));
    QLineEdit *alan = focusedQuantity(page, 2);
    QVERIFY(alan);
    QTest::keyClicks(alan, u"17"_s);
    // A load replaces the grid's cells while the text is being typed.
    page->reload();
    QVERIFY(loaded(page, 2));
    QVERIFY(waitUntil([&] {
        QLineEdit *yeni = cellOf<QLineEdit>(page, u"miktarAlani"_s, 2);
        // The old field may be gone after the reload, so its pointer is used for comparison and
        // not followed. A different, focused field shows that the cell was rebuilt and took over
        // the typing.
        return yeni && yeni != alan && yeni->hasFocus();
    }));
    QLineEdit *yeni = cellOf<QLineEdit>(page, u"miktarAlani"_s, 2);
    QCOMPARE(yeni->text(), u"17"_s);
    QVERIFY(!page->secim().secili(2)); // not read before it is left
    // The new key must join the text carried over, giving 175. A result of 5 or 517 would mean
    // that the text was selected or the cursor had moved to the front.
    QTest::keyClicks(yeni, u"5"_s);
    QTest::keyClick(yeni, Qt::Key_Return);
    QCOMPARE(page->secim().miktar(2), 175.0);
}

// A typed quantity that does not read (past fifteen digits, a point after the comma) is refused at its
// field: the quantity stays as it was, the field shows it again, never 0 and never another number.
void TestStokListele::unreadableQuantityRefused_data()
{
    QTest::addColumn<QString>("typed");
    // The number has 301 digits. A double can still hold 10 to the power of 300, so waiting for an
    // overflow would not refuse it; the limit on digits has to.
    QTest::newRow("past fifteen digits") << u"1"_s + QString(300, u'0');
    QTest::newRow("point after the comma") << u"1,2.5"_s;
}

void TestStokListele::unreadableQuantityRefused()
{
    QFETCH(QString, typed);
    AppFixture app({ .demoFirm = true });
    auto *page = new StokListelePage(u""_s, 4, true);
    app.showPage(page);
    QVERIFY(loaded(page));
    QLineEdit *alan = focusedQuantity(page, 2);
    QVERIFY(alan);
    // The point before three digits groups thousands, so this reads as 1250 and not as 1.25. It
    // gives the field a known value to fall back to.
    QTest::keyClicks(alan, u"1.250"_s);
    QTest::keyClick(alan, Qt::Key_Return);
    QCOMPARE(page->secim().miktar(2), 1250.0);
    // The field is fetched again, since the earlier pointer need not be the cell now on screen.
    alan = focusedQuantity(page, 2);
    QVERIFY(alan);
    alan->selectAll();
    QTest::keyClicks(alan, typed);
    QTest::keyClick(alan, Qt::Key_Return);
    QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Miktar okunamadı."_s));
    QCOMPARE(page->secim().miktar(2), 1250.0);
    QCOMPARE(shownCell<QLineEdit>(page, u"miktarAlani"_s, 2)->text(), u"1250,00"_s);
}

// Action 5 is missing for a card with "izleme" 0 but offered when the card has no such field at
// all. Action 14 appears for the two cards without movements.
void TestStokListele::rowMenuOffers_data()
{
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("hareketli, izlemesiz") << u"{\"id\":1}"_s << QList<int> { 1, 2, 3, 4 };
    QTest::newRow("hareketli, seri izlemeli") << u"{\"id\":10}"_s << QList<int> { 1, 2, 3, 4, 5 };
    QTest::newRow("hareketsiz, izlemesiz") << u"{\"id\":40,\"izleme\":0}"_s << QList<int> { 1, 2, 3, 4, 14 };
    QTest::newRow("hareketsiz, izleme yok") << u"{\"id\":41}"_s << QList<int> { 1, 2, 3, 4, 5, 14 };
}

void TestStokListele::rowMenuOffers()
{
    QFETCH(QString, kart);
    QFETCH(QList<int>, ids);
    AppFixture app({ .demoFirm = true });
    JsonObject row = json::parse(kart.toUtf8()).value().as_object();
    const qint64 id = row.at("id").to_number<qint64>();
    // The rows from 40 up describe cards the demo firm does not have, so they are stored first.
    // The lower ids are demo cards and are used as they are.
    if (id >= 40) {
        row["stokId"] = id;
        row["kod"] = json::fromQString(u"YENI%1"_s.arg(id));
        row["aciklama"] = "Hareketsiz kart";
        row["aktif"] = 1;
        app.service().store().save(u"Stok"_s, row);
    }
    auto *page = new StokListelePage(u""_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    QVERIFY(tapCard(page, id));
    Route *menu = chooser(app);
    QVERIFY(menu);
    QVERIFY(menu);
    QCOMPARE(chooserIds(menu), ids);
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestStokListele::deleteAfterQuestion()
{
    AppFixture app({ .demoFirm = true });
    app.service().store().save(
        u"Stok"_s, { { "id", 40 }, { "stokId", 40 }, { "kod", "SIL1" }, { "aciklama", "Silinecek" }, { "aktif", 1 } });
    auto *page = new StokListelePage(u""_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    // The count before the deletion lets the last wait demand exactly one reload.
    const int yuklemeler = app.service().requests(kListe).size();
    QVERIFY(tapCard(page, 40));
    QVERIFY(chooser(app)->pressButton(u"Çıkar"_s));
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QCOMPARE(app.top()->text(), u"Silinecektir. Onaylıyor musunuz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    // The body is read after this message has appeared, when the delete request is known to have
    // been answered.
    Route *bilgi = app.waitForTitle(u"Bilgi"_s);
    QVERIFY(bilgi);
    QCOMPARE(sonGovde(app, u"/Stok/StokSil"_s), Json(JsonObject { { "id", 40 } }));
    QCOMPARE(bilgi->text(), u"Kayıt silindi."_s);
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return app.service().requests(kListe).size() == yuklemeler + 1; }));

    // A card with movements is refused by the service with its message.
    const servis::Reply cevap = app.service().dispatch({ "POST", u"/Stok/StokSil"_s, {}, R"({"id":1})" });
    QCOMPARE(Api::text(json::parse(cevap.body).value(), "message"), u"Hareket gören stok silinemez."_s);
}

void TestStokListele::scan_data()
{
    QTest::addColumn<bool>("okunur");
    QTest::newRow("okunan kod") << true;
    QTest::newRow("okumadan kapandı") << false;
}

void TestStokListele::scan()
{
    QFETCH(bool, okunur);
    auto provider = std::make_unique<platform::FeedCameraProvider>();
    // The provider is handed over on the next line. This plain pointer stays behind to reach its
    // cameras and does not own it.
    platform::FeedCameraProvider *kameralar = provider.get();
    platform::setCameraProvider(std::move(provider));
    AppFixture app({ .demoFirm = true });
    // Opened with a search text, so the test can tell a search replaced by a scan from one left
    // alone.
    auto *page = new StokListelePage(u"çay"_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    const int yuklemeler = app.service().requests(kListe).size();
    bool bitti = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await page->barkodOkut();
        bitti = true;
    };
    auto task = run();
    auto *tarayici = topContent<BarcodeScannerPage>(app);
    QVERIFY(tarayici);
    // The camera is made and started after the page opens; a frame can be fed once it exists and
    // is active.
    QVERIFY(waitUntil([&] { return kameralar->last() != nullptr && kameralar->last()->isActive(); }));
    if (okunur) {
        // Cuts the scanner's pause before it accepts codes to nothing. The timer is started again
        // so that the new interval counts, and the frame is fed after the scanner reports that it
        // is ready.
        tarayici->acceptTimer()->setInterval(0);
        tarayici->acceptTimer()->start();
        QVERIFY(waitUntil([&] { return tarayici->acceptsCodes(); }));
        QVERIFY(kameralar->last()->feed(barkodResmi(u"8690000000042"_s)));
    } else {
        // Closes the scanner without a code. The waiting call must still finish, or the wait for
        // "bitti" below would run out.
        app.top()->pop();
    }
    QVERIFY(waitUntil([&] { return bitti; }));
    if (okunur) {
        QCOMPARE(app.service().requests(kListe).size(), yuklemeler + 1);
        QCOMPARE(Api::text(sonGovde(app, kListe), "aranan"), u"8690000000042"_s);
        QCOMPARE(page->searchText(), QString()); // ready for the next scan
        // The barcode belongs to card 4 alone, so the search by code must leave a single row.
        QCOMPARE(page->rows().size(), size_t(1));
        QCOMPARE(StokBack::stokIdOf(page->rows().front()), qint64(4));
    } else {
        // Without a code there is nothing to search for: no request is sent and the old search
        // text stays.
        QCOMPARE(app.service().requests(kListe).size(), yuklemeler);
        QCOMPARE(page->searchText(), u"çay"_s);
    }
}

void TestStokListele::openedWithSearchText()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new StokListelePage(u"kahve"_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    // The text given to the constructor must already be in the first request, not applied by a
    // second one.
    QCOMPARE(Api::text(sonGovde(app, kListe), "aranan"), u"kahve"_s);
    QCOMPARE(page->rows().size(), size_t(2));
}

// Below 700 pixels a search without matches shows the list's own empty text with its icon.
void TestStokListele::narrowEmptyList()
{
    AppFixture app({ .windowSize = QSize(600, 900), .demoFirm = true });
    auto *page = new StokListelePage(u"böyle bir stok yok"_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    QVERIFY(page->mobileView());
    QVERIFY(page->rows().empty());
    // The label is tried repeatedly, because it may appear slightly later than the end of the
    // load.
    QTRY_VERIFY(page->findChild<QLabel *>(u"bosListe"_s));
    QCOMPARE(page->findChild<QLabel *>(u"bosListe"_s)->text(), u"Stok bulunamadı"_s);
    QVERIFY(page->findChild<QLabel *>(u"bosDurumIkonu"_s));
}

// Checks the complete body of a new card, from suggested values and typed fields to those left
// empty.
void TestStokListele::newCardBody()
{
    AppFixture app({ .demoFirm = true });
    // The tax rate 19.6 is rounded to a whole number: the field shows 20 and the body carries 20.
    auto *form = new StokEkleGuncelle(-1, std::nullopt, u"Deneme Ürün"_s, 19.6);
    app.showPage(form);
    QCOMPARE(form->editorTitle(), u"Yeni Stok Kartı"_s);
    // Unit and code are filled in after the form has opened. Saving before that would test the
    // missing unit or code instead.
    QVERIFY(waitUntil([&] { return form->birimId() && !form->text(u"kod"_s).isEmpty(); }));
    QCOMPARE(form->text(u"kod"_s), u"STK0011"_s);
    QCOMPARE(form->text(u"aciklama"_s), u"Deneme Ürün"_s);
    QCOMPARE(form->text(u"kdvAlis"_s), u"20"_s);
    yaz(form, u"kdvSatis"_s, {});
    // The third and fifth barcode fields stay empty. They must be sent as null in their places, so
    // that "444" remains fourth in the list of five.
    yaz(form, u"barkodAlani1"_s, u"111"_s);
    yaz(form, u"barkodAlani2"_s, u"222"_s);
    yaz(form, u"barkodAlani4"_s, u"444"_s);
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
    // Compared as text, so key order and types count. The new card has id -1, untouched text
    // fields and the cleared sales tax are null, and the unit entry starts with id 0.
    const QByteArray beklenen
        = R"({"stok":{"id":-1,"kod":"STK0011","aciklama":"Deneme Ürün","aciklama2":null,)"
          R"("aciklama3":null,"grupId":null,"ozelKod":null,"ozelKod2":null,"ozelKod3":null,"ozelKod4":null,)"
          R"("ozelKod5":null,"yetkiKodu":null,"kdvAlis":20,"kdvSatis":null,"izleme":0,"kartTipi":null,)"
          R"("markaId":null,"erpId":null,"erpKod":null,"erpBirim":null,"urunResimUrl":null,"guid":null,)"
          R"("aktif":true,"varyantli":false,"b2bKullanimi":false,"plu":false,"urunResim":null},)"
          R"("birimler":[{"id":0,"birimId":1,"varyantId":0,"barkodlar":["111","222",null,"444",null]}]})";
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kKaydet).body), QString::fromUtf8(beklenen));
    // A successful save closes the editor. Having no page on top at all is accepted too.
    QVERIFY(waitUntil([&] { return !app.top() || app.top()->content() != form; }));
}

// The unit is checked before the code, so with both missing the message names the unit. An empty
// message means that the save must go through.
void TestStokListele::cardChecks_data()
{
    QTest::addColumn<bool>("birimVar");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("birim ve kod yok: önce birim") << false << u""_s << u"Lütfen birim seçiniz."_s;
    QTest::newRow("kod yok") << true << u""_s << u"Lütfen kod giriniz."_s;
    QTest::newRow("boşluklar kod sayılır") << true << u"  "_s << QString();
}

void TestStokListele::cardChecks()
{
    QFETCH(bool, birimVar);
    QFETCH(QString, kod);
    QFETCH(QString, mesaj);
    AppFixture app({ .demoFirm = true });
    // An empty unit list leaves the form without a unit to choose by itself. The null answer for
    // the code below likewise leaves the code field without a suggestion.
    if (!birimVar)
        app.service().answer(u"/Stok/BirimListesi"_s, Json(JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray() } }));
    app.service().answer(u"/Tanimlar/KodVer"_s, Json(JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } }));
    auto *form = new StokEkleGuncelle(-1);
    app.showPage(form);
    if (birimVar)
        QVERIFY(waitUntil([&] { return form->birimId().has_value(); }));
    yaz(form, u"kod"_s, kod);
    form->saveButton()->click();
    if (mesaj.isEmpty()) {
        QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
        const Json govde = sonGovde(app, kKaydet);
        // A code of two blanks passes the check and is sent as typed, without trimming.
        QCOMPARE(Api::text(*json::member(govde, "stok"), "kod"), kod);
        return;
    }
    QVERIFY(app.waitForSnack(u"Uyarı"_s, mesaj));
    // A refused form must not reach the service; the message alone would not prove that.
    QVERIFY(app.service().requests(kKaydet).isEmpty());
}

void TestStokListele::loadedCard()
{
    AppFixture app({ .demoFirm = true });
    // Changes a stored demo card so that it has a padded text and an unusual unit, two values that
    // loading and saving could spoil.
    auto kart = app.service().store().get(u"Stok"_s, 2).value();
    kart["ozelKod5"] = " 1 ";
    kart["birimId"] = 9; // a unit the unit list does not offer
    app.service().store().save(u"Stok"_s, kart);
    auto *form = new StokEkleGuncelle(2, u"Beyaz Peynir Tam Yağlı"_s);
    app.showPage(form);
    QCOMPARE(form->editorTitle(), u"Beyaz Peynir Tam Yağlı"_s);
    QVERIFY(!form->saveButton()->isEnabled()); // saving waits for the load
    QVERIFY(editorLoaded(form));
    QVERIFY(form->flag(u"terazi"_s));
    QCOMPARE(form->value(u"izleme"_s), Json(2));
    QVERIFY(!form->degistirilebilir()); // the card has movements
    QVERIFY(!form->field(u"birim"_s)->isEnabled());
    QVERIFY(!form->field(u"izleme"_s)->isEnabled());
    // The unit is kept although the list has no entry for it. Falling back to a listed unit would
    // silently change the card on the next save.
    QCOMPARE(form->birimId(), std::optional<qint64>(9));
    QCOMPARE(form->text(u"barkodAlani1"_s), u"2000000000022"_s);
    QVERIFY(waitUntil([&] { return form->saveButton()->isEnabled(); }));
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
    const Json govde = sonGovde(app, kKaydet);
    QCOMPARE(Api::integer(govde.at("birimler").at(0), "birimId"), std::optional<qint64>(9));
    // The blanks around the text are removed on the way out: " 1 " is sent as "1".
    QCOMPARE(govde.at("stok").at("ozelKod5"), Json("1"));
    QCOMPARE(govde.at("stok").at("id"), Json(2));
}

void TestStokListele::duplicateCodeRefused()
{
    AppFixture app({ .demoFirm = true });
    auto *form = new StokEkleGuncelle(-1, std::nullopt, u"Kopya"_s);
    app.showPage(form);
    QVERIFY(waitUntil([&] { return form->birimId() && !form->text(u"kod"_s).isEmpty(); }));
    // This code belongs to a card of the demo firm. The form cannot know that, so the request is
    // sent and the refusal comes from the service.
    yaz(form, u"kod"_s, u"STK0001"_s);
    form->saveButton()->click();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Bu stok kodu zaten kayıtlı."_s);
    QVERIFY(app.press(u"Tamam"_s));
    // After the message is closed the form must be on top again with the typed code, so that the
    // user can correct it without starting over.
    QVERIFY(waitUntil([&] { return app.top() && app.top()->content() == form; }));
    QCOMPARE(form->text(u"kod"_s), u"STK0001"_s);
}

void TestStokListele::servicePicture_data()
{
    QTest::addColumn<QString>("place"); // "list", "card" (a narrow window), "editor", "enlarged"
    QTest::newRow("list cell") << u"list"_s;
    QTest::newRow("mobile card") << u"card"_s;
    QTest::newRow("card editor") << u"editor"_s;
    QTest::newRow("enlarged") << u"enlarged"_s;
}

// A demo card's picture whose address is relative to the service ("/Stok/StokResmi/1") is fetched from
// the service and shown wherever a stock picture is: in the list, on a narrow window's card, in the
// card editor and enlarged.
void TestStokListele::servicePicture()
{
    QFETCH(QString, place);
    const QString adres = u"/Stok/StokResmi/1"_s;
    const QColor renk(0xF9, 0xA8, 0x25); // the stand-in's picture of card 1
    // A width of 420 brings up the narrow layout with cards, while 1440 shows the grid with its
    // cells.
    AppFixture app({ .windowSize = place == u"card"_s ? QSize(420, 860) : QSize(1440, 900), .demoFirm = true });
    StokResmi *resim = nullptr;
    if (place == u"editor"_s) {
        auto *form = new StokEkleGuncelle(1);
        app.showPage(form);
        QVERIFY(editorLoaded(form));
        resim = form->resimKutusu();
    } else {
        auto *page = new StokListelePage(u""_s, 1, false);
        app.showPage(page);
        QVERIFY(loaded(page));
        QVERIFY(waitUntil([&] {
            // Looks for a visible picture box with exactly this relative address. The search is
            // repeated, since the cells may be placed after the load has finished.
            for (StokResmi *r : page->findChildren<StokResmi *>())
                if (r->adres() == adres && r->isVisible())
                    resim = r;
            return resim != nullptr;
        }));
    }
    // Waits for the end of loading, not for success. A failed picture then shows up in the next
    // comparison with its state, not as a wait that ran out.
    QVERIFY(waitUntil([&] { return resim->durum() != StokResmi::Durum::yukleniyor; }));
    QCOMPARE(resim->durum(), StokResmi::Durum::yuklendi);
    const QImage &tutulan = resim->tutulanResim();
    // The pixel in the middle tells which picture is held, independent of the size it was scaled
    // to.
    QCOMPARE(tutulan.pixelColor(tutulan.width() / 2, tutulan.height() / 2), renk);
    if (place == u"enlarged"_s) {
        QTest::mouseClick(resim, Qt::LeftButton, {}, resim->rect().center());
        ResimLightbox *buyuk = nullptr;
        // The enlarged view is looked for inside the top route and remembered by the condition
        // itself, so the pointer is set once the wait succeeds.
        QVERIFY(app.waitForTop([&](Route *r) { return (buyuk = r->findChild<ResimLightbox *>()) != nullptr; }));
        QVERIFY(waitUntil([&] { return buyuk->state() != ResimLightbox::State::loading; }));
        QCOMPARE(buyuk->state(), ResimLightbox::State::loaded);
    }
    QVERIFY(!app.service().requests(adres).isEmpty());
}

// A card edited and saved (the editor sends "aktif": true) stays in the list of active cards.
void TestStokListele::savedCardStaysListed()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new StokListelePage(u""_s, 1, false);
    app.showPage(page);
    QVERIFY(loaded(page));
    QVERIFY(tapCard(page, 2));
    QVERIFY(chooser(app)->pressButton(u"Düzenle"_s));
    auto *form = topContent<StokEkleGuncelle>(app);
    QVERIFY(form);
    QVERIFY(editorLoaded(form));
    QVERIFY(waitUntil([&] { return form->saveButton()->isEnabled(); }));
    // Counted after the editor has loaded and before saving, so the next wait sees a request
    // caused by the save.
    const int yuklemeler = app.service().requests(kListe).size();
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return app.service().requests(kListe).size() > yuklemeler && loaded(page, 2); }));
    QCOMPARE(sonGovde(app, kKaydet).at("stok").at("aktif"), Json(true));
    // The list is asked with aktiflik 1. If the saved true were not understood as active, card 2
    // would be missing from the rows below.
    QCOMPARE(json::writeText(sonGovde(app, kListe).at("aktiflik")), u"1"_s);
    QList<qint64> ids;
    for (const Json &row : page->table()->rows())
        ids << StokBack::stokIdOf(row);
    // On failure the request's body is printed, which shows the filter that was in force.
    QVERIFY2(ids.contains(2), qPrintable(json::writeText(sonGovde(app, kListe))));
}

// The picture box of the editor fetches the typed address once typing pauses, not each partial one; the
// answer for an address typed over is not shown.
void TestStokListele::pictureAddressWhileTyped()
{
    AppFixture app({ .demoFirm = true });
    auto *form = new StokEkleGuncelle(-1);
    app.showPage(form);
    QVERIFY(waitUntil([&] { return form->birimId().has_value(); }));
    StokResmi *kutu = form->resimKutusu();
    QLineEdit *alan = form->field(u"urunResimUrl"_s)->lineEdit();
    const QString ilk = u"/Stok/StokResmi/1"_s, son = u"/Stok/StokResmi/4"_s;
    // The requests for a typed address or a part of one.
    const auto resimIstekleri = [&] {
        int n = 0;
        for (const servis::Request &r : app.service().log())
            n += ilk.startsWith(r.path) || son.startsWith(r.path) ? 1 : 0;
        return n;
    };
    // The answer for the first address is kept back until release, so that the field can be typed
    // over while the request is still open.
    app.service().hold(ilk);
    // A key at a time; after each, until the box waits for a pause in typing, or (fetching each part
    // at once) until the part reached the service.
    for (const QChar c : ilk) {
        const qsizetype once = app.service().log().size();
        QTest::keyClick(alan, c.toLatin1());
        QVERIFY(waitUntil([&] { return kutu->yaziliyor() || app.service().log().size() > once; }));
    }
    QVERIFY(waitUntil([&] { return app.service().requests(ilk).size() == 1; }));
    // One request in total: the full address was fetched and no part of it.
    QCOMPARE(resimIstekleri(), 1);
    // Typed over while the first answer is held: that answer is not shown.
    alan->selectAll();
    QTest::keyClicks(alan, son);
    // Released after the second address has been typed, so the first answer arrives when the box
    // no longer wants it.
    app.service().release(ilk);
    QVERIFY(waitUntil([&] { return kutu->durum() == StokResmi::Durum::yuklendi; }));
    QCOMPARE(kutu->adres(), son);
    const QImage &tutulan = kutu->tutulanResim();
    // This is the colour of card 4's picture and differs from that of card 1, so a late first
    // answer would be noticed here even with the right address.
    QCOMPARE(tutulan.pixelColor(tutulan.width() / 2, tutulan.height() / 2), QColor(0x6D, 0x4C, 0x41));
    QCOMPARE(app.service().requests(son).size(), 1);
    // One request for each full address makes 2; a higher number would mean that a partial address
    // was fetched.
    QCOMPARE(resimIstekleri(), 2);
}

// Covers a refusal with a message, a refusal without one, and a status of 200 whose body breaks
// off in the middle. The last must be treated as a failure too, despite its status.
void TestStokListele::serviceFailureTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("500 with the service's message")
        << 500 << QByteArray(R"({"resultCode": 1, "resultMessage": "Stok listesi alınamadı."})") << u"Stok listesi alınamadı."_s;
    QTest::newRow("500 without a message") << 500 << QByteArray(R"({"resultCode": 1})") << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
    QTest::newRow("half an answer") << 200 << QByteArray(R"({"resultCode": 0, "resultObject": [{"id": 1,)")
                                    << u"Sunucunun yanıtı okunamadı"_s;
}

// A list the service refuses shows the service's message, or a Turkish text: never the raw answer nor
// the parser's words.
void TestStokListele::serviceFailureTexts()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    AppFixture app({ .demoFirm = true });
    servis::Reply cevap;
    cevap.status = status;
    cevap.body = body;
    // The prepared answer is given to one request, the one made when the page opens.
    app.service().fail(kListe, cevap, 1);
    auto *page = new StokListelePage(u""_s, 1, false);
    app.showPage(page);
    Route *uyari = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    // The whole text is compared, so a status line, raw body or parser message added to it would
    // fail.
    QCOMPARE(uyari->text(), shown);
    QVERIFY(app.press(u"Tamam"_s));
}

// Provides main with a QApplication for the widgets. The moc file follows because the test class
// is declared in this source file.
QTEST_MAIN(TestStokListele)
#include "tst_stok_listele.moc"
