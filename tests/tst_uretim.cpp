#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/theme.h"
#include "library/services/api.h"
#include "pages/uretim/recete/recete.ekle.guncelle.h"
#include "pages/uretim/recete/recete.listele.h"
#include "pages/uretim/uretim.emirleri/uretim.emirleri.h"
#include "pages/uretim/uretim.emirleri/uretim.emri.ekle.guncelle.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The same path plants an answer and later finds the requests sent to it. A wrong path here would
// let the checks that expect 0 requests pass without testing anything, so change these together
// with the screens.
const QString kReceteListe = u"/Belge/ReceteListele"_s;
const QString kReceteGetir = u"/Belge/ReceteGetirId"_s;
const QString kReceteEkle = u"/Belge/ReceteEkle"_s;
const QString kReceteSil = u"/Belge/ReceteSil"_s;
const QString kEmirListe = u"/Belge/UretimEmriListele"_s;
const QString kEmirGetir = u"/Belge/UretimEmriGetirId"_s;
const QString kEmirKaydet = u"/Belge/UretimEmriEkleGuncelle"_s;
const QString kDurum = u"/Belge/UretimEmriDurumDegistir"_s;
const QString kMiktar = u"/Belge/GerceklesenMiktarGirisi"_s;
const QString kStokListe = u"/Stok/StokListele"_s;

// The parse result is unwrapped without a check, so pass only valid JSON. Two values made this way
// compare by content; where the exact bytes of a body matter, the tests compare the raw text
// instead.
Json parsed(const QString &text)
{
    return json::parse(text.toUtf8()).value();
}

// The envelope of an accepted call: resultCode 0 with the payload under resultObject. Refusals use
// resultCode 1 and are built by hand in the tests that need them.
Json zarf(const Json &resultObject)
{
    return JsonObject { { "resultCode", 0 }, { "resultMessage", "" }, { "resultObject", resultObject } };
}

// The text and style of a badge cell of a list's column.
QPair<QString, QString> rozet(ListPage *list, const QString &key, const Json &row)
{
    // The builder returns a widget that nobody else owns here, so the unique_ptr deletes it on
    // return. Text and style are copied out before that. The label is found by the column's key
    // plus "Rozeti", so renaming either one breaks the lookup.
    for (const NwCell &c : list->table()->columns()) {
        if (c.key == key && c.cellBuilder) {
            std::unique_ptr<QWidget> w(c.cellBuilder(row));
            auto *l = w->findChild<QLabel *>(key + u"Rozeti"_s);
            return { l->text(), l->styleSheet() };
        }
    }
    // No column with this key and a builder: the empty pair then fails the caller's comparison
    // with the expected caption.
    return {};
}

// The dialog kind alone would also match a dialog without actions, so at least one action tile is
// required as well. Call it after a row was tapped; it waits for the dialog to become the top
// route.
Route *chooser(AppFixture &app)
{
    return app.waitForTop(
        [](Route *r) { return r->kind() == Route::Kind::Dialog && !r->findChildren<NuvActionTile *>().isEmpty(); });
}

// Captions come in the order findChildren walks the widget tree, so comparing the list checks the
// order of the tiles as well as their words.
QStringList tileCaptions(Route *r)
{
    QStringList out;
    for (NuvActionTile *t : r->findChildren<NuvActionTile *>())
        out << t->text();
    return out;
}

template <class T> T *top(AppFixture &app)
{
    return topContent<T>(app);
}

// Cast to int so that QCOMPARE can set the count against a plain literal such as 0.
int requests(AppFixture &app, const QString &path)
{
    return int(app.service().requests(path).size());
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table for the slot of the same name, which then runs once for each
// row. Each test makes its own AppFixture, so none depends on what an earlier one stored.
class TestUretim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void recipeBadge_data();
    void recipeBadge();
    void recipeChooser();
    void recipePickReturnsRowUnchanged();
    void recipeRowWithoutIdOpensNew();
    void recipeDelete();
    void recipeLoad_data();
    void recipeLoad();
    void recipeSavesOnlyAfterLoad();
    void numberInput_data();
    void numberInput();
    void componentSearch_data();
    void componentSearch();
    void recipeChecks_data();
    void recipeChecks();
    void recipeSaveBody_data();
    void recipeSaveBody();
    void recipeStoredNumbers();
    void mainProductTint();
    void recipeRefusalKeepsForm();
    void lineSwipe();
    void orderBadge_data();
    void orderBadge();
    void stateSheet();
    void stateRefusedByService();
    void quantityEntry_data();
    void quantityEntry();
    void quantityRefused_data();
    void quantityRefused();
    void orderNew();
    void orderRequiredFields();
    void orderLoad_data();
    void orderLoad();
    void orderWarehouse();
    void orderRefusalKeepsForm();
    void productionEndToEnd();
};

// Qt Test calls this before each test function and again before each data row, so the last row of
// a table starts from the same Static state as the first.
void TestUretim::init()
{
    Static::resetToInitial();
}

// ---- recipes ------------------------------------------------------------------------------------

void TestUretim::recipeBadge_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    // Missing and null both read as active. Among numbers only 1 is tried as active: 0 and 2 are
    // both passive, so the badge must not treat every non-zero value as true.
    QTest::newRow("missing") << u"{}"_s << u"Aktif"_s;
    QTest::newRow("null") << u"{\"aktiflik\":null}"_s << u"Aktif"_s;
    QTest::newRow("1") << u"{\"aktiflik\":1}"_s << u"Aktif"_s;
    QTest::newRow("0") << u"{\"aktiflik\":0}"_s << u"Pasif"_s;
    QTest::newRow("2") << u"{\"aktiflik\":2}"_s << u"Pasif"_s;
}

void TestUretim::recipeBadge()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    AppFixture app;
    ReceteListele list(1);
    // The list is never shown; only its column's builder is run on a hand-made row, so no answer
    // has to be planted.
    const auto [shown, style] = rozet(&list, u"aktiflik"_s, parsed(row));
    QCOMPARE(shown, text);
    // The expected colour follows from the expected word, green for "Aktif" and red for "Pasif",
    // so a badge with the right text and the wrong colour fails.
    QVERIFY(style.contains(text == u"Aktif"_s ? u"#2e7d32"_s : u"#c62828"_s));
}

// Opens the action dialog of recipe 1 three times, once for each action that leads to another
// page. After the first two the opened page is closed again, because the next tap needs the list
// in view.
void TestUretim::recipeChooser()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new ReceteListele(1);
    app.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(int(list->rows().size()), 2);
    QVERIFY(tapRowWithId(list, 1));
    Route *r = chooser(app);
    QVERIFY(r);
    QCOMPARE(tileCaptions(r),
        QStringList({ u"Düzenle"_s, u"Üretim Emri Oluştur"_s, u"Üretim Emirleri"_s, u"Malzeme İhtiyaç Analizi"_s, u"Sil"_s }));
    // "Üretim Emri Oluştur": a new order with the recipe chosen as the recipe picker would set it.
    QVERIFY(r->pressButton(u"Üretim Emri Oluştur"_s));
    // The order page must arrive already filled from the tapped row: id 0 marks a new order, and
    // recipe 1 brings its name, its main product 2 with that product's name, and its quantity 10.
    auto *emir = top<UretimEmriEkleGuncelle>(app);
    QVERIFY(emir);
    QCOMPARE(emir->id(), qint64(0));
    QCOMPARE(emir->receteId(), std::optional<qint64>(1));
    QCOMPARE(emir->receteAdi(), std::optional<QString>(u"Kahvaltılık Peynir Tabağı"_s));
    QCOMPARE(emir->anaUrunId(), std::optional<qint64>(2));
    QCOMPARE(emir->urunAdi(), std::optional<QString>(u"Beyaz Peynir Tam Yağlı"_s));
    QCOMPARE(emir->text(u"planlananMiktar"_s), u"10"_s); // as the field reads it back
    // Back to the list. The wait that follows accepts the list as the route's content itself or
    // nested inside it.
    Navigator::popRouteOf(emir);

    // "Üretim Emirleri" opens the order list; "Malzeme İhtiyaç Analizi" the under-construction page.
    QVERIFY(app.waitForTop([&](Route *t) { return t->content() == list || t->content()->isAncestorOf(list); }));
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Üretim Emirleri"_s));
    auto *emirler = top<UretimEmirleri>(app);
    QVERIFY(emirler);
    Navigator::popRouteOf(emirler);
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Malzeme İhtiyaç Analizi"_s));
    // This page is recognised by its "bekleyenSayfa" property, which holds the name of the page
    // that was asked for, not by a C++ type.
    QVERIFY(app.waitForTop([](Route *t) {
        return t->content() && t->content()->property("bekleyenSayfa").toString() == u"MalzemeIhtiyacAnalizi"_s;
    }));
}

// The picker must hand back the whole row. The planted row therefore carries "ek", a mixed array
// the screens have no column check for here, and a fractional quantity; the final comparison
// covers every key.
void TestUretim::recipePickReturnsRowUnchanged()
{
    AppFixture app;
    const QString row = uR"({"id":9,"receteKodu":"R9","receteAdi":"Dokuz","anaUrunId":3,"urunAdi":"Zeytin","miktar":2.5,"ek":[1,"a"]})"_s;
    app.service().answer(kReceteListe, zarf(JsonArray { parsed(row) }));
    std::optional<Json> secilen;
    bool bitti = false;
    // The lambda is kept in a named variable on purpose. Its captures live in the closure object,
    // not in the coroutine frame, so calling a temporary lambda would leave the coroutine with
    // dangling captures after its first suspension.
    auto run = [&]() -> QCoro::Task<void> {
        secilen = co_await ReceteListele::receteSec();
        bitti = true;
    };
    auto task = run();
    auto *list = top<ReceteListele>(app);
    QVERIFY(list);
    // Mode 2 is what receteSec() opens; the tests that show the list as a page build it with 1. In
    // mode 2 a tap on a row ends the picking, where mode 1 opens the action dialog.
    QCOMPARE(list->mod(), 2);
    QVERIFY(loaded(list));
    // The picker sends the menu page's query.
    QCOMPARE(lastJson(app, kReceteListe), parsed(u"{\"aranan\":\"\"}"_s));
    tapRow(list, 0);
    // The flag is set after co_await returns, so waiting for it proves that the picker's coroutine
    // resumed, not merely that the list was closed.
    QVERIFY(waitUntil([&] { return bitti; }));
    QVERIFY(secilen);
    QCOMPARE(*secilen, parsed(row));
}

// A row without "id" is edited as id 0, which is the id of a new recipe. The editor then has
// nothing to load, so no request for a single recipe may go out.
void TestUretim::recipeRowWithoutIdOpensNew()
{
    AppFixture app;
    app.service().answer(kReceteListe, zarf(JsonArray { parsed(u"{\"receteKodu\":\"R\"}"_s) }));
    auto *list = new ReceteListele(1);
    app.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    // The editing action is pressed here, yet the page that opens carries the title of a new
    // recipe, because the id decides and not the action.
    QVERIFY(chooser(app)->pressButton(u"Düzenle"_s));
    auto *editor = top<ReceteEkleGuncelle>(app);
    QVERIFY(editor);
    QCOMPARE(editor->id(), qint64(0));
    QCOMPARE(editor->title(), u"Yeni Reçete"_s);
    QCOMPARE(requests(app, kReceteGetir), 0);
    // Closing without saving still reloads the list.
    const int loads = list->loads();
    // The load count was read before the editor closes; waiting for one more load tells the reload
    // apart from the list's first load.
    Navigator::popRouteOf(editor);
    QVERIFY(loaded(list, loads + 1));
}

// Deletes recipe 2 of the demo firm through the confirmation question, then checks the request,
// the list and the store in turn.
void TestUretim::recipeDelete()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new ReceteListele(1);
    app.showPage(list);
    QVERIFY(loaded(list));
    QVERIFY(tapRowWithId(list, 2));
    QVERIFY(chooser(app)->pressButton(u"Sil"_s));
    Route *soru = app.waitForTitle(u"Silinecektir"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu reçeteyi silmek istediğinize emin misiniz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    // Load 1 was the opening of the page, load 2 follows the deletion. The row count below is only
    // meaningful after the second one.
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastJson(app, kReceteSil), parsed(u"{\"id\":2}"_s));
    QCOMPARE(int(list->rows().size()), 1);
    // The two lines that remain are those of recipe 1, which recipeRefusalKeepsForm also finds
    // with two lines.
    QVERIFY(app.service().store().rows(u"ReceteSatir"_s).size() == 2); // the lines went with it
}

void TestUretim::recipeLoad_data()
{
    QTest::addColumn<QString>("detaylar");
    QTest::addColumn<int>("lines");
    QTest::newRow("a line") << uR"([{"stokId":4,"hmAdi":"Türk Kahvesi","hmKodu":"STK0004","birimId":1,"birimAdi":"Adet","miktar":2.5,"fireOrani":null,"aciklama":null}])"_s
                            << 1;
    // "detaylar" may come as null instead of an array, and must load as a recipe without lines.
    QTest::newRow("null") << u"null"_s << 0;
}

void TestUretim::recipeLoad()
{
    QFETCH(QString, detaylar);
    QFETCH(int, lines);
    AppFixture app;
    // The answer is assembled as text so that the row's "detaylar" can be an array or a bare null
    // in the same place.
    app.service().answer(kReceteGetir,
        zarf(parsed(uR"({"baslik":{"id":5,"receteKodu":"K5","receteAdi":"Beş","miktar":2.0,"anaUrunId":3,"urunAdi":"Zeytin","birimId":1,"musteriId":7,"aciklama":null},"detaylar":)"_s
            + detaylar + u"}"_s)));
    auto *editor = new ReceteEkleGuncelle(5);
    app.showPage(editor);
    // kayitHazir() turns true once the stored recipe has been taken into the form; reading the
    // fields earlier could find them still empty.
    QVERIFY(waitUntil([&] { return editor->kayitHazir(); }));
    QCOMPARE(editor->title(), u"Reçete Düzenle"_s);
    QCOMPARE(editor->receteKodu()->text(), u"K5"_s);
    QCOMPARE(editor->miktar()->text(), u"2"_s); // as the field reads it back
    QCOMPARE(editor->aciklama()->text(), QString());
    QCOMPARE(editor->aktiflik(), 1); // no "aktiflik": active
    QCOMPARE(editor->aktiflikButonu()->text(), u"Aktif"_s);
    QVERIFY(editor->anaUrunButonu()->text().endsWith(u"Zeytin"_s));
    QCOMPARE(int(editor->satirlar().size()), lines);
    if (lines) {
        // The service's "hmAdi" and "hmKodu" become the line's stock name and code. The number 2.5
        // is shown with a comma as "2,5", and the null scrap rate and note become empty fields,
        // not "0" or "null".
        const auto &s = editor->satirlar().front();
        QCOMPARE(s.stokAdi, u"Türk Kahvesi"_s);
        QCOMPARE(s.stokKodu, u"STK0004"_s);
        QCOMPARE(s.kart->miktar()->text(), u"2,5"_s);
        QCOMPARE(s.kart->fireOrani()->text(), QString());
        QCOMPARE(s.kart->aciklama()->text(), QString());
        QCOMPARE(s.kart->noEtiketi()->text(), u"1"_s);
    }
    // The stored recipe goes back whole, its customer included.
    const Json govde = editor->govde();
    // The customer is not among the fields checked above, so finding 7 here shows that govde()
    // starts from the loaded header and does not rebuild it from the form alone.
    QCOMPARE(govde.at("baslik").at("musteriId"), Json(7));
    QCOMPARE(govde.at("baslik").at("id"), Json(5));
}

// After a failed load the form holds none of the stored recipe 5, and saving it would overwrite
// that recipe with blanks. Saving must therefore stay closed.
void TestUretim::recipeSavesOnlyAfterLoad()
{
    AppFixture app;
    app.service().fail(kReceteGetir, servis::Reply::error(500, "boom"));
    auto *editor = new ReceteEkleGuncelle(5);
    app.showPage(editor);
    // The alert is answered first and the end of the loading is awaited next, so the button is
    // judged in its final state and not while it is still loading.
    QVERIFY(app.press(u"Tamam"_s)); // the client's failure alert
    QVERIFY(waitUntil([&] { return !editor->yukleniyor(); }));
    QVERIFY(!editor->kaydetButonu()->isEnabled());
    // kaydet() is called directly although its button is disabled: the method has to refuse by
    // itself, ending without a request.
    VERIFY_FLOW_ENDS(editor->kaydet());
    QCOMPARE(requests(app, kReceteEkle), 0);
}

// Each row gives a text and what the field holds after it was inserted in one piece. A number
// field judges characters, not whole numbers: digits, point, comma and minus pass, even in an
// order that forms no number.
void TestUretim::numberInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown"); // empty: refused whole, and told
    QTest::newRow("comma") << u"2,5"_s << u"2,5"_s;
    QTest::newRow("point") << u"2.5"_s << u"2.5"_s;
    QTest::newRow("grouped") << u"1.234,5"_s << u"1.234,5"_s;
    QTest::newRow("negative") << u"-2,5"_s << u"-2,5"_s;
    // Kept as typed, never taken as another number: the save reads the whole text or refuses it.
    QTest::newRow("not yet a number") << u"12,"_s << u"12,"_s;
    QTest::newRow("second point") << u"1.2.3"_s << u"1.2.3"_s;
    QTest::newRow("point after the comma") << u"1,2.3"_s << u"1,2.3"_s;
    QTest::newRow("sixteen digits") << u"1234567890123456"_s << u"1234567890123456"_s;
    // One character the field cannot take refuses the whole insertion. "12a" must leave the field
    // empty, not "12", since a shortened number would look like a valid entry.
    QTest::newRow("leading letter") << u"a1"_s << QString();
    QTest::newRow("trailing letter") << u"12a"_s << QString();
    QTest::newRow("exponent") << u"1e3"_s << QString();
    QTest::newRow("a blank") << u"1 500"_s << QString();
}

void TestUretim::numberInput()
{
    QFETCH(QString, input);
    QFETCH(QString, shown);
    AppFixture app;
    auto *editor = new ReceteEkleGuncelle(0);
    app.showPage(editor);
    const QString takes = u"Bu alana yalnızca rakam, nokta, virgül ve eksi işareti yazılabilir."_s;
    // Pasted as one edit, into the header's quantity and a line's fields.
    editor->miktar()->insert(input);
    QCOMPARE(editor->miktar()->text(), shown);
    // A line card made on its own, outside the editor, shows that its fields carry the rule
    // themselves and do not get it from the page.
    ReceteSatirKarti kart(u"1"_s, {}, {});
    kart.fireOrani()->insert(input);
    QCOMPARE(kart.fireOrani()->text(), shown);
    if (shown.isEmpty())
        QVERIFY(app.waitForSnack(u"Uyarı"_s, takes));
    // Typed key by key: what the fields take stays as typed, a key they cannot take is refused and told.
    editor->miktar()->clear();
    // "3,7.5" reads as no number, yet each key is allowed, so the text stays.
    QTest::keyClicks(editor->miktar(), u"3,7.5"_s);
    QCOMPARE(editor->miktar()->text(), u"3,7.5"_s);
    editor->miktar()->clear();
    // Typed one by one, only the blank is refused and the other digits join to "1500". The same
    // text inserted at once, in the "a blank" row, is refused whole.
    QTest::keyClicks(editor->miktar(), u"1 500"_s);
    QCOMPARE(editor->miktar()->text(), u"1500"_s);
    QVERIFY(app.waitForSnack(u"Uyarı"_s, takes));
}

// The three outcomes of a search from the component box: no hit warns, one hit becomes a line at
// once, several hits open the picker. "Kahvesi" matches one stock of the demo firm, "Kahve" more
// than one.
void TestUretim::componentSearch_data()
{
    QTest::addColumn<QString>("aranan");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("picker");
    QTest::newRow("none") << u"zzzz"_s << 0 << false;
    QTest::newRow("one") << u"Kahvesi"_s << 1 << false;
    QTest::newRow("several") << u"Kahve"_s << 0 << true;
}

void TestUretim::componentSearch()
{
    QFETCH(QString, aranan);
    QFETCH(int, lines);
    QFETCH(bool, picker);
    AppFixture app({ .demoFirm = true });
    auto *editor = new ReceteEkleGuncelle(0);
    app.showPage(editor);
    // The text is typed and sent with Return, as a user would, so the box's own key handling is
    // tested too.
    QTest::keyClicks(editor->stokArama(), aranan);
    QTest::keyClick(editor->stokArama(), Qt::Key_Return);
    if (picker) {
        // Several hits: the stock picker of several, searched for the text.
        auto *secici = app.waitForTop([](Route *r) { return r->content() && r->content()->objectName() == u"stokListele"_s; });
        QVERIFY(secici);
        // The first request is the editor's own search, the second comes from the picker it opens.
        // Without waiting for the second, the line below could read the body of the first.
        QVERIFY(waitUntil([&] { return requests(app, kStokListe) >= 2; }));
        QCOMPARE(lastJson(app, kStokListe).at("aranan"), Json("Kahve"));
        Navigator::popRouteOf(secici->content());
        // Closing the picker does not finish the "stokSec" flow at once. The wait lets it end, so
        // that the count of 0 lines below is the final one.
        QVERIFY(waitUntil([&] { return !BusyScope::running(editor, "stokSec"); }));
    } else if (lines == 0) {
        QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Stok bulunamadı"_s));
    } else {
        QVERIFY(waitUntil([&] { return editor->satirlar().size() == 1; }));
        const auto &s = editor->satirlar().front();
        // A single hit is added without a question, as stock 4 with its name from the service and
        // a starting quantity of 1.
        QCOMPARE(s.stokId, Json(4));
        QCOMPARE(s.stokAdi, u"Türk Kahvesi 100 g"_s);
        QCOMPARE(s.kart->miktar()->text(), u"1"_s);
    }
    QCOMPARE(int(editor->satirlar().size()), lines);
    // The box is emptied only when a line was added; with no hit, or after a picker closed without
    // a choice, the searched text stays.
    QCOMPARE(editor->stokArama()->text(), lines ? QString() : aranan);
}

// Each row spoils one input and leaves the others valid, so the warning shown belongs to that
// input alone.
void TestUretim::recipeChecks_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("urun");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("uyari");
    // A code of blanks counts as missing. This concerns the check only: recipeSaveBody shows that
    // a code with blanks around it is sent as typed.
    QTest::newRow("blank code") << u"   "_s << true << u"1"_s << u"Reçete kodu zorunludur."_s;
    QTest::newRow("no product") << u"R1"_s << false << u"1"_s << u"Ana ürün seçmeden kayıt yapılamaz."_s;
    QTest::newRow("no quantity") << u"R1"_s << true << QString() << u"Miktar alanı zorunludur."_s;
    // A lone point is a permitted character, so the field takes it, but it cannot be read as a
    // number. It gets its own warning, apart from the one for an empty field.
    QTest::newRow("unreadable quantity") << u"R1"_s << true << u"."_s << u"Miktar okunamadı."_s;
}

void TestUretim::recipeChecks()
{
    QFETCH(QString, kod);
    QFETCH(bool, urun);
    QFETCH(QString, miktar);
    QFETCH(QString, uyari);
    AppFixture app({ .demoFirm = true });
    auto *editor = new ReceteEkleGuncelle(0);
    app.showPage(editor);
    editor->receteKodu()->setText(kod);
    editor->miktar()->setText(miktar);
    if (urun) {
        // The product is chosen through the stock picker itself. The editor receives the id after
        // the picker has closed, hence the wait for stock 4 before the save starts.
        QTest::mouseClick(editor->anaUrunButonu(), Qt::LeftButton);
        auto *secici = topContent<ListPage>(app);
        QVERIFY(secici && secici->objectName() == u"stokListele"_s);
        QVERIFY(loaded(secici));
        QVERIFY(tapRowWithId(secici, 4));
        QVERIFY(waitUntil([&] { return editor->anaUrunId() == 4; }));
    }
    // The flow stops at its alert until that is answered, so it is kept in a variable, the alert
    // is pressed away and only then is its end verified.
    auto run = editor->kaydet();
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), uyari);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(run));
    // Each of these checks runs before anything is sent, so the service must not have seen a save
    // at all.
    QCOMPARE(requests(app, kReceteEkle), 0);
}

// Pairs of a quantity as typed and as it must stand in the sent JSON. The two texts "1,500" and
// "1.500" differ by a single mark and by a factor of a thousand: 1.5 against 1500.0.
void TestUretim::recipeSaveBody_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("yazilan");
    QTest::newRow("comma") << u"2,5"_s << u"2.5"_s;
    // As the screens write numbers: "," is the decimal mark, "." groups thousands.
    QTest::newRow("comma, three decimals") << u"1,500"_s << u"1.5"_s;
    QTest::newRow("thousands") << u"1.500"_s << u"1500.0"_s;
    QTest::newRow("thousands with a fraction") << u"1.234,5"_s << u"1234.5"_s;
}

void TestUretim::recipeSaveBody()
{
    QFETCH(QString, miktar);
    QFETCH(QString, yazilan);
    AppFixture app({ .demoFirm = true });
    auto *editor = new ReceteEkleGuncelle(0);
    app.showPage(editor);
    editor->receteKodu()->setText(u"  R7 "_s); // sent with its blanks
    editor->receteAdi()->setText(u"Yedi"_s);
    // insert() goes through the same entry as a paste, so the text passes the field's own rules
    // before the save reads it.
    editor->miktar()->insert(miktar);
    // One press turns a new recipe from active to passive, which appears as "aktiflik":0 in the
    // expected body.
    QTest::mouseClick(editor->aktiflikButonu(), Qt::LeftButton);
    QTest::mouseClick(editor->anaUrunButonu(), Qt::LeftButton);
    auto *secici = topContent<ListPage>(app);
    QVERIFY(loaded(secici));
    QVERIFY(tapRowWithId(secici, 5));
    QVERIFY(waitUntil([&] { return editor->anaUrunId() == 5; }));
    QCOMPARE(editor->urunAdi(), std::optional<QString>(u"Siyah Çay 1 kg"_s));
    const qint64 yeniId = app.service().store().nextId(u"Recete"_s);
    auto run = editor->kaydet();
    QVERIFY(app.waitForSnack(u"Başarılı"_s, u"Reçete kaydedildi."_s));
    VERIFY_FLOW_ENDS(std::move(run));
    // Compared as raw text, so the order of the keys and the way a number is written count as
    // well: a whole quantity goes out as 1500.0, not 1500. Any key added to the body has to be
    // added here in its place.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kReceteEkle).body),
        uR"({"baslik":{"id":0,"receteKodu":"  R7 ","receteAdi":"Yedi","anaUrunId":5,"miktar":%1,"birimId":1,"musteriId":0,"aktiflik":0,"aciklama":""},"detaylar":[]})"_s
            .arg(yazilan));
    // The stand-in keeps it: a load answers it.
    const Json kayit = json::parse(app.service().dispatch({ "POST", kReceteGetir, {}, QByteArray("{\"id\":") + QByteArray::number(yeniId) + "}" }).body).value();
    // The blanks around the code survive the round trip through the store, and a recipe saved
    // without lines comes back with an empty array, not null.
    QCOMPARE(kayit.at("resultObject").at("baslik").at("receteKodu"), Json("  R7 "));
    QCOMPARE(kayit.at("resultObject").at("detaylar"), Json(JsonArray {}));
}

// A stored recipe's numbers show as their fields read them back, and a save that changed nothing
// sends them as they were stored.
void TestUretim::recipeStoredNumbers()
{
    // The numbers have three decimals, so a field that rounded to two would change them: 1.125
    // would come back as 1.13. They also show the danger of a wrong mark, since "1.125" in the
    // field would be read as 1125.
    AppFixture app({ .demoFirm = true });
    app.service().answer(kReceteGetir,
        zarf(parsed(
            uR"({"baslik":{"id":5,"receteKodu":"K5","receteAdi":"Beş","miktar":1.125,"anaUrunId":3,"urunAdi":"Zeytin","birimId":1,"musteriId":7,"aciklama":null},)"
            uR"("detaylar":[{"stokId":4,"hmAdi":"Türk Kahvesi","hmKodu":"STK0004","birimId":1,"birimAdi":"Adet","miktar":2.125,"fireOrani":0.125,"aciklama":null}]})"_s)));
    app.service().answer(kReceteEkle, zarf(parsed(u"{\"id\":5}"_s)));
    auto *editor = new ReceteEkleGuncelle(5);
    app.showPage(editor);
    QVERIFY(waitUntil([&] { return editor->kayitHazir(); }));
    QCOMPARE(editor->miktar()->text(), u"1,125"_s);
    QCOMPARE(editor->satirlar().front().kart->miktar()->text(), u"2,125"_s);
    QCOMPARE(editor->satirlar().front().kart->fireOrani()->text(), u"0,125"_s);
    auto run = editor->kaydet();
    QVERIFY(app.waitForSnack(u"Başarılı"_s, u"Reçete kaydedildi."_s));
    // Waits for the save to finish after its success message, so that the flow does not outlive
    // the editor it works on.
    QCoro::waitFor(std::move(run));
    const Json govde = lastJson(app, kReceteEkle);
    // Each value went from JSON to text and back, 0.125 to "0,125" to 0.125, and must equal what
    // was stored.
    QCOMPARE(govde.at("baslik").at("miktar"), Json(1.125));
    QCOMPARE(govde.at("detaylar").at(0).at("miktar"), Json(2.125));
    QCOMPARE(govde.at("detaylar").at(0).at("fireOrani"), Json(0.125));
}

// The selector turns blue when a product is picked and grey when it is cleared, through the
// animation (its steps are not timed here, only that it ran and where it ended).
void TestUretim::mainProductTint()
{
    AppFixture app({ .demoFirm = true });
    auto *editor = new ReceteEkleGuncelle(0);
    app.showPage(editor);
    // The colours are taken from the theme and not written out, so a change of the theme does not
    // break this test.
    const QColor mavi = Theme::color(Theme::Role::accent), gri = Theme::color(Theme::Role::grey);
    QCOMPARE(editor->anaUrunRengi(), gri);
    QVariantAnimation *gecis = editor->anaUrunRenkGecisi();
    QCOMPARE(gecis->state(), QAbstractAnimation::Stopped);
    // Collects the end colour each time the animation starts. The list thus records how many runs
    // there were and where each was heading, which the final colour alone would not tell.
    QList<QColor> hedefler;
    connect(gecis, &QVariantAnimation::stateChanged, gecis, [&](QAbstractAnimation::State yeni) {
        if (yeni == QAbstractAnimation::Running)
            hedefler << gecis->endValue().value<QColor>();
    });

    QTest::mouseClick(editor->anaUrunButonu(), Qt::LeftButton);
    auto *secici = topContent<ListPage>(app);
    QVERIFY(loaded(secici));
    QVERIFY(tapRowWithId(secici, 4));
    QVERIFY(waitUntil([&] { return editor->anaUrunId() == 4; }));
    // Both conditions are needed. The animation is also stopped before it has begun, so its state
    // alone could pass too early, and the colour alone says nothing about the run being over.
    QVERIFY(waitUntil([&] { return gecis->state() == QAbstractAnimation::Stopped && editor->anaUrunRengi() == mavi; }));
    // Exactly one run towards blue: a second start for the same pick would add another entry.
    QCOMPARE(hedefler, QList<QColor>{ mavi });

    // The button that clears the product is visible only while one is chosen; it is hidden again
    // after the press below.
    auto *temizle = editor->findChild<QToolButton *>(u"anaUrunTemizle"_s);
    QVERIFY(temizle && temizle->isVisible());
    QTest::mouseClick(temizle, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return gecis->state() == QAbstractAnimation::Stopped && editor->anaUrunRengi() == gri; }));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(hedefler, (QList<QColor>{ mavi, gri }));
    QVERIFY(!temizle->isVisible());
    QVERIFY(editor->anaUrunButonu()->text().endsWith(u"Seçmek için tıklayın"_s));
}

void TestUretim::recipeRefusalKeepsForm()
{
    AppFixture app({ .demoFirm = true });
    // The refusal carries an empty message, so the editor must show its own text, "Kayıt
    // yapılamadı.". orderRefusalKeepsForm covers the case where the service sends a reason.
    app.service().answer(kReceteEkle, JsonObject { { "resultCode", 1 }, { "resultMessage", "" } });
    auto *editor = new ReceteEkleGuncelle(1);
    app.showPage(editor);
    QVERIFY(waitUntil([&] { return editor->kayitHazir(); }));
    QCOMPARE(int(editor->satirlar().size()), 2);
    auto run = editor->kaydet();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Kayıt yapılamadı."_s);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(run));
    // A refused save must not also announce success, so all snacks shown so far are searched for
    // the success message.
    QVERIFY(std::none_of(
        app.snacks().begin(), app.snacks().end(), [](const auto &s) { return s.message == u"Reçete kaydedildi."_s; }));
    // The very same editor is still on top, with its fields filled, so the user can correct and
    // save again.
    QCOMPARE(top<ReceteEkleGuncelle>(app), editor);
    QCOMPARE(editor->receteKodu()->text(), u"REC001"_s);
    // The stored recipe's body: its id, its lines as held.
    const Json govde = lastJson(app, kReceteEkle);
    QCOMPARE(govde.at("baslik").at("id"), Json(1));
    // A line is sent with five keys only; the name and code of the stock, which serve the display,
    // are left out. The order of the array is the order of the lines in the form.
    QCOMPARE(govde.at("detaylar"),
        parsed(uR"([{"stokId":3,"birimId":2,"miktar":2.0,"fireOrani":5.0,"aciklama":"Çekirdeksiz"},{"stokId":1,"birimId":1,"miktar":0.5,"fireOrani":0.0,"aciklama":""}])"_s));
}

void TestUretim::lineSwipe()
{
    AppFixture app({ .demoFirm = true });
    auto *editor = new ReceteEkleGuncelle(1);
    app.showPage(editor);
    QVERIFY(waitUntil([&] { return editor->satirlar().size() == 2; }));
    // Starts 10 pixels from the right edge, passes half the width and lets go after two thirds. On
    // a card 300 wide that is x 290, 140 and 90. The move in between is needed for the card to see
    // a drag and not a click.
    auto swipe = [&](ReceteSatirKarti *kart) {
        const QPoint from(kart->width() - 10, 12);
        QTest::mousePress(kart, Qt::LeftButton, {}, from);
        QTest::mouseMove(kart, from - QPoint(kart->width() / 2, 0));
        QTest::mouseRelease(kart, Qt::LeftButton, {}, from - QPoint(kart->width() * 2 / 3, 0));
    };
    // "Hayır" keeps the line.
    ReceteSatirKarti *ilk = editor->satirlar().front().kart;
    swipe(ilk);
    Route *soru = app.waitForTitle(u"Satırı Sil"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu bileşeni silmek istediğinize emin misiniz?"_s);
    QVERIFY(app.press(u"Hayır"_s));
    // Refusing lets the card slide back. The next swipe starts only after it is at 0 again, so
    // that both begin from the same position.
    QVERIFY(waitUntil([&] { return ilk->kayma() == 0; }));
    QCOMPARE(int(editor->satirlar().size()), 2);
    // "Evet" removes it; the other is numbered 1 now.
    swipe(ilk);
    QVERIFY(app.waitForTitle(u"Satırı Sil"_s));
    QVERIFY(app.press(u"Evet"_s));
    // The line of "ilk" is gone from here on, so the pointer is not used again; the checks below
    // fetch the first line anew.
    QVERIFY(waitUntil([&] { return editor->satirlar().size() == 1; }));
    QCOMPARE(editor->satirlar().front().stokAdi, u"Ayçiçek Yağı 5 L"_s);
    QCOMPARE(editor->satirlar().front().kart->noEtiketi()->text(), u"1"_s);
    // "Temizle" after its question empties the list.
    QVERIFY(clickNamed(editor, u"temizleButonu"_s));
    Route *temizle = app.waitForTitle(u"Listeyi Temizle"_s);
    QVERIFY(temizle);
    QCOMPARE(temizle->text(), u"Tüm bileşenleri silmek istediğinize emin misiniz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    QVERIFY(waitUntil([&] { return editor->satirlar().isEmpty(); }));
}

// ---- production orders --------------------------------------------------------------------------

void TestUretim::orderBadge_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    // 2 lies between known states but has no name of its own, while -1 and 6 lie outside them; all
    // three show the grey unknown badge. A missing state reads as not started, not as unknown.
    QTest::newRow("2") << u"{\"durum\":2}"_s << u"Bilinmiyor"_s << u"#9e9e9e"_s;
    QTest::newRow("-1") << u"{\"durum\":-1}"_s << u"Bilinmiyor"_s << u"#9e9e9e"_s;
    QTest::newRow("6") << u"{\"durum\":6}"_s << u"Bilinmiyor"_s << u"#9e9e9e"_s;
    QTest::newRow("missing") << u"{}"_s << u"Başlamadı"_s << u"#757575"_s;
    QTest::newRow("1") << u"{\"durum\":1}"_s << u"Devam Ediyor"_s << u"#fbc02d"_s;
    QTest::newRow("4") << u"{\"durum\":4}"_s << u"Kapandı"_s << u"#455a64"_s;
}

void TestUretim::orderBadge()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    AppFixture app;
    UretimEmirleri list;
    const auto [shown, style] = rozet(&list, u"durum"_s, parsed(row));
    QCOMPARE(shown, text);
    // On failure the whole style sheet is printed, because the colour that was found instead is
    // not visible from the condition.
    QVERIFY2(style.contains(colour), qPrintable(style));
}

// Two passes over order 2, which starts in state 1: choosing that same state must do nothing,
// choosing another must ask, send and reload.
void TestUretim::stateSheet()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new UretimEmirleri;
    app.showPage(list);
    QVERIFY(loaded(list));
    // The current state chosen again: no question, no request.
    QVERIFY(tapRowWithId(list, 2));
    QVERIFY(chooser(app)->pressButton(u"Durum Değiştir"_s));
    Route *sheet = app.waitForTitle(u"Durum Değiştir"_s);
    QVERIFY(sheet);
    // Only the first five captions are states; whatever buttons follow them are not compared.
    QCOMPARE(sheet->buttonCaptions().mid(0, 5),
        QStringList({ u"Başlamadı"_s, u"Devam Ediyor"_s, u"Tamamlandı"_s, u"Kapandı"_s, u"İptal Edildi"_s }));
    // The button of the current state is named "durum" plus its number and carries the "secili"
    // mark, by which the sheet shows where the order stands.
    QVERIFY(sheet->findChild<QPushButton *>(u"durum1"_s)->property("secili").toBool());
    QVERIFY(sheet->pressButton(u"Devam Ediyor"_s));
    // Waits until the list is on top again. Counting requests earlier could miss a question or a
    // request that was still on its way.
    QVERIFY(app.waitForTop([&](Route *r) { return r->content() == list || r->content()->isAncestorOf(list); }));
    QCOMPARE(requests(app, kDurum), 0);

    // Another state, confirmed: {"id", "yeniDurum"}, then the list reloads.
    const int loads = list->loads();
    // The second pass, with the sheet opened afresh. The load count was read just before, so the
    // first pass cannot be taken for the reload.
    QVERIFY(tapRowWithId(list, 2));
    QVERIFY(chooser(app)->pressButton(u"Durum Değiştir"_s));
    QVERIFY(app.waitForTitle(u"Durum Değiştir"_s)->pressButton(u"İptal Edildi"_s));
    Route *soru = app.waitForTitle(u"Durum Değiştirilecek"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Durumu değiştirmek istediğinize emin misiniz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    QVERIFY(loaded(list, loads + 1));
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kDurum).body), uR"({"id":2,"yeniDurum":5})"_s);
    // The change reached the store as 5 and was not only shown: the list's badge alone would not
    // prove that.
    QCOMPARE(app.service().store().get(u"UretimEmri"_s, 2)->at("durum"), Json(5));
}

// Order 4 is closed, in state 4. The screen still lets the user choose and confirm a state, and
// the refusal arrives as a warning from the service's answer.
void TestUretim::stateRefusedByService()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new UretimEmirleri;
    app.showPage(list);
    QVERIFY(loaded(list));
    Json kapali;
    // The row is taken from the loaded list by its id, so the dialog gets the same data a tap on
    // that row would give it.
    for (const Json &r : list->rows())
        if (ListPage::rowId(r) == 4)
            kapali = r;
    auto run = list->durumDegistirDialog(kapali);
    QVERIFY(app.waitForTitle(u"Durum Değiştir"_s)->pressButton(u"Devam Ediyor"_s));
    QVERIFY(app.waitForTitle(u"Durum Değiştirilecek"_s));
    QVERIFY(app.press(u"Evet"_s));
    Route *uyari = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), u"Kapanmış ya da iptal edilmiş üretim emrinin durumu değiştirilemez."_s);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(run));
    QCOMPARE(list->loads(), 2); // reloaded whatever the answer
    // Still 4 in the store: the refused change left no trace.
    QCOMPARE(app.service().store().get(u"UretimEmri"_s, 4)->at("durum"), Json(4));
}

// Each row names the order's JSON, the typed quantity, whether a day is picked, the service's
// answer, and then the exact body, alert title and message expected.
void TestUretim::quantityEntry_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Must equal the clock set in quantityEntry. The body carries the moment the sheet opened, to
    // the second, unless a day is picked.
    const QString acilis = u"2026-12-15T14:20:05.000"_s;
    const QString basarili = uR"({"resultCode":0,"resultObject":{"basarili":true}})"_s;
    QTest::newRow("in order")
        << uR"({"id":7,"receteId":4,"depoId":3,"fisNo":"UE7"})"_s << u"1,5"_s << false << basarili
        << uR"({"receteId":4,"uretilenMiktar":1.5,"depoId":3,"tarih":"%1","uretimEmriId":7})"_s.arg(acilis)
        << u"Başarılı"_s << u"Sarf, üretimden giriş ve fire fişleri oluşturuldu."_s;
    // Without "depoId" the order's production goes to warehouse 1. A picked day is sent at
    // midnight, so the time of the clock no longer appears.
    QTest::newRow("no warehouse, picked day")
        << uR"({"id":7,"receteId":4})"_s << u"2"_s << true << basarili
        << uR"({"receteId":4,"uretilenMiktar":2.0,"depoId":1,"tarih":"2026-12-03T00:00:00.000","uretimEmriId":7})"_s
        << u"Başarılı"_s << u"Sarf, üretimden giriş ve fire fişleri oluşturuldu."_s;
    // resultCode 0 says only that the call was answered. "basarili" false makes it a failure, and
    // "hataMesaji" is the text shown.
    QTest::newRow("short") << uR"({"id":7,"receteId":4,"depoId":3})"_s << u"3"_s << false
                           << uR"({"resultCode":0,"resultObject":{"basarili":false,"hataMesaji":"Stok yetersiz"}})"_s
                           << uR"({"receteId":4,"uretilenMiktar":3.0,"depoId":3,"tarih":"%1","uretimEmriId":7})"_s.arg(acilis)
                           << u"Hata"_s << u"Stok yetersiz"_s;
    // An empty row sends 0 for the recipe and the order, and 1 for the warehouse. An answer
    // without resultObject counts as a failure with a general message.
    QTest::newRow("no result") << uR"({})"_s << u"3"_s << false << uR"({"resultCode":0})"_s
                               << uR"({"receteId":0,"uretilenMiktar":3.0,"depoId":1,"tarih":"%1","uretimEmriId":0})"_s.arg(acilis)
                               << u"Hata"_s << u"Bir hata oluştu."_s;
}

void TestUretim::quantityEntry()
{
    QFETCH(QString, row);
    QFETCH(QString, miktar);
    QFETCH(bool, pick);
    QFETCH(QString, cevap);
    QFETCH(QString, body);
    QFETCH(QString, title);
    QFETCH(QString, message);
    AppFixture app({ .demoFirm = true });
    // The clock has to be set before the sheet opens, since the sheet takes its date from it.
    app.clock().set(QDateTime(QDate(2026, 12, 15), QTime(14, 20, 5)));
    app.service().answer(kMiktar, parsed(cevap));
    auto *list = new UretimEmirleri;
    app.showPage(list);
    QVERIFY(loaded(list));
    // The dialog is started directly with the row's JSON, not by a tap, so that orders the demo
    // firm does not hold, even an empty one, can be tried.
    auto run = list->miktarGirisDialog(parsed(row));
    auto *sheet = top<MiktarGirisSayfasi>(app);
    QVERIFY(sheet);
    QCOMPARE(sheet->tarihKutusu()->text(), u"15.12.2026"_s);
    if (pick) {
        QTest::mouseClick(sheet->tarihKutusu(), Qt::LeftButton);
        Route *picker = app.waitForTitle(u"Tarih Seç"_s);
        QVERIFY(picker);
        // The calendar is set directly and confirmed with its button; the box changes only after
        // the picker's flow has returned, hence the retrying comparison.
        picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(QDate(2026, 12, 3));
        QVERIFY(picker->pressButton(u"Seç"_s));
        QTRY_COMPARE(sheet->tarihKutusu()->text(), u"03.12.2026"_s);
    }
    QTest::keyClicks(sheet->miktar(), miktar);
    QTest::mouseClick(sheet->olusturButonu(), Qt::LeftButton);
    Route *alert = app.waitForTitle(title);
    QVERIFY(alert);
    QCOMPARE(alert->text(), message);
    // The body is compared as text: a typed "2" must be sent as 2.0, and the date with its
    // milliseconds.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kMiktar).body), body);
    // The reload waits for the success alert; a failure never reloads.
    QCOMPARE(list->loads(), 1);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(run));
    // One load from opening the page, and a second only after success was acknowledged.
    QCOMPARE(list->loads(), title == u"Başarılı"_s ? 2 : 1);
}

// Quantities that must not reach the service. Zero and a negative are readable numbers but still
// no production.
void TestUretim::quantityRefused_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::newRow("zero") << u"0"_s;
    QTest::newRow("negative") << u"-1"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
}

void TestUretim::quantityRefused()
{
    QFETCH(QString, miktar);
    AppFixture app;
    UretimEmirleri list;
    auto run = list.miktarGirisDialog(parsed(uR"({"id":7,"fisNo":"UE7"})"_s));
    auto *sheet = top<MiktarGirisSayfasi>(app);
    QVERIFY(sheet);
    QCOMPARE(sheet->findChild<QLabel *>(u"fisNo"_s)->text(), u"UE7"_s);
    QTest::keyClicks(sheet->miktar(), miktar);
    QTest::mouseClick(sheet->olusturButonu(), Qt::LeftButton);
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Lütfen geçerli bir miktar giriniz."_s);
    QVERIFY(app.press(u"Tamam"_s));
    // After the warning the same sheet stays open with the text as typed. "abc" is kept too, so
    // this field takes letters, unlike the number fields of the recipe editor.
    QCOMPARE(top<MiktarGirisSayfasi>(app), sheet);
    QCOMPARE(sheet->miktar()->text(), miktar);
    QCOMPARE(requests(app, kMiktar), 0);
    // Closing the sheet ends the dialog's flow while "list", a local of this test, still exists.
    // The last count then shows that leaving the sheet sends nothing either.
    Navigator::popRouteOf(sheet);
    VERIFY_FLOW_ENDS(std::move(run));
    QCOMPARE(requests(app, kMiktar), 0);
}

void TestUretim::orderNew()
{
    AppFixture app({ .demoFirm = true });
    const QDateTime acilis(QDate(2026, 12, 15), QTime(9, 30, 12));
    app.clock().set(acilis);
    // This answer stands in place of the demo recipes, to give a quantity with three decimals.
    app.service().answer(kReceteListe,
        zarf(parsed(
            uR"([{"id":1,"receteKodu":"REC001","receteAdi":"Tabak","anaUrunId":2,"urunAdi":"Peynir","miktar":1.125}])"_s)));
    auto *editor = new UretimEmriEkleGuncelle(0);
    app.showPage(editor);
    QCOMPARE(editor->title(), u"Yeni Üretim Emri"_s);
    QVERIFY(!editor->durumCipi()->isVisibleTo(editor)); // the state shows only while editing
    // The slip number is typed with blanks around it and sent as "UE9": the order editor trims it,
    // where the recipe editor sends its code untouched.
    type(editor, u"fisNo"_s, u" UE9 "_s);
    type(editor, u"planlananMiktar"_s, u"7"_s);
    // The recipe picker in a modal: a row's "miktar" replaces the typed quantity, written as the field
    // reads it back.
    QVERIFY(clickNamed(editor, u"recete"_s));
    auto *list = top<ReceteListele>(app);
    QVERIFY(list);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    // The recipe's 1.125 takes the place of the typed 7. The picker's result arrives after it has
    // closed, so the comparison is retried.
    QTRY_COMPARE(editor->text(u"planlananMiktar"_s), u"1,125"_s);
    QCOMPARE(editor->urunAdi(), std::optional<QString>(u"Peynir"_s));
    // Clearing the recipe keeps the quantity; a comma reads as the point.
    QVERIFY(clickNamed(editor, u"receteTemizle"_s));
    // Clearing takes the product away together with the recipe, since the product came from it.
    QCOMPARE(editor->receteId(), std::nullopt);
    QCOMPARE(editor->anaUrunId(), std::nullopt);
    QCOMPARE(editor->text(u"planlananMiktar"_s), u"1,125"_s);
    // The recipe is chosen again because it is required for saving. The quantity is changed only
    // afterwards, as the pick would overwrite it.
    QVERIFY(clickNamed(editor, u"recete"_s));
    list = top<ReceteListele>(app);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    QTRY_COMPARE(editor->receteId(), std::optional<qint64>(1));
    type(editor, u"planlananMiktar"_s, u"2,5"_s);
    VERIFY_FLOW_ENDS(editor->save());
    // Dates and quantities without a value go out as null, texts as "". "tarih" is the moment the
    // editor opened, and "durum" 0 is the state of a new order.
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(kEmirKaydet).body),
        uR"({"id":0,"fisNo":"UE9","tarih":"%1","planlananBaslamaTarihi":null,"planlananBitisTarihi":null,"anaUrunId":2,"receteId":1,"depoId":null,"planlananMiktar":2.5,"uretilenMiktar":null,"aciklama":"","ozelKod":"","yetkiKod":"","durum":0})"_s
            .arg(Ortak::isoText(acilis)));
    QVERIFY(app.service().store().get(u"UretimEmri"_s, 6));
}

void TestUretim::orderRequiredFields()
{
    AppFixture app;
    auto *editor = new UretimEmriEkleGuncelle(0);
    app.showPage(editor);
    // Blanks only, so the slip number must count as missing although the field is not empty.
    type(editor, u"fisNo"_s, u"   "_s);
    VERIFY_FLOW_ENDS(editor->save());
    // Every failing field at once, under itself.
    QCOMPARE(editor->hata(u"fisNo"_s), u"Fiş No zorunludur"_s);
    QCOMPARE(editor->hata(u"recete"_s), u"Reçete zorunludur"_s);
    QCOMPARE(editor->hata(u"planlananMiktar"_s), u"Planlanan Miktar zorunludur"_s);
    QCOMPARE(requests(app, kEmirKaydet), 0);
    type(editor, u"fisNo"_s, u"UE1"_s);
    type(editor, u"planlananMiktar"_s, u"abc"_s);
    VERIFY_FLOW_ENDS(editor->save());
    // The second save judges all fields anew: the message under the corrected field goes away, and
    // that of the quantity changes from missing to unreadable. The recipe is still not chosen.
    QCOMPARE(editor->hata(u"fisNo"_s), QString());
    QCOMPARE(editor->hata(u"planlananMiktar"_s), u"Planlanan Miktar okunamadı"_s);
    QCOMPARE(requests(app, kEmirKaydet), 0);
}

void TestUretim::orderLoad_data()
{
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("chip");
    QTest::newRow("running") << 1 << u"● Devam Ediyor"_s;
    // A state without a name shows as unknown but has to be kept: the save below must send back 2,
    // not replace it with a known one.
    QTest::newRow("2") << 2 << u"● Bilinmiyor"_s;
}

void TestUretim::orderLoad()
{
    QFETCH(int, durum);
    QFETCH(QString, chip);
    AppFixture app;
    // The start date is unreadable on purpose and must load as no date without spoiling the rest.
    // The answer also holds both "adi" and "depoAdi", and the latter must win as the warehouse's
    // name.
    app.service().answer(kEmirGetir,
        zarf(parsed(
            uR"({"id":7,"fisNo":"UE7","tarih":"2026-12-01T08:00:00","planlananBaslamaTarihi":"bozuk","planlananMiktar":1.125,"uretilenMiktar":2.0,"receteId":4,"receteAdi":"R4","anaUrunId":3,"urunAdi":"Zeytin","depoId":2,"adi":"x","depoAdi":"Ankara","durum":%1})"_s
                .arg(durum))));
    auto *editor = new UretimEmriEkleGuncelle(7);
    app.showPage(editor);
    QVERIFY(editorLoaded(editor));
    QCOMPARE(editor->title(), u"Üretim Emri Düzenle"_s);
    // The quantities as their fields read them back.
    QCOMPARE(editor->text(u"planlananMiktar"_s), u"1,125"_s);
    QCOMPARE(editor->text(u"uretilenMiktar"_s), u"2"_s);
    QVERIFY(editor->durumCipi()->isVisibleTo(editor));
    QCOMPARE(editor->durumCipi()->text(), chip);
    QCOMPARE(editor->tarihOf(UretimEmriEkleGuncelle::TarihTip::tarih), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 1), QTime(8, 0))));
    QCOMPARE(editor->tarihOf(UretimEmriEkleGuncelle::TarihTip::baslamaTarihi), std::nullopt);
    QCOMPARE(editor->depoAdi(), std::optional<QString>(u"Ankara"_s));
    // The state travels back unchanged.
    app.service().answer(kEmirKaydet, zarf(true));
    VERIFY_FLOW_ENDS(editor->save());
    const Json govde = lastJson(app, kEmirKaydet);
    QCOMPARE(govde.at("durum"), Json(durum));
    QCOMPARE(govde.at("id"), Json(7));
    QCOMPARE(govde.at("uretilenMiktar"), Json(2.0));
    // 1.125 was shown as "1,125" and is read back from that text, so a wrong reading of the comma
    // would show up here.
    QCOMPARE(govde.at("planlananMiktar"), Json(1.125));
}

void TestUretim::orderWarehouse()
{
    AppFixture app;
    // With no warehouses there is nothing to choose from, so a warning appears in place of the
    // sheet.
    app.service().answer(u"/Tanimlar/DepoListesi"_s, zarf(JsonArray {}));
    auto *editor = new UretimEmriEkleGuncelle(0);
    app.showPage(editor);
    QVERIFY(clickNamed(editor, u"depo"_s));
    QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Depo bulunamadı"_s));
    QCOMPARE(top<UretimEmriEkleGuncelle>(app), editor); // no sheet
    QCOMPARE(lastJson(app, u"/Tanimlar/DepoListesi"_s), parsed(u"{\"aranan\":\"\"}"_s));

    // A warehouse without "depoAdi" is named by its "adi".
    app.service().answer(u"/Tanimlar/DepoListesi"_s, zarf(parsed(uR"([{"id":8,"depoAdi":"Merkez"},{"id":9,"adi":"Yedek"}])"_s)));
    // The first press may still be running its flow. The second is made only when the button is no
    // longer busy, so that it is sure to open the sheet.
    QVERIFY(waitUntil([&] { return !BusyScope::running(editor->findChild<QPushButton *>(u"depo"_s)); }));
    QVERIFY(clickNamed(editor, u"depo"_s));
    Route *sheet = app.waitForTitle(u"Depo Seç"_s);
    QVERIFY(sheet);
    QVERIFY(sheet->pressButton(u"Yedek"_s));
    QTRY_COMPARE(editor->depoId(), std::optional<qint64>(9));
    QCOMPARE(editor->depoAdi(), std::optional<QString>(u"Yedek"_s));
    // The date pickers open on today whatever the box holds.
    app.clock().set(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    QVERIFY(clickNamed(editor, u"planlananBitisTarihi"_s));
    Route *picker = app.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QCalendarWidget *>(u"datePicker"_s)->selectedDate(), QDate(2026, 12, 20));
    picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(QDate(2026, 11, 2));
    QVERIFY(picker->pressButton(u"Seç"_s));
    // A picked day becomes a date and time at midnight, whatever the clock says.
    QTRY_COMPARE(editor->tarihOf(UretimEmriEkleGuncelle::TarihTip::bitisTarihi),
        std::optional<QDateTime>(QDateTime(QDate(2026, 11, 2), QTime(0, 0))));
}

void TestUretim::orderRefusalKeepsForm()
{
    AppFixture app({ .demoFirm = true });
    // The service gives a reason this time, and the alert must show it word for word.
    app.service().answer(kEmirKaydet, JsonObject { { "resultCode", 1 }, { "resultMessage", "Fiş no kullanılıyor." } });
    auto *editor = new UretimEmriEkleGuncelle(1);
    app.showPage(editor);
    QVERIFY(editorLoaded(editor));
    QCOMPARE(editor->text(u"fisNo"_s), u"UE000001"_s);
    auto run = editor->save();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Fiş no kullanılıyor."_s);
    QVERIFY(app.press(u"Tamam"_s));
    VERIFY_FLOW_ENDS(std::move(run));
    QCOMPARE(top<UretimEmriEkleGuncelle>(app), editor);

    // A failed load leaves saving closed.
    app.service().fail(kEmirGetir, servis::Reply::error(500, "boom"));
    auto *ikinci = new UretimEmriEkleGuncelle(2);
    app.showPage(ikinci);
    QVERIFY(app.press(u"Tamam"_s));
    // The button is checked after the load has ended. While it was running, a disabled button
    // would not prove that the failure keeps saving closed.
    QVERIFY(waitUntil([&] { return !BusyScope::running(ikinci, "load"); }));
    QVERIFY(!ikinci->saveButton()->isEnabled());
}

void TestUretim::productionEndToEnd()
{
    AppFixture app({ .demoFirm = true });
    servis::DemoStore &store = app.service().store();
    // Reads what remains of a stock in warehouse 1. A missing number becomes -1, so that it stands
    // out from an empty stock, which is 0.
    auto kalan = [&](qint64 stokId) {
        return Api::number(Json(store.readRow(u"Stok"_s, stokId, JsonObject { { "depoId", 1 } }).value()), "kalan").value_or(-1);
    };
    // Taken before production, so that the checks below compare changes and do not depend on the
    // demo firm's opening amounts.
    const double zeytin = kalan(3), yag = kalan(1), peynir = kalan(2);
    auto *list = new UretimEmirleri;
    app.showPage(list);
    QVERIFY(loaded(list));
    // Order 1: recipe 1 (10 of stock 2 from 2 of stock 3 at 5 % scrap and 0.5 of stock 1), warehouse 1.
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Gerçekleşen Miktar Girişi"_s));
    auto *sheet = top<MiktarGirisSayfasi>(app);
    QVERIFY(sheet);
    // Producing 5 is half of the recipe's 10, so each component is used at half its quantity.
    QTest::keyClicks(sheet->miktar(), u"5"_s);
    QTest::mouseClick(sheet->olusturButonu(), Qt::LeftButton);
    QVERIFY(app.waitForTitle(u"Başarılı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(loaded(list, 2));

    // The movements as the stock screens list them.
    const Json hareketler = json::parse(app.service().dispatch({ "POST", u"/Stok/StokHareketleri"_s, {}, R"({"fisId":1})" }).body).value();
    QMap<QString, double> fisler;
    for (const Json &h : hareketler.at("resultObject").as_array()) {
        // Movements of other slips are skipped; those of this production carry the order's own
        // number.
        if (Api::text(h, "fisNo") != u"UE000001"_s)
            continue;
        // The key joins slip kind, stock and direction: "12/3/0" is consumption, stock 3, going
        // out, and "13/2/1" is the production entry of stock 2. Amounts with the same key are
        // added up.
        const QString anahtar = Api::text(h, "fisTur") + u"/"_s + Api::text(h, "stokId") + u"/"_s + Api::text(h, "girisCikisTur");
        fisler[anahtar] += Api::number(h, "miktar").value_or(0);
        QCOMPARE(Api::integer(h, "depoId"), std::optional<qint64>(1));
    }
    QCOMPARE(fisler.value(u"12/3/0"_s), 1.0); // consumption: 2 x 5/10
    // 0.5 x 5/10 of stock 1.
    QCOMPARE(fisler.value(u"12/1/0"_s), 0.25);
    QCOMPARE(fisler.value(u"13/2/1"_s), 5.0); // production entry
    QCOMPARE(fisler.value(u"11/3/0"_s), 0.05); // scrap: 5 % of the consumption
    QVERIFY(!fisler.contains(u"11/1/0"_s)); // no scrap rate, no scrap
    // Consumption and scrap both leave the stock: 1.0 + 0.05 = 1.05. QCOMPARE on doubles allows
    // for a tiny relative difference, so the rounding of such sums does not matter.
    QCOMPARE(kalan(3), zeytin - 1.05);
    QCOMPARE(kalan(1), yag - 0.25);
    QCOMPARE(kalan(2), peynir + 5.0);
    // The produced quantity is also written to the order itself.
    QCOMPARE(Api::number(Json(*store.get(u"UretimEmri"_s, 1)), "uretilenMiktar"), std::optional<double>(5.0));

    // More than the warehouse holds: refused, nothing written.
    const qsizetype satirlar = store.rows(u"StokHareket"_s).size();
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Gerçekleşen Miktar Girişi"_s));
    // A new sheet has opened, so the pointer is fetched again; the earlier one belongs to the
    // sheet that was closed.
    sheet = top<MiktarGirisSayfasi>(app);
    QTest::keyClicks(sheet->miktar(), u"100000"_s);
    QTest::mouseClick(sheet->olusturButonu(), Qt::LeftButton);
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Stok yetersiz"_s);
    // The count was taken before this attempt. An equal count shows that the refusal came before
    // any movement was written, the consumption of a first component included.
    QCOMPARE(store.rows(u"StokHareket"_s).size(), satirlar);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestUretim)
#include "tst_uretim.moc"
