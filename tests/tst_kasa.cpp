#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/kasa/kasa.hareket.ekle.h"
#include "pages/kasa/kasa.hareketleri.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kKasaKaydet = u"/Belge/KasaFisiOlustur"_s;
const QString kBankaKaydet = u"/Belge/BankaFisiOlustur"_s;
const QString kKasaListe = u"/Belge/KasaFisleri"_s;
const QString kBankaListe = u"/Belge/BankaFisleri"_s;
const QString kFisNo = u"/Tanimlar/FisNoGetir"_s;

QString kaydetYolu(Defter d)
{
    return d == Defter::kasa ? kKasaKaydet : kBankaKaydet;
}

// A form together with the route that shows it. `form` is a plain pointer, so after the route has
// closed only kapandi() should be used.
struct Form {
    KasaHareketEkle *form = nullptr;
    // Becomes null by itself when the route is deleted, which lets a test ask about a form that is
    // already gone.
    QPointer<Route> route;
    // Closed means either deleted or popped but not yet deleted; testing just one of the two would
    // depend on timing.
    bool kapandi() const { return !route || route->isPopped(); }
};

// An id of 0 or -1 opens a new voucher, a positive one a stored voucher. A `tur` of -1 leaves the
// kind to the stored record.
Form formAc(AppFixture &f, Defter d, qint64 id, int tur, qint64 cariId = 0, bool viewOnly = false)
{
    auto *form = new KasaHareketEkle(d, id, tur, cariId, viewOnly);
    Form a { form, f.showPage(form) };
    return a;
}

// Picks the row of this id in the picker list on top (Kasalar, Bankalar, CariListele).
bool sec(AppFixture &f, const QString &liste, qint64 id)
{
    // Set by the predicate below as a side effect, so once the wait succeeds it points to the list
    // on the route that was found.
    ListPage *l = nullptr;
    QPointer<Route> r = f.waitForTop([&](Route *t) {
        l = qobject_cast<ListPage *>(t->content());
        return l && l->objectName() == liste;
    });
    // The order counts: without a route `l` must not be used, and a row can be tapped only after
    // the list has loaded.
    if (!r || !loaded(l) || !tapRowWithId(l, id))
        return false;
    // Picking closes the list, so the caller can go on with the form on top again. The route may
    // be deleted by then, hence the null test first.
    return waitUntil([&] { return !r || r->isPopped(); });
}

// Presses "Kaydet" and reads the alert it raises: {title, text}, answered with "Tamam".
QStringList uyari(AppFixture &f, KasaHareketEkle *form)
{
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    Route *alert = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    // An empty list makes the caller's comparison fail with a readable difference, where going on
    // would dereference null.
    if (!alert)
        return {};
    // Title and text are copied before "Tamam" is pressed, since the alert may not outlive the
    // press.
    const QStringList out { alert->title(), alert->text() };
    f.press(u"Tamam"_s);
    return out;
}

// Gives null for a page that is not a ListPage or does not finish its first load, so a QVERIFY on
// the result covers both. After it the list counts one load, which is why later waits ask for
// loaded(list, 2).
ListPage *sayfaAc(AppFixture &f, QWidget *page)
{
    f.showPage(page);
    auto *list = qobject_cast<ListPage *>(page);
    return list && loaded(list) ? list : nullptr;
}

QString govde(AppFixture &f, const QString &path)
{
    return QString::fromUtf8(lastBody(f, path));
}

} // namespace

// The slots run in the order declared here, and a slot with a _data partner runs once per row.
// Tests share no page or service: each one that needs them makes its own.
class TestKasa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void kindChip_data();
    void kindChip();
    void kindSheet_data();
    void kindSheet();
    void checksInOrder_data();
    void checksInOrder();
    void bodies_data();
    void bodies();
    void storedAmountsReadBack();
    void numberRequest_data();
    void numberRequest();
    void editTitleAndBoxName();
    void viewOnlyStatement();
    void loadFailedNoSave();
    void refusedSaveKeepsForm();
    void firstLoad_data();
    void firstLoad();
    void accountFilterAndAmounts();
    void quickRanges_data();
    void quickRanges();
    void deleteReloads();
    void savedVoucherShows();
    void latestLoadWins();
    void wiring();
    void standInPostings();
};

// QTest calls this once before the other slots, so the pages are registered by the time a test
// opens one by name.
void TestKasa::initTestCase()
{
    registerPages();
}

void TestKasa::kindChip_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("text");
    // The role is kept as an int, so the comparison can print it without teaching QTest the enum.
    QTest::addColumn<int>("role");
    using R = Theme::Role;
    QTest::newRow("cash 3") << false << 3 << u"Kasa Açılış (+)"_s << int(R::blue);
    QTest::newRow("cash 4") << false << 4 << u"Kasa Açılış (-)"_s << int(R::green);
    // The text depends on the book, the colour on the number alone. Kind 5 exists for banks but
    // not for boxes, so here it shows the dash and is still red; 0 also shows the dash, but in
    // blue.
    QTest::newRow("cash 5") << false << 5 << u"—"_s << int(R::red);
    QTest::newRow("none") << false << 0 << u"—"_s << int(R::blue);
    QTest::newRow("bank 10") << true << 10 << u"Banka Masraf Fişi"_s << int(R::red);
    QTest::newRow("bank 15") << true << 15 << u"Kredi Kartı Fişi"_s << int(R::blue);
    QTest::newRow("bank 6") << true << 6 << u"—"_s << int(R::red);
}

void TestKasa::kindChip()
{
    QFETCH(bool, banka);
    QFETCH(int, tur);
    QFETCH(QString, text);
    QFETCH(int, role);
    QCOMPARE(fisTurCipMetni(banka ? bankaFisTurleri() : kasaFisTurleri(), tur), text);
    QCOMPARE(int(fisTurRengi(tur)), role);
}

void TestKasa::kindSheet_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<QList<int>>("kodlar");
    QTest::newRow("cash") << false << QList<int> { 1, 2, 3, 4, 7, 8 };
    QTest::newRow("bank") << true << QList<int> { 1, 2, 3, 4, 5, 10, 11, 12, 15, 16 };
}

// The sheet lists the kinds in order; dismissed it opens no form and the list reloads; a chosen
// kind opens the form of that kind.
void TestKasa::kindSheet()
{
    QFETCH(bool, banka);
    QFETCH(QList<int>, kodlar);
    AppFixture f({ .demoFirm = true });
    const Defter d = banka ? Defter::banka : Defter::kasa;
    ListPage *list = sayfaAc(f, new KasaHareketleri(d, -1, -1, QString()));
    QVERIFY(list);
    const QString yol = banka ? kBankaListe : kKasaListe;
    // Remembers the number of list requests before the sheet opens; the reload after dismissing it
    // is proved by exactly one more.
    const auto yukleme = f.service().requests(yol).size();
    auto *liste = static_cast<KasaHareketleri *>(list);
    liste->yeniFis();
    Route *sheet = f.waitForTop([](Route *r) { return r->content()->objectName() == u"fisTuruSecimSheet"_s; });
    QVERIFY(sheet);
    QList<int> shown;
    // The kind is read from a property on each button. The comparison takes in all push buttons of
    // the sheet, so adding any other button there would break it.
    for (QPushButton *b : sheet->content()->findChildren<QPushButton *>())
        shown << b->property("fisTur").toInt();
    QCOMPARE(shown, kodlar);
    sheet->pop();
    // Retried, because the reload starts after the pop has been handled and not within the call.
    QTRY_COMPARE(f.service().requests(yol).size(), yukleme + 1);
    QVERIFY(!qobject_cast<KasaHareketEkle *>(f.top()->content()));

    liste->yeniFis();
    sheet = f.waitForTop([](Route *r) { return r->content()->objectName() == u"fisTuruSecimSheet"_s; });
    QVERIFY(sheet);
    // The button is found by its name, built from the code: fisTuru_8 for the last cash kind,
    // fisTuru_16 for the last bank kind.
    QTest::mouseClick(sheet->content()->findChild<QPushButton *>(u"fisTuru_%1"_s.arg(kodlar.last())), Qt::LeftButton);
    auto *form = topContent<KasaHareketEkle>(f);
    QVERIFY(form);
    QCOMPARE(form->fisTur(), kodlar.last());
    QCOMPARE(form->defter(), d);
}

void TestKasa::checksInOrder_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<bool>("kutusuz"); // the firm has no box
    QTest::addColumn<int>("tur");
    QTest::addColumn<qint64>("sahip"); // picked box or bank (0: none picked)
    // Most rows type an unreadable amount on purpose while something else is missing too. The
    // expected message then tells which check came first: box or bank, then account or transfer
    // target, then amount.
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("message");
    const QString cari = u"Cari seçmeden kayıt yapamazsınız."_s;
    const QString tutar = u"Geçerli bir tutar giriniz."_s;
    QTest::newRow("cash, no box") << false << true << 1 << qint64(0) << u"x"_s << u"Kasa seçmeden kayıt yapamazsınız."_s;
    QTest::newRow("cash 1, no account") << false << false << 1 << qint64(0) << u"x"_s << cari;
    QTest::newRow("cash 2, no account") << false << false << 2 << qint64(0) << u"5"_s << cari;
    QTest::newRow("cash 8, no target") << false << false << 8 << qint64(0) << u"x"_s << u"Virman yapılacak kasayı seçmelisiniz."_s;
    // Kind 3 needs no account, so the check reaches the amount. With "." for thousands and "," for
    // decimals, "1,234.50" has them the wrong way round and is refused.
    QTest::newRow("cash 3, unreadable") << false << false << 3 << qint64(0) << u"1,234.50"_s << tutar;
    QTest::newRow("bank, no bank") << true << false << 4 << qint64(0) << u"x"_s << u"Banka seçmeden kayıt yapamazsınız."_s;
    QTest::newRow("bank 4, no account") << true << false << 4 << qint64(1) << u"x"_s << cari;
    QTest::newRow("bank 5, no account") << true << false << 5 << qint64(1) << u"x"_s << cari;
    QTest::newRow("bank 15, no account") << true << false << 15 << qint64(1) << u"x"_s << cari;
    QTest::newRow("bank 16, no account") << true << false << 16 << qint64(1) << u"x"_s << cari;
    // Bank 2 is picked, so the first check passes and the missing target of the transfer is what
    // remains.
    QTest::newRow("bank 3, no target") << true << false << 3 << qint64(2) << u"x"_s << u"Virman yapılacak bankayı seçmelisiniz."_s;
    QTest::newRow("bank 10, letters") << true << false << 10 << qint64(2) << u"on"_s << tutar;
}

void TestKasa::checksInOrder()
{
    QFETCH(bool, banka);
    QFETCH(bool, kutusuz);
    QFETCH(int, tur);
    QFETCH(qint64, sahip);
    QFETCH(QString, tutar);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    // The empty box list has to be in place before the form opens, since the form asks for the
    // boxes while it gets ready.
    if (kutusuz)
        f.service().answer(u"/Tanimlar/KasaListesi"_s, servis::DemoStore::okBody(JsonArray {}));
    const Defter d = banka ? Defter::banka : Defter::kasa;
    Form a = formAc(f, d, 0, tur);
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    QVERIFY(f.waitForNoOverlay());
    // A cash form picks a box by itself if the firm has one; a bank form starts with none, so bank
    // rows have to pick theirs.
    QCOMPARE(a.form->sahipId().has_value(), !banka && !kutusuz);
    if (sahip > 0) {
        QTest::mouseClick(a.form->findChild<QWidget *>(u"sahipKarti"_s), Qt::LeftButton);
        QVERIFY(sec(f, banka ? u"Bankalar"_s : u"Kasalar"_s, sahip));
    }
    type(a.form, u"tutar"_s, tutar);
    QCOMPARE(uyari(f, a.form), (QStringList { u"Uyarı"_s, message }));
    QVERIFY(!a.kapandi());
    // A failed check must stop before anything is sent, so no save request may exist, and the form
    // stays open for correction.
    QCOMPARE(f.service().requests(kaydetYolu(d)).size(), 0);
}

void TestKasa::bodies_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("expected");
    // The body is compared as text, so member order and number form count as well as values. %1
    // takes the id and %2 the amount as JSON writes it, for example 12.5 or 1500.0.
    const QString kasa
        = uR"({"id":%1,"fisTur":3,"tarih":"2026-12-14T10:00:00.000","fisNo":"KAS000000001","belgeNo":"B-1","kasaId":1,"cariId":0,"tutar":%2,"dovizliTutar":0.0,"dovizKuru":0.0,"dovizTuru":0,"aciklama":"Not","ozelKod":"","yetkiKod":"","virmanKasaId":0})"_s;
    // Differs from the cash body in the member names for the owner and the transfer target, and in
    // the target itself: bank 2, picked in the test.
    const QString banka
        = uR"({"id":%1,"fisTur":3,"tarih":"2026-12-14T10:00:00.000","fisNo":"BNK000000001","belgeNo":"B-1","bankaId":1,"cariId":0,"tutar":%2,"dovizliTutar":0.0,"dovizKuru":0.0,"dovizTuru":0,"aciklama":"Not","ozelKod":"","yetkiKod":"","virmanBankaId":2})"_s;
    QTest::newRow("cash comma") << false << qint64(0) << u"12,50"_s << kasa.arg(0).arg(u"12.5"_s);
    // As the screens write amounts: "." groups thousands.
    QTest::newRow("cash thousands") << false << qint64(0) << u"1.500"_s << kasa.arg(0).arg(u"1500.0"_s);
    // The grouping dot and the decimal comma together: "1.500,00" gives 1500.0, the same as
    // "1.500" in the row above.
    QTest::newRow("cash money form") << false << qint64(0) << u"1.500,00"_s << kasa.arg(0).arg(u"1500.0"_s);
    // An empty amount is accepted and sent as 0.0, unlike an unreadable one. The id -1 goes out
    // unchanged and is not turned into 0.
    QTest::newRow("cash empty, id -1") << false << qint64(-1) << QString() << kasa.arg(-1).arg(u"0.0"_s);
    // A dot is not a thousands mark everywhere: two digits follow it here, so "7.25" stays 7.25,
    // while "1.500" became 1500.
    QTest::newRow("bank transfer") << true << qint64(0) << u"7.25"_s << banka.arg(0).arg(u"7.25"_s);
}

void TestKasa::bodies()
{
    QFETCH(bool, banka);
    QFETCH(qint64, id);
    QFETCH(QString, tutar);
    QFETCH(QString, expected);
    AppFixture f({ .demoFirm = true });
    const Defter d = banka ? Defter::banka : Defter::kasa;
    Form a = formAc(f, d, id, 3);
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    QVERIFY(f.waitForNoOverlay());
    // Kind 3 is a transfer for banks, so both cards need a pick: bank 1 as the owner, then bank 2
    // as the target. For cash the box is already chosen and kind 3 asks for nothing more.
    if (banka) {
        QTest::mouseClick(a.form->findChild<QWidget *>(u"sahipKarti"_s), Qt::LeftButton);
        QVERIFY(sec(f, u"Bankalar"_s, 1));
        QTest::mouseClick(a.form->findChild<QWidget *>(u"virmanKarti"_s), Qt::LeftButton);
        QVERIFY(sec(f, u"Bankalar"_s, 2));
    }
    type(a.form, u"belgeNo"_s, u"B-1"_s);
    type(a.form, u"tutar"_s, tutar);
    type(a.form, u"aciklama"_s, u"Not"_s);
    QTest::mouseClick(a.form->saveButton(), Qt::LeftButton);
    // The form closes after the service has accepted the save, so by then the request is recorded
    // and its body can be read.
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    QCOMPARE(govde(f, kaydetYolu(d)), expected);
}

// A stored voucher's amount, currency amount and rate show as their fields read them back, and a
// save that changed nothing sends them as they were stored.
void TestKasa::storedAmountsReadBack()
{
    AppFixture f({ .demoFirm = true });
    JsonObject fis = f.service().store().get(u"BankaFis"_s, 1).value();
    // Three decimals, so rounding to two anywhere between store, field and save would be noticed.
    fis["tutar"] = 1.125;
    fis["dovizTuru"] = 1;
    fis["dovizliTutar"] = 1500.5;
    fis["dovizKuru"] = 32.1234;
    // Stored before the form opens, so that the form loads the changed voucher.
    f.service().store().save(u"BankaFis"_s, fis);
    Form a = formAc(f, Defter::banka, 1, -1);
    QVERIFY(editorLoaded(a.form));
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    QVERIFY(f.waitForNoOverlay());
    // The decimal mark must be a comma: shown as "1.125" the field would read back as 1125, just
    // as "1.500" is read as 1500.
    QCOMPARE(a.form->text(u"tutar"_s), u"1,125"_s);
    QCOMPARE(a.form->text(u"dovizliTutar"_s), u"1500,5"_s);
    QCOMPARE(a.form->text(u"dovizKuru"_s), u"32,1234"_s);
    QTest::mouseClick(a.form->saveButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    const Json body = lastJson(f, kBankaKaydet);
    // Exact comparison is intended: an untouched save must give back the very same doubles.
    QCOMPARE(body.at("tutar"), Json(1.125));
    QCOMPARE(body.at("dovizliTutar"), Json(1500.5));
    QCOMPARE(body.at("dovizKuru"), Json(32.1234));
}

void TestKasa::numberRequest_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cash") << false << uR"({"tur":4,"modulNo":0})"_s;
    QTest::newRow("bank") << true << uR"({"tur":5,"modulNo":0})"_s;
}

void TestKasa::numberRequest()
{
    QFETCH(bool, banka);
    QFETCH(QString, expected);
    AppFixture f({ .demoFirm = true });
    Form a = formAc(f, banka ? Defter::banka : Defter::kasa, 0, 1);
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    // Box and bank ask for their numbers with a different `tur`, 4 and 5; this is not the
    // voucher's kind, which is 1 in both rows.
    QCOMPARE(govde(f, kFisNo), expected);
    QVERIFY(!a.form->text(u"fisNo"_s).isEmpty());
    // The amount's hint, shown while it takes the focus empty, as the screens write amounts.
    a.form->field(u"tutar"_s)->lineEdit()->setFocus();
    QTRY_COMPARE(a.form->field(u"tutar"_s)->hintText(), u"0,00"_s);
    // Edits and views ask no number.
    AppFixture g({ .demoFirm = true });
    // A second fixture starts with an empty request record, so the number asked for above cannot
    // disturb the count of zero.
    Form b = formAc(g, Defter::kasa, 1, 1);
    QVERIFY(editorLoaded(b.form));
    QVERIFY(waitUntil([&] { return b.form->hazirMi(); }));
    QCOMPARE(g.service().requests(kFisNo).size(), 0);
}

void TestKasa::editTitleAndBoxName()
{
    AppFixture f({ .demoFirm = true });
    Form a = formAc(f, Defter::kasa, 2, 1);
    QVERIFY(editorLoaded(a.form));
    // The box name comes from a lookup of its own, so the form being ready is not enough to read
    // it.
    QVERIFY(waitUntil([&] { return a.form->hazirMi() && !a.form->sahipAdi().isEmpty(); }));
    QCOMPARE(a.form->title(), u"Kasa Gider Fişi Düzenle"_s);
    QCOMPARE(a.form->sahipAdi(), u"Ankara Şube Kasası"_s);
    QCOMPARE(a.form->rozet()->text(), u"Kasa Gider Fişi"_s);
    QVERIFY(a.form->findChild<QWidget *>(u"cari"_s)->isHidden());
}

// A statement row opens the voucher view-only: titled "Fiş" until it arrives, then its kind;
// no "Kaydet"; the account title is looked up.
void TestKasa::viewOnlyStatement()
{
    AppFixture f({ .demoFirm = true });
    // Holding the answer keeps the form in its state before the voucher arrives, so the
    // provisional title can be read without a race.
    f.service().hold(u"/Belge/BankaFisGetirId"_s);
    Form a = formAc(f, Defter::banka, 1, -1, 1, true);
    QCOMPARE(a.form->title(), u"Fiş"_s);
    QVERIFY(a.form->saveButton()->isHidden());
    f.service().release(u"/Belge/BankaFisGetirId"_s);
    QVERIFY(editorLoaded(a.form));
    QCOMPARE(a.form->title(), u"Gelen Havale"_s);
    QTRY_COMPARE(a.form->cariAdi(), u"Anadolu Gıda Dağıtım A.Ş."_s);
    QVERIFY(!a.form->field(u"tutar"_s)->isEnabled());
    // Checked again after loading, because filling in the record must not bring the button back.
    QVERIFY(a.form->saveButton()->isHidden());
    QCOMPARE(f.service().requests(kFisNo).size(), 0);
}

void TestKasa::loadFailedNoSave()
{
    AppFixture f({ .demoFirm = true });
    f.service().fail(u"/Belge/KasaFisGetirId"_s, servis::Reply::error(500, "Sunucu hatası"), 1);
    Form a = formAc(f, Defter::kasa, 1, 1);
    // hazirMi turns true even though the load failed; it means the form has finished starting, not
    // that it has a record. recordReady tells the two apart, and saving depends on it.
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    f.press(u"Tamam"_s);
    QVERIFY(f.waitForNoOverlay());
    QVERIFY(!a.form->recordReady());
    QTest::mouseClick(a.form->saveButton(), Qt::LeftButton);
    // Gives a wrongly started save time to reach the service; counting at once could miss it.
    QTest::qWait(50);
    QCOMPARE(f.service().requests(kKasaKaydet).size(), 0);
    QVERIFY(!a.kapandi());
}

void TestKasa::refusedSaveKeepsForm()
{
    AppFixture f({ .demoFirm = true });
    // A resultCode other than 0 is a refusal even though the request itself succeeded, and its
    // resultMessage is what the user gets to read.
    f.service().answer(kKasaKaydet, Json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Dönem kapalı." } }));
    Form a = formAc(f, Defter::kasa, 0, 3);
    QVERIFY(waitUntil([&] { return a.form->hazirMi(); }));
    QVERIFY(f.waitForNoOverlay());
    type(a.form, u"tutar"_s, u"40"_s);
    // The title tells the two cases apart: "Hata" for a refusal by the service, "Uyarı" for the
    // form's own checks.
    QCOMPARE(uyari(f, a.form), (QStringList { u"Hata"_s, u"Dönem kapalı."_s }));
    QVERIFY(!a.kapandi());
    QCOMPARE(a.form->text(u"tutar"_s), u"40"_s);
}

void TestKasa::firstLoad_data()
{
    QTest::addColumn<bool>("banka");
    QTest::addColumn<qint64>("sahip");
    // An empty title stands for a list without a bar, as shown for all boxes; a list of one box or
    // bank has a bar with this title.
    QTest::addColumn<QString>("title");
    QTest::newRow("all boxes") << false << qint64(-1) << QString();
    QTest::newRow("box 2") << false << qint64(2) << u"Kasa Hareketleri"_s;
    QTest::newRow("bank 7") << true << qint64(7) << u"Banka Hareketleri"_s;
}

// The first body: the last 30 days up to now, every filter open; PDF export only on the bank list.
void TestKasa::firstLoad()
{
    QFETCH(bool, banka);
    QFETCH(qint64, sahip);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, new KasaHareketleri(banka ? Defter::banka : Defter::kasa, sahip, -1, QString()));
    QVERIFY(list);
    // The fixture's clock stands at 2026-12-14 10:00, so 30 days back is 2026-11-14 at the same
    // hour. -1 leaves a filter open. The owner goes out as kasaId for banks too, so bank 7 is sent
    // as "kasaId":7.
    QCOMPARE(govde(f, banka ? kBankaListe : kKasaListe),
        uR"({"aranan":"","kasaId":%1,"tarih1":"2026-11-14T10:00:00.000","tarih2":"2026-12-14T10:00:00.000","fisTur":-1,"tutarMin":-1.0,"tutarMax":-1.0,"cariId":-1})"_s
            .arg(sahip));
    QCOMPARE(list->bar() != nullptr, !title.isEmpty());
    if (!title.isEmpty())
        QCOMPARE(list->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), title);
    QCOMPARE(list->spec().showPdf, banka);
    QVERIFY(list->spec().showExcel);
}

void TestKasa::accountFilterAndAmounts()
{
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, new KasaHareketleri(Defter::kasa, -1, 5, u"Mehmet Yılmaz"_s));
    QVERIFY(list);
    Json body = lastJson(f, kKasaListe);
    QCOMPARE(json::intOf(body.at("cariId")), std::optional<qint64>(5));
    // Every seeded voucher of the account is listed with its box and account names.
    QVERIFY(!list->rows().empty());
    for (const Json &row : list->rows()) {
        QCOMPARE(json::intOf(row.at("cariId")), std::optional<qint64>(5));
        QCOMPARE(json::stringOr(row, "cariKodu", {}), u"C0005"_s);
        QCOMPARE(json::stringOr(row, "kasaAciklamasi", {}), u"Merkez Kasa"_s);
    }
    list->openFilters();
    QWidget *drawer = list->drawer()->content();
    // The drawer's fields are not there right after opening, so the test waits for the field
    // before typing into it.
    QVERIFY(waitUntil([&] { return drawer->findChild<QWidget *>(u"tutarMin"_s) != nullptr; }));
    QTest::keyClicks(drawer->findChild<QWidget *>(u"tutarMin"_s)->findChild<QLineEdit *>(), u"100"_s);
    // The account's clear control.
    list->setPicked(u"cariId"_s, -1, {});
    list->applyFilters();
    // Counts loads: the first came with opening the page, the second from applyFilters. Without
    // this wait the body read next could be the old one.
    QVERIFY(loaded(list, 2));
    body = lastJson(f, kKasaListe);
    QCOMPARE(json::intOf(body.at("cariId")), std::optional<qint64>(-1));
    QCOMPARE(body.at("tutarMin").as_double(), 100.0);
    QCOMPARE(body.at("tutarMax").as_double(), -1.0);
    for (const Json &row : list->rows())
        QVERIFY(servis::realIn(row, "tutar") >= 100.0);
    // Sets the text and reads the body it would give, without sending: "1,5" becomes 1.5 and
    // "1.234,5" becomes 1234.5.
    list->setAmountText(u"tutarMin"_s, u"1,5"_s);
    list->setAmountText(u"tutarMax"_s, u"1.234,5"_s);
    QCOMPARE(list->listBody().at("tutarMin").as_double(), 1.5);
    QCOMPARE(list->listBody().at("tutarMax").as_double(), 1234.5); // as the grid writes it
    list->setAmountText(u"tutarMax"_s, u"1,234.5"_s);
    // An unreadable limit counts as no limit and goes out as -1.0, where the voucher form raises
    // an alert for the same kind of text.
    QCOMPARE(list->listBody().at("tutarMax").as_double(), -1.0);
}

void TestKasa::quickRanges_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // A range runs from the first instant of the first day to the last millisecond of the last
    // day, so vouchers from the evening of the 31st are included.
    QTest::newRow("this month") << QDateTime(QDate(2024, 5, 10), QTime(9, 0)) << u"Bu Ay"_s << u"2024-05-01T00:00:00.000"_s
                                << u"2024-05-31T23:59:59.999"_s;
    // January is the hard case: the month before lies in the previous year, so both month and year
    // have to step back.
    QTest::newRow("last month in January") << QDateTime(QDate(2025, 1, 20), QTime(9, 0)) << u"Geçen Ay"_s
                                           << u"2024-12-01T00:00:00.000"_s << u"2024-12-31T23:59:59.999"_s;
    QTest::newRow("this year") << QDateTime(QDate(2024, 5, 10), QTime(9, 0)) << u"Bu Yıl"_s << u"2024-01-01T00:00:00.000"_s
                               << u"2024-12-31T23:59:59.999"_s;
}

void TestKasa::quickRanges()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, label);
    QFETCH(QString, from);
    QFETCH(QString, to);
    AppFixture f({ .demoFirm = true });
    // Set before the page opens, so that its first dates and the quick range are worked out from
    // the same day.
    f.clock().set(now);
    ListPage *list = sayfaAc(f, new KasaHareketleri(Defter::banka, -1, -1, QString()));
    QVERIFY(list);
    list->quickRange(label);
    // quickRange only fills in the dates; applyFilters is what sends them and brings the second
    // load.
    list->applyFilters();
    QVERIFY(loaded(list, 2));
    const Json body = lastJson(f, kBankaListe);
    QCOMPARE(json::stringOr(body, "tarih1", {}), from);
    QCOMPARE(json::stringOr(body, "tarih2", {}), to);
}

// "Sil" asks, posts the id and reloads whatever the answer.
void TestKasa::deleteReloads()
{
    AppFixture f({ .demoFirm = true });
    // The refusal is deliberate: the list has to reload even if nothing was deleted, so that it
    // shows what the service really holds.
    f.service().answer(u"/Belge/KasaFisSil"_s, Json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Silinemez." } }));
    auto *list = static_cast<KasaHareketleri *>(sayfaAc(f, new KasaHareketleri(Defter::kasa, -1, -1, QString())));
    QVERIFY(list);
    QVERIFY(!list->rows().empty());
    // A copy, because the reload replaces the list's rows and the id is needed after it.
    const Json row = list->rows().front();
    list->sil(row);
    Route *soru = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    QVERIFY(soru);
    QCOMPARE(soru->title(), u"Silinecektir"_s);
    QCOMPARE(soru->text(), u"Bu fişi silmek istediğinize emin misiniz?"_s);
    QVERIFY(f.press(u"Evet"_s));
    // The question must be answered before anything is posted; then exactly one delete request is
    // expected.
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Belge/KasaFisSil"_s).size() == 1; }));
    QVERIFY(loaded(list, 2));
    QCOMPARE(json::intOf(lastJson(f, u"/Belge/KasaFisSil"_s).at("id")), std::optional<qint64>(ListPage::rowId(row)));
}

// A voucher saved from the list, minutes after it opened, shows in it once the form closes.
void TestKasa::savedVoucherShows()
{
    AppFixture f({ .demoFirm = true });
    auto *list = static_cast<KasaHareketleri *>(sayfaAc(f, new KasaHareketleri(Defter::kasa, -1, -1, QString())));
    QVERIFY(list);
    // Ten minutes after the list opened. With the end of the range left at 10:00, a voucher
    // written at 10:10 would not be listed.
    const QDateTime sonra = f.clock().now().addSecs(600);
    f.clock().set(sonra);
    list->yeniFis();
    Route *sheet = f.waitForTop([](Route *r) { return r->content()->objectName() == u"fisTuruSecimSheet"_s; });
    QVERIFY(sheet);
    // Kind 3 asks for no account and the box is preselected, so an amount is all this voucher
    // needs.
    QTest::mouseClick(sheet->content()->findChild<QPushButton *>(u"fisTuru_3"_s), Qt::LeftButton);
    auto *form = topContent<KasaHareketEkle>(f);
    QVERIFY(form);
    QVERIFY(waitUntil([&] { return form->hazirMi(); }));
    QVERIFY(f.waitForNoOverlay());
    type(form, u"tutar"_s, u"777,25"_s);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QVERIFY(loaded(list, 2));
    // The voucher is found by its amount; 777.25 is exact in binary, so == is reliable here.
    const auto yeni = std::find_if(
        list->rows().begin(), list->rows().end(), [](const Json &r) { return servis::realIn(r, "tutar") == 777.25; });
    QVERIFY(yeni != list->rows().end());
    // The reload must take the end of its range from the clock again and not from the time the
    // page opened.
    QCOMPARE(json::stringOr(lastJson(f, kKasaListe), "tarih2", {}), Ortak::isoText(sonra));
}

void TestKasa::latestLoadWins()
{
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, new KasaHareketleri(Defter::kasa, -1, -1, QString()));
    QVERIFY(list);
    QSignalSpy dropped(list, &ListPage::loadDropped);
    // The older search's answer is held until the newer one's has been shown.
    f.service().hold(kKasaListe, servis::nth(1));
    const qsizetype before = f.service().requests(kKasaListe).size();
    // The older search is one that matches nothing, so if its late answer were shown the list
    // would be empty and the check on the rows would notice.
    list->setSearchText(u"hiçbirşey-yok"_s);
    list->reload();
    // The older request must have reached the service before the newer one starts; otherwise the
    // hold could catch the wrong one.
    QVERIFY(waitUntil([&] { return f.service().requests(kKasaListe).size() == before + 1; }));
    list->setSearchText(QString());
    list->reload();
    // The second load is the newer search overtaking the held one; the first was the page opening.
    QVERIFY(waitUntil([&] { return list->loads() == 2; }));
    QVERIFY(!list->rows().empty());
    f.service().release(kKasaListe);
    QVERIFY(waitUntil([&] { return !list->loadInFlight(); }));
    // The older search's answer came last and was dropped.
    QCOMPARE(dropped.size(), 1);
    // A dropped answer must not count as a load, and the rows on show stay those of the newer
    // search.
    QCOMPARE(list->loads(), 2);
    QVERIFY(!list->rows().empty());
}

// The account menus, the statement and the boxes' "Hareketler" open the real screens.
void TestKasa::wiring()
{
    AppFixture f({ .demoFirm = true });
    auto *nakit = qobject_cast<KasaHareketEkle *>(Openers::kasaHareketEkle(-1, 1, 3, false));
    QVERIFY(nakit);
    f.showPage(nakit);
    // The account is set after the form has been shown, so it is waited for, while the kind is
    // known at once.
    QTRY_COMPARE(nakit->cariId(), std::optional<qint64>(3));
    QCOMPARE(nakit->fisTur(), 1);
    auto *ekstre = qobject_cast<KasaHareketEkle *>(Openers::bankaHareketiEkle(1, -1, 1, true));
    QVERIFY(ekstre && ekstre->viewOnly() && ekstre->defter() == Defter::banka);
    // This form was not handed to showPage, so the test still owns it and has to delete it.
    delete ekstre;
    auto *hareketler = qobject_cast<KasaHareketleri *>(Openers::kasaHareketleri(2, -1, QString()));
    QVERIFY(hareketler);
    ListPage *list = sayfaAc(f, hareketler);
    QVERIFY(list);
    // Checked before the loop, which would pass on an empty list without comparing anything.
    QVERIFY(!list->rows().empty());
    for (const Json &row : list->rows())
        QCOMPARE(json::intOf(row.at("kasaId")), std::optional<qint64>(2));
    QVERIFY(qobject_cast<KasaHareketleri *>(buildPage(u"bankafisleri"_s)));
}

// A voucher with an account posts the account's movement; boxes and banks follow their vouchers;
// the seeded figures hold.
void TestKasa::standInPostings()
{
    servis::StandInService service;
    service.seedDemoFirm();
    servis::DemoStore &s = service.store();
    // Reads the balance from the store anew at each call, so it can be used before and after a
    // posting. The row must exist, as the result is dereferenced unchecked.
    auto bakiye = [&](const QString &t, qint64 id) { return servis::realIn(Json(*s.readRow(t, id)), "bakiye"); };
    QCOMPARE(bakiye(u"Kasa"_s, 1), 51939.5);
    QCOMPARE(bakiye(u"Kasa"_s, 2), 4250.0);
    QCOMPARE(bakiye(u"Banka"_s, 1), 124859.75);
    QCOMPARE(bakiye(u"Banka"_s, 3), -150000.0);
    // Kept as a starting value: the checks below are about the change, -250 after the voucher and
    // back to this after its deletion.
    const double cari = bakiye(u"Cari"_s, 2);
    // Cash from account 2 into box 1, then a transfer of 100 from box 1 to box 2.
    JsonObject fis { { "id", 0 }, { "fisTur", 1 }, { "tarih", "2026-12-14T10:00:00" }, { "kasaId", 1 }, { "cariId", 2 },
        { "tutar", 250.0 }, { "virmanKasaId", 0 } };
    // The id 0 asks for a new voucher; the returned object carries the id it was given, which the
    // movement search and the deletion below rely on.
    const JsonObject saved = s.save(u"KasaFis"_s, fis);
    // 51939.5 + 250 = 52189.5: the cash goes into the box, and the account falls by the same
    // amount.
    QCOMPARE(bakiye(u"Kasa"_s, 1), 52189.5);
    QCOMPARE(bakiye(u"Cari"_s, 2), cari - 250.0);
    bool posted = false;
    for (const Json &h : s.rows(u"CariHareket"_s))
        posted = posted || (servis::intIn(h, "modulId") == 3 && servis::intIn(h, "belgeId") == servis::rowId(saved));
    QVERIFY(posted);
    s.save(u"KasaFis"_s, { { "id", 0 }, { "fisTur", 8 }, { "kasaId", 1 }, { "virmanKasaId", 2 }, { "tutar", 100.0 } });
    // The transfer moves 100 between the boxes: 52189.5 - 100 = 52089.5 in box 1 and 4250 + 100 =
    // 4350 in box 2.
    QCOMPARE(bakiye(u"Kasa"_s, 1), 52089.5);
    QCOMPARE(bakiye(u"Kasa"_s, 2), 4350.0);
    // Deleting the voucher takes its movements along.
    servis::Request del;
    del.path = u"/Belge/KasaFisSil"_s;
    del.body = QByteArray("{\"id\":") + QByteArray::number(servis::rowId(saved)) + "}";
    QVERIFY(s.handle(del));
    QCOMPARE(bakiye(u"Cari"_s, 2), cari);
    // Only the deleted voucher is taken back, 52089.5 - 250 = 51839.5; the transfer stays, so the
    // box ends 100 below its seeded balance.
    QCOMPARE(bakiye(u"Kasa"_s, 1), 51839.5);
}

QTEST_MAIN(TestKasa)
#include "tst_kasa.moc"
