/*
 * Qt Test cases that drive the definition pages (document-number series, print designs, codes and
 * the bulk taxpayer check) through their own widgets, against the service held by AppFixture. A
 * typical test shows a page, waits for its load, clicks or types, answers the dialogs in the order
 * they appear, and then compares the body of the last request as text. Lists are followed by their
 * load count, so a missing reload shows up as well as a missing request. Tests that open a page
 * build their own fixture, so rows saved or deleted in one test do not reach the next. Expected
 * row counts rest on the fixture's demo data and change with it.
 */
#include "library/classes/navigator.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/anasayfa/build.page.h"
#include "pages/tanimlar/fis.no/fis.no.ekle.guncelle.h"
#include "pages/tanimlar/fis.no/fis.no.tanimlar.h"
#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"
#include "pages/tanimlar/kodlar/kodlar.h"
#include "pages/tanimlar/loglar/log.listele.h"
#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"
#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"
#include "pages/tanimlar/tasarimlar/tasarimlar.h"
#include "library/components/page/list.page.h"
#include "library/components/page/record.editor.h"
#include "library/components/page/yuzen.buton.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// These paths are the keys under which the service records requests and takes orders to fail,
// answer or hold them, so they must match what the page posts to, letter for letter.
const QString kKontrol = u"/VuviEFatura/TopluMukellefKontrol"_s;
const QString kGuncelle = u"/VuviEFatura/TopluMukellefGuncelle"_s;

// Callers hand in literals that are valid JSON, because the result of the parse is dereferenced at
// once.
Json parsed(const char *text)
{
    return *json::parse(std::string_view(text));
}

// The texts of the taxpayer rows: title, badge, code line, old and new alias ("" when absent).
QStringList rowTexts(QWidget *page, int index)
{
    // Rows are counted in the order findChildren returns them. An index past the last row gives an
    // empty list, which then fails the caller's comparison instead of crashing.
    const auto rows = page->findChildren<QWidget *>(u"mukellefSatiri"_s);
    QStringList visible;
    int i = 0;
    for (QWidget *row : rows) {
        if (row->parent() == nullptr)
            continue;
        if (i++ != index)
            continue;
        // The order of these names fixes the order of the expected lists. A label that a row does
        // not have yields a null QString, which compares equal to an empty one, so callers write
        // QString() for it.
        for (const char *name : { "unvan", "durum", "kodVkn", "eski", "yeni" }) {
            auto *l = row->findChild<QLabel *>(QString::fromLatin1(name));
            visible << (l ? l->text() : QString());
        }
    }
    return visible;
}

// Collected afresh by each call, in the order of the rows' tick boxes, so ticks(page)[1] is the
// box of the second row. Call it again after a refresh instead of keeping the pointers.
QList<QCheckBox *> ticks(QWidget *page)
{
    return page->findChildren<QCheckBox *>(u"secim"_s);
}

// Opens the check page and returns it once its first answer is in. Tests that need a failing or
// delayed first check build the page themselves, because this helper waits for the check to
// finish.
TopluMukellefKontrolSayfasi *openCheck(AppFixture &f)
{
    auto *page = new TopluMukellefKontrolSayfasi;
    // The spy must exist before the page is shown: showing it starts the check, and a signal sent
    // before the spy is attached would not be counted.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    f.showPage(page);
    waitUntil([&] { return done.size() == 1; });
    f.waitForNoOverlay();
    // Widgets released with deleteLater are destroyed here, so that findChildren in rowTexts and
    // ticks cannot still find them and shift the indexes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page;
}


// Chooses an entry of a select field by its value, as a click in its list does.
void choose(NuvFormField *field, const QVariant &value)
{
    // QComboBox emits activated only for a user's choice, not when the index is set from code, so
    // the signal is emitted by hand. The position in the field's entries serves as the combo box
    // index.
    for (int i = 0; i < field->itemCount(); ++i) {
        if (field->itemValueAt(i) == value) {
            Q_EMIT field->comboBox()->activated(i);
            return;
        }
    }
    // QFAIL marks the test as failed but returns only from this helper; the calling test runs on
    // to its next check.
    QFAIL("no such entry");
}

// For plain combo boxes. The index is set first, so that a slot reading the current entry sees the
// new one, and activated follows as it would after a click. Choosing the entry already shown still
// emits activated.
void chooseCombo(QComboBox *combo, int value)
{
    // findData gives -1 for a value that is not in the box, which the next check turns into a
    // failure.
    const int i = combo->findData(value);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

// The body is decoded as UTF-8 and compared as text, so the expected strings pin down the order of
// the keys, the absence of extra keys and the Turkish letters, not just the values.
QString lastText(AppFixture &f, const QString &path)
{
    return QString::fromUtf8(lastBody(f, path));
}

// Reads the message the page shows in place of rows, both when nothing was found and when the
// check failed.
QString shownText(TopluMukellefKontrolSayfasi *page)
{
    return page->findChild<QLabel *>(u"sonucMetni"_s)->text();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once for each row.
class TestTanimlarB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuKeys_data();
    void menuKeys();
    // Document-number series.
    void seriesPreview_data();
    void seriesPreview();
    void seriesEditor();
    void seriesEditExisting();
    void seriesListChooser();
    // Print designs.
    void designEditorSave_data();
    void designEditorSave();
    void designDelete();
    void designListTexts();
    // Codes.
    void codeFilters_data();
    void codeFilters();
    void codePick();
    void codeNew();
    void codeEditAndDelete();
    void codeLoadedWithoutKinds();
    // Bulk taxpayer check.
    void taxpayerCheckAndUpdate();
    void taxpayerRowView();
    void taxpayerTicks();
    void taxpayerCheckFails();
    void taxpayerUpdateFails();
    void taxpayerQuerying();
};

// The two save paths serve both new and existing records; the id in the body tells them apart, 0
// meaning a new one.
const QString kKodList = u"/Tanimlar/KodlarListesi"_s;
const QString kFisNoList = u"/Tanimlar/FisNoTanimListele"_s;
const QString kFisNoSave = u"/Tanimlar/FisNoTanimEkleGuncelle"_s;
const QString kTasarimList = u"/Tanimlar/TasarimListele"_s;
const QString kTasarimSave = u"/Tanimlar/TasarimEkleGuncelle"_s;

// An empty body column means that the body is not compared, as for the two log pages. The text
// null is the literal body of a request posted without content.
void TestTanimlarB::menuKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::newRow("kodlar") << u"kodlar"_s << u"Kodlar"_s << kKodList << uR"({"aranan":""})"_s;
    QTest::newRow("fis_nolari") << u"fis_nolari"_s << u"FisNoTanimlar"_s << kFisNoList << uR"({"aranan":""})"_s;
    QTest::newRow("tasarimlar") << u"tasarimlar"_s << u"Tasarimlar"_s << kTasarimList
                                << uR"({"aranan":"","modulId":-1,"fisTur":-1})"_s;
    // Both log keys lead to the same class and the same path; only the category of the page tells
    // them apart, which is why the test checks it separately.
    QTest::newRow("log_kayitlari") << u"log_kayitlari"_s << u"LogListele"_s << u"/Tanimlar/LogListele"_s << QString();
    QTest::newRow("cafe_log_kayitlari") << u"cafe_log_kayitlari"_s << u"LogListele"_s << u"/Tanimlar/LogListele"_s
                                        << QString();
    QTest::newRow("toplu_mukellef_kontrol") << u"toplu_mukellef_kontrol"_s << u"TopluMukellefKontrolSayfasi"_s << kKontrol
                                            << u"null"_s;
}

// Builds a page from its menu key alone and checks that the right class comes out and asks the
// service exactly once when shown.
void TestTanimlarB::menuKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, className);
    QFETCH(QString, path);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    QWidget *page = buildPage(key);
    // QCOMPARE leaves the test when the class name differs, so the static casts to LogListele
    // further down are reached only with a page of the expected class.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    f.showPage(page);
    QTRY_COMPARE(f.service().requests(path).size(), 1);
    if (!body.isEmpty())
        QCOMPARE(lastText(f, path), body);
    // The cast gives null for a page that is not a ListPage, and the list checks are then skipped.
    // A list opened from the menu must be in no pick mode, since a tap there edits instead of
    // choosing.
    if (auto *list = qobject_cast<ListPage *>(page)) {
        QVERIFY(loaded(list));
        QCOMPARE(list->pickMode(), PickMode::none);
        QVERIFY(!list->rows().empty());
    }
    if (key == u"cafe_log_kayitlari"_s)
        QCOMPARE(static_cast<LogListele *>(page)->kategori(), u"cafe"_s);
    if (key == u"log_kayitlari"_s)
        QCOMPARE(static_cast<LogListele *>(page)->kategori(), QString());
}

// The start is expected trimmed but otherwise as typed. The next number raises the digits by one
// and keeps their width, so A-0099 gives A-0100. Blank input takes the prefix of the kind and
// begins at 1, as KAS000000001 does for kind 4.
void TestTanimlarB::seriesPreview_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("next");
    QTest::newRow("default") << u"STF000000000"_s << 1 << u"STF000000000"_s << u"STF000000001"_s;
    QTest::newRow("padded") << u"A-0099"_s << 1 << u"A-0099"_s << u"A-0100"_s;
    QTest::newRow("empty, kind 4") << QString() << 4 << u"KAS000000001"_s << u"KAS000000002"_s;
    QTest::newRow("blanks, kind 8") << u"   "_s << 8 << u"IRS000000001"_s << u"IRS000000002"_s;
    // Without a usable number at the end, the next one is the text before the first digit followed
    // by 2 in nine places: ABC gives ABC000000002, and AB12C gives AB000000002.
    QTest::newRow("no digits") << u"ABC"_s << 1 << u"ABC"_s << u"ABC000000002"_s;
    // The width is a minimum, not a limit: nine nines become a one with nine zeros, so the result
    // is one character longer instead of wrapping to zero.
    QTest::newRow("longer result") << u"STF999999999"_s << 1 << u"STF999999999"_s << u"STF1000000000"_s;
    QTest::newRow("letter after digits") << u"AB12C"_s << 1 << u"AB12C"_s << u"AB000000002"_s;
    QTest::newRow("trimmed") << u"  SIP0041 "_s << 7 << u"SIP0041"_s << u"SIP0042"_s;
    QTest::newRow("digits only") << u"0009"_s << 6 << u"0009"_s << u"0010"_s;
    // Twenty nines do not fit into a 64-bit integer, so this input must take the same path as text
    // without a number and end in 2.
    QTest::newRow("out of range") << u"X99999999999999999999"_s << 2 << u"X99999999999999999999"_s << u"X000000002"_s;
}

void TestTanimlarB::seriesPreview()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QString, next);
    // The kind is looked up and dereferenced, so the table may hold only kinds that belgeTipi
    // knows.
    const auto shown = FisNoEkleGuncelle::onizleme(typed, *FisNoEkleGuncelle::belgeTipi(kind));
    QCOMPARE(shown.first, start);
    QCOMPARE(shown.second, next);
    // The editor's preview follows the typing.
    AppFixture f;
    // Id 0 opens the editor for a new series, so nothing is loaded and the preview starts hidden.
    auto *editor = new FisNoEkleGuncelle(0);
    f.showPage(editor);
    QVERIFY(!editor->findChild<QWidget *>(u"baslangicBilgisi"_s)->isVisible());
    type(editor->field(u"baslangic"_s), u"Q"_s); // a typed value is kept by the kind's choice
    // The boxes are in the order of the kinds and count from zero, so kind 4 is box 3.
    editor->kutular()[kind - 1]->click();
    // Typing comes after the choice of the kind. For the empty row this clears the field again, so
    // the preview shows KAS000000001 rather than the KAS000000000 that choosing kind 4 fills into
    // an empty form.
    type(editor->field(u"baslangic"_s), typed);
    QVERIFY(editor->findChild<QWidget *>(u"baslangicBilgisi"_s)->isVisible());
    const QString text = u"Sıradaki no'lar: "_s + start + u" → "_s + next;
    QCOMPARE(editor->onizlemeMetni(), text);
    // The label carries the plain text of the preview in a dynamic property, and the comparison
    // reads that property instead of the label's own text.
    QCOMPARE(editor->findChild<QLabel *>(u"onizlemeMetni"_s)->property("metin").toString(), text);
}

// Walks one editor through two refused saves and one accepted save. The steps build on each other:
// the start value left by one kind is what the next kind must leave alone.
void TestTanimlarB::seriesEditor()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new FisNoTanimlar;
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(list->rows().size(), 11u); // the demo's nine series, the purchase invoices' own and the service records'
    auto *menu = list->findChild<YuzenMenu *>();
    menu->anaButon()->click();
    QVERIFY(f.top()->pressButton(u"Yeni Tanım"_s));
    auto *editor = topContent<FisNoEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(f.top()->title(), u"Fiş No Tanımla"_s);
    // A new record has nothing to delete, so the editor returns a null button rather than a hidden
    // one.
    QVERIFY(!editor->deleteButton());
    QVERIFY(!editor->modulNoGorunur());

    // No kind: an alert, nothing sent.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    Route *uyari = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), u"Lütfen belge tipini seçiniz."_s);
    QVERIFY(f.press(u"Tamam"_s));

    // "Kasa İşlem" on an empty form: its default, no module number, "0".
    editor->kutular()[3]->click();
    QCOMPARE(editor->text(u"baslangic"_s), u"KAS000000000"_s);
    QCOMPARE(editor->text(u"modulNo"_s), u"0"_s);
    QVERIFY(!editor->findChild<QWidget *>(u"modulBolumu"_s)->isVisible());
    QVERIFY(editor->kutular()[3]->secili());
    // "Satış Faturası" afterwards keeps the start value and shows the module number with "0".
    editor->kutular()[0]->click();
    QCOMPARE(editor->text(u"baslangic"_s), u"KAS000000000"_s);
    QVERIFY(editor->findChild<QWidget *>(u"modulBolumu"_s)->isVisible());
    QCOMPARE(editor->text(u"modulNo"_s), u"0"_s);
    QVERIFY(!editor->kutular()[3]->secili());

    // Blanks only are refused.
    type(editor->field(u"baslangic"_s), u"   "_s);
    // The kind has been chosen by now, so this save gets past the first check and stops at the
    // start value instead.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    uyari = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), u"Başlangıç değeri boş olamaz."_s);
    QVERIFY(f.press(u"Tamam"_s));
    // Counted after both refusals: neither of them may have reached the service.
    QCOMPARE(f.service().requests(kFisNoSave).size(), 0);

    // Shows what happens to untidy input on saving: the blanks around the start value and the
    // description are cut, and a module number that is not a number goes out as 0.
    type(editor->field(u"baslangic"_s), u" STF000000100 "_s);
    type(editor->field(u"modulNo"_s), u"abc"_s);
    type(editor->field(u"aciklama"_s), u"  Şube faturaları  "_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The second load of the list proves that it reloads after the editor has saved and closed;
    // the new series makes 11 rows into 12.
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastText(f, kFisNoSave),
        uR"({"id":0,"belgeTip":1,"baslangic":"STF000000100","aciklama":"Şube faturaları","modulNo":0})"_s);
    QCOMPARE(list->rows().size(), 12u);
    QCOMPARE(f.top()->content(), list);
}

// Loads a stored series, changes one field and saves it, then checks that an editor whose load
// failed cannot write anything.
void TestTanimlarB::seriesEditExisting()
{
    AppFixture f({ .demoFirm = true });
    auto *editor = new FisNoEkleGuncelle(9);
    f.showPage(editor);
    QVERIFY(editorLoaded(editor));
    QCOMPARE(editor->editorTitle(), u"Fiş No Düzenle"_s);
    QCOMPARE(editor->secilenTip(), 1);
    QCOMPARE(editor->text(u"baslangic"_s), u"PRK000000000"_s);
    QCOMPARE(editor->text(u"modulNo"_s), u"7"_s);
    QVERIFY(editor->modulNoGorunur());
    QCOMPARE(editor->onizlemeMetni(), u"Sıradaki no'lar: PRK000000000 → PRK000000001"_s);
    type(editor->field(u"modulNo"_s), u"8"_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(f.service().requests(kFisNoSave).size(), 1);
    // Only the module number was changed, yet the whole record goes out, so the fields left alone
    // must come back from the load unaltered.
    QCOMPARE(lastText(f, kFisNoSave),
        uR"({"id":9,"belgeTip":1,"baslangic":"PRK000000000","aciklama":"Perakende satış faturaları","modulNo":8})"_s);

    // A failed load leaves no kind, and nothing can be saved over the stored series.
    f.service().fail(u"/Tanimlar/FisNoTanimGetirId"_s, servis::Reply::error(500, "yok"), 1);
    auto *second = new FisNoEkleGuncelle(3);
    f.showPage(second);
    QVERIFY(f.press(u"Tamam"_s)); // the client's alert
    QVERIFY(!second->secilenTip());
    // Choosing a kind by hand must not make a failed editor savable: it would otherwise send the
    // form's values under id 3 in place of the stored ones.
    second->kutular()[2]->click();
    QVERIFY(!second->saveButton()->isEnabled());
    // Calling save directly goes round the disabled button, so this checks that the function
    // itself ends without sending.
    VERIFY_FLOW_ENDS(second->save());
    // A request sent by mistake might leave only after the event loop has run, so the test waits a
    // little before counting. The one request counted is from the first editor.
    QTest::qWait(50);
    QCOMPARE(f.service().requests(kFisNoSave).size(), 1);
}

// Follows a row tap through the chooser to editing and deleting. The load count tells the cases
// apart: closing the editor and answering "Evet" reload the list, answering "Hayır" does not.
void TestTanimlarB::seriesListChooser()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new FisNoTanimlar;
    f.showPage(list);
    QVERIFY(loaded(list));
    // Edit, closed without saving: the list still reloads.
    tapRow(list, 3);
    // The chooser is recognised by its "Sil" button, not by a title.
    Route *chooser = f.waitForTop([](Route *r) { return r->buttonCaptions().contains(u"Sil"_s); });
    QVERIFY(chooser);
    QVERIFY(f.press(u"Düzenle"_s));
    auto *editor = topContent<FisNoEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QCOMPARE(editor->id(), 4);
    QCOMPARE(editor->secilenTip(), 4);
    QVERIFY(!editor->modulNoGorunur());
    editor->findChild<QToolButton *>(u"kapat"_s)->click();
    QVERIFY(loaded(list, 2));
    // Delete: "Hayır" sends nothing and does not reload.
    tapRow(list, 3);
    QVERIFY(f.press(u"Sil"_s));
    Route *soru = f.waitForTitle(u"Silinecektir"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu fiş no tanımını silmek istediğinize emin misiniz?"_s);
    QVERIFY(f.press(u"Hayır"_s));
    QTest::qWait(50);
    QCOMPARE(f.service().requests(u"/Tanimlar/FisNoTanimSil"_s).size(), 0);
    // The two loads are the opening one and the one after the editor was closed; the refused
    // deletion must not add a third.
    QCOMPARE(f.service().requests(kFisNoList).size(), 2);
    tapRow(list, 3);
    QVERIFY(f.press(u"Sil"_s));
    QVERIFY(f.press(u"Evet"_s));
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastText(f, u"/Tanimlar/FisNoTanimSil"_s), uR"({"id":4})"_s);
    QCOMPARE(list->rows().size(), 10u);
    // A failed delete reloads all the same.
    f.service().fail(u"/Tanimlar/FisNoTanimSil"_s, servis::Reply::error(500, "kilitli"), 1);
    QCoreApplication::processEvents();
    // The deletion is started directly, without the chooser. Two dialogs then follow and must be
    // answered in this order: the question, and the client's alert about the error 500.
    auto task = list->sil(list->rows()[0]);
    QVERIFY(f.press(u"Evet"_s));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(loaded(list, 4));
    QCOMPARE(list->rows().size(), 10u);
    // Grid texts of kinds outside the table and missing start values.
    NwCell tip = list->table()->pageColumns()[0];
    // The cell widget is built without a parent, so the test owns it and the unique_ptr frees it.
    std::unique_ptr<QWidget> w(tip.cellBuilder(parsed(R"({"belgeTip":12})")));
    QCOMPARE(w->findChild<QLabel *>()->text(), u"—"_s);
    std::unique_ptr<QWidget> b(list->table()->pageColumns()[1].cellBuilder(parsed(R"({"belgeTip":1})")));
    QCOMPARE(b->findChild<QLabel *>()->text(), u"—"_s);
}

void TestTanimlarB::designEditorSave_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("steps"); // module, width ("" none)
    QTest::addColumn<QString>("body");
    // A design can be saved with no module at all. Both keys are then sent as null, which is not
    // the same as the -1 that stands for "Tümü".
    QTest::newRow("new, nothing chosen")
        << qint64(0) << u"|"_s
        << uR"({"id":0,"modul":null,"fisTur":null,"tasarimHtml":"<p>#FisNo#</p>","aciklama":"Yeni","aciklama2":"Ek"})"_s;
    QTest::newRow("new, retail 80 mm")
        << qint64(0) << u"7|80"_s
        << uR"({"id":0,"modul":7,"fisTur":80,"tasarimHtml":"<p>#FisNo#</p>","aciklama":"Yeni","aciklama2":"Ek"})"_s;
    QTest::newRow("new, module only: Tümü")
        << qint64(0) << u"60|"_s
        << uR"({"id":0,"modul":60,"fisTur":-1,"tasarimHtml":"<p>#FisNo#</p>","aciklama":"Yeni","aciklama2":"Ek"})"_s;
    // A loaded 80 mm design whose module changes goes back to "Tümü".
    QTest::newRow("loaded, module changed")
        << qint64(4) << u"2|"_s
        << uR"({"id":4,"modul":2,"fisTur":-1,"tasarimHtml":"<p>#FisNo#</p>","aciklama":"Yeni","aciklama2":"Ek"})"_s;
    // Leaving the module alone keeps the stored width: module 7 and width 80 come from the load
    // and go back unchanged, while the three texts are replaced.
    QTest::newRow("loaded, kept")
        << qint64(8) << u"|"_s
        << uR"({"id":8,"modul":7,"fisTur":80,"tasarimHtml":"<p>#FisNo#</p>","aciklama":"Yeni","aciklama2":"Ek"})"_s;
}

// One run per table row: open the editor for a new or a stored design, apply the steps, fill in
// the texts, save, and compare the complete body.
void TestTanimlarB::designEditorSave()
{
    QFETCH(qint64, id);
    QFETCH(QString, steps);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    auto *list = new Tasarimlar;
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastText(f, kTasarimList), uR"({"aranan":"","modulId":-1,"fisTur":-1})"_s);
    if (id == 0) {
        list->findChild<YuzenButon *>(u"ekleButonu"_s)->click();
    } else {
        // The row is looked up by its id, so the test does not depend on the order of the list. If
        // no row matches, no editor opens and the check below fails.
        for (int i = 0; i < int(list->rows().size()); ++i)
            if (ListPage::rowId(list->rows()[std::size_t(i)]) == id)
                tapRow(list, i);
    }
    auto *editor = topContent<TasarimEkleGuncelle>(f);
    QVERIFY(editor);
    if (id == 0) {
        QCOMPARE(f.top()->title(), u"Tasarım Ekle"_s);
        QVERIFY(!editor->deleteButton());
        // The second field depends on the first: until a module is chosen it is disabled and asks
        // for one.
        QVERIFY(!editor->field(u"fisTur"_s)->isEnabled());
        QCOMPARE(editor->field(u"fisTur"_s)->selectText(), u"Önce modül seçiniz"_s);
    } else {
        QVERIFY(editorLoaded(editor));
        QCOMPARE(f.top()->title(), u"Tasarım Düzenle"_s);
        QVERIFY(editor->deleteButton());
        QVERIFY(editor->field(u"fisTur"_s)->isEnabled());
    }
    // Splitting always gives two parts here, because the table's steps all contain one bar: "|"
    // yields two empty strings, "7|80" yields 7 and 80.
    const QStringList s = steps.split(u'|');
    if (!s[0].isEmpty()) {
        choose(editor->field(u"modul"_s), s[0].toInt());
        QVERIFY(editor->field(u"fisTur"_s)->isEnabled());
        QCOMPARE(editor->field(u"fisTur"_s)->selectText(), u"Tümü"_s);
        // The second field is required only for module 1. The table uses modules 7, 60 and 2, so
        // these rows expect it to stay optional.
        QCOMPARE(editor->field(u"fisTur"_s)->isRequired(), s[0] == u"1"_s);
    }
    // The width must come after the module, because choosing a module sets this field back to
    // "Tümü"; the other way round, the 80 would be lost.
    if (!s[1].isEmpty())
        choose(editor->field(u"fisTur"_s), s[1].toInt());
    type(editor->field(u"aciklama"_s), u"Yeni"_s);
    type(editor->field(u"aciklama2"_s), u"Ek"_s);
    type(editor->field(u"tasarimHtml"_s), u"<p>#FisNo#</p>"_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastText(f, kTasarimSave), body);
    QCOMPARE(f.top()->content(), list);
}

// Deletes a design from inside its editor, then checks how the editor shows a stored design that
// names no module.
void TestTanimlarB::designDelete()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Tasarimlar;
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(list->rows().size(), 9u); // the demo's eight and its service form
    tapRow(list, 4); // id 5
    auto *editor = topContent<TasarimEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QCOMPARE(editor->field(u"modul"_s)->selectText(), u"Banka Fişleri"_s);
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
    Route *soru = f.waitForTitle(u"Silme İşlemi"_s);
    QVERIFY(soru);
    QVERIFY(f.press(u"Evet"_s));
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastText(f, u"/Tanimlar/TasarimSil"_s), uR"({"id":5})"_s);
    QCOMPARE(list->rows().size(), 8u);
    // The count alone would also fit if a different row had gone, so the ids are checked too.
    for (const Json &r : list->rows())
        QVERIFY(ListPage::rowId(r) != 5);
    // A design loaded without a module shows none chosen.
    f.service().answer(u"/Tanimlar/TasarimGetirId"_s, parsed(R"({"resultCode":0,"resultObject":{"id":70,"tasarimHtml":"x"}})"));
    auto *bos = new TasarimEkleGuncelle(70);
    f.showPage(bos);
    QVERIFY(editorLoaded(bos));
    QVERIFY(bos->value(u"modul"_s).is_null());
    QCOMPARE(bos->field(u"modul"_s)->selectText(), u"Modül seçiniz"_s);
    QVERIFY(!bos->field(u"fisTur"_s)->isEnabled());
    QCOMPARE(bos->text(u"tasarimHtml"_s), u"x"_s);
}

// These lookups are static and take plain JSON values, so no fixture or page is needed. The two
// differ on unknown input: fisTurAdi gives "-" for it, also for 80 and null, while modulAdi gives
// an empty string.
void TestTanimlarB::designListTexts()
{
    QCOMPARE(Tasarimlar::fisTurAdi(Json(-1)), u"Tümü"_s);
    QCOMPARE(Tasarimlar::fisTurAdi(Json(1)), u"Satınalma Faturası"_s);
    QCOMPARE(Tasarimlar::fisTurAdi(Json(8)), u"Toptan Satış"_s);
    QCOMPARE(Tasarimlar::fisTurAdi(Json(80)), u"-"_s);
    QCOMPARE(Tasarimlar::fisTurAdi(Json(nullptr)), u"-"_s);
    QCOMPARE(TasarimEkleGuncelle::modulAdi(Json(61)), u"Barkod Etiket"_s);
    QCOMPARE(TasarimEkleGuncelle::modulAdi(Json(9)), QString());
}

// In both filters 0 stands for "Tümü" and leaves its key out of the body; it is not sent as 0.
// With both at 0 all 12 demo codes are listed, and together the two filters narrow the list
// further.
void TestTanimlarB::codeFilters_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("rows");
    QTest::newRow("Tümü, Tümü") << 0 << 0 << uR"({"aranan":""})"_s << 12;
    QTest::newRow("Yetki Kodu") << 3 << 0 << uR"({"aranan":"","tip":3})"_s << 4;
    QTest::newRow("Stok") << 0 << 2 << uR"({"aranan":"","tur":2})"_s << 6;
    QTest::newRow("Kategori of stock") << 4 << 2 << uR"({"aranan":"","tip":4,"tur":2})"_s << 3;
}

// Expects one load for the opening, one for each of the three choices and one for the refresh, and
// checks the body after the last two of them.
void TestTanimlarB::codeFilters()
{
    QFETCH(int, tip);
    QFETCH(int, tur);
    QFETCH(QString, body);
    QFETCH(int, rows);
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastText(f, kKodList), uR"({"aranan":""})"_s);
    QCOMPARE(list->rows().size(), 12u);
    auto *tipSecici = list->findChild<QComboBox *>(u"tipSecici"_s);
    auto *turSecici = list->findChild<QComboBox *>(u"turSecici"_s);
    QCOMPARE(tipSecici->currentText(), u"Tümü"_s);
    QCOMPARE(turSecici->count(), 4);
    // Through a kind other than the wanted one, so that going back to "Tümü" drops the key.
    chooseCombo(tipSecici, tip == 0 ? 2 : tip);
    QVERIFY(loaded(list, 2));
    // For the rows with tip 3 and 4 this chooses the same entry a second time. A reload is still
    // expected, so the page has to react to the choice itself and not only to a changed index.
    chooseCombo(tipSecici, tip);
    QVERIFY(loaded(list, 3));
    chooseCombo(turSecici, tur);
    QVERIFY(loaded(list, 4));
    QCOMPARE(lastText(f, kKodList), body);
    QCOMPARE(int(list->rows().size()), rows);
    // "Yenile" asks again with the same filters.
    QTest::mouseClick(list->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    QVERIFY(loaded(list, 5));
    QCOMPARE(f.service().requests(kKodList).size(), 5);
    QCOMPARE(lastText(f, kKodList), body);
}

// Uses the same list in two roles: as a picker that hands a row back to its caller, and as a menu
// page whose rows open the editor.
void TestTanimlarB::codePick()
{
    AppFixture f({ .demoFirm = true });
    // The account card's picker: authority codes of accounts.
    auto task = Kodlar::kodSec(3, 1);
    auto *list = topContent<Kodlar>(f);
    QVERIFY(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastText(f, kKodList), uR"({"aranan":"","tip":3,"tur":1})"_s);
    // The caller has fixed both filters, so a picker has no boxes for changing them.
    QVERIFY(!list->findChild<QComboBox *>(u"tipSecici"_s));
    QVERIFY(!list->findChild<QComboBox *>(u"turSecici"_s));
    QCOMPARE(list->rows().size(), 2u);
    // The row is written out before the tap, because the tap closes the picker and its rows may be
    // gone afterwards.
    const QString listed = json::writeText(list->rows()[1]);
    tapRow(list, 1);
    VERIFY_ENDED(task);
    const std::optional<Json> picked = QCoro::waitFor(task);
    QVERIFY(picked);
    QCOMPARE(json::writeText(*picked), listed); // exactly as listed
    QCOMPARE(json::stringOr(*picked, "kod"), u"A2"_s);
    // Closed without a tap: nothing.
    auto again = Kodlar::kodSec(1, 2);
    auto *second = topContent<Kodlar>(f);
    QVERIFY(second && loaded(second));
    QTest::mouseClick(second->findChild<QToolButton *>(u"kapat"_s), Qt::LeftButton);
    VERIFY_ENDED(again);
    // An empty optional tells the caller that nothing was picked, so it can leave its own field
    // alone.
    QVERIFY(!QCoro::waitFor(again).has_value());
    // The menu page never picks: a tap opens the editor.
    auto *menu = new Kodlar(1);
    f.showPage(menu);
    QVERIFY(loaded(menu));
    tapRow(menu, 0);
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(editor->editorTitle(), u"Kod Düzenle"_s);
}

// Creates a code, then tries to save an empty one. The list must reload after the first save and
// stay as it is after the refusal.
void TestTanimlarB::codeNew()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    // The filter's kind does not carry over into a new code.
    chooseCombo(list->findChild<QComboBox *>(u"tipSecici"_s), 4);
    QVERIFY(loaded(list, 2));
    QTest::mouseClick(list->findChild<QToolButton *>(u"yeniKod"_s), Qt::LeftButton);
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(f.top()->title(), u"Yeni Kod"_s);
    QVERIFY(!editor->deleteButton());
    // The new code starts with tip 1 although the list is filtered by 4, and with fisTur 1.
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"Özel Kod"_s);
    QCOMPARE(editor->field(u"fisTur"_s)->selectText(), u"Cari"_s);
    QCOMPARE(editor->field(u"kod"_s)->labelText(), u"Kod *"_s);
    QVERIFY(editor->field(u"aciklama"_s)->plainTextEdit());
    type(editor->field(u"kod"_s), u"İÇECEK2"_s);
    type(editor->field(u"aciklama"_s), u"Soğuk içecekler"_s);
    choose(editor->field(u"fisTur"_s), 2);
    // The tip is changed after the fisTur on purpose: the next check makes sure that the second
    // choice does not reset the first.
    choose(editor->field(u"tip"_s), 2);
    QCOMPARE(editor->field(u"fisTur"_s)->selectText(), u"Stok"_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QVERIFY(loaded(list, 3)); // the list reloads once the editor has closed
    QCOMPARE(lastText(f, u"/Tanimlar/KodlarEkleGuncelle"_s),
        uR"({"id":0,"tip":2,"kod":"İÇECEK2","aciklama":"Soğuk içecekler","fisTur":2})"_s);
    QCOMPARE(f.top()->content(), list);
    // The demo's 12 codes and the new one, counted in the store itself and not in the list, whose
    // filter hides this code.
    QCOMPARE(f.service().store().rows(u"Kodlar"_s).size(), 13u);
    // Saving with an empty code sends it as it is; the service's refusal keeps the editor open.
    QTest::mouseClick(list->findChild<QToolButton *>(u"yeniKod"_s), Qt::LeftButton);
    editor = topContent<KodEkleGuncelle>(f);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QVERIFY2(hata->text().contains(u"Kod boş olamaz."_s), qPrintable(hata->text()));
    QCOMPARE(lastText(f, u"/Tanimlar/KodlarEkleGuncelle"_s), uR"({"id":0,"tip":1,"kod":"","aciklama":"","fisTur":1})"_s);
    QVERIFY(f.press(u"Tamam"_s));
    // The editor has to be on top again once the alert is gone, so the user can correct the entry.
    // The load count of 3 confirms that the list below was not reloaded.
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    QCOMPARE(list->loads(), 3);
}

// Edits one code and deletes another through the same list, checking the request, the reload and
// the stored data.
void TestTanimlarB::codeEditAndDelete()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 4); // TOPTAN, id 5
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QCOMPARE(editor->text(u"kod"_s), u"TOPTAN"_s);
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"Özel Kod"_s);
    type(editor->field(u"aciklama"_s), u"Toptan alıcılar"_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastText(f, u"/Tanimlar/KodlarEkleGuncelle"_s),
        uR"({"id":5,"tip":1,"kod":"TOPTAN","aciklama":"Toptan alıcılar","fisTur":1})"_s);
    // Looks into the store as well, to prove that the change was kept and not merely sent.
    QCOMPARE(json::stringOr(*f.service().store().get(u"Kodlar"_s, 5), "aciklama"), u"Toptan alıcılar"_s);

    // Delete: "İptal" keeps it, "Sil" removes it and the list reloads without it.
    tapRow(list, 11); // ACIL, id 12
    editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
    Route *soru = f.waitForTitle(u"Silme Onayı"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu kaydı silmek istediğinize emin misiniz?"_s);
    QCOMPARE(soru->buttonCaptions(), (QStringList { u"İptal"_s, u"Sil"_s }));
    QVERIFY(f.press(u"İptal"_s));
    // Leaves time for a deletion sent by mistake to arrive; the editor must still be open
    // afterwards.
    QTest::qWait(50);
    QCOMPARE(f.service().requests(u"/Tanimlar/KodlarSil"_s).size(), 0);
    QCOMPARE(f.top()->content(), editor);
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
    QVERIFY(f.press(u"Sil"_s));
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastText(f, u"/Tanimlar/KodlarSil"_s), uR"({"id":12})"_s);
    QCOMPARE(list->rows().size(), 11u);
    QCOMPARE(f.top()->content(), list);
}

// Covers a record that comes back without its tip, fisTur and aciklama, and the texts and colours
// the grid uses for such values.
void TestTanimlarB::codeLoadedWithoutKinds()
{
    AppFixture f({ .demoFirm = true });
    f.service().answer(u"/Tanimlar/KodlarGetirId"_s, parsed(R"({"resultCode":0,"resultObject":{"id":40,"kod":"X"}})"));
    auto *editor = new KodEkleGuncelle(40, 3);
    f.showPage(editor);
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"Yetki Kodu"_s); // the opener's kind until the load
    QVERIFY(editorLoaded(editor));
    // Missing kinds become 1 after the load, even though the opener passed 3: the loaded record
    // wins over the opener's value.
    QCOMPARE(editor->value(u"tip"_s), Json(1));
    QCOMPARE(editor->value(u"fisTur"_s), Json(1));
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"Özel Kod"_s);
    QCOMPARE(editor->text(u"kod"_s), u"X"_s);
    QCOMPARE(editor->text(u"aciklama"_s), QString());
    // Grid texts of the kinds.
    QCOMPARE(Kodlar::tipAdi(Json(0)), u"Tümü"_s);
    QCOMPARE(Kodlar::tipAdi(Json(7)), u"-"_s);
    QCOMPARE(Kodlar::turAdi(Json(nullptr)), u"-"_s);
    QCOMPARE(Kodlar::turAdi(Json(3)), u"Fiş"_s);
    QCOMPARE(Kodlar::tipRengi(Json(0)), QColor(0x9E, 0x9E, 0x9E));
    QCOMPARE(Kodlar::tipRengi(Json(4)), QColor(0x7B, 0x1F, 0xA2));
}

// The full way through the page: check, tick, confirm, update, and check again to see that nothing
// is left to do.
void TestTanimlarB::taxpayerCheckAndUpdate()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    // Posted without a body.
    QCOMPARE(f.service().requests(kKontrol).size(), 1);
    QCOMPARE(f.service().lastRequest(kKontrol).body, QByteArray("null"));
    QCOMPARE(page->satirlar().size(), 3u);
    // The service proposes the ticks itself: of the three rows two arrive ticked, and the changed
    // alias in the second row does not.
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_s)->text(), u"3 cari bulundu  •  2 seçili"_s);
    QCOMPARE(rowTexts(page, 0),
        (QStringList { u"Karadeniz Fındık Kooperatifi"_s, u"Yeni E-Fatura"_s, u"C0003  •  5430011223"_s, QString(),
            u"Yeni: urn:mail:defaultpk@karadenizfindik.test"_s }));
    QCOMPARE(rowTexts(page, 1),
        (QStringList { u"Güneş Ambalaj San. Tic. Ltd. Şti."_s, u"Alias Değişti"_s, u"C0007  •  4090044556"_s,
            u"Eski: urn:mail:defaultpk@gunesambalaj.test"_s, u"Yeni: urn:mail:faturapk@gunesambalaj.test"_s }));
    auto *button = page->findChild<QPushButton *>(u"guncelleButonu"_s);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (2)"_s);

    // Tick the changed alias too, then send the three.
    QTest::mouseClick(ticks(page)[1], Qt::LeftButton);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (3)"_s);
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_s)->text(), u"3 cari bulundu  •  3 seçili"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    Route *onay = f.waitForTitle(u"Onay"_s);
    QVERIFY(onay);
    QCOMPARE(onay->text(), u"3 cari güncellenecektir. Onaylıyor musunuz?"_s);
    QVERIFY(f.press(u"Evet"_s));
    Route *ok = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(ok);
    QCOMPARE(ok->text(), u"3 cari e-fatura bilgisi güncellendi."_s);
    // The whole objects went, as the service sent them, with the tick.
    const Json sent = f.service().lastRequest(kGuncelle).json();
    // as_array throws if the member is not an array, so a wrongly shaped body ends the test here.
    const JsonArray &liste = json::member(sent, "liste")->as_array();
    QCOMPARE(liste.size(), 3u);
    QCOMPARE(json::stringOr(liste[1], "cariKodu"), u"C0007"_s);
    // The tick set by hand must be in the object that is sent, written as the JSON value true,
    // next to fields the page only passes through.
    QCOMPARE(json::writeText(*json::member(liste[1], "secili")), u"true"_s);
    QCOMPARE(json::stringOr(liste[1], "mevcutAlias"), u"urn:mail:defaultpk@gunesambalaj.test"_s);
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Güncelleme gerektiren cari bulunamadı."_s);
    QVERIFY(!page->findChild<QPushButton *>(u"guncelleButonu"_s)->isVisible());
    // The cards took the new aliases: a new check finds nothing.
    QCOMPARE(json::stringOr(*f.service().store().get(u"Cari"_s, 7), "cariEfaturaPk"), u"urn:mail:faturapk@gunesambalaj.test"_s);
    // A new spy starts at zero, so it counts only the check started by the refresh button and not
    // the one that opened the page.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Güncelleme gerektiren cari bulunamadı."_s);
}

void TestTanimlarB::taxpayerRowView()
{
    AppFixture f;
    // The canned answer sets up the odd cases: an unknown durum, a secili that is the number 1
    // instead of true, one row without yeniAlias, one with it null, and no mevcutAlias in either.
    f.service().answer(kKontrol,
        parsed(R"({"resultCode":0,"resultObject":[)"
               R"({"durum":"baska","secili":1,"cariUnvani":"A","cariKodu":"K1","vknTckn":"1"},)"
               R"({"durum":"degisti","secili":false,"cariUnvani":"B","cariKodu":"K2",)"
               R"("vknTckn":"2","yeniAlias":null}]})"));
    auto *page = openCheck(f);
    // Neither "yeni" nor "degisti": the changed badge without the old alias; missing aliases read "-".
    QCOMPARE(rowTexts(page, 0), (QStringList { u"A"_s, u"Alias Değişti"_s, u"K1  •  1"_s, QString(), u"Yeni: -"_s }));
    QCOMPARE(rowTexts(page, 1), (QStringList { u"B"_s, u"Alias Değişti"_s, u"K2  •  2"_s, u"Eski: -"_s, u"Yeni: -"_s }));
    // A tick is on only for exactly true.
    QCOMPARE(ticks(page)[0]->isChecked(), false);
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_s)->text(), u"2 cari bulundu  •  0 seçili"_s);
}

// Checks that the menu's two actions, the tick boxes, the button text and the button's state stay
// in step.
void TestTanimlarB::taxpayerTicks()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    auto *button = page->findChild<QPushButton *>(u"guncelleButonu"_s);
    QVERIFY(page->findChild<QToolButton *>(u"menuButonu"_s)->isVisible());
    // The actions are triggered directly, without opening the menu.
    page->findChild<QAction *>(u"tumunuKaldir"_s)->trigger();
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (0)"_s);
    for (QCheckBox *t : ticks(page))
        QVERIFY(!t->isChecked());
    page->findChild<QAction *>(u"tumunuSec"_s)->trigger();
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (3)"_s);
    for (QCheckBox *t : ticks(page))
        QVERIFY(t->isChecked());
    // "Hayır" sends nothing and keeps the rows.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(f.press(u"Hayır"_s));
    QTest::qWait(50);
    QCOMPARE(f.service().requests(kGuncelle).size(), 0);
    QCOMPARE(page->satirlar().size(), 3u);
    // Refreshing drops the ticks: the service's values come back.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (2)"_s);
    // With nothing chosen the update warns.
    page->tumunuSec(false);
    page->guncelle();
    Route *uyari = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), u"Güncellenecek cari seçilmedi."_s);
    QVERIFY(f.press(u"Tamam"_s));
    QCOMPARE(f.service().requests(kGuncelle).size(), 0);
}

// A failed check must look different from one that found nothing: both leave the page without
// rows, but the message and basarisiz() differ.
void TestTanimlarB::taxpayerCheckFails()
{
    AppFixture f({ .demoFirm = true });
    f.service().fail(kKontrol, servis::Reply::error(500, "entegratör yanıt vermedi"), 1);
    // openCheck is not used here, because the client's alert has to be closed while the first
    // check is still coming to its end.
    auto *page = new TopluMukellefKontrolSayfasi;
    f.showPage(page);
    Route *alert = f.waitForTitle(u"Uyarı"_s); // the client's own
    QVERIFY(alert);
    QVERIFY(f.press(u"Tamam"_s));
    // A failure counts as an answer too: cevaplandi() turns true in both cases, and basarisiz()
    // tells them apart.
    QTRY_VERIFY(page->cevaplandi());
    QVERIFY(page->basarisiz());
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Mükellef sorgulaması yapılamadı. Lütfen daha sonra tekrar deneyiniz."_s);
    QVERIFY(!page->findChild<QPushButton *>(u"guncelleButonu"_s)->isVisible());
    // The next check answers.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_s), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    // A later check that succeeds must clear the failure, or the page would go on showing the old
    // message.
    QVERIFY(!page->basarisiz());
    QCOMPARE(page->satirlar().size(), 3u);
}

// Two dialogs follow a failed update, first the client's alert and then the page's own message,
// and both must be closed in turn.
void TestTanimlarB::taxpayerUpdateFails()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    f.service().fail(kGuncelle, servis::Reply::error(500, "hata"), 1);
    QTest::mouseClick(page->findChild<QPushButton *>(u"guncelleButonu"_s), Qt::LeftButton);
    QVERIFY(f.press(u"Evet"_s));
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    QVERIFY(f.press(u"Tamam"_s));
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Güncelleme başarısız."_s);
    QVERIFY(f.press(u"Tamam"_s));
    // The rows and the two ticks stay, so the user can simply try the update again.
    QCOMPARE(page->satirlar().size(), 3u);
    QCOMPARE(page->seciliListe().size(), 2u);
}

// Looks at the page while the check is still running, which the other tests pass over because they
// wait for the answer.
void TestTanimlarB::taxpayerQuerying()
{
    AppFixture f({ .demoFirm = true });
    // The hold has to be set before the page is shown, since showing it sends the request; the
    // answer then waits for release.
    f.service().hold(kKontrol);
    auto *page = new TopluMukellefKontrolSayfasi;
    f.showPage(page);
    QVERIFY(page->sorgulaniyor());
    // With the refresh button disabled and the menu hidden, no second check or change of ticks can
    // start while the first answer is pending.
    QVERIFY(!page->findChild<QToolButton *>(u"yenile"_s)->isEnabled());
    QVERIFY(!page->findChild<QToolButton *>(u"menuButonu"_s)->isVisible());
    QVERIFY(page->findChild<QWidget *>(u"sorgu"_s)->isVisible());
    f.service().release(kKontrol);
    QTRY_VERIFY(page->cevaplandi());
    QVERIFY(page->findChild<QToolButton *>(u"yenile"_s)->isEnabled());
    QVERIFY(page->findChild<QToolButton *>(u"menuButonu"_s)->isVisible());
}

// The macro creates the application object that widgets need and runs the slots. The moc include
// after it is required because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestTanimlarB)
#include "tst_tanimlar_b.moc"
