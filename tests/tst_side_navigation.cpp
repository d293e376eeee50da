/*
 * Tests the navigation tree, its filtering by permission, and the side menu drawn from it:
 * searching, opening and closing groups, collapsing and marking the selected page. Permissions
 * live in static state shared by the tests, so init() resets that state before a test or data row
 * runs. A test writes its refusals first and only then asks for the filtered tree or builds a
 * Panel. It then drives the menu with synthetic clicks and keys, and compares what the menu
 * reports with expected Turkish captions and page keys.
 */
#include "library/classes/static.h"
#include "library/components/drag.scrolling.h"
#include "library/widgets/nav.items.h"
#include "library/widgets/side.navigation.h"
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// Writes false for the given keys into one permission map, creating the map if it is absent or not
// an object. Keys already in the map and not named here keep their value, so several calls add up.
void refuse(const char *map, const QStringList &keys)
{
    // A reference to the live permissions, not a copy. The refusals last until init() resets the
    // static state for the next test.
    JsonObject &all = Static::yetkiler();
    if (!all.contains(map) || !all[map].is_object())
        all[map] = JsonObject();
    for (const QString &key : keys)
        if (!key.isEmpty())
            all[map].as_object()[json::fromQString(key)] = false;
}

QStringList labelsOf(const QList<SearchResult> &results)
{
    QStringList out;
    for (const SearchResult &r : results)
        out << r.label;
    return out;
}

// Returns a pointer into the list passed in, so that list must outlive the result and stay
// unchanged. It is nullptr when no group has the label, which is how a left-out group is detected.
const NavItem *groupNamed(const QList<NavItem> &items, const QString &label)
{
    for (const NavItem &g : items)
        if (g.label == label)
            return &g;
    return nullptr;
}

// A side menu in a window, recording the keys it hands on.
struct Panel {
    // The callback captures this and appends to chosen, so a Panel has to stay where it was built.
    // The window is the parent of nav and deletes it.
    explicit Panel(const QString &selected = u"dashboard"_s)
    {
        window.resize(300, 900);
        nav = new SideNavigation(
            selected, [this](const QString &key) { chosen << key; }, &window);
        // The window has no layout that would size the menu, so its height is set to the window's
        // by hand.
        nav->setFixedHeight(900);
        window.show();
        // Delivers the pending show and layout events, so that the widgets have their geometry
        // before a test clicks at their centres.
        QCoreApplication::processEvents();
    }
    QWidget window;
    SideNavigation *nav;
    QStringList chosen;
};

// Types the text key by key, letters outside Latin-1 included.
void typeText(QWidget *w, const QString &text)
{
    // The events carry key code 0 and the letter as text, and a line edit inserts that text.
    // sendEvent() delivers at once, so the text is complete on return. The loop goes by UTF-16
    // unit, which is enough for the Turkish letters used here.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void click(QWidget *w)
{
    // On a null widget this records a failure and leaves click() before the pointer is used. It
    // returns from this helper only, so the calling test goes on to its next line.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row, and init() comes before each run.
class TestSideNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void treeShape();
    void administratorSeesEverything();
    void permittedTree_data();
    void permittedTree();
    void restaurantKeys_data();
    void restaurantKeys();
    void search_data();
    void search();
    void searchCountsOnlyTheEntrysOwnKey();
    void choosingAResultOpensItAndClearsTheSearch();
    void clearingBringsTheTreeBackAsItWas();
    void collapse();
    void selectionMarks();
    void restaurantSubGroupsOpenApart();
    void tappingAnEntryHandsOnItsKey();
    void captions();
};

void TestSideNavigation::init()
{
    // The tests compare widths and look up tiles straight after a click, without waiting for a
    // transition to end.
    Navigator::setAnimationsEnabled(false);
    Static::resetToInitial();
}

void TestSideNavigation::treeShape()
{
    QCOMPARE(navItems().size(), 12);
    // The page keys and the search index are counted separately: a page added to the tree has to
    // appear in both, and the number here has to follow.
    const QStringList keys = navPageKeys();
    QCOMPARE(keys.size(), 78);
    QCOMPARE(SideNavigation::searchIndex().size(), 78);
    // A caption is typed as it reads: single blanks between words.
    for (const SearchResult &r : SideNavigation::searchIndex())
        QVERIFY2(r.label == r.label.simplified(), qPrintable(r.label));
    // Tells two kinds of entry apart: one with no children list is a plain page, one with a list
    // is a sub-group. A list that is present but empty is not allowed.
    for (const NavItem &g : navItems()) {
        QVERIFY(g.hasSubs());
        for (const SubNavItem &s : g.subs)
            QVERIFY(!s.children || !s.children->isEmpty());
    }
    // Breadcrumbs: the group, and for leaves the group and the sub-group.
    const SearchResult &ciro = *std::find_if(SideNavigation::searchIndex().begin(), SideNavigation::searchIndex().end(),
        [](const SearchResult &r) { return r.key == u"ciro_raporu"_s; });
    QCOMPARE(ciro.breadcrumb, u"Cari Yönetimi › Cari Raporları"_s);
    QCOMPARE(SideNavigation::searchIndex().first().breadcrumb, u"Anasayfa"_s);
}

void TestSideNavigation::administratorSeesEverything()
{
    // With nothing refused the full tree would be expected anyway, so all pages are refused first
    // to show that the administrator flag overrides them.
    refuse("SayfaYetkileri", navPageKeys());
    Static::setAdmin(true);
    const QList<NavItem> items = filtreliNavItems();
    // A mismatch here ends the test, so the indexes 0 to 11 used below exist in the filtered list.
    QCOMPARE(items.size(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(items[i].subs.size(), navItems()[i].subs.size());
}

// Refused pages and refused actions go into two different maps, and an entry can be hidden through
// either. The entries column lists the labels expected directly under the group, in order, without
// the leaves of sub-groups.
void TestSideNavigation::permittedTree_data()
{
    QTest::addColumn<QStringList>("pagesRefused");
    QTest::addColumn<QStringList>("actionsRefused");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("entries"); // empty: the group is left out

    const QStringList cafeAll { u"Satış İşlemleri"_s, u"Adisyonlar"_s, u"Paket Servis"_s, u"Raporlar"_s, u"Tanımlar"_s };
    const QStringList cafeNoSubs { u"Satış İşlemleri"_s, u"Adisyonlar"_s, u"Paket Servis"_s };
    const QStringList finans { u"Kasalar"_s, u"Kasa Fişleri"_s, u"Bankalar"_s, u"Banka Fişleri"_s, u"Çek ve Senetler"_s };
    QTest::newRow("nothing refused") << QStringList() << QStringList() << u"Cafe Res. Yönetimi"_s << cafeAll;
    QTest::newRow("sub-group key refused hides it, leaves allowed")
        << QStringList { u"cari_raporlari"_s } << QStringList() << u"Cari Yönetimi"_s
        << QStringList { u"Cari Kartlar"_s, u"Cari Hesap Fişleri"_s, u"Cari Hesap Hareketleri"_s };
    // Raporlar and Tanımlar disappear together, because both hang on the cafe_tanimlar permission.
    // This row takes it away through the action, the next one through the page.
    QTest::newRow("TanimlariGorebilsin false hides both restaurant sub-groups")
        << QStringList() << QStringList { u"TanimlariGorebilsin"_s } << u"Cafe Res. Yönetimi"_s << cafeNoSubs;
    QTest::newRow("cafe_tanimlar page refused likewise")
        << QStringList { u"cafe_tanimlar"_s } << QStringList() << u"Cafe Res. Yönetimi"_s << cafeNoSubs;
    // Five entries fall to four keys: two go by their pages, Paket Servis by its action, and the
    // two sub-groups together by TanimlariGorebilsin.
    QTest::newRow("all four restaurant keys refused: no group")
        << QStringList { u"cafe_satis_islemleri"_s, u"cafe_adisyonlar"_s }
        << QStringList { u"PaketServisGorebilsin"_s, u"TanimlariGorebilsin"_s } << u"Cafe Res. Yönetimi"_s << QStringList();
    // This sub-group has no key of its own, so its leaves decide. Four refused reports leave
    // finans_kasa_dokumu and the sub-group stays; the next row refuses that one too and the
    // sub-group goes.
    QTest::newRow("keyless sub-group shown with one leaf")
        << QStringList { u"finans_cek_senet_raporu"_s, u"finans_cek_senet_yaslandirma_raporu"_s,
               u"finans_genel_durum_raporu"_s, u"finans_banka_dokumu"_s }
        << QStringList() << u"Finans Yönetimi"_s << (finans + QStringList { u"Finans Raporları"_s });
    QTest::newRow("sub-group without leaves left out")
        << QStringList { u"finans_cek_senet_raporu"_s, u"finans_cek_senet_yaslandirma_raporu"_s,
               u"finans_genel_durum_raporu"_s, u"finans_banka_dokumu"_s, u"finans_kasa_dokumu"_s }
        << QStringList() << u"Finans Yönetimi"_s << finans;
    QTest::newRow("every entry refused: no group")
        << QStringList { u"uretim_receteleri"_s, u"uretim_emirleri"_s, u"uretim_raporlari"_s } << QStringList()
        << u"Üretim Yönetimi"_s << QStringList();
}

void TestSideNavigation::permittedTree()
{
    QFETCH(QStringList, pagesRefused);
    QFETCH(QStringList, actionsRefused);
    QFETCH(QString, group);
    QFETCH(QStringList, entries);
    refuse("SayfaYetkileri", pagesRefused);
    refuse("IslemYetkileri", actionsRefused);

    // Filtered after the refusals are in place. The list is kept in a local because g points into
    // it.
    const QList<NavItem> items = filtreliNavItems();
    const NavItem *g = groupNamed(items, group);
    if (entries.isEmpty()) {
        QVERIFY(!g);
        // Exactly one of the 12 groups may be missing; a refusal must not take another group with
        // it.
        QCOMPARE(items.size(), 11);
        return;
    }
    QVERIFY(g);
    QStringList shown;
    for (const SubNavItem &s : g->subs)
        shown << s.label;
    QCOMPARE(shown, entries);
    // The side menu draws the same tree.
    Panel panel;
    QVERIFY(panel.nav->items().size() == items.size());
    QCOMPARE(navItems().size(), 12); // the tree itself is never changed
}

void TestSideNavigation::restaurantKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("action");
    QTest::newRow("satış") << u"cafe_satis_islemleri"_s << u"CafeAlakartGorebilsin"_s;
    QTest::newRow("adisyon") << u"cafe_adisyonlar"_s << u"AdisyonlariGorebilsin"_s;
    QTest::newRow("paket") << u"cafe_paket_servis"_s << u"PaketServisGorebilsin"_s;
    QTest::newRow("tanımlar") << u"cafe_tanimlar"_s << u"TanimlariGorebilsin"_s;
}

// Each of these page keys also needs an action permission. The key is checked as allowed before
// the refusal, so that the later false can only come from the action.
void TestSideNavigation::restaurantKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, action);
    QVERIFY(yetkiVar(key));
    refuse("IslemYetkileri", { action });
    QVERIFY(!yetkiVar(key));
    QVERIFY(yetkiVar(u"cari"_s)); // other keys do not need it
    Static::setAdmin(true); // an administrator holds every action
    QVERIFY(yetkiVar(key));
    // An entry without a key asks for no permission.
    QVERIFY(yetkiVar(std::nullopt));
}

void TestSideNavigation::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("breadcrumbs");
    const QStringList cariRaporlari { u"Borçlu Hesaplar"_s, u"Alacaklı Hesaplar"_s, u"Ciro Raporu"_s, u"Cari Hesap Özeti"_s };
    const QString crumb = u"Cari Yönetimi › Cari Raporları"_s;
    QTest::newRow("capitals with blanks") << u"  FATURA "_s << QStringList { u"Satış Faturaları"_s, u"Satınalma Faturaları"_s }
                                          << QStringList { u"Satış İşlemleri"_s, u"Satınalma İşlemleri"_s };
    // None of the four labels contains the typed text. They are found because their breadcrumb
    // ends in "Cari Raporları".
    QTest::newRow("through the breadcrumb") << u"cari raporları"_s << cariRaporlari
                                            << QStringList { crumb, crumb, crumb, crumb };
    // The labels hold a capital İ and the typed word a small i; the next row types the capital.
    // Both spellings have to meet in the same lower-case form.
    QTest::newRow("irsaliye") << u"irsaliye"_s << QStringList { u"Satış İrsaliyeleri"_s, u"Satınalma İrsaliyeleri"_s }
                              << QStringList { u"Satış İşlemleri"_s, u"Satınalma İşlemleri"_s };
    QTest::newRow("dotted capital İ lowers to i")
        << u"İRSALİYE"_s << QStringList { u"Satış İrsaliyeleri"_s, u"Satınalma İrsaliyeleri"_s }
        << QStringList { u"Satış İşlemleri"_s, u"Satınalma İşlemleri"_s };
    QTest::newRow("an entry's whole name") << u"aylara göre karlılık"_s << QStringList { u"Aylara Göre Karlılık"_s }
                                           << QStringList { u"Stok Yönetimi › Stok Raporları"_s };
    QTest::newRow("dotless ı finds nothing") << u"ırsaliye"_s << QStringList() << QStringList();
    QTest::newRow("capital I is not ı") << u"CARİ RAPORLARI"_s << QStringList() << QStringList();
    QTest::newRow("blanks only: no search") << u"   "_s << QStringList() << QStringList();
}

// Compares the result list and the tiles drawn from it separately, both in order, so a right list
// drawn wrongly also fails.
void TestSideNavigation::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, breadcrumbs);
    Panel panel;
    typeText(panel.nav->searchBox(), typed);
    // The box keeps the text as typed, outer blanks included; ignoring them is a matter for the
    // search alone.
    QCOMPARE(panel.nav->searchBox()->text(), typed);
    QCOMPARE(labelsOf(panel.nav->searchResults()), labels);
    QStringList shownLabels, shownCrumbs;
    for (NavTile *t : panel.nav->resultTiles()) {
        shownLabels << t->label();
        shownCrumbs << t->breadcrumb();
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownCrumbs, breadcrumbs);
    // Blank text counts as no search: the tree stays and no message shows. For "ırsaliye" blank is
    // false and labels is empty, so the message shows and the tree is gone.
    const bool blank = typed.trimmed().isEmpty();
    QCOMPARE(panel.nav->showsNoResults(), !blank && labels.isEmpty());
    QCOMPARE(panel.nav->treeTiles().isEmpty(), !blank);
}

void TestSideNavigation::searchCountsOnlyTheEntrysOwnKey()
{
    refuse("SayfaYetkileri", { u"cari_raporlari"_s, u"borclu_cari_hesaplar"_s });
    Panel panel;
    // The group is opened first. Tiles inside a closed group are not found either, so without this
    // click the next check would pass for the wrong reason.
    click(panel.nav->tileFor(u"Cari Yönetimi"_s));
    QVERIFY(!panel.nav->tileFor(u"Cari Raporları"_s));
    panel.nav->searchBox()->setText(u"rapor"_s);
    const QStringList found = labelsOf(panel.nav->searchResults());
    // The refused sub-group hides this page in the tree, yet the search still offers it, since its
    // own key is allowed.
    QVERIFY(found.contains(u"Ciro Raporu"_s));
    // Its breadcrumb contains "Raporları" and would match "rapor"; it is missing because its own
    // key is refused.
    QVERIFY(!found.contains(u"Borçlu Hesaplar"_s));
}

void TestSideNavigation::choosingAResultOpensItAndClearsTheSearch()
{
    Panel panel;
    // Gives the box the focus that choosing a result has to take away again.
    panel.nav->searchBox()->setFocus();
    QTest::keyClicks(panel.nav->searchBox(), u"ciro"_s);
    QCOMPARE(panel.nav->resultTiles().size(), 1);
    click(panel.nav->resultTiles().first());
    QCOMPARE(panel.chosen, QStringList { u"ciro_raporu"_s });
    QCOMPARE(panel.nav->searchBox()->text(), QString());
    QCOMPARE(panel.nav->query(), QString());
    QVERIFY(!panel.nav->searchBox()->hasFocus());
    QVERIFY(!panel.nav->treeTiles().isEmpty());
}

void TestSideNavigation::clearingBringsTheTreeBackAsItWas()
{
    Panel panel;
    click(panel.nav->tileFor(u"Stok Yönetimi"_s));
    click(panel.nav->tileFor(u"Stok Raporları"_s));
    // Copies taken before the search, to compare with the state after clearing.
    const QSet<int> groups = panel.nav->expandedGroups();
    const QSet<QString> subs = panel.nav->expandedSubs();
    QCOMPARE(groups, QSet<int> { 2 });
    // An open sub-group is recorded as the zero-based index of its group, an underscore and its
    // label; Stok Yönetimi is the third group, hence 2.
    QCOMPARE(subs, QSet<QString> { u"2_Stok Raporları"_s });

    QTest::keyClicks(panel.nav->searchBox(), u"qqq"_s);
    QVERIFY(panel.nav->showsNoResults());
    const auto actions = panel.nav->searchBox()->actions();
    // The clear button is found as the last action of the box, so an action added behind it would
    // break this lookup.
    QAction *clear = actions.last();
    QVERIFY(clear->isVisible());
    clear->trigger();
    QCOMPARE(panel.nav->searchBox()->text(), QString());
    QVERIFY(!panel.nav->showsNoResults());
    QCOMPARE(panel.nav->expandedGroups(), groups);
    QCOMPARE(panel.nav->expandedSubs(), subs);
    // A leaf inside the reopened sub-group: the open state is not just remembered but drawn again.
    QVERIFY(panel.nav->tileFor(u"Envanter Raporu"_s));
}

void TestSideNavigation::collapse()
{
    Panel panel;
    QCOMPARE(panel.nav->width(), SideNavigation::expandedWidth);
    // Collapsing hides the search box, so it must also drop the search; otherwise a filter would
    // stay on with nothing to show it.
    panel.nav->searchBox()->setText(u"stok"_s);
    panel.nav->toggleCollapse();
    QVERIFY(panel.nav->isCollapsed());
    QCOMPARE(panel.nav->query(), QString());
    QCOMPARE(panel.nav->searchBox()->text(), QString());
    QVERIFY(!panel.nav->searchBox()->isVisible());
    QCOMPARE(panel.nav->width(), SideNavigation::collapsedWidth);
    QCOMPARE(panel.nav->collapsedIcons().size(), 12);
    QCOMPARE(panel.nav->collapsedIcons()[2]->toolTip(), u"Stok Yönetimi"_s);

    // The third group's icon: the panel expands, and a quarter second later the group opens.
    click(panel.nav->collapsedIcons()[2]);
    QVERIFY(!panel.nav->isCollapsed());
    QCOMPARE(panel.nav->width(), SideNavigation::expandedWidth);
    // The panel has expanded already, but the group opens with a delay, so this polls instead of
    // checking once.
    QVERIFY(waitUntil([&] { return panel.nav->expandedGroups().contains(2); }));
    QVERIFY(panel.nav->tileFor(u"Stoklar"_s));
    // Tapping it again in the expanded panel closes it.
    click(panel.nav->tileFor(u"Stok Yönetimi"_s));
    QVERIFY(!panel.nav->expandedGroups().contains(2));
    QVERIFY(!panel.nav->tileFor(u"Stoklar"_s));
}

void TestSideNavigation::selectionMarks()
{
    Panel panel(u"ciro_raporu"_s);
    click(panel.nav->tileFor(u"Cari Yönetimi"_s));
    click(panel.nav->tileFor(u"Cari Raporları"_s));
    NavTile *group = panel.nav->tileFor(u"Cari Yönetimi"_s);
    NavTile *sub = panel.nav->tileFor(u"Cari Raporları"_s);
    NavTile *ciro = panel.nav->tileFor(u"Ciro Raporu"_s);
    // The selected page marks its group and sub-group as holding the selection, which is a
    // different state from being selected themselves.
    QVERIFY(group->isChildSelected() && !group->isSelected());
    QVERIFY(sub->isChildSelected() && !sub->isSelected());
    QVERIFY(ciro->isSelected());
    QVERIFY(!panel.nav->tileFor(u"Stok Yönetimi"_s)->isChildSelected());
    panel.nav->toggleCollapse();
    QVERIFY(panel.nav->collapsedIcons()[1]->property("highlighted").toBool());
    QVERIFY(!panel.nav->collapsedIcons()[0]->property("highlighted").toBool());

    // With no tab open the home screen reports "dashboard": the "Anasayfa" entry is selected.
    panel.nav->toggleCollapse();
    panel.nav->setSelectedKey(u"dashboard"_s);
    // This pointer was fetched before the panel was collapsed and expanded, so the tile has to
    // survive both, as well as the change of selection.
    QVERIFY(!ciro->isSelected());
    click(panel.nav->tileFor(u"Anasayfa"_s));
    // Once open, the group and its entry carry the same label and tileFor() cannot tell them
    // apart. They are taken by position: the group first, its entry next.
    const QList<NavTile *> tiles = panel.nav->treeTiles();
    QCOMPARE(tiles[0]->label(), u"Anasayfa"_s);
    QCOMPARE(tiles[1]->label(), u"Anasayfa"_s);
    QVERIFY(tiles[0]->isChildSelected());
    QVERIFY(tiles[1]->isSelected());
}

// The two restaurant sub-groups share a permission but must open and close independently, which is
// why their open state is kept by label.
void TestSideNavigation::restaurantSubGroupsOpenApart()
{
    Panel panel;
    click(panel.nav->tileFor(u"Cafe Res. Yönetimi"_s));
    click(panel.nav->tileFor(u"Raporlar"_s));
    QCOMPARE(panel.nav->expandedSubs(), QSet<QString> { u"9_Raporlar"_s });
    QVERIFY(panel.nav->tileFor(u"Gün Sonu Raporu"_s));
    QVERIFY(!panel.nav->tileFor(u"Yazıcı Tanımları"_s));
    click(panel.nav->tileFor(u"Tanımlar"_s));
    // The second tap closes Raporlar while Tanımlar, opened in between, stays open.
    click(panel.nav->tileFor(u"Raporlar"_s));
    QCOMPARE(panel.nav->expandedSubs(), QSet<QString> { u"9_Tanımlar"_s });
    QVERIFY(!panel.nav->tileFor(u"Gün Sonu Raporu"_s));
    QVERIFY(panel.nav->tileFor(u"Yazıcı Tanımları"_s));
}

void TestSideNavigation::tappingAnEntryHandsOnItsKey()
{
    Panel panel;
    click(panel.nav->tileFor(u"Ayarlar"_s));
    click(panel.nav->tileFor(u"Excel Aktarım İşlemleri"_s));
    click(panel.nav->tileFor(u"Cari Hesap Fiş Aktarım"_s));
    // The restaurant group has an entry with this same label, but that group is closed here, so
    // the label finds the top-level group.
    click(panel.nav->tileFor(u"Satış İşlemleri"_s)); // a group: opens, hands on nothing
    click(panel.nav->tileFor(u"Hızlı Satış"_s));
    QCOMPARE(panel.chosen, (QStringList { u"cari_hesap_fis_aktarim"_s, u"hizli_satis"_s }));
    // The menu scrolls by dragging; the taps above went through it.
    const auto scrolls = panel.nav->findChildren<QScrollArea *>();
    // Without a scroll area the loop below would check nothing and still pass.
    QVERIFY(!scrolls.isEmpty());
    for (const QScrollArea *scroll : scrolls)
        QVERIFY(DragScrolling::enabled(scroll));
    // Choosing a page opens or closes no group.
    QCOMPARE(panel.nav->expandedGroups(), (QSet<int> { 11, 4 }));
}

// The search hint, the no-result text and the tooltip of the visible collapse button.
void TestSideNavigation::captions()
{
    Panel panel;
    QCOMPARE(panel.nav->searchBox()->placeholderText(), u"Menüde ara..."_s);
    // The menu can hold several toggles, so the tooltip is read from the one shown in the current
    // state. If none is shown the result is an empty string, which fails the comparison.
    const auto visibleToggleTip = [&] {
        for (CollapseToggle *t : panel.nav->findChildren<CollapseToggle *>())
            if (t->isVisibleTo(panel.nav))
                return t->toolTip();
        return QString();
    };
    QCOMPARE(visibleToggleTip(), u"Menüyü daralt"_s);

    typeText(panel.nav->searchBox(), u"qqq"_s);
    QVERIFY(panel.nav->showsNoResults());
    auto *none = panel.nav->findChild<QLabel *>(u"noResults"_s);
    QVERIFY(none);
    QCOMPARE(none->text(), u"Sonuç bulunamadı"_s);

    panel.nav->toggleCollapse();
    QCOMPARE(visibleToggleTip(), u"Menüyü genişlet"_s);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSideNavigation)
#include "tst_side_navigation.moc"
