#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/pim.input.h"
#include "library/components/yapim.asamasinda.page.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/cari/cari.listele.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace testing;

namespace {

Json bodyOf(const servis::Request &r)
{
    return r.json();
}

QString text(const Json &body, std::string_view key)
{
    return json::stringOr(body, key);
}

// Taps the grid row of the account with this id.
bool tapGridRow(PwAdvancedTable *t, qint64 id)
{
    GridModel *m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, 1);
        const int dataRow = m->rowIndex(index);
        if (dataRow >= 0 && json::intOf(t->rows()[size_t(dataRow)].at("id")) == id) {
            Q_EMIT t->view()->cellTapped(index);
            return true;
        }
    }
    return false;
}

PimMobileListCard *cardOf(CariListele *page, qint64 id)
{
    for (PimMobileListCard *c : page->kartlar()) {
        if (c->property("cariId").toLongLong() == id)
            return c;
    }
    return nullptr;
}

void tapCard(PimMobileListCard *card)
{
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2));
}

Route *chooser(AppFixture &app)
{
    return app.waitForTop(
        [](Route *r) { return r->kind() == Route::Kind::Dialog && !r->findChildren<NuvActionTile *>().isEmpty(); });
}

QList<int> chooserIds(Route *route)
{
    QList<int> ids;
    for (NuvActionTile *t : route->findChildren<NuvActionTile *>())
        ids << t->actionId();
    return ids;
}

QAbstractButton *buttonIn(QWidget *root, const QString &caption)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == caption && b->isVisibleTo(root))
            return b;
    }
    return nullptr;
}

} // namespace

class TestCariListele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstRequestBody();
    void authorityCodes_data();
    void authorityCodes();
    void drawerFilterBodies_data();
    void drawerFilterBodies();
    void clearLeavesScreenUntilNextLoad();
    void sortOrder_data();
    void sortOrder();
    void searchFromGrid();
    void missingResultKeepsRows();
    void pickerReturnsChosenCard_data();
    void pickerReturnsChosenCard();
    void pickerClosedGivesNothing();
    void bannerShown();
    void multiSelection();
    void mobileCardsBelow700();
    void longListMakesCardsAsItScrolls();
    void rowMenuIds();
    void paymentSubMenuOpensVoucherForm();
    void relatedDocumentsDoNotReload();
    void deleteAccount_data();
    void deleteAccount();
    void filterFieldBuilders();
};

void TestCariListele::init()
{
    Static::resetToInitial();
}

void TestCariListele::firstRequestBody()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    const auto requests = app.service().requests(u"/CariKart/CariListele"_qs);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(QString::fromUtf8(requests[0].body),
        uR"({"aranan":"","yetkiKodu":"","ozelKodu1":"","ozelKodu2":"","ozelKodu3":"","ozelKodu4":"","ozelKodu5":"","sehir":"","cariBorcAlacak":-1,"aktiflik":1,"tumunuGetir":false})"_qs);
    // Nine active accounts of the demo firm, with balances worked out from their movements.
    QCOMPARE(page->cariler().size(), 9);
    QCOMPARE(page->table()->rows().size(), size_t(9));
    for (const auto &c : page->cariler()) {
        if (c.id == 2)
            QCOMPARE(*c.bakiye, 12750.0 - 20000.0);
    }
}

void TestCariListele::authorityCodes_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("sent");
    QTest::newRow("restricted user") << false << u"A2"_qs << u"A2"_qs;
    QTest::newRow("administrator") << true << u"A2"_qs << QString();
    QTest::newRow("no restriction") << false << QString() << QString();
}

void TestCariListele::authorityCodes()
{
    QFETCH(bool, admin);
    QFETCH(QString, codes);
    QFETCH(QString, sent);
    AppFixture app({ .demoFirm = true });
    Static::setAdmin(admin);
    Static::yetkiler()["IslemYetkileri"].as_object()["CariYetkiKodlari"] = json::fromQString(codes);
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    const Json body = bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_qs));
    QCOMPARE(json::member(body, "kullaniciYetkiKodlari") != nullptr, !sent.isEmpty());
    if (!sent.isEmpty()) {
        QCOMPARE(text(body, "kullaniciYetkiKodlari"), sent);
        for (const auto &c : page->cariler())
            QCOMPARE(*c.cariYetkiKodu, sent);
    }
}

// What the user does in the drawer: "tile:<label>", "field:<hint>=<text>", "switch".
void TestCariListele::drawerFilterBodies_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the member's JSON text
    QTest::newRow("sort sends all") << QStringList { u"tile:Kodu A→Z"_qs } << u"tumunuGetir"_qs << u"true"_qs;
    QTest::newRow("default sort keeps limit")
        << QStringList { u"tile:Kodu A→Z"_qs, u"tile:Varsayılan"_qs } << u"tumunuGetir"_qs << u"false"_qs;
    QTest::newRow("switch") << QStringList { u"switch"_qs } << u"tumunuGetir"_qs << u"true"_qs;
    QTest::newRow("passive") << QStringList { u"tile:Pasif"_qs } << u"aktiflik"_qs << u"0"_qs;
    QTest::newRow("all activity") << QStringList { u"tile:Aktiflik:Tümü"_qs } << u"aktiflik"_qs << u"-1"_qs;
    QTest::newRow("debtors") << QStringList { u"tile:Borçlular"_qs } << u"cariBorcAlacak"_qs << u"0"_qs;
    QTest::newRow("creditors") << QStringList { u"tile:Alacaklılar"_qs } << u"cariBorcAlacak"_qs << u"1"_qs;
    QTest::newRow("city with blanks") << QStringList { u"field:Şehir= İzmir "_qs } << u"sehir"_qs << u"\" İzmir \""_qs;
    QTest::newRow("special code 3") << QStringList { u"field:Özel Kodu 3=X"_qs } << u"ozelKodu3"_qs << u"\"X\""_qs;
    QTest::newRow("authority code") << QStringList { u"field:Yetki Kodu=A1"_qs } << u"yetkiKodu"_qs << u"\"A1\""_qs;
}

void TestCariListele::drawerFilterBodies()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    page->drawerAc();
    QVERIFY(page->endDrawer()->isOpen());
    for (const QString &step : steps) {
        QWidget *drawer = page->endDrawer()->content();
        QVERIFY(drawer);
        if (step == u"switch"_qs) {
            auto *sw = drawer->findChild<QWidget *>(u"tumunuGetirSwitch"_qs);
            QTest::mouseClick(sw, Qt::LeftButton);
            QTRY_VERIFY(page->tumunuGetir());
        } else if (step.startsWith(u"tile:"_qs)) {
            QString label = step.mid(5);
            int nth = 0;
            if (label == u"Aktiflik:Tümü"_qs) {
                label = u"Tümü"_qs; // the first "Tümü" is the activity section's
            }
            QList<QAbstractButton *> matches;
            for (QAbstractButton *b : drawer->findChildren<QAbstractButton *>())
                if (b->text() == label)
                    matches << b;
            QVERIFY2(matches.size() > nth, qPrintable(label));
            matches[nth]->click();
        } else {
            const QString hint = step.mid(6).section(u'=', 0, 0);
            const QString value = step.section(u'=', 1);
            auto *field = drawer->findChild<QWidget *>(hint);
            QVERIFY2(field, qPrintable(hint));
            auto *edit = field->findChild<QLineEdit *>();
            edit->setFocus();
            // Typed as one key press that carries the text (İ has no key of its own here).
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, value, Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }
    const int before = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QVERIFY(page->endDrawer()->content()->findChild<QToolButton *>(u"drawerUygula"_qs));
    buttonIn(page->endDrawer()->content(), u"Uygula"_qs)->click();
    QVERIFY(!page->endDrawer()->isOpen());
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_qs).size() == before + 1; }));
    const Json body = bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_qs));
    const Json *v = json::member(body, key.toStdString());
    QVERIFY(v);
    QCOMPARE(json::writeText(*v), expected);
}

void TestCariListele::clearLeavesScreenUntilNextLoad()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    page->setAktiflik(-1);
    page->uygula();
    QVERIFY(waitUntil([&] { return page->cariler().size() == 10; }));
    page->aramaAlani()->setText(u"Ege"_qs);
    page->drawerAc();
    page->sehirAlani()->setText(u"İzmir"_qs);
    buttonIn(page->endDrawer()->content(), u"Temizle"_qs)->click();
    QVERIFY(page->endDrawer()->isOpen());
    QCOMPARE(page->aktiflik(), 1);
    QCOMPARE(page->sehirAlani()->text(), QString());
    QCOMPARE(page->aramaAlani()->text(), u"Ege"_qs); // the search is left alone
    // Closed with a tap beside the panel: nothing loads, the rows stay.
    const int before = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QTest::mouseClick(page->endDrawer(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!page->endDrawer()->isOpen());
    QTest::qWait(50);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_qs).size(), before);
    QCOMPARE(page->cariler().size(), 10);
}

void TestCariListele::sortOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<qint64>>("order");
    QTest::newRow("default") << QString() << QList<qint64> { 1, 2, 3, 4, 5 };
    QTest::newRow("title A-Z: lower case and Ç, Ş last") << u"adiAZ"_qs << QList<qint64> { 3, 1, 2, 5, 4 };
    QTest::newRow("title Z-A") << u"adiZA"_qs << QList<qint64> { 4, 5, 2, 1, 3 };
    QTest::newRow("code A-Z") << u"kodAZ"_qs << QList<qint64> { 5, 4, 3, 2, 1 };
    QTest::newRow("balance large first, missing as 0") << u"bakiyeBK"_qs << QList<qint64> { 2, 4, 1, 3, 5 };
    QTest::newRow("balance small first") << u"bakiyeKB"_qs << QList<qint64> { 5, 1, 3, 4, 2 };
}

void TestCariListele::sortOrder()
{
    QFETCH(QString, key);
    QFETCH(QList<qint64>, order);
    auto kart = [](qint64 id, const char *kod, const char *unvan, std::optional<double> bakiye) {
        TblCariKart c;
        c.id = id;
        c.cariKodu = QString::fromUtf8(kod);
        c.cariUnvani = QString::fromUtf8(unvan);
        c.bakiye = bakiye;
        return c;
    };
    QList<TblCariKart> list { kart(1, "E5", "Ahmet", std::nullopt), kart(2, "D4", "Zeynep", 500.0),
        kart(3, "C3", "ARDA", std::nullopt), kart(4, "B2", "Şahin", 10.0), kart(5, "A1", "zafer", -10.0) };
    // Ş (U+015E) after z; the upper-case ARDA before Ahmet.
    CariListele::sirala(list, key);
    QList<qint64> ids;
    for (const auto &c : list)
        ids << c.id;
    if (key == u"bakiyeBK"_qs || key == u"bakiyeKB"_qs) {
        // Equal keys (1 and 3, both 0) keep no guaranteed order.
        QCOMPARE(ids.first(), order.first());
        QCOMPARE(ids.last(), order.last());
        QCOMPARE(QSet<qint64>(ids.begin() + 1, ids.end() - 1).size(), 3);
        return;
    }
    QCOMPARE(ids, order);
}

void TestCariListele::searchFromGrid()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    QLineEdit *box = page->table()->toolbar()->searchBox();
    QVERIFY(box);
    box->setText(u"Ege"_qs);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 1; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_qs)), "aranan"), u"Ege"_qs);
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 9; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_qs)), "aranan"), QString());
}

void TestCariListele::missingResultKeepsRows()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 9; }));
    JsonObject answer;
    answer["resultCode"] = 0;
    app.service().answer(u"/CariKart/CariListele"_qs, answer);
    QCoro::waitFor(page->cariListele());
    QCOMPARE(page->cariler().size(), 9);
}

void TestCariListele::pickerReturnsChosenCard_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop grid") << QSize(1440, 900);
    QTest::newRow("mobile card") << QSize(600, 900);
}

void TestCariListele::pickerReturnsChosenCard()
{
    QFETCH(QSize, window);
    AppFixture app({ .windowSize = window, .demoFirm = true });
    std::optional<std::optional<TblCariKart>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await CariListele::sec(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    QVERIFY(route);
    auto *page = qobject_cast<CariListele *>(route->content());
    QCOMPARE(page->mod(), 2);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 9; }));
    QCOMPARE(page->mobilGorunum(), window.width() < 700);
    if (page->mobilGorunum())
        tapCard(cardOf(page, 4));
    else
        QVERIFY(tapGridRow(page->table(), 4));
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(result->has_value());
    QCOMPARE((*result)->id, qint64(4));
    QCOMPARE(*(*result)->cariUnvani, u"Başkent Market Zinciri"_qs);
    QCOMPARE(*(*result)->bakiye, 41100.4 - 9000.0);
    // No row menu in pick mode.
    QVERIFY(!app.top() || app.top()->findChildren<NuvActionTile *>().isEmpty());
}

void TestCariListele::pickerClosedGivesNothing()
{
    AppFixture app({ .demoFirm = true });
    std::optional<std::optional<TblCariKart>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await NwFiltreAlanlari::cariSec(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    QVERIFY(route);
    QTest::keyClick(route, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(!result->has_value());
}

void TestCariListele::bannerShown()
{
    for (QSize size : { QSize(1440, 900), QSize(600, 900) }) {
        AppFixture app({ .windowSize = size, .demoFirm = true });
        auto *with = new CariListele(2, u"Borçlandırılacak cariyi seçin"_qs);
        app.showPage(with);
        QVERIFY(with->banner() && with->banner()->isVisible());
        QCOMPARE(with->banner()->findChild<QLabel *>(u"secimBasligiMetni"_qs)->text(), u"Borçlandırılacak cariyi seçin"_qs);
        auto *without = new CariListele(2);
        QVERIFY(!without->banner());
        delete without;
    }
}

void TestCariListele::multiSelection()
{
    AppFixture app({ .demoFirm = true });
    std::optional<std::optional<QList<TblCariKart>>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await CariListele::secCoklu(); };
    auto task = run();
    Route *route = app.waitForTop([](Route *r) { return qobject_cast<CariListele *>(r->content()); });
    auto *page = qobject_cast<CariListele *>(route->content());
    QVERIFY(waitUntil([&] { return page->cariler().size() == 9; }));
    QVERIFY(!page->secimBandi());
    QVERIFY(page->yuzenMenu());

    // A row tap toggles the selection and shows the row menu; dismissing it keeps the toggle.
    QVERIFY(tapGridRow(page->table(), 2));
    Route *menu = chooser(app);
    QVERIFY(menu);
    QCOMPARE(page->seciliIdler(), QSet<qint64> { 2 });
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return app.top() == route; }));
    QCOMPARE(page->seciliIdler(), QSet<qint64> { 2 });
    QVERIFY(page->secimBandi());
    QCOMPARE(page->secimBandi()->findChild<QLabel *>(u"secimBandiMetni"_qs)->text(), u"1 cari seçildi"_qs);
    QVERIFY(page->onaylaButonu());
    QCOMPARE(page->onaylaButonu()->text(), u"Onayla (1)"_qs);

    // The checkbox column.
    page->secimDegistir(5);
    page->secimDegistir(99); // not among the loaded rows
    QCOMPARE(page->onaylaButonu()->text(), u"Onayla (3)"_qs);
    buttonIn(page->secimBandi(), u"Temizle"_qs)->click();
    QVERIFY(!page->secimBandi());
    QVERIFY(!page->onaylaButonu());
    page->secimDegistir(5);
    page->secimDegistir(2);
    page->secimDegistir(99);
    QTRY_VERIFY(page->onaylaButonu() && page->onaylaButonu()->isVisible());
    page->onaylaButonu()->click();
    QVERIFY(waitUntil([&] { return result.has_value(); }));
    QVERIFY(result->has_value());
    QList<qint64> ids;
    for (const auto &c : **result)
        ids << c.id;
    QCOMPARE(ids, (QList<qint64> { 2, 5 })); // in the list's order, only loaded rows
}

void TestCariListele::mobileCardsBelow700()
{
    AppFixture app({ .windowSize = QSize(650, 900), .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 9; }));
    QVERIFY(page->mobilGorunum());
    QCOMPARE(page->kartlar().size(), 9);
    QVERIFY(page->mobilArama());

    struct Case {
        qint64 id;
        QString title, subtitle, badge;
        bool green;
    };
    // 1.250 owed; -7.250 in credit; 0 shows (A) in red.
    for (const Case &c : { Case { 5, u"Mehmet Yılmaz"_qs, u"C0005"_qs, u"1.250,00 (B)"_qs, true },
             Case { 2, u"Ege Tarım Ürünleri Ltd. Şti."_qs, u"C0002"_qs, u"7.250,00 (A)"_qs, false },
             Case { 3, u"Karadeniz Fındık Kooperatifi"_qs, u"C0003"_qs, u"0,00 (A)"_qs, false } }) {
        PimMobileListCard *card = cardOf(page, c.id);
        QVERIFY(card);
        QCOMPARE(card->title(), c.title);
        QCOMPARE(card->subtitle(), c.subtitle);
        auto *badge = qobject_cast<QLabel *>(card->trailing());
        QCOMPARE(badge->text(), c.badge);
        QCOMPARE(badge->property("borclu").toBool(), c.green);
    }
    QCOMPARE(CariListele::bakiyeRozeti(-150.0), u"150,00 (A)"_qs);
    QCOMPARE(CariListele::bakiyeRozeti(std::nullopt), u"0,00 (A)"_qs);

    // Wider: the grid, without a reload; narrower again: the cards.
    const int loads = app.service().requests(u"/CariKart/CariListele"_qs).size();
    app.resize(QSize(1000, 900));
    QTRY_VERIFY(!page->mobilGorunum());
    QVERIFY(page->table()->isVisible());
    QCOMPARE(page->table()->rows().size(), size_t(9));
    app.resize(QSize(600, 900));
    QTRY_VERIFY(page->mobilGorunum());
    QCOMPARE(page->kartlar().size(), 9);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_qs).size(), loads);

    // The mobile search runs the load with its text.
    auto *edit = page->mobilArama()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, u"Mehmet"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(waitUntil([&] { return page->kartlar().size() == 1; }));
    QCOMPARE(text(bodyOf(app.service().lastRequest(u"/CariKart/CariListele"_qs)), "aranan"), u"Mehmet"_qs);
}

void TestCariListele::longListMakesCardsAsItScrolls()
{
    AppFixture app({ .windowSize = QSize(600, 900) });
    JsonArray rows;
    for (int i = 1; i <= 150; ++i) {
        JsonObject r;
        r["id"] = i;
        r["cariKodu"] = json::fromQString(u"C%1"_qs.arg(i, 4, 10, QChar(u'0')));
        r["cariUnvani"] = json::fromQString(u"Cari %1"_qs.arg(i));
        r["bakiye"] = double(i);
        rows.push_back(r);
    }
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = rows;
    app.service().answer(u"/CariKart/CariListele"_qs, answer);
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return page->cariler().size() == 150; }));
    QCOMPARE(page->kartlar().size(), 60);
    auto *scroll = page->findChild<QScrollArea *>(u"cariKartListesi"_qs);
    QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCOMPARE(page->kartlar().size(), 120);
    QCOMPARE(page->kartlar()[119]->title(), u"Cari 120"_qs);
}

void TestCariListele::rowMenuIds()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    QVERIFY(tapGridRow(page->table(), 1));
    Route *menu = chooser(app);
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"Ne yapmak istersiniz?"_qs);
    QCOMPARE(chooserIds(menu), (QList<int> { 2, 3, 4, 5, 6, 7, 9, 8, 14 }));

    QVERIFY(menu->pressButton(u"Satış işlemleri"_qs));
    Route *sub = app.waitForTitle(u"Anadolu Gıda Dağıtım A.Ş. - Satış işlemleri"_qs);
    QVERIFY(sub);
    QCOMPARE(chooserIds(sub), (QList<int> { 1, 2, 3 }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QVERIFY(sub->pressButton(u"Yeni fatura"_qs));
    // The invoice screen comes with a later area: the under-construction page, with the account preset.
    Route *doc = app.waitForTop([](Route *r) { return qobject_cast<YapimAsamasindaPage *>(r->content()); });
    QVERIFY(doc);
    QCOMPARE(doc->content()->property("bekleyenSayfa").toString(), u"FaturaEkle"_qs);
    QCOMPARE(doc->content()->property("bekleyenArgumanlar").toList(), (QVariantList { 0, 8, 1, 2 }));
    doc->pop();
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_qs).size() == loads + 1; }));

    QVERIFY(tapGridRow(page->table(), 3));
    menu = chooser(app);
    QVERIFY(menu->pressButton(u"İlişkili Belgeler"_qs));
    sub = app.waitForTitle(u"Karadeniz Fındık Kooperatifi - İlişkili Belgeler"_qs);
    QCOMPARE(chooserIds(sub), (QList<int> { 11, 12, 13, 1, 2 }));
    QTest::keyClick(sub, Qt::Key_Escape);
}

void TestCariListele::paymentSubMenuOpensVoucherForm()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    QVERIFY(tapGridRow(page->table(), 2));
    QVERIFY(chooser(app)->pressButton(u"Tahsilat - Ödeme"_qs));
    Route *sub = app.waitForTitle(u"Ege Tarım Ürünleri Ltd. Şti. - Tahsilat / Ödeme"_qs);
    QVERIFY(sub);
    QCOMPARE(chooserIds(sub), (QList<int> { 1, 5, 3, 7, 2, 6, 4, 8 }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QVERIFY(sub->pressButton(u"Borç Dekontu"_qs));
    Route *form = app.waitForTop([](Route *r) { return qobject_cast<CariHareketiEkle *>(r->content()); });
    QVERIFY(form);
    auto *voucher = qobject_cast<CariHareketiEkle *>(form->content());
    QCOMPARE(voucher->fisTur(), 1);
    QTRY_COMPARE(voucher->cariId(), std::optional<qint64>(2)); // preset once the account has loaded
    form->pop(); // closed without saving: the list still reloads
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_qs).size() == loads + 1; }));

    // A dismissed payment sub-menu reloads too.
    QVERIFY(tapGridRow(page->table(), 2));
    QVERIFY(chooser(app)->pressButton(u"Tahsilat - Ödeme"_qs));
    sub = app.waitForTitle(u"Ege Tarım Ürünleri Ltd. Şti. - Tahsilat / Ödeme"_qs);
    QTest::keyClick(sub, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_qs).size() == loads + 2; }));
}

void TestCariListele::relatedDocumentsDoNotReload()
{
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    const int loads = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QVERIFY(tapGridRow(page->table(), 1));
    QVERIFY(chooser(app)->pressButton(u"İlişkili Belgeler"_qs));
    Route *sub = app.waitForTitle(u"Anadolu Gıda Dağıtım A.Ş. - İlişkili Belgeler"_qs);
    QVERIFY(sub->pressButton(u"Kasa Fişleri"_qs));
    Route *list = app.waitForTop([](Route *r) { return qobject_cast<YapimAsamasindaPage *>(r->content()); });
    QVERIFY(list);
    QCOMPARE(list->content()->property("bekleyenArgumanlar").toList(), (QVariantList { -1, 1, u"Anadolu Gıda Dağıtım A.Ş."_qs }));
    list->pop();
    QTest::qWait(50);
    QCOMPARE(app.service().requests(u"/CariKart/CariListele"_qs).size(), loads);
}

void TestCariListele::deleteAccount_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("declined") << qint64(10) << false << QString();
    QTest::newRow("no movements") << qint64(10) << true << u"Cari kart silindi."_qs;
    QTest::newRow("with movements") << qint64(1) << true << u"Hareket gören cari silinemez."_qs;
}

void TestCariListele::deleteAccount()
{
    QFETCH(qint64, id);
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    AppFixture app({ .demoFirm = true });
    auto *page = new CariListele(1);
    app.showPage(page);
    QVERIFY(waitUntil([&] { return !page->cariler().isEmpty(); }));
    QVERIFY(tapGridRow(page->table(), id));
    QVERIFY(chooser(app)->pressButton(u"Çıkar"_qs));
    Route *ask = app.waitForTitle(u"Uyarı"_qs);
    QVERIFY(ask);
    QCOMPARE(ask->text(), u"Silinecektir. Onaylıyor musunuz?"_qs);
    const int loads = app.service().requests(u"/CariKart/CariListele"_qs).size();
    QVERIFY(app.press(confirm ? u"Evet"_qs : u"Hayır"_qs));
    if (!confirm) {
        QTest::qWait(50);
        QVERIFY(app.service().requests(u"/CariKart/CariSil"_qs).isEmpty());
        return;
    }
    Route *info = app.waitForTitle(u"Bilgi"_qs);
    QVERIFY(info);
    QCOMPARE(info->text(), message);
    QCOMPARE(QString::fromUtf8(app.service().lastRequest(u"/CariKart/CariSil"_qs).body), u"{\"id\":%1}"_qs.arg(id));
    QVERIFY(app.press(u"Tamam"_qs));
    QVERIFY(waitUntil([&] { return app.service().requests(u"/CariKart/CariListele"_qs).size() == loads + 1; }));
    const bool gone = message == u"Cari kart silindi."_qs;
    QCOMPARE(app.service().store().get(u"Cari"_qs, id).has_value(), !gone);
}

void TestCariListele::filterFieldBuilders()
{
    AppFixture app;
    const NwSecenekler options { { 0, u"Hayır"_qs }, { 1, u"Evet"_qs } };
    QList<int> changes;
    auto onChanged = [&](int v) { changes << v; };

    std::unique_ptr<NwFiltreKutusu> all(
        NwFiltreAlanlari::dropdown(u"Seç"_qs, nullptr, -1, IconGlyph(u"tune"_qs), onChanged, options));
    QCOMPARE(all->shownText(), u"Tümü"_qs);
    QVERIFY(!all->isChosen());
    QVERIFY(!all->clearButton());
    std::unique_ptr<NwFiltreKutusu> unknown(
        NwFiltreAlanlari::dropdown(u"Seç"_qs, nullptr, 7, IconGlyph(u"tune"_qs), onChanged, options));
    QCOMPARE(unknown->shownText(), u"Tümü"_qs);
    QVERIFY(unknown->isChosen());
    std::unique_ptr<NwFiltreKutusu> yes(
        NwFiltreAlanlari::dropdown(u"Seç"_qs, nullptr, 1, IconGlyph(u"tune"_qs), onChanged, options));
    QCOMPARE(yes->shownText(), u"Evet"_qs);
    // The close icon reports -1 and opens no sheet.
    const auto routesBefore = app.navigator().routes().size();
    yes->clearButton()->click();
    QCOMPARE(changes, QList<int> { -1 });
    QCOMPARE(app.navigator().routes().size(), routesBefore);

    // The sheet: "Tümü" first and marked for -1; a tap reports the entry's value.
    yes->click();
    Route *sheet = app.waitForTitle(u"Seç"_qs);
    QVERIFY(sheet);
    QList<NwSecenekSatiri *> rows = sheet->findChildren<NwSecenekSatiri *>();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0]->text(), u"Tümü"_qs);
    QVERIFY(rows[2]->isMarked());
    QVERIFY(!rows[0]->isMarked());
    rows[0]->click();
    QVERIFY(waitUntil([&] { return changes.size() == 2; }));
    QCOMPARE(changes.last(), -1);
    all->click();
    sheet = app.waitForTitle(u"Seç"_qs);
    QVERIFY(sheet->findChildren<NwSecenekSatiri *>()[0]->isMarked());
    QTest::keyClick(sheet, Qt::Key_Escape); // dismissed: nothing reported
    QTest::qWait(30);
    QCOMPARE(changes.size(), 2);

    int taps = 0, clears = 0;
    std::unique_ptr<NwFiltreKutusu> none(NwFiltreAlanlari::cariSecici([&] { ++taps; }, [&] { ++clears; }, QString()));
    QCOMPARE(none->shownText(), u"Tüm Cariler"_qs);
    QVERIFY(!none->isChosen());
    std::unique_ptr<NwFiltreKutusu> named(NwFiltreAlanlari::cariSecici([&] { ++taps; }, [&] { ++clears; }, u"Ege Tarım"_qs));
    QCOMPARE(named->shownText(), u"Ege Tarım"_qs);
    QVERIFY(named->isChosen());
    named->clearButton()->click();
    named->click();
    QCOMPARE(clears, 1);
    QCOMPARE(taps, 1);

    // Min is bound to the second controller, Maks to the first.
    NwTextController maks, min;
    std::unique_ptr<QWidget> range(NwFiltreAlanlari::tutarAraligi(&maks, &min));
    QTest::keyClicks(range->findChild<QWidget *>(u"tutarMin"_qs)->findChild<QLineEdit *>(), u"10"_qs);
    QTest::keyClicks(range->findChild<QWidget *>(u"tutarMaks"_qs)->findChild<QLineEdit *>(), u"99,5"_qs);
    QCOMPARE(min.text(), u"10"_qs);
    QCOMPARE(maks.text(), u"99,5"_qs);
}

QTEST_MAIN(TestCariListele)
#include "tst_cari_listele.moc"
