/*
 * Drives the cheque and note pages through simulated clicks and checks what they send and show. A
 * test seeds a demo firm in an AppFixture, shows a page on a route, acts on it, then reads the
 * request bodies that the fixture's service recorded. Pages, pickers and requests finish on later
 * turns of the event loop, so each step waits for the previous one before going on. One test
 * leaves the screens out and calls the demo store directly, and the chip test compares plain
 * lookups.
 */
#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/yuzen.buton.h"
#include "pages/anasayfa/build.page.h"
#include "pages/kasa/cek.senet.ekle.h"
#include "pages/kasa/cek.senet.hareketleri.h"
#include "pages/kasa/kasa.hareket.ekle.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kListe = u"/Belge/CekSenetListele"_s;
const QString kKaydet = u"/Belge/CekSenetEkle"_s;
const QString kDurum = u"/Belge/CekSenetDurumDegistir"_s;

// Gives the last body sent to the path as text, so a comparison also fixes the order of the keys
// and the way numbers are written, such as -1.0 rather than -1.
QString govde(AppFixture &f, const QString &path)
{
    return QString::fromUtf8(lastBody(f, path));
}

// An id of 0 opens a new paper of the given kind. With a stored id, the kind of the loaded paper
// replaces the one passed here.
CekSenetEkle *formAc(AppFixture &f, qint64 id, int tip, QPointer<Route> *route = nullptr)
{
    auto *form = new CekSenetEkle(id, tip);
    Route *r = f.showPage(form);
    // The caller gets a guarded pointer, which turns null if the route is deleted, so it can still
    // be tested after the form has closed.
    if (route)
        *route = r;
    return form;
}

// Picks the account as a user would: opens the picker from the form's card, taps the row and waits
// for the picker to close. False means that the picker did not appear, did not load, had no such
// row or stayed open.
bool cariSec(AppFixture &f, CekSenetEkle *form, qint64 id)
{
    QTest::mouseClick(form->findChild<QWidget *>(u"cariKarti"_s), Qt::LeftButton);
    ListPage *l = nullptr;
    // The predicate also stores the page it finds, so once the wait succeeds l is the list shown
    // by the returned route.
    QPointer<Route> r = f.waitForTop([&](Route *t) { return (l = qobject_cast<ListPage *>(t->content())) != nullptr; });
    if (!r || !loaded(l) || !tapRowWithId(l, id))
        return false;
    // A deleted route counts as closed too. Going on earlier could leave the picker on top of the
    // form that the next step clicks.
    return waitUntil([&] { return !r || r->isPopped(); });
}

// Only sets the switch. Callers wait for ciroAktif() to follow before they rely on the new state.
void ciro(CekSenetEkle *form, bool on)
{
    form->setFlag(u"ciro"_s, on);
}

// Presses "Kaydet" and reads the alert: {title, text}.
QStringList uyari(AppFixture &f, RecordEditor *form)
{
    // If no dialog comes up the result is an empty list, which fails the caller's comparison with
    // a title and a text.
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    Route *alert = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    if (!alert)
        return {};
    // Title and text are copied before the button is pressed, because the alert may be gone
    // afterwards.
    const QStringList out { alert->title(), alert->text() };
    f.press(u"Tamam"_s);
    return out;
}

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase once before the rest.
// A slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row with a fixture of its own where it needs one.
class TestCekSenet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chips_data();
    void chips();
    void firstBody();
    void endorsementPicker();
    void stateDialog_data();
    void stateDialog();
    void endorse();
    void ciroOffDropsLink();
    void checksInOrder_data();
    void checksInOrder();
    void editLoadsAndSends();
    void rangeBounds();
    void standInEndorsement();
};

void TestCekSenet::initTestCase()
{
    registerPages();
}

// The durum column chooses between the kind table and the state table. Codes found in neither, 0
// for a kind and 9 for a state, give a dash, but the fallback colours differ: blue for kinds, grey
// for states.
void TestCekSenet::chips_data()
{
    QTest::addColumn<bool>("durum");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    using R = Theme::Role;
    QTest::newRow("kind 1") << false << 1 << u"Çek Girişi"_s << int(R::green);
    QTest::newRow("kind 4") << false << 4 << u"Senet Çıkışı"_s << int(R::red);
    QTest::newRow("kind none") << false << 0 << u"—"_s << int(R::blue);
    QTest::newRow("state 2") << true << 2 << u"Banka Tahsile Verildi"_s << int(R::amber);
    QTest::newRow("state 5") << true << 5 << u"Ciro Edildi"_s << int(R::purple);
    QTest::newRow("state 9") << true << 9 << u"—"_s << int(R::grey);
}

void TestCekSenet::chips()
{
    QFETCH(bool, durum);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, role);
    QCOMPARE(fisTurCipMetni(durum ? cekSenetDurumlari() : cekSenetTipleri(), code), text);
    QCOMPARE(int(durum ? cekSenetDurumRengi(code) : cekSenetTipRengi(code)), role);
}

void TestCekSenet::firstBody()
{
    AppFixture f({ .demoFirm = true });
    auto *list = qobject_cast<ListPage *>(buildPage(u"cek_ve_senetler"_s));
    QVERIFY(list);
    f.showPage(list);
    QVERIFY(loaded(list));
    // Filters that are not set still travel: text as an empty string, dates as null, codes as -1
    // and amounts as -1.0.
    QCOMPARE(govde(f, kListe),
        uR"({"aranan":"","cariId":-1,"tarih1":null,"tarih2":null,"cekSenetTipi":-1,"cekSenetSonDurum":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s);
    // The minimum count keeps the loop below from passing on an empty list.
    QVERIFY(list->rows().size() >= 10);
    QVERIFY(list->menu());
    // Every row carries its account.
    for (const Json &row : list->rows())
        QVERIFY(!json::stringOr(row, "cariUnvani", {}).isEmpty());
}

// The "Senet Çıkışı" endorsement asks for received notes in the portfolio, with no floating
// button and no kind or state filter.
void TestCekSenet::endorsementPicker()
{
    // Kind 4 going out is matched with kind 2 coming in, so this form's picker must ask for kind 2
    // in state 1.
    AppFixture f({ .demoFirm = true });
    CekSenetEkle *form = formAc(f, 0, 4);
    ciro(form, true);
    QTRY_VERIFY(form->ciroAktif());
    form->ciroCekSec();
    auto *list = topContent<CekSenetHareketleri>(f);
    QVERIFY(list);
    QVERIFY(loaded(list));
    const Json body = lastJson(f, kListe);
    QCOMPARE(json::intOf(body.at("cekSenetTipi")), std::optional<qint64>(2));
    QCOMPARE(json::intOf(body.at("cekSenetSonDurum")), std::optional<qint64>(1));
    QVERIFY(!list->menu());
    for (const Json &row : list->rows())
        QCOMPARE(json::intOf(row.at("cekSenetTipi")), std::optional<qint64>(2));
    // Kind and state are fixed by the form that opened the picker, so the drawer must not offer
    // buttons that could change them.
    list->openFilters();
    QWidget *drawer = list->drawer()->content();
    QVERIFY(drawer);
    QVERIFY(!buttonIn(drawer, u"Tip Seç"_s));
    QVERIFY(!buttonIn(drawer, u"Son Durum Seç"_s));
}

void TestCekSenet::stateDialog_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("marked"); // 0: none
    QTest::newRow("state 2") << 2 << 2;
    // State 5 is not among the four choices, so no button is marked and the expected mark is 0.
    QTest::newRow("state 5") << 5 << 0;
}

// The dialog offers 1 to 4 with the current one marked; choosing the current state still posts.
void TestCekSenet::stateDialog()
{
    QFETCH(int, current);
    QFETCH(int, marked);
    AppFixture f({ .demoFirm = true });
    auto *list = new CekSenetHareketleri(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    Json row;
    for (const Json &r : list->rows()) {
        // There is no break, so the last row in the wanted state is used. The row stays null if
        // none matches, which the check after the loop catches.
        if (json::intOf(r.at("cekSenetSonDurum")) == current)
            row = r;
    }
    QVERIFY(!row.is_null());
    list->durumGuncelle(row);
    Route *d = f.waitForTop([](Route *r) { return r->content()->objectName() == u"cekSenetDurumDialog"_s; });
    QVERIFY(d);
    QList<int> shown;
    int secili = 0;
    for (QPushButton *b : d->content()->findChildren<QPushButton *>()) {
        // A push button without the property would add 0 to the list, so the comparison below also
        // shows that the dialog's content holds no further push buttons.
        shown << b->property("durum").toInt();
        if (b->property("secili").toBool())
            secili = b->property("durum").toInt();
    }
    QCOMPARE(shown, (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(secili, marked);
    // State 2 is marked, so 2 is chosen again and must still be posted. State 5 has no mark, so 3
    // is chosen and the row has to move from 5 to 3.
    const int choose = marked ? marked : 3;
    QTest::mouseClick(d->content()->findChild<QPushButton *>(u"durum_%1"_s.arg(choose)), Qt::LeftButton);
    QVERIFY(loaded(list, 2));
    QCOMPARE(govde(f, kDurum), uR"({"id":%1,"durum":%2})"_s.arg(ListPage::rowId(row)).arg(choose));
    for (const Json &r : list->rows()) {
        if (ListPage::rowId(r) == ListPage::rowId(row))
            QCOMPARE(json::intOf(r.at("cekSenetSonDurum")), std::optional<qint64>(choose));
    }
}

// A picked paper fills the label, the locked amount and the copied values; the save sends the
// 24 keys in order with the link.
void TestCekSenet::endorse()
{
    AppFixture f({ .demoFirm = true });
    // The canned answer replaces the seeded papers for this path alone, so the values to be copied
    // are known exactly. The account picker is not affected.
    f.service().answer(kListe,
        servis::DemoStore::okBody(*json::parse(QByteArray(
            R"([{"id":77,"cariUnvani":"ABC","cekSenetTutar":1500.5,"cekSenetBankaAdi":"Akbank","cekSenetSeriNo":"S-9","cekSenetVadeTarihi":"2027-01-15T00:00:00"}])"))));
    CekSenetEkle *form = formAc(f, 0, 3);
    QVERIFY(form->findChild<QWidget *>(u"ciroBolumu"_s)->isVisibleTo(form));
    QVERIFY(cariSec(f, form, 2));
    ciro(form, true);
    QTRY_VERIFY(form->ciroAktif());
    form->ciroCekSec();
    auto *list = topContent<CekSenetHareketleri>(f);
    QVERIFY(list && loaded(list));
    QVERIFY(tapRowWithId(list, 77));
    // The same 1500.5 appears in three forms: grouped with two decimals in the label, as 1500,5 in
    // the field, and as the number 1500.5 in the body.
    QTRY_COMPARE(form->ciroEtiketi(), u"ABC • 1.500,50 ₺"_s);
    QCOMPARE(form->text(u"cekSenetTutar"_s), u"1500,5"_s); // as the field reads it back
    QVERIFY(!form->field(u"cekSenetTutar"_s)->isEnabled());
    QCOMPARE(form->text(u"cekSenetBankaAdi"_s), u"Akbank"_s);
    QVERIFY(form->vadeTarihi().has_value());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !f.service().requests(kKaydet).isEmpty(); }));
    // Comparing the whole text also covers what was not filled in: empty strings for text, null
    // for the print date and 0 for cekSenetCiro, even though a paper is linked. The link travels
    // in ilgiliCekSenetId. The due date came without milliseconds and leaves with them.
    QCOMPARE(govde(f, kKaydet),
        uR"({"id":0,"ilgiliCekSenetId":77,"cekSenetTipi":3,"cekSenetCariId":2,"cekSenetSonDurum":1,"cekSenetSatisElemani":0,"cekSenetPortfoyNo":"","cekSenetBordroNo":"","cekSenetSeriNo":"S-9","cekSenetTutar":1500.5,"cekSenetBankaAdi":"Akbank","cekSenetSube":"","cekSenetIban":"","cekSenetHesapNo":"","cekSenetKefil":"","cekSenetAsilBorclu":"","cekSenetTcVergiNo":"","cekSenetOdemeYeri":"","cekSenetOzelKod":"","cekSenetYetkiKod":"","cekSenetCiro":0,"cekSenetKayitTarihi":"2026-12-14T10:00:00.000","cekSenetVadeTarihi":"2027-01-15T00:00:00.000","cekSenetBasimTarihi":null})"_s);
}

// Switching the endorsement off must undo the link and the amount that came with it and unlock the
// amount field, while the other copied values stay for the user to keep or change.
void TestCekSenet::ciroOffDropsLink()
{
    AppFixture f({ .demoFirm = true });
    CekSenetEkle *form = formAc(f, 0, 3);
    QVERIFY(cariSec(f, form, 1));
    ciro(form, true);
    QTRY_VERIFY(form->ciroAktif());
    form->ciroCekSec();
    auto *list = topContent<CekSenetHareketleri>(f);
    QVERIFY(list && loaded(list) && !list->rows().empty());
    const qint64 id = ListPage::rowId(list->rows().front());
    QVERIFY(tapRowWithId(list, id));
    QTRY_VERIFY(form->ciroId().has_value());
    // Read while the endorsement is still on, to show afterwards that the bank name survived the
    // switch.
    const QString banka = form->text(u"cekSenetBankaAdi"_s);
    ciro(form, false);
    QTRY_VERIFY(!form->ciroAktif());
    QCOMPARE(form->text(u"cekSenetTutar"_s), QString());
    QVERIFY(form->field(u"cekSenetTutar"_s)->isEnabled());
    QCOMPARE(form->text(u"cekSenetBankaAdi"_s), banka);
    type(form, u"cekSenetTutar"_s, u"1250,75"_s);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !f.service().requests(kKaydet).isEmpty(); }));
    const Json body = lastJson(f, kKaydet);
    // The paper picked earlier must not reach the server once the switch is off, although the form
    // held its id a moment ago.
    QVERIFY(body.at("ilgiliCekSenetId").is_null());
    QCOMPARE(body.at("cekSenetTutar").as_double(), 1250.75);
}

// The first row lacks both account and amount and expects the account message, which shows that
// the account is checked before the amount. The later rows have an account and fail on something
// else.
void TestCekSenet::checksInOrder_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<qint64>("cari");
    QTest::addColumn<bool>("ciroAcik");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << 1 << qint64(0) << false << QString() << u"Cari seçmeden kayıt yapamazsınız."_s;
    QTest::newRow("no amount") << 1 << qint64(1) << false << QString() << u"Tutar alanı zorunludur."_s;
    QTest::newRow("no paper") << 3 << qint64(1) << true << u"5"_s << u"Ciro edilen çek/senedi seçmelisiniz."_s;
    // The comma is the decimal sign, so a point used after it cannot be read. The text has to be
    // refused rather than saved as some other amount.
    QTest::newRow("unreadable amount") << 2 << qint64(1) << false << u"1,234.50"_s << u"Geçerli bir tutar giriniz."_s;
}

void TestCekSenet::checksInOrder()
{
    QFETCH(int, tip);
    QFETCH(qint64, cari);
    QFETCH(bool, ciroAcik);
    QFETCH(QString, tutar);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    QPointer<Route> route;
    CekSenetEkle *form = formAc(f, 0, tip, &route);
    QCOMPARE(form->ciroSunulur(), tip == 3 || tip == 4);
    // The amount's hint, shown while it takes the focus empty, as the screens write amounts.
    form->field(u"cekSenetTutar"_s)->lineEdit()->setFocus();
    QTRY_COMPARE(form->field(u"cekSenetTutar"_s)->hintText(), u"0,00"_s);
    // An account id of 0 means that the picker is never opened and the form is saved without an
    // account.
    if (cari > 0)
        QVERIFY(cariSec(f, form, cari));
    type(form, u"cekSenetTutar"_s, tutar);
    if (ciroAcik) {
        ciro(form, true);
        QTRY_VERIFY(form->ciroAktif());
    }
    QCOMPARE(uyari(f, form), (QStringList { u"Uyarı"_s, message }));
    // A refused save leaves the form open, so nothing typed is lost, and sends no request.
    QVERIFY(route && !route->isPopped());
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
}

// An edit loads the paper (no "Ciro" section), its amount as the field reads it back, sends its own
// kind, the amount as stored and a null link; the stand-in keeps the stored link.
void TestCekSenet::editLoadsAndSends()
{
    AppFixture f({ .demoFirm = true });
    JsonObject kagit = f.service().store().get(u"CekSenet"_s, 8).value();
    // Changed in the store before the form opens, so the load brings it in. Three decimals would
    // reveal rounding to two anywhere between loading, display and saving.
    kagit["cekSenetTutar"] = 1.125;
    f.service().store().save(u"CekSenet"_s, kagit);
    QPointer<Route> route;
    CekSenetEkle *form = formAc(f, 8, 1, &route);
    QVERIFY(editorLoaded(form));
    // The form was opened with kind 1, but paper 8 is stored as kind 3, and both the kind and the
    // title must follow the stored paper.
    QCOMPARE(form->tip(), 3);
    QCOMPARE(form->title(), u"Çek Çıkışı Düzenle"_s);
    QVERIFY(!form->findChild<QWidget *>(u"ciroBolumu"_s)->isVisibleTo(form));
    QTRY_VERIFY(!form->cariUnvani().isEmpty());
    QCOMPARE(form->text(u"cekSenetTutar"_s), u"1,125"_s);
    type(form, u"cekSenetOzelKod"_s, u"OK1"_s);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !route || route->isPopped(); }));
    const Json body = lastJson(f, kKaydet);
    QVERIFY(body.at("ilgiliCekSenetId").is_null());
    QCOMPARE(json::intOf(body.at("id")), std::optional<qint64>(8));
    QCOMPARE(body.at("cekSenetTutar"), Json(1.125));
    const auto stored = f.service().store().get(u"CekSenet"_s, 8);
    // The body carried a null link, yet the stored paper still points to 7: saving an edit must
    // not wipe an existing link.
    QCOMPARE(servis::intIn(*stored, "ilgiliCekSenetId"), std::optional<qint64>(7));
    QCOMPARE(servis::textIn(*stored, "cekSenetOzelKod"), u"OK1"_s);
}

// The list starts without a range; "Bitiş" alone sets the start to now; "Temizle" shows only
// while a bound is set.
void TestCekSenet::rangeBounds()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new CekSenetHareketleri(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    list->openFilters();
    // The button is looked up rather than tested for visibility, because it must not exist at all
    // while no bound is set.
    QVERIFY(!list->drawer()->content()->findChild<QWidget *>(u"tarihTemizle"_s));
    // Passing false picks the end of the range. The dialog is then accepted with the date it
    // already shows.
    list->pickRangeDate(false);
    Route *picker = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    QVERIFY(picker);
    QAbstractButton *sec = buttonIn(picker->content(), u"Seç"_s);
    QVERIFY(sec);
    sec->click();
    QTRY_VERIFY(list->rangeEnd().has_value());
    // The fixture's clock stands at 14 December 2026, 10:00, which is why the start can be
    // compared to the exact minute. The same moment appears as the record date in the endorsement
    // test.
    QCOMPARE(list->rangeStart(), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 14), QTime(10, 0))));
    QTRY_VERIFY(list->drawer()->content()->findChild<QWidget *>(u"tarihTemizle"_s));
    QVERIFY(clickNamed(list->drawer()->content(), u"tarihTemizle"_s));
    QTRY_VERIFY(!list->rangeStart().has_value() && !list->rangeEnd().has_value());
}

// Checks the store's own rule without any page: saving a paper that links to another one moves the
// linked paper to state 5, and a refused save must not.
void TestCekSenet::standInEndorsement()
{
    servis::StandInService service;
    service.seedDemoFirm();
    servis::DemoStore &s = service.store();
    // Every kind and state is seeded.
    QSet<qint64> tipler, durumlar;
    for (const Json &r : s.rows(u"CekSenet"_s)) {
        // Both values are dereferenced without a test, so each seeded paper has to carry a kind
        // and a state.
        tipler << *servis::intIn(r, "cekSenetTipi");
        durumlar << *servis::intIn(r, "cekSenetSonDurum");
    }
    QCOMPARE(tipler, (QSet<qint64> { 1, 2, 3, 4 }));
    QCOMPARE(durumlar, (QSet<qint64> { 1, 2, 3, 4, 5 }));
    servis::Request r;
    r.method = "POST";
    r.path = u"/Belge/CekSenetEkle"_s;
    r.body = R"({"id":0,"ilgiliCekSenetId":1,"cekSenetTipi":3,"cekSenetCariId":4,"cekSenetSonDurum":1,"cekSenetTutar":15000.0,"cekSenetKayitTarihi":"2026-12-14T10:00:00"})";
    const auto reply = s.handle(r);
    QVERIFY(reply);
    QCOMPARE(servis::intIn(*json::parse(reply->body), "resultCode"), std::optional<qint64>(0));
    // Paper 1 was named as the link in the accepted request, so it is the source that changes
    // state, not the new paper.
    QCOMPARE(servis::intIn(*s.get(u"CekSenet"_s, 1), "cekSenetSonDurum"), std::optional<qint64>(5));
    // A refused save (no account) leaves the source as it was.
    r.body = R"({"id":0,"ilgiliCekSenetId":5,"cekSenetTipi":4,"cekSenetCariId":0,"cekSenetTutar":1.0})";
    // Method and path are kept from the first request and only the body differs. Account 0 gives
    // result code 1 instead of 0, and paper 5 stays in state 1.
    QCOMPARE(servis::intIn(*json::parse(s.handle(r)->body), "resultCode"), std::optional<qint64>(1));
    QCOMPARE(servis::intIn(*s.get(u"CekSenet"_s, 5), "cekSenetSonDurum"), std::optional<qint64>(1));
}

QTEST_MAIN(TestCekSenet)
#include "tst_cek_senet.moc"
