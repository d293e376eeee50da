// Definition lists, pickers and editors (warehouses, banks, cash boxes, units, carriers) against the
// stand-in's demo firm, through the real widgets.

#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/list.page.h"
#include "library/components/page/record.editor.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/yapim.asamasinda.page.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"
#include "pages/tanimlar/bankalar/bankalar.h"
#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"
#include "pages/tanimlar/birimler/birimler.h"
#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"
#include "pages/tanimlar/kasalar/kasalar.h"
#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"
#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The stand-in's table and list path of each family.
struct Aile {
    // Key for the service's store: tests use it to read rows or change a record directly, without
    // going through a page.
    QString table;
    QString listPath;
    // Tests read the last body posted here, or count requests to it to prove that nothing was
    // saved.
    QString savePath;
};

// Maps a menu key to its table and paths. A name that matches none of the four tests falls through
// to the carrier entry, so a misspelt family in a data row would be tested as a carrier instead of
// failing here.
Aile aile(const QString &name)
{
    if (name == u"depolar"_s)
        return { u"Depo"_s, u"/Tanimlar/DepoListesi"_s, u"/Tanimlar/DepoEkleGuncelle"_s };
    // Units are the one family whose list and save paths sit under /Stok; the other four are under
    // /Tanimlar.
    if (name == u"bankalar"_s)
        return { u"Banka"_s, u"/Tanimlar/BankaListesi"_s, u"/Tanimlar/BankaEkleGuncelle"_s };
    if (name == u"kasalar"_s)
        return { u"Kasa"_s, u"/Tanimlar/KasaListesi"_s, u"/Tanimlar/KasaEkleGuncelle"_s };
    if (name == u"birimler"_s)
        return { u"Birim"_s, u"/Stok/BirimListesi"_s, u"/Stok/BirimEkleGuncelle"_s };
    return { u"Tasiyici"_s, u"/Tanimlar/TasiyiciListesi"_s, u"/Tanimlar/TasiyiciEkleGuncelle"_s };
}

// Builds the editor for a family, with the same carrier fallback as aile(). An id of 0 means a new
// record, any other id is loaded from the service. The editor comes back without a parent, and the
// callers hand it straight to NuvDialogs::showPageInModal.
RecordEditor *editorFor(const QString &family, qint64 id)
{
    if (family == u"depolar"_s)
        return new DepoEkleGuncelle(id);
    if (family == u"bankalar"_s)
        return new BankaEkleGuncelle(id);
    if (family == u"kasalar"_s)
        return new KasaEkleGuncelle(id);
    if (family == u"birimler"_s)
        return new BirimEkleGuncelle(id);
    return new TasiyiciEkleGuncelle(id);
}

} // namespace

// Qt Test runs each slot once per row of its _data partner, or once if it has none. Every test
// function builds its own AppFixture first, so changes a row makes to the store or to the
// service's answers go through that row's own fixture.
class TestTanimlarA : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuKeys_data();
    void menuKeys();
    void pick_data();
    void pick();
    void rowChooser_data();
    void rowChooser();
    void newAndCloseReloads_data();
    void newAndCloseReloads();
    void warehouseRoundTrip();
    void warehouseDelete_data();
    void warehouseDelete();
    void editorChecks_data();
    void editorChecks();
    void savedBodies_data();
    void savedBodies();
    void newRecordBodies_data();
    void newRecordBodies();
    void failedLoadKeepsEmptyForm();
    void carrierPostalCode_data();
    void carrierPostalCode();
};

// The key is both the argument of buildPage and the name given to aile(), so a new family needs an
// entry in both places.
void TestTanimlarA::menuKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("className");
    QTest::newRow("depolar") << u"depolar"_s << u"Depolar"_s;
    QTest::newRow("bankalar") << u"bankalar"_s << u"Bankalar"_s;
    QTest::newRow("kasalar") << u"kasalar"_s << u"Kasalar"_s;
    QTest::newRow("birimler") << u"birimler"_s << u"Birimler"_s;
    QTest::newRow("tasiyicilar") << u"tasiyicilar"_s << u"Tasiyicilar"_s;
}

// Opens each list the way the menu does, by key, and checks that it is the right class, is not a
// picker, and has loaded the same number of rows as the store holds.
void TestTanimlarA::menuKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, className);
    AppFixture f({ .demoFirm = true });
    QWidget *page = buildPage(key);
    // The meta object gives the exact class, so a key wired to another list page is caught here,
    // where the cast to ListPage below would still succeed.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    auto *list = qobject_cast<ListPage *>(page);
    QVERIFY(list);
    QCOMPARE(list->pickMode(), PickMode::none);
    f.showPage(page);
    QVERIFY(loaded(list));
    const Aile a = aile(key);
    // Compared with the store rather than a fixed number, so the check still holds if the demo
    // firm gains or loses records.
    QCOMPARE(list->rows().size(), f.service().store().rows(a.table).size());
    // The first load sends an empty search text instead of leaving the member out.
    QCOMPARE(lastBody(f, a.listPath), QByteArray(R"({"aranan":""})"));
}

void TestTanimlarA::pick_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("row"); // -1: closed with the close control
    QTest::addColumn<bool>("addControl");
    // The warehouse picker is expected to have no add control, while the bank and cash box pickers
    // have one.
    QTest::newRow("warehouse") << u"depolar"_s << 1 << false;
    QTest::newRow("warehouse closed") << u"depolar"_s << -1 << false;
    QTest::newRow("bank") << u"bankalar"_s << 2 << true;
    QTest::newRow("cash box") << u"kasalar"_s << 0 << true;
    QTest::newRow("cash box closed") << u"kasalar"_s << -1 << true;
}

// Runs a picker as a coroutine task: it shows a list in pick mode and ends with the tapped row's
// record, or with an empty optional if the list is closed. The task has to stay alive while the
// test drives the page.
void TestTanimlarA::pick()
{
    QFETCH(QString, family);
    QFETCH(int, row);
    QFETCH(bool, addControl);
    AppFixture f({ .demoFirm = true });
    // A member the list never shows still comes back.
    const Aile a = aile(family);
    // The extra member goes into the record with id 2, which is row 1 of the warehouse list. In
    // that case it must be part of the returned text, so a picker that rebuilt the record from the
    // columns it shows would fail.
    f.service().store().find(a.table, 2)->insert_or_assign("ekAlan", JsonObject { { "x", 1.5 } });
    // Any family other than warehouses and banks opens the cash box picker, so units and carriers
    // cannot be added to the data table without extending this choice.
    auto task
        = family == u"depolar"_s ? Depolar::depoSec() : (family == u"bankalar"_s ? Bankalar::bankaSec() : Kasalar::kasaSec());
    auto *list = topContent<ListPage>(f);
    QVERIFY(list);
    QCOMPARE(list->pickMode(), PickMode::one);
    QVERIFY(loaded(list));
    // The add control is a plain button on some lists and a menu on others, so either one counts.
    const bool hasAdd = list->findChild<YuzenButon *>(u"ekleButonu"_s) || list->findChild<YuzenMenu *>();
    QCOMPARE(hasAdd, addControl);
    if (row < 0) {
        list->findChild<QToolButton *>(u"kapat"_s)->click();
        // The end of the task is checked before its result is read, because QCoro::waitFor keeps
        // the event loop running until the task finishes and would hang on a picker that never
        // closes.
        VERIFY_ENDED(task);
        QVERIFY(!QCoro::waitFor(task));
    } else {
        tapRow(list, row);
        VERIFY_ENDED(task);
        const std::optional<Json> picked = QCoro::waitFor(task);
        QVERIFY(picked);
        // Comparing written JSON covers members, values and nesting at once. It also relies on the
        // list keeping the store's order, since the same row index is used on both sides.
        QCOMPARE(json::writeText(*picked), json::writeText(f.service().store().rows(a.table)[std::size_t(row)]));
    }
    // No chooser, no editor: the picker's route was the only one.
    QVERIFY(waitUntil([&] { return f.navigator().routes().isEmpty(); }));
}

void TestTanimlarA::rowChooser_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("choice");
    QTest::newRow("bank edit") << u"bankalar"_s << u"Düzenle"_s;
    QTest::newRow("bank movements") << u"bankalar"_s << u"Hareketler"_s;
    QTest::newRow("cash box edit") << u"kasalar"_s << u"Düzenle"_s;
    QTest::newRow("cash box movements") << u"kasalar"_s << u"Hareketler"_s;
    // An empty choice means the chooser is dismissed with Escape.
    QTest::newRow("cash box dismissed") << u"kasalar"_s << QString();
}

// Tapping a row of the bank or cash box list opens a chooser with edit and movements. The test
// follows one choice to its end and then counts the list requests to see whether the list was
// loaded again.
void TestTanimlarA::rowChooser()
{
    QFETCH(QString, family);
    QFETCH(QString, choice);
    AppFixture f({ .demoFirm = true });
    const bool banks = family == u"bankalar"_s;
    QList<QList<qint64>> opened;
    // Starts with a text no page would pass, so the later comparison with an empty title only
    // succeeds if the handler really ran.
    QString openedTitle = u"<none>"_s;
    // Records its arguments and returns a simple page in place of the real movements page. It
    // captures the two locals by reference, so it may only be called while this function is
    // running.
    auto movements = [&](qint64 id, qint64 cari, const QString &title) -> QWidget * {
        opened << QList<qint64> { id, cari };
        openedTitle = title;
        return new YapimAsamasindaPage;
    };
    // Only the tested family's opener is set, so a list that called the other one would leave the
    // opened list empty.
    if (banks)
        Openers::slots().bankaHareketleri = movements;
    else
        Openers::slots().kasaHareketleri = movements;
    ListPage *list = banks ? static_cast<ListPage *>(new Bankalar(1)) : new Kasalar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    const Aile a = aile(family);
    tapRow(list, 1);
    // The chooser is recognised by its movements button, because the list's own route is already
    // on top when the wait starts.
    Route *chooser = f.waitForTop([](Route *r) { return r->buttonCaptions().contains(u"Hareketler"_s); });
    QVERIFY(chooser);
    QVERIFY(chooser->buttonCaptions().contains(u"Düzenle"_s));
    if (choice.isEmpty()) {
        QTest::keyClick(chooser, Qt::Key_Escape);
    } else {
        QVERIFY(f.press(choice));
    }
    if (choice == u"Düzenle"_s) {
        auto *editor = topContent<RecordEditor>(f);
        QVERIFY(editor);
        // Row 1 is the second row, which holds the record with id 2. The movements branch below
        // expects the same id.
        QCOMPARE(editor->id(), 2);
        QCOMPARE(editor->editorTitle(), banks ? u"Banka Düzenle"_s : u"Kasa Düzenle"_s);
        // Closing waits for the editor's own load to finish, so no answer is still on its way to a
        // closed form.
        QVERIFY(waitUntil([&] { return editor->loads() == 1; }));
        editor->findChild<QToolButton *>(u"kapat"_s)->click();
        // The second argument is the number of loads to wait for: one from showing the list and
        // one from closing the editor.
        QVERIFY(loaded(list, 2));
    } else if (choice == u"Hareketler"_s) {
        auto *page = topContent<YapimAsamasindaPage>(f);
        QVERIFY(page);
        // Movements open as a full page, unlike the editors, which open as modals.
        QCOMPARE(Navigator::routeOf(page)->kind(), Route::Kind::Page);
        // Exactly one call is expected, with the tapped record's id and -1 for cari.
        QCOMPARE(opened, (QList<QList<qint64>> { { 2, -1 } }));
        QCOMPARE(openedTitle, QString());
        page->backButton()->click();
        QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(list); }));
    }
    // A reload that should not happen leaves nothing to wait for, so the test gives a late request
    // 50 ms to show up before counting.
    QTest::qWait(50);
    // Only the editor brings a reload.
    QCOMPARE(f.service().requests(a.listPath).size(), choice == u"Düzenle"_s ? 2 : 1);
    // The openers are reached through a static call and outlast this data row, while the handler
    // refers to its locals, so both are emptied before those locals go away.
    Openers::slots().bankaHareketleri = {};
    Openers::slots().kasaHareketleri = {};
}

void TestTanimlarA::newAndCloseReloads_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("title");
    QTest::newRow("warehouse") << u"depolar"_s << u"Depo Ekle"_s;
    QTest::newRow("bank") << u"bankalar"_s << u"Banka Ekle"_s;
    QTest::newRow("cash box") << u"kasalar"_s << u"Kasa Ekle"_s;
    QTest::newRow("unit") << u"birimler"_s << u"Birim Ekle"_s;
    QTest::newRow("carrier") << u"tasiyicilar"_s << u"Taşıyıcı Ekle"_s;
}

// Opens the add form from each list and closes it without saving. The list must load again all the
// same, and no save request may be sent.
void TestTanimlarA::newAndCloseReloads()
{
    QFETCH(QString, family);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    auto *list = qobject_cast<ListPage *>(buildPage(family));
    f.showPage(list);
    QVERIFY(loaded(list));
    // The list with a menu needs two steps, opening the menu and pressing its entry; the others
    // open the editor from a single button. Choosing the entry must also close the menu.
    if (auto *menu = list->findChild<YuzenMenu *>()) {
        menu->anaButon()->click();
        QVERIFY(menu->acik());
        QVERIFY(f.top()->pressButton(u"Yeni Kasa"_s));
        QVERIFY(!menu->acik());
    } else {
        list->findChild<YuzenButon *>(u"ekleButonu"_s)->click();
    }
    Route *route = f.waitForTitle(title);
    QVERIFY(route);
    QCOMPARE(route->kind(), Route::Kind::Modal);
    auto *editor = qobject_cast<RecordEditor *>(route->content());
    QCOMPARE(editor->id(), 0);
    // A record that does not exist yet has nothing to delete, so the button is not created at all,
    // rather than disabled.
    QVERIFY(!editor->deleteButton());
    // Closed with its own control: nothing was saved, the list still loads again.
    editor->findChild<QToolButton *>(u"kapat"_s)->click();
    QVERIFY(loaded(list, 2));
    QCOMPARE(f.service().requests(aile(family).savePath).size(), 0);
    // An editor with id 0 must not ask for a record. The path belongs to warehouses, so this check
    // carries weight in the warehouse row.
    QCOMPARE(f.service().requests(u"/Tanimlar/DepoGetirId"_s).size(), 0);
}

// Adds a warehouse and then edits another through the same list, comparing complete request
// bodies. Member order is part of the comparison, so reordering the fields the editor writes
// breaks this test.
void TestTanimlarA::warehouseRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Depolar(1);
    f.showPage(list);
    QVERIFY(loaded(list));

    // New: typed as is, not trimmed, "gunTarihi" empty; the list reloads with the new row.
    list->findChild<YuzenButon *>(u"ekleButonu"_s)->click();
    auto *editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    // The spaces around the name are deliberate: they must still be there in the posted body.
    type(editor->field(u"depoAdi"_s), u" Bursa Depo "_s);
    type(editor->field(u"depoAdresi"_s), u"Nilüfer OSB"_s);
    type(editor->field(u"depoSehir"_s), u"Bursa"_s);
    editor->saveButton()->click();
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoEkleGuncelle"_s),
        QByteArray(R"({"id":0,"depoAdi":" Bursa Depo ","depoAdresi":"Nilüfer OSB","depoIlce":"","depoSehir":"Bursa",)"
                   R"("depoUlke":"","depoTelefon":"","depoMail":"","depoEnlemBoylam":"","depoYetkili":"","gunTarihi":""})"));
    // The demo firm starts with three warehouses, so the new one makes four.
    QCOMPARE(list->rows().size(), 4u);

    // Edit: the loaded record fills the form, "gunTarihi" goes back as loaded.
    tapRow(list, 1);
    // The pointer is reused for a new editor; the first one closed after its save and must not be
    // touched from here on.
    editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(editor->editorTitle(), u"Depo Düzenle"_s);
    QVERIFY(editor->deleteButton());
    // Typing before the load has finished would be overwritten by the arriving record, so the test
    // waits for it.
    QVERIFY(waitUntil([&] { return editor->loads() == 1; }));
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoGetirId"_s), QByteArray(R"({"id":2})"));
    QCOMPARE(editor->text(u"depoAdi"_s), u"Ankara Şube Deposu"_s);
    QCOMPARE(editor->text(u"depoEnlemBoylam"_s), u"39.9688,32.7427"_s);
    type(editor->field(u"depoYetkili"_s), u"Ece Yurt"_s);
    editor->saveButton()->click();
    QVERIFY(loaded(list, 3));
    // Only depoYetkili was typed. The other members must return exactly as loaded, or saving one
    // field would wipe the rest of the record.
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoEkleGuncelle"_s),
        QByteArray(R"({"id":2,"depoAdi":"Ankara Şube Deposu","depoAdresi":"Ostim OSB 1234. Sk. No: 5",)"
                   R"("depoIlce":"Yenimahalle","depoSehir":"Ankara","depoUlke":"Türkiye","depoTelefon":"0312 555 02 20",)"
                   R"("depoMail":"ankara@vorlrezed.test","depoEnlemBoylam":"39.9688,32.7427","depoYetkili":"Ece Yurt",)"
                   R"("gunTarihi":"2024-01-02T00:00:00"})"));
    // Reads the value from the list's reloaded rows, which shows that the change reached the store
    // and came back.
    QCOMPARE(json::stringOr(list->rows()[1], "depoYetkili"), u"Ece Yurt"_s);
}

void TestTanimlarA::warehouseDelete_data()
{
    QTest::addColumn<int>("row"); // 3: a warehouse nothing uses; 0: the users' default warehouse
    QTest::addColumn<QString>("reply"); // empty: the stand-in's own answer
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("alert"); // empty: none
    QTest::addColumn<bool>("closed");
    QTest::newRow("confirmed") << 3 << QString() << u"Evet"_s << 1 << QString() << true;
    QTest::newRow("declined") << 3 << QString() << u"Hayır"_s << 0 << QString() << false;
    QTest::newRow("in use") << 0 << QString() << u"Evet"_s << 1 << u"Bu depo kullanımda olduğu için silinemez."_s << false;
    // With no resultMessage in the answer, the editor falls back to its own general text.
    QTest::newRow("refused, no message") << 3 << uR"({"resultCode":1,"isSuccess":false})"_s << u"Evet"_s << 1
                                         << u"Silinemedi."_s << false;
    QTest::newRow("refused with message") << 3
                                          << uR"({"resultCode":1,"isSuccess":false,"resultMessage":"Depoda hareket var."})"_s
                                          << u"Evet"_s << 1 << u"Depoda hareket var."_s << false;
    // A resultCode of 0 and a true resultObject are not enough: without isSuccess the deletion
    // counts as refused.
    QTest::newRow("answer without isSuccess")
        << 3 << uR"({"resultCode":0,"resultObject":true})"_s << u"Evet"_s << 1 << u"Silinemedi."_s << false;
}

// Deletes a warehouse from its editor: confirm, post, then either close and reload the list or
// show an alert and leave the editor open.
void TestTanimlarA::warehouseDelete()
{
    QFETCH(int, row);
    QFETCH(QString, reply);
    QFETCH(QString, press);
    QFETCH(int, posts);
    QFETCH(QString, alert);
    QFETCH(bool, closed);
    AppFixture f({ .demoFirm = true });
    // A set reply replaces the service's answer for this path, so the refusal rows never reach the
    // store's own deletion rules.
    if (!reply.isEmpty())
        f.service().answer(u"/Tanimlar/DepoSil"_s, *json::parse(reply.toUtf8()));
    // Saving with id 0 adds a record. It lands after the three demo warehouses, as row 3, and no
    // other record refers to it, so it can be deleted.
    f.service().store().save(u"Depo"_s, { { "id", 0 }, { "depoAdi", "Geçici Depo" }, { "gunTarihi", "" } });
    auto *list = new Depolar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    // The id is taken from the loaded row because the store gives out the new record's id.
    const qint64 id = ListPage::rowId(list->rows()[std::size_t(row)]);
    tapRow(list, row);
    auto *editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    QVERIFY(waitUntil([&] { return editor->loads() == 1; }));
    editor->deleteButton()->click();
    Route *confirm = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), u"Depoyu silmek istediğinize emin misiniz?"_s);
    QVERIFY(confirm->pressButton(press));
    if (!alert.isEmpty()) {
        // The confirmation and the alert are both titled "Uyarı", so the title alone cannot tell
        // them apart. The wait on the text below settles it, asking for the top route again at
        // each try.
        Route *shown = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog && r->title() == u"Uyarı"_s; });
        QVERIFY(waitUntil([&] { return f.top()->text() == alert; }));
        Q_UNUSED(shown);
        QVERIFY(f.press(u"Tamam"_s));
    }
    if (closed) {
        QVERIFY(loaded(list, 2));
        // Three demo warehouses plus the added one, less the deleted one.
        QCOMPARE(list->rows().size(), 3u);
    } else {
        // Gives an unwanted close time to happen before checking that the editor is still on top.
        QTest::qWait(50);
        QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    }
    QCOMPARE(f.service().requests(u"/Tanimlar/DepoSil"_s).size(), posts);
    // The body holds the id and nothing else; a row with id 4 would give {"id":4}. A declined
    // confirmation posts nothing, so there is no body to read.
    if (posts)
        QCOMPARE(lastBody(f, u"/Tanimlar/DepoSil"_s), u"{\"id\":%1}"_s.arg(id).toUtf8());
}

void TestTanimlarA::editorChecks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("body");
    // With both fields empty only the code's message is expected, which fixes the order of the
    // checks: code first, then name.
    QTest::newRow("bank, both empty") << u"bankalar"_s << QString() << QString() << u"Banka kodu boş bırakılamaz"_s
                                      << QString();
    QTest::newRow("bank, blank code") << u"bankalar"_s << u"   "_s << u"Halkbank"_s << u"Banka kodu boş bırakılamaz"_s
                                      << QString();
    QTest::newRow("bank, blank name") << u"bankalar"_s << u"BNK9"_s << u"  "_s << u"Banka adı boş bırakılamaz"_s << QString();
    // Blank text is refused, but accepted text is not trimmed: " BNK9" and "Halkbank " are sent
    // with their spaces. Fields left alone go out as empty strings, the active flag as 1 and the
    // account kind as 0.
    QTest::newRow("bank, saved") << u"bankalar"_s << u" BNK9"_s << u"Halkbank "_s << QString()
                                 << uR"({"id":0,"bankaAdi":"Halkbank ","bankaKodu":" BNK9","bankaHesapAdi":"","bankaIban":"",)"
                                    uR"("bankaOzelKod":"","bankaYetkiKod":"","aktif":1,"bankaHesapTipi":0})"_s;
    QTest::newRow("cash box, both empty") << u"kasalar"_s << QString() << QString() << u"Kasa kodu boş bırakılamaz"_s
                                          << QString();
    QTest::newRow("cash box, blank code") << u"kasalar"_s << u"  "_s << u"Yedek Kasa"_s << u"Kasa kodu boş bırakılamaz"_s
                                          << QString();
    QTest::newRow("cash box, blank name") << u"kasalar"_s << u"KSA9"_s << u" "_s << u"Kasa adı boş bırakılamaz"_s
                                          << QString();
    QTest::newRow("cash box, saved") << u"kasalar"_s << u"  KSA9"_s << u"Yedek Kasa"_s << QString()
                                     << uR"({"id":0,"kasaAciklamasi":"Yedek Kasa","kasaKodu":"  KSA9","aktif":1})"_s;
}

// Types a code and a name into a new bank or cash box and saves. A message in the data row means
// the save must be refused with that message and the editor stay open.
void TestTanimlarA::editorChecks()
{
    QFETCH(QString, family);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    const bool banks = family == u"bankalar"_s;
    RecordEditor *editor = editorFor(family, 0);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    type(editor->field(banks ? u"bankaKodu"_s : u"kasaKodu"_s), code);
    // A cash box keeps its name in kasaAciklamasi, so that field plays the part of bankaAdi.
    type(editor->field(banks ? u"bankaAdi"_s : u"kasaAciklamasi"_s), name);
    editor->saveButton()->click();
    const Aile a = aile(family);
    if (message.isEmpty()) {
        VERIFY_ENDED(task);
        // An editor that saved ends its modal with true, which the caller can tell from a plain
        // close.
        QCOMPARE(QCoro::waitFor(task), QVariant(true));
        QCOMPARE(QString::fromUtf8(lastBody(f, a.savePath)), body);
        return;
    }
    QVERIFY(f.waitForSnack(u"Uyarı"_s, message));
    QTest::qWait(50);
    // The check happens before anything is sent, so a refused form leaves no request behind.
    QCOMPARE(f.service().requests(a.savePath).size(), 0);
    QCOMPARE(f.top(), Navigator::routeOf(editor));
}

void TestTanimlarA::savedBodies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("drop"); // members taken out of the stored record first
    QTest::addColumn<QString>("body");
    QTest::newRow("bank") << u"bankalar"_s << 3 << QStringList()
                          << uR"({"id":3,"bankaAdi":"Türkiye İş Bankası","bankaKodu":"BNK003","bankaHesapAdi":"Kredi Hesabı",)"
                             uR"("bankaIban":"TR640006400000112340098765","bankaOzelKod":"","bankaYetkiKod":"","aktif":1,)"
                             uR"("bankaHesapTipi":3})"_s;
    // Members missing from the stored record get defaults on saving: the active flag becomes 1 and
    // the account kind 0.
    QTest::newRow("bank without flag and kind")
        << u"bankalar"_s << 2 << QStringList { u"aktif"_s, u"bankaHesapTipi"_s }
        << uR"({"id":2,"bankaAdi":"Garanti BBVA","bankaKodu":"BNK002","bankaHesapAdi":"POS Tahsilat Hesabı",)"
           uR"("bankaIban":"TR560006200012340006298765","bankaOzelKod":"POS","bankaYetkiKod":"","aktif":1,"bankaHesapTipi":0})"_s;
    // The stored 0 must survive the round trip; a form that treated it like a missing flag would
    // switch the cash box back to active.
    QTest::newRow("passive cash box") << u"kasalar"_s << 3 << QStringList()
                                      << uR"({"id":3,"kasaAciklamasi":"Döviz Kasası","kasaKodu":"KSA003","aktif":0})"_s;
    QTest::newRow("cash box without flag")
        << u"kasalar"_s << 2 << QStringList { u"aktif"_s }
        << uR"({"id":2,"kasaAciklamasi":"Ankara Şube Kasası","kasaKodu":"KSA002","aktif":1})"_s;
    // The two ERP members are written into the record by savedBodies and must go back unchanged.
    QTest::newRow("unit with erp id") << u"birimler"_s << 2 << QStringList()
                                      << uR"({"id":2,"birimKodu":"KG","birimAciklamasi":"Kilogram","birimEvrenselKod":"KGM",)"
                                         uR"("erpId":7,"erpKodu":"E-KG"})"_s;
    QTest::newRow("carrier") << u"tasiyicilar"_s << 1 << QStringList()
                             << uR"({"id":1,"kodu":"TSY001","aciklamasi":"Yurtiçi Kargo","ad":"Burak","soyad":"Öztürk",)"
                                uR"("adresi":"Kozyatağı Mah. Kargo Sk. No: 3","il":"İstanbul","ilce":"Kadıköy","ulke":"Türkiye",)"
                                uR"("postaKodu":34742,"vergiDairesi":"Kadıköy","vergiNo":"1112223334","tcNo":""})"_s;
    // A missing postal code shows as an empty field but is sent as the number 0.
    QTest::newRow("carrier without postal code")
        << u"tasiyicilar"_s << 2 << QStringList { u"postaKodu"_s }
        << uR"({"id":2,"kodu":"TSY002","aciklamasi":"Aras Kargo","ad":"Gökhan","soyad":"Arslan",)"
           uR"("adresi":"Rüzgarlıbahçe Mah. No: 11","il":"İstanbul","ilce":"Beykoz","ulke":"Türkiye",)"
           uR"("postaKodu":0,"vergiDairesi":"Beykoz","vergiNo":"5556667778","tcNo":""})"_s;
}

// Loads a stored record and saves it untouched, so the body shows what the editor keeps, fills in
// or drops by itself. The form's texts are checked in between.
void TestTanimlarA::savedBodies()
{
    QFETCH(QString, family);
    QFETCH(int, id);
    QFETCH(QStringList, drop);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    const Aile a = aile(family);
    // This points into the store itself, so the changes below must be made before the editor is
    // shown and asks for the record.
    JsonObject *stored = f.service().store().find(a.table, id);
    for (const QString &m : drop)
        stored->erase(m.toStdString());
    if (family == u"birimler"_s) {
        (*stored)["erpId"] = 7;
        (*stored)["erpKodu"] = "E-KG";
    }
    RecordEditor *editor = editorFor(family, id);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(waitUntil([&] { return editor->loads() == 1; }));
    QCOMPARE(editor->loadedId(), id);
    if (auto *bank = qobject_cast<BankaEkleGuncelle *>(editor)) {
        NuvFormField *kind = bank->findChild<NuvFormField *>(u"bankaHesapTipi"_s);
        // Kind 0, or a value that is not a number, shows the placeholder. The other bank row has
        // kind 3, which shows as "Kredi".
        QCOMPARE(kind->selectText(), json::intOf(bank->value(u"bankaHesapTipi"_s)).value_or(0) == 0 ? u"Seçiniz"_s : u"Kredi"_s);
    }
    if (family == u"tasiyicilar"_s)
        QCOMPARE(editor->text(u"postaKodu"_s), drop.isEmpty() ? u"34742"_s : QString());
    // Editors without an active switch skip this check. The cash box texts end in a space, and the
    // comparison is exact.
    if (NuvFormField *toggle = editor->findChild<NuvFormField *>(u"aktif"_s))
        QCOMPARE(toggle->stateText(),
            (family == u"kasalar"_s && id == 3) ? u"Pasif "_s
                                                 : (family == u"kasalar"_s ? u"Aktif "_s : u"Aktif — İşlemlere açık"_s));
    editor->saveButton()->click();
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    QCOMPARE(QString::fromUtf8(lastBody(f, a.savePath)), body);
}

void TestTanimlarA::newRecordBodies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("body");
    // The expected IBAN is the first 32 of the 36 characters typed: TR, 28 digits and AB, with
    // CDEF cut off.
    QTest::newRow("bank: kind and passive") << u"bankalar"_s
                                            << uR"({"id":0,"bankaAdi":"Vakıfbank","bankaKodu":"BNK004","bankaHesapAdi":"",)"
                                               uR"("bankaIban":"TR1234567890123456789012345678AB","bankaOzelKod":"",)"
                                               uR"("bankaYetkiKod":"","aktif":0,"bankaHesapTipi":2})"_s;
    // An empty unit is posted as it is, with no check of its own, and its erpId goes out as 0.
    QTest::newRow("unit empty")
        << u"birimler"_s << uR"({"id":0,"birimKodu":"","birimAciklamasi":"","birimEvrenselKod":"","erpId":0,"erpKodu":""})"_s;
    // For carriers this column holds the postal code to type, not a JSON body; the test builds the
    // expected body from it.
    QTest::newRow("carrier 06100") << u"tasiyicilar"_s << u"06100"_s;
    QTest::newRow("carrier empty") << u"tasiyicilar"_s << QString();
}

// Fills in and saves a new record of each listed family and compares the body. Success here is
// judged by what the editor sends, as the service's answer is fixed beforehand.
void TestTanimlarA::newRecordBodies()
{
    QFETCH(QString, family);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    // The body as the client sends it: the service accepts it even where a name is left empty.
    f.service().answer(aile(family).savePath, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":1})")));
    RecordEditor *editor = editorFor(family, 0);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<RecordEditor>(f));
    QString expected = body;
    if (family == u"bankalar"_s) {
        type(editor->field(u"bankaKodu"_s), u"BNK004"_s);
        type(editor->field(u"bankaAdi"_s), u"Vakıfbank"_s);
        // The field stops at 32 characters.
        type(editor->field(u"bankaIban"_s), u"TR1234567890123456789012345678ABCDEF"_s);
        auto *kind = editor->findChild<NuvFormField *>(u"bankaHesapTipi"_s);
        QCOMPARE(kind->selectText(), u"Seçiniz"_s);
        QCOMPARE(kind->itemCount(), 4);
        // Qt emits activated only when a user picks an item, not when code changes the index, so
        // the test emits it itself. Index 1 is the second item, "Vadeli", which the expected body
        // carries as kind 2.
        Q_EMIT kind->comboBox()->activated(1);
        QCOMPARE(kind->selectText(), u"Vadeli"_s);
        auto *toggle = editor->findChild<NuvFormField *>(u"aktif"_s);
        // A new bank starts as active, so a single click makes it passive and the body carries 0.
        QTest::mouseClick(toggle->toggleSwitch(), Qt::LeftButton);
        QCOMPARE(toggle->stateText(), u"Pasif — Devre dışı"_s);
    } else if (family == u"tasiyicilar"_s) {
        type(editor->field(u"postaKodu"_s), body);
        // The code travels as a number, so 06100 loses its leading zero and an empty field becomes
        // 0.
        const qint64 posta = body == u"06100"_s ? 6100 : 0;
        expected = uR"({"id":0,"kodu":"","aciklamasi":"","ad":"","soyad":"","adresi":"","il":"","ilce":"","ulke":"",)"
                   uR"("postaKodu":%1,"vergiDairesi":"","vergiNo":"","tcNo":""})"_s.arg(posta);
    }
    editor->saveButton()->click();
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    QCOMPARE(QString::fromUtf8(lastBody(f, aile(family).savePath)), expected);
}

// When the record cannot be loaded, the editor stays open and empty but must not be able to save.
// Otherwise an empty form would replace the stored cash box with id 2.
void TestTanimlarA::failedLoadKeepsEmptyForm()
{
    AppFixture f({ .demoFirm = true });
    f.service().fail(u"/Tanimlar/KasaGetirId"_s, servis::Reply::error(500, "hata"), 1);
    auto *editor = new KasaEkleGuncelle(2);
    auto task = NuvDialogs::showPageInModal(editor);
    // The failure is shown as an alert above the editor, and it must be dismissed before the form
    // can be used.
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    // The title follows the id the editor was opened with, so it says edit even though no record
    // arrived.
    QCOMPARE(editor->editorTitle(), u"Kasa Düzenle"_s);
    QCOMPARE(editor->text(u"kasaKodu"_s), QString());
    // Both required fields are filled in, so the failed load is the only thing left that can keep
    // saving closed.
    type(editor->field(u"kasaKodu"_s), u"KSA7"_s);
    type(editor->field(u"kasaAciklamasi"_s), u"Yeni"_s);
    // Nothing loaded: saving stays closed, so the stored cash box is never overwritten.
    QVERIFY(!editor->saveButton()->isEnabled());
    // A disabled Qt button ignores click(), so no request may follow.
    editor->saveButton()->click();
    QCOMPARE(f.service().requests(u"/Tanimlar/KasaEkleGuncelle"_s).size(), 0);
    editor->closePage();
    VERIFY_ENDED(task);
    // A close without saving ends with an invalid QVariant, where a save ends with true.
    QCOMPARE(QCoro::waitFor(task), QVariant());
}

void TestTanimlarA::carrierPostalCode_data()
{
    QTest::addColumn<Json>("stored");
    QTest::addColumn<QString>("shown");
    // Null and empty differ here: QString() leaves the field alone, while u""_s is empty but not
    // null, so the field is really cleared.
    QTest::addColumn<QString>("typed"); // null: saved as shown
    QTest::addColumn<QString>("sent"); // empty: refused
    // A stored 1000 is padded to five digits for display and sent back as 1000.
    QTest::newRow("leading zero shown") << Json(1000) << u"01000"_s << QString() << u"1000"_s;
    QTest::newRow("five digits") << Json(34742) << u"34742"_s << QString() << u"34742"_s;
    // Zero stands for no postal code, so the field is empty instead of showing 00000.
    QTest::newRow("none") << Json(0) << QString() << QString() << u"0"_s;
    // A code stored as text is accepted on loading, yet it is sent back as a number.
    QTest::newRow("stored as text") << Json("06100") << u"06100"_s << QString() << u"6100"_s;
    QTest::newRow("typed with a zero") << Json(34742) << u"34742"_s << u"06100"_s << u"6100"_s;
    QTest::newRow("emptied") << Json(34742) << u"34742"_s << u""_s << u"0"_s;
    QTest::newRow("a letter") << Json(34742) << u"34742"_s << u"34A"_s << QString();
    // A signed value would pass as a number, so this row proves that the check looks at the
    // characters and not at whether the text converts.
    QTest::newRow("a sign") << Json(34742) << u"34742"_s << u"-3400"_s << QString();
}

// The postal code is a number on the service: shown with its five digits, refused unless digits.
void TestTanimlarA::carrierPostalCode()
{
    QFETCH(Json, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    AppFixture f({ .demoFirm = true });
    (*f.service().store().find(u"Tasiyici"_s, 1))["postaKodu"] = stored;
    RecordEditor *editor = editorFor(u"tasiyicilar"_s, 1);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(waitUntil([&] { return editor->loads() == 1; }));
    QCOMPARE(editor->text(u"postaKodu"_s), shown);
    if (!typed.isNull())
        type(editor->field(u"postaKodu"_s), typed);
    editor->saveButton()->click();
    if (sent.isEmpty()) {
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Posta kodu yalnızca rakamlardan oluşmalıdır."_s));
        // Saving must be possible again after a refusal, so the user can correct the field and
        // retry.
        QVERIFY(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
        QCOMPARE(f.service().requests(u"/Tanimlar/TasiyiciEkleGuncelle"_s).size(), 0);
        QCOMPARE(f.top(), Navigator::routeOf(editor));
        // The refused text stays in the field for correction instead of going back to the loaded
        // code.
        QCOMPARE(editor->text(u"postaKodu"_s), typed);
        editor->closePage();
        VERIFY_FLOW_ENDS(task);
        return;
    }
    VERIFY_ENDED(task);
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    // Comparing the written JSON also checks the type: a code sent as text would come out in
    // quotation marks and not match.
    QCOMPARE(json::writeText(f.service().lastRequest(u"/Tanimlar/TasiyiciEkleGuncelle"_s).json().at("postaKodu")), sent);
}

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in this .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(TestTanimlarA)
#include "tst_tanimlar_a.moc"
