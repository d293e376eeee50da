// The stock screens of the trade documents over the stand-in: the stock count, the warehouse
// transfer and the invoicing of a dispatch note.
#include "library/classes/navigator.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/belge/ambar.transferi.ekle.h"
#include "pages/belge/irsaliye.faturala.h"
#include "pages/belge/sayim.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/waits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// Drives the count, transfer and invoicing pages against an in-process service, then compares the
// request bodies it recorded with amounts worked out by hand. Canned replies have to be set before
// the page or action that asks for them. A few helpers bring a count page to a known state and
// take posted vouchers apart. A count's save stays suspended on its alert, so its task is kept,
// "Tamam" is pressed and only then is the flow's end awaited. Handlers that run in the middle of a
// save probe what the page allows at that moment. The last test skips the pages and sends requests
// straight to the service.
const QString kKaydet = u"/Belge/IrsaliyeOlustur"_s;
const QString kRapor = u"/Rapor/EnvanterRaporu"_s;

// The success envelope, with result code 0. Handlers that compute their reply use
// servis::Reply::envelope instead.
Json cevap(Json rows)
{
    return Json(JsonObject { { "resultCode", 0 }, { "resultObject", rows } });
}

// The description becomes "Ürün A" and so on, which the refusal message of an unreadable count
// quotes. The VAT rate of 18 is what turns the price of 118 into 100 net.
JsonObject kart(qint64 id, const char *kod)
{
    return JsonObject { { "stokId", id }, { "kod", kod }, { "aciklama", std::string("Ürün ") + kod }, { "kdvSatis", 18 },
        { "birimAciklamasi", "Adet" } };
}

// One warehouse (3), the report A 2, A 3, B 5, the cards A, B and C, the price 118 with VAT inside.
void sayimHazirla(AppFixture &f)
{
    f.service().answer(u"/Tanimlar/DepoListesi"_s, cevap(JsonArray { JsonObject { { "id", 3 }, { "depoAdi", "İzmir Depo" } } }));
    // Card A comes in two rows on purpose: the page has to add them, 2 + 3 = 5, before it compares
    // a count with the stock.
    f.service().answer(kRapor,
        cevap(JsonArray { JsonObject { { "kod", "A" }, { "miktar", 2 } }, JsonObject { { "kod", "A" }, { "miktar", 3 } },
            JsonObject { { "kod", "B" }, { "miktar", 5 } } }));
    // Answers by the searched text. Whatever is neither "A" nor "C" gets card B, so a misspelt
    // search in a new test finds B rather than nothing.
    f.service().on(u"/Stok/StokListele"_s, [](const servis::Request &r) {
        const QString aranan = json::stringOr(r.json(), "aranan");
        if (aranan == u"A"_s)
            return servis::Reply::envelope(JsonArray { kart(11, "A") });
        if (aranan == u"C"_s)
            return servis::Reply::envelope(JsonArray { kart(13, "C") });
        return servis::Reply::envelope(JsonArray { kart(12, "B") });
    });
    // 118 with VAT inside at 18 percent is 118 / 1.18 = 100 without it, the unit price the
    // vouchers are checked for.
    f.service().answer(u"/Stok/StokFiyatGetir"_s, cevap(JsonObject { { "fiyat", 118 }, { "kdvDahil", 1 } }));
}

// Shows the page and waits for its count. Returns null when the count does not come in time, so
// callers check the result before using it. The page takes a new count after a successful save, so
// the pointer is good for one count only.
SayimEkle *sayimAc(AppFixture &f, SayimBaslatSayfasi *page)
{
    f.showPage(page);
    // Both conditions are needed: the count is null at first, and once it exists it may still be
    // loading its quantities.
    if (!waitUntil([&] { return page->sayim() && !page->sayim()->yukleniyor(); }))
        return nullptr;
    return page->sayim();
}

// Searches for a code as the user would and returns after the flow has ended, so the caller can
// read the new line at once.
void ekle(SayimEkle *s, const QString &kod)
{
    s->arama()->setText(kod);
    VERIFY_FLOW_ENDS(s->stokAra());
}

// A count with A and B added and counted as given (on a start page of the test's, or a new one).
SayimEkle *sayilmis(AppFixture &f, const QString &a, const QString &b, SayimBaslatSayfasi *page = nullptr)
{
    SayimEkle *s = sayimAc(f, page ? page : new SayimBaslatSayfasi);
    if (!s)
        return nullptr;
    ekle(s, u"A"_s);
    ekle(s, u"B"_s);
    // New lines go to the end, so index 0 is A and 1 is B only because they were added in that
    // order.
    s->satirlar()[0].sayilan->setText(a);
    s->satirlar()[1].sayilan->setText(b);
    return s;
}

// Returns a copy, so it may be called on a temporary body. A body without a heading makes at()
// throw instead of comparing as empty.
JsonObject baslikOf(const Json &body)
{
    return body.at("fisBaslik").as_object();
}

// The line at index i, copied like the heading; an index past the last line throws.
JsonObject satirOf(const Json &body, int i = 0)
{
    return body.at("fisDetaylar").as_array().at(size_t(i)).as_object();
}

} // namespace

// Qt Test runs each private slot as a test, except initTestCase, which runs once before the
// others, and the _data slots, which supply the rows for the slot they are named after.
class TestBelgeSayim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void countWritesBothVouchers();
    void countLines_data();
    void countLines();
    void typedCounts_data();
    void typedCounts();
    void countWithoutQuantities();
    void failedShortageSavesOnlyIt();
    void linesLockedWhileSaving();
    void warehouseLockedWhileSaving();
    void countGoneWhileSaving();
    void transferChecks_data();
    void transferChecks();
    void transferSaveAndLoad();
    void invoicing_data();
    void invoicing();
    void standInInvoicingAndTransfer();
};

void TestBelgeSayim::initTestCase()
{
    // Needed before buildPage can make a page from its name, as the first test does.
    registerPages();
}

// The only warehouse opens at once; A counted 7 over 5 and B 0 under 5 give a kind-16 voucher of
// 2 × 100 and a kind-17 voucher of 5, numbered from series 8, then the alert and a fresh count.
void TestBelgeSayim::countWritesBothVouchers()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    // Built by name rather than with new, so the test also covers the name "sayim" leading to this
    // class; the cast gives null for another one.
    auto *page = qobject_cast<SayimBaslatSayfasi *>(buildPage(u"sayim"_s));
    QVERIFY(page);
    SayimEkle *s = sayimAc(f, page);
    QVERIFY(s);
    QCOMPARE(*page->depoId(), 3);
    // The report is asked by the warehouse's name, not only by its id.
    QCOMPARE(json::stringOr(lastJson(f, kRapor), "depoAdi"), u"İzmir Depo"_s);
    ekle(s, u"A"_s);
    ekle(s, u"B"_s);
    QCOMPARE(s->satirlar().size(), 2);
    // A new line starts with the stock quantity as its count, here 2 + 3 = 5, and so without a
    // difference.
    QCOMPARE(s->satirlar()[0].sayilan->text(), u"5"_s);
    s->satirlar()[0].sayilan->setText(u"7"_s);
    s->satirlar()[1].sayilan->setText(u"0"_s);
    QCOMPARE(s->satirlar()[0].fark->text(), u"Fazla: +2"_s);
    QCOMPARE(s->satirlar()[1].fark->text(), u"Eksik: -5"_s);
    // Not awaited yet: the save is held by its success alert and ends only after "Tamam" is
    // pressed below.
    auto kayit = s->kaydet();
    Route *alert = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Sayım Fazlası Fişi: 1 ürün\nSayım Eksiği Fişi: 1 ürün"_s);
    const auto numaralar = f.service().requests(u"/Tanimlar/FisNoGetir"_s);
    QCOMPARE(numaralar.size(), 2);
    // The number is asked for the voucher's kind: modulNo is 16 for the surplus, which goes first.
    QCOMPARE(numaralar[0].json(), Json(JsonObject { { "tur", 8 }, { "modulNo", 16 } }));
    const auto kayitlar = f.service().requests(kKaydet);
    QCOMPARE(kayitlar.size(), 2);
    const Json fazla = kayitlar[0].json();
    QCOMPARE(json::intOf(baslikOf(fazla).at("fisTur")), std::optional<qint64>(16));
    QCOMPARE(json::intOf(baslikOf(fazla).at("depoId")), std::optional<qint64>(3));
    // Counted 7 over 5 gives quantity 2. Then 2 × 100 = 200, VAT at 18 percent is 36 and the net
    // total is 236, which the heading repeats as there is one line.
    const JsonObject l = satirOf(fazla);
    QCOMPARE(l.at("miktar").to_number<double>(), 2.0);
    QCOMPARE(l.at("birimFiyat").to_number<double>(), 100.0);
    QCOMPARE(l.at("toplam").to_number<double>(), 200.0);
    QCOMPARE(l.at("kdvTutari").to_number<double>(), 36.0);
    QCOMPARE(l.at("netToplam").to_number<double>(), 236.0);
    QCOMPARE(baslikOf(fazla).at("netToplam").to_number<double>(), 236.0);
    const Json eksik = kayitlar[1].json();
    QCOMPARE(json::intOf(baslikOf(eksik).at("fisTur")), std::optional<qint64>(17));
    // The difference is -5 but the quantity is posted as a positive 5; the voucher kind alone
    // tells that it is a shortage.
    QCOMPARE(satirOf(eksik).at("miktar").to_number<double>(), 5.0);
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kayit));
    // The saved count is replaced by another object, without lines but for the same warehouse. The
    // change may come after the flow has ended, hence the retrying check.
    QTRY_VERIFY(page->sayim() && page->sayim() != s);
    QVERIFY(page->sayim()->satirlar().isEmpty());
    QCOMPARE(*page->depoId(), 3);
}

void TestBelgeSayim::countLines_data()
{
    QTest::addColumn<QStringList>("kodlar"); // added in this order
    QTest::addColumn<QString>("sayilan"); // typed into the first line
    QTest::addColumn<int>("satir");
    QTest::addColumn<QString>("fark");
    QTest::addColumn<QString>("snackText");
    // The second search for A adds no line and only shows the message. Counting 5 over a stock of
    // 5 then leaves no difference.
    QTest::newRow("duplicate") << QStringList { u"A"_s, u"A"_s } << u"5"_s << 1 << u"Fark Yok"_s
                               << u"Bilgi / Bu ürün zaten sayım listesinde"_s;
    // 2.5 counted over 5 in stock is 2.5 short; the badge writes it with a decimal comma as well.
    QTest::newRow("comma") << QStringList { u"A"_s } << u"2,5"_s << 1 << u"Eksik: -2,5"_s << QString();
    QTest::newRow("emptied") << QStringList { u"B"_s } << QString() << 1 << u"Fark Yok"_s << QString();
    QTest::newRow("unread") << QStringList { u"B"_s } << u"abc"_s << 1 << u"Okunamadı"_s << QString();
}

// A card counted twice stays one line; "2,5" is 2.5; an empty count is no difference, an unreadable one
// is refused at its badge.
void TestBelgeSayim::countLines()
{
    QFETCH(QStringList, kodlar);
    QFETCH(QString, sayilan);
    QFETCH(int, satir);
    QFETCH(QString, fark);
    QFETCH(QString, snackText);
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    SayimEkle *s = sayimAc(f, new SayimBaslatSayfasi);
    QVERIFY(s);
    for (const QString &k : kodlar)
        ekle(s, k);
    QCOMPARE(s->satirlar().size(), satir);
    // An empty snackText means that the row makes no claim about messages, not that none may
    // appear.
    if (!snackText.isEmpty())
        QCOMPARE(f.lastSnack(), snackText);
    s->satirlar()[0].sayilan->setText(sayilan);
    QCOMPARE(s->satirlar()[0].fark->text(), fark);
}

// With 1.250 in stock (shown "1.250,00 Adet"), a count typed as the screens write numbers is that
// number, and the save books its difference; one that does not read is refused at its badge and by
// "Kaydet", which posts nothing, never counted as "Fark Yok".
void TestBelgeSayim::typedCounts_data()
{
    QTest::addColumn<QString>("sayilan");
    QTest::addColumn<QString>("fark");
    QTest::addColumn<int>("fisTur"); // 0: nothing is posted
    QTest::addColumn<double>("miktar");
    // 1300 counted over 1250 is 50 over. This row has both the thousands point and the decimal
    // comma.
    QTest::newRow("money form") << u"1.300,00"_s << u"Fazla: +50"_s << 16 << 50.0;
    // The point before three digits groups thousands. Read as a decimal point, the count would be
    // 1.3 and the badge would show a large shortage instead of +50.
    QTest::newRow("thousands") << u"1.300"_s << u"Fazla: +50"_s << 16 << 50.0;
    // 1200.5 - 1250 = -49.5, booked as 49.5 on a shortage voucher.
    QTest::newRow("thousands under") << u"1.200,5"_s << u"Eksik: -49,5"_s << 17 << 49.5;
    // The difference in the quantity form, never rounded to "+0,00".
    QTest::newRow("a few grams over") << u"1.250,004"_s << u"Fazla: +0,004"_s << 16 << 0.004;
    // The comma before the point is the opposite of how the screens write numbers, so the text is
    // refused rather than guessed at.
    QTest::newRow("a point after the comma") << u"1,300.00"_s << u"Okunamadı"_s << 0 << 0.0;
}

void TestBelgeSayim::typedCounts()
{
    QFETCH(QString, sayilan);
    QFETCH(QString, fark);
    QFETCH(int, fisTur);
    QFETCH(double, miktar);
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    // Takes the place of the report set by sayimHazirla, which has no row for C. It must come
    // before the count is opened, as the quantities load then.
    f.service().answer(kRapor, cevap(JsonArray { JsonObject { { "kod", "C" }, { "miktar", 1250 } } }));
    SayimEkle *s = sayimAc(f, new SayimBaslatSayfasi);
    QVERIFY(s);
    ekle(s, u"C"_s);
    QCOMPARE(s->satirlar()[0].kart->findChild<QLabel *>(u"mevcutMiktar"_s)->text(), u"1.250,00 Adet"_s);
    QLineEdit *alan = s->satirlar()[0].sayilan;
    // The field already holds the stock quantity, so it is selected for the typing to replace it.
    // Key clicks pass through the field's input handling, which setText would skip.
    alan->selectAll();
    QTest::keyClicks(alan, sayilan);
    QCOMPARE(s->satirlar()[0].fark->text(), fark);
    auto kayit = s->kaydet();
    // Rows with kind 0 expect a refusal and return from this branch; the others go on to check the
    // voucher.
    if (!fisTur) {
        Route *alert = f.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), u"Ürün C: sayılan miktar okunamadı."_s);
        QVERIFY(f.press(u"Tamam"_s));
        VERIFY_FLOW_ENDS(std::move(kayit));
        QVERIFY(f.service().requests(kKaydet).isEmpty());
        // After the refusal the typed text is still there and "Kaydet" is enabled, so the user can
        // correct the count and try again.
        QCOMPARE(alan->text(), sayilan);
        QVERIFY(s->kaydetButonu()->isEnabled());
        return;
    }
    QVERIFY(f.waitForTitle(u"Başarılı"_s));
    const auto kayitlar = f.service().requests(kKaydet);
    QCOMPARE(kayitlar.size(), 1);
    QCOMPARE(json::intOf(baslikOf(kayitlar[0].json()).at("fisTur")), std::optional<qint64>(fisTur));
    // QCOMPARE on doubles allows a relative error of about 1e-12. Subtracting 1250 from 1250.004
    // in binary can leave more than that against 0.004, so a change to how the difference is
    // computed may fail here first.
    QCOMPARE(satirOf(kayitlar[0].json()).at("miktar").to_number<double>(), miktar);
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kayit));
}

// A failed report starts no count: the message and "Tekrar Dene", which loads again.
void TestBelgeSayim::countWithoutQuantities()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    // Only the first report request fails. The retry gets the rows that sayimHazirla set.
    f.service().fail(kRapor, servis::Reply::error(500, "down"), 1);
    auto *page = new SayimBaslatSayfasi;
    f.showPage(page);
    // sayimAc is not used here, since the failure alert has to be pressed away before the count is
    // waited for.
    QVERIFY(f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; }));
    f.press(u"Tamam"_s); // the client's failure alert
    QVERIFY(waitUntil([&] { return page->sayim() && !page->sayim()->yukleniyor(); }));
    SayimEkle *s = page->sayim();
    // The count exists and has stopped loading, yet has no quantities. Code that needs the stock
    // has to check this and not only the loading state.
    QVERIFY(!s->miktarlarAlindi());
    auto *hata = s->findChild<QWidget *>(u"miktarHatasi"_s);
    QVERIFY(hata && hata->isVisible());
    QVERIFY(s->findChild<QLabel *>()); // the message
    QVERIFY(buttonIn(hata, u"Tekrar Dene"_s));
    buttonIn(hata, u"Tekrar Dene"_s)->click();
    // The retry fills the same count object, so s stays in use, and the error panel goes away.
    QVERIFY(waitUntil([&] { return s->miktarlarAlindi(); }));
    QVERIFY(!hata->isVisible());
    ekle(s, u"B"_s);
    // The 5 can only come from the reloaded report, so the retry did bring the quantities in.
    QCOMPARE(s->satirlar()[0].sayilan->text(), u"5"_s);
}

// The shortage voucher refused after the surplus one was saved: a new save posts what is still to
// book, a line corrected or added since included, and the alert names every voucher saved.
void TestBelgeSayim::failedShortageSavesOnlyIt()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    int n = 0;
    // Counts the saves: the first, the surplus, is stored, the second, the shortage, is refused
    // with a message, and later ones reach the store again.
    f.service().on(kKaydet, [&](const servis::Request &r) {
        if (++n == 2)
            return servis::Reply::envelope(nullptr, 1, u"Depo kilitli."_s);
        return *f.service().store().handle(r);
    });
    // A is 2 over and B is 5 short, so one save has two vouchers to post.
    SayimEkle *s = sayilmis(f, u"7"_s, u"0"_s);
    QVERIFY(s);
    auto kayit = s->kaydet();
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Depo kilitli."_s);
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kayit));
    // A refused save keeps the lines and unlocks both them and the warehouse button.
    QCOMPARE(s->satirlar().size(), 2);
    QVERIFY(s->satirlar()[0].sayilan->isEnabled());
    QVERIFY(s->findChild<QToolButton *>(u"depoDegistir"_s)->isEnabled());
    // A booked 2 of its 2 over; counted 8 now, it has 1 more to book. C is new: 4 over.
    s->satirlar()[0].sayilan->setText(u"8"_s);
    // The report has no row for C, so its stock counts as 0 and the 4 typed next are all surplus.
    ekle(s, u"C"_s);
    s->satirlar()[2].sayilan->setText(u"4"_s);
    auto tekrar = s->kaydet();
    Route *alert = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(alert);
    // The first line of the alert is the surplus voucher of the earlier attempt, followed by A and
    // C together and then B. What was saved has to be remembered across attempts.
    QCOMPARE(alert->text(), u"Sayım Fazlası Fişi: 1 ürün\nSayım Fazlası Fişi: 2 ürün\nSayım Eksiği Fişi: 1 ürün"_s);
    const auto kayitlar = f.service().requests(kKaydet);
    // Requests 0 and 1 belong to the first attempt, the second of them refused; 2 and 3 are the
    // retry.
    QCOMPARE(kayitlar.size(), 4);
    const Json fazla = kayitlar[2].json();
    QCOMPARE(json::intOf(baslikOf(fazla).at("fisTur")), std::optional<qint64>(16));
    QCOMPARE(fazla.at("fisDetaylar").as_array().size(), 2u);
    // 8 counted less 5 in stock is 3 over, and 2 of these were booked before, so 1 is left.
    // Posting 3 would book the first 2 twice. Code and quantity are joined so that a failure shows
    // both.
    QCOMPARE(json::stringOr(satirOf(fazla, 0), "stokKodu") + u" "_s
            + QString::number(satirOf(fazla, 0).at("miktar").to_number<double>()),
        u"A 1"_s);
    QCOMPARE(json::stringOr(satirOf(fazla, 1), "stokKodu") + u" "_s
            + QString::number(satirOf(fazla, 1).at("miktar").to_number<double>()),
        u"C 4"_s);
    const Json eksik = kayitlar[3].json();
    QCOMPARE(json::intOf(baslikOf(eksik).at("fisTur")), std::optional<qint64>(17));
    QCOMPARE(json::stringOr(satirOf(eksik), "stokKodu"), u"B"_s);
    QCOMPARE(satirOf(eksik).at("miktar").to_number<double>(), 5.0);
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(tekrar));
}

// While the prices are asked (no overlay) the lines are locked: a delete or a typed count in the
// middle of the save changes neither the lines nor what is saved.
void TestBelgeSayim::linesLockedWhileSaving()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    SayimEkle *s = sayilmis(f, u"7"_s, u"9"_s);
    QVERIFY(s);
    QStringList kilitli;
    // This handler runs while the save is waiting for a price, which lets the test act on the page
    // at exactly that moment.
    f.service().on(u"/Stok/StokFiyatGetir"_s, [&](const servis::Request &) {
        // The page is probed at the first price request only; the list is filled then, so later
        // requests just get their price.
        if (kilitli.isEmpty()) {
            const SayimEkle::Satir &ilk = s->satirlar()[0];
            QLineEdit *ikinci = s->satirlar()[1].sayilan;
            auto *sil = ilk.kart->findChild<QToolButton *>(u"satirSil"_s);
            // Notes "-" for a locked widget and its name for an open one, so a failed comparison
            // says which of the two was left open.
            kilitli << (sil->isEnabled() ? u"sil"_s : u"-"_s) << (ikinci->isEnabled() ? u"sayilan"_s : u"-"_s);
            // The click and the key below have to have no effect. If they got through, the line
            // would be gone or the 9 would change, which the checks after the save would show.
            QTest::mouseClick(sil, Qt::LeftButton);
            ikinci->setFocus();
            QTest::keyClicks(ikinci, u"1"_s);
        }
        return servis::Reply::envelope(JsonObject { { "fiyat", 118 }, { "kdvDahil", 1 } });
    });
    auto kayit = s->kaydet();
    Route *alert = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(alert);
    QCOMPARE(kilitli, (QStringList { u"-"_s, u"-"_s }));
    QCOMPARE(alert->text(), u"Sayım Fazlası Fişi: 2 ürün"_s);
    const Json fazla = f.service().lastRequest(kKaydet).json();
    QCOMPARE(fazla.at("fisDetaylar").as_array().size(), 2u);
    QCOMPARE(satirOf(fazla, 0).at("miktar").to_number<double>(), 2.0);
    // B counted 9 over 5 gives 4, the value from before the attempted typing.
    QCOMPARE(satirOf(fazla, 1).at("miktar").to_number<double>(), 4.0);
    QCOMPARE(s->satirlar().size(), 2);
    QCOMPARE(s->satirlar()[1].sayilan->text(), u"9"_s);
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kayit));
}

// While a voucher's number is asked (no overlay) the warehouse cannot be changed: the press does
// nothing, and the voucher goes out for the count's own warehouse.
void TestBelgeSayim::warehouseLockedWhileSaving()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    auto *page = new SayimBaslatSayfasi;
    // B is counted at its stock of 5, so only A has a difference and one voucher is posted.
    SayimEkle *s = sayilmis(f, u"7"_s, u"5"_s, page);
    QVERIFY(s);
    auto *degistir = s->findChild<QToolButton *>(u"depoDegistir"_s);
    QVERIFY(degistir && degistir->isEnabled());
    // Stays empty until the number is asked, so the comparison with false also proves that the
    // handler ran.
    std::optional<bool> acikti;
    f.service().on(u"/Tanimlar/FisNoGetir"_s, [&](const servis::Request &r) {
        if (!acikti) {
            acikti = degistir->isEnabled();
            QTest::mouseClick(degistir, Qt::LeftButton);
        }
        // The request is then answered by the store as usual, so the save goes on with a real
        // number.
        return *f.service().store().handle(r);
    });
    auto kayit = s->kaydet();
    Route *alert = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(alert);
    QCOMPARE(acikti, std::optional<bool>(false));
    // The same count object is still shown, so the press did not take the page back to choosing a
    // warehouse.
    QCOMPARE(page->sayim(), s);
    const auto kayitlar = f.service().requests(kKaydet);
    QCOMPARE(kayitlar.size(), 1);
    QCOMPARE(json::intOf(baslikOf(kayitlar[0].json()).at("depoId")), std::optional<qint64>(3));
    QVERIFY(f.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(kayit));
}

// The count's page goes (its tab is discarded) while a voucher's number is asked: the save stops
// there, posts nothing and says nothing.
void TestBelgeSayim::countGoneWhileSaving()
{
    AppFixture f({ .demoFirm = true });
    sayimHazirla(f);
    // The QPointer becomes null when the page is deleted, which the test checks after the save.
    QPointer<SayimBaslatSayfasi> page = new SayimBaslatSayfasi;
    SayimEkle *s = sayilmis(f, u"7"_s, u"0"_s, page);
    QVERIFY(s);
    f.service().on(u"/Tanimlar/FisNoGetir"_s, [&](const servis::Request &r) {
        // Deletes the page while its own save is suspended on this request. When the reply
        // arrives, the flow must not touch the page or the count again.
        delete page.data();
        return *f.service().store().handle(r);
    });
    // The flow still has to finish, not hang. The count goes with the page, so s is not used after
    // this line.
    VERIFY_FLOW_ENDS(s->kaydet());
    QVERIFY(!page);
    // A and B both differ, so a save that went on would ask for a second number for the shortage.
    QCOMPARE(f.service().requests(u"/Tanimlar/FisNoGetir"_s).size(), 1);
    QVERIFY(f.service().requests(kKaydet).isEmpty());
    for (Route *r : f.navigator().routes())
        QVERIFY2(r->kind() != Route::Kind::Dialog, qPrintable(r->title()));
}

void TestBelgeSayim::transferChecks_data()
{
    QTest::addColumn<QList<int>>("depolar"); // source, target (0: none)
    QTest::addColumn<bool>("satir");
    QTest::addColumn<QString>("message");
    // Both warehouses are missing here, so the message also shows that the source is checked
    // before the target. Each later row passes the checks of the rows above it.
    QTest::newRow("no source") << QList<int> { 0, 0 } << true << u"Kaynak depo seçiniz"_s;
    QTest::newRow("no target") << QList<int> { 1, 0 } << true << u"Hedef depo seçiniz"_s;
    QTest::newRow("one warehouse") << QList<int> { 1, 1 } << true << u"Kaynak ve hedef depo aynı olamaz"_s;
    QTest::newRow("no line") << QList<int> { 1, 3 } << false << u"En az bir ürün ekleyiniz"_s;
}

// The four checks in order, each a "Uyarı" that posts nothing.
void TestBelgeSayim::transferChecks()
{
    QFETCH(QList<int>, depolar);
    QFETCH(bool, satir);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    auto *page = new AmbarTransferiEkle(0);
    f.showPage(page);
    // The first round picks the source and the second the target; 0 leaves that side unpicked.
    for (int i = 0; i < 2; ++i) {
        if (!depolar[i])
            continue;
        const int id = depolar[i];
        // Stands in for the warehouse picker and answers at once. The captured id lives in the
        // lambda held by the slot, so the slot is left alone until the flow has ended.
        Openers::slots().depoSec = [id]() -> QCoro::Task<std::optional<Json>> {
            co_return Json(JsonObject { { "id", id }, { "depoAdi", "Depo" } });
        };
        VERIFY_FLOW_ENDS(page->depoSec(i == 0));
    }
    Openers::slots().depoSec = {};
    if (satir) {
        // Any existing card will do, so the code of the store's first one is searched for.
        page->aramaAlani()->setText(servis::textIn(f.service().store().rows(u"Stok"_s).front().as_object(), "kod"));
        VERIFY_FLOW_ENDS(page->stokSec());
        QCOMPARE(page->satirlar().size(), 1);
    }
    VERIFY_FLOW_ENDS(page->kaydet());
    QCOMPARE(f.lastSnack(), u"Uyarı / "_s + message);
    QVERIFY(f.service().requests(u"/Belge/AmbarTransferiOlustur"_s).isEmpty());
}

// Quantities 1 and 2.5 total 3.50; the new voucher goes as kind 15, id 0, the source in both
// members; a stored transfer of 5, 5, 9, 9 opens with one line per stock, quantities added.
void TestBelgeSayim::transferSaveAndLoad()
{
    AppFixture f({ .demoFirm = true });
    auto *page = new AmbarTransferiEkle(0);
    f.showPage(page);
    for (int i = 0; i < 2; ++i) {
        const int id = i == 0 ? 1 : 3;
        Openers::slots().depoSec = [id]() -> QCoro::Task<std::optional<Json>> {
            co_return Json(JsonObject { { "id", id }, { "depoAdi", id == 1 ? "Merkez" : "İzmir" } });
        };
        VERIFY_FLOW_ENDS(page->depoSec(i == 0));
    }
    Openers::slots().depoSec = {};
    QVERIFY(page->depoCipleri()->isVisible());
    QCOMPARE(page->altBaslik(), u"Merkez  →  İzmir"_s);
    const servis::DemoStore &s = f.service().store();
    QList<qint64> stoklar;
    for (const Json &k : s.rows(u"Stok"_s))
        stoklar << servis::rowId(k.as_object());
    for (int i = 0; i < 2; ++i) {
        page->aramaAlani()->setText(servis::textIn(*s.get(u"Stok"_s, stoklar[i]), "kod"));
        VERIFY_FLOW_ENDS(page->stokSec());
    }
    // The same stock again counts one more on its line.
    page->aramaAlani()->setText(servis::textIn(*s.get(u"Stok"_s, stoklar[1]), "kod"));
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(page->satirlar().size(), 2);
    // This line stands at 2 after the repeated search. It is changed on a copy and handed back
    // through the model, so the totals follow: 1 + 2.5 = 3.5.
    TblSiparisDetay ikinci = page->satirlar()[1];
    ikinci.miktar = 2.5;
    page->satirModeli()->degistir(1, ikinci);
    QCOMPARE(page->toplamMetinleri(), (QStringList { u"Toplam Miktar: 3,5"_s, QString(), u"2 ürün"_s }));
    // Opening the save step is what fetches the voucher number, so it comes before the save
    // itself. The number is asked with modulNo 1, although the voucher is of kind 15.
    VERIFY_FLOW_ENDS(page->kaydetAc());
    QCOMPARE(lastJson(f, u"/Tanimlar/FisNoGetir"_s), Json(JsonObject { { "tur", 8 }, { "modulNo", 1 } }));
    VERIFY_FLOW_ENDS(page->kaydet());
    const Json govde = lastJson(f, u"/Belge/AmbarTransferiOlustur"_s);
    const JsonObject b = baslikOf(govde);
    QCOMPARE(json::intOf(b.at("fisTur")), std::optional<qint64>(15));
    QCOMPARE(json::intOf(b.at("id")), std::optional<qint64>(0));
    QCOMPARE(json::intOf(b.at("depoId")), std::optional<qint64>(1));
    QCOMPARE(json::intOf(b.at("kaynakDepoId")), std::optional<qint64>(1));
    QCOMPARE(json::intOf(b.at("hedefDepoId")), std::optional<qint64>(3));
    QCOMPARE(f.lastSnack(), u"Başarılı / Transfer başarıyla kaydedildi"_s);

    // A stored transfer with two lines of each stock.
    JsonArray satirlar;
    // Stock 5 adds up to 1 + 2 = 3 and stock 9 to 4 + 1.5 = 5.5. The line numbers are 0 in the
    // reply, so the 2 checked below was given by the page when it merged the lines.
    for (const auto &[stok, miktar] : { std::pair { 5, 1.0 }, std::pair { 5, 2.0 }, std::pair { 9, 4.0 }, std::pair { 9, 1.5 } })
        satirlar.push_back(JsonObject { { "stokId", stok }, { "miktar", miktar }, { "satirNo", 0 } });
    // A canned reply, so the transfer with id 40 need not exist in the store.
    f.service().answer(u"/Belge/IrsaliyeveDetaylari"_s,
        cevap(JsonObject { { "baslik", JsonObject { { "id", 40 }, { "fisTur", 15 }, { "depoId", 1 }, { "depoAdi", "Merkez" },
                                           { "hedefDepoId", 3 }, { "hedefDepoAdi", "İzmir" }, { "fisNo", "IRS9" } } },
            { "detaylar", satirlar } }));
    auto *stored = new AmbarTransferiEkle(40);
    f.showPage(stored);
    QTRY_VERIFY(stored->yuklendi());
    QCOMPARE(stored->satirlar().size(), 2);
    QCOMPARE(stored->satirlar()[0].stokId, std::optional<qint64>(5));
    QCOMPARE(stored->satirlar()[0].miktar, 3.0);
    QCOMPARE(stored->satirlar()[1].stokId, std::optional<qint64>(9));
    QCOMPARE(stored->satirlar()[1].miktar, 5.5);
    QCOMPARE(stored->satirlar()[1].satirNo, std::optional<qint64>(2));
    // Its "Kaydet" keeps the stored number.
    VERIFY_FLOW_ENDS(stored->kaydetAc());
    QCOMPARE(stored->fisNo(), u"IRS9"_s);
}

void TestBelgeSayim::invoicing_data()
{
    QTest::addColumn<QString>("fisNo"); // the dispatch note
    QTest::addColumn<int>("turu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("fiyatTipi");
    // Kind 8 opens as a sales invoice with price type 2, kind 1 as a purchase invoice with price
    // type 1.
    QTest::newRow("sales") << u"IRS000000901"_s << 8 << u"Satış Faturası | (IRS000000901)"_s << 2;
    QTest::newRow("purchase") << u"IRS000000902"_s << 1 << u"Satınalma Faturası | (IRS000000902)"_s << 1;
}

// The title and price type by kind, the invoice number of series 1, "irsaliyeId", the price without
// VAT, and the note invoiced.
void TestBelgeSayim::invoicing()
{
    QFETCH(QString, fisNo);
    QFETCH(int, turu);
    QFETCH(QString, title);
    QFETCH(int, fiyatTipi);
    AppFixture f({ .demoFirm = true });
    qint64 id = 0;
    // The note is found by number and kind together, since its id depends on how the demo data was
    // seeded.
    for (const Json &b : f.service().store().rows(u"Belge"_s)) {
        if (servis::textIn(b.as_object(), "fisNo") == fisNo && servis::intIn(b.as_object(), "fisTur") == turu) {
            id = servis::rowId(b.as_object());
            break;
        }
    }
    f.service().answer(u"/Stok/StokFiyatGetir"_s, cevap(JsonObject { { "fiyat", 118 }, { "kdvDahil", 1 } }));
    auto *page = new IrsaliyeFaturala(id, turu, fisNo);
    f.showPage(page);
    QTRY_VERIFY(page->yuklendi());
    QCOMPARE(page->title(), title);
    QCOMPARE(page->fiyatTipi(), fiyatTipi);
    // The note brings its own lines, so the added one is checked against this number and read as
    // the last.
    const int once = int(page->satirlar().size());
    const servis::DemoStore &s = f.service().store();
    qint64 stokId = 0;
    // There is no break, so this keeps the last card whose izleme is 0 or absent.
    for (const Json &k : s.rows(u"Stok"_s))
        if (servis::intIn(k.as_object(), "izleme").value_or(0) == 0)
            stokId = servis::rowId(k.as_object());
    QVERIFY(stokId > 0);
    (*f.service().store().find(u"Stok"_s, stokId))["kdvSatis"] = 18;
    page->aramaAlani()->setText(servis::textIn(*s.get(u"Stok"_s, stokId), "kod"));
    VERIFY_FLOW_ENDS(page->stokSec());
    QCOMPARE(int(page->satirlar().size()), once + 1);
    QCOMPARE(json::intOf(lastJson(f, u"/Stok/StokFiyatGetir"_s).at("fiyatTipi")), std::optional<qint64>(fiyatTipi));
    const TblSiparisDetay yeni = page->satirlar().last();
    // The card's VAT is set to 18 above, so 118 with VAT inside splits into 100 and 18, and one
    // piece nets 118 again.
    QCOMPARE(yeni.birimFiyat, 100.0);
    QCOMPARE(yeni.kdvTutari, 18.0);
    QCOMPARE(yeni.netToplam, 118.0);
    VERIFY_FLOW_ENDS(page->kaydetAc());
    QCOMPARE(lastJson(f, u"/Tanimlar/FisNoGetir"_s), Json(JsonObject { { "tur", 1 }, { "modulNo", turu } }));
    auto kayit = page->kaydet();
    QVERIFY(waitUntil([&] { return !f.service().requests(u"/Belge/FaturaOlusturIrsaliyeden"_s).isEmpty(); }));
    // If no message appears, the failure prints the text of the top screen and the start of the
    // posted body, to show where the save stopped.
    QVERIFY2(waitUntil([&] { return !f.lastSnack().isEmpty(); }),
        qPrintable(f.top()->text() + QString::fromUtf8(lastBody(f, u"/Belge/FaturaOlusturIrsaliyeden"_s).left(400))));
    const JsonObject b = baslikOf(lastJson(f, u"/Belge/FaturaOlusturIrsaliyeden"_s));
    QCOMPARE(json::intOf(b.at("irsaliyeId")), std::optional<qint64>(id));
    QCOMPARE(json::intOf(b.at("fisTur")), std::optional<qint64>(turu));
    QCOMPARE(f.lastSnack(), u"Başarılı / Kayıt başarıyla tamamlandı"_s);
    // s refers to the live store, so this reads the note after the save: it now carries the id of
    // its invoice.
    QVERIFY(servis::intIn(*s.get(u"Belge"_s, id), "bagliFaturaId").value_or(0) > 0);
    VERIFY_FLOW_ENDS(std::move(kayit));
}

// Invoicing a note moves the account only; a transfer moves stock out of one warehouse into the other.
void TestBelgeSayim::standInInvoicingAndTransfer()
{
    servis::StandInService service;
    service.seedDemoFirm();
    service.setRequireAuth(false);
    servis::DemoStore &s = service.store();
    // Sends a body through the service's own dispatch, as a page's request would go, and returns
    // the parsed reply envelope.
    auto post = [&](const QString &path, const Json &body) {
        servis::Request r;
        r.method = "POST";
        r.path = path;
        r.body = QByteArray::fromStdString(boost::json::serialize(body));
        return boost::json::parse(service.dispatch(r).body.toStdString()).as_object();
    };
    // What is left of a card in one warehouse. The warehouse goes in as a parameter of the read,
    // so the figure is worked out for it alone.
    auto kalan = [&](qint64 stokId, qint64 depoId) {
        return servis::realIn(*s.readRow(u"Stok"_s, stokId, Json(JsonObject { { "depoId", depoId } })), "kalan");
    };
    // The account's balance as debit less credit; a sales invoice makes it grow.
    auto bakiye = [&](qint64 cariId) {
        const auto c = s.readRow(u"Cari"_s, cariId);
        return servis::realIn(*c, "borc") - servis::realIn(*c, "alacak");
    };
    qint64 irsaliye = 0;
    for (const Json &b : s.rows(u"Belge"_s)) {
        if (servis::textIn(b.as_object(), "fisNo") == u"IRS000000901"_s && servis::intIn(b.as_object(), "fisTur") == 8) {
            irsaliye = servis::rowId(b.as_object());
            break;
        }
    }
    // Taken before the posts, since the seeded figures are not fixed here and only the changes are
    // compared.
    const double stokOnce = kalan(7, 2), bakiyeOnce = bakiye(4);
    JsonObject cevap = post(u"/Belge/FaturaOlusturIrsaliyeden"_s,
        Json(JsonObject { { "fisBaslik", JsonObject { { "id", irsaliye }, { "irsaliyeId", irsaliye }, { "fisTur", 8 }, { "cariId", 4 },
                                             { "depoId", 2 }, { "netToplam", 155.76 } } },
            { "fisDetaylar", JsonArray { JsonObject { { "stokId", 7 }, { "miktar", 2 }, { "netToplam", 155.76 } } } } }));
    QVERIFY2(servis::intIn(cevap, "resultCode") == 0, qPrintable(servis::textIn(cevap, "resultMessage")));
    // The quantity 2 on the invoice must not lower the stock, while the account below rises by the
    // net total of 155.76.
    QCOMPARE(kalan(7, 2), stokOnce);
    QCOMPARE(bakiye(4), bakiyeOnce + 155.76);
    QVERIFY(servis::intIn(*s.get(u"Belge"_s, irsaliye), "bagliFaturaId").value_or(0) > 0);
    // The note is already tied to an invoice, so a second attempt is refused with result code 1.
    cevap = post(u"/Belge/FaturaOlusturIrsaliyeden"_s, Json(JsonObject { { "fisBaslik", JsonObject { { "irsaliyeId", irsaliye } } } }));
    QCOMPARE(servis::intIn(cevap, "resultCode"), std::optional<qint64>(1));

    const double birOnce = kalan(5, 1), ucOnce = kalan(5, 3);
    cevap = post(u"/Belge/AmbarTransferiOlustur"_s,
        Json(JsonObject { { "fisBaslik", JsonObject { { "id", 0 }, { "kaynakDepoId", 1 }, { "hedefDepoId", 3 } } },
            { "fisDetaylar", JsonArray { JsonObject { { "stokId", 5 }, { "miktar", 2 } } } } }));
    QCOMPARE(servis::intIn(cevap, "resultCode"), std::optional<qint64>(0));
    QCOMPARE(kalan(5, 1), birOnce - 2);
    QCOMPARE(kalan(5, 3), ucOnce + 2);
    // The service refuses equal warehouses by itself and does not rely on the page's check for it.
    cevap = post(u"/Belge/AmbarTransferiOlustur"_s,
        Json(JsonObject { { "fisBaslik", JsonObject { { "kaynakDepoId", 1 }, { "hedefDepoId", 1 } } },
            { "fisDetaylar", JsonArray { JsonObject { { "stokId", 5 }, { "miktar", 2 } } } } }));
    QCOMPARE(servis::intIn(cevap, "resultCode"), std::optional<qint64>(1));
}

// Makes the application object and runs the slots. The class is declared in a .cpp file, so its
// moc output has to be included after it.
QTEST_MAIN(TestBelgeSayim)
#include "tst_belge_sayim.moc"
