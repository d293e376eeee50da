// The device pages: the fiscal-register bridge test page and the label printing page, through
// their real widgets against the stand-in service and the stand-in device bridge.
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "pages/anasayfa/build.page.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"
#include "pages/yazarkasa/pos.sale.page.h"
#include "servis/device.bridge.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using testing::AppFixture;
using testing::waitUntil;

namespace {

// Searches the whole tree below root by type and object name. It gives nullptr when nothing
// matches, and the callers mostly use the result directly, so both name and type must be right.
// Where several widgets share a name, the first one found is returned.
template <class T> T *child(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// Replaces what the field holds, since the page's fields start with values in them. The text goes
// in as key presses, so it passes through the field's own input handling as a user's typing would,
// which setText() would partly bypass.
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// The register test page on the screen, connected to the bridge; nullptr when it did not connect.
PosSalePage *connectedPage(AppFixture &app, const servis::DeviceBridge &bridge)
{
    auto *page = new PosSalePage;
    app.showPage(page);
    // The port is known only once the bridge listens, so listen() has to have succeeded before
    // this helper is called.
    type(child<QLineEdit>(page, u"port"_s), QString::number(bridge.port()));
    child<QPushButton>(page, u"baglan"_s)->click();
    // QVERIFY returns without a value and cannot be used in a function like this one; the caller
    // checks for nullptr instead.
    return waitUntil([&] { return page->connected(); }) ? page : nullptr;
}

void ready()
{
    // Reset first, so that the storage is started anew for each fixture and not taken over from an
    // earlier test.
    NuvStorage::resetForTests();
    VERIFY_FLOW_ENDS(NuvStorage::ready());
}

// The demo firm and a stand-in device bridge named in the label settings (or an address where
// nothing listens).
struct LabelFixture {
    // Declared before the bridge, so it is built first and destroyed last.
    AppFixture app {{.demoFirm = true}};
    servis::DeviceBridge bridge;
    // Keeps the outcome of listen() for the test to check, since a constructor cannot fail a test
    // by itself. It also stays false when no bridge was asked for.
    bool listening = false;

    // The order matters: the storage must be ready before an address can be saved in it, the
    // bridge must listen before its port can go into that address, and the address must be saved
    // before open() shows the page that uses it.
    explicit LabelFixture(bool withBridge = true)
    {
        ready();
        listening = withBridge && bridge.listen();
        const QString address = withBridge ? u"127.0.0.1:"_s + QString::number(bridge.port()) : u"127.0.0.1:1"_s;
        VERIFY_FLOW_ENDS(BarkodBridge::adresKaydet(address));
    }
    // The frame is what goes on the screen; the tests work with the page inside it, which the
    // frame hands out through govde().
    BarkodYazdirV2Page *open()
    {
        auto *frame = new BarkodEtiketYazdirPage;
        app.showPage(frame);
        return frame->govde();
    }
};

} // namespace

// The slots are the tests, and the _data slots are matched to them by name, so their order in this
// list does not matter. Each test has its own fixture and, where it needs one, its own bridge on
// its own port.
class TestDevicePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saleItemWireValues();
    void testPageSendsOnOneConnection();
    void testPageRefusesWithoutConnectionOrItems();
    void testPageLogsReplyLines_data();
    void testPageRefusesWhatTheRegisterCannotCarry_data();
    void testPageRefusesWhatTheRegisterCannotCarry();
    void testPageLogsReplyLines();
    void testPageLogIsBounded();
    void labelPageListsDesignsPrintersAndPrices();
    void labelPageChoosesAndPrints();
    void labelPageWithoutBridge();
    void labelPagePreviewsTheFirstListedStock();
    void pageKeysOpenTheScreens();
};

// Checks how a line's numbers are scaled for the register. Price and rate are sent times 100 (25
// becomes 2500, 10 becomes 1000), quantity and discount amount times 1000 (2 becomes 2000, 5
// becomes 5000). The JSON is compared as text, so the order of the keys and the 0.0 of the unit
// count too.
void TestDevicePages::saleItemWireValues()
{
    PosSalePage::SaleItem item {u"Çay"_s, 25, 2, 10, 5, 2};
    QCOMPARE(json::writeText(*item.toJson().deger),
        uR"({"name":"Çay","unitPrice":2500,"multiplier":2000,"discountRate":1000,"discountAmount":5000,"section":2,"unit":0.0})"_s);
    // 2 x 25,00 is 50,00. Ten percent of that is 5,00, the same as the discount amount, so 45,00
    // shows that the two are not both taken off, which would leave 40,00.
    QCOMPARE(PosSalePage::formatPrice(item.tutar()), u"45,00\u00a0₺"_s);
}

// Follows a sale from the typed fields to the bytes the bridge receives, then sends it a second
// time to show that the connection and the numbering carry on.
void TestDevicePages::testPageSendsOnOneConnection()
{
    AppFixture app;
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    PosSalePage *page = connectedPage(app, bridge);
    QVERIFY(page);
    QCOMPARE(child<QLabel>(page, u"baglantiDurumu"_s)->text(), u"Bağlı"_s);
    // While connected, the button cannot open a second connection.
    QVERIFY(!child<QPushButton>(page, u"baglan"_s)->isEnabled());

    // Name and section are not typed: "Çay" and 2 in the expected line are the values the page
    // starts with.
    type(child<QLineEdit>(page, u"fiyat"_s), u"25"_s);
    type(child<QLineEdit>(page, u"adet"_s), u"2"_s);
    type(child<QLineEdit>(page, u"indirimOrani"_s), u"10"_s);
    type(child<QLineEdit>(page, u"indirimTutari"_s), u"5"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(child<QLabel>(page, u"toplam"_s)->text(), u"Toplam: 45,00\u00a0₺"_s);
    QCOMPARE(child<QPushButton>(page, u"satisiGonder"_s)->text(), u"Satışı Gönder  •  45,00\u00a0₺"_s);
    QCOMPARE(child<QLabel>(page, u"urunTutar"_s)->text(), u"45,00\u00a0₺"_s);

    child<QPushButton>(page, u"satisiGonder"_s)->click();
    // Clicked again without waiting for the first reply. The second sale must go out on the open
    // connection with the next id, and the items must still be in the list for it.
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    QVERIFY(waitUntil([&] { return bridge.log().size() == 2; }));
    QCOMPARE(bridge.connectionCount(), 1);
    QCOMPARE(bridge.log()[0].id, u"1"_s);
    QCOMPARE(bridge.log()[1].id, u"2"_s);
    // The whole line is compared, so a new or moved key shows up here. The payment is the total in
    // kuruş: 45,00 becomes 4500.
    QCOMPARE(bridge.log()[0].line,
        QByteArray(R"({"id":"1","cmd":"sale_transaction","params":{"withInvoice":false,"items":[{"name":"Çay","unitPrice":2500,)"
                   R"("multiplier":2000,"discountRate":1000,"discountAmount":5000,"section":2,"unit":0.0}],)"
                   R"("payments":[{"paymentType":"kredi","amountKurus":4500}],"paymentType":"kredi"}})"));
    // Both replies must be in the log before the connection is cut, or the last line checked below
    // might not be the one about the cut.
    QVERIFY(waitUntil([&] { return page->logText().count(u"← "_s) == 2; }));

    child<QPushButton>(page, u"kes"_s)->click();
    // Checked without a wait: the page counts as disconnected as soon as the button is clicked.
    QVERIFY(!page->connected());
    QVERIFY(page->logText().endsWith(u"\nBağlantı kesildi."_s));
}

// Goes through the input checks one after another on the same page. The fields keep their values
// between the steps, so each step builds on what the ones before it typed.
void TestDevicePages::testPageRefusesWithoutConnectionOrItems()
{
    AppFixture app;
    auto *page = new PosSalePage;
    app.showPage(page);
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    QVERIFY(page->logText().isEmpty());
    // The comma is the decimal sign here: "12,50" is read as 12.5.
    type(child<QLineEdit>(page, u"fiyat"_s), u"12,50"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(page->items()[0].birimFiyat, 12.5);
    // Text that is not a number refuses the whole item.
    type(child<QLineEdit>(page, u"adet"_s), u"iki"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 1); // refused, never taken as 0 or 1
    // A rate means 0 to 100 %: "12.500" is refused at its field.
    type(child<QLineEdit>(page, u"adet"_s), u"2"_s);
    // The dot groups thousands, so this reads as twelve thousand five hundred and not as 12.5.
    type(child<QLineEdit>(page, u"indirimOrani"_s), u"12.500"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QVERIFY(app.waitForSnack(QString(), u"İndirim % %0 ile %100 arasında olmalı."_s));
    QCOMPARE(page->items().size(), 1);
    // The upper limit itself is allowed.
    type(child<QLineEdit>(page, u"indirimOrani"_s), u"100"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 2);
    // An amount takes at most what the line comes to after its rate: 2 x 12,50 less 10 %.
    type(child<QLineEdit>(page, u"indirimOrani"_s), u"10"_s);
    // The limit is 2 x 12,50 = 25,00 less 2,50, so 22,50. The first value is one kuruş above it,
    // the second the largest number the field reads.
    for (const QString &tutar : { u"22,51"_s, u"999.999.999.999.999"_s }) {
        type(child<QLineEdit>(page, u"indirimTutari"_s), tutar);
        child<QPushButton>(page, u"urunEkle"_s)->click();
        QVERIFY(app.waitForSnack(QString(), u"İndirim (₺) 0 ile satırın tutarı (22,50 ₺) arasında olmalı."_s));
        QCOMPARE(page->items().size(), 2);
    }
    // An amount equal to the limit is accepted and brings the line down to nothing.
    type(child<QLineEdit>(page, u"indirimTutari"_s), u"22,50"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 3);
    QCOMPARE(page->items()[2].indirimTutari, 22.5);
    // The button is looked up again each time, because a removed item takes its own button with
    // it.
    for (int i = 0; i < 3; ++i)
        child<QToolButton>(page, u"urunSil"_s)->click();
    QVERIFY(page->items().isEmpty());
    QVERIFY(child<QLabel>(page, u"urunYok"_s));
}

// One sale is answered with raw bytes, and the rows say which lines the log must show for them. A
// line counts once its line feed has come, so the unfinished third one in the first row is not
// expected.
void TestDevicePages::testPageLogsReplyLines_data()
{
    QTest::addColumn<QByteArray>("raw"); // what the bridge answers
    QTest::addColumn<QStringList>("logged"); // the reply lines the log shows
    QTest::newRow("two lines and a part waiting for its line feed")
        << QByteArray("{\"ok\":true,\"receiptNo\":\"7\"}\n{\"ok\":true,\"receiptNo\":\"8\"}\n{\"partial\":")
        << QStringList { u"{\"ok\":true,\"receiptNo\":\"7\"}"_s, u"{\"ok\":true,\"receiptNo\":\"8\"}"_s };
    // A line that does not end is logged cut at 64 KB rather than kept growing.
    QTest::newRow("a line without end") << QByteArray(100 << 10, 'x') << QStringList { QString(64 << 10, u'x') + u"…"_s };
    // 102400 characters come before the line feed. The first 65536 are logged with an ellipsis,
    // the other 36864 are dropped, and the reply after the line feed is logged whole again.
    QTest::newRow("a line past the bound, ended") << QByteArray(100 << 10, 'x') + "\n{\"ok\":true}\n"
                                                  << QStringList { QString(64 << 10, u'x') + u"…"_s, u"{\"ok\":true}"_s };
}

// A value the register cannot carry is refused with its item named: nothing is written (the next
// sale is the first the bridge sees) and nothing is sent as 0.
void TestDevicePages::testPageRefusesWhatTheRegisterCannotCarry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("amount"); // the item's amount as shown
    // The return type is spelled out so that the joined text is a QString even where the +
    // operator yields an unevaluated string expression.
    const auto refusal = [](const QString &what) -> QString {
        return u"Yazarkasaya gönderilemez: "_s + what + u" yazarkasanın alabileceği sınırın dışında."_s;
    };
    // The largest numbers a field reads (fifteen digits) are past what the register takes.
    QTest::newRow("quantity") << u"adet"_s << u"999.999.999.999.999"_s << refusal(u"1. satırın (Çay) miktarı (999999999999999)"_s)
                              << u"24.999.999.999.999.976,00\u00a0₺"_s;
    // The quantity stays at the page's starting value of 2, hence an amount of twice the price.
    QTest::newRow("price") << u"fiyat"_s << u"999.999.999.999.999"_s
                           << refusal(u"1. satırın (Çay) birim fiyatı (999999999999999 ₺)"_s)
                           << u"1.999.999.999.999.998,00\u00a0₺"_s;
    // This price is accepted for the item itself, but twice 60.000.000.000.000 is too much for the
    // sale, so the message names the total and no item.
    QTest::newRow("total") << u"fiyat"_s << u"60.000.000.000.000"_s << refusal(u"satış toplamı (1.2e+14 ₺)"_s)
                           << u"120.000.000.000.000,00\u00a0₺"_s;
}

// Such an item can be added and is shown with its amount; the refusal comes when the sale is sent.
// The second half then proves from the bridge's side that nothing had gone out.
void TestDevicePages::testPageRefusesWhatTheRegisterCannotCarry()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, amount);
    AppFixture app;
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    PosSalePage *page = connectedPage(app, bridge);
    QVERIFY(page);
    type(child<QLineEdit>(page, field), typed);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(child<QLabel>(page, u"urunTutar"_s)->text(), amount);
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    QVERIFY(app.waitForSnack(QString(), message));
    QVERIFY(!page->logText().contains(u"sale_transaction"_s));
    // The next sale is the first line the bridge receives, with the first id.
    child<QToolButton>(page, u"urunSil"_s)->click();
    // Only the field under test is typed again; the others still hold the page's starting values,
    // so this sale is an ordinary one.
    type(child<QLineEdit>(page, field), u"2"_s);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    QVERIFY(waitUntil([&] { return bridge.log().size() == 1; }));
    // Id 1 shows that the refused sale did not use up a number.
    QCOMPARE(bridge.log()[0].id, u"1"_s);
}

void TestDevicePages::testPageLogsReplyLines()
{
    QFETCH(QByteArray, raw);
    QFETCH(QStringList, logged);
    AppFixture app;
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    // Set before the sale is sent. The handler keeps its own copy of the bytes, and they stand for
    // the whole answer, line feeds included.
    bridge.on(u"sale_transaction"_s, [raw](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        r.raw = raw;
        return r;
    });
    PosSalePage *page = connectedPage(app, bridge);
    QVERIFY(page);
    child<QPushButton>(page, u"urunEkle"_s)->click();
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    // Several lines can answer one sale, so the wait is for the number of marked lines and not for
    // one reply.
    QVERIFY(waitUntil([&] { return page->logText().count(u"← "_s) == logged.size(); }));
    QStringList replies;
    // The log holds other lines as well; only those marked as replies are kept, and mid(2) cuts
    // off the arrow and the blank after it.
    for (const QString &line : page->logText().split(u'\n'))
        if (line.startsWith(u"← "_s))
            replies << line.mid(2);
    QCOMPARE(replies, logged);
}

// The log keeps its last lines: each new line is appended to it (the log is not written again), and
// the oldest go.
void TestDevicePages::testPageLogIsBounded()
{
    // Fifty lines more than the log keeps, so that the oldest must go whatever else has been
    // logged before them.
    const int count = PosSalePage::kLogSatiri + 50;
    QByteArray raw;
    QStringList replies;
    for (int i = 1; i <= count; ++i) {
        // The running number makes each line different, so the comparison below shows which lines
        // were dropped and whether the order held.
        const QString line = u"{\"ok\":true,\"receiptNo\":\"%1\"}"_s.arg(i);
        raw += line.toUtf8() + '\n';
        replies << u"← "_s + line;
    }
    AppFixture app;
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    bridge.on(u"sale_transaction"_s, [raw](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        r.raw = raw;
        return r;
    });
    PosSalePage *page = connectedPage(app, bridge);
    QVERIFY(page);
    QTextDocument *log = child<QPlainTextEdit>(page, u"tcpLog"_s)->document();
    int longest = 0;
    // Connected before the sale so that it sees each change to the log. Were the log written again
    // as a whole, one change would add all of its text at once and "longest" would show it.
    connect(log, &QTextDocument::contentsChange, this, [&](int, int, int added) { longest = std::max(longest, added); });
    child<QPushButton>(page, u"urunEkle"_s)->click();
    child<QPushButton>(page, u"satisiGonder"_s)->click();
    QVERIFY(waitUntil([&] { return page->logText().endsWith(replies.last()); }));
    QCOMPARE(log->blockCount(), PosSalePage::kLogSatiri);
    // Skips the first 50 replies. The lists being equal also means that the lines about the
    // connection and the sale itself have gone.
    QCOMPARE(page->logText().split(u'\n'), replies.mid(count - PosSalePage::kLogSatiri));
    // No change added more than the longest line sent (the sale) and its line break.
    QVERIFY2(longest <= int(bridge.log()[0].line.size()) + 3, qPrintable(QString::number(longest)));
}

// Opens the page with a bridge and a demo firm, whose answers arrive independently, so designs,
// rows and prices each get their own wait.
void TestDevicePages::labelPageListsDesignsPrintersAndPrices()
{
    LabelFixture f;
    QVERIFY(f.listening);
    BarkodYazdirV2Page *page = f.open();
    QVERIFY(waitUntil([&] { return page->tasarimlar().size() == 2; }));
    QCOMPARE(child<QPushButton>(page, u"bridgeDurumu"_s)->text(), u"Bridge · 2 tasarım"_s);
    auto *designs = child<QComboBox>(page, u"tasarim"_s);
    QCOMPARE(designs->itemText(0), u"Raf Etiketi 50x30   (50×30 mm)"_s);
    auto *printers = child<QComboBox>(page, u"yazici"_s);
    // The first entry stands for the printer named in the design; the count of 3 is this entry and
    // two printers.
    QCOMPARE(printers->itemText(0), u"Tasarımın yazıcısı (Zebra GK420d)"_s);
    QCOMPARE(printers->count(), 3);
    QVERIFY(waitUntil([&] { return !page->findChildren<QWidget *>(u"etiketSatiri"_s).isEmpty(); }));
    // The rows can be on the screen before their prices, so this waits for the text of the first
    // price and not just for the label.
    QVERIFY(waitUntil([&] {
        const auto chips = page->findChildren<QLabel *>(u"fiyat"_s);
        return !chips.isEmpty() && chips.first()->text() == u"259,90 ₺"_s;
    }));
    const Json body = f.app.service().lastRequest(u"/Stok/FiyatListesi"_s).json();
    QCOMPARE(json::writeText(body), uR"({"aranan":"","id":-1,"fiyatTipi":2})"_s);
}

// Chooses stocks under two searches, sets their counts and checks that the print job carries them
// in the order they were chosen.
void TestDevicePages::labelPageChoosesAndPrints()
{
    LabelFixture f;
    QVERIFY(f.listening);
    BarkodYazdirV2Page *page = f.open();
    QVERIFY(waitUntil([&] { return page->tasarimlar().size() == 2 && page->findChildren<QWidget *>(u"etiketSatiri"_s).size() >= 3; }));
    auto *print = child<QPushButton>(page, u"yazdir"_s);
    // Nothing is chosen yet, so there is nothing to print.
    QVERIFY(!print->isEnabled());

    // select-all over a partly chosen list keeps the counts already set
    const auto lines = page->findChildren<QWidget *>(u"etiketSatiri"_s);
    type(child<QLineEdit>(page, u"stokArama"_s), u"Kahve"_s);
    QTest::keyClick(child<QLineEdit>(page, u"stokArama"_s), Qt::Key_Return);
    // The search is answered later; "select all" before that would take the rows of the old list.
    QVERIFY(waitUntil([&] { return page->findChildren<QWidget *>(u"etiketSatiri"_s).size() == 2; }));
    child<QToolButton>(page, u"tumunuSec"_s)->click();
    QCOMPARE(page->secimSirasi().size(), 2);
    const qint64 first = page->secimSirasi()[0];
    // Counts are kept within 1 to 999: 0 becomes 1 and 1000 becomes 999. A count of 0 does not
    // remove the stock from the choice.
    page->adetDegistir(first, 0);
    QCOMPARE(page->adet(first), 1);
    page->adetDegistir(first, 1000);
    QCOMPARE(page->adet(first), 999);
    page->adetDegistir(first, 2);
    page->adetDegistir(page->secimSirasi()[1], 1);
    // a choice under another search stays
    type(child<QLineEdit>(page, u"stokArama"_s), u"Çay"_s);
    QTest::keyClick(child<QLineEdit>(page, u"stokArama"_s), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->findChildren<QWidget *>(u"etiketSatiri"_s).size() == 1; }));
    child<QToolButton>(page, u"tumunuSec"_s)->click();
    // Index 2 is the stock just added: the two chosen under the earlier search keep their places
    // in front of it.
    page->adetDegistir(page->secimSirasi()[2], 5);
    // Counts of 2, 1 and 5 make 8 labels for 3 stocks.
    QCOMPARE(print->text(), u"3 Malzeme · 8 Etiket Yazdır"_s);

    print->click();
    QVERIFY(waitUntil([&] { return f.bridge.requests(u"barkod_yazdir"_s).size() == 1; }));
    const Json params = f.bridge.requests(u"barkod_yazdir"_s)[0].params;
    const JsonArray &kayitlar = params.at("kayitlar").as_array();
    QCOMPARE(kayitlar.size(), 3u);
    QCOMPARE(kayitlar[0].at("adet").as_int64(), 2);
    QCOMPARE(kayitlar[2].at("adet").as_int64(), 5);
    QVERIFY(kayitlar[2].at("alanlar").as_object().contains("fiyat"));
    QCOMPARE(json::stringOr(params, "tasarimId"), u"raf-50x30"_s);
    // The printer list still stands on its first entry, the design's own printer, so no printer is
    // named in the request.
    QVERIFY(!params.as_object().contains("yazici"));
    // The button comes back when the job is over, so the page is not left with an open request
    // when the fixture goes.
    QVERIFY(waitUntil([&] { return print->isEnabled(); }));
}

// With nothing listening at the saved address, the page must say so in three places: the error it
// keeps, the button's text and a visible band.
void TestDevicePages::labelPageWithoutBridge()
{
    LabelFixture f(false);
    BarkodYazdirV2Page *page = f.open();
    QVERIFY(waitUntil([&] { return page->bridgeHatasi().has_value(); }));
    // Only the beginning is compared; what follows it is left open.
    QVERIFY(page->bridgeHatasi()->startsWith(u"Bridge'e bağlanılamadı (127.0.0.1:1). Bridge açık ve \"Soketi Başlat\" yapılmış olmalı. "_s));
    QCOMPARE(child<QPushButton>(page, u"bridgeDurumu"_s)->text(), u"Bridge yok"_s);
    QVERIFY(child<QWidget>(page, u"bridgeHataBandi"_s)->isVisible());
}

// With no stock chosen, the preview falls back to the first row of the list and the first design.
void TestDevicePages::labelPagePreviewsTheFirstListedStock()
{
    LabelFixture f;
    QVERIFY(f.listening);
    BarkodYazdirV2Page *page = f.open();
    QVERIFY(waitUntil([&] { return page->tasarimlar().size() == 2 && !page->findChildren<QWidget *>(u"etiketSatiri"_s).isEmpty(); }));
    QVERIFY(page->secimSirasi().isEmpty());

    child<QPushButton>(page, u"onizle"_s)->click();
    // A route may have no content, so that is tested before its name is read.
    Route *route = f.app.waitForTop([](Route *r) { return r->content() && r->content()->objectName() == u"etiketOnizleme"_s; });
    QVERIFY(route);
    QCOMPARE(f.bridge.requests(u"barkod_onizleme"_s).size(), 1);
    const Json sent = f.bridge.requests(u"barkod_onizleme"_s)[0].params;
    QWidget *firstLine = page->findChildren<QWidget *>(u"etiketSatiri"_s).first();
    // The code sent to the bridge is compared with the one shown in the first row, so the test
    // does not depend on which stock the service lists first.
    QCOMPARE(json::stringOr(sent.at("alanlar"), "kod"), child<QLabel>(firstLine, u"stokKodu"_s)->text());
    QCOMPARE(json::stringOr(sent, "tasarimId"), u"raf-50x30"_s);
    QWidget *content = route->content();
    QCOMPARE(child<QLabel>(content, u"dialogBaslik"_s)->text(), page->tasarimlar()[0].ad + u"  ·  "_s + page->tasarimlar()[0].olcu());
    // A pixmap that is not null means that the picture in the bridge's reply was decoded.
    QVERIFY(!child<QLabel>(content, u"onizlemeResmi"_s)->pixmap().isNull());
    QVERIFY(f.app.press(u"Kapat"_s));
    // Waits until the dialog is no longer on top. The old route is only compared by address here,
    // never used again.
    QVERIFY(f.app.waitForTop([&](Route *r) { return r != route; }));
}

// Builds the screens from their page keys, as the application's navigation names them, and checks
// which class comes out.
void TestDevicePages::pageKeysOpenTheScreens()
{
    LabelFixture f;
    QVERIFY(f.listening);
    // This page is never shown, so nothing else takes it over and the pointer has to delete it.
    // The label page below is handed to showPage() instead.
    std::unique_ptr<QWidget> sale(buildPage(u"yazarkasa_test"_s));
    QVERIFY(qobject_cast<PosSalePage *>(sale.get()));
    QWidget *labels = buildPage(u"barkod_yazdir"_s);
    auto *frame = qobject_cast<BarkodEtiketYazdirPage *>(labels);
    QVERIFY(frame);
    QCOMPARE(labels->property("pageIdentity").toString(), u"barkod_yazdir"_s);
    f.app.showPage(labels);
    // the page's loads end before the fixture goes
    QVERIFY(waitUntil([&] { return frame->govde()->tasarimlar().size() == 2; }));
    QVERIFY(waitUntil([&] { return !labels->findChildren<QWidget *>(u"etiketSatiri"_s).isEmpty(); }));
}

// Defines this program's own main(), so the device tests are built and run apart from the
// dashboard ones.
QTEST_MAIN(TestDevicePages)
#include "tst_device_pages.moc"
