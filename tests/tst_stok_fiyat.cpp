/*
 * Drives the price screens as a user would, against a service inside the test that records each
 * request and can be given a fixed answer. A test creates an AppFixture, shows a page, waits for
 * its load, types or clicks, and then compares the recorded body or the message shown. Loads and
 * saves are asynchronous, so a wait must stand between an action and the check of its effect. The
 * tests cover the price list and its use as a picker, the form for one price or a pair, and the
 * bulk change. An answer or a clock time has to be set before the page that uses it is opened.
 */
#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.data.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/theme.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/api.h"
#include "pages/stok/fiyatlar/fiyat.ekle.guncelle.h"
#include "pages/stok/fiyatlar/fiyatlar.h"
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kListe = u"/Stok/FiyatListesi"_s;
const QString kKaydet = u"/Stok/FiyatEkleGuncelle"_s;
const QString kTumu = u"/Stok/StokTumFiyatlar"_s;

// Gives JSON null for a body that does not parse, so a following at() fails the test instead of
// reading an older request. Callers first wait until the request has been recorded.
Json sonGovde(AppFixture &f, const QString &path)
{
    return json::parse(f.service().lastRequest(path).body).value_or(Json());
}

// Types the text key by key, so the field's input handling runs as it does for a user, which
// setText would partly bypass. An empty text just leaves the field cleared.
void yaz(RecordEditor *form, const QString &key, const QString &text)
{
    QLineEdit *e = form->field(key)->lineEdit();
    e->clear();
    QTest::keyClicks(e, text);
}

// The ids come back in the expectations: stokId 3 is the filter the picker sends, and birimId 2 is
// the stokBirimId of a new price.
Json kart()
{
    return JsonObject { { "stokId", 3 }, { "kod", "STK0003" }, { "aciklama", "Gemlik Siyah Zeytin" }, { "birimId", 2 } };
}

// The bulk change's answer: prices with their ids, every fifth in price group "A".
Json fiyatSatirlari(const QList<double> &fiyatlar)
{
    JsonArray rows;
    // Ids start at 1 and rows at 0, so row 0 is saved as fiyatId 1. The group depends on the row
    // index: 0, 5, 10 and so on are "A".
    for (int i = 0; i < fiyatlar.size(); ++i)
        rows.push_back(JsonObject { { "id", i + 1 }, { "fiyatTipi", 2 }, { "kod", json::fromQString(u"F%1"_s.arg(i + 1)) },
            { "stokKod", "STK" }, { "fiyat", fiyatlar[i] }, { "doviz", 0 }, { "kdvDahil", 0 },
            { "fiyatGrubu", i % 5 == 0 ? "A" : "B" } });
    return JsonObject { { "resultCode", 0 }, { "resultObject", rows } };
}

// Finds the editor of a row by its "sira" property, the index in the loaded list, not by its place
// on the screen. Gives null while the grid has no visible editor for that row, so callers wait for
// it before using it.
QLineEdit *yeniFiyatAlani(TopluFiyatGuncelle *page, qsizetype sira)
{
    for (QLineEdit *e : page->findChildren<QLineEdit *>(u"yeniFiyatAlani"_s)) {
        if (e->property("sira").toLongLong() == sira && e->isVisible())
            return e;
    }
    return nullptr;
}

TopluFiyatGuncelle *topluAc(AppFixture &app, const QList<double> &fiyatlar)
{
    // The answer must be registered before the filter button is clicked, since that click sends
    // the request. The page is handed back once the list has as many rows as there are prices.
    app.service().answer(kTumu, fiyatSatirlari(fiyatlar));
    auto *page = new TopluFiyatGuncelle;
    app.showPage(page);
    page->findChild<QPushButton *>(u"filtrele"_s)->click();
    waitUntil([&] { return page->liste().size() == fiyatlar.size(); });
    return page;
}

} // namespace

class TestStokFiyat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listBody_data();
    void listBody();
    void pickerAnswersRow();
    void formChecks_data();
    void formChecks();
    void newPriceOfCard();
    void storedPriceShown_data();
    void storedPriceShown();
    void pair_data();
    void pair();
    void bulkRaise_data();
    void bulkRaise();
    void bulkCountsAndSavesShownRows();
    void bulkKeepsStoredDecimals();
};

// Qt Test calls this before every test and every data row, so the program-wide state left by one
// does not reach the next.
void TestStokFiyat::init()
{
    Static::resetToInitial();
}

void TestStokFiyat::listBody_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<double>("gonderilen");
    // The amount expected in the request: -1 stands for no bound, which is what an empty field
    // sends, and NaN marks a text that must be refused without a request.
    QTest::newRow("boş") << u""_s << -1.0;
    QTest::newRow("nokta, boşluklu") << u" 12.5 "_s << 12.5;
    QTest::newRow("virgül okunur") << u"12,5"_s << 12.5;
    QTest::newRow("harf: reddedilir") << u"abc"_s << qQNaN();
}

void TestStokFiyat::listBody()
{
    QFETCH(QString, min);
    QFETCH(double, gonderilen);
    AppFixture app({ .demoFirm = true });
    auto *page = new Fiyatlar(std::nullopt, false, 0);
    app.showPage(page);
    QVERIFY(loaded(page));
    // The first request carries no filter at all. Comparing the raw text also fixes the order of
    // the members and that the amounts go out as -1.0 while the ids go out as -1.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kListe).body),
        uR"({"aranan":"","id":-1,"cariId":-1,"fiyatTipi":-1,"doviz":-1,"kdvDahil":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s);
    QCOMPARE(page->rows().size(), size_t(22));
    // Opened as a list, the table starts with the Id column. Opened as a picker in the next test,
    // it starts with the edit column instead.
    QCOMPARE(page->table()->columns().front().title, u"Id"_s);
    page->setAmountText(u"tutarMin"_s, min);
    page->applyFilters();
    // NaN is equal to nothing, itself included, so the marker can only be recognised with qIsNaN.
    if (qIsNaN(gonderilen)) {
        // Refused at its field: nothing is sent, never "no bound".
        QVERIFY(app.waitForSnack(u"Uyarı"_s, u"FİYAT ARALIĞI: tutar okunamadı."_s));
        QCOMPARE(app.service().requests(kListe).size(), 1);
        return;
    }
    // Waits for the second load. The one from opening the page is already done and would satisfy a
    // plain wait before the filtered request was sent.
    QVERIFY(loaded(page, 2));
    QCOMPARE(sonGovde(app, kListe).at("tutarMin").to_number<double>(), gonderilen);
}

void TestStokFiyat::pickerAnswersRow()
{
    AppFixture app({ .demoFirm = true });
    // The outer optional says whether the picker has finished, the inner one whether a row was
    // chosen. A picker closed without a choice could not otherwise be told from one still open.
    std::optional<std::optional<Json>> sonuc;
    // The coroutine reads its captures from this lambda object after it has been suspended, so the
    // lambda needs a name and must live as long as the task. Called as a temporary, it would leave
    // the coroutine with dangling references.
    auto run = [&]() -> QCoro::Task<void> { sonuc = co_await Fiyatlar::sec(kart()); };
    auto task = run();
    auto *page = topContent<Fiyatlar>(app);
    QVERIFY(page);
    QVERIFY(loaded(page));
    QCOMPARE(sonGovde(app, kListe).at("id"), Json(3));
    QCOMPARE(page->table()->columns().front().title, u"Düzenle"_s);
    QCOMPARE(page->rows().size(), size_t(2));
    // Tapping a row closes the picker and resumes the coroutine, which then stores the whole row.
    // The price 169 is read from that row without another request.
    QVERIFY(tapRowWithId(page, 6));
    QVERIFY(waitUntil([&] { return sonuc.has_value(); }));
    QVERIFY(sonuc->has_value());
    QCOMPARE(Api::number(**sonuc, "fiyat"), std::optional<double>(169.0));
}

void TestStokFiyat::formChecks_data()
{
    QTest::addColumn<bool>("stokVar");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("enDusuk");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<double>("kaydedilen");
    QTest::addColumn<QString>("enDusukGiden"); // "enDusukFiyat" as sent
    // The JSON text null, which is sent for a lowest price left empty. The column holds JSON text
    // so that null and a number can be compared in the same way.
    const QString yok = u"null"_s;
    QTest::newRow("stok yok") << false << u"10"_s << QString() << u"Lütfen stok seçiniz."_s << 0.0 << yok;
    QTest::newRow("sıfır") << true << u"0"_s << QString() << u"Geçerli bir fiyat giriniz."_s << 0.0 << yok;
    QTest::newRow("eksi") << true << u"-5"_s << QString() << u"Geçerli bir fiyat giriniz."_s << 0.0 << yok;
    QTest::newRow("sayı değil") << true << u"abc"_s << QString() << u"Geçerli bir fiyat giriniz."_s << 0.0 << yok;
    // A point after a comma fits neither use of the two signs, since the comma already began the
    // decimals. It is refused instead of being guessed as 1250 or 1.25.
    QTest::newRow("virgülden sonra nokta") << true << u"1,250.00"_s << QString() << u"Geçerli bir fiyat giriniz."_s << 0.0 << yok;
    QTest::newRow("virgüllü") << true << u"12,5"_s << QString() << QString() << 12.5 << yok;
    // As the screens write prices: "." groups thousands.
    QTest::newRow("binlik") << true << u"1.250"_s << QString() << QString() << 1250.0 << yok;
    QTest::newRow("binlik, kuruşlu") << true << u"1.250,75"_s << QString() << QString() << 1250.75 << yok;
    QTest::newRow("en düşük binlik") << true << u"10"_s << u"1.500"_s << QString() << 10.0 << u"1500.0"_s;
    // A lowest price that does not read is refused, not sent as none.
    const QString enDusukOkunamaz = u"En Düşük Fiyat: sayı okunamadı."_s;
    QTest::newRow("en düşük birimli") << true << u"10"_s << u"7,25 TL"_s << enDusukOkunamaz << 0.0 << yok;
    QTest::newRow("en düşük boşluklu") << true << u"10"_s << u"1 500"_s << enDusukOkunamaz << 0.0 << yok;
}

void TestStokFiyat::formChecks()
{
    QFETCH(bool, stokVar);
    QFETCH(QString, fiyat);
    QFETCH(QString, enDusuk);
    QFETCH(QString, mesaj);
    QFETCH(double, kaydedilen);
    QFETCH(QString, enDusukGiden);
    AppFixture app({ .demoFirm = true });
    auto *form = new FiyatEkleGuncelle(0, stokVar ? std::optional<Json>(kart()) : std::nullopt);
    app.showPage(form);
    // The form fills in a code of its own after opening. Waiting for it makes sure that step is
    // over before anything is typed or saved.
    QVERIFY(waitUntil([&] { return !form->text(u"kod"_s).isEmpty(); }));
    // The price's hint, shown while it takes the focus empty, as the screens write amounts.
    form->field(u"fiyat"_s)->lineEdit()->setFocus();
    QTRY_COMPARE(form->field(u"fiyat"_s)->hintText(), u"0,00"_s);
    yaz(form, u"fiyat"_s, fiyat);
    yaz(form, u"enDusukFiyat"_s, enDusuk);
    form->saveButton()->click();
    // An empty message marks a row whose save must go through. The other rows expect a warning, no
    // request, and the typed text still in its field for correction.
    if (mesaj.isEmpty()) {
        QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
        QCOMPARE(sonGovde(app, kKaydet).at("fiyat"), Json(kaydedilen));
        // Compared as written text, so 1500 has to go out as the number 1500.0 and not as a quoted
        // text.
        QCOMPARE(json::writeText(sonGovde(app, kKaydet).at("enDusukFiyat")), enDusukGiden);
        return;
    }
    QVERIFY(app.waitForSnack(u"Uyarı"_s, mesaj));
    QVERIFY(app.service().requests(kKaydet).isEmpty());
    QCOMPARE(form->text(u"enDusukFiyat"_s), enDusuk);
}

void TestStokFiyat::newPriceOfCard()
{
    AppFixture app({ .demoFirm = true });
    // The clock is set before the form is built because the form takes its start date from it: one
    // day back, so 15 March 10:30 gives 14 March 10:30.
    app.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    auto *form = new FiyatEkleGuncelle(0, kart());
    app.showPage(form);
    QCOMPARE(form->editorTitle(), u"Fiyat Ekle"_s);
    QVERIFY(!form->deleteButton() || !form->deleteButton()->isVisible());
    QCOMPARE(form->baslamaTarihi(), std::optional<QDateTime>(QDateTime(QDate(2026, 3, 14), QTime(10, 30))));
    QVERIFY(waitUntil([&] { return !form->text(u"kod"_s).isEmpty(); }));
    yaz(form, u"fiyat"_s, u"175"_s);
    yaz(form, u"enDusukFiyat"_s, u"7,25"_s);
    const QString kod = form->text(u"kod"_s); // the form closes once the save is answered
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
    // The whole body is fixed, member order included. The dates go out without a time, the end
    // date being the last day of the clock's year. "7,25" is sent as 7.25, a whole price as 175.0,
    // and fields left empty as null or "" depending on the member.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kKaydet).body),
        uR"({"id":0,"kod":")"_s + kod
            + uR"(","stokId":3,"varyantId":null,"stokBirimId":2,"cariId":null,"cariOzelKod":"","cariYetkiKodu":"",)"
              uR"("cariGrupKodu":"","baslamaTarihi":"2026-03-14","bitisTarihi":"2026-12-31","fiyatTipi":2,"fiyat":175.0,)"
              uR"("doviz":null,"kdvDahil":0,"fiyatGrubu":"","enDusukFiyat":7.25})"_s);
}

// A stored price shows its numbers as its fields read them back (an unchanged save sends them as
// they were) and its price type as the chosen button, drawn apart from the other.
void TestStokFiyat::storedPriceShown_data()
{
    QTest::addColumn<int>("fiyatTipi");
    QTest::newRow("alış") << 1;
    QTest::newRow("satış") << 2;
}

void TestStokFiyat::storedPriceShown()
{
    QFETCH(int, fiyatTipi);
    AppFixture app({ .demoFirm = true });
    qApp->setStyleSheet(Theme::styleSheet()); // the program's style sheet draws the buttons
    // Runs on every way out, including the early return of a failed check, so later tests do not
    // inherit the style sheet.
    const auto sade = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    // A copy of an existing row supplies the members this test does not set. Only the two prices
    // and the type are replaced before it is saved and opened by its id.
    JsonObject kayit = app.service().store().rows(u"Fiyat"_s).front().as_object();
    kayit["fiyat"] = 1.125;
    kayit["enDusukFiyat"] = 239.5;
    kayit["fiyatTipi"] = fiyatTipi;
    const qint64 id = json::intOf(app.service().store().save(u"Fiyat"_s, kayit).at("id")).value();
    auto *form = new FiyatEkleGuncelle(id);
    app.showPage(form);
    QVERIFY(editorLoaded(form));
    // The decimals are written with a comma. With a point, "1.125" would be read back as 1125,
    // since a point groups thousands, and an unchanged save would alter the price.
    QCOMPARE(form->text(u"fiyat"_s), u"1,125"_s);
    QCOMPARE(form->text(u"enDusukFiyat"_s), u"239,5"_s);
    auto *alis = form->findChild<QPushButton *>(u"alisSegmenti"_s);
    auto *satis = form->findChild<QPushButton *>(u"satisSegmenti"_s);
    // The middle of a button's left edge, inside its border: its fill.
    const auto dolgu = [](QPushButton *b) {
        // Draws the button into an image, so the colour checked is what the style sheet really
        // paints and not just a property.
        const QImage resim = b->grab().toImage();
        return resim.pixelColor(6, resim.height() / 2);
    };
    const QColor vurgu = Theme::color(Theme::Role::accent);
    // Type 1 is the purchase button and 2 the sale button. The chosen one must have the accent
    // colour and the other must be white, which also catches both being drawn alike.
    QCOMPARE(dolgu(fiyatTipi == 1 ? alis : satis), vurgu);
    QCOMPARE(dolgu(fiyatTipi == 1 ? satis : alis), QColor(Qt::white));
    form->saveButton()->click();
    QVERIFY(waitUntil([&] { return !app.service().requests(kKaydet).isEmpty(); }));
    const Json govde = sonGovde(app, kKaydet);
    QCOMPARE(govde.at("fiyat"), Json(1.125));
    QCOMPARE(govde.at("enDusukFiyat"), Json(239.5));
    QCOMPARE(govde.at("fiyatTipi"), Json(fiyatTipi));
}

void TestStokFiyat::pair_data()
{
    QTest::addColumn<bool>("ilkReddedilir");
    QTest::newRow("ilk kabul: ikincisi alış") << false;
    QTest::newRow("ilk ret: ikincisi gitmez") << true;
}

void TestStokFiyat::pair()
{
    QFETCH(bool, ilkReddedilir);
    AppFixture app({ .demoFirm = true });
    if (ilkReddedilir) {
        // Replaces the answer of the save path before the form is opened, so that the first of the
        // two saves is refused.
        app.service().answer(kKaydet, Json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Fiyat kaydedilemedi." } }));
    }
    auto *form = new FiyatEkleGuncelle(0, kart());
    app.showPage(form);
    QVERIFY(waitUntil([&] { return !form->text(u"kod"_s).isEmpty(); }));
    form->findChild<QPushButton *>(u"ikiliEkleme"_s)->click();
    QVERIFY(form->ikiliEkleme());
    // The second price takes the type the first one does not have. A new price starts as a sale,
    // so the second field is labelled as the purchase price.
    QCOMPARE(form->field(u"ikinciFiyat"_s)->label(), u"Alış Fiyatı"_s);
    yaz(form, u"fiyat"_s, u"20"_s);
    form->saveButton()->click();
    // Only the first price is typed so far. Both must be valid before anything is sent, or the
    // sale price would be stored without its pair; the request counts below would show an extra
    // save.
    QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Geçerli bir Alış Fiyatı giriniz."_s));
    yaz(form, u"ikinciFiyat"_s, u"12,5"_s);
    form->saveButton()->click();
    if (ilkReddedilir) {
        Route *hata = app.waitForTitle(u"Hata"_s);
        QVERIFY(hata);
        QCOMPARE(hata->text(), u"Fiyat kaydedilemedi."_s);
        QVERIFY(app.press(u"Tamam"_s));
        QVERIFY(waitUntil([&] { return app.top() && app.top()->content() == form; }));
        // The second price is sent only after the first is accepted. After a refusal there is one
        // request, and the form is on top again with its input for another try.
        QCOMPARE(app.service().requests(kKaydet).size(), 1);
        return;
    }
    QVERIFY(waitUntil([&] { return app.service().requests(kKaydet).size() == 2; }));
    const Json ilk = json::parse(app.service().requests(kKaydet).at(0).body).value();
    const Json ikinci = sonGovde(app, kKaydet);
    QCOMPARE(ilk.at("fiyatTipi"), Json(2));
    QCOMPARE(ikinci.at("fiyatTipi"), Json(1));
    // The second price is a new record of its own: its id is 0 like the first one's, and it has a
    // different code.
    QCOMPARE(ikinci.at("id"), Json(0));
    QCOMPARE(ikinci.at("fiyat"), Json(12.5));
    QVERIFY(ikinci.at("kod") != ilk.at("kod"));
    QVERIFY(waitUntil([&] { return !app.top() || app.top()->content() != form; }));
}

void TestStokFiyat::bulkRaise_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<QString>("oran");
    // The index in the rounding box: 0 none, 1 up to a whole number, 2 down.
    QTest::addColumn<int>("yuvarlama");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<bool>("reddedilir");
    QTest::newRow("100, yok") << 100.0 << u"10"_s << 0 << u"110,0000"_s << false;
    QTest::newRow("100, büyüğe") << 100.0 << u"10"_s << 1 << u"110,0000"_s << false;
    QTest::newRow("100, küçüğe") << 100.0 << u"10"_s << 2 << u"110,0000"_s << false;
    QTest::newRow("99.99, yok") << 99.99 << u"10"_s << 0 << u"109,9890"_s << false;
    QTest::newRow("99.99, büyüğe") << 99.99 << u"10"_s << 1 << u"110,0000"_s << false;
    QTest::newRow("99.99, küçüğe") << 99.99 << u"10"_s << 2 << u"109,0000"_s << false;
    // Rounding up is chosen here, yet 99.99 does not become 100: a rate of 0 leaves the prices
    // alone, rounding included.
    QTest::newRow("oran 0 bir şey değiştirmez") << 99.99 << u"0"_s << 1 << u"99,9900"_s << false;
    QTest::newRow("oran 1,5") << 100.0 << u"1,5"_s << 0 << u"101,5000"_s << false;
    QTest::newRow("okunmayan oran reddedilir") << 99.99 << u"1,2,3"_s << 0 << u"99,9900"_s << true;
}

void TestStokFiyat::bulkRaise()
{
    QFETCH(double, fiyat);
    QFETCH(QString, oran);
    QFETCH(int, yuvarlama);
    QFETCH(QString, yeni);
    QFETCH(bool, reddedilir);
    AppFixture app({ .demoFirm = true });
    TopluFiyatGuncelle *page = topluAc(app, { fiyat });
    QVERIFY(waitUntil([&] { return yeniFiyatAlani(page, 0) != nullptr; }));
    page->oranAlani()->setText(oran);
    page->yuvarlamaSecimi()->setCurrentIndex(yuvarlama);
    page->findChild<QPushButton *>(u"uygula"_s)->click();
    QCOMPARE(yeniFiyatAlani(page, 0)->text(), yeni);
    // An unreadable rate is refused at its field, not taken as 0.
    QCOMPARE(app.lastSnack() == u"Uyarı / Oran (%): sayı okunamadı."_s, reddedilir);
}

void TestStokFiyat::bulkCountsAndSavesShownRows()
{
    AppFixture app({ .demoFirm = true });
    QList<double> fiyatlar;
    // Prices run from 10 to 49 by row, except row 5: 10 + 5 + 2.5 = 17.5. The half is there to
    // test a typed "17,50" against a stored 17.5.
    for (int i = 0; i < 40; ++i)
        fiyatlar << 10.0 + i + (i == 5 ? 2.5 : 0.0);
    TopluFiyatGuncelle *page = topluAc(app, fiyatlar);
    QVERIFY(!page->filtreGoster());
    QCOMPARE(page->kaydetButonu()->text(), u"40 / 40 kayıt"_s);
    // With no change the button shows the count of shown and loaded rows and cannot be pressed.
    // With a change it shows the number of changes instead.
    QVERIFY(!page->kaydetButonu()->isEnabled());

    // Price group "A" (rows 0, 5, 10, ...): 8 of 40 shown.
    PwAdvancedTable *t = page->table();
    t->aramaKelimesiEkle({ u"fiyatGrubu"_s, u"A"_s, u"Fiyat Grubu"_s });
    // The grid reports its filtered rows to the list after a delay, and the counts and the save go
    // by that report. Typing before it arrives would count hidden rows as shown.
    QVERIFY(waitUntil([&] { return page->liste().gosterilen().size() == 8; }));
    QCOMPARE(page->kaydetButonu()->text(), u"8 / 40 kayıt"_s);

    // 17.5 typed as "17,50" on row 5 is no change; an empty text is none either.
    page->setYeniFiyat(5, u"17,50"_s);
    page->setYeniFiyat(10, QString());
    QCOMPARE(page->kaydetButonu()->text(), u"8 / 40 kayıt"_s);
    QVERIFY(waitUntil([&] { return yeniFiyatAlani(page, 10) != nullptr; }));
    // The unreadable text is marked on its editor through this property, although the row counts
    // as unchanged and is not saved.
    QCOMPARE(yeniFiyatAlani(page, 10)->property("durum").toString(), u"okunamaz"_s);
    page->setYeniFiyat(0, u"11"_s); // shown: a change
    page->setYeniFiyat(1, u"99"_s); // hidden by the grid: neither counted nor sent
    QCOMPARE(page->kaydetButonu()->text(), u"1 değişiklik kaydet"_s);
    page->kaydetButonu()->click();
    QVERIFY(app.waitForTitle(u"Fiyat Güncelleme"_s));
    QCOMPARE(app.top()->text(), u"1 kayıt fiyatı değişecektir. Onaylıyor musunuz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    QVERIFY(waitUntil([&] { return !app.service().requests(u"/Stok/TopluFiyatGuncelle"_s).isEmpty(); }));
    // Just row 0 is sent, as fiyatId 1. Row 1 was changed to 99 as well but is in group "B", which
    // the grid hides.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(u"/Stok/TopluFiyatGuncelle"_s).body),
        uR"({"liste":[{"fiyatId":1,"urunFiyat":11.0}]})"_s);
    // The first request was the filter click in topluAc(); the second shows that the page loads
    // the prices again after a save.
    QVERIFY(waitUntil([&] { return app.service().requests(kTumu).size() == 2; }));
}

// A stored price of more than four decimals shows all of them and is no change: saving changes no
// price that was not typed.
void TestStokFiyat::bulkKeepsStoredDecimals()
{
    AppFixture app({ .demoFirm = true });
    TopluFiyatGuncelle *page = topluAc(app, { 10.12345, 12.5 });
    QVERIFY(waitUntil([&] { return yeniFiyatAlani(page, 1) != nullptr; }));
    // Four decimals are the least shown, not the most: 12.5 is padded to 12,5000, while 10.12345
    // keeps its fifth. Cut to 10,1235 it would differ from the stored price and count as a change.
    QCOMPARE(yeniFiyatAlani(page, 0)->text(), u"10,12345"_s);
    QCOMPARE(yeniFiyatAlani(page, 1)->text(), u"12,5000"_s);
    QCOMPARE(page->liste().degisiklikSayisi(), 0);
    QVERIFY(!page->kaydetButonu()->isEnabled());
}

QTEST_MAIN(TestStokFiyat)
#include "tst_stok_fiyat.moc"
