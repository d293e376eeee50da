/*
 * Drives the voucher form CariHareketiEkle through its own widgets against a demo service, and
 * checks what it shows, what it posts and what ends up in the store. The helpers split the work:
 * one opens the form and keeps its awaited task, others type into fields, answer the account
 * picker and click save, and two deal with the JSON bodies, one building the expected text and one
 * collecting what was sent. A typical test opens the form, waits until no overlay covers it, fills
 * it, saves or closes it, and then reads the task's bool: true after a save, false after closing
 * without one. Each test builds its own fixture, so requests and stored rows are counted from that
 * test alone.
 */
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/cari/cari.listele.h"
#include "library/components/page/yuzen.buton.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <ctime>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The one save endpoint, for new vouchers, edits and both halves of a transfer, so its request
// count is the number of save attempts, failed ones included.
const QString kKaydet = u"/CariKart/CariHareketEkleGuncelle"_s;
// Display names of demo accounts 1 and 2, in that order; tests that pass these ids expect these
// texts on the cards and in transfer descriptions.
const QString kAnadolu = u"Anadolu Gıda Dağıtım A.Ş."_s;
const QString kEge = u"Ege Tarım Ürünleri Ltd. Şti."_s;

// The form, opened the way the list opens it: in a modal page, awaited through its entry point.
struct Acilan {
    // Holds the result of the form's entry point. It is moved out when awaited, so a test can read
    // it only once.
    QCoro::Task<bool> task;
    CariHareketiEkle *form = nullptr;
    QPointer<Route> route;
    // QPointer turns null when the route is deleted, so a destroyed page counts as closed just
    // like a popped one. It is also true if the page never appeared, which is why tests check the
    // form pointer first.
    bool kapandi() const { return !route || route->isPopped(); }
    // On top and taking input: no loading overlay above it.
    bool hazir(AppFixture &f) const
    {
        // The order matters: the overlay has to go before the form's route can be the top one.
        // Input sent earlier could hit the overlay instead of the form.
        return f.waitForNoOverlay() && waitUntil([&] { return f.top() == route; });
    }
};

// Starts the form's coroutine and waits until a route whose content is this form is on top. If
// none shows up, route and form stay null, so callers verify the form before using it. The three
// arguments go to the form as they are: voucher id, voucher kind and preset account, where 0
// presets none.
Acilan ac(AppFixture &f, qint64 id, int fisTur, qint64 cariId)
{
    Acilan a { CariHareketiEkle::ac(id, fisTur, cariId), nullptr, nullptr };
    a.route = f.waitForTop([](Route *r) { return qobject_cast<CariHareketiEkle *>(r->content()) != nullptr; });
    if (a.route)
        a.form = qobject_cast<CariHareketiEkle *>(a.route->content());
    return a;
}

// Finds a field by its object name; gives null for a name the form lacks, and yaz uses the result
// without a check, so the name must exist.
NuvFormField *alan(CariHareketiEkle *form, const QString &name)
{
    return form->findChild<NuvFormField *>(name);
}

// Replaces a field's text by key events, as a user would type it, so validators and change signals
// take part. Clearing first matters for edited vouchers, whose fields already hold loaded text. An
// empty text just leaves the field cleared. Single-line fields have a line edit; the rest are
// taken to be multi-line.
void yaz(CariHareketiEkle *form, const QString &name, const QString &text)
{
    NuvFormField *f = alan(form, name);
    if (f->lineEdit()) {
        f->lineEdit()->clear();
        QTest::keyClicks(f->lineEdit(), text);
    } else {
        f->plainTextEdit()->clear();
        QTest::keyClicks(f->plainTextEdit(), text);
    }
}

// Clicks the button rather than calling a save method, so a disabled button blocks the save here
// as it does for a user; editLoadFailed relies on this.
void kaydet(CariHareketiEkle *form)
{
    QTest::mouseClick(form->findChild<QPushButton *>(u"kaydetButonu"_s), Qt::LeftButton);
}

// Answers the account picker on top with the account of this id; checks the banner it shows.
bool cariSec(AppFixture &f, qint64 id, const std::optional<QString> &banner)
{
    // Held by QPointer because picking an account closes the picker, and the route may be deleted
    // while the wait below still looks at it.
    QPointer<Route> r = f.waitForTop([](Route *t) { return qobject_cast<CariListele *>(t->content()) != nullptr; });
    if (!r)
        return false;
    auto *liste = qobject_cast<CariListele *>(r->content());
    // The picker must allow exactly one choice and carry the expected banner. The two sides of a
    // transfer have different banners, so a card that opens the picker for the wrong side fails
    // here.
    if (liste->pickMode() != PickMode::one || liste->spec().pickTitle != banner)
        return false;
    // Rows arrive after the page opens and the table may not exist yet; both are needed before the
    // loop can use them.
    if (!waitUntil([&] { return !liste->rows().empty() && liste->table(); }))
        return false;
    for (const Json &row : liste->table()->rows()) {
        if (json::intOf(row.at("id")) == id) {
            // Calls the table's tap handler directly, so the row need not be scrolled into view.
            // Success means the picker has gone; an id not in the table falls through to false.
            liste->table()->options().onRowTap(row);
            return waitUntil([&] { return !r || r->isPopped(); });
        }
    }
    return false;
}

// Fills the sides of a transfer, debited first, through the same cards and picker a user sees. A
// side of 0 is skipped, which lets tests leave it unchosen. Each pick has to finish before the
// next card is clicked, since the picker covers the form.
bool virmanCarileri(AppFixture &f, CariHareketiEkle *form, qint64 borclu, qint64 alacakli)
{
    if (borclu > 0) {
        QTest::mouseClick(form->findChild<QWidget *>(u"borcluKarti"_s), Qt::LeftButton);
        if (!cariSec(f, borclu, u"Borçlandırılacak (borç yazılacak) cariyi seçin"_s))
            return false;
    }
    if (alacakli > 0) {
        QTest::mouseClick(form->findChild<QWidget *>(u"alacakliKarti"_s), Qt::LeftButton);
        if (!cariSec(f, alacakli, u"Alacaklandırılacak (alacak yazılacak) cariyi seçin"_s))
            return false;
    }
    return true;
}

// Builds the exact JSON text the form should post. Bodies are compared as text, so key order and
// number form count: tutar is passed as "1500.0", not "1500". Texts go in unescaped, so they must
// hold no quotes, backslashes or percent-digit sequences. The fixed date is the one a new form
// starts with in the fixture.
QString fisGovdesi(qint64 id, qint64 cariId, int fisTur, const QString &fisNo, const QString &aciklama, const QString &tutar,
    int giris, const QString &belgeNo = {})
{
    // arg() fills the lowest-numbered marker left. The first three calls use up %1 to %3, the
    // four-string call fills %4 to %7 in one go, then giris takes %8 and belgeNo %9. That is why
    // belgeNo comes last here though it stands in the middle of the JSON.
    return uR"({"id":%1,"cariId":%2,"fisTur":%3,"modulId":0,"tarih":"%4","fisNo":"%5","belgeNo":"%9","aciklama":"%6","ozelKod":"","yetkiKod":"","tutar":%7,"girisCikisTur":%8,"belgeId":0})"_s
        .arg(id)
        .arg(cariId)
        .arg(fisTur)
        .arg(u"2026-12-14T10:00:00.000"_s, fisNo, aciklama, tutar)
        .arg(giris)
        .arg(belgeNo);
}

// Bodies of the save requests in the order they were sent, failed attempts included; tests use the
// order to show that the debit half goes before the credit half.
QStringList govdeler(AppFixture &f)
{
    QStringList out;
    for (const auto &r : f.service().requests(kKaydet))
        out << QString::fromUtf8(r.body);
    return out;
}

} // namespace

// Qt Test runs the slots in the order declared here and calls a slot once per row of its _data
// partner. initTestCase runs once before them all, so its time zone holds for every test.
class TestCariFis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tutarOku_data();
    void tutarOku();
    void titles_data();
    void titles();
    void newDebitNote_data();
    void newDebitNote();
    void checksInOrder_data();
    void checksInOrder();
    void transferBodies_data();
    void transferBodies();
    void transferRetryPostsOnlyCredit();
    void transferDebitFails();
    void editLoaded_data();
    void editLoaded();
    void editLoadFailed_data();
    void editLoadFailed();
    void dateCard();
    void editKeepsDateMeaning_data();
    void editKeepsDateMeaning();
};

void TestCariFis::initTestCase()
{
    // A zone away from UTC, so a UTC date saved as a local one would show.
    qputenv("TZ", "Europe/Istanbul");
    // Makes the C library read TZ again; without it a zone already cached could stay in use.
    tzset();
}

// Rows cover both decimal signs. A single point followed by three digits groups thousands, so
// "1.500" is 1500 while "12.5" is 12.5. Empty text is readable and gives 0, so refusing an empty
// amount is left to the save checks.
void TestCariFis::tutarOku_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << u"12,5"_s << true << 12.5;
    QTest::newRow("dot") << u"12.5"_s << true << 12.5;
    QTest::newRow("empty") << QString() << true << 0.0;
    QTest::newRow("thousands") << u"1.234,50"_s << true << 1234.5;
    QTest::newRow("thousands without kuruş") << u"1.500"_s << true << 1500.0;
    QTest::newRow("point before a comma") << u"1,234.50"_s << false << 0.0;
    QTest::newRow("letters") << u"on beş"_s << false << 0.0;
    // "inf" and "nan" are words that common number parsers accept, so they need refusing
    // explicitly; such a value has no JSON form.
    QTest::newRow("infinity") << u"inf"_s << false << 0.0;
    QTest::newRow("nan") << u"nan"_s << false << 0.0;
}

void TestCariFis::tutarOku()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const auto v = CariHareketiEkle::tutarOku(text);
    // Readability is compared first, since the value may only be taken from a filled optional.
    QCOMPARE(v.has_value(), readable);
    if (readable)
        QCOMPARE(*v, value);
}

// Kinds 1, 2 and 3 have their own titles; 0 and 7 show the fallback for other kinds. Editing adds
// the same suffix to known and unknown kinds.
void TestCariFis::titles_data()
{
    QTest::addColumn<int>("fisTur");
    QTest::addColumn<bool>("duzenle");
    QTest::addColumn<QString>("title");
    QTest::newRow("debit") << 1 << false << u"Borç Dekontu (+)"_s;
    QTest::newRow("credit edit") << 2 << true << u"Alacak Dekontu (-) Düzenle"_s;
    QTest::newRow("transfer") << 3 << false << u"Virman"_s;
    QTest::newRow("other") << 7 << false << u"Cari Fiş"_s;
    QTest::newRow("other edit") << 0 << true << u"Cari Fiş Düzenle"_s;
}

void TestCariFis::titles()
{
    QFETCH(int, fisTur);
    QFETCH(bool, duzenle);
    QFETCH(QString, title);
    QCOMPARE(CariHareketiEkle::baslikMetni(fisTur, duzenle), title);
}

void TestCariFis::newDebitNote_data()
{
    QTest::addColumn<QString>("tutar");
    // The amount as it stands in the JSON: a point for decimals, no grouping, and at least one
    // decimal digit.
    QTest::addColumn<QString>("gonderilen");
    QTest::newRow("comma") << u"12,5"_s << u"12.5"_s;
    // As the screens write amounts: "." groups thousands.
    QTest::newRow("thousands") << u"1.500"_s << u"1500.0"_s;
    QTest::newRow("money form") << u"1.234,50"_s << u"1234.5"_s;
}

// Opened from the account list's "Borç Dekontu" with an account.
void TestCariFis::newDebitNote()
{
    QFETCH(QString, tutar);
    QFETCH(QString, gonderilen);
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    // Id -1 opens a new voucher, and the same -1 is expected in the posted body; kind 1 is a debit
    // note, preset to account 1.
    Acilan a = ac(f, -1, 1, 1);
    QVERIFY(a.form);
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Borç Dekontu (+)"_s);
    auto *kart = a.form->findChild<CariSecimKarti *>(u"cariKarti"_s);
    QVERIFY(kart->isVisible());
    QVERIFY(!a.form->findChild<QWidget *>(u"borcluKarti"_s)->isVisible());
    // Account name and voucher number are filled in after the form opens, so they are polled
    // rather than compared once.
    QTRY_COMPARE(kart->gosterilenMetin(), kAnadolu);
    QTRY_COMPARE(alan(a.form, u"fisNo"_s)->text(), u"CHF000000001"_s);
    QCOMPARE(a.form->findChild<QAbstractButton *>(u"tarihKarti"_s)->text(), u"14.12.2026"_s);
    QVERIFY(a.form->saveButton()->isEnabled());
    QVERIFY(a.hazir(f));

    yaz(a.form, u"tutar"_s, tutar);
    yaz(a.form, u"belgeNo"_s, u"B-7"_s);
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    // waitFor would block on a task that has not finished, so its end is checked first.
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    QCOMPARE(govdeler(f), QStringList { fisGovdesi(-1, 1, 1, u"CHF000000001"_s, {}, gonderilen, 1, u"B-7"_s) });
    QCOMPARE(f.service().store().rows(u"CariHesapFisi"_s).size(), size_t(1));
}

// Rows with two faults fix the order of the checks. A missing account is reported before an
// unreadable amount, and two equal sides before an empty amount. With one fault each, the other
// rows pin the message itself.
void TestCariFis::checksInOrder_data()
{
    QTest::addColumn<int>("fisTur");
    QTest::addColumn<qint64>("cariId"); // preset of a single voucher
    QTest::addColumn<qint64>("borclu");
    QTest::addColumn<qint64>("alacakli");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("message");
    const QString cariYok = u"Cari seçmeden kayıt yapamazsınız."_s;
    const QString tutarYok = u"Tutar giriniz."_s;
    const QString virmanCari = u"Virman için borçlandırılacak ve alacaklandırılacak cariyi seçmelisiniz."_s;
    const QString ayni = u"Borçlandırılacak ve alacaklandırılacak cari aynı olamaz."_s;
    QTest::newRow("no account") << 1 << qint64(0) << qint64(0) << qint64(0) << u"5"_s << cariYok;
    QTest::newRow("no account before bad amount") << 2 << qint64(0) << qint64(0) << qint64(0) << u"1,234.50"_s << cariYok;
    QTest::newRow("unreadable amount, debit") << 1 << qint64(1) << qint64(0) << qint64(0) << u"1,234.50"_s << tutarYok;
    QTest::newRow("unreadable amount, credit") << 2 << qint64(1) << qint64(0) << qint64(0) << u"12,5 TL"_s << tutarYok;
    QTest::newRow("transfer, no sides") << 3 << qint64(0) << qint64(0) << qint64(0) << u"5"_s << virmanCari;
    QTest::newRow("transfer, no credited side") << 3 << qint64(0) << qint64(1) << qint64(0) << u"5"_s << virmanCari;
    QTest::newRow("transfer, no debited side") << 3 << qint64(0) << qint64(0) << qint64(2) << u"5"_s << virmanCari;
    QTest::newRow("transfer, same account before amount") << 3 << qint64(0) << qint64(2) << qint64(2) << QString() << ayni;
    // Empty text parses as 0, so this row and the next show that a transfer refuses zero itself,
    // not only text it can't read.
    QTest::newRow("transfer, empty amount") << 3 << qint64(0) << qint64(1) << qint64(2) << QString() << tutarYok;
    QTest::newRow("transfer, zero amount") << 3 << qint64(0) << qint64(1) << qint64(2) << u"0,00"_s << tutarYok;
    QTest::newRow("transfer, negative amount") << 3 << qint64(0) << qint64(1) << qint64(2) << u"-5"_s << tutarYok;
    QTest::newRow("transfer, unreadable amount") << 3 << qint64(0) << qint64(1) << qint64(2) << u"1,234.50"_s << tutarYok;
}

void TestCariFis::checksInOrder()
{
    QFETCH(int, fisTur);
    QFETCH(qint64, cariId);
    QFETCH(qint64, borclu);
    QFETCH(qint64, alacakli);
    QFETCH(QString, tutar);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    Acilan a = ac(f, -1, fisTur, cariId);
    QVERIFY(a.form);
    // A preset account is taken over some time after opening; saving earlier would give the
    // missing-account message instead of the one under test. Without a preset there is nothing to
    // wait for.
    if (cariId > 0)
        QTRY_COMPARE(a.form->cariId(), std::optional<qint64>(cariId));
    QVERIFY(virmanCarileri(f, a.form, borclu, alacakli));
    QVERIFY(a.hazir(f));
    yaz(a.form, u"tutar"_s, tutar);
    kaydet(a.form);
    Route *alert = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"Uyarı"_s);
    QCOMPARE(alert->text(), message);
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == a.route; }));
    QVERIFY(!a.kapandi());
    // The refusal happens before any request, so nothing reaches the service.
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
    // The button is free again for a corrected save.
    QVERIFY(a.form->saveButton()->isEnabled());
    // Closing the page without a save must end the task with false, so the opener can tell it from
    // a success.
    a.route->pop();
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), false);
}

// Each half names the other side: the debit note of account 1 mentions C0002, the credit note of
// account 2 mentions C0001. The typed text is put before a space, so an empty description leaves a
// leading space, and two spaces precede the closing words.
void TestCariFis::transferBodies_data()
{
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("borcAciklama");
    QTest::addColumn<QString>("alacakAciklama");
    QTest::newRow("empty description") << QString() << u" C0002 | "_s + kEge + u"  cari virmanı"_s
                                       << u" C0001 | "_s + kAnadolu + u"  cari virmanı"_s;
    QTest::newRow("description") << u"Mahsup"_s << u"Mahsup C0002 | "_s + kEge + u"  cari virmanı"_s
                                 << u"Mahsup C0001 | "_s + kAnadolu + u"  cari virmanı"_s;
}

void TestCariFis::transferBodies()
{
    QFETCH(QString, aciklama);
    QFETCH(QString, borcAciklama);
    QFETCH(QString, alacakAciklama);
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    // This transfer is opened with id 0, and both posted halves carry that 0. No account is
    // preset, because a transfer hides the single account card and shows one card per side.
    Acilan a = ac(f, 0, 3, 0);
    QVERIFY(a.form);
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Virman"_s);
    QVERIFY(!a.form->findChild<QWidget *>(u"cariKarti"_s)->isVisible());
    QTRY_COMPARE(alan(a.form, u"fisNo"_s)->text(), u"CHF000000001"_s);
    QVERIFY(virmanCarileri(f, a.form, 1, 2));
    QVERIFY(a.hazir(f));
    QCOMPARE(a.form->findChild<CariSecimKarti *>(u"borcluKarti"_s)->gosterilenMetin(), kAnadolu);
    QCOMPARE(a.form->findChild<CariSecimKarti *>(u"alacakliKarti"_s)->gosterilenMetin(), kEge);
    yaz(a.form, u"tutar"_s, u"250,75"_s);
    yaz(a.form, u"aciklama"_s, aciklama);
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    // One transfer becomes two vouchers: kind 1 with direction 1 for the debited account, then
    // kind 2 with direction 0 for the credited one. The first takes the number shown on the form,
    // the second takes the next number.
    QCOMPARE(govdeler(f),
        (QStringList { fisGovdesi(0, 1, 1, u"CHF000000001"_s, borcAciklama, u"250.75"_s, 1),
            fisGovdesi(0, 2, 2, u"CHF000000002"_s, alacakAciklama, u"250.75"_s, 0) }));
    QCOMPARE(f.service().store().rows(u"CariHesapFisi"_s).size(), size_t(2));
}

// The credit half fails: the debit note stays, the form stays open, and "Kaydet" again posts only
// the credit half, with the number it was given the first time.
void TestCariFis::transferRetryPostsOnlyCredit()
{
    AppFixture f({ .demoFirm = true });
    int calls = 0;
    servis::StandInService *service = &f.service();
    // Counts the saves: call 1 is the debit half and is stored, call 2 is the credit half and
    // fails without reaching the store, call 3 is the retry. Other calls go to the store's usual
    // handler.
    f.service().on(kKaydet, [&calls, service](const servis::Request &r) {
        if (++calls == 2)
            return servis::Reply::error(500, "alacak kaydedilemedi");
        return *service->store().handle(r);
    });
    f.showPage(new QWidget);
    Acilan a = ac(f, 0, 3, 0);
    QVERIFY(a.form);
    QTRY_COMPARE(alan(a.form, u"fisNo"_s)->text(), u"CHF000000001"_s);
    QVERIFY(virmanCarileri(f, a.form, 1, 2));
    QVERIFY(a.hazir(f));
    yaz(a.form, u"tutar"_s, u"100"_s);
    kaydet(a.form);

    // Two dialogs come one after the other: the HTTP error first, then the form's own message. The
    // second wait also asks for the title, so it can't take the first dialog for the second.
    Route *http = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    QVERIFY(http);
    QCOMPARE(http->text(), u"Sunucuda bir hata oluştu (HTTP 500)."_s);
    QVERIFY(f.press(u"Tamam"_s));
    Route *hata = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog && r->title() == u"Hata"; });
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Borç dekontu oluşturuldu ancak alacak dekontu oluşturulamadı, lütfen kontrol edin."_s);
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == a.route; }));
    // The form remembers that only the credit half is owed. The amount is locked because the debit
    // is already stored with 100; a changed amount would leave the two halves unequal.
    QVERIFY(a.form->alacakBekliyor());
    QVERIFY(!alan(a.form, u"tutar"_s)->isEnabled());
    QVERIFY(a.form->saveButton()->isEnabled());
    QCOMPARE(f.service().store().rows(u"CariHesapFisi"_s).size(), size_t(1));

    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    const QString borc = fisGovdesi(0, 1, 1, u"CHF000000001"_s, u" C0002 | "_s + kEge + u"  cari virmanı"_s, u"100.0"_s, 1);
    const QString alacak
        = fisGovdesi(0, 2, 2, u"CHF000000002"_s, u" C0001 | "_s + kAnadolu + u"  cari virmanı"_s, u"100.0"_s, 0);
    // The debit appears once and the credit twice with identical text, so the retry keeps number
    // CHF000000002 and does not book the debit again.
    QCOMPARE(govdeler(f), (QStringList { borc, alacak, alacak }));
    // One number for the form and one for the credit half; the retry asks none.
    QCOMPARE(f.service().requests(u"/Tanimlar/FisNoGetir"_s).size(), 2);
    const JsonArray &fisler = f.service().store().rows(u"CariHesapFisi"_s);
    QCOMPARE(fisler.size(), size_t(2));
    QCOMPARE(json::intOf(fisler[0].at("fisTur")), 1);
    QCOMPARE(json::intOf(fisler[1].at("fisTur")), 2);
}

void TestCariFis::transferDebitFails()
{
    AppFixture f({ .demoFirm = true });
    // Only the first save fails; the later ones are answered as usual.
    f.service().fail(kKaydet, servis::Reply::error(502, "ağ geçidi"), 1);
    f.showPage(new QWidget);
    Acilan a = ac(f, 0, 3, 0);
    QVERIFY(a.form);
    QVERIFY(virmanCarileri(f, a.form, 1, 2));
    QVERIFY(a.hazir(f));
    yaz(a.form, u"tutar"_s, u"100"_s);
    kaydet(a.form);
    QVERIFY(f.press(u"Tamam"_s)); // the service client's own alert
    Route *hata = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog && r->title() == u"Hata"; });
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Borç dekontu oluşturulamadı."_s);
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == a.route; }));
    // With no debit stored there is no half to finish, so the form goes back to a plain unsaved
    // state and the amount can still be changed.
    QVERIFY(!a.form->alacakBekliyor());
    QVERIFY(alan(a.form, u"tutar"_s)->isEnabled());
    // Nothing was saved, so the next save posts both halves.
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    // Three requests: the failed debit, then the debit and credit of the second save. Only the
    // last two left rows.
    QCOMPARE(f.service().requests(kKaydet).size(), 3);
    QCOMPARE(f.service().store().rows(u"CariHesapFisi"_s).size(), size_t(2));
}

// The direction is 1 for kind 1 and 0 for the other kinds used here, including 5, which has no
// title of its own.
void TestCariFis::editLoaded_data()
{
    QTest::addColumn<int>("storedKind");
    QTest::addColumn<int>("openedKind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("giris");
    QTest::newRow("credit note") << 2 << 2 << u"Alacak Dekontu (-) Düzenle"_s << 0;
    QTest::newRow("debit note") << 1 << 1 << u"Borç Dekontu (+) Düzenle"_s << 1;
    // The loaded kind wins over the one the form was opened with, and the direction follows it.
    QTest::newRow("opened as debit, stored credit") << 2 << 1 << u"Alacak Dekontu (-) Düzenle"_s << 0;
    QTest::newRow("other kind") << 5 << 5 << u"Cari Fiş Düzenle"_s << 0;
}

void TestCariFis::editLoaded()
{
    QFETCH(int, storedKind);
    QFETCH(int, openedKind);
    QFETCH(QString, title);
    QFETCH(int, giris);
    AppFixture f({ .demoFirm = true });
    JsonObject fis;
    fis["id"] = 0;
    fis["cariId"] = 2;
    fis["fisTur"] = storedKind;
    fis["modulId"] = 0;
    fis["tarih"] = "2026-03-05T00:00:00.000";
    fis["fisNo"] = "CHF000000042";
    fis["belgeNo"] = "D-1";
    fis["aciklama"] = "İade farkı";
    fis["ozelKod"] = "OK";
    fis["yetkiKod"] = "A1";
    fis["tutar"] = 1500.0;
    fis["girisCikisTur"] = storedKind == 1 ? 1 : 0;
    fis["belgeId"] = 0;
    // Saving with id 0 makes the store hand out an id, which is read from the returned row; the
    // form is opened with that one.
    const qint64 id = json::intOf(f.service().store().save(u"CariHesapFisi"_s, fis).at("id")).value();
    f.showPage(new QWidget);
    Acilan a = ac(f, id, openedKind, 2);
    QVERIFY(a.form);
    // For an existing voucher the save button turns on once the data is in, so this wait doubles
    // as the sign that the fields can be read.
    QVERIFY(waitUntil([&] { return a.form->saveButton()->isEnabled(); }));
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), title);
    QCOMPARE(alan(a.form, u"fisNo"_s)->text(), u"CHF000000042"_s);
    QCOMPARE(alan(a.form, u"tutar"_s)->text(), u"1500"_s); // as the field reads it back
    QCOMPARE(alan(a.form, u"aciklama"_s)->text(), u"İade farkı"_s);
    QCOMPARE(a.form->findChild<QAbstractButton *>(u"tarihKarti"_s)->text(), u"5.3.2026"_s);
    QTRY_COMPARE(a.form->findChild<CariSecimKarti *>(u"cariKarti"_s)->gosterilenMetin(), kEge);
    // An edited voucher keeps its stored number, so no new one may be asked for.
    QCOMPARE(f.service().requests(u"/Tanimlar/FisNoGetir"_s).size(), 0);
    QVERIFY(a.hazir(f));

    yaz(a.form, u"tutar"_s, u"1750,25"_s);
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    // Only the amount was typed, so everything else must come back as stored, including the
    // special and authority codes.
    const QString expected
        = uR"({"id":%1,"cariId":2,"fisTur":%2,"modulId":0,"tarih":"2026-03-05T00:00:00.000","fisNo":"CHF000000042","belgeNo":"D-1","aciklama":"İade farkı","ozelKod":"OK","yetkiKod":"A1","tutar":1750.25,"girisCikisTur":%3,"belgeId":0})"_s
              .arg(id)
              .arg(storedKind)
              .arg(giris);
    QCOMPARE(govdeler(f), QStringList { expected });
}

// A voucher that did not load is never saved over the stored one.
void TestCariFis::editLoadFailed_data()
{
    QTest::addColumn<bool>("httpFailure");
    QTest::newRow("service failure") << true;
    QTest::newRow("unknown voucher") << false;
}

void TestCariFis::editLoadFailed()
{
    QFETCH(bool, httpFailure);
    AppFixture f({ .demoFirm = true });
    if (httpFailure)
        f.service().fail(u"/CariKart/CariHareketGetirId"_s, servis::Reply::error(500, "yok"));
    f.showPage(new QWidget);
    Acilan a = ac(f, 77, 1, 0);
    QVERIFY(a.form);
    // A service failure raises an alert that has to be closed first; an unknown voucher raises
    // none, so pressing there would find no dialog.
    if (httpFailure)
        QVERIFY(f.press(u"Tamam"_s));
    // Waits for the load request itself first. Otherwise the overlay check below could pass before
    // loading had even begun.
    QVERIFY(waitUntil([&] { return f.service().requests(u"/CariKart/CariHareketGetirId"_s).size() == 1; }));
    QVERIFY(f.waitForNoOverlay());
    QVERIFY(waitUntil([&] { return f.top() == a.route; }));
    QVERIFY(!a.form->saveButton()->isEnabled());
    yaz(a.form, u"tutar"_s, u"10"_s);
    kaydet(a.form); // a disabled button: nothing starts
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
    QVERIFY(!a.kapandi());
    a.route->pop();
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), false);
}

void TestCariFis::dateCard()
{
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    Acilan a = ac(f, -1, 2, 0);
    QVERIFY(a.form);
    QVERIFY(a.hazir(f));
    auto *kart = a.form->findChild<QAbstractButton *>(u"tarihKarti"_s);
    QTest::mouseClick(kart, Qt::LeftButton);
    Route *r = f.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(r);
    auto *takvim = r->findChild<QCalendarWidget *>(u"datePicker"_s);
    QCOMPARE(takvim->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(takvim->maximumDate(), QDate(2100, 1, 1));
    // The picker starts on the day the form holds.
    QCOMPARE(takvim->selectedDate(), QDate(2026, 12, 14));
    takvim->setSelectedDate(QDate(2026, 3, 5));
    QVERIFY(f.press(u"Seç"_s));
    QTRY_COMPARE(kart->text(), u"5.3.2026"_s);
    // A picked day is stored as its local midnight, so the time of day the new form started with
    // is dropped.
    QCOMPARE(a.form->tarih(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // Cancelling changes nothing.
    QVERIFY(a.hazir(f));
    // Picks another day and then cancels; the date must stay at the earlier choice, not go back to
    // the form's first date.
    QTest::mouseClick(kart, Qt::LeftButton);
    r = f.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(r);
    r->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(QDate(2027, 1, 2));
    QVERIFY(f.press(u"İptal"_s));
    QVERIFY(a.hazir(f));
    QCOMPARE(a.form->tarih(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    a.route->pop();
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), false);
}

// Needs only the class declaration above: the slots are found through the meta-object, so those
// defined below this line run as well.
QTEST_MAIN(TestCariFis)
// A loaded date keeps its moment through the save, whatever zone it was written in, and the card
// shows the user's day.
void TestCariFis::editKeepsDateMeaning_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("saved");
    // Istanbul is three hours ahead of UTC: 21:00Z on the 5th is midnight on the 6th, so the card
    // shows the 6th while the saved text keeps the UTC moment.
    QTest::newRow("UTC") << u"2026-03-05T21:00:00Z"_s << u"6.3.2026"_s << u"2026-03-05T21:00:00.000Z"_s;
    // 23:30 at +01:00 is 22:30Z, which is 01:30 on the 6th in Istanbul. The offset is not kept;
    // the same moment is saved in UTC form.
    QTest::newRow("offset") << u"2026-03-05T23:30:00+01:00"_s << u"6.3.2026"_s << u"2026-03-05T22:30:00.000Z"_s;
    // A date without a zone is taken as local and saved without one, so no "Z" may be added.
    QTest::newRow("no zone") << u"2026-03-06T00:00:00.000"_s << u"6.3.2026"_s << u"2026-03-06T00:00:00.000"_s;
}

void TestCariFis::editKeepsDateMeaning()
{
    QFETCH(QString, stored);
    QFETCH(QString, card);
    QFETCH(QString, saved);
    AppFixture f({ .demoFirm = true });
    // Holds only some of the voucher's fields. The test therefore parses the posted body and
    // compares the date alone, not the whole text.
    JsonObject fis { { "id", 0 }, { "cariId", 2 }, { "fisTur", 1 }, { "tarih", json::fromQString(stored) },
        { "fisNo", "CHF000000042" }, { "tutar", 1500.0 }, { "girisCikisTur", 1 } };
    const qint64 id = json::intOf(f.service().store().save(u"CariHesapFisi"_s, fis).at("id")).value();
    f.showPage(new QWidget);
    Acilan a = ac(f, id, 1, 2);
    QVERIFY(a.form);
    QVERIFY(waitUntil([&] { return a.form->saveButton()->isEnabled(); }));
    QCOMPARE(a.form->findChild<QAbstractButton *>(u"tarihKarti"_s)->text(), card);
    QVERIFY(a.hazir(f));
    // Saved without touching any field, so a changed date could only come from loading and writing
    // it back.
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    const QStringList bodies = govdeler(f);
    QCOMPARE(bodies.size(), 1);
    const auto body = json::parse(bodies.first().toUtf8());
    QVERIFY(body);
    QCOMPARE(json::stringOr(*body, "tarih"), saved);
}

#include "tst_cari_fis.moc"
