/*
 * Tests the shared page components by driving them as a user would and checking what they send,
 * show and paint. Two sample descriptions, one for a record form and one for a list, are reused by
 * many tests, which adjust a copy where a case needs something different. Tests that need a
 * service script its answers by path before the page opens, then click or type, wait on a
 * condition and compare the last request body as exact JSON text. Answers can be held and
 * released, which fixes the order of overlapping loads. Qt Test pairs a slot with the "_data" slot
 * of the same name and runs it once for each row of that table.
 */
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/card.column.h"
#include "library/components/page/decoration.fade.h"
#include "library/components/page/field.spec.h"
#include "library/components/page/list.page.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/theme.h"
#include "library/components/page/record.editor.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/yapim.asamasinda.page.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "support/page.driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

using namespace testing;

// QTest data columns keep their values in a QVariant, so a type used with addColumn and QFETCH
// must be a declared metatype. These two lines stand at global scope, ahead of the tests that use
// the types as columns, because the macro specialises a Qt template and cannot be placed inside
// another namespace.
Q_DECLARE_METATYPE(ScaffoldBar)
Q_DECLARE_METATYPE(DragScrolling::Mode)

// A gate a coroutine waits at until the test opens it.
class Kapi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Emitting the signal resumes a coroutine that is already suspended on it. A signal is not
    // remembered: opened before the wait begins, the gate would leave that coroutine waiting. A
    // test therefore first waits until the gate can be found, which happens in the same
    // uninterrupted run that reaches the wait.
    void ac() { Q_EMIT acildi(); }
Q_SIGNALS:
    void acildi();
};

namespace {

// The sample form and list take their paths from these constants, and the tests script the service
// under the same ones. A renamed path thus stays matched on both sides, where a literal in one
// place would leave a request without its scripted answer.
const QString kGet = u"/Deneme/Getir"_s;
const QString kSave = u"/Deneme/Kaydet"_s;
const QString kDelete = u"/Deneme/Sil"_s;
const QString kList = u"/Deneme/Liste"_s;

// Sample form with a field for each situation the editor tests need. "gizli" is a field that the
// layout leaves out, and "olusturan" stands in the body order without being a field at all, so a
// save shows how both kinds of unshown member travel. The order in bodyOrder matters: the tests
// compare the saved body as text, so moving a name here changes the expected strings of several
// tests.
RecordForm testForm()
{
    using K = FieldKind;
    // The .empty values decide what a new record starts with: "aktif" has 1 and opens switched on,
    // "gizli" has 0 and is sent as 0, while "adet" and "tutar" have none and are sent as null. For
    // "tip" the 0 matches neither choice (1 and 2), so the box shows its hint "Seçiniz".
    return {
        .titles = { u"Deneme Ekle"_s, u"Deneme Düzenle"_s },
        .paths = { kGet, kSave, kDelete },
        .fields = {
            { u"ad"_s, u"Ad"_s, K::text, { .requiredMessage = u"Ad boş bırakılamaz"_s } },
            { u"adet"_s, u"Adet"_s, K::integer },
            { u"tutar"_s, u"Tutar"_s, K::money },
            { u"aktif"_s, u"Durum"_s, K::flag, { .empty = 1, .flagAsNumber = true } },
            { u"tip"_s, u"Tip"_s, K::choice, { .hint = u"Seçiniz"_s, .empty = 0, .choices = { { 1, u"Bir"_s }, { 2, u"İki"_s } } } },
            { u"gizli"_s, {}, K::integer, { .empty = 0 } },
        },
        .layout = Column { Section { u"Bilgiler"_s, Row { "ad", "adet" }, "tutar", "aktif", "tip" } },
        .bodyOrder = { u"id"_s, u"ad"_s, u"adet"_s, u"tutar"_s, u"aktif"_s, u"tip"_s, u"gizli"_s, u"olusturan"_s },
        .deleteQuestion = u"Silinsin mi?"_s,
        .failureText = u"Deneme kaydedilemedi."_s,
    };
}

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
public:
    // Installs itself as an event filter on the target, so it sees events before the target
    // handles them. The count belongs to the caller and is written through a plain pointer: it
    // must be declared before the counter so that it outlives it. Destroying the counter ends the
    // filtering, since Qt drops a deleted filter object.
    EventCounter(QObject *target, QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // False lets the event travel on to the widget. Returning true would swallow the press,
        // and a test that counts presses and clicks together would then see no click.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

// Turns a literal into a Json value for scripted answers and expected rows. The parse result is
// dereferenced without a test, so the text handed in must be valid JSON; raw string literals split
// over two lines must join into one valid document.
Json record(const char *text)
{
    return *json::parse(QByteArray(text));
}

// Sample list with one filter of each of four kinds: a toggle, tiles, a text and a date range.
// Untouched, they give the body
// {"aranan":"","sehir":"","durum":1,"tumu":false,"tarih1":null,"tarih2":null}; the 1 is the tiles'
// preset value "Aktif". Tests compare that text whole, so a changed default or body order shows up
// in them at once.
ListSpec testList(PickMode pick = PickMode::none)
{
    return { .path = kList,
        .tableKey = u"Deneme"_s,
        .columns = { gridColumn(u"Ad"_s, u"ad"_s), gridColumn(u"Tutar"_s, u"tutar"_s, FieldKind::money) },
        .pick = pick,
        .filters = { Filter::toggle(u"tumu"_s, u"Tümünü Getir"_s, u"Hepsi"_s, u"250"_s),
            Filter::tiles(u"durum"_s, { { 1, u"Aktif"_s }, { 0, u"Pasif"_s }, { -1, u"Hepsi"_s } }, 1),
            Filter::text(u"sehir"_s, u"Şehir"_s),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH"_s, { u"Bu Ay"_s, u"Bu Yıl"_s }) },
        .bodyOrder = { u"aranan"_s, u"sehir"_s, u"durum"_s, u"tumu"_s, u"tarih1"_s, u"tarih2"_s },
        .clearButton = true };
}

// Scripts the list path to give the same rows for every request, wrapped in the service's usual
// envelope. Tests that need a different second answer, or members beside the rows, install their
// own handler instead.
void serveRows(AppFixture &f, const char *rows)
{
    const Json r = record(rows);
    // The rows are captured by value because the handler runs later, when requests arrive, long
    // after this function and its local have gone.
    f.service().on(kList, [r](const servis::Request &) { return servis::Reply::envelope(r); });
}

// A list whose answer names its columns under "kolonlar" (the declared ones stay when it names none).
class KolonluListe : public ListPage {
public:
    // The base class needs its finished description before the derived part exists, so the changes
    // to the sample are made in a lambda called within the initialiser list.
    KolonluListe()
        : ListPage([] {
            ListSpec spec = testList();
            spec.columnsFromAnswer = true;
            spec.footer = { { u"tune"_s, u"Filtrele"_s } };
            return spec;
        }())
    {
    }

protected:
    // Hooks into the point where rows are taken out of the answer, because the whole answer, with
    // the members beside the rows, is still at hand there. The columns are set first and the rows
    // handed on afterwards, so the grid that shows them already has the answer's columns.
    std::optional<JsonArray> rowsOf(Json &answer) override
    {
        // A missing "kolonlar" and one that is not an array both leave the declared columns
        // standing. The entries of the array are read as strings without a check, so the answer
        // must hold nothing else there.
        if (const Json *keys = json::member(answer, "kolonlar"); keys && keys->is_array()) {
            QList<NwCell> columns;
            // The key serves as both title and field name. That lets a test tell the two sources
            // apart: columns from the answer are titled "ad" and "x", the declared ones "Ad" and
            // "Tutar".
            for (const Json &k : keys->get_array())
                columns << gridColumn(json::toQString(k.get_string()), json::toQString(k.get_string()));
            setColumns(columns);
        }
        return ListPage::rowsOf(answer);
    }
};

// A list whose rows take a balance after a wait of their own (as a statement's search does); a
// preparation that a newer one overtook leaves the rows alone.
class BakiyeliListe : public ListPage {
public:
    // Loading on show is turned off so that a test's own reloads are the only preparations. The
    // first gate in the list then belongs to the first search and the second gate to the next one.
    BakiyeliListe()
        : ListPage([] {
            ListSpec spec = testList();
            spec.loadOnShow = false;
            return spec;
        }())
    {
    }
    QList<Kapi *> kapilar; // one per preparation, in order
    QStringList gosterilen; // each row shown, as "ad:bakiye"

protected:
    // Takes a number, puts a gate in the list and waits there; the number decides afterwards
    // whether this run may still touch the rows. With two overlapping searches the first run holds
    // 1 and the second 2, while the shared counter stands at 2. Opening the first gate compares 1
    // with 2 and leaves without writing.
    QCoro::Task<void> prepareRows() override
    {
        // The page may be destroyed while the coroutine waits at its gate. The guarded pointer
        // then reads as null, which the code after the wait checks before it touches a member.
        QPointer<BakiyeliListe> self(this);
        const int hazirlama = ++m_hazirlama;
        auto *kapi = new Kapi(this);
        // The gate is listed before the wait, and nothing between the two lines returns to the
        // event loop. A test that finds the gate in the list can therefore open it and be sure
        // that the coroutine is listening.
        kapilar << kapi;
        co_await qCoro(kapi, &Kapi::acildi);
        // The order of the two tests matters: the counter is a member, so it may be read only once
        // the page is known to be alive.
        if (!self || hazirlama != m_hazirlama)
            co_return;
        // The preparation's own number is written as the balance, which makes the shown text tell
        // which run filled it in: "B:2" means row B was completed by the second preparation.
        for (Json &r : mutableRows())
            r.as_object()["bakiye"] = hazirlama;
    }
    // Appends to the log and does not replace it, so rows shown twice would leave two entries. A
    // row without a balance is logged with "-", which makes rows shown before their preparation
    // ended visible as well.
    void rowsLoaded() override
    {
        for (const Json &r : rows())
            gosterilen << Api::text(r, "ad") + u":"_s + Api::text(r, "bakiye", u"-"_s);
    }

private:
    int m_hazirlama = 0;
};

} // namespace

// The tests run in the order in which their slots are declared here. A slot whose name ends in
// "_data" is not a test itself: it fills the table for the slot named without that ending, so both
// names must be changed together.
class TestPageKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldKindText_data();
    void fieldKindText();
    void importRule_data();
    void importRule();
    void kindsOfRecordsAndFilters();
    void busyScope();
    void editorLoadsAndSavesInOrder();
    void newRecordBody();
    void editorSavesOnlyAfterLoad();
    void editorLoadFailure_data();
    void editorLoadFailure();
    void saveRule_data();
    void saveRule();
    void editorDelete_data();
    void editorDelete();
    void scaffoldLeavesRoomBelow();
    void listsKeepRoomForFloating_data();
    void listsKeepRoomForFloating();
    void tabbedEditorCoversThePageUnder();
    void editorDragScrolls();
    void dragScrollingPresses_data();
    void dragScrollingPresses();
    void scrollColumnModes();
    void cardColumn();
    void scaffoldBarTitle_data();
    void scaffoldBarTitle();
    void listLoadsAndPicks();
    void olderAnswerDropped();
    void overtakenPreparationDropped();
    void loadStartedByThePage();
    void emptyStateOnlyAfterAnswer();
    void gridWaitsForAnswerColumns_data();
    void gridWaitsForAnswerColumns();
    void filtersBodyAndClear();
    void rangeEndOfNow_data();
    void rangeEndOfNow();
    void pickerAndAmountFilters();
    void sortRows_data();
    void sortRows();
    void pickMany();
    void rowActionsAndReload();
    void rowTintAndRefresh();
    void pageRegistry();
    void openersPending();
    void apiReaders_data();
    void apiReaders();
    void themePanels_data();
    void themePanels();
    void themeTextAndSeries();
    void decorationFade_data();
    void decorationFade();
    void fadedColour_data();
    void fadedColour();
};

// A tabbed editor opened over a page paints all of its area: nothing of the page under it shows between
// or around its fields.
void TestPageKit::tabbedEditorCoversThePageUnder()
{
    AppFixture f;
    auto *under = new QWidget;
    // The page below is filled with one loud colour, so a gap in the editor above it can be
    // recognised by that colour alone. The check holds as long as the editor itself paints nothing
    // in exactly this red.
    Theme::setBackground(under, Theme::Role::red);
    f.showPage(under);
    RecordForm form = testForm();
    form.layout = Tabs { Tab { u"Bir"_s, Section { u"Bilgiler"_s, "ad", "adet" } }, Tab { u"İki"_s, "tutar" } };
    auto *editor = new RecordEditor(0, form);
    auto task = Ortak::navPush(editor);
    // Being the top route is not enough for a look at the pixels: the editor must also be visible,
    // or the picture would still show the red page and count it as a leak.
    QVERIFY(waitUntil([&] { return f.top() && f.top()->content() == editor && editor->isVisible(); }));
    // What the window shows: its backing store, painted now.
    f.window().repaint();
    const QImage shown = f.window().screen()->grabWindow(f.window().winId()).toImage();
    QVERIFY(!shown.isNull());
    const QColor red = Theme::color(Theme::Role::red);
    int seen = 0;
    // Samples every third pixel in both directions, a ninth of the picture. A leak at least three
    // pixels wide and three high contains a sampled point; a thinner line can fall between them.
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
            seen += shown.pixelColor(x, y) == red ? 1 : 0;
    QCOMPARE(seen, 0);
}

void TestPageKit::fieldKindText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // JSON text, "refused" when it cannot be read
    // Kinds travel through the table as int and are cast back in the test, so the enum needs no
    // metatype declaration of its own.
    const int integer = int(FieldKind::integer), decimal = int(FieldKind::decimal), money = int(FieldKind::money);
    QTest::newRow("integer") << integer << u"12"_s << u"12"_s;
    QTest::newRow("integer signed") << integer << u"-5"_s << u"-5"_s;
    QTest::newRow("integer empty") << integer << QString() << u"null"_s;
    QTest::newRow("integer real refused") << integer << u"1.5"_s << u"refused"_s;
    QTest::newRow("decimal comma") << decimal << u"12,5"_s << u"12.5"_s;
    // Without the ".0" the service would receive an integer where a decimal field is expected to
    // send a real: "100" must come out as 100.0, just as "12,5" comes out as 12.5.
    QTest::newRow("decimal whole is real") << decimal << u"100"_s << u"100.0"_s;
    QTest::newRow("money two points refused") << money << u"1.2.3"_s << u"refused"_s;
    QTest::newRow("money inf refused") << money << u"inf"_s << u"refused"_s;
    QTest::newRow("text kept as typed") << int(FieldKind::text) << u" a "_s << u"\" a \""_s;
}

void TestPageKit::fieldKindText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Two outcomes must stay apart here. An empty integer field yields a value, JSON null, while
    // "1.5" in an integer field yields no value at all, and the word "refused" stands for that
    // second case in the table.
    const std::optional<Json> v = model::valueOfText(FieldKind(kind), text);
    QCOMPARE(v ? json::writeText(*v) : u"refused"_s, expected);
}

// The import rule differs from the rule for typed text in how it treats what it cannot read: the
// cell becomes null where a typed field would be refused. So "10.0" for an integer is null here,
// and blanks around a number are accepted: " 7 " gives 7.
void TestPageKit::importRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer 10.0 is none") << int(FieldKind::integer) << u"10.0"_s << u"null"_s;
    QTest::newRow("integer blanks") << int(FieldKind::integer) << u" 7 "_s << u"7"_s;
    QTest::newRow("integer NULL") << int(FieldKind::integer) << u"NULL"_s << u"null"_s;
    QTest::newRow("decimal comma") << int(FieldKind::decimal) << u"1,5"_s << u"1.5"_s;
    QTest::newRow("decimal hex refused") << int(FieldKind::decimal) << u"0x1A"_s << u"null"_s;
    QTest::newRow("text NULL") << int(FieldKind::text) << u"NULL"_s << u"null"_s;
    QTest::newRow("text empty") << int(FieldKind::text) << QString() << u"null"_s;
    QTest::newRow("text") << int(FieldKind::text) << u"Ankara"_s << u"\"Ankara\""_s;
}

void TestPageKit::importRule()
{
    QFETCH(int, kind);
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    QCOMPARE(json::writeText(model::importValue(FieldKind(kind), cell)), expected);
    // An absent cell is a separate input from an empty one. It is checked again with each row of
    // the table, so the result null is confirmed for the integer, decimal and text kinds.
    QCOMPARE(json::writeText(model::importValue(FieldKind(kind), std::nullopt)), u"null"_s);
}

void TestPageKit::kindsOfRecordsAndFilters()
{
    QCOMPARE(TblCariKart::kindOf("bakiye"), std::optional<FieldKind>(FieldKind::money));
    QCOMPARE(TblCariKart::kindOf("cariPostaKodu"), std::optional<FieldKind>(FieldKind::integer));
    QCOMPARE(TblCariKart::kindOf("cariUnvani"), std::optional<FieldKind>(FieldKind::text));
    // An unknown column name gives an empty optional and not some default kind, so a caller can
    // tell a misspelt name from a text column.
    QVERIFY(!TblCariKart::kindOf("yok"));
    QCOMPARE(gridColumn(u"Bakiye"_s, u"bakiye"_s, FieldKind::money, true).cellType, enmCellType::money);
    // The kind's input filter: an integer field takes digits only.
    std::unique_ptr<NuvFormField> f(makeField({ u"adet"_s, u"Adet"_s, FieldKind::integer }));
    QTest::keyClicks(f->lineEdit(), u"1a2,3"_s);
    QCOMPARE(f->text(), u"123"_s);
    std::unique_ptr<NuvFormField> d(makeField({ u"tutar"_s, u"Tutar"_s, FieldKind::decimal }));
    // The same keys as above, but a decimal field lets the comma through: "1a2,3" loses only its
    // letter and leaves "12,3", where the integer field left "123".
    QTest::keyClicks(d->lineEdit(), u"1a2,3"_s);
    QCOMPARE(d->text(), u"12,3"_s);
}

void TestPageKit::busyScope()
{
    auto page = std::make_unique<QWidget>();
    auto *button = new QPushButton(page.get());
    {
        // The inner block limits the life of the scopes, because leaving it is what gives the
        // button back. While the first scope runs, a second one on the same button reports that it
        // did not start, which is how a repeated click is turned away.
        BusyScope first(page.get(), button);
        QVERIFY(first.started());
        QVERIFY(!button->isEnabled());
        BusyScope second(page.get(), button);
        QVERIFY(!second.started());
        QVERIFY(BusyScope::running(button));
    }
    QVERIFY(button->isEnabled());
    QVERIFY(!BusyScope::running(button));
    // A button disabled before the flow stays disabled after it.
    button->setEnabled(false);
    { BusyScope again(page.get(), button); }
    QVERIFY(!button->isEnabled());
    // A flow without a button of its own is known by its page and a name instead. The scope is not
    // in an inner block because it has to be alive when the page is destroyed below.
    BusyScope named(page.get(), "yukle");
    QVERIFY(named.started() && BusyScope::running(page.get(), "yukle"));
    // Destroying the page while its scope still runs must turn the scope false. Code that
    // continues after a wait can ask the scope whether its page is still there before it touches
    // the page.
    page.reset();
    QVERIFY(!named);
}

// Follows one record through load, edit and save. "adet" goes from 3 to 4 and "tutar" from 12 to
// the typed "1,25", sent as 1.25. "gizli" and "olusturan" have no visible field and come back as
// loaded, while "fazla" is not in the body order and is dropped.
void TestPageKit::editorLoadsAndSavesInOrder()
{
    AppFixture f;
    f.service().answer(kGet,
        record(R"({"resultCode":0,"resultObject":{"id":7,"ad":"Vida","adet":3,"tutar":12,"aktif":0,"tip":2,)"
               R"("gizli":44,"olusturan":"ali","fazla":true}})"));
    f.service().answer(kSave, record(R"({"resultCode":0,"resultObject":7})"));
    auto *editor = new RecordEditor(7, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(editorLoaded(editor));
    QCOMPARE(lastBody(f, kGet), QByteArray(R"({"id":7})"));
    QCOMPARE(editor->editorTitle(), u"Deneme Düzenle"_s);
    QCOMPARE(editor->text(u"tutar"_s), u"12"_s);
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"İki"_s);
    QVERIFY(!editor->flag(u"aktif"_s));
    type(editor, u"adet"_s, u"4"_s);
    type(editor, u"tutar"_s, u"1,25"_s);
    editor->saveButton()->click();
    VERIFY_ENDED(task);
    // The awaited result true is what the opener of the editor receives after a save. It differs
    // from the invalid QVariant that a plain close gives.
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    // Declared order; unshown members carried; a money field writes a real.
    QCOMPARE(lastBody(f, kSave),
        QByteArray(R"({"id":7,"ad":"Vida","adet":4,"tutar":1.25,"aktif":0,"tip":2,"gizli":44,"olusturan":"ali"})"));
}

// Id 0 opens the form for a new record: no answer is scripted for the load path, and the title is
// the first of the two in the form's description. The save is refused once for the empty required
// field and then succeeds.
void TestPageKit::newRecordBody()
{
    AppFixture f;
    f.service().answer(kSave, record(R"({"resultCode":0})"));
    auto *editor = new RecordEditor(0, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    QCOMPARE(editor->editorTitle(), u"Deneme Ekle"_s);
    QVERIFY(editor->flag(u"aktif"_s));
    QCOMPARE(editor->field(u"tip"_s)->selectText(), u"Seçiniz"_s);
    // An empty required field refuses the save.
    editor->saveButton()->click();
    QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Ad boş bırakılamaz"_s));
    // The refusal must come before anything is sent. Counting the requests shows this, where the
    // warning alone could also appear after a request had gone out.
    QCOMPARE(f.service().requests(kSave).size(), 0);
    type(editor, u"ad"_s, u"Yeni"_s);
    // QComboBox emits activated only for a choice made by the user, not for an index set by code,
    // so the test emits it itself. Index 0 is the first choice, "Bir", and the saved body
    // therefore has "tip":1.
    Q_EMIT editor->field(u"tip"_s)->comboBox()->activated(0);
    editor->saveButton()->click();
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    // Where each member comes from: "adet" and "tutar" were left blank and give null, "aktif" and
    // "gizli" give their empty values 1 and 0, and "olusturan" is null because a new record has no
    // loaded value to carry.
    QCOMPARE(lastBody(f, kSave),
        QByteArray(R"({"id":0,"ad":"Yeni","adet":null,"tutar":null,"aktif":1,"tip":1,"gizli":0,"olusturan":null})"));
}

void TestPageKit::editorSavesOnlyAfterLoad()
{
    AppFixture f;
    f.service().on(kGet, [](const servis::Request &) { return servis::Reply::envelope(record(R"({"id":3,"ad":"Geç"})")); });
    // The hold must be in place before the editor opens. Otherwise the answer could arrive first,
    // and the state under test, an editor still waiting for its record, would not exist.
    f.service().hold(kGet);
    f.service().answer(kSave, record(R"({"resultCode":0})"));
    auto *editor = new RecordEditor(3, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    QVERIFY(!editor->saveButton()->isEnabled());
    // Calls the save directly because a disabled button ignores click(). This proves that the flow
    // itself refuses to run before the load, whatever state the button is in.
    VERIFY_FLOW_ENDS(editor->save()); // pressed before the answer: nothing goes
    QCOMPARE(f.service().requests(kSave).size(), 0);
    f.service().release(kGet);
    QVERIFY(editorLoaded(editor));
    QVERIFY(editor->saveButton()->isEnabled());
    editor->saveButton()->click();
    editor->saveButton()->click(); // a second press while the save runs does nothing
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    // Two presses and one request: the second click falls into the time in which the first save is
    // still running. A count of two would mean that the record was stored twice.
    QCOMPARE(f.service().requests(kSave).size(), 1);
}

// Two ways to end up without a record: the service answers properly but has none, or the request
// fails with HTTP 500. The form must react alike, although only the second also raises the
// client's own alert.
void TestPageKit::editorLoadFailure_data()
{
    QTest::addColumn<int>("status"); // of the first load's answer
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("record gone") << 200 << QByteArray(R"({"resultCode":0,"resultObject":null})");
    QTest::newRow("no answer") << 500 << QByteArray("down");
}

// A stored record's load without a record says so in place of the form and saves nothing;
// "Tekrar Dene" loads again, and the record loaded then saves.
void TestPageKit::editorLoadFailure()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    AppFixture f;
    // The trailing 1 limits the failure to the first request. The second load, started by "Tekrar
    // Dene", then meets the good answer scripted on the next line, and the request count at the
    // end comes to 2.
    f.service().fail(kGet, status == 200 ? servis::Reply::json(record(body)) : servis::Reply::error(status, body), 1);
    f.service().answer(kGet, record(R"({"resultCode":0,"resultObject":{"id":7,"ad":"Vida"}})"));
    f.service().answer(kSave, record(R"({"resultCode":0,"resultObject":7})"));
    auto *editor = new RecordEditor(7, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    if (status != 200)
        QVERIFY(f.press(u"Tamam"_s)); // the client's failure alert
    QVERIFY(waitUntil([&] { return editor->loadFailed(); }));
    auto *metin = editor->findChild<QLabel *>(u"hataMetni"_s);
    QVERIFY(metin && metin->isVisible());
    QCOMPARE(metin->text(), u"Kayıt yüklenemedi."_s);
    QVERIFY(!editor->saveButton()->isVisible());
    // The save button is hidden at this point, so the flow is called directly. Saving now would
    // send a form that was not filled from the stored record, and the empty request list shows
    // that nothing went out.
    VERIFY_FLOW_ENDS(editor->save());
    QCOMPARE(f.service().requests(kSave).size(), 0);
    QAbstractButton *tekrar = buttonIn(editor, u"Tekrar Dene"_s);
    QVERIFY(tekrar);
    tekrar->click();
    QVERIFY(editorLoaded(editor));
    QVERIFY(!editor->loadFailed() && !metin->isVisible());
    QCOMPARE(editor->text(u"ad"_s), u"Vida"_s);
    QVERIFY(editor->saveButton()->isVisible() && editor->saveButton()->isEnabled());
    editor->saveButton()->click();
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    QCOMPARE(f.service().requests(kGet).size(), 2);
}

// The rows fix what counts as accepted: code 0, the text "0" and a missing code. Codes 1, 3 and -1
// are refusals. The text of a refusal is taken from the service's message first, then from the
// screen's failure text, and last from the common one; a message of a single blank counts as none,
// so code 3 shows "Deneme kaydedilemedi.".
void TestPageKit::saveRule_data()
{
    QTest::addColumn<QString>("answer"); // "" for an HTTP failure
    QTest::addColumn<QString>("failureText");
    QTest::addColumn<QString>("alertTitle"); // "" when the editor closes
    QTest::addColumn<QString>("alertText");
    QTest::newRow("accepted") << uR"({"resultCode":0,"resultObject":1})"_s << QString() << QString() << QString();
    QTest::newRow("accepted without code") << uR"({"resultObject":1})"_s << QString() << QString() << QString();
    QTest::newRow("code as text 0") << uR"({"resultCode":"0"})"_s << QString() << QString() << QString();
    QTest::newRow("refused with message") << uR"({"resultCode":1,"resultMessage":"Kod kullanılıyor."})"_s
                                          << u"Deneme kaydedilemedi."_s << u"Hata"_s << u"Kod kullanılıyor."_s;
    QTest::newRow("refused, screen's text") << uR"({"resultCode":3,"resultMessage":" "})"_s << u"Deneme kaydedilemedi."_s
                                            << u"Hata"_s << u"Deneme kaydedilemedi."_s;
    QTest::newRow("refused, common text") << uR"({"resultCode":-1})"_s << QString() << u"Hata"_s << u"Kayıt yapılamadı."_s;
    QTest::newRow("no answer") << QString() << QString() << u"Uyarı"_s << u"Sunucuda bir hata oluştu (HTTP 500)."_s;
}

void TestPageKit::saveRule()
{
    QFETCH(QString, answer);
    QFETCH(QString, failureText);
    QFETCH(QString, alertTitle);
    QFETCH(QString, alertText);
    AppFixture f;
    // An empty answer in the table stands for a failed request. It leads to a different alert,
    // titled "Uyarı" instead of "Hata", because the service did not refuse the record: there was
    // no usable answer at all.
    if (answer.isEmpty())
        f.service().fail(kSave, servis::Reply::error(500, "sunucu hatası"));
    else
        f.service().answer(kSave, record(answer.toUtf8().constData()));
    RecordForm form = testForm();
    form.failureText = failureText;
    auto *editor = new RecordEditor(0, form);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    type(editor, u"ad"_s, u"Kalem"_s);
    editor->saveButton()->click();
    // Accepted answers end here with the editor closed. What follows needs the editor to be still
    // open and would have nothing to work on.
    if (alertTitle.isEmpty()) {
        VERIFY_ENDED(task);
        QCOMPARE(QCoro::waitFor(task), QVariant(true));
        return;
    }
    Route *alert = f.waitForTitle(alertTitle);
    QVERIFY(alert);
    QVERIFY2(alert->text().contains(alertText), qPrintable(alert->text()));
    QVERIFY(f.press(u"Tamam"_s));
    // The form stays open with its input, ready for another try.
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    QCOMPARE(editor->text(u"ad"_s), u"Kalem"_s);
    // The button comes back only when the save flow has ended, which may be a moment after the
    // alert has closed, so the test waits for it instead of reading it once.
    QVERIFY(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
    QVERIFY(!task.isReady());
    editor->closePage();
    VERIFY_ENDED(task);
    // Closing without a save gives an invalid QVariant. The opener can therefore tell a cancelled
    // form from a saved one, which gives true.
    QCOMPARE(QCoro::waitFor(task), QVariant());
}

// Deleting is judged by "isSuccess" and not by a result code. A refusal shows the service's
// message, or "Silinemedi." when it sends none.
void TestPageKit::editorDelete_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // "" when the editor closes
    QTest::newRow("deleted") << uR"({"isSuccess":true})"_s << QString();
    QTest::newRow("refused") << uR"({"isSuccess":false,"resultMessage":"Kullanılıyor."})"_s << u"Kullanılıyor."_s;
    QTest::newRow("refused silently") << uR"({"isSuccess":false})"_s << u"Silinemedi."_s;
}

void TestPageKit::editorDelete()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    AppFixture f;
    f.service().answer(kGet, record(R"({"resultObject":{"id":5,"ad":"Sil"}})"));
    f.service().answer(kDelete, record(answer.toUtf8().constData()));
    auto *editor = new RecordEditor(5, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(editorLoaded(editor));
    QVERIFY(editor->deleteButton());
    editor->deleteButton()->click();
    Route *question = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(question);
    QCOMPARE(question->text(), u"Silinsin mi?"_s);
    QVERIFY(f.press(u"Evet"_s));
    if (message.isEmpty()) {
        VERIFY_ENDED(task);
        QCOMPARE(QCoro::waitFor(task), QVariant(true));
        QCOMPARE(lastBody(f, kDelete), QByteArray(R"({"id":5})"));
        return;
    }
    // The question before the delete and the alert after a refusal share the title "Uyarı".
    // Waiting for the title alone could match the question that is just closing, so the text is
    // compared as well.
    QVERIFY(f.waitForTop([&](Route *r) { return r->title() == u"Uyarı"_s && r->text() == message; }));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
}

void TestPageKit::scaffoldLeavesRoomBelow()
{
    AppFixture f({ .windowSize = QSize(800, 600) });
    auto *page = new PageScaffold({ .bar = { ScaffoldBar::Style::accent, u"Başlık"_s, ScaffoldBar::Leading::back } });
    // Twenty fields are meant to be taller than the 600 pixel window, so the column has to scroll.
    // With a column that fits, scrolling to the end would not bring the last field near the
    // button.
    for (int i = 0; i < 20; ++i)
        page->column()->addWidget(new QLineEdit);
    YuzenButon *save = page->floatingButton(u"kaydetButonu"_s, u"save"_s, u"Kaydet"_s, {});
    f.showPage(page);
    QVERIFY(waitUntil([&] { return page->isVisible() && save->isVisible(); }));
    QScrollArea *scroll = page->scrollArea();
    // The maximum is read after the page has become visible, because the scroll range depends on
    // the layout. Read earlier, it could be 0 and the column would stay at its top.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // Scrolled to the end, the last field is clear of the floating button.
    QWidget *last = page->column()->itemAt(page->column()->count() - 1)->widget();
    // The field lies several parents deep, so its position is mapped to the page before it is
    // compared with the button's geometry. Its own y would be relative to the scrolled content.
    const QRect lastOnPage(last->mapTo(page, QPoint(0, 0)), last->size());
    QVERIFY2(lastOnPage.bottom() < save->geometry().top(), "the floating button covers the last field");
    QCOMPARE(page->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Başlık"_s);
    QVERIFY(page->findChild<QToolButton *>(u"geriButonu"_s));
}

void TestPageKit::listsKeepRoomForFloating_data()
{
    QTest::addColumn<QString>("list"); // "column": the scaffold's own; "own": a list of the page's; "strip": sideways
    QTest::addColumn<bool>("menu"); // the floating menu rather than the round button
    QTest::addColumn<QSize>("size");
    QTest::newRow("scrolling column") << u"column"_s << false << QSize(800, 600);
    QTest::newRow("own list") << u"own"_s << false << QSize(800, 600);
    QTest::newRow("own list, menu") << u"own"_s << true << QSize(420, 500);
    QTest::newRow("sideways strip") << u"strip"_s << false << QSize(800, 600);
}

// Whatever list a page has under its floating control, scrolled to its end it shows its last row, the
// row's button with it, clear of the control and its shadow.
void TestPageKit::listsKeepRoomForFloating()
{
    QFETCH(QString, list);
    QFETCH(bool, menu);
    QFETCH(QSize, size);
    AppFixture f({ .windowSize = size });
    // The scaffold's own scrolling is on only for the "column" case. In the other cases the page
    // brings its own scroll area, and with both active the last row could be reached through
    // either of them.
    auto *page = new PageScaffold({ .scroll = list == u"column"_s });
    QAbstractScrollArea *scroll = page->scrollArea();
    QBoxLayout *rows = page->column();
    if (list != u"column"_s) {
        QVBoxLayout *column = nullptr;
        QScrollArea *own = clearScrollColumn(&column, page);
        rows = column;
        if (list == u"strip"_s) {
            // A strip of chips along the page's foot, as a grid's totals.
            auto *chips = new QWidget;
            // The row of chips takes over from the column that was made together with the scroll
            // area. The layout is put on the widget before the widget goes into the area, since
            // QScrollArea expects that order.
            rows = new QHBoxLayout(chips);
            // Setting a new widget deletes the one the area held before, and the column layout
            // created with it. From here on only the new horizontal layout may be used for adding
            // rows.
            own->setWidget(chips);
            own->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            own->setFixedHeight(48);
            page->column()->addStretch(1);
        }
        // A list of the page's own takes the free height with stretch 1. The strip keeps its fixed
        // 48 pixels with stretch 0, and the stretch added above it pushes it down to the foot,
        // where the floating control stands.
        page->column()->addWidget(own, list == u"strip"_s ? 0 : 1);
        scroll = own;
    }
    QList<QPushButton *> buttons;
    for (int i = 0; i < 40; ++i) {
        auto *row = new QFrame;
        auto *h = new QHBoxLayout(row);
        h->addWidget(new QLabel(u"Satır %1"_s.arg(i + 1)), 1);
        buttons << new QPushButton(u"Sil"_s);
        h->addWidget(buttons.last());
        rows->addWidget(row);
    }
    if (menu)
        page->floatingMenu()->girdiEkle(IconGlyph(u"add"_s), u"Ekle"_s);
    else
        page->floatingButton(u"ekleButonu"_s, u"add"_s, {}, {});
    f.showPage(page);
    QVERIFY(waitUntil([&] { return page->isVisible() && buttons.last()->isVisible(); }));
    // The lambda measures at the time it is called, so the rectangles belong to the scrolled
    // position and not to the one before. Row and button are both given in page coordinates: at
    // the right edge the button is the part most likely to be covered.
    QVERIFY(clearOfFloating(page, scroll, [&] {
        QWidget *row = buttons.last()->parentWidget();
        return QList<QRect> { QRect(row->mapTo(page, QPoint(0, 0)), row->size()),
            QRect(buttons.last()->mapTo(page, QPoint(0, 0)), buttons.last()->size()) };
    }));
    // Only the room the control needs: the list still fills the page where no control stands.
    const QMargins room = PageScaffold::floatingRoom(scroll);
    // The room is made in the direction in which the list scrolls: a strip gets it at its right
    // end and nothing below, the others get it below and nothing at the right.
    QVERIFY(list == u"strip"_s ? room.right() > 0 && room.bottom() == 0 : room.bottom() > 0 && room.right() == 0);
    // Keeps the reserved room from growing without notice: 56 + 16 + 40 = 112 pixels is the most
    // that either side may take.
    QVERIFY(room.bottom() <= 56 + 16 + 40 && room.right() <= 56 + 16 + 40);
}

// A drag that starts on the form's margin scrolls it and stays where it was let go; a press on a
// control in it reaches the control at once (the line edit takes the focus before the button is let
// go), also on one scrolled out of view, and a click on the switch still toggles it.
void TestPageKit::editorDragScrolls()
{
    AppFixture f({ .windowSize = QSize(420, 260) });
    auto *editor = new RecordEditor(0, testForm());
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    QScrollArea *scroll = editor->scrollArea();
    QVERIFY(scroll && DragScrolling::enabled(scroll));
    QScrollBar *bar = scroll->verticalScrollBar();
    // Waits for a range of at least 80 pixels, because the drag below needs enough way to push the
    // name field out of view. The range is known only after the form has been laid out.
    QVERIFY(waitUntil([&] { return scroll->isVisible() && bar->maximum() >= 80; }));
    QCOMPARE(bar->value(), 0);

    QWidget *vp = scroll->viewport();
    QLineEdit *name = editor->field(u"ad"_s)->lineEdit();
    // True when the lower edge of the name field, mapped into the viewport, is at or above its top
    // edge, so that no part of the field is left to see.
    const auto nameAbove = [&] { return name->mapTo(vp, QPoint(0, name->height())).y() <= 0; };
    const QPoint start(3, vp->height() - 10); // the page's margin, beside the fields
    // Guards the choice of the starting point. If a line edit lay at x = 3, the press would go to
    // that field, and the test would fail for a reason other than the scrolling.
    QVERIFY(!qobject_cast<QLineEdit *>(vp->childAt(start)));
    // Held until the name field is above the visible part: a coast after the release only goes further.
    QVERIFY(dragVertically(vp, start, 20 - vp->height(), nameAbove));

    // The name field now stands above the visible part; a press reaches it all the same.
    QVERIFY(nameAbove());
    QTest::mousePress(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));
    // Compared between press and release, which is the point of the check: a press held back until
    // the release would not have moved the focus yet. The window's focus widget is read because it
    // does not depend on the window being the active one.
    QCOMPARE(name->window()->focusWidget(), name);
    QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));

    // A visible control takes its press at once as well.
    QLineEdit *amount = editor->field(u"tutar"_s)->lineEdit();
    scroll->ensureWidgetVisible(amount);
    QTest::mousePress(amount, Qt::LeftButton, {}, QPoint(5, amount->height() / 2));
    QCOMPARE(amount->window()->focusWidget(), amount);
    QTest::mouseRelease(amount, Qt::LeftButton, {}, QPoint(5, amount->height() / 2));

    NuvSwitch *toggle = editor->field(u"aktif"_s)->toggleSwitch();
    scroll->ensureWidgetVisible(toggle);
    QVERIFY(editor->flag(u"aktif"_s));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    QVERIFY(waitUntil([&] { return !editor->flag(u"aktif"_s); }));
}

// In list mode a button or a check box waits, because the press may be the start of a drag; in
// form mode both get it at once. A line edit gets it at once in both modes. The label shows the
// other side of form mode: on a widget that is not a control the press is held back there too.
void TestPageKit::dragScrollingPresses_data()
{
    QTest::addColumn<DragScrolling::Mode>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("atOnce"); // the press reaches the widget before the button is let go
    using M = DragScrolling::Mode;
    QTest::newRow("list, button") << M::list << u"button"_s << false;
    QTest::newRow("list, check box") << M::list << u"check"_s << false;
    QTest::newRow("list, line edit") << M::list << u"line"_s << true;
    QTest::newRow("form, button") << M::form << u"button"_s << true;
    QTest::newRow("form, check box") << M::form << u"check"_s << true;
    QTest::newRow("form, line edit") << M::form << u"line"_s << true;
    QTest::newRow("form, label") << M::form << u"label"_s << false;
}

// A press the scroller holds back reaches its widget once the button is let go without a drag.
void TestPageKit::dragScrollingPresses()
{
    QFETCH(DragScrolling::Mode, mode);
    QFETCH(QString, kind);
    QFETCH(bool, atOnce);
    QScrollArea area;
    area.resize(300, 200);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The line edit is cast to QWidget so that the branches of the conditional have a common type;
    // pointers to two unrelated widget classes would not compile together.
    QWidget *target = kind == u"button"_s ? new QPushButton(u"Bas"_s)
        : kind == u"check"_s              ? new QCheckBox(u"Seç"_s)
        : kind == u"line"_s               ? static_cast<QWidget *>(new QLineEdit)
                                          : new QLabel(u"Etiket"_s);
    column->addWidget(target);
    // Makes the content much taller than the 200 pixel area. Without something to scroll, there
    // would be no reason to hold a press back.
    column->addSpacing(600);
    area.setWidget(content);
    DragScrolling::enable(&area, mode);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    int presses = 0;
    EventCounter counter(target, QEvent::MouseButtonPress, &presses);
    int clicks = 0;
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        QObject::connect(button, &QAbstractButton::clicked, &area, [&] { ++clicks; });
    const QPoint at(5, target->height() / 2);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // The count is saved between press and release, since afterwards both modes have delivered the
    // press and look the same.
    const int beforeRelease = presses;
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    QCOMPARE(beforeRelease, atOnce ? 1 : 0);
    // Waits for exactly one press. A press that was held back and then delivered twice, or one
    // that was lost, would not settle at 1.
    QVERIFY(waitUntil([&] { return presses == 1; }));
    QCOMPARE(clicks, qobject_cast<QAbstractButton *>(target) ? 1 : 0);
    // A press and release at one spot is a tap, so the content must not have moved.
    QCOMPARE(area.verticalScrollBar()->value(), 0);
}

// A scrolling column of tiles in list mode scrolls when dragged from a tile and a tap still taps;
// by default the column's controls take their press at once.
void TestPageKit::scrollColumnModes()
{
    AppFixture f({ .windowSize = QSize(300, 200) });
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *tiles = nullptr;
    QVBoxLayout *controls = nullptr;
    // Two columns from the same helper differ only in the mode passed: the first is told to act as
    // a list, the second keeps the default. The checks below show that this default gives a button
    // its press at once.
    QScrollArea *list = clearScrollColumn(&tiles, page, DragScrolling::Mode::list);
    QScrollArea *form = clearScrollColumn(&controls, page);
    QList<QPushButton *> tapped;
    for (int i = 0; i < 12; ++i) {
        auto *tile = new QPushButton(u"Kategori %1"_s.arg(i));
        tile->setMinimumHeight(40);
        QObject::connect(tile, &QPushButton::clicked, page, [&tapped, tile] { tapped << tile; });
        tiles->addWidget(tile);
    }
    auto *button = new QPushButton(u"Bas"_s);
    controls->addWidget(button);
    controls->addSpacing(600);
    col->addWidget(list);
    col->addWidget(form);
    f.showPage(page);
    QScrollBar *bar = list->verticalScrollBar();
    QVERIFY(waitUntil([&] { return list->isVisible() && bar->maximum() > 0; }));

    QWidget *vp = list->viewport();
    QWidget *first = tiles->itemAt(0)->widget();
    // The drag starts in the middle of a tile, the spot where a held press and a tap compete. It
    // moves up by 60 pixels and has done its work as soon as the bar has left 0.
    QVERIFY(dragVertically(vp, first->mapTo(vp, first->rect().center()), -60, [&] { return bar->value() > 0; }));
    // A press that turned into a drag must not end as a click on the tile it started from.
    QVERIFY(tapped.isEmpty());
    auto *tile = qobject_cast<QPushButton *>(tiles->itemAt(3)->widget());
    list->ensureWidgetVisible(tile);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QVERIFY(waitUntil([&] { return !tapped.isEmpty(); }));
    // Comparing the whole list proves two things: the tap arrived once, and it arrived at the
    // fourth tile, although the column had been scrolled before.
    QCOMPARE(tapped, QList<QPushButton *> { tile });

    QVERIFY(DragScrolling::enabled(form));
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    // Read before the release: the button is already down, so the press was not held back.
    QVERIFY(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

void TestPageKit::cardColumn()
{
    AppFixture f({ .windowSize = QSize(400, 300) });
    CardColumn *cards = nullptr;
    QScrollArea *scroll = clearScrollCards(&cards);
    // These margins and the spacing are the numbers behind the positions checked below: 6 at top
    // and bottom, 4 at either side, 8 between two cards.
    cards->setContentsMargins(4, 6, 4, 6);
    cards->setSpacing(8);
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(scroll);
    auto card = [](int height) {
        auto *c = new QFrame;
        c->setFixedHeight(height);
        return c;
    };
    QFrame *a = card(40), *b = card(60), *c = card(50);
    cards->append(a);
    f.showPage(page);
    cards->append(b);
    cards->append(c);
    // Waits until the column has taken the viewport's width as well. The widths compared below are
    // derived from the column's, and they would be read too early if only visibility were awaited.
    QVERIFY(waitUntil([&] { return c->isVisible() && cards->width() == scroll->viewport()->width(); }));
    // Under each other from the top, as wide as the column.
    auto tops = [&] {
        QList<int> t;
        for (int i = 0; i < cards->count(); ++i)
            t << cards->card(i)->y();
        return t;
    };
    // Each top is the one before plus that card's height plus the spacing: 6, then 6 + 40 + 8 =
    // 54, then 54 + 60 + 8 = 122.
    QCOMPARE(tops(), (QList<int> { 6, 54, 122 }));
    QCOMPARE(a->geometry(), QRect(4, 6, cards->width() - 8, 40));
    QCOMPARE(c->width(), cards->width() - 8);
    // A card grows: those under it move down.
    b->setFixedHeight(80);
    // With the middle card grown from 60 to 80 the last one starts at 54 + 80 + 8 = 142. The test
    // waits, because the column learns of the new height through the event loop.
    QVERIFY(waitUntil([&] { return c->y() == 142; }));
    QCOMPARE(a->y(), 6);
    // One removed, one deleted: no gap.
    cards->remove(a);
    // With the first card gone the second moves to the top margin, and the last follows at 6 + 80
    // + 8 = 94. Both are checked without a wait, so removing a card has to place the others at
    // once.
    QCOMPARE(tops(), (QList<int> { 6, 94 }));
    // Deletes the card without telling the column, as other code that owns a card may do. The
    // column must notice by itself, drop it from its list and close the gap.
    delete b;
    QCOMPARE(tops(), (QList<int> { 6 }));
    // Past the viewport: the area scrolls over the whole column, and a wider area widens every card.
    for (int i = 0; i < 20; ++i)
        cards->append(card(40));
    // One card of 50 is left and twenty of 40 are added. Each added card brings its spacing, 48 in
    // all, so the height is 6 + 50 + 960 + 6 = 1022.
    QCOMPARE(cards->minimumSizeHint().height(), 6 + 50 + 20 * 48 + 6);
    QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->maximum() == cards->minimumSizeHint().height() - scroll->viewport()->height(); }));
    // The last of the 21 cards starts after the margin, the first card with its spacing and
    // nineteen added ones: 6 + 58 + 912 = 976. With its height of 40 and the margin of 6 this
    // meets the total of 1022.
    QCOMPARE(cards->card(20)->y(), 6 + 58 + 19 * 48);
    f.window().resize(600, 300);
    QVERIFY(waitUntil([&] { return cards->card(20)->width() == cards->width() - 8 && cards->width() > 500; }));
}

// The title's place follows from the bar's style unless it is named: the surface bars expect a
// centred title, the accent and plain bars one that is not. The row "centred, an action only"
// names the place and so gets a centred title on an accent bar. Padding given with a bar replaces
// that of its style.
void TestPageKit::scaffoldBarTitle_data()
{
    using S = ScaffoldBar::Style;
    using L = ScaffoldBar::Leading;
    using A = ScaffoldBar::TitleAlign;
    QTest::addColumn<ScaffoldBar>("bar");
    QTest::addColumn<int>("actions"); // trailing actions added after the bar is built
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QMargins>("padding");
    QTest::addColumn<int>("ground"); // Theme::Role
    const QMargins own(8, 0, 16, 0);
    QTest::newRow("editor") << ScaffoldBar { S::surface, u"Başlık"_s, L::close } << 1 << 18 << int(QFont::DemiBold)
                            << true << QMargins(8, 0, 8, 0) << int(Theme::Role::surface);
    QTest::newRow("editor, two actions") << ScaffoldBar { S::surface, u"Başlık"_s, L::close } << 2 << 18
                                         << int(QFont::DemiBold) << true << QMargins(8, 0, 8, 0) << int(Theme::Role::surface);
    QTest::newRow("pushed page") << ScaffoldBar { S::accent, u"Başlık"_s, L::back } << 1 << 18 << int(QFont::DemiBold)
                                 << false << QMargins(4, 0, 8, 0) << int(Theme::Role::accent);
    QTest::newRow("a page's own bar") << ScaffoldBar { S::accent, u"Başlık"_s, L::back, ScaffoldBar::TitleType::large, A::byStyle, own }
                                      << 0 << 20 << int(QFont::Medium) << false << own << int(Theme::Role::accent);
    QTest::newRow("centred, an action only") << ScaffoldBar { S::accent, u"Başlık"_s, L::none, ScaffoldBar::TitleType::pageTitle, A::centre,
                                                    QMargins(16, 0, 8, 0) }
                                             << 1 << 18 << int(QFont::DemiBold) << true << QMargins(16, 0, 8, 0)
                                             << int(Theme::Role::accent);
    QTest::newRow("plain") << ScaffoldBar { S::plain, u"Başlık"_s, L::back } << 0 << 18 << int(QFont::DemiBold) << false
                           << QMargins(8, 0, 8, 0) << int(Theme::Role::page);
}

// The bar's title takes its type, its place and the bar's padding; a centred title stays in the
// middle whatever stands at either end.
void TestPageKit::scaffoldBarTitle()
{
    QFETCH(ScaffoldBar, bar);
    QFETCH(int, actions);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(bool, centred);
    QFETCH(QMargins, padding);
    QFETCH(int, ground);
    PageScaffold page({ .bar = bar, .scroll = false });
    // The actions are added after the bar has been built, so a centred title has to be placed anew
    // when something joins the row. With two actions at one end and one button at the other, a
    // title centred in the leftover space would be off the middle.
    for (int i = 0; i < actions; ++i)
        page.addBarAction(u"eylem%1"_s.arg(i), u"refresh"_s, {}, Theme::Role::accent, {});
    page.resize(600, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *title = page.findChild<QLabel *>(u"sayfaBasligi"_s);
    QCOMPARE(title->text(), u"Başlık"_s);
    QCOMPARE(title->font().pixelSize(), pixelSize);
    QCOMPARE(title->font().weight(), QFont::Weight(weight));
    QWidget *row = title->parentWidget();
    QCOMPARE(row->layout()->contentsMargins(), padding);
    QCOMPARE(bool(title->alignment() & Qt::AlignHCenter), centred);
    if (centred) {
        // In the middle between the paddings (doubled: no rounding).
        const int middle = padding.left() + row->width() - padding.right();
        // Twice the title's centre is compared with twice the middle of the padded row. In a row
        // 600 wide with paddings 16 and 8 that is 16 + 600 - 8 = 608, a centre at 304. The
        // tolerance of 1 covers an odd width.
        QVERIFY(qAbs(2 * title->x() + title->width() - middle) <= 1);
    }
    // The first thing in the row starts at the left padding.
    int first = row->width();
    // Looks at direct children only, because x is relative to the parent and a nested widget's
    // value would mean something else. Hidden widgets are passed over, since they take no place in
    // the row.
    for (QWidget *w : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            first = qMin(first, w->x());
    }
    QCOMPARE(first, padding.left());
    // The ground is read in the middle of the bar and two pixels below its top edge, away from the
    // letters of the title.
    const QImage image = page.bar()->grab().toImage();
    QCOMPARE(image.pixelColor(page.bar()->width() / 2, 2).rgb(), Theme::color(Theme::Role(ground)).rgb());
}

// Opens the list as a picker and follows the answer to the caller. The picked row comes back
// whole: "ek" has no column in the list, yet it is in the result, so a caller may read members
// that the grid does not show.
void TestPageKit::listLoadsAndPicks()
{
    AppFixture f;
    serveRows(f, R"([{"id":1,"ad":"A","tutar":5},{"id":2,"ad":"B","tutar":7,"ek":{"x":1}}])");
    auto *list = new ListPage(testList(PickMode::one));
    auto task = ListPage::pickOne(list);
    QVERIFY(loaded(list));
    QCOMPARE(list->rows().size(), size_t(2));
    QCOMPARE(lastBody(f, kList), QByteArray(R"({"aranan":"","sehir":"","durum":1,"tumu":false,"tarih1":null,"tarih2":null})"));
    QVERIFY(tapRowWithId(list, 2));
    VERIFY_ENDED(task);
    const std::optional<Json> row = QCoro::waitFor(task);
    QVERIFY(row);
    QCOMPARE(json::writeText(*row), uR"({"id":2,"ad":"B","tutar":7,"ek":{"x":1}})"_s);
}

// Two loads overlap and their answers come in the wrong order. The first request is held, the
// second answered and shown, and then the first is released. The rows must stay "yeni", and the
// count of loads stays at 1 because a dropped answer does not count as a load.
void TestPageKit::olderAnswerDropped()
{
    AppFixture f;
    int calls = 0;
    f.service().on(kList, [&calls](const servis::Request &) {
        ++calls;
        // The first load old rows, the second new ones.
        return calls == 1 ? servis::Reply::envelope(record(R"([{"id":1,"ad":"eski"}])"))
                          : servis::Reply::envelope(record(R"([{"id":2,"ad":"yeni"}])"));
    });
    // The first load's answer is held until the second's has been shown.
    f.service().hold(kList, servis::nth(1));
    auto *list = new ListPage(testList());
    f.showPage(list);
    // The second load may start only when the first request has reached the service. Otherwise the
    // call numbers would not match the answers, and the hold on request 1 could catch the wrong
    // one.
    QVERIFY(waitUntil([&] { return calls == 1; }));
    list->reload();
    QVERIFY(waitUntil([&] { return list->loads() == 1; }));
    QCOMPARE(Api::text(list->rows().front(), "ad"), u"yeni"_s);
    f.service().release(kList);
    // Waiting for the end of all loading makes sure that the late answer has been dealt with.
    // Checked sooner, the rows would still be right merely because the old answer had not arrived.
    QVERIFY(waitUntil([&] { return !list->loadInFlight(); }));
    QCOMPARE(list->loads(), 1);
    QCOMPARE(Api::text(list->rows().front(), "ad"), u"yeni"_s);
}

// A load whose rows are still being prepared when a newer search starts shows nothing: the newer
// search's rows show once, with their balances.
void TestPageKit::overtakenPreparationDropped()
{
    AppFixture f;
    // The answer is made from the search text: "a" gives row 1 named "A", another text gives row 2
    // with its name in capitals. The shown name therefore tells which search a row belongs to.
    f.service().on(kList, [](const servis::Request &r) {
        const QString aranan = json::stringOr(r.json(), "aranan");
        return servis::Reply::envelope(
            JsonArray { JsonObject { { "id", aranan == u"a"_s ? 1 : 2 }, { "ad", json::fromQString(aranan.toUpper()) } } });
    });
    auto *list = new BakiyeliListe;
    f.showPage(list);
    int dusen = 0;
    QObject::connect(list, &ListPage::loadDropped, list, [&dusen] { ++dusen; });
    list->setSearchText(u"a"_s);
    auto eski = list->reload();
    // Both searches must have got past their requests and be waiting at their gates before one is
    // opened. This is the overlap under test: the answers have arrived, but neither set of rows
    // has been shown.
    QVERIFY(waitUntil([&] { return list->kapilar.size() == 1; }));
    list->setSearchText(u"b"_s);
    auto yeni = list->reload();
    QVERIFY(waitUntil([&] { return list->kapilar.size() == 2; }));
    // Opens the older gate first. Its load ends as dropped, with nothing logged and no load
    // counted, while the newer one still waits.
    list->kapilar[0]->ac();
    VERIFY_FLOW_ENDS(std::move(eski));
    QCOMPARE(dusen, 1);
    QCOMPARE(list->loads(), 0);
    QVERIFY(list->gosterilen.isEmpty());
    list->kapilar[1]->ac();
    VERIFY_FLOW_ENDS(std::move(yeni));
    // One entry only: "B" from the second search with balance 2 from the second preparation. An
    // entry with "-" or "A" would mean that rows were shown too early or from the overtaken
    // search.
    QCOMPARE(list->gosterilen, QStringList { u"B:2"_s });
    QCOMPARE(list->loads(), 1);
}

// Without loadOnShow the first show sends nothing: the page's own first load is the only one.
void TestPageKit::loadStartedByThePage()
{
    AppFixture f;
    serveRows(f, R"([{"id":1,"ad":"A"}])");
    ListSpec spec = testList();
    spec.loadOnShow = false;
    auto *list = new ListPage(spec);
    f.showPage(list);
    QVERIFY(list->isVisible());
    QVERIFY(!list->loadInFlight());
    list->reload();
    QVERIFY(loaded(list));
    // The single request is the one started by the explicit reload. If showing the page had also
    // sent one, the count would be 2.
    QCOMPARE(f.service().requests(kList).size(), 1);
}

// A row's tint by a role, the toolbar's "Yenile" loading again without the search, no stored layout.
void TestPageKit::rowTintAndRefresh()
{
    AppFixture f;
    serveRows(f, R"([{"id":1,"ad":"A"},{"id":2,"ad":"B"}])");
    ListSpec spec = testList();
    // With the filters and the body order removed, the request consists of the search text alone,
    // which makes the two bodies compared below short and complete.
    spec.filters.clear();
    spec.bodyOrder.clear();
    spec.search = SearchMode::sent;
    spec.saveLayout = false;
    spec.refreshButton = true;
    // Returning no role leaves a row untinted. The grid's option must pass this on as an empty
    // optional and not as some colour, so that only the row with id 2 is tinted.
    spec.rowTint = [](const Json &row) -> std::optional<Theme::Role> {
        return ListPage::rowId(row) == 2 ? std::optional(Theme::Role::successTint) : std::nullopt;
    };
    auto *list = new ListPage(spec);
    f.showPage(list);
    QVERIFY(loaded(list));
    const PwAdvancedTableOptions &o = list->table()->options();
    QVERIFY(!o.saveLayout);
    QCOMPARE(o.rowColor(list->rows().at(0), 0), std::optional<QColor>());
    QCOMPARE(o.rowColor(list->rows().at(1), 1), std::optional<QColor>(Theme::color(Theme::Role::successTint)));
    list->setSearchText(u"ara"_s);
    list->reload();
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastJson(f, kList), Json(JsonObject { { "aranan", "ara" } }));
    // The toolbar's button differs from a plain reload: the reload above sent "ara", while this
    // one first clears the search and sends an empty text.
    QVERIFY(clickNamed(list, u"yenileButonu"_s));
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastJson(f, kList), Json(JsonObject { { "aranan", "" } }));
}

void TestPageKit::emptyStateOnlyAfterAnswer()
{
    AppFixture f;
    serveRows(f, "[]");
    f.service().hold(kList);
    auto *list = new ListPage(testList());
    f.showPage(list);
    QVERIFY(waitUntil([&] { return f.service().requests(kList).size() == 1; }));
    // Gives a wrongly early empty state time to appear. Without the pause the check below could
    // pass simply because the page had not got round to showing it.
    QTest::qWait(50);
    // A slow service: the spinner shows, never "Kayıt bulunamadı".
    QVERIFY(list->loading());
    QVERIFY(!list->table()->emptyState()->isVisible());
    f.service().release(kList);
    QVERIFY(loaded(list));
    QVERIFY(!list->loading());
    QVERIFY(waitUntil([&] { return list->table()->emptyState()->isVisible(); }));
    QCOMPARE(list->table()->emptyState()->title(), u"Kayıt bulunamadı"_s);
}

// A page whose columns come with its answer has no grid until its first load ends; then one grid
// with the answer's columns, or with the declared ones (and its footer) when the load failed.
void TestPageKit::gridWaitsForAnswerColumns_data()
{
    // An empty body marks the failed load. The titles say where the columns came from: "ad" and
    // "x" are keys out of the answer, "Ad" and "Tutar" the declared headings.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");
    QTest::newRow("answer's columns") << QByteArray(R"({"resultCode":0,"resultObject":[{"id":1,"ad":"A","x":2}],"kolonlar":["ad","x"]})")
                                      << QStringList { u"ad"_s, u"x"_s } << 1;
    QTest::newRow("declared columns") << QByteArray(R"({"resultCode":0,"resultObject":[{"id":1},{"id":2}]})")
                                      << QStringList { u"Ad"_s, u"Tutar"_s } << 2;
    QTest::newRow("failed load") << QByteArray() << QStringList { u"Ad"_s, u"Tutar"_s } << 0;
}

void TestPageKit::gridWaitsForAnswerColumns()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, titles);
    QFETCH(int, rows);
    AppFixture f;
    if (body.isEmpty()) {
        f.service().fail(kList, servis::Reply::error(500, "arıza"), 1);
    } else {
        f.service().on(kList, [body](const servis::Request &) {
            // The reply is filled by hand and not through the envelope helper, because "kolonlar"
            // stands beside the result object and not inside it.
            servis::Reply r;
            r.body = body;
            return r;
        });
        f.service().hold(kList);
    }
    auto *list = new KolonluListe;
    f.showPage(list);
    QVERIFY(waitUntil([&] { return list->loadInFlight(); }));
    // The load is still running, so there must be no grid yet. One built now would have the
    // declared columns and would have to be replaced when the answer names others.
    QVERIFY(!list->table());
    f.service().release(kList);
    if (body.isEmpty()) {
        // A failed load raises the client's alert, which has to be dismissed before the load can
        // be expected to end. Then the grid must appear all the same, with its declared columns
        // and no rows.
        QVERIFY(f.waitForTitle(u"Uyarı"_s));
        QVERIFY(f.press(u"Tamam"_s));
    }
    QVERIFY(waitUntil([&] { return !list->loadInFlight(); }));
    QVERIFY(list->table());
    QVERIFY(waitUntil([&] { return list->table()->isVisible(); }));
    QStringList shown;
    for (const NwCell &c : list->table()->columns())
        shown << c.title;
    QCOMPARE(shown, titles);
    QCOMPARE(int(list->table()->rows().size()), rows);
    // The footer's button must be there in all three cases, so the footer does not get lost when
    // the grid is built late or after a failure.
    QVERIFY(list->table()->findChild<QToolButton *>(u"Filtrele"_s));
}

// Sets a tile, a switch, a text and a date range in the drawer, applies them and reads the next
// request, then clears them. Applying closes the drawer and loads again; clearing leaves the
// drawer open.
void TestPageKit::filtersBodyAndClear()
{
    AppFixture f;
    serveRows(f, "[]");
    auto *list = new ListPage(testList());
    f.showPage(list);
    QVERIFY(loaded(list));
    list->openFilters();
    QWidget *drawer = list->drawer()->content();
    QVERIFY(drawer);
    buttonIn(drawer, u"Pasif"_s)->click();
    QTest::mouseClick(list->drawer()->content()->findChild<QWidget *>(u"tumuSwitch"_s), Qt::LeftButton);
    // The switch is clicked with the mouse and its value is polled, since the filter may take the
    // new state a moment after the click.
    QTRY_COMPARE(list->filterValue(u"tumu"_s), Json(true));
    auto *city = list->drawer()->content()->findChild<QWidget *>(u"Şehir"_s)->findChild<QLineEdit *>();
    QTest::keyClicks(city, u"Bursa"_s);
    list->quickRange(u"Bu Ay"_s);
    // The expected text holds for the month in which the fixture's clock stands, not for the day
    // on which the test is run. A fixture with another clock needs new texts here and in the check
    // on "tarih1" below.
    QCOMPARE(list->rangeText(), u"01.12.2026 – 31.12.2026"_s);
    buttonIn(list->drawer()->content(), u"Uygula"_s)->click();
    QVERIFY(!list->drawer()->isOpen());
    QVERIFY(loaded(list, 2));
    const Json body = lastJson(f, kList);
    QCOMPARE(json::writeText(body.at("sehir")), u"\"Bursa\""_s);
    QCOMPARE(json::writeText(body.at("durum")), u"0"_s);
    QCOMPARE(json::writeText(body.at("tumu")), u"true"_s);
    // Only the beginning of the text is compared, which leaves open what follows the seconds.
    QVERIFY(Api::text(body, "tarih1").startsWith(u"2026-12-01T00:00:00"_s));
    // "Temizle" puts every filter back; the search stays.
    list->setSearchText(u"vida"_s);
    list->openFilters();
    QVERIFY(clickNamed(list->drawer()->content(), u"filtreTemizle"_s));
    QVERIFY(list->drawer()->isOpen());
    QCOMPARE(list->filterValue(u"durum"_s), Json(1));
    QCOMPARE(list->filterText(u"sehir"_s), QString());
    QCOMPARE(list->rangeText(), u"Tarih Filtresi Yok"_s);
    // Builds the body without sending it. "aranan" still holds "vida" while the filters are back
    // at their defaults, among them 1 for "durum", the preset tile and not an empty value.
    QCOMPARE(json::writeText(list->listBody()),
        uR"({"aranan":"vida","sehir":"","durum":1,"tumu":false,"tarih1":null,"tarih2":null})"_s);
}

// "Son 30 Gün" and "Son 7 Gün" end at the present moment and so follow the clock, while "Bu Ay"
// ends with the month and stays fixed. The last two rows begin with a following end and then
// replace or clear it, which must stop it from following.
void TestPageKit::rangeEndOfNow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("follows"); // the end reads the clock at each load
    QTest::newRow("set to now") << u"now"_s << true;
    QTest::newRow("last 30 days") << u"Son 30 Gün"_s << true;
    QTest::newRow("last 7 days") << u"Son 7 Gün"_s << true;
    QTest::newRow("this month") << u"Bu Ay"_s << false;
    QTest::newRow("now, then set") << u"set"_s << false;
    QTest::newRow("now, then cleared") << u"Temizle"_s << false;
}

// A range that ends now sends each load's moment as its end; any other end stays as set.
void TestPageKit::rangeEndOfNow()
{
    QFETCH(QString, how);
    QFETCH(bool, follows);
    AppFixture f;
    serveRows(f, "[]");
    auto *list = new ListPage(testList());
    const QDateTime acilis = f.clock().now();
    // All three of these cases start with an end that follows the clock. For "set" and "Temizle"
    // this is the state that the next step has to undo; without it they would show nothing beyond
    // the plain cases.
    if (how == u"now"_s || how == u"set"_s || how == u"Temizle"_s)
        list->setFilterNow(u"tarih2"_s);
    if (how == u"set"_s)
        list->setFilterValue(u"tarih2"_s, json::fromQString(Ortak::isoText(acilis)));
    else if (how != u"now"_s)
        list->quickRange(how);
    // Read before the page is shown and then compared with the first request. The two agree
    // because the fixture's clock is moved only by the test.
    const Json ilk = list->filterValue(u"tarih2"_s);
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastJson(f, kList).at("tarih2"), ilk);
    const QDateTime sonra = acilis.addSecs(3600);
    f.clock().set(sonra);
    list->reload();
    QVERIFY(loaded(list, 2));
    // An hour later a following end must be the new moment, while a fixed or cleared one is still
    // the value read at the start. The filter's own value is compared too, so that what the page
    // reports is what it sent.
    const Json beklenen = follows ? Json(json::fromQString(Ortak::isoText(sonra))) : ilk;
    QCOMPARE(lastJson(f, kList).at("tarih2"), beklenen);
    QCOMPARE(list->filterValue(u"tarih2"_s), beklenen);
}

void TestPageKit::pickerAndAmountFilters()
{
    AppFixture f;
    serveRows(f, "[]");
    int secimler = 0;
    ListSpec spec { .path = kList,
        .filters = { Filter::picker(u"depoId"_s, u"Tüm Depolar"_s, u"warehouse"_s,
                         [&secimler]() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
                             // Stands in for a selection page: it counts its calls and returns at
                             // once with the value 3 and a name. The value goes into the request
                             // body, the name is what the filter shows.
                             ++secimler;
                             co_return std::pair<Json, QString> { 3, u"Depo 3"_s };
                         }),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s) } };
    auto *list = new ListPage(spec);
    f.showPage(list);
    QVERIFY(loaded(list));
    // Unset filters are not left out of the body: the picker sends -1 and the amounts send -1.0,
    // written as reals.
    QCOMPARE(json::writeText(list->listBody()), uR"({"aranan":"","depoId":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s);
    list->openFilters();
    auto *secici = list->drawer()->content()->findChild<NwFiltreKutusu *>();
    QVERIFY(secici);
    QTest::mouseClick(secici, Qt::LeftButton);
    QTRY_COMPARE(list->pickedName(u"depoId"_s), u"Depo 3"_s);
    QCOMPARE(secimler, 1);
    auto alanlar = list->drawer()->content()->findChildren<QLineEdit *>();
    QCOMPARE(alanlar.size(), 2);
    // "Min" on the left: "," reads as the point; an unreadable text is refused, and nothing is sent.
    QTest::keyClicks(alanlar[0], u"12,5"_s);
    QTest::keyClicks(alanlar[1], u"x"_s);
    // The number of requests is noted before the refused attempt, because the page has already
    // loaded once. It must be the same afterwards.
    const qsizetype sent = f.service().requests(kList).size();
    list->applyFilters();
    QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Tutar aralığı: tutar okunamadı."_s));
    QVERIFY(list->drawer()->isOpen());
    QCOMPARE(f.service().requests(kList).size(), sent);
    alanlar[1]->clear();
    // With the unreadable text removed, "12,5" is sent as 12.5 and the empty maximum falls back to
    // -1.0, so one end of the range can be set without the other.
    QCOMPARE(json::writeText(list->listBody()), uR"({"aranan":"","depoId":3,"tutarMin":12.5,"tutarMax":-1.0})"_s);
    list->clearFilters();
    QCOMPARE(list->pickedName(u"depoId"_s), QString());
    QCOMPARE(list->amountText(u"tutarMin"_s), QString());
    QCOMPARE(json::writeText(list->listBody()), uR"({"aranan":"","depoId":-1,"tutarMin":-1.0,"tutarMax":-1.0})"_s);
}

// Text is ordered by plain character codes: "ARDA" comes before "Ahmet" because "R" is 82 and "h"
// is 104, and "Şahin" comes after "Zeynep" because "Ş" lies beyond the ASCII letters. By amount
// the order is -1 (id 4), the missing value as 0 (id 3), then 5 and 9.
void TestPageKit::sortRows_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<qint64>>("order");
    QTest::newRow("service order") << QString() << QList<qint64> { 1, 2, 3, 4 };
    QTest::newRow("text A-Z, plain code order") << u"adAZ"_s << QList<qint64> { 3, 1, 2, 4 };
    QTest::newRow("text Z-A") << u"adZA"_s << QList<qint64> { 4, 2, 1, 3 };
    QTest::newRow("number, missing as 0, stable") << u"tutar"_s << QList<qint64> { 4, 3, 1, 2 };
}

void TestPageKit::sortRows()
{
    QFETCH(QString, value);
    QFETCH(QList<qint64>, order);
    JsonArray rows = record(R"([{"id":1,"ad":"Ahmet","tutar":5},{"id":2,"ad":"Zeynep","tutar":9},)"
                            R"({"id":3,"ad":"ARDA"},{"id":4,"ad":"Şahin","tutar":-1}])")
                         .as_array();
    // The fourth value of an option reverses the order and the fifth asks for a comparison as
    // numbers. An empty choice matches none of the three keys, and the rows keep the order in
    // which the service sent them.
    const QList<SortOption> options = { { u"adAZ"_s, u"A-Z"_s, u"ad"_s }, { u"adZA"_s, u"Z-A"_s, u"ad"_s, true },
        { u"tutar"_s, u"Tutar"_s, u"tutar"_s, false, true } };
    ListPage::sortRows(rows, options, value);
    QList<qint64> ids;
    for (const Json &r : rows)
        ids << ListPage::rowId(r);
    QCOMPARE(ids, order);
}

void TestPageKit::pickMany()
{
    AppFixture f;
    serveRows(f, R"([{"id":1,"ad":"A"},{"id":2,"ad":"B"},{"id":3,"ad":"C"}])");
    ListSpec spec = testList(PickMode::many);
    spec.selectionText = u"%1 satır seçildi"_s;
    auto *list = new ListPage(spec);
    auto task = ListPage::pickMany(list);
    QVERIFY(loaded(list));
    // The band for the selection exists only while something is selected, so its pointer is null
    // here. Code that uses it must first wait until there is one.
    QVERIFY(!list->selectionBand());
    QVERIFY(tapRowWithId(list, 3));
    QVERIFY(waitUntil([&] { return list->selectionBand(); })); // the tap arrives after the view's click
    // Row 3 was chosen first and row 1 second. The result checked at the end lists 1 before 3, so
    // the picked rows come back in the order of the list and not in that of the taps.
    list->toggleSelected(1);
    QCOMPARE(list->selectionBand()->findChild<QLabel *>(u"secimBandiMetni"_s)->text(), u"2 satır seçildi"_s);
    QCOMPARE(list->confirmButton()->text(), u"Onayla (2)"_s);
    list->confirmButton()->click();
    VERIFY_ENDED(task);
    const std::optional<JsonArray> rows = QCoro::waitFor(task);
    QVERIFY(rows);
    QCOMPARE(json::writeText(*rows), uR"([{"id":1,"ad":"A"},{"id":3,"ad":"C"}])"_s);
}

void TestPageKit::rowActionsAndReload()
{
    AppFixture f;
    serveRows(f, R"([{"id":4,"ad":"D"}])");
    f.service().answer(kGet, record(R"({"resultObject":{"id":4,"ad":"D"}})"));
    auto *list = new ListPage(testList());
    // Records which rows the second action ran for. The first action opens an editor through the
    // list, so the list can load again afterwards; the second counts and opens a plain page.
    QList<qint64> ran;
    list->setActions({ { 1, u"Düzenle"_s, u"edit"_s,
                           [list](Json row) { return list->openAndReload(new RecordEditor(ListPage::rowId(row), testForm())); } },
        { 2, u"Say"_s, u"add"_s, Theme::Role::danger, [&ran](Json row) -> QCoro::Task<void> {
             ran << ListPage::rowId(row);
             return ListPage::openPage(new YapimAsamasindaPage);
         } } });
    f.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    QVERIFY(f.press(u"Say"_s));
    QVERIFY(topContent<YapimAsamasindaPage>(f));
    QCOMPARE(ran, QList<qint64> { 4 });
    // Leaves the opened page so that the list is on top again; the next tap has to reach the list.
    f.top()->pop();
    tapRow(list, 0);
    QVERIFY(f.press(u"Düzenle"_s));
    auto *editor = topContent<RecordEditor>(f);
    QVERIFY(editorLoaded(editor));
    // The editor is closed without a save, and the list is still expected to load again. The
    // reload hangs on the closing of the page and not on its result.
    editor->closePage();
    // The list loads again once the opened page has closed.
    QVERIFY(loaded(list, 2));
}

void TestPageKit::pageRegistry()
{
    // The registry is shared by the whole process, so it is emptied before the test and once more
    // at its end. Otherwise entries from elsewhere would change the count of 2 checked below.
    PageRegistry::clear();
    QVERIFY(PageRegistry::add({ u"deneme"_s, u"Deneme"_s }));
    // An entry without a function to build its page is valid: it gives the page that says it is
    // under construction. The unique_ptr takes the built page over, since it has no parent to
    // delete it.
    QVERIFY(qobject_cast<YapimAsamasindaPage *>(std::unique_ptr<QWidget>(PageRegistry::build(u"deneme"_s)).get()));
    QVERIFY(PageRegistry::add({ u"etiket"_s, u"Etiket"_s, [] { return new QLabel(u"x"_s); }, true }));
    // A key is registered once: a second row, with a screen or without, changes nothing.
    QTest::ignoreMessage(QtWarningMsg, "PageRegistry: the page key deneme is registered twice");
    QVERIFY(!PageRegistry::add({ u"deneme"_s, u"Başka"_s, [] { return new QLabel(u"y"_s); }, true }));
    QTest::ignoreMessage(QtWarningMsg, "PageRegistry: the page key etiket is registered twice");
    QVERIFY(!PageRegistry::add({ u"etiket"_s, {}, [] { return new QWidget; } }));
    QVERIFY(qobject_cast<YapimAsamasindaPage *>(std::unique_ptr<QWidget>(PageRegistry::build(u"deneme"_s)).get()));
    QCOMPARE(PageRegistry::title(u"deneme"_s), u"Deneme"_s);
    std::unique_ptr<QWidget> page(PageRegistry::build(u"etiket"_s));
    QVERIFY(qobject_cast<QLabel *>(page.get()));
    // The built page carries its key as a property, so that a page can be traced back to its
    // entry.
    QCOMPARE(page->property("pageIdentity").toString(), u"etiket"_s);
    QCOMPARE(PageRegistry::title(u"etiket"_s), u"Etiket"_s);
    // An unknown key is no error: its title is the key itself, and building it gives the page
    // under construction.
    QCOMPARE(PageRegistry::title(u"yok"_s), u"yok"_s);
    QVERIFY(qobject_cast<YapimAsamasindaPage *>(std::unique_ptr<QWidget>(PageRegistry::build(u"yok"_s)).get()));
    QCOMPARE(PageRegistry::entries().size(), 2);
    PageRegistry::clear();
}

void TestPageKit::openersPending()
{
    // The slots are shared by the whole program, so the present function is kept and put back at
    // the end. The test needs an empty slot first and one of its own later.
    const auto slot = Openers::slots().siparisEkle;
    Openers::slots().siparisEkle = {};
    std::unique_ptr<QWidget> page(Openers::siparisEkle(0, 2, 5));
    QVERIFY(qobject_cast<YapimAsamasindaPage *>(page.get()));
    // While no screen has been put in the slot, the page shown instead records which screen was
    // asked for and with which arguments, in the order of the call.
    QCOMPARE(page->property("bekleyenSayfa").toString(), u"SiparisEkle"_s);
    QCOMPARE(page->property("bekleyenArgumanlar").toList(), (QVariantList { 0, 2, 5 }));
    Openers::slots().siparisEkle = [](qint64, int, qint64) -> QWidget * { return new QLabel; };
    QVERIFY(qobject_cast<QLabel *>(std::unique_ptr<QWidget>(Openers::siparisEkle(0, 2, 5)).get()));
    Openers::slots().siparisEkle = slot;
}

// The three readers draw their lines differently. A real 2.0 is the integer 2 but not a true flag;
// the text "12,5" is a number but not an integer; true is the integer 1 but not a number. Null, a
// missing member and a value that is no object read as empty throughout.
void TestPageKit::apiReaders_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer"); // -99: none
    QTest::addColumn<double>("number"); // -99: none
    QTest::addColumn<bool>("flag");
    QTest::newRow("integer") << uR"({"v":1})"_s << u"1"_s << qint64(1) << 1.0 << true;
    QTest::newRow("integral real") << uR"({"v":2.0})"_s << u"2.0"_s << qint64(2) << 2.0 << false;
    QTest::newRow("text number") << uR"({"v":"12,5"})"_s << u"12,5"_s << qint64(-99) << 12.5 << false;
    QTest::newRow("true") << uR"({"v":true})"_s << u"true"_s << qint64(1) << -99.0 << true;
    QTest::newRow("null") << uR"({"v":null})"_s << QString() << qint64(-99) << -99.0 << false;
    QTest::newRow("missing") << uR"({})"_s << QString() << qint64(-99) << -99.0 << false;
    QTest::newRow("no object") << uR"([1])"_s << QString() << qint64(-99) << -99.0 << false;
}

void TestPageKit::apiReaders()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(double, number);
    QFETCH(bool, flag);
    const Json v = record(object.toUtf8().constData());
    QCOMPARE(Api::text(v, "v"), text);
    QCOMPARE(Api::integer(v, "v").value_or(-99), integer);
    QCOMPARE(Api::number(v, "v").value_or(-99), number);
    QCOMPARE(Api::flag(v, "v"), flag);
    // A code sent as text still counts as a refusal, while a null code counts as none, in the same
    // way as a missing one.
    QVERIFY(Api::refused(record(R"({"resultCode":"2"})")));
    QVERIFY(!Api::refused(record(R"({"resultCode":null})")));
}

void TestPageKit::themePanels_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QColor>("expected");
    using R = Theme::Role;
    const QColor under = Theme::color(R::surface), tint = Theme::color(R::accent);
    const qreal a = 0.12;
    // Works out by hand what a 12 percent tint looks like over the surface: each channel moves
    // from the ground towards the tint by 0.12 of the distance. A ground of 255 and a tint of 55
    // give 255 - 24 = 231.
    const QColor blended = QColor::fromRgbF(under.redF() + (tint.redF() - under.redF()) * a,
        under.greenF() + (tint.greenF() - under.greenF()) * a, under.blueF() + (tint.blueF() - under.blueF()) * a);
    QTest::newRow("fill") << u"fill"_s << Theme::color(R::accent);
    QTest::newRow("tint over a surface") << u"tint"_s << blended;
    QTest::newRow("a child keeps its own look") << u"child"_s << Theme::color(R::accent);
    QTest::newRow("a name with spaces") << u"spaces"_s << Theme::color(R::green);
    QTest::newRow("solid button") << u"button"_s << Theme::color(R::accent);
    QTest::newRow("solid button, disabled") << u"disabled"_s << Theme::color(R::disabled);
    QTest::newRow("thin progress, full") << u"progress"_s << Theme::color(R::accent);
    QTest::newRow("thin progress, empty") << u"track"_s << Theme::color(R::track);
}

// What a panel, a button or a progress bar styled through the theme paints, read from the pixels.
void TestPageKit::themePanels()
{
    QFETCH(QString, look);
    QFETCH(QColor, expected);
    using R = Theme::Role;
    qApp->setStyleSheet(Theme::styleSheet());
    // The style sheet belongs to the application and would colour the widgets of later tests. The
    // guard removes it however this test ends, including a failed check that returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget host;
    host.resize(80, 60);
    Theme::setBackground(&host, R::surface);
    QWidget *probe = nullptr;
    if (look == u"fill"_s) {
        probe = new QFrame(&host);
        probe->setObjectName(u"kutu"_s);
        Theme::setPanel(probe, { .fill = Theme::color(R::accent) });
    } else if (look == u"tint"_s) {
        probe = new QLabel(&host);
        Theme::setPanel(probe, { .fill = Theme::color(R::accent, 0.12), .radius = 4 });
    } else if (look == u"child"_s) {
        // A bordered, padded panel: a child that took its rule would paint the border where it is read.
        auto *panel = new QFrame(&host);
        panel->setObjectName(u"kutu"_s);
        panel->setGeometry(0, 0, 80, 60);
        Theme::setPanel(panel, { .fill = Theme::color(R::accent), .border = Theme::color(R::red), .borderWidth = 8,
                                   .padding = u"6px"_s });
        // The label lies at (20, 20) inside the panel, clear of the panel's 8 pixel border. The
        // pixel is read 4 pixels into the label, so a border wrongly passed on to it would show
        // there as red.
        probe = new QLabel(panel);
        probe->setGeometry(20, 20, 40, 20);
    } else if (look == u"spaces"_s) {
        probe = new QToolButton(&host);
        probe->setObjectName(u"Yapay Zeka Asistanı"_s);
        Theme::setPanel(probe, { .fill = Theme::color(R::green), .radius = 2 });
    } else if (look == u"button"_s || look == u"disabled"_s) {
        auto *button = new QPushButton(&host);
        button->setObjectName(u"dugme"_s);
        Theme::setSolidButton(button, 8, true, R::disabled);
        button->setEnabled(look == u"button"_s);
        probe = button;
    } else {
        auto *bar = new QProgressBar(&host);
        bar->setRange(0, 100);
        bar->setValue(look == u"progress"_s ? 100 : 0);
        bar->setTextVisible(false);
        Theme::setThinProgress(bar);
        probe = bar;
    }
    if (look != u"child"_s)
        probe->setGeometry(10, 10, 60, 20);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = host.grab().toImage();
    // Reads 4 pixels in from the left edge at half height. A button 20 high with corners of radius
    // 8 is straight at that height, so the rounding does not touch the pixel. An empty progress
    // bar shows its track there, a full one its fill.
    const QColor got = image.pixelColor(probe->mapTo(&host, QPoint(4, probe->height() / 2)));
    // The style sheet's alpha is one step coarser than a QColor's.
    const bool close = qAbs(got.red() - expected.red()) <= 2 && qAbs(got.green() - expected.green()) <= 2
        && qAbs(got.blue() - expected.blue()) <= 2;
    QVERIFY2(close, qPrintable(got.name() + u" instead of "_s + expected.name()));
}

void TestPageKit::themeTextAndSeries()
{
    QLabel label;
    Theme::setTextRole(&label, Theme::Role::onAccent, 0.75);
    QCOMPARE(label.palette().color(QPalette::WindowText), Theme::color(Theme::Role::onAccent, 0.75));
    QCOMPARE(label.property("textRole").toString(), u"onAccent"_s);
    Theme::setTextColor(&label, Theme::color(Theme::Role::teal));
    QCOMPARE(label.palette().color(QPalette::WindowText), Theme::color(Theme::Role::teal));
    QCOMPARE(Theme::series(0), Theme::color(Theme::Role::accent));
    // There are ten colours in the series, numbered 0 to 9, and the index wraps round: 10 gives
    // the first again, so a chart with more parts than colours still gets one for each.
    QCOMPARE(Theme::series(10), Theme::series(0));
    QCOMPARE(Theme::series(9), Theme::color(Theme::Role::deepBrown));
    // A tint laid over white, as one opaque colour.
    using R = Theme::Role;
    QCOMPARE(Theme::over(R::accent, 0.0).rgb(), Theme::color(R::surface).rgb());
    QCOMPARE(Theme::over(R::accent, 1.0).rgb(), Theme::color(R::accent).rgb());
    const QColor half = Theme::over(R::accent, 0.5), accent = Theme::color(R::accent);
    // Half a tint over white is the mean of 255 and the accent's channel: a channel of 55 gives
    // (255 + 55) / 2 = 155. The tolerance of 1 allows for rounding either way.
    QVERIFY(qAbs(half.red() - (255 + accent.red()) / 2) <= 1 && qAbs(half.blue() - (255 + accent.blue()) / 2) <= 1);
    QCOMPARE(half.alpha(), 255);
}

namespace {

// Paints one faded decoration and keeps the level each paint drew.
class FadeProbe : public QWidget {
public:
    FadeProbe()
        : fade(new DecorationFade(this, 180))
    {
        resize(40, 40);
    }
    // The new state is stored before the fade is started, because a paint asks for the level of
    // the stored state. The other way round, a paint caused by the start would ask for the old
    // one.
    void set(bool v)
    {
        on = v;
        fade->start(7, v);
    }
    DecorationFade *fade;
    bool on = false;
    QList<qreal> painted;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The same number, 7, must be used here and in the start above, since it is what ties the
        // level read to the motion started. The wanted state goes with it, so the fade can answer
        // even when nothing moves.
        const qreal t = fade->level(7, on);
        p.fillRect(rect(), DecorationFade::mix(Theme::color(Theme::Role::border), Theme::color(Theme::Role::violet), t));
        painted << t;
    }
};

} // namespace

// The rows with several states change them one after another without a pause, so a change meets a
// motion that has hardly begun. The rows without animations must end in the same state with no
// motion between.
void TestPageKit::decorationFade_data()
{
    QTest::addColumn<bool>("animations");
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("on") << true << QList<bool> { true };
    QTest::newRow("on, back off at once") << true << QList<bool> { true, false };
    QTest::newRow("on, off, on") << true << QList<bool> { true, false, true };
    QTest::newRow("without animations") << false << QList<bool> { true };
    QTest::newRow("without animations, back off") << false << QList<bool> { true, false };
}

// A change moves while animations run and ends in its state, and the last paint draws that state;
// a level read for a state the motion does not head to is that state's (no stale look).
void TestPageKit::decorationFade()
{
    QFETCH(bool, animations);
    QFETCH(QList<bool>, states);
    const bool before = Navigator::animationsEnabled();
    // The animation setting is shared by all pages, so its former value is put back when the test
    // ends, also when a check fails and returns early.
    const auto restore = qScopeGuard([before] { Navigator::setAnimationsEnabled(before); });
    Navigator::setAnimationsEnabled(animations);
    FadeProbe probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    for (bool state : states)
        probe.set(state);
    const bool last = states.last();
    // Whether something still moves is checked only where it is certain: one change with
    // animations moves, and without animations nothing does. After "on" and "off" in quick
    // succession the level may already be back where it began.
    if (!animations || states.size() == 1)
        QCOMPARE(probe.fade->moving(), animations);
    // During the motion, asking for the opposite state must give that state's plain value: with
    // the motion heading to on, the level for off is 0.0 and not something in between.
    if (probe.fade->moving())
        QCOMPARE(probe.fade->level(7, !last), last ? 0.0 : 1.0);
    // The end repaints by itself: the last paint draws the state, with nothing left moving.
    QVERIFY(waitUntil([&] { return !probe.fade->moving() && !probe.painted.isEmpty() && probe.painted.last() == (last ? 1.0 : 0.0); }));
    QCOMPARE(probe.fade->level(7, last), last ? 1.0 : 0.0);
}

void TestPageKit::fadedColour_data()
{
    QTest::addColumn<bool>("animations");
    QTest::addColumn<QStringList>("colours");
    QTest::newRow("first at once") << true << QStringList { u"#9e9e9e"_s };
    QTest::newRow("grey to green") << true << QStringList { u"#9e9e9e"_s, u"#43a047"_s };
    QTest::newRow("green, then red on the way") << true << QStringList { u"#9e9e9e"_s, u"#43a047"_s, u"#e53935"_s };
    QTest::newRow("there and back") << true << QStringList { u"#9e9e9e"_s, u"#43a047"_s, u"#9e9e9e"_s };
    QTest::newRow("without animations") << false << QStringList { u"#9e9e9e"_s, u"#e53935"_s };
}

// A colour of several looks moves from the one shown to each new one and ends there; the first is
// shown at once, and so is every change without animations.
void TestPageKit::fadedColour()
{
    QFETCH(bool, animations);
    QFETCH(QStringList, colours);
    const bool before = Navigator::animationsEnabled();
    const auto restore = qScopeGuard([before] { Navigator::setAnimationsEnabled(before); });
    Navigator::setAnimationsEnabled(animations);
    QWidget target;
    target.resize(40, 40);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    FadedColour colour(&target, 300);
    // The colours are set in one go, so a later one arrives while the motion to the one before is
    // still under way and has to start from the colour shown at that time.
    for (const QString &c : colours)
        colour.set(QColor(c));
    const QColor last(colours.last());
    QCOMPARE(colour.target(), last);
    // The first colour does not move, so a motion needs at least two colours as well as
    // animations. "There and back" counts as moving too, although its last colour equals its
    // first.
    QCOMPARE(colour.fade()->moving(), animations && colours.size() > 1);
    QVERIFY(waitUntil([&] { return !colour.fade()->moving(); }));
    // The colour shown is compared once the motion has ended. It must be exactly the last one set,
    // with no remainder left from the mixing on the way.
    QCOMPARE(colour.current().rgb(), last.rgb());
    colour.set(last); // no change: nothing moves
    QVERIFY(!colour.fade()->moving());
}

// Supplies main with a QApplication, which the widgets need, and runs the slots of the class. The
// include that follows it brings in the generated meta-object code, needed because classes with
// Q_OBJECT are defined in a source file and not in a header.
QTEST_MAIN(TestPageKit)
#include "tst_page_kit.moc"
