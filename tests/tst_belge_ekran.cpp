// Trade-document screens as a user meets them, over real HTTP to the stand-in: the line editor, the
// document entry screen (lines from search and picker, cards, risk check, save paths, after-save
// sequence, presets), order entry and order shipment.
#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/components/barcode.scanner.page.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/list.page.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/maliyet.sayfasi.h"
#include "pages/belge/siparis.detay.ekle.h"
#include "pages/belge/siparis.ekle.h"
#include "platform/doubles.camera.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/camera.frames.h"
#include "support/page.driver.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;
using namespace testing;

class TestBelgeEkran : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void editorOpens_data();
    void editorOpens();
    void editorSteps();
    void editorRights();
    void editorNumbers();
    void editorDiscountRange_data();
    void editorDiscountRange();
    void negativeNotSaved_data();
    void negativeNotSaved();

    void accountDiscountCard();
    void failedPriceAtZero_data();
    void failedPriceAtZero();
    void pickerOrderAndNumbers();
    void searchOneNoneTracked();
    void riskCheck_data();
    void riskCheck();
    void savePaths_data();
    void savePaths();
    void afterSaveSequence();
    void autoPrintLoadFailsQuietly();
    void leavingWhileSaving_data();
    void leavingWhileSaving();
    void refusalShown();
    void presets();
    void storedInvoice();
    void lineMenuRights();
    void lineMenuOpens_data();
    void lineMenuOpens();
    void cameraBarcode_data();
    void cameraBarcode();
    void drawerPickers();
    void costsAndBulkDiscount();

    void orderEntry();
    void shipment_data();
    void shipment();
    void shipmentRefused();
    void failedLoadNeverSaves();
};

namespace {

// The opener hooks as they stood when init() ran. cleanup() puts the whole set back, and
// trackedAddedWithoutSerial() takes a single hook from it in the middle of a test.
Openers::Slots g_slots;

// Builds a line for stock 4 and lets Belge::satirHesapla fill in the totals, so tests start from a
// line whose sums already agree with its rates. The line number is fixed at 1: several lines made
// here share it, which costsAndBulkDiscount() relies on. The unit name stays unset.
TblSiparisDetay satir(double miktar, double fiyat, double d1, double d2, double d3, double kdv)
{
    TblSiparisDetay l;
    l.satirNo = 1;
    l.stokId = 4;
    l.stokAdi = u"Türk Kahvesi 100 g"_s;
    l.stokKodu = u"STK0004"_s;
    l.miktar = miktar;
    l.birimFiyat = fiyat;
    l.indirim1 = d1;
    l.indirim2 = d2;
    l.indirim3 = d3;
    l.kdvOrani = kdv;
    return Belge::satirHesapla(l);
}

// The picker answers these cards with their quantities.
void stokSecici(const QList<std::pair<qint64, double>> &secim, servis::StandInService &service)
{
    // The list is captured by value, the service by reference, so the fixture must outlive the
    // hook's use. A coroutine lambda reads its captures from the stored lambda, not from its own
    // frame. That holds here because the body has no co_await: a suspended call would read freed
    // captures once another test step replaced the hook.
    Openers::slots().stokSecMiktarli = [secim, &service](QString, bool) -> QCoro::Task<std::optional<QList<StokMiktari>>> {
        QList<StokMiktari> out;
        for (const auto &[id, miktar] : secim)
            out.append(StokMiktari(TblStokKart::fromJson(*service.store().readRow(u"Stok"_s, id)), miktar));
        co_return out;
    };
    // The picker without quantities answers the same cards, so a test need not know which of the
    // two the page opens. The ids must exist in the demo store, as the row is dereferenced without
    // a check.
    Openers::slots().stokSecCoklu = [secim, &service](QString, bool) -> QCoro::Task<std::optional<QList<TblStokKart>>> {
        QList<TblStokKart> out;
        for (const auto &[id, miktar] : secim)
            out.append(TblStokKart::fromJson(*service.store().readRow(u"Stok"_s, id)));
        co_return out;
    };
}

// Answers the account picker with the stored row of the id, or with nullopt, as when the user
// closes the picker without a choice. The row is read when the picker opens, so changes a test
// makes to the store before then are seen.
void cariSecici(servis::StandInService &service, std::optional<qint64> id)
{
    Openers::slots().cariSec = [&service, id](std::optional<QString>) -> QCoro::Task<std::optional<Json>> {
        if (!id)
            co_return std::nullopt;
        co_return Json(*service.store().readRow(u"Cari"_s, *id));
    };
}

// A new document of the kind, shown once the account given has been fetched; nothing when it did not come.
FaturaEkle *belgeAc(AppFixture &app, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved = {})
{
    // The page is opened with document id 0 and belongs to the application once shown. Prices,
    // risk limits and other answers that the account load depends on must be in place before this
    // call.
    auto *page = new FaturaEkle(0, turu, cariId, islemTur, std::move(onSaved));
    app.showPage(page);
    // The account arrives over HTTP, so the id is polled until it matches. A timeout gives
    // nullptr, which is why callers put QVERIFY(page) before touching the page.
    return waitUntil([&] { return page->cari().id == cariId; }) ? page : nullptr;
}

// Types the text into the search box and runs the search.
void stokEkle(FaturaEkle *page, const QString &aranan)
{
    // Setting the text starts nothing that the test waits for; the search is run explicitly and
    // awaited to its end. The same flow asks for the price at /Stok/StokFiyatGetir, so an answer
    // or failure for that path has to be registered before this helper is called.
    page->aramaAlani()->setText(aranan);
    VERIFY_FLOW_ENDS(page->stokSec());
}

template <class T> bool acildi(T *page)
{
    return waitUntil([&] { return page->isVisible(); });
}

// Reads a drawer tile's value from the label's "tamMetin" property rather than from its displayed
// text. A missing tile or label gives an empty string, so the caller's comparison fails with a
// readable message instead of a crash. The drawer itself must not be null.
QString deger(QWidget *drawer, const QString &tile)
{
    auto *t = drawer->findChild<QWidget *>(tile);
    auto *l = t ? t->findChild<QLabel *>(u"deger"_s) : nullptr;
    return l ? l->property("tamMetin").toString() : QString();
}

} // namespace

// Qt Test calls this before each test function and before each data row, so rows cannot see one
// another's rights, settings or hooks.
void TestBelgeEkran::init()
{
    registerPages();
    // Taken after registerPages(), so whatever hooks that call installs are part of what cleanup()
    // restores. Static is reset before the admin flag is cleared, otherwise the reset could undo
    // it. The rights tests need a user who is not an administrator for their refusals to count.
    g_slots = Openers::slots();
    Static::resetToInitial();
    Static::setAdmin(false);
}

// An order's screens add a tracked stock (STK0010) as a plain line: no serial/lot question.
static bool trackedAddedWithoutSerial(SiparisSatirlari *page, servis::StandInService &service)
{
    // Set by the serial/lot hook if the page asks. The hook holds a reference to this local, so it
    // has to be gone from the slots before the function returns.
    bool soruldu = false;
    Openers::slots().seriLotSec = [&soruldu](qint64) -> QCoro::Task<std::optional<Json>> {
        soruldu = true;
        co_return std::nullopt;
    };
    stokSecici({ { 10, 1 } }, service);
    const qsizetype onceki = page->satirlar().size();
    // The task is kept in a variable so that ended() can watch it. The result goes into a bool
    // instead of returning at once, because the hook must be put back on the failing path as well.
    const auto secim = page->stokSec();
    const bool bitti = ended(secim);
    Openers::slots().seriLotSec = g_slots.seriLotSec;
    if (!bitti)
        return false;
    // Checks the last line, so this helper fits pages that append new lines, as the order screens
    // do. FaturaEkle puts new lines in front and would fail here. The row count must have grown by
    // exactly one, and the line must carry no serial number.
    const auto &satirlar = page->satirlar();
    return !soruldu && satirlar.size() == onceki + 1 && satirlar.last().stokId == std::optional<qint64>(10)
        && !satirlar.last().seriLotNo.has_value();
}

// Runs after each test or row, also after a failed one. Many hooks capture locals of the test by
// reference, so leaving them installed would let the next test call into a dead stack frame.
void TestBelgeEkran::cleanup()
{
    Openers::slots() = g_slots;
    Static::resetToInitial();
}

// ---- the line editor ----

void TestBelgeEkran::editorOpens_data()
{
    // The first three columns are the line's values, the last three the texts the editor must show
    // for them. The price gets at least two decimals (12.5 becomes "12,50") but keeps a third one
    // (10.126). Quantity and VAT get no padding, and nothing is grouped: 1500 stays "1500", not
    // "1.500".
    QTest::addColumn<double>("miktar");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<double>("kdv");
    QTest::addColumn<QString>("miktarMetni");
    QTest::addColumn<QString>("fiyatMetni");
    QTest::addColumn<QString>("kdvMetni");
    QTest::newRow("two decimals") << 1.0 << 12.5 << 20.0 << u"1"_s << u"12,50"_s << u"20"_s;
    QTest::newRow("more decimals stay") << 2.5 << 10.126 << 10.126 << u"2,5"_s << u"10,126"_s << u"10,126"_s;
    QTest::newRow("thousands") << 1500.0 << 1234.5 << 8.0 << u"1500"_s << u"1234,50"_s << u"8"_s;
}

void TestBelgeEkran::editorOpens()
{
    QFETCH(double, miktar);
    QFETCH(double, fiyat);
    QFETCH(double, kdv);
    QFETCH(QString, miktarMetni);
    QFETCH(QString, fiyatMetni);
    QFETCH(QString, kdvMetni);
    AppFixture app;
    const TblSiparisDetay l = satir(miktar, fiyat, 0, 0, 0, kdv);
    // The editor's answer comes through this task, which stays unfinished while the editor is
    // open. An empty second argument means that no price right is named, so the price field is not
    // tied to one.
    auto t = SiparisDetayEkle::duzenle(l, QString());
    auto *e = topContent<SiparisDetayEkle>(app);
    QVERIFY(e);
    QCOMPARE(e->alan(u"miktar"_s)->text(), miktarMetni);
    QCOMPARE(e->alan(u"birimFiyat"_s)->text(), fiyatMetni);
    QCOMPARE(e->alan(u"kdvOrani"_s)->text(), kdvMetni);
    QCOMPARE(e->alan(u"indirim1"_s)->text(), u"0"_s);
    // Opening and applying changes no value: the editor closes with the line (a refusal keeps it open
    // and says why in a snack bar).
    buttonIn(e, u"Uygula"_s)->click();
    // Waits for either outcome, so a refusal shows up at once as the snack bar's text in the
    // failure message rather than as a bare timeout.
    QVERIFY(waitUntil([&] { return t.isReady() || !app.snacks().isEmpty(); }));
    QVERIFY2(t.isReady(), qPrintable(u"the editor stayed open: "_s + app.lastSnack()));
    const std::optional<TblSiparisDetay> cevap = QCoro::waitFor(std::move(t));
    QVERIFY(cevap);
    // Compared with the original doubles, not with the texts. A price of 10.126 that was cut to
    // 10.13 on display or on reading back would fail here.
    QCOMPARE(cevap->birimFiyat, fiyat);
    QCOMPARE(cevap->kdvOrani, kdv);
    QCOMPARE(cevap->miktar, miktar);
}

void TestBelgeEkran::editorSteps()
{
    AppFixture app;
    // One unit at 100 with 20 % VAT. The steps below change the same open editor, so the later
    // sums depend on the quantity the earlier steps leave behind.
    auto t = SiparisDetayEkle::duzenle(satir(1, 100, 0, 0, 0, 20), QString());
    auto *e = topContent<SiparisDetayEkle>(app);
    QVERIFY(e);
    e->azalt();
    QCOMPARE(e->alan(u"miktar"_s)->text(), u"1"_s); // 1 and minus: nothing
    // A fractional quantity steps up to a whole number: 2.4 becomes 3, not 3.4.
    e->alan(u"miktar"_s)->setText(u"2.4"_s);
    e->arttir();
    QCOMPARE(e->alan(u"miktar"_s)->text(), u"3"_s);
    // With the quantity at 3 and the price at 100, a discount of 100 % takes off 3 × 100 = 300.
    // The base for VAT is then 0, so both VAT and grand total read 0. The summary follows the
    // fields as they change, before "Uygula" is pressed.
    e->alan(u"indirim1"_s)->setText(u"100"_s);
    QCOMPARE(e->ozet(u"ozetGenel"_s)->text(), u"0,00 ₺"_s);
    QCOMPARE(e->ozet(u"ozetKdv"_s)->text(), u"0,00 ₺"_s);
    QCOMPARE(e->ozet(u"ozetIndirim"_s)->text(), u"300,00 ₺"_s);
    e->alan(u"satirAciklamasi"_s)->setText(u"not"_s);
    buttonIn(e, u"Uygula"_s)->click();
    VERIFY_ENDED(t);
    const auto cevap = QCoro::waitFor(std::move(t));
    QVERIFY(cevap);
    QCOMPARE(cevap->netToplam, 0.0);
    QCOMPARE(cevap->satirAciklamasi, std::optional<QString>(u"not"_s));
    // The editor must hand back the number the line came in with, since it edits an existing line
    // rather than making a new one.
    QCOMPARE(cevap->satirNo, std::optional<qint64>(1));
}

void TestBelgeEkran::editorRights()
{
    AppFixture app;
    // A right that is present and false refuses the action. A missing key leaves it open, as the
    // empty object in lineMenuRights() shows.
    Static::yetkiler()["IslemYetkileri"] = JsonObject { { "Iskonto2Uygulayabilsin", false }, { "FaturaFiyatDegistirebilsin", false } };
    // A refused second discount is read-only yet applied; the refused price key locks the price.
    auto t = SiparisDetayEkle::duzenle(satir(1, 100, 0, 5, 0, 0), u"FaturaFiyatDegistirebilsin"_s);
    auto *e = topContent<SiparisDetayEkle>(app);
    QVERIFY(e);
    QVERIFY(e->alan(u"indirim2"_s)->isReadOnly());
    QVERIFY(!e->alan(u"indirim1"_s)->isReadOnly());
    QVERIFY(e->alan(u"birimFiyat"_s)->isReadOnly());
    QVERIFY(!e->findChild<QWidget *>(u"fiyatButonu"_s));
    // 100 less the locked 5 % gives 95, with no VAT. A read-only discount therefore still counts
    // in the sum.
    QCOMPARE(e->ozet(u"ozetGenel"_s)->text(), u"95,00 ₺"_s);
    e->closePage();
    VERIFY_ENDED(t);
    // Closing the editor without "Uygula" ends the task with an empty answer, which callers take
    // as "leave the line alone".
    QVERIFY(!QCoro::waitFor(std::move(t)));
    // Another key (or none) unlocks it.
    auto u = SiparisDetayEkle::duzenle(satir(1, 100, 0, 0, 0, 0), u"SiparisFiyatDegistirebilsin"_s);
    auto *f = topContent<SiparisDetayEkle>(app);
    QVERIFY(f && !f->alan(u"birimFiyat"_s)->isReadOnly());
    QVERIFY(f->findChild<QWidget *>(u"fiyatButonu"_s));
    f->closePage();
    VERIFY_ENDED(u);
    QVERIFY(!QCoro::waitFor(std::move(u)));
}

void TestBelgeEkran::editorNumbers()
{
    // The comma is the decimal sign and the point groups thousands, so "1.234,5" reads as 1234.5.
    // Blanks around the number are dropped. The English form "1,234.5" gives nullopt instead of
    // being reinterpreted.
    QCOMPARE(SiparisDetayEkle::sayiOku(u"12,5"_s), std::optional<double>(12.5));
    QCOMPARE(SiparisDetayEkle::sayiOku(u" 7 "_s), std::optional<double>(7));
    QCOMPARE(SiparisDetayEkle::sayiOku(u"1.234,5"_s), std::optional<double>(1234.5));
    QVERIFY(!SiparisDetayEkle::sayiOku(u"1,234.5"_s));
    AppFixture app;
    auto t = SiparisDetayEkle::duzenle(satir(1, 10, 0, 0, 0, 0), QString());
    auto *e = topContent<SiparisDetayEkle>(app);
    e->alan(u"birimFiyat"_s)->setText(u"12,5"_s);
    QCOMPARE(e->ozet(u"ozetGenel"_s)->text(), u"12,50 ₺"_s);
    // An unreadable number is refused, never applied as 0.
    e->alan(u"miktar"_s)->setText(u"iki"_s);
    buttonIn(e, u"Uygula"_s)->click();
    QTRY_COMPARE(app.lastSnack().left(5), u"Uyarı"_s);
    // After the refusal the same editor must still be on top with its task unfinished, so the user
    // can correct the field. The next lines do that: 2 × 12.5 gives the total of 25.
    QVERIFY(app.top()->content() == e);
    e->alan(u"miktar"_s)->setText(u"2"_s);
    buttonIn(e, u"Uygula"_s)->click();
    VERIFY_ENDED(t);
    const auto cevap = QCoro::waitFor(std::move(t));
    QVERIFY(cevap);
    QCOMPARE(cevap->birimFiyat, 12.5);
    QCOMPARE(cevap->toplam, 25.0);
}

// A discount means 0 to 100 %: "150" (a slip for 15) or "12.500" (12 500 %) is refused at its field,
// through the document screen's line editor; the line keeps what it had.
void TestBelgeEkran::editorDiscountRange_data()
{
    // Uses one row per way a rate can fall out of range, spread over the three discount fields,
    // then the two accepted cases. On a line of 200 without VAT, 100 % leaves 0 and 12.5 % leaves
    // 200 × 0.875 = 175.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<double>("net"); // the line's total once applied; -1: refused
    QTest::newRow("thousands point") << u"indirim1"_s << u"12.500"_s << -1.0;
    QTest::newRow("a slip for 15") << u"indirim1"_s << u"150"_s << -1.0;
    QTest::newRow("below 0") << u"indirim2"_s << u"-5"_s << -1.0;
    QTest::newRow("just over") << u"indirim3"_s << u"100,01"_s << -1.0;
    QTest::newRow("all of it") << u"indirim1"_s << u"100"_s << 0.0;
    QTest::newRow("a fraction") << u"indirim3"_s << u"12,5"_s << 175.0;
}

void TestBelgeEkran::editorDiscountRange()
{
    QFETCH(QString, alan);
    QFETCH(QString, yazilan);
    QFETCH(double, net);
    AppFixture app({ .demoFirm = true });
    // Fixes the price at 200 without VAT included, and the card's VAT is set to 0 below. The
    // line's total is then just the price less the discount, which keeps the expected column
    // simple.
    app.service().answer(
        u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":200,"kdvDahil":0}})")));
    auto &store = app.service().store();
    auto kart = *store.get(u"Stok"_s, 5);
    kart["kdvSatis"] = 0;
    store.save(u"Stok"_s, kart);
    auto *page = belgeAc(app, 8, 1, 2);
    QVERIFY(page);
    stokEkle(page, u"STK0005"_s);
    QCOMPARE(int(page->satirlar().size()), 1);
    QCOMPARE(page->satirlar()[0].netToplam, 200.0);
    auto t = page->detayDuzenle(0);
    auto *e = topContent<SiparisDetayEkle>(app);
    QVERIFY(e);
    e->alan(alan)->setText(yazilan);
    buttonIn(e, u"Uygula"_s)->click();
    if (net < 0) {
        // The message names the refused field by its label, so the expected text is built from the
        // column's field name.
        const QString ad = alan == u"indirim1"_s ? u"İndirim 1"_s : alan == u"indirim2"_s ? u"İndirim 2"_s : u"İndirim 3"_s;
        QVERIFY(app.waitForSnack(u"Uyarı"_s, ad + u" %0 ile %100 arasında olmalı."_s));
        QVERIFY(app.top()->content() == e);
        // The focus must land on the refused field, not merely stay in the editor. Closing the
        // editor afterwards must leave the line at its old total of 200, which shows that nothing
        // was applied before the range check.
        QCOMPARE(e->window()->focusWidget(), e->alan(alan));
        e->closePage();
        VERIFY_ENDED(t);
        QCOMPARE(page->satirlar()[0].netToplam, 200.0);
        return;
    }
    VERIFY_ENDED(t);
    QCOMPARE(page->satirlar()[0].netToplam, net);
}

// No document goes out with a line or a total below zero unless it is a return.
void TestBelgeEkran::negativeNotSaved_data()
{
    // "gider" true means the save goes through: one request arrives at the path and the page
    // closes. False means no request, a warning naming the line, and a page that stays open. The
    // kind numbers repeat across families, so islemTur and turu have to be read together: kind 2
    // is a purchase return in family 2 but a sale in family 3.
    QTest::addColumn<bool>("siparisEkrani"); // the order entry screen, else the document entry screen
    QTest::addColumn<int>("islemTur");
    QTest::addColumn<int>("turu");
    QTest::addColumn<QString>("miktar"); // typed into the line's editor
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("gider");
    QTest::newRow("sales invoice") << false << 2 << 8 << u"-1"_s << u"/Belge/FaturaOlustur"_s << false;
    QTest::newRow("dispatch note") << false << 1 << 1 << u"-2"_s << u"/Belge/IrsaliyeOlustur"_s << false;
    QTest::newRow("an order's kind 2 is a sale") << false << 3 << 2 << u"-1"_s << u"/Belge/SiparisOlustur"_s << false;
    QTest::newRow("order entry") << true << 3 << 2 << u"-1"_s << u"/Belge/SiparisOlustur"_s << false;
    QTest::newRow("sales return") << false << 2 << 3 << u"1"_s << u"/Belge/FaturaOlustur"_s << true;
    QTest::newRow("purchase return") << false << 2 << 2 << u"1"_s << u"/Belge/FaturaOlustur"_s << true;
}

void TestBelgeEkran::negativeNotSaved()
{
    QFETCH(bool, siparisEkrani);
    QFETCH(int, islemTur);
    QFETCH(int, turu);
    QFETCH(QString, miktar);
    QFETCH(QString, path);
    QFETCH(bool, gider);
    AppFixture app({ .demoFirm = true });
    app.service().answer(
        u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":200,"kdvDahil":0}})")));
    cariSecici(app.service(), 2);
    stokSecici({ { 5, 1 } }, app.service());
    // Both entry screens are driven through their common base, so picking, editing and saving
    // below are the same code for either one.
    SatirGirisi *page = nullptr;
    if (siparisEkrani) {
        auto *s = new SiparisEkle(0, turu, 2);
        app.showPage(s);
        QTRY_COMPARE(s->cariId(), 2);
        page = s;
    } else {
        // With account -1 the page opens the account picker by itself, and the hook set above
        // answers account 2. Family 3 does not do so, hence the explicit cariSec() in the other
        // branch.
        auto *b = new FaturaEkle(-1, turu, -1, islemTur);
        app.showPage(b);
        if (islemTur != 3)
            QTRY_COMPARE(b->cari().id, 2);
        else
            VERIFY_FLOW_ENDS(b->cariSec());
        page = b;
    }
    // Tracks the page from here on. A successful save closes it and deletes it, so after kaydet()
    // the raw pointer must not be used and the checks go through this one.
    const QPointer<QWidget> kapanan(page);
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(int(page->satirlar().size()), 1);
    auto t = page->detayDuzenle(0);
    auto *e = topContent<SiparisDetayEkle>(app);
    QVERIFY(e);
    e->alan(u"miktar"_s)->setText(miktar);
    buttonIn(e, u"Uygula"_s)->click();
    VERIFY_ENDED(t);
    QCOMPARE(page->satirlar()[0].miktar, *Ortak::parseNumber(miktar));
    // Built before saving, while the page and its line are sure to exist. It takes the total from
    // the line itself, so the expected text holds whatever VAT the demo card carries.
    const QString red = u"Satırın tutarı eksi olamaz: "_s + page->satirlar()[0].stokAdi.value_or(QString()) + u" ("_s
        + Ortak::formatMoney(page->satirlar()[0].netToplam) + u" ₺)."_s;
    VERIFY_FLOW_ENDS(page->kaydetAc());
    VERIFY_FLOW_ENDS(page->kaydet()); // a saved page closes, and its route deletes it
    QCOMPARE(app.service().requests(path).size(), gider ? 1 : 0);
    if (gider) {
        QTRY_VERIFY(!kapanan || !kapanan->isVisible());
        return;
    }
    QVERIFY(app.waitForSnack(u"Uyarı"_s, red));
    QVERIFY(kapanan && kapanan->isVisible());
}

// ---- the document entry screen ----

void TestBelgeEkran::accountDiscountCard()
{
    // Two units at 100 make 200, the account's 10 % takes off 20, VAT of 20 % on the remaining 180
    // is 36, and the total is 216. The same figures are then checked on the line, on its card and
    // in the totals bar.
    AppFixture app({ .demoFirm = true });
    // Account 4 has a discount rate of 10; card 4 at a price of 100 with VAT 20, two units.
    auto &store = app.service().store();
    auto kart = *store.get(u"Stok"_s, 4);
    kart["kdvSatis"] = 20;
    store.save(u"Stok"_s, kart);
    app.service().answer(u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":100,"kdvDahil":0}})")));
    // Sets the picker before the page is opened. Its quantity of 2 must reach the line; a page
    // that ignored it would give half of each sum below.
    stokSecici({ { 4, 2 } }, app.service());
    auto *page = belgeAc(app, 8, 4, 2);
    QVERIFY(page);
    QCOMPARE(page->altBaslik(), u"Başkent Market Zinciri"_s);
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(int(page->satirlar().size()), 1);
    const TblSiparisDetay &l = page->satirlar().front();
    QCOMPARE(l.toplam, 200.0);
    QCOMPARE(l.indirimToplam, 20.0);
    QCOMPARE(l.kdvTutari, 36.0);
    QCOMPARE(l.netToplam, 216.0);
    QCOMPARE(l.indirim1, 10.0);
    const KartMetni k = page->satirListesi()->kartMetni(0);
    QVERIFY(k.altSatirlar.contains(u"2,00\u00a0Adet × 100,00\u00a0₺"_s) || k.altSatirlar.contains(u"2,00\u00a0adet × 100,00\u00a0₺"_s));
    QCOMPARE(k.sagUst, u"180,00 | 216,00 ₺"_s);
    QCOMPARE(k.sagAlt, u"İndirim -20,00 ₺"_s);
    QCOMPARE(k.rozetler, QStringList { u"İnd.1: %10"_s });
    QCOMPARE(page->toplamMetinleri(), (QStringList { u"Ara: 200,00 ₺  ·  KDV: 36,00 ₺"_s, u"Genel Toplam: 216,00 ₺"_s, u"1 ürün"_s }));
    // The price was asked as a sales price for this account.
    const Json fiyat = lastJson(app, u"/Stok/StokFiyatGetir"_s);
    // The price type follows the direction of the document: 2 for this sales invoice, 1 for the
    // purchase invoice in pickerOrderAndNumbers().
    QCOMPARE(json::intOf(*json::member(fiyat, "fiyatTipi")), std::optional<qint64>(2));
    QCOMPARE(json::intOf(*json::member(fiyat, "cariId")), std::optional<qint64>(4));
    // A line without a unit says "adet".
    TblSiparisDetay birimsiz = l;
    birimsiz.birimAdi.reset();
    QCOMPARE(FaturaEkle::kartMetni(birimsiz).altSatirlar.last(), u"2,00\u00a0adet × 100,00\u00a0₺"_s);
}

// A price lookup that failed still adds the line at 0, as the screen has always done, but says so; a
// price answered as 0 adds it at 0 without a word.
void TestBelgeEkran::failedPriceAtZero_data()
{
    // The first two rows fail in different layers: "dropped" loses the connection, "refused" is a
    // well-formed reply with result code 1. Both must end the same way for the user.
    QTest::addColumn<QString>("failure"); // "" answers the price 0
    QTest::newRow("dropped") << u"dropped"_s;
    QTest::newRow("refused") << u"refused"_s;
    QTest::newRow("answered 0") << QString();
}

void TestBelgeEkran::failedPriceAtZero()
{
    QFETCH(QString, failure);
    AppFixture app({ .demoFirm = true });
    if (failure.isEmpty())
        app.service().answer(
            u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":0,"kdvDahil":0}})")));
    else
        app.service().fail(u"/Stok/StokFiyatGetir"_s,
            failure == u"dropped" ? servis::Reply::dropped() : servis::Reply::envelope(nullptr, 1, u"Fiyat bulunamadı."_s), 1);
    auto *page = belgeAc(app, 8, 4, 2);
    QVERIFY(page);
    stokEkle(page, u"8690000000042"_s);
    QCOMPARE(int(page->satirlar().size()), 1);
    QCOMPARE(page->satirlar().front().stokId, std::optional<qint64>(4));
    QCOMPARE(page->satirlar().front().birimFiyat, 0.0);
    // Exactly one request: the page does not ask again after a failure but goes on with price 0.
    QCOMPARE(app.service().requests(u"/Stok/StokFiyatGetir"_s).size(), 1);
    if (!failure.isEmpty())
        QVERIFY(app.waitForSnack(u"Fiyat alınamadı"_s, u"Türk Kahvesi 100 g 0,00 ₺ fiyatla eklendi."_s));
    const auto &shown = app.snacks();
    // Counts the warning instead of just looking for it, so that it appears once after a failure
    // and not at all when the service really answered 0.
    QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const auto &s) { return s.title == u"Fiyat alınamadı"; }),
        failure.isEmpty() ? 0 : 1);
}

void TestBelgeEkran::pickerOrderAndNumbers()
{
    AppFixture app({ .demoFirm = true });
    // Three cards with the distinct quantities 2, 1 and 5, so that the quantity alone tells which
    // line is which in the checks below.
    stokSecici({ { 4, 2 }, { 5, 1 }, { 7, 5 } }, app.service());
    auto *page = belgeAc(app, 1, 7, 2);
    QVERIFY(page);
    QCOMPARE(page->urunlerBasligi(), u"ÜRÜNLER (0)"_s);
    QVERIFY(!page->toplamBariGorunur());
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(int(page->satirlar().size()), 3);
    // The entry screen puts each new line in front, so picks of 2, 1, 5 end up as 5, 1, 2. The
    // numbers are still 1 to 3 from the top, so they follow the position and not the order of
    // adding.
    QCOMPARE(page->satirlar()[0].miktar, 5.0);
    QCOMPARE(page->satirlar()[1].miktar, 1.0);
    QCOMPARE(page->satirlar()[2].miktar, 2.0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page->satirlar()[i].satirNo, std::optional<qint64>(i + 1));
    QCOMPARE(page->urunlerBasligi(), u"ÜRÜNLER (3)"_s);
    QVERIFY(page->toplamBariGorunur());
    // A purchase invoice asks purchase prices.
    const Json fiyatIstegi = lastJson(app, u"/Stok/StokFiyatGetir"_s);
    QCOMPARE(json::intOf(*json::member(fiyatIstegi, "fiyatTipi")), std::optional<qint64>(1));

    // Deleting the second asks "Satırı Sil": "Hayır" keeps it, "Evet" renumbers.
    auto sil = page->silSor(1);
    QVERIFY(app.waitForTitle(u"Satırı Sil"_s));
    QVERIFY(app.press(u"Hayır"_s));
    VERIFY_FLOW_ENDS(std::move(sil));
    QCOMPARE(int(page->satirlar().size()), 3);
    // The Delete key acts on the list's current row, so the row is selected and the list focused
    // first. This time the page starts the flow itself and the test holds no task, hence the
    // polling for the row count after "Evet".
    page->satirListesi()->setCurrentIndex(page->satirModeli()->index(1));
    page->satirListesi()->setFocus();
    QTest::keyClick(page->satirListesi(), Qt::Key_Delete);
    QVERIFY(app.waitForTitle(u"Satırı Sil"_s));
    QVERIFY(app.press(u"Evet"_s));
    QTRY_COMPARE(int(page->satirlar().size()), 2);
    // The lines were 5, 1, 2; removing the middle one moves quantity 2 from third place to second,
    // and its number must follow.
    QCOMPARE(page->satirlar()[1].satirNo, std::optional<qint64>(2));
    QCOMPARE(page->satirlar()[1].miktar, 2.0);

    // Dragging a card to the left asks the same.
    QListView *liste = page->satirListesi();
    const QRect r = liste->visualRect(page->satirModeli()->index(0));
    // Press, move and release are sent separately to the viewport, which is where the list
    // receives its mouse events. The drag covers half the viewport's width to the left.
    QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, r.center());
    // Names no button as the cause of the event but the left one as held down, which is what makes
    // the move a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(r.center() - QPoint(liste->viewport()->width() / 2, 0)),
        liste->viewport()->mapToGlobal(QPointF(r.center())), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(liste->viewport(), &move);
    QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, r.center() - QPoint(liste->viewport()->width() / 2, 0));
    QVERIFY(app.waitForTitle(u"Satırı Sil"_s));
    QVERIFY(app.press(u"Evet"_s));
    QTRY_COMPARE(int(page->satirlar().size()), 1);
    QCOMPARE(page->satirlar()[0].satirNo, std::optional<qint64>(1));

    // "Temizle" empties the list after its question.
    auto temizle = page->temizleSor();
    QVERIFY(app.waitForTitle(u"Listeyi Temizle"_s));
    QVERIFY(app.press(u"Evet"_s));
    VERIFY_FLOW_ENDS(std::move(temizle));
    QVERIFY(page->satirlar().isEmpty());
    QVERIFY(!page->toplamBariGorunur());
}

// Follows a typed search through its outcomes: one hit, no hit, and a tracked stock with its extra
// question.
void TestBelgeEkran::searchOneNoneTracked()
{
    AppFixture app({ .demoFirm = true });
    auto *page = belgeAc(app, 8, 1, 2);
    QVERIFY(page);
    // One hit is added at once and the box empties.
    stokEkle(page, u"STK0005"_s);
    QCOMPARE(int(page->satirlar().size()), 1);
    QCOMPARE(page->satirlar()[0].stokKodu, std::optional<QString>(u"STK0005"_s));
    QVERIFY(page->aramaAlani()->text().isEmpty());
    // None: "Ürün bulunamadı", the text stays.
    stokEkle(page, u"yokboyle"_s);
    QCOMPARE(app.lastSnack(), u"Uyarı / Ürün bulunamadı"_s);
    QCOMPARE(page->aramaAlani()->text(), u"yokboyle"_s);
    // A tracked stock whose serial/lot picker is closed adds nothing.
    bool soruldu = false;
    // Answers as if the serial/lot picker had been closed. The flag shows that the question was
    // asked, so an unchanged line count cannot be mistaken for a search that found nothing.
    Openers::slots().seriLotSec = [&soruldu](qint64) -> QCoro::Task<std::optional<Json>> {
        soruldu = true;
        co_return std::nullopt;
    };
    stokEkle(page, u"STK0010"_s);
    QVERIFY(soruldu);
    QCOMPARE(int(page->satirlar().size()), 1);
    // With a number it is added carrying it.
    Openers::slots().seriLotSec = [](qint64) -> QCoro::Task<std::optional<Json>> { co_return Json(JsonObject { { "no", "SN-1" } }); };
    stokEkle(page, u"STK0010"_s);
    QCOMPARE(int(page->satirlar().size()), 2);
    // The new line is at index 0, in front of STK0005. The "no" field of the picker's answer
    // becomes the line's serial number and also appears on the card.
    QCOMPARE(page->satirlar()[0].seriLotNo, std::optional<QString>(u"SN-1"_s));
    QVERIFY(page->satirListesi()->kartMetni(0).altSatirlar.contains(u"S/L: SN-1"_s));
}

void TestBelgeEkran::riskCheck_data()
{
    // "kontrol" goes into the account's cariRiskAsimKontrol: 1 asks and lets the user decide, 2
    // stops the save with a notice that has only an acknowledgement.
    QTest::addColumn<int>("kontrol");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("posted");
    QTest::newRow("asks, no") << 1 << u"Risk Limiti Aşıldı"_s << u"Hayır"_s << false;
    QTest::newRow("asks, yes") << 1 << u"Risk Limiti Aşıldı"_s << u"Evet"_s << true;
    QTest::newRow("stops") << 2 << u"İşlem Durduruldu"_s << u"Tamam"_s << false;
}

void TestBelgeEkran::riskCheck()
{
    QFETCH(int, kontrol);
    QFETCH(QString, baslik);
    QFETCH(QString, cevap);
    QFETCH(bool, posted);
    AppFixture app({ .demoFirm = true });
    // Account 3: balance 0; limit 100, the line 120.
    auto cari = *app.service().store().get(u"Cari"_s, 3);
    // The limit is written to the store before the page opens, because the page works with the
    // account it fetched at opening.
    cari["cariRiskLimiti"] = 100.0;
    cari["cariRiskAsimKontrol"] = kontrol;
    app.service().store().save(u"Cari"_s, cari);
    app.service().answer(u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":120,"kdvDahil":0}})")));
    auto *page = belgeAc(app, 8, 3, 2);
    QVERIFY(page);
    stokEkle(page, u"STK0006"_s);
    // The save pauses at the risk dialog, so the task is held here and finished only after the
    // button has been pressed.
    auto kaydet = page->kaydet();
    Route *alert = app.waitForTitle(baslik);
    QVERIFY(alert);
    QVERIFY(alert->text().startsWith(u"Risk Limit: 100,00 ₺\n"_s));
    QVERIFY(app.press(cevap));
    // A declined or stopped save runs to its end, after which a missing request is conclusive. For
    // "Evet" the request itself is awaited, since posting is what this row has to show.
    if (!posted)
        VERIFY_FLOW_ENDS(std::move(kaydet));
    else
        QTRY_VERIFY(!app.service().requests(u"/Belge/FaturaOlustur"_s).isEmpty());
    QCOMPARE(app.service().requests(u"/Belge/FaturaOlustur"_s).isEmpty(), !posted);
}

void TestBelgeEkran::savePaths_data()
{
    // "seri" is the number series the page must ask for, by family: 1 for invoices, 8 for dispatch
    // notes, 7 for orders. Kind 12 belongs to the dispatch family but needs no account, so it also
    // covers the drawer without an account tile.
    QTest::addColumn<int>("islemTur");
    QTest::addColumn<int>("turu");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("seri");
    QTest::newRow("invoice") << 2 << 8 << u"/Belge/FaturaOlustur"_s << 1;
    QTest::newRow("dispatch note") << 1 << 1 << u"/Belge/IrsaliyeOlustur"_s << 8;
    QTest::newRow("voucher 12") << 1 << 12 << u"/Belge/IrsaliyeOlustur"_s << 8;
    QTest::newRow("order family") << 3 << 2 << u"/Belge/SiparisOlustur"_s << 7;
}

void TestBelgeEkran::savePaths()
{
    QFETCH(int, islemTur);
    QFETCH(int, turu);
    QFETCH(QString, path);
    QFETCH(int, seri);
    AppFixture app({ .demoFirm = true });
    cariSecici(app.service(), 2);
    auto *page = new FaturaEkle(-1, turu, -1, islemTur);
    const QPointer<QWidget> kapanan(page); // the page closes once saved, and its route deletes it
    app.showPage(page);
    if (Belge::cariGerekli(turu) && islemTur != 3) {
        QTRY_COMPARE(page->cari().id, 2);
    } else {
        // Kinds that need no account and family 3 both start with account id 0. For family 3 the
        // picker is then run by hand, because the order needs an account before it can be saved.
        QCOMPARE(page->cari().id, 0);
        if (Belge::cariGerekli(turu))
            VERIFY_FLOW_ENDS(page->cariSec()); // family 3 never opens the picker on its own
    }
    stokEkle(page, u"STK0005"_s);
    // The bar's "Kaydet" opens the drawer with a fresh number of the family's series.
    VERIFY_FLOW_ENDS(page->kaydetAc());
    QVERIFY(page->cekmece()->isOpen());
    const Json no = lastJson(app, u"/Tanimlar/FisNoGetir"_s);
    QCOMPARE(json::intOf(*json::member(no, "tur")), std::optional<qint64>(seri));
    QCOMPARE(json::intOf(*json::member(no, "modulNo")), std::optional<qint64>(turu));
    // The number is fetched when the drawer opens, not when the page does. It is remembered below
    // and compared with the posted body, so the user saves under the number that was shown.
    QVERIFY(!page->fisNo().isEmpty());
    QCOMPARE(page->cekmece()->content()->findChild<QWidget *>(u"cari"_s) != nullptr, Belge::cariGerekli(turu));
    const QString fisNo = page->fisNo();
    VERIFY_FLOW_ENDS(page->kaydet());
    const Json body = lastJson(app, path);
    const Json *baslik = json::member(body, "fisBaslik");
    QVERIFY(baslik);
    QCOMPARE(json::intOf(*json::member(*baslik, "id")), std::optional<qint64>(0)); // opened with -1
    QCOMPARE(json::intOf(*json::member(*baslik, "fisTur")), std::optional<qint64>(turu));
    // Family 3 sends a status in the header; the other families send an explicit null rather than
    // leaving the field out, as member() is dereferenced here.
    QCOMPARE(json::member(*baslik, "durum")->is_null(), islemTur != 3);
    QCOMPARE(json::stringOr(*baslik, "fisNo"), fisNo);
    QTRY_VERIFY(!kapanan || !kapanan->isVisible());
}

void TestBelgeEkran::afterSaveSequence()
{
    AppFixture app({ .demoFirm = true });
    Static::sistemAyarlari()["OtomatikFisYazdirmaAktif"] = true;
    QStringList sira;
    Openers::slots().aktifSekmeyiYenile = [&sira] { sira << u"sekme"_s; };
    app.service().on(u"/Tanimlar/TasarimListele"_s, [&sira](const servis::Request &r) {
        sira << u"tasarim %1"_s.arg(*servis::intIn(r.json(), "modul"));
        return servis::Reply::envelope(JsonArray {});
    });
    // The callback records the latest snack bar as well, which proves that the success message is
    // already up when the caller is told about the save.
    auto *page = belgeAc(app, 8, 2, 1, [&sira, &app] { sira << (u"onSaved "_s + app.lastSnack()); });
    const QPointer<QWidget> kapanan(page); // the page closes once saved, and its route deletes it
    QVERIFY(page);
    stokEkle(page, u"STK0005"_s);
    auto kaydet = page->kaydet();
    // The print finds no design and says so; the screen still closes.
    if (Route *r = app.waitForTitle(u"Uyarı"_s))
        app.press(u"Tamam"_s), Q_UNUSED(r);
    VERIFY_FLOW_ENDS(std::move(kaydet));
    // The expected order is message, callback, tab refresh, then printing. Printing asks for the
    // designs of module 2, and comes last so that a problem there cannot hold back the refresh.
    QCOMPARE(sira, (QStringList { u"onSaved Başarılı / Kayıt başarıyla tamamlandı"_s, u"sekme"_s, u"tasarim 2"_s }));
    QTRY_VERIFY(!kapanan || !kapanan->isVisible());
    QVERIFY(app.service().lastRequest(u"/Belge/IrsaliyeveDetaylari"_s).json().is_object());
}

// A print whose load of the saved document fails says nothing; the screen still closes.
void TestBelgeEkran::autoPrintLoadFailsQuietly()
{
    // The save itself succeeds here; what fails is the reload of the saved document that the
    // automatic print starts from.
    AppFixture app({ .demoFirm = true });
    Static::sistemAyarlari()["OtomatikFisYazdirmaAktif"] = true;
    app.service().fail(u"/Belge/IrsaliyeveDetaylari"_s, servis::Reply::error(500, "Sunucu hatası"));
    auto *page = belgeAc(app, 8, 2, 1);
    QVERIFY(page);
    stokEkle(page, u"STK0005"_s);
    QPointer<FaturaEkle> acik(page);
    auto kaydet = page->kaydet();
    QVERIFY(waitUntil([&] { return !acik || !acik->isVisible(); }));
    VERIFY_FLOW_ENDS(std::move(kaydet));
    QCOMPARE(app.service().requests(u"/Belge/IrsaliyeveDetaylari"_s).size(), 1);
    // No design list may be requested, since there is nothing to print without the document. The
    // loop after it makes sure that no dialog is left on the navigator, which would otherwise be
    // the visible sign of the error.
    QVERIFY(app.service().requests(u"/Tanimlar/TasarimListele"_s).isEmpty());
    for (Route *r : app.navigator().routes())
        QVERIFY2(r->kind() != Route::Kind::Dialog, qPrintable(r->title()));
}

void TestBelgeEkran::leavingWhileSaving_data()
{
    // The print asks for its designs after loading the document, so that count tells whether
    // printing went on: 1 with the locked back button, 0 once the page is gone.
    QTest::addColumn<bool>("sayfaGider"); // the page is deleted instead of its back button pressed
    QTest::addColumn<int>("tasarimlar"); // the print's requests of its design
    QTest::newRow("back pressed") << false << 1;
    QTest::newRow("page gone") << true << 0;
}

// While the print loads the saved document (no overlay) the back button is locked and the print
// goes on; a page that goes meanwhile ends the save there, without the print.
void TestBelgeEkran::leavingWhileSaving()
{
    QFETCH(bool, sayfaGider);
    QFETCH(int, tasarimlar);
    AppFixture app({ .demoFirm = true });
    Static::sistemAyarlari()["OtomatikFisYazdirmaAktif"] = true;
    app.service().answer(u"/Tanimlar/TasarimListele"_s, JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray {} } });
    QPointer<FaturaEkle> page = belgeAc(app, 8, 2, 1);
    QVERIFY(page);
    stokEkle(page, u"STK0005"_s);
    auto *geri = page->findChild<QToolButton *>(u"geriButonu"_s);
    QVERIFY(geri && geri->isEnabled());
    // Empty until the handler has run, so a reload that never came is distinguishable from a back
    // button found disabled.
    std::optional<bool> acikti;
    // The handler runs while the save waits for this reply, which is the moment the test needs. It
    // either deletes the page under the running flow or tries the back button once, then answers
    // from the store so that the load itself succeeds.
    app.service().on(u"/Belge/IrsaliyeveDetaylari"_s, [&](const servis::Request &r) {
        if (sayfaGider) {
            delete page.data();
        } else if (!acikti) {
            acikti = geri->isEnabled();
            QTest::mouseClick(geri, Qt::LeftButton);
        }
        return *app.service().store().handle(r);
    });
    auto kaydet = page->kaydet();
    if (tasarimlar > 0) {
        QVERIFY(app.waitForTitle(u"Uyarı"_s)); // no design: the print says so
        QVERIFY(app.press(u"Tamam"_s));
    }
    // The flow has to finish even when its page was deleted halfway. After the deletion neither
    // the page nor its back button may be touched, so the last checks are limited to the other
    // row.
    VERIFY_FLOW_ENDS(std::move(kaydet));
    QCOMPARE(app.service().requests(u"/Belge/IrsaliyeveDetaylari"_s).size(), 1);
    QCOMPARE(app.service().requests(u"/Tanimlar/TasarimListele"_s).size(), tasarimlar);
    if (!sayfaGider) {
        QCOMPARE(acikti, std::optional<bool>(false));
        QTRY_VERIFY(!page || !page->isVisible());
    }
}

void TestBelgeEkran::refusalShown()
{
    AppFixture app({ .demoFirm = true });
    auto *page = belgeAc(app, 8, 2, 2);
    QVERIFY(page);
    // No lines: the service refuses, "Hata" shows its message, the screen stays.
    auto kaydet = page->kaydet();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    // The text comes from the service's own reply. shipmentRefused() covers the fallback for a
    // reply without a message.
    QCOMPARE(hata->text(), u"Belgede hiç satır yok."_s);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kaydet));
    QVERIFY(page->isVisible());
}

void TestBelgeEkran::presets()
{
    AppFixture app({ .demoFirm = true });
    // Counts how often the account picker opens across the three pages below, so the expected
    // value carries over from one to the next: 0, then 1, then still 1.
    int secildi = 0;
    Openers::slots().cariSec = [&secildi](std::optional<QString>) -> QCoro::Task<std::optional<Json>> {
        ++secildi;
        co_return std::nullopt;
    };
    TblCariKart kart;
    kart.id = 9;
    kart.cariUnvani = u"Çiftlik Süt Ürünleri Ltd. Şti."_s;
    const QList<TblSiparisDetay> lines { satir(2, 10, 0, 0, 0, 10) };
    const QDateTime tarih(QDate(2026, 3, 5), QTime(10, 0));
    // Taken as a baseline. The count must be unchanged after the page is up, which shows that a
    // preset card is used as it is and not fetched again.
    const int istek = int(app.service().requests(u"/CariKart/CariGetirId"_s).size());
    auto *page = new FaturaEkle(-1, 1, -1, 2, {},
        { .cari = kart, .detaylar = lines, .depoId = 2, .depoAdi = u"Şube"_s, .belgeNo = u"EF-1"_s, .tarih = tarih });
    app.showPage(page);
    QTRY_COMPARE(int(page->satirlar().size()), 1);
    QCOMPARE(page->cari().id, 9);
    QCOMPARE(page->baslik().depoId, std::optional<qint64>(2));
    QCOMPARE(page->depoAdi(), u"Şube"_s);
    QCOMPARE(page->tarih(), tarih);
    QCOMPARE(secildi, 0);
    QCOMPARE(int(app.service().requests(u"/CariKart/CariGetirId"_s).size()), istek);
    // Without the account card none of the presets is taken and the picker opens.
    auto *bos = new FaturaEkle(-1, 1, -1, 2, {}, { .detaylar = lines, .depoId = 2, .belgeNo = u"EF-1"_s });
    app.showPage(bos);
    QTRY_COMPARE(secildi, 1);
    QVERIFY(bos->satirlar().isEmpty());
    QVERIFY(!bos->baslik().depoId);
    // A voucher never opens the picker.
    auto *fis = new FaturaEkle(0, 11, -1, 1);
    app.showPage(fis);
    // There is no event to wait for when nothing is supposed to happen, so the page gets 50 ms in
    // which a wrongly opened picker would raise the counter.
    QTest::qWait(50);
    QCOMPARE(secildi, 1);
}

void TestBelgeEkran::storedInvoice()
{
    AppFixture app({ .demoFirm = true });
    // The default for new documents is switched off, so a switch found on below points to the
    // stored "etipi" and not to the setting.
    Static::sistemAyarlari()["ResmiBelgeOndeger"] = false;
    // A stored invoice with "etipi" 2 opens with the e-document switch on; its lines and names load.
    auto &store = app.service().store();
    qint64 id = 0;
    // Looks for an invoice of account 4 and, having no break, ends with the last match. The demo
    // data must contain one, otherwise id stays 0 and the lookup below has no row to give.
    for (const Json &b : store.rows(u"Belge"_s)) {
        if (servis::intIn(b, "islemTur") == 2 && servis::intIn(b, "cariId") == 4)
            id = servis::rowId(b.as_object());
    }
    auto row = *store.get(u"Belge"_s, id);
    row["etipi"] = 2;
    store.save(u"Belge"_s, row);
    // Account -1 goes in on purpose: for a stored document the account must come from the document
    // itself.
    auto *page = new FaturaEkle(id, 8, -1, 2);
    app.showPage(page);
    QTRY_VERIFY(page->yuklendi());
    QVERIFY(page->ebelge());
    QCOMPARE(page->cari().id, 4);
    QCOMPARE(page->altBaslik(), u"Başkent Market Zinciri"_s);
    QVERIFY(!page->satirlar().isEmpty());
    QVERIFY(!page->fisNo().isEmpty());
    // Its drawer keeps the number.
    const QString no = page->fisNo();
    VERIFY_FLOW_ENDS(page->kaydetAc());
    // For a stored document, opening the drawer must not draw a fresh number as savePaths()
    // expects for a new one; that would renumber the invoice on saving.
    QCOMPARE(page->fisNo(), no);
    QCOMPARE(deger(page->cekmece()->content(), u"cari"_s), u"Başkent Market Zinciri"_s);
}

// The price history hook answers 50 both times, so the right alone decides whether the line at 80
// is repriced.
void TestBelgeEkran::lineMenuRights()
{
    AppFixture app({ .demoFirm = true });
    Openers::slots().stokFiyatGecmisi = [](qint64, QString, qint64, QString) -> QCoro::Task<std::optional<Json>> {
        co_return Json(JsonObject { { "birimFiyat", 50.0 } });
    };
    TblCariKart kart;
    kart.id = 2;
    auto *page = new FaturaEkle(-1, 8, -1, 2, {}, { .cari = kart, .detaylar = QList<TblSiparisDetay> { satir(2, 80, 10, 5, 0, 20) } });
    app.showPage(page);
    QTRY_COMPARE(int(page->satirlar().size()), 1);
    // "Geçmiş Fiyatlar" reprices only where the price key unlocks the price.
    Static::yetkiler()["IslemYetkileri"] = JsonObject { { "FaturaFiyatDegistirebilsin", false } };
    VERIFY_FLOW_ENDS(page->satirIslemi(0, 3));
    QCOMPARE(page->satirlar()[0].birimFiyat, 80.0);
    Static::yetkiler()["IslemYetkileri"] = JsonObject {};
    VERIFY_FLOW_ENDS(page->satirIslemi(0, 3));
    const TblSiparisDetay &l = page->satirlar()[0];
    QCOMPARE(l.birimFiyat, 50.0);
    QCOMPARE(l.toplam, 100.0);
    // The line keeps its rates and is worked out again: 2 × 50 = 100, less 10 % is 90, less 5 % of
    // that is 85.5. The discount is 14.5, VAT of 20 % on 85.5 is 17.1, and the total is 102.6.
    // Adding the two rates to 15 % would give 15 instead.
    QVERIFY(qFuzzyCompare(l.indirimToplam, 14.5));
    QVERIFY(qFuzzyCompare(l.kdvTutari, 17.1));
    QVERIFY(qFuzzyCompare(l.netToplam, 102.6));
}

// Entries 1, 2 and 4 of a line's menu open the stock areas' screens for the line's stock.
void TestBelgeEkran::lineMenuOpens_data()
{
    // "acilan" is the name of the hook followed by the arguments it must receive, written as one
    // string. "modal" tells whether the screen opens over the page as a modal route.
    QTest::addColumn<QString>("giris");
    QTest::addColumn<QString>("acilan");
    QTest::addColumn<bool>("modal");
    QTest::newRow("1") << u"Stok Detayları"_s << u"stokEkleGuncelle 4 Türk Kahvesi 100 g"_s << false;
    QTest::newRow("2") << u"Tanımlı Fiyatlar"_s << u"fiyatlar 4 STK0004 Türk Kahvesi 100 g true 0"_s << false;
    QTest::newRow("4") << u"Depo Durumları"_s << u"stokDepoDurumlari 4 STK0004 Türk Kahvesi 100 g"_s << true;
}

void TestBelgeEkran::lineMenuOpens()
{
    QFETCH(QString, giris);
    QFETCH(QString, acilan);
    QFETCH(bool, modal);
    AppFixture app({ .demoFirm = true });
    QString istenen;
    QPointer<QLabel> ekran;
    // Stands in for the opened screen: notes the call and returns a label that the opener shows.
    // The label is tracked by a QPointer because it goes away with its route when the test pops
    // it.
    auto ekranAc = [&](const QString &ne) {
        istenen = ne;
        ekran = new QLabel(ne);
        return ekran.data();
    };
    auto kartMetni = [](const Json &kart) -> QString {
        return QString::number(Api::integer(kart, "stokId").value_or(0)) + u" "_s + Api::text(kart, "kod") + u" "_s
            + Api::text(kart, "aciklama");
    };
    Openers::slots().stokEkleGuncelle = [&](qint64 id, std::optional<QString> baslik, std::optional<QString>, std::optional<double>) {
        return ekranAc(u"stokEkleGuncelle %1 %2"_s.arg(id).arg(baslik.value_or(u"-"_s)));
    };
    Openers::slots().fiyatlar = [&](std::optional<Json> stok, bool appBar, int mod) {
        return ekranAc(u"fiyatlar "_s + (stok ? kartMetni(*stok) : u"-"_s) + (appBar ? u" true "_s : u" false "_s) + QString::number(mod));
    };
    Openers::slots().stokDepoDurumlari = [&](Json kart) { return ekranAc(u"stokDepoDurumlari "_s + kartMetni(kart)); };
    TblCariKart kart;
    kart.id = 2;
    auto *page = new FaturaEkle(-1, 8, -1, 2, {}, { .cari = kart, .detaylar = QList<TblSiparisDetay> { satir(2, 80, 0, 0, 0, 20) } });
    app.showPage(page);
    QTRY_COMPARE(int(page->satirlar().size()), 1);
    // The card's leading "more" button opens the menu.
    QListView *liste = page->satirListesi();
    const QRect r = liste->visualRect(page->satirModeli()->index(0));
    // The button is painted on the card and is no widget to look up, so the click goes to a point
    // 26 pixels from the card's left edge at half its height. Moving the button in the card's
    // layout means changing this offset.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 26, r.center().y()));
    Route *menu = app.waitForTop([](Route *t) { return !t->findChildren<NuvActionTile *>().isEmpty(); });
    QVERIFY(menu);
    QVERIFY(menu->pressButton(giris));
    // The label may sit inside a wrapper, so the route is recognised by containing it. Requiring
    // content other than the page rules out the page's own route.
    Route *sayfa = app.waitForTop([&](Route *t) { return ekran && t->content() != page && t->isAncestorOf(ekran); });
    QVERIFY(sayfa);
    QCOMPARE(istenen, acilan);
    QCOMPARE(sayfa->kind() == Route::Kind::Modal, modal);
    sayfa->pop();
    QVERIFY(app.waitForTop([&](Route *t) { return t->content() == page; }));
    // These entries only show something: after returning, the line's price is the 80 it started
    // with.
    QCOMPARE(page->satirlar()[0].birimFiyat, 80.0);
}

// The search row's camera reads a barcode and searches the stock with it.
void TestBelgeEkran::cameraBarcode_data()
{
    // The warning is compared with the whole last snack bar, title and text. An empty one means
    // that the row makes no statement about snack bars.
    QTest::addColumn<QString>("barkod"); // empty: the scanner is left without a code
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<QString>("uyari");
    QTest::newRow("a stock's barcode") << u"8690000000042"_s << 1 << QString();
    QTest::newRow("an unknown code") << u"0000000000000"_s << 0 << u"Uyarı / Ürün bulunamadı"_s;
    QTest::newRow("left") << QString() << 0 << QString();
}

void TestBelgeEkran::cameraBarcode()
{
    QFETCH(QString, barkod);
    QFETCH(int, satirlar);
    QFETCH(QString, uyari);
    // The provider is handed over, so a plain pointer is kept first to reach the camera later. It
    // is installed before the fixture is built, so the application uses this feed from the start.
    auto provider = std::make_unique<platform::FeedCameraProvider>();
    platform::FeedCameraProvider *kameralar = provider.get();
    platform::setCameraProvider(std::move(provider));
    AppFixture app({ .demoFirm = true });
    auto *page = belgeAc(app, 8, 1, 2);
    QVERIFY(page);
    auto *kamera = page->aramaAlani()->findChild<QAction *>(u"barkodOkut"_s);
    QVERIFY(kamera);
    kamera->trigger();
    auto *tarayici = topContent<BarcodeScannerPage>(app);
    QVERIFY(tarayici);
    // The frame can be fed only to a running camera. The number of searches so far is taken after
    // this point, so the checks count what the scan itself causes.
    QVERIFY(waitUntil([&] { return kameralar->last() != nullptr && kameralar->last()->isActive(); }));
    const int aramalar = app.service().requests(u"/Stok/StokListele"_s).size();
    if (barkod.isEmpty()) {
        QTest::mouseClick(tarayici->backButton(), Qt::LeftButton);
    } else {
        // The scanner takes codes only once this timer has fired. The interval is cut to 0 to save
        // the wait, and the frame is held back until acceptsCodes() says yes, as one sent earlier
        // could be passed over.
        tarayici->acceptTimer()->setInterval(0);
        tarayici->acceptTimer()->start();
        QVERIFY(waitUntil([&] { return tarayici->acceptsCodes(); }));
        QVERIFY(kameralar->last()->feed(barcodeFrame({ { ZXing::BarcodeFormat::Code128, barkod } })));
    }
    QVERIFY(app.waitForTop([&](Route *t) { return t->content() == page; }));
    if (barkod.isEmpty()) {
        // Leaving the scanner must also stop the camera, not just close the page, and must not
        // start a search.
        QVERIFY(waitUntil([&] { return !kameralar->last() || !kameralar->last()->isActive(); }));
        QCOMPARE(app.service().requests(u"/Stok/StokListele"_s).size(), aramalar);
    } else {
        QVERIFY(waitUntil([&] { return app.service().requests(u"/Stok/StokListele"_s).size() == aramalar + 1; }));
        QCOMPARE(Api::text(lastJson(app, u"/Stok/StokListele"_s), "aranan"), barkod);
        // The box must end up empty for the unknown code too. This differs from a typed search,
        // where the text stays for correction.
        QVERIFY(waitUntil([&] { return int(page->satirlar().size()) == satirlar && page->aramaAlani()->text().isEmpty(); }));
    }
    if (satirlar)
        QCOMPARE(page->satirlar()[0].stokId, std::optional<qint64>(4));
    if (!uyari.isEmpty())
        QTRY_COMPARE(app.lastSnack(), uyari);
}

// The drawer's "Tarih" and "Depo" rows open the date picker and the warehouse picker; the save
// carries what was picked.
void TestBelgeEkran::drawerPickers()
{
    AppFixture app({ .demoFirm = true });
    auto *page = belgeAc(app, 8, 1, 2);
    QVERIFY(page);
    stokEkle(page, u"STK0005"_s);
    VERIFY_FLOW_ENDS(page->kaydetAc());
    QVERIFY(page->cekmece()->isOpen());

    // The tile is clicked as a user would, which also proves that the row is wired to its picker
    // and not just labelled.
    QTest::mouseClick(page->cekmece()->content()->findChild<QWidget *>(u"tarih"_s), Qt::LeftButton);
    Route *picker = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    auto *takvim = picker->findChild<QCalendarWidget *>(u"datePicker"_s);
    QCOMPARE(takvim->selectedDate(), QDate::currentDate());
    takvim->setSelectedDate(QDate(2026, 11, 2));
    QVERIFY(picker->pressButton(u"Seç"_s));
    // The choice reaches the tile after the picker's route has closed, so the value is polled for.
    QTRY_COMPARE(deger(page->cekmece()->content(), u"tarih"_s), u"02.11.2026"_s);

    QTest::mouseClick(page->cekmece()->content()->findChild<QWidget *>(u"depo"_s), Qt::LeftButton);
    auto *depolar = topContent<ListPage>(app);
    QVERIFY(depolar && depolar->objectName() == u"Depolar"_s);
    QVERIFY(loaded(depolar));
    QVERIFY(tapRowWithId(depolar, 3));
    QTRY_COMPARE(deger(page->cekmece()->content(), u"depo"_s), u"İzmir Depo"_s);

    VERIFY_FLOW_ENDS(page->kaydet());
    const Json govde = lastJson(app, u"/Belge/FaturaOlustur"_s);
    const Json *baslik = json::member(govde, "fisBaslik");
    QVERIFY(baslik);
    QCOMPARE(json::intOf(*json::member(*baslik, "depoId")), std::optional<qint64>(3));
    // A picked day is sent as midnight. The comparison stops after 19 characters, the length of
    // date and time to the second, so a fraction or offset behind it makes no difference.
    QCOMPARE(json::stringOr(*baslik, "tarih").left(19), u"2026-11-02T00:00:00"_s);
}

void TestBelgeEkran::costsAndBulkDiscount()
{
    AppFixture app({ .demoFirm = true });
    TblCariKart kart;
    kart.id = 2;
    // Three lines of the same stock at 10, 20 and 40. Their plain mean is 70 / 3 = 23.33, which no
    // single line has, so the cost page must really combine them.
    TblSiparisDetay a = satir(1, 10, 0, 0, 0, 20), b = satir(1, 20, 0, 0, 0, 20), c = satir(1, 40, 0, 0, 0, 20);
    auto *page = new FaturaEkle(-1, 8, -1, 2, {}, { .cari = kart, .detaylar = QList<TblSiparisDetay> { a, b, c } });
    app.showPage(page);
    QTRY_COMPARE(int(page->satirlar().size()), 3);
    // One stock on three lines goes to the costs with the plain mean of their prices.
    page->maliyetleriAc();
    auto *maliyet = topContent<StokMaliyetSayfasi>(app);
    QVERIFY(maliyet);
    QTRY_VERIFY(!maliyet->maliyetler().empty());
    QCOMPARE(QString::number(Api::number(maliyet->maliyetler().at(0), "fisSatisFiyati").value_or(0), 'f', 2), u"23.33"_s);
    maliyet->closePage();
    // Without the third discount right the bulk discount does not open and changes nothing.
    Static::yetkiler()["IslemYetkileri"] = JsonObject { { "Iskonto3Uygulayabilsin", false } };
    // One missing right of the three is enough. The flow ends by itself without a dialog, and the
    // page is still on top with its rates untouched.
    VERIFY_FLOW_ENDS(page->topluIskontoUygula());
    QCOMPARE(page->satirlar()[0].indirim1, 0.0);
    QVERIFY(app.top()->content() == page);
    // With the three rights the dialog's rates reach every line, numbers and prices kept.
    Static::yetkiler()["IslemYetkileri"] = JsonObject {};
    auto toplu = page->topluIskontoUygula();
    Route *r = app.waitForTitle(u"TOPLU İNDİRİM"_s);
    auto *dialog = r ? qobject_cast<TopluIndirimDialog *>(r->content()) : nullptr;
    QVERIFY(dialog);
    // Fills in the first rate and leaves the other two as they are.
    QTest::keyClicks(dialog->alan(0), u"10"_s);
    QTest::mouseClick(dialog->uygulaButonu(), Qt::LeftButton);
    VERIFY_FLOW_ENDS(std::move(toplu));
    QCOMPARE(app.lastSnack(), u"Başarılı / Toplu indirim uygulandı."_s);
    QCOMPARE(int(page->satirlar().size()), 3);
    for (int i = 0; i < 3; ++i) {
        const TblSiparisDetay &l = page->satirlar()[i];
        QCOMPARE(l.satirNo, std::optional<qint64>(1)); // as the lines came
        QCOMPARE(l.indirim1, 10.0);
        // At 10 % off and 20 % VAT the three totals are 10.80, 21.60 and 43.20, so each line is
        // worked out from its own price.
        QVERIFY(qFuzzyCompare(l.netToplam, l.birimFiyat * 0.9 * 1.2));
    }
}

// ---- orders ----

void TestBelgeEkran::orderEntry()
{
    AppFixture app({ .demoFirm = true });
    stokSecici({ { 4, 1 }, { 5, 1 } }, app.service());
    app.service().answer(u"/Stok/StokFiyatGetir"_s, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":{"fiyat":1234.5,"kdvDahil":0}})")));
    // Kind 1 is a purchase order, which fixes the title, the price type 1 and the module number 1
    // checked below. The account is given as 7, so no picker is needed.
    auto *page = new SiparisEkle(0, 1, 7);
    const QPointer<QWidget> kapanan(page); // the page closes once saved, and its route deletes it
    app.showPage(page);
    QTRY_COMPARE(page->cariId(), 7);
    QCOMPARE(page->title(), u"Alış Siparişi"_s);
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(int(page->satirlar().size()), 2);
    // Unlike the document entry screen, the order screen adds lines at the end: stock 4, picked
    // first, stays first.
    QCOMPARE(page->satirlar()[0].stokId, std::optional<qint64>(4)); // appended in the picker's order
    QCOMPARE(page->satirlar()[1].satirNo, std::optional<qint64>(2));
    const Json fiyatIstegi = lastJson(app, u"/Stok/StokFiyatGetir"_s);
    QCOMPARE(json::intOf(*json::member(fiyatIstegi, "fiyatTipi")), std::optional<qint64>(1));
    // The quantity as it is, the price with two decimals, each unit on the line of its number.
    const TblSiparisDetay &ilk = page->satirlar()[0];
    QCOMPARE(ilk.birimFiyat, 1234.5);
    // The quantity has no decimals here ("1"), where the document screen's card writes "2,00". The
    // price is grouped with a point, unlike in the editor's field.
    QCOMPARE(page->satirListesi()->kartMetni(0).altSatirlar.last(),
        u"1\u00a0"_s + ilk.birimAdi.value_or(u"adet"_s) + u" × 1.234,50\u00a0₺"_s);
    QVERIFY(trackedAddedWithoutSerial(page, app.service()));
    VERIFY_FLOW_ENDS(page->kaydetAc());
    const Json no = lastJson(app, u"/Tanimlar/FisNoGetir"_s);
    QCOMPARE(json::intOf(*json::member(no, "tur")), std::optional<qint64>(7));
    QCOMPARE(json::intOf(*json::member(no, "modulNo")), std::optional<qint64>(1));
    VERIFY_FLOW_ENDS(page->kaydet());
    const Json kayit = lastJson(app, u"/Belge/SiparisOlustur"_s);
    const Json *baslik = json::member(kayit, "fisBaslik");
    // A new order carries status 0 in its header, in contrast to the null that invoices and
    // dispatch notes send.
    QCOMPARE(json::intOf(*json::member(*baslik, "durum")), std::optional<qint64>(0));
    QCOMPARE(json::intOf(*json::member(*baslik, "cariId")), std::optional<qint64>(7));
    QCOMPARE(app.lastSnack(), u"Başarılı / Sipariş başarıyla kaydedildi"_s);
    QTRY_VERIFY(!kapanan || !kapanan->isVisible());
}

void TestBelgeEkran::shipment_data()
{
    // "turu" is the order's kind, "belgeTur" the document to make from it: 2 an invoice, 1 a
    // dispatch note. "seri" and "modul" are what the new document's number must be asked with, so
    // a sales order of kind 2 asks for module 8 and not for its own 2.
    QTest::addColumn<int>("turu");
    QTest::addColumn<int>("belgeTur");
    QTest::addColumn<int>("seri");
    QTest::addColumn<int>("modul");
    QTest::addColumn<QString>("basari");
    QTest::newRow("sales order as invoice") << 2 << 2 << 1 << 8 << u"Fatura başarıyla oluşturuldu"_s;
    QTest::newRow("purchase order as note") << 1 << 1 << 8 << 1 << u"İrsaliye başarıyla oluşturuldu"_s;
}

void TestBelgeEkran::shipment()
{
    QFETCH(int, turu);
    QFETCH(int, belgeTur);
    QFETCH(int, seri);
    QFETCH(int, modul);
    QFETCH(QString, basari);
    AppFixture app({ .demoFirm = true });
    qint64 id = 0;
    QString fisNo;
    // Takes the first stored order of the row's kind. Its number is kept because the page shows it
    // in the title.
    for (const Json &b : app.service().store().rows(u"Belge"_s)) {
        if (servis::intIn(b, "islemTur") == 3 && servis::intIn(b, "fisTur") == turu) {
            id = servis::rowId(b.as_object());
            fisNo = servis::textIn(b.as_object(), "fisNo");
            break;
        }
    }
    auto *page = new SiparisSevkIslemi(id, turu, -1, belgeTur, fisNo);
    const QPointer<QWidget> kapanan(page); // the page closes once saved, and its route deletes it
    app.showPage(page);
    QTRY_VERIFY(page->yuklendi());
    QCOMPARE(page->title(), (belgeTur == 2 ? u"Fatura"_s : u"İrsaliye"_s) + u" Oluştur | ("_s + fisNo + u")"_s);
    QVERIFY(page->fisNo().isEmpty()); // the new document gets its own number
    QVERIFY(!page->satirlar().isEmpty());
    QVERIFY(trackedAddedWithoutSerial(page, app.service()));
    VERIFY_FLOW_ENDS(page->kaydetAc());
    const Json no = lastJson(app, u"/Tanimlar/FisNoGetir"_s);
    QCOMPARE(json::intOf(*json::member(no, "tur")), std::optional<qint64>(seri));
    QCOMPARE(json::intOf(*json::member(no, "modulNo")), std::optional<qint64>(modul));
    VERIFY_FLOW_ENDS(page->kaydet());
    const servis::Request r = app.service().lastRequest(u"/Belge/SiparistenBelgeOlustur"_s);
    // The target kind travels in the query while the body still describes the order, with the
    // order's own id and kind. Sending the new document's kind in the body would make the service
    // look at the wrong thing.
    QCOMPARE(r.query, u"belgeTur="_s + QString::number(belgeTur));
    const Json govde = r.json();
    QCOMPARE(json::intOf(*json::member(*json::member(govde, "fisBaslik"), "id")), std::optional<qint64>(id));
    QCOMPARE(json::intOf(*json::member(*json::member(govde, "fisBaslik"), "fisTur")), std::optional<qint64>(turu));
    QCOMPARE(app.lastSnack(), u"Başarılı / "_s + basari);
    QTRY_VERIFY(!kapanan || !kapanan->isVisible());
    // The last check reads the stored order itself: a successful shipment marks it as shipped, so
    // the effect reaches beyond the page's message.
    QCOMPARE(servis::textIn(*app.service().store().get(u"Belge"_s, id), "sevkDurumu"), u"Sevkedildi"_s);
}

void TestBelgeEkran::shipmentRefused()
{
    AppFixture app({ .demoFirm = true });
    // A result code of 5 with neither message nor object. With no text from the service to show,
    // the page falls back to its own.
    app.service().answer(u"/Belge/SiparistenBelgeOlustur"_s, *json::parse(QByteArray(R"({"resultCode":5})")));
    qint64 id = 0;
    for (const Json &b : app.service().store().rows(u"Belge"_s)) {
        if (servis::intIn(b, "islemTur") == 3)
            id = servis::rowId(b.as_object());
    }
    auto *page = new SiparisSevkIslemi(id, 2, -1, 1, u"X"_s);
    app.showPage(page);
    QTRY_VERIFY(page->yuklendi());
    auto kaydet = page->kaydet();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Kayıt yapılamadı"_s);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kaydet));
    // A refused shipment keeps the page open, so the lines the user has adjusted are not lost.
    QVERIFY(page->isVisible());
}

// A page whose document did not load has an empty header and no lines. Saving that would overwrite
// or ship a document with nothing in it, so kaydet() must end without posting.
void TestBelgeEkran::failedLoadNeverSaves()
{
    AppFixture app({ .demoFirm = true });
    app.service().fail(u"/Belge/SiparisveDetaylari"_s, servis::Reply::error(500, "down"), 10);
    app.service().fail(u"/Belge/FaturaveDetaylari"_s, servis::Reply::error(500, "down"), 10);
    auto *sevk = new SiparisSevkIslemi(1, 2, -1, 2, u"X"_s);
    app.showPage(sevk);
    QTRY_VERIFY(!app.service().requests(u"/Belge/SiparisveDetaylari"_s).isEmpty());
    // The load failure's warning is acknowledged if it appears. It is not required here; the test
    // is about what the save does afterwards.
    if (app.waitForTitle(u"Uyarı"_s))
        app.press(u"Tamam"_s);
    // The flow must come to its end, not merely stay silent. That makes the empty request lists at
    // the bottom conclusive, as no save is still under way.
    VERIFY_FLOW_ENDS(sevk->kaydet());
    auto *fatura = new FaturaEkle(3, 8, -1, 2);
    app.showPage(fatura);
    QTRY_VERIFY(!app.service().requests(u"/Belge/FaturaveDetaylari"_s).isEmpty());
    if (app.waitForTitle(u"Uyarı"_s))
        app.press(u"Tamam"_s);
    VERIFY_FLOW_ENDS(fatura->kaydet());
    QVERIFY(app.service().requests(u"/Belge/SiparistenBelgeOlustur"_s).isEmpty());
    QVERIFY(app.service().requests(u"/Belge/FaturaOlustur"_s).isEmpty());
}

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestBelgeEkran)
#include "tst_belge_ekran.moc"
