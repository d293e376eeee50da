/*
 * Drives the account statement page and the movement/voucher list against a demo service, and
 * checks what they show, send and print. A page test builds an AppFixture, shows the page, waits
 * until its asynchronous load has arrived, then acts on the page and compares rows, label texts
 * and the requests the service recorded. Balance arithmetic and the printout's HTML are checked
 * through static functions, with no fixture. What a page reads when it is built or when it prints,
 * such as the stored view or the print facility, has to be in place before that step.
 */
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/pim.input.h"
#include "library/components/yapim.asamasinda.page.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/cari/cari.hareket/cari.ekstre.h"
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"
#include "platform/doubles.dialogs.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/waits.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// Makes one movement as the service would send it. A zero giris lowers the running balance by
// tutar and a non-zero one raises it; borc and alacak are separate columns that most balance cases
// leave at 0.
Json row(std::optional<const char *> tarih, int giris, double tutar, double borc = 0, double alacak = 0)
{
    JsonObject r;
    // Without a date the key is left out altogether rather than set to null, so the sorting case
    // meets a row that has no "tarih" member.
    if (tarih)
        r["tarih"] = *tarih;
    r["girisCikisTur"] = giris;
    r["tutar"] = tutar;
    r["borc"] = borc;
    r["alacak"] = alacak;
    return r;
}

// The fallback -999 is a balance no case expects, so a row whose BAKIYE is not a number fails the
// comparison instead of passing as 0.
double bakiyeOf(const Json &r)
{
    return json::numberOf(r.at("BAKIYE")).value_or(-999);
}

// Fills the company settings that the printout's head is made from. Address, district and phone
// stay empty and the logo null, which lets the printout cases assert that no "Tel: " and no image
// tag appear; the tax office is fixed, so only title, city and tax number vary.
void firmaAyarla(const QString &unvan, const QString &sehir, const QString &vkn)
{
    // Bound by reference because the writes must reach the shared settings; a copy would leave the
    // printout with the old values.
    JsonObject &a = Static::genelAyarlar();
    a["FirmaUnvan"] = json::fromQString(unvan);
    a["FirmaAdres"] = "";
    a["FirmaIlce"] = "";
    a["FirmaSehir"] = json::fromQString(sehir);
    a["FirmaTel"] = "";
    a["FirmaVergiNo"] = json::fromQString(vkn);
    a["FirmaVergiDairesi"] = "Kadıköy";
    a["FirmaLogo"] = nullptr;
}

// A print facility that keeps what it was given, in place of the real one.
platform::RecordingPrinting *kayitliYazici()
{
    auto printing = std::make_unique<platform::RecordingPrinting>();
    // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. Ownership
    // goes to the platform layer, so the pointer is good only while this facility stays installed.
    auto *printer = printing.get();
    platform::setPrinting(std::move(printing));
    return printer;
}

// The statement of the demo's account 2 (four movements), shown and loaded.
CariEkstre *egeEkstresi(AppFixture &app)
{
    auto *page = new CariEkstre(2, u"Ege Tarım Ürünleri Ltd. Şti."_s);
    app.showPage(page);
    // Gives null when four rows have not come in time, so a caller checks the result with QVERIFY
    // before using it; a QVERIFY in here could not end the calling test.
    return waitUntil([&] { return page->rows().size() == 4; }) ? page : nullptr;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data fills the table for the test of the same name, which then runs once per
// row, so the two names must stay in step.
class TestCariEkstre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void runningBalance_data();
    void runningBalance();
    void statementFromService();
    void searchKeepsWholeBalances();
    void overflowingBalanceRefused();
    void mobileViewFlag();
    void emptyStatement();
    void invoiceDetailsFetchedOnce();
    void rowTapOpensSource_data();
    void rowTapOpensSource();
    void printoutHtml_data();
    void printoutHtml();
    void printoutPostsFoldedHtmlAndPrints();
    void printoutDoublePressSendsOnce();
    void movementsFirstBody_data();
    void movementsFirstBody();
    void movementsFiltersAndFooter();
    void presetRanges_data();
    void presetRanges();
    void voucherRowActions();
};

void TestCariEkstre::init()
{
    // Qt Test calls init() before each test function and each data row. The settings that
    // firmaAyarla() writes are static, so without this reset one case's company would still be
    // there in the next.
    Static::resetToInitial();
}

void TestCariEkstre::runningBalance_data()
{
    // An empty "balances" list means the statement is refused; the test derives the expected
    // return value from it. The column types and their order must match what each row streams in
    // and what the test fetches.
    QTest::addColumn<JsonArray>("rows");
    QTest::addColumn<QList<double>>("balances");
    QTest::addColumn<QStringList>("dates");
    // Direction 0 subtracts and 1 adds, starting from zero: 0 - 100 = -100, then -100 + 250 = 150.
    QTest::newRow("credit then debit") << JsonArray { row("2025-01-05T10:00:00", 0, 100), row("2025-01-06T09:00:00", 1, 250) }
                                       << QList<double> { -100, 150 }
                                       << QStringList { u"2025-01-05T10:00:00"_s, u"2025-01-06T09:00:00"_s };
    // The input is out of order on purpose. By date the sum runs 20, 20 - 5 = 15, 15 + 50 = 65;
    // summed as given it would run 50, 70, 65, so the first two balances reveal a missing sort.
    QTest::newRow("sorted by date first") << JsonArray { row("2025-03-01T00:00:00", 1, 50), row("2025-01-01T00:00:00", 1, 20),
        row("2025-02-01T00:00:00", 0, 5) } << QList<double> { 20, 15, 65 }
                                          << QStringList { u"2025-01-01T00:00:00"_s, u"2025-02-01T00:00:00"_s,
                                                 u"2025-03-01T00:00:00"_s };
    // The two undated rows also keep their input order: 0 + 3 = 3, then 3 + 0 = 3, then 3 + 10 =
    // 13. Swapped, they would give 0, 3, 13.
    QTest::newRow("no date sorts first, missing amount is 0")
        << JsonArray { row("2025-01-05T10:00:00", 1, 10), row(std::nullopt, 1, 3), JsonObject { { "girisCikisTur", 1 } } }
        << QList<double> { 3, 3, 13 } << QStringList { QString(), QString(), u"2025-01-05T10:00:00"_s };
    QTest::newRow("any non-zero direction adds")
        << JsonArray { row("2025-01-01T00:00:00", 2, 40) } << QList<double> { 40 } << QStringList { u"2025-01-01T00:00:00"_s };
    // No balance past a double's range: the statement is refused, no row kept.
    QTest::newRow("a balance that overflows is refused")
        << JsonArray { row("2025-01-01T00:00:00", 1, 1.7e308), row("2025-01-02T00:00:00", 1, 1.7e308) } << QList<double> {}
        << QStringList {};
    // The second row would bring the sum to -3.4e308, below the lowest finite double of about
    // -1.8e308. The small third row shows that a later ordinary amount does not rescue the
    // statement.
    QTest::newRow("an overflow below zero too") << JsonArray { row("2025-01-01T00:00:00", 0, 1.7e308),
        row("2025-01-02T00:00:00", 0, 1.7e308), row("2025-01-03T00:00:00", 1, 5) }
                                                << QList<double> {} << QStringList {};
}

void TestCariEkstre::runningBalance()
{
    QFETCH(JsonArray, rows);
    QFETCH(QList<double>, balances);
    QFETCH(QStringList, dates);
    // The function sorts and fills in BAKIYE in the array passed to it, and returns false on
    // refusal. Because an empty list stands for refusal, this table cannot express an empty
    // statement that succeeds.
    QCOMPARE(CariEkstre::siralaVeBakiyeHesapla(rows), !balances.isEmpty());
    // Compared before the loop, which indexes rows by the expected count: too few rows would be
    // read out of bounds and extra ones would go unnoticed. For a refused statement this is also
    // the check that the array was emptied.
    QCOMPARE(int(rows.size()), balances.size());
    for (int i = 0; i < balances.size(); ++i) {
        QCOMPARE(bakiyeOf(rows[size_t(i)]), balances[i]);
        QCOMPARE(json::stringOr(rows[size_t(i)], "tarih"), dates[i]);
    }
}

void TestCariEkstre::statementFromService()
{
    // A fixture with the demo firm supplies the accounts and movements the expected amounts rest
    // on, so a change to that demo data changes the numbers here.
    AppFixture app({ .demoFirm = true });
    auto *page = new CariEkstre(1, u"Anadolu Gıda Dağıtım A.Ş."_s);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    // The raw body is compared, so the order of the keys and the number type of cariId are fixed
    // as well as the values.
    QCOMPARE(
        QString::fromUtf8(app.service().lastRequest(u"/CariKart/CariHareket"_s).body), u"{\"aranan\":\"\",\"cariId\":1}"_s);
    QCOMPARE(app.overlayCount(), 0);
    // Two invoices and two payments; the last running balance is the account's balance.
    QCOMPARE(page->rows().size(), size_t(4));
    // 52450.75 - 34000.00 = 18450.75, the debit total less the credit total checked just below.
    QCOMPARE(page->sonBakiye(), 52450.75 - 34000.0);
    QCOMPARE(page->toplamBorc(), 52450.75);
    QCOMPARE(page->toplamAlacak(), 34000.0);
    QCOMPARE(page->table()->rows().size(), size_t(4));

    // A voucher posted through the service joins the statement at its date.
    JsonObject fis;
    // Saved under id 0 as a new record; voucherRowActions() reads the id the store assigns from
    // the object that save() returns.
    fis["id"] = 0;
    fis["cariId"] = 1;
    fis["fisTur"] = 2;
    fis["modulId"] = 0;
    // A date far ahead sorts the voucher last, which is why rows().back() and the final balance
    // can be used to check it.
    fis["tarih"] = "2099-01-01T00:00:00";
    fis["fisNo"] = "CHF000000001";
    fis["tutar"] = 450.75;
    // Direction 0 makes it a credit, so the final balance drops by 450.75, from 18450.75 to
    // 18000.00.
    fis["girisCikisTur"] = 0;
    app.service().store().save(u"CariHesapFisi"_s, fis);
    // The store changes without the page knowing. Only a finished reload brings the fifth row in,
    // so the flow has to end before the rows are read.
    VERIFY_FLOW_ENDS(page->reload());
    QCOMPARE(page->rows().size(), size_t(5));
    QCOMPARE(json::stringOr(page->rows().back(), "fisTurAciklama"), u"Alacak Dekontu (-)"_s);
    QCOMPARE(page->sonBakiye(), 52450.75 - 34000.0 - 450.75);
}

// A search chooses the rows; their balances, the final balance and the printout stay those of the
// whole statement.
void TestCariEkstre::searchKeepsWholeBalances()
{
    AppFixture app({ .demoFirm = true });
    // Installed before the PDF button is pressed, so that the printout lands in this recorder.
    platform::RecordingPrinting *printer = kayitliYazici();
    CariEkstre *page = egeEkstresi(app);
    QVERIFY(page);
    // Balances of the full statement by voucher number, kept before the search replaces the rows.
    // The later lookup relies on each number occurring once.
    QHash<QString, double> butun;
    for (const Json &r : page->rows())
        butun.insert(json::stringOr(r, "fisNo"), bakiyeOf(r));
    const double son = page->sonBakiye();
    QCOMPARE(son, -7250.0);

    page->setSearchText(u"KAS"_s);
    VERIFY_FLOW_ENDS(page->reload());
    // Index 0 is the request of the first load, so index 1 is the one the search caused.
    QCOMPARE(json::stringOr(app.service().requests(u"/CariKart/CariHareket"_s).at(1).json(), "aranan"), u"KAS"_s);
    QCOMPARE(page->rows().size(), size_t(1));
    const QString fisNo = json::stringOr(page->rows().front(), "fisNo");
    QVERIFY(fisNo.startsWith(u"KAS"_s));
    // Had the balance been summed again over the single row found, it would equal that row's own
    // amount; it must be the figure the row had among all four.
    QCOMPARE(bakiyeOf(page->rows().front()), butun.value(fisNo));
    QCOMPARE(page->sonBakiye(), son);
    QCOMPARE(page->table()->rows().size(), size_t(1));

    page->table()->toolbar()->pdfButton()->click();
    QVERIFY(waitUntil([&] { return printer->printed.size() == 1; }));
    // The list now shows one row, yet the printed total is still the whole statement's -7.250,00.
    // A balance below zero is labelled "Alacak" and coloured red.
    const QString html = json::stringOr(app.service().lastRequest(u"/Belge/PdfOlusturV2"_s).json(), "html");
    QVERIFY2(html.contains(u"<span>Son Bakiye (Alacak)</span><span style=\"color:#dc2626;margin-left:24px;\">-7.250,00</span>"_s),
        qPrintable(html));
    QVERIFY(html.contains(u"font-weight:600;\">"_s + Ortak::formatMoney(butun.value(fisNo)) + u"</td>"_s));
}

// Two movements of 1.7e308: the balance has no value; the statement says so and shows no row.
void TestCariEkstre::overflowingBalanceRefused()
{
    AppFixture app({ .demoFirm = true });
    JsonArray rows { row("2025-01-01T00:00:00", 1, 1.7e308, 1.7e308), row("2025-01-02T00:00:00", 1, 1.7e308, 1.7e308) };
    // The reply itself reports success, so the refusal comes from the page's own addition: 1.7e308
    // + 1.7e308 is beyond the largest double of about 1.8e308.
    app.service().answer(u"/CariKart/CariHareket"_s, Json(JsonObject { { "resultCode", 0 }, { "resultObject", rows } }));
    auto *page = new CariEkstre(2, u"Ege"_s);
    app.showPage(page);
    Route *alert = app.waitForTitle(u"Hata"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Ekstre gösterilemiyor: tutarların toplamı hesaplanamayacak kadar büyük."_s);
    QVERIFY(alert->pressButton(u"Tamam"_s));
    // The load goes on only after the alert is closed, hence the wait for answered() before
    // looking at the rows.
    QVERIFY(waitUntil([&] { return page->answered(); }));
    QVERIFY(page->rows().empty());
    // A refused statement reports 0 as its final balance, not infinity or the first row's partial
    // sum.
    QCOMPARE(page->sonBakiye(), 0.0);
}

void TestCariEkstre::mobileViewFlag()
{
    AppFixture app({ .demoFirm = true });
    // Storage has to be ready before the flag is written, and the flag written before the page is
    // built, because the page takes its view from it.
    VERIFY_FLOW_ENDS(NuvStorage::ready());
    VERIFY_FLOW_ENDS(NuvStorage::instance().setBool(u"cariEkstreMobilGorunum"_s, true));
    auto *page = new CariEkstre(2, QString());
    app.showPage(page);
    QVERIFY(page->mobilGorunum());
    // With no account name given, the title falls back to the general one.
    QCOMPARE(page->baslik(), u"Cari Ekstre"_s);
    QVERIFY(waitUntil([&] { return !page->rows().empty(); }));
    // Day headers and cards; the summary's balance is the last running balance.
    QVERIFY(
        waitUntil([&] { return page->mobilListe() && !page->mobilListe()->findChildren<QLabel *>(u"kartBakiye"_s).isEmpty(); }));
    const auto balances = page->mobilListe()->findChildren<QLabel *>(u"kartBakiye"_s);
    QCOMPARE(balances.size(), 4);
    QCOMPARE(balances.last()->text(), u"Bkl. -7.250,00 ₺"_s);
    QVERIFY(balances.last()->property("negatif").toBool());
    QCOMPARE(page->ozetBari()->findChild<QLabel *>(u"ozetBakiye"_s)->text(), u"-7.250,00 ₺"_s);
    QCOMPARE(page->ozetBari()->findChild<QLabel *>(u"ozetAlacak"_s)->text(), u"20.000,00 ₺"_s);
    QCOMPARE(page->gorunumButonu()->toolTip(), u"Masaüstü Görünüm"_s);

    // The mobile search edits the search text and lists with it on Enter.
    const qsizetype loads = app.service().requests(u"/CariKart/CariHareket"_s).size();
    auto *edit = page->findChild<PimInput *>(u"ekstreMobilArama"_s)->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, u"FT-1"_s);
    // The search text follows each keystroke; the list is asked for only when Enter is pressed.
    QCOMPARE(page->searchText(), u"FT-1"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariHareket"_s).size() > loads; }));
    QCOMPARE(json::stringOr(app.service().requests(u"/CariKart/CariHareket"_s).at(loads).json(), "aranan"), u"FT-1"_s);

    // The switch stores the view for the next statement.
    page->gorunumButonu()->click();
    QVERIFY(!page->mobilGorunum());
    QVERIFY(!NuvStorage::instance().getBool(u"cariEkstreMobilGorunum"_s));
    // This page is never shown, so the flag must already be right after construction. It was not
    // handed to the fixture either, which is why the test deletes it.
    auto *next = new CariEkstre(2, QString());
    QVERIFY(!next->mobilGorunum());
    delete next;
}

void TestCariEkstre::emptyStatement()
{
    AppFixture app({ .demoFirm = true });
    VERIFY_FLOW_ENDS(NuvStorage::ready());
    VERIFY_FLOW_ENDS(NuvStorage::instance().setBool(u"cariEkstreMobilGorunum"_s, true));
    auto *page = new CariEkstre(10, u"Perakende Müşteri"_s);
    app.showPage(page);
    // Account 10 has no movements, so waiting for rows would only time out; the request and then
    // the "no record" label mark the end of the load.
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariHareket"_s).size() == 1; }));
    QVERIFY(waitUntil([&] { return page->mobilListe() && page->mobilListe()->findChild<QLabel *>(u"kayitYok"_s); }));
    QCOMPARE(page->mobilListe()->findChild<QLabel *>(u"kayitYok"_s)->text(), u"Kayıt bulunamadı"_s);
    QCOMPARE(page->ozetBari()->findChild<QLabel *>(u"ozetBakiye"_s)->text(), u"0,00 ₺"_s);
    // The object name is spelled with "ç". findChild() matches exactly and would give a null
    // pointer for any other spelling.
    QCOMPARE(page->ozetBari()->findChild<QLabel *>(u"ozetBorç"_s)->text(), u"0,00 ₺"_s);
}

void TestCariEkstre::invoiceDetailsFetchedOnce()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariEkstre(4, u"Başkent Market Zinciri"_s);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 4; }));
    // Switching the details on fetches the items of each invoice, so the flow must end before the
    // requests are counted. Two of this account's four movements are invoices.
    VERIFY_FLOW_ENDS(page->faturaDetayToggle());
    QVERIFY(page->faturaDetay());
    QCOMPARE(app.service().requests(u"/Belge/FaturaveDetaylari"_s).size(), 2); // one per invoice
    const JsonArray tablo = page->tabloSatirlari();
    QVERIFY(tablo.size() > 4);
    int items = 0;
    for (const Json &r : tablo) {
        // Item rows carry a "_malzeme" member and exist only among the table's rows. Their modulId
        // of -1 keeps them from opening a document when tapped, as the "item row" case of
        // rowTapOpensSource() checks.
        if (json::member(r, "_malzeme")) {
            ++items;
            QCOMPARE(json::stringOr(r, "fisTurAciklama"), u"↳ Malzeme"_s);
            QCOMPARE(json::intOf(r.at("modulId")), std::optional<qint64>(-1));
            QVERIFY(json::stringOr(r, "aciklama").contains(u"  ×  "_s));
        }
    }
    // Each row is either one of the four movements or an item, so nothing is lost or doubled when
    // the items are put in.
    QCOMPARE(int(tablo.size()), 4 + items);
    // Off and on again: the cache serves; a reload empties it and fetches again.
    VERIFY_FLOW_ENDS(page->faturaDetayToggle());
    QCOMPARE(page->tabloSatirlari().size(), size_t(4));
    VERIFY_FLOW_ENDS(page->faturaDetayToggle());
    QCOMPARE(app.service().requests(u"/Belge/FaturaveDetaylari"_s).size(), 2);
    VERIFY_FLOW_ENDS(page->reload());
    // Two fetches before the reload and two after it make 4. The details stay switched on across
    // the reload, so the item rows come back without another press.
    QCOMPARE(app.service().requests(u"/Belge/FaturaveDetaylari"_s).size(), 4);
    QCOMPARE(int(page->tabloSatirlari().size()), 4 + items);
}

// An empty screen name means the tap must open nothing. The arguments repeat values of the tapped
// row: 77 is its document id and 3 its account id; for an invoice the second argument is the
// document type.
void TestCariEkstre::rowTapOpensSource_data()
{
    QTest::addColumn<int>("modul");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariantList>("args");
    QTest::newRow("invoice") << 1 << u"FaturaIrsaliyeDetay"_s << QVariantList { 77, 1 };
    QTest::newRow("bank") << 2 << u"BankaHareketiEkle"_s << QVariantList { 77, -1, 3, true };
    QTest::newRow("cash") << 3 << u"KasaHareketEkle"_s << QVariantList { 77, -1, 3, true };
    QTest::newRow("voucher") << 0 << QString() << QVariantList {};
    QTest::newRow("item row") << -1 << QString() << QVariantList {};
}

void TestCariEkstre::rowTapOpensSource()
{
    QFETCH(int, modul);
    QFETCH(QString, screen);
    QFETCH(QVariantList, args);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariEkstre(3, u"Karadeniz"_s);
    app.showPage(page);
    JsonObject r;
    r["modulId"] = modul;
    r["belgeId"] = 77;
    r["cariId"] = 3;
    page->rowTap(r);
    if (screen.isEmpty()) {
        // Nothing signals that no page opened, so the test gives a late one 30 ms to appear and
        // then checks that the statement is still on top.
        QTest::qWait(30);
        QCOMPARE(app.top()->content(), page);
        return;
    }
    // Accepts the named screen or the under-construction page standing in for it; the checks below
    // branch on which one came up.
    Route *opened = app.waitForTop([&](Route *t) {
        return qobject_cast<YapimAsamasindaPage *>(t->content()) || t->content()->objectName() == screen;
    });
    QVERIFY(opened);
    QCOMPARE(opened->kind(), Route::Kind::Modal);
    // The document view is built: it opens on the row's document as an invoice.
    if (auto *detay = qobject_cast<FaturaIrsaliyeDetay *>(opened->content())) {
        QCOMPARE(detay->belgeTuru(), args.at(1).toInt());
        QVERIFY(waitUntil([&] { return !app.service().requests(u"/Belge/FaturaveDetaylari"_s).isEmpty(); }));
        QCOMPARE(lastJson(app, u"/Belge/FaturaveDetaylari"_s), Json(JsonObject { { "id", args.at(0).toInt() } }));
        return;
    }
    // The cash and bank vouchers are built: their form opens, view-only.
    if (!qobject_cast<YapimAsamasindaPage *>(opened->content())) {
        // The button must exist and be hidden. isHidden() reads the widget's own flag, whereas
        // isVisible() would also be false merely because a parent is not shown.
        QVERIFY(opened->content()->findChild<QWidget *>(u"kaydetButonu"_s)->isHidden());
        return;
    }
    QCOMPARE(opened->content()->property("bekleyenSayfa").toString(), screen);
    QCOMPARE(opened->content()->property("bekleyenArgumanlar").toList(), args);
}

void TestCariEkstre::printoutHtml_data()
{
    QTest::addColumn<JsonArray>("rows");
    QTest::addColumn<QString>("unvan");
    QTest::addColumn<QString>("vkn");
    QTest::addColumn<QStringList>("contains");
    QTest::addColumn<QStringList>("lacks");
    // Zero is neither above nor below zero: it gets the "Alacak" label, since only a positive
    // balance is "Borç", but the green colour, since only a negative one is red.
    QTest::newRow("empty statement")
        << JsonArray {} << u"Vorl Ticaret"_s << u"1234567890"_s
        << QStringList { u"<span>Son Bakiye (Alacak)</span><span style=\"color:#16a34a;margin-left:24px;\">0,00</span>"_s,
               u"<div class=\"firma-unvan\">Vorl Ticaret</div>"_s,
               u"<div class=\"firma-alt\">VKN: 1234567890  |  Kadıköy</div>"_s, u"<div class=\"firma-alt\">İstanbul</div>"_s,
               u"<tbody></tbody>"_s, u"<div class=\"tarih-str\">05.03.2025 tarihi itibarıyla</div>"_s,
               u"<div class=\"footer\">Bu belge 05.03.2025 tarihinde oluşturulmuştur.</div>"_s }
        << QStringList { u"<img"_s, u"Tel: "_s };
    // Markup characters in each text field must come out as entities. The empty tax number must
    // remove the whole "VKN:" part, not leave a label with nothing after it.
    QTest::newRow("negative balance, escaped texts")
        << JsonArray { JsonObject { { "tarih", "2025-02-03T10:00:00" }, { "fisTurAciklama", "Borç <Dekontu>" },
               { "fisNo", "A&B" }, { "aciklama", "\"tırnak\"" }, { "borc", 0.0 }, { "alacak", 1234.5 }, { "BAKIYE", -1234.5 } } }
        << u"Ali & <Veli>"_s << QString()
        << QStringList { u"<td>03.02.2025</td><td>Borç &lt;Dekontu&gt;</td><td>A&amp;B &nbsp;<span style=\"color:#64748b;\">&quot;tırnak&quot;</span></td>"_s,
               u"<td class=\"sayi\">0,00</td><td class=\"sayi\">1.234,50</td><td class=\"sayi\" style=\"color:#dc2626;font-weight:600;\">-1.234,50</td>"_s,
               u"<span>Son Bakiye (Alacak)</span><span style=\"color:#dc2626;margin-left:24px;\">-1.234,50</span>"_s,
               u"<div class=\"firma-unvan\">Ali &amp; &lt;Veli&gt;</div>"_s }
        << QStringList { u"VKN:"_s, u"<Veli>"_s };
    // The side as the account list shows a balance: above zero "(B)", debit.
    QTest::newRow("positive balance is debit")
        << JsonArray { JsonObject { { "tarih", "2025-02-03T10:00:00" }, { "borc", 250.0 }, { "BAKIYE", 250.0 } } } << u"F"_s
        << QString()
        << QStringList { u"<span>Son Bakiye (Borç)</span><span style=\"color:#16a34a;margin-left:24px;\">250,00</span>"_s }
        << QStringList { u"(Alacak)"_s };
    // A missing date prints as 01.01.1970 and missing amounts as 0,00; the row is kept, with its
    // columns in place.
    QTest::newRow("missing date and amounts")
        << JsonArray { JsonObject { { "fisTurAciklama", "X" } } } << u"F"_s << QString()
        << QStringList { u"<td>01.01.1970</td><td>X</td><td> &nbsp;<span style=\"color:#64748b;\"></span></td><td class=\"sayi\">0,00</td>"_s,
               u"style=\"color:#16a34a;font-weight:600;\">0,00</td>"_s }
        << QStringList {};
}

void TestCariEkstre::printoutHtml()
{
    QFETCH(JsonArray, rows);
    QFETCH(QString, unvan);
    QFETCH(QString, vkn);
    QFETCH(QStringList, contains);
    QFETCH(QStringList, lacks);
    firmaAyarla(unvan, u"İstanbul"_s, vkn);
    // The print date is passed in, so the "05.03.2025" lines do not depend on the day the test
    // runs.
    const QString html = CariEkstre::ekstreHtml(rows, false, {}, unvan, QDate(2025, 3, 5));
    QVERIFY(html.startsWith(u"<!DOCTYPE html><html><head><meta charset=\"UTF-8\"/><style>* { box-sizing: border-box;"_s));
    QVERIFY(html.contains(u"<thead><tr><td>Tarih</td><td>Fiş Türü</td><td>Fiş No / Açıklama</td><td class=\"sayi\">Borç</td>"
                          "<td class=\"sayi\">Alacak</td><td class=\"sayi\">Bakiye</td></tr></thead>"_s));
    // "&" has to be replaced first. Done last, it would turn the "&lt;" just made from "<" into
    // "&amp;lt;".
    QVERIFY(html.contains(u"<h2>Cari Hesap Ekstresi</h2><div class=\"cari\">"_s
        + QString(unvan).replace(u"&"_s, u"&amp;"_s).replace(u"<"_s, u"&lt;"_s).replace(u">"_s, u"&gt;"_s)));
    for (const QString &s : contains)
        QVERIFY2(html.contains(s), qPrintable(s));
    for (const QString &s : lacks)
        QVERIFY2(!html.contains(s), qPrintable(s));
}

void TestCariEkstre::printoutPostsFoldedHtmlAndPrints()
{
    AppFixture app({ .demoFirm = true });
    platform::RecordingPrinting *printer = kayitliYazici();
    firmaAyarla(u"Vorl Şirketi"_s, u"İzmir"_s, QString());
    CariEkstre *page = egeEkstresi(app);
    QVERIFY(page);
    // With the details on, the printout must also hold the item rows, which the "malzeme" class,
    // the colspan and the price text below look for.
    VERIFY_FLOW_ENDS(page->faturaDetayToggle());
    page->table()->toolbar()->pdfButton()->click();
    QVERIFY(waitUntil([&] { return printer->printed.size() == 1; }));
    QVERIFY(printer->printed[0].second.startsWith("%PDF"));
    const Json body = app.service().lastRequest(u"/Belge/PdfOlusturV2"_s).json();
    // Compared as JSON text, so only a real boolean false passes, not 0, null or a missing value
    // read as false.
    QCOMPARE(json::writeText(body.at("yatay")), u"false"_s);
    const QString html = json::stringOr(body, "html");
    // Turkish letters folded to Latin ones; other characters kept.
    for (const QString &s : { u"Fis Turu"_s, u"Son Bakiye (Alacak)"_s, u"Vorl Sirketi"_s, u"Ege Tarim Urunleri Ltd. Sti."_s,
             u"Izmir"_s, u"-7.250,00"_s, u"&#8618; Malzeme"_s, u"<tr class=\"malzeme\"><td></td>"_s, u"colspan=\"4\""_s,
             u" ₺ = "_s, u"&times;"_s })
        QVERIFY2(html.contains(s), qPrintable(s));
    for (const QChar c : u"şıİüÜöÖÇçŞĞğ"_s)
        QVERIFY2(!html.contains(c), qPrintable(QString(c)));

    // No answer: nothing printed.
    app.service().fail(u"/Belge/PdfOlusturV2"_s, servis::Reply::error(500, "hata"), 1);
    // The lambda is kept in a variable because a coroutine made from a capturing lambda reads its
    // captures through the lambda object; a temporary would be gone when the flow resumes.
    auto run = [&]() -> QCoro::Task<void> { co_await page->ekstrePdfAl(); };
    // Started without waiting, since the flow stays suspended until the test itself dismisses the
    // warning.
    auto task = run();
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(task));
    // Still the one print from the button press above, so the failed request printed nothing.
    QCOMPARE(printer->printed.size(), 1);
}

void TestCariEkstre::printoutDoublePressSendsOnce()
{
    AppFixture app({ .demoFirm = true });
    platform::RecordingPrinting *printer = kayitliYazici();
    CariEkstre *page = egeEkstresi(app);
    QVERIFY(page);
    // Pressed again while the printout is made: one request, one print; afterwards it works again.
    page->table()->toolbar()->pdfButton()->click();
    page->table()->toolbar()->pdfButton()->click();
    QVERIFY(waitUntil([&] { return printer->printed.size() == 1; }));
    // Lets queued events run first, so a second request still on its way would show up in the
    // count.
    QCoreApplication::processEvents();
    QCOMPARE(app.service().requests(u"/Belge/PdfOlusturV2"_s).size(), 1);
    // A third press must go through, which proves the block on repeated presses is lifted once a
    // printout is done.
    page->table()->toolbar()->pdfButton()->click();
    QVERIFY(waitUntil([&] { return printer->printed.size() == 2; }));
    QCOMPARE(app.service().requests(u"/Belge/PdfOlusturV2"_s).size(), 2);
}

// One page class serves both lists; the flag chooses the service path, and with it whether the
// range button and menu exist.
void TestCariEkstre::movementsFirstBody_data()
{
    QTest::addColumn<bool>("vouchers");
    QTest::addColumn<QString>("path");
    QTest::newRow("cari_hareket") << false << u"/CariKart/CariHareket"_s;
    QTest::newRow("carihesapfisleri") << true << u"/CariKart/CariHesapFisleri"_s;
}

void TestCariEkstre::movementsFirstBody()
{
    QFETCH(bool, vouchers);
    QFETCH(QString, path);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariHareketListesi(-1, QString(), vouchers);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return app.service().requests(path).size() == 1; }));
    // An untouched filter sends null dates and -1 as the direction. It cannot be 0, because 0 is a
    // real direction, credit.
    QCOMPARE(QString::fromUtf8(app.service().requests(path)[0].body),
        u"{\"aranan\":\"\",\"cariId\":-1,\"tarih1\":null,\"tarih2\":null,\"girisCikisTur\":-1}"_s);
    QVERIFY(!page->bar());
    QCOMPARE(page->rangeButton() != nullptr, vouchers);
    QCOMPARE(page->menu() != nullptr, vouchers);
    // Rows are awaited only for movements, where the demo data has more than ten.
    if (!vouchers)
        QVERIFY(waitUntil([&] { return page->rows().size() > 10; }));
}

void TestCariEkstre::movementsFiltersAndFooter()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariHareketListesi(2, u"Ege Tarım"_s, true);
    app.showPage(page);
    QVERIFY(page->bar());
    QCOMPARE(page->bar()->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Ege Tarım"_s);
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariHesapFisleri"_s).size() == 1; }));
    QCOMPARE(page->rangeButton()->text(), u"Tarih Filtresi Yok"_s);

    page->openFilters();
    QVERIFY(page->drawer()->isOpen());
    page->quickRange(u"Bu Ay"_s); // the clock is at 14.12.2026 10:00
    // The end of the range is the last millisecond of the month, so movements made during 31
    // December are included.
    QCOMPARE(page->rangeButton()->text(), u"01.12.2026 – 31.12.2026"_s);
    // listBody() shows what would be sent. Changing the range sends nothing by itself; the request
    // count is still 1 further down, until applyFilters().
    QCOMPARE(json::stringOr(page->listBody(), "tarih1"), u"2026-12-01T00:00:00.000"_s);
    QCOMPARE(json::stringOr(page->listBody(), "tarih2"), u"2026-12-31T23:59:59.999"_s);
    // Only the end picked: the start becomes the current date and time.
    page->quickRange(u"Temizle"_s);
    QCOMPARE(page->rangeButton()->text(), u"Tarih Filtresi Yok"_s);
    // The argument picks the side of the range: false for the end, true for the start.
    auto run = [&]() -> QCoro::Task<void> { co_await page->pickRangeDate(false); };
    auto task = run();
    Route *picker = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>(u"datePicker"_s);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    // No day is chosen before pressing, so the calendar's preselected day, the clock's 14.12.2026,
    // is what gets accepted.
    QVERIFY(picker->pressButton(u"Seç"_s));
    VERIFY_FLOW_ENDS(std::move(task));
    // The picked end counts its whole day.
    QCOMPARE(page->rangeEnd(), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999))));
    QCOMPARE(page->rangeStart(), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 14), QTime(10, 0))));
    // Cancelling changes nothing.
    auto cancelRun = [&]() -> QCoro::Task<void> { co_await page->pickRangeDate(true); };
    auto cancelTask = cancelRun();
    picker = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    // Another day is selected before cancelling; otherwise a start taken over by mistake could go
    // unnoticed.
    picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(QDate(2026, 3, 1));
    QVERIFY(picker->pressButton(u"İptal"_s));
    VERIFY_FLOW_ENDS(std::move(cancelTask));
    QCOMPARE(page->rangeStart(), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 14), QTime(10, 0))));

    // The direction field: "Alacak" is a credit (0).
    QWidget *drawer = page->drawer()->content();
    auto *yon = drawer->findChild<NwFiltreKutusu *>();
    QVERIFY(yon);
    QCOMPARE(yon->shownText(), u"Tümü"_s);
    yon->click();
    Route *sheet = app.waitForTitle(u"Yön Seç"_s);
    QVERIFY(sheet->pressButton(u"Alacak"_s));
    // intOf() gives an optional, and an empty one does not equal 0, so a value not yet set cannot
    // be mistaken for credit.
    QVERIFY(waitUntil([&] { return json::intOf(page->filterValue(u"girisCikisTur"_s)) == 0; }));
    QCOMPARE(app.service().requests(u"/CariKart/CariHesapFisleri"_s).size(), 1); // not until applied
    page->applyFilters();
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariHesapFisleri"_s).size() == 2; }));
    const Json body = app.service().lastRequest(u"/CariKart/CariHesapFisleri"_s).json();
    QCOMPARE(json::intOf(body.at("cariId")), std::optional<qint64>(2));
    QCOMPARE(json::intOf(body.at("girisCikisTur")), std::optional<qint64>(0));
    QCOMPARE(json::stringOr(body, "tarih1"), u"2026-12-14T10:00:00.000"_s);
    QCOMPARE(json::stringOr(body, "tarih2"), u"2026-12-14T23:59:59.999"_s);
}

void TestCariEkstre::presetRanges_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    const QDateTime jan(QDate(2026, 1, 20), QTime(15, 30));
    const QTime endOfDay(23, 59, 59, 999);
    // In January the previous month lies in the previous year, so both the month and the year have
    // to step back.
    QTest::newRow("last month in January") << u"Geçen Ay"_s << jan << QDateTime(QDate(2025, 12, 1), QTime(0, 0))
                                           << QDateTime(QDate(2025, 12, 31), endOfDay);
    // 2028 is a leap year, so the month must end on the 29th.
    QTest::newRow("this month, February") << u"Bu Ay"_s << QDateTime(QDate(2028, 2, 3), QTime(8, 0))
                                          << QDateTime(QDate(2028, 2, 1), QTime(0, 0))
                                          << QDateTime(QDate(2028, 2, 29), endOfDay);
    QTest::newRow("this year") << u"Bu Yıl"_s << jan << QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                               << QDateTime(QDate(2026, 12, 31), endOfDay);
    // 7 x 86400 = 604800 seconds, which from 20.01.2026 15:30 gives 13.01.2026 15:30. Unlike the
    // calendar presets, these ranges keep the time of day and end at the current moment.
    QTest::newRow("last 7 days") << u"Son 7 Gün"_s << jan << jan.addSecs(-604800) << jan;
    QTest::newRow("last 30 days") << u"Son 30 Gün"_s << jan << jan.addSecs(-2592000) << jan;
    // A cleared range has no start or end; the test turns that into an invalid QDateTime so it can
    // be compared with these.
    QTest::newRow("clear") << u"Temizle"_s << jan << QDateTime() << QDateTime();
}

void TestCariEkstre::presetRanges()
{
    QFETCH(QString, label);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    AppFixture app({ .demoFirm = true });
    // Set before quickRange() is called, as the presets count from the fixture's clock.
    app.clock().set(now);
    auto *page = new CariHareketListesi(-1, QString(), false);
    app.showPage(page);
    page->quickRange(u"Son 7 Gün"_s); // a range set before, which the chip replaces
    page->quickRange(label);
    QCOMPARE(page->rangeStart().value_or(QDateTime()), start);
    QCOMPARE(page->rangeEnd().value_or(QDateTime()), end);
}

void TestCariEkstre::voucherRowActions()
{
    AppFixture app({ .demoFirm = true });
    JsonObject fis;
    fis["id"] = 0;
    fis["cariId"] = 5;
    fis["fisTur"] = 1;
    fis["tarih"] = "2026-12-01T00:00:00";
    fis["fisNo"] = "CHF000000009";
    fis["tutar"] = 75.0;
    fis["girisCikisTur"] = 1;
    const qint64 id = json::intOf(app.service().store().save(u"CariHesapFisi"_s, fis).at("id")).value_or(0);

    // Movements mode: a tap opens nothing.
    auto *movements = new CariHareketListesi(-1, QString(), false);
    app.showPage(movements);
    // The tap's flow must end by itself; a menu waiting for an answer would keep it open.
    VERIFY_FLOW_ENDS(movements->rowTap(fis));
    QCOMPARE(app.top()->content(), movements);

    auto *page = new CariHareketListesi(-1, QString(), true);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->rows().size() == 1; }));
    // A copy, because the tap's flow refers to it until the end, while the page's own rows are
    // emptied by the deletion below.
    const Json r = page->rows()[0];
    QCOMPARE(json::stringOr(r, "fisTurAciklama"), u"Borç Dekontu (+)"_s);
    auto run = [&]() -> QCoro::Task<void> { co_await page->rowTap(r); };
    auto task = run();
    // The menu is recognised by its action tiles, since it is the content and not a title that
    // sets it apart here.
    Route *menu = app.waitForTop([](Route *t) { return !t->findChildren<NuvActionTile *>().isEmpty(); });
    QVERIFY(menu);
    QList<int> ids;
    for (NuvActionTile *t : menu->findChildren<NuvActionTile *>())
        ids << t->actionId();
    QCOMPARE(ids, (QList<int> { 1, 2 }));
    QVERIFY(menu->pressButton(u"Sil"_s));
    QVERIFY(app.waitForTitle(u"Silme İşlemi"_s));
    QVERIFY(app.press(u"İptal"_s));
    VERIFY_FLOW_ENDS(std::move(task));
    // Declining the question ends the flow without a delete request, and the voucher stays for the
    // second round.
    QVERIFY(app.service().requests(u"/CariKart/CariHareketSil"_s).isEmpty());

    auto task2 = run();
    menu = app.waitForTop([](Route *t) { return !t->findChildren<NuvActionTile *>().isEmpty(); });
    QVERIFY(menu->pressButton(u"Sil"_s));
    QVERIFY(app.waitForTitle(u"Silme İşlemi"_s));
    QVERIFY(app.press(u"Evet"_s));
    // An empty list shows that the page loaded again after the deletion. The flow is awaited only
    // afterwards, so that it does not outlive the page and the fixture.
    QVERIFY(waitUntil([&] { return page->rows().empty(); }));
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(u"/CariKart/CariHareketSil"_s).body), u"{\"id\":%1}"_s.arg(id));
    VERIFY_FLOW_ENDS(std::move(task2));
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestCariEkstre)
#include "tst_cari_ekstre.moc"
