/*
 * Drives the home screen as a user would, through the menu, tab chips, header buttons and dialogs,
 * and checks tabs, pages, permissions and the navigator's routes. Most cases build a Workspace,
 * which sets permissions, lays a sign-in screen beneath and pushes a HomeScreen whose pages are
 * small probes. A probe sends one request as it is made, so counting requests per key shows how
 * often a page was built. A tab's counter goes up on a restart but not on a mere switch, and
 * together with the key it forms the page identity, such as "cari_1". Permissions live in shared
 * static state and must be set before the home screen is made, because its start tab depends on
 * them. The last cases use the real page table instead of the probes.
 */
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/static.h"
#include "library/components/page/forwarding.page.h"
#include "library/components/page/theme.h"
#include "library/services/session.h"
#include "library/components/yapim.asamasinda.page.h"
#include "library/widgets/header.bar.h"
#include "library/widgets/nav.items.h"
#include "library/widgets/side.navigation.h"
#include "library/services/page.registry.h"
#include "pages/anasayfa/build.page.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "pages/dashboard/dashboard.page.h"
#include "platform/window.system.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// One path serves all probe pages; the key in the request body tells which page asked.
const QString kLoadPath = u"/Deneme/SayfaYukle"_s;

// A page that loads from the service when it is made, as every list page does.
class ProbePage : public QWidget {
public:
    // The key must be stored before load() runs: a QCoro task starts at once and reads m_key
    // inside this constructor. The object name lets tests find and count probes without a
    // meta-object.
    explicit ProbePage(const QString &key)
        : m_key(key)
        , m_edit(new QLineEdit(this))
    {
        setObjectName(u"probe_"_s + key);
        load();
    }
    QLineEdit *edit() const { return m_edit; }

private:
    // The returned task is dropped, and the coroutine goes on by itself. Nothing after the
    // co_await touches the page, so one deleted during its load is not used when the reply
    // arrives.
    QCoro::Task<void> load()
    {
        JsonObject body;
        body["key"] = json::fromQString(m_key);
        HttpArgs args;
        args.body = body;
        args.showLoading = false;
        args.uyariVer = false; // a load cut off when the test ends shows nothing
        co_await PimHttp::instance().httpRequest(kLoadPath, args);
    }
    QString m_key;
    QLineEdit *m_edit;
};

QWidget *probeFactory(const QString &key)
{
    return new ProbePage(key);
}

// "hizli_satis" as the program has it: an entry page that pushes its screen over the workspace.
QWidget *forwardingFactory(const QString &key)
{
    if (key != u"hizli_satis"_s)
        return probeFactory(key);
    // The page gets a function that makes the screen, not the screen itself. The object name on
    // the label is how a test recognises the pushed route.
    return new ForwardingPage([] {
        auto *screen = new QLabel(u"satış ekranı"_s);
        screen->setObjectName(u"pushedScreen"_s);
        return screen;
    });
}

// Marks keys as refused in one section of the shared permissions. Keys that are not named stay as
// they are, and an empty list leaves at most an empty section behind.
void refuse(const char *map, const QStringList &keys)
{
    JsonObject &all = Static::yetkiler();
    // as_object() needs the value to be an object, so a missing section or one of another type is
    // replaced first.
    if (!all.contains(map) || !all[map].is_object())
        all[map] = JsonObject();
    for (const QString &key : keys)
        all[map].as_object()[json::fromQString(key)] = false;
}

// The counterpart of refuse() for flags that restrict by being true; it writes to the section
// "IslemYetkileri" only.
void setFlag(const QString &key)
{
    JsonObject &all = Static::yetkiler();
    if (!all.contains("IslemYetkileri") || !all["IslemYetkileri"].is_object())
        all["IslemYetkileri"] = JsonObject();
    all["IslemYetkileri"].as_object()[json::fromQString(key)] = true;
}

// The keys in tab order, so one comparison checks which tabs are open, their order and that none
// is doubled.
QStringList keysOf(const HomeScreen &home)
{
    QStringList out;
    for (const HomeScreen::Tab &t : home.tabs())
        out << t.key;
    return out;
}

// Read from the chip widgets and not from tabs(), so a strip that falls behind the tab list is
// noticed.
QStringList chipTitles(const HomeScreen &home)
{
    QStringList out;
    for (TabChip *c : home.tabBar()->chips())
        out << c->title();
    return out;
}

// A negative x means the middle of the widget: 100 by 40 is clicked at (50, 20). A null widget
// fails the test, but QVERIFY returns from this helper only, so the calling test goes on to its
// next line.
void click(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? QPoint(w->width() / 2, w->height() / 2) : at);
}

// The workspace over a stand-in sign-in screen, loading its pages from the stand-in.
struct Workspace {
    // The order matters. Permissions come before the HomeScreen because it picks its start tab as
    // it is made, and the service's answer comes before it because the first page loads at once.
    // The sign-in screen is shown first so that leaving the workspace has something to return to.
    explicit Workspace(QSize size = QSize(1440, 900), bool admin = true, std::function<void()> permissions = {},
        HomeScreen::PageFactory factory = probeFactory)
        : app({ .windowSize = size })
    {
        Static::setAdmin(admin);
        // Calling an empty std::function throws, so the default is skipped.
        if (permissions)
            permissions();
        JsonObject ok;
        ok["resultCode"] = 1;
        ok["resultObject"] = JsonArray();
        app.service().answer(kLoadPath, ok);
        signIn = new QLabel(u"giriş"_s);
        app.showPage(signIn);
        home = new HomeScreen(std::move(factory));
        route = app.navigator().push(new Route(Route::Kind::Page, home));
        // Lets pending show and layout events run, so sizes and visibility are settled before the
        // first check.
        QCoreApplication::processEvents();
    }
    // Requests the stand-in received for the page of a key.
    int loads(const QString &key)
    {
        int n = 0;
        for (const servis::Request &r : app.service().requests(kLoadPath))
            if (json::stringOr(r.json(), "key", QString()) == key)
                ++n;
        return n;
    }
    // Waiting for the count alone would stop too early to see a surplus load. With count 1 and a
    // page that loads twice, the first check may pass at 1, but the second, 30 ms later, finds 2
    // and fails.
    bool waitLoads(const QString &key, int count)
    {
        return waitUntil([&] { return loads(key) == count; }) && (QTest::qWait(30), loads(key) == count);
    }
    // Null when no page is active or the active one is not a probe. ProbePage has no Q_OBJECT, so
    // qobject_cast cannot be used here.
    ProbePage *page() const { return dynamic_cast<ProbePage *>(home->activePage()); }

    // Declared first, so it is made before the pointers below and outlives them. Those are
    // QPointers, which turn null when their widget is deleted; the sign-out test relies on that.
    AppFixture app;
    QPointer<QLabel> signIn;
    QPointer<HomeScreen> home;
    QPointer<Route> route;
};

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingAgainRestarts();
    void choosingTheActivePageInTheMenuRestartsIt();
    void switchingTabsMakesPagesAnew();
    void closeTab_data();
    void closeTab();
    void closingTheOnlyTab();
    void closingAPushedScreenReturns_data();
    void closingAPushedScreenReturns();
    void startTabs_data();
    void startTabs();
    void startTabOnASubMenuKey();
    void tabTitles();
    void narrowLayout();
    void activeTabInView();
    void widthThresholds_data();
    void widthThresholds();
    void refreshActiveTab();
    void refusedKeyOpensNothing_data();
    void refusedKeyOpensNothing();
    void quickButtonsOpenTheirPages();
    void signOut_data();
    void signOut();
    void profileFace();
    void profilePopupWithoutCompositor_data();
    void profilePopupWithoutCompositor();
    void exitDialog_data();
    void exitDialog();
    void buildPageKeys();
    void buildPageRows_data();
    void buildPageRows();
};

// Opening a key that already has a tab adds no tab: it selects that tab, raises its counter from 0
// to 1 and builds its page again, while the other tabs keep their counters.
void TestHomeScreen::openingAgainRestarts()
{
    Workspace w;
    QVERIFY(w.waitLoads(u"dashboard"_s, 1));
    w.home->onKeySelected(u"cari"_s);
    w.home->onKeySelected(u"stoklar"_s);
    // Held by a QPointer to see the deletion, which may come a few events after the switch.
    QPointer<QWidget> stoklarPage = w.home->activePage();
    w.home->onKeySelected(u"cari"_s);
    QCOMPARE(keysOf(*w.home), (QStringList { u"dashboard"_s, u"cari"_s, u"stoklar"_s }));
    QCOMPARE(w.home->activeIndex(), 1);
    QCOMPARE(w.home->tabs()[1].counter, 1);
    QCOMPARE(w.home->tabs()[2].counter, 0);
    QCOMPARE(w.home->activePageIdentity(), u"cari_1"_s);
    QCOMPARE(chipTitles(*w.home), (QStringList { u"Dashboard"_s, u"Cari Kartlar"_s, u"Stoklar"_s }));
    QVERIFY(w.home->tabBar()->chips()[1]->isActive());
    // Only the active tab's page exists.
    QVERIFY(waitUntil([&] { return !stoklarPage; }));
    int pages = 0;
    for (QWidget *child : w.home->findChildren<QWidget *>())
        pages += child->objectName().startsWith(u"probe_"_s) ? 1 : 0;
    QCOMPARE(pages, 1);
    // Two loads for "cari", from its opening and its restart; "stoklar" was opened once and never
    // shown again.
    QVERIFY(w.waitLoads(u"cari"_s, 2));
    QVERIFY(w.waitLoads(u"stoklar"_s, 1));
    QCOMPARE(w.home->sideNavigation()->selectedKey(), u"cari"_s);
}

void TestHomeScreen::choosingTheActivePageInTheMenuRestartsIt()
{
    Workspace w;
    SideNavigation *nav = w.home->sideNavigation();
    QVERIFY(nav);
    // The group tile is clicked first to unfold it, so that the page's own tile can be clicked
    // next.
    click(nav->tileFor(u"Cari Yönetimi"_s));
    click(nav->tileFor(u"Cari Kartlar"_s));
    // The first load is waited for, so the count of 2 further down can only come from the second
    // choice.
    QVERIFY(w.waitLoads(u"cari"_s, 1));
    ProbePage *first = w.page();
    click(nav->tileFor(u"Cari Kartlar"_s));
    QCOMPARE(w.home->tabs().size(), 2);
    QCOMPARE(w.home->activePageIdentity(), u"cari_1"_s);
    QVERIFY(w.page() != first);
    QVERIFY(w.waitLoads(u"cari"_s, 2));
    QVERIFY(nav->tileFor(u"Cari Kartlar"_s)->isSelected());
}

void TestHomeScreen::switchingTabsMakesPagesAnew()
{
    Workspace w;
    w.home->onKeySelected(u"cari"_s);
    // Text typed but not saved marks this page; it is gone after the return, which shows that the
    // page was built anew even though its identity is still "cari_0".
    QTest::keyClicks(w.page()->edit(), u"kaydedilmedi"_s);
    w.home->onKeySelected(u"stoklar"_s);
    click(w.home->tabBar()->chips()[1]); // back to "cari"
    QCOMPARE(w.home->activeIndex(), 1);
    QCOMPARE(w.home->tabs()[1].counter, 0); // selecting changes no counter
    QCOMPARE(w.home->activePageIdentity(), u"cari_0"_s);
    QCOMPARE(w.page()->edit()->text(), QString());
    QVERIFY(w.waitLoads(u"cari"_s, 2));
    QVERIFY(w.waitLoads(u"stoklar"_s, 1));
}

// Active and close are positions in dashboard, cari, stoklar. In each row the tab active
// afterwards is the one now at the closed position, or the last one if that position is gone:
// closing 0 leaves cari at 0, closing 2 of three falls back to 1, also cari.
void TestHomeScreen::closeTab_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("close");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("nowActive");
    const QStringList abc { u"dashboard"_s, u"cari"_s, u"stoklar"_s };
    QTest::newRow("C active, close A: B") << 2 << 0 << QStringList { u"cari"_s, u"stoklar"_s } << u"cari"_s;
    QTest::newRow("A active, close C: B (the last)") << 0 << 2 << QStringList { u"dashboard"_s, u"cari"_s } << u"cari"_s;
    QTest::newRow("A active, close A: B") << 0 << 0 << QStringList { u"cari"_s, u"stoklar"_s } << u"cari"_s;
    QTest::newRow("B active, close B: C") << 1 << 1 << QStringList { u"dashboard"_s, u"stoklar"_s } << u"stoklar"_s;
    QTest::newRow("C active, close B: C stays") << 2 << 1 << QStringList { u"dashboard"_s, u"stoklar"_s } << u"stoklar"_s;
}

void TestHomeScreen::closeTab()
{
    QFETCH(int, active);
    QFETCH(int, close);
    QFETCH(QStringList, left);
    QFETCH(QString, nowActive);
    Workspace w;
    w.home->onKeySelected(u"cari"_s);
    w.home->onKeySelected(u"stoklar"_s);
    w.home->selectTab(active);
    const QString before = w.home->activePageIdentity();
    TabChip *chip = w.home->tabBar()->chips()[close];
    // Aimed at the close mark inside the chip; a click in the middle of the chip would select the
    // tab instead.
    click(chip, chip->closeRect().center());
    QCOMPARE(keysOf(*w.home), left);
    QCOMPARE(w.home->activeKey(), nowActive);
    // The suffix stays 0, as closing a tab restarts no other.
    QCOMPARE(w.home->activePageIdentity(), nowActive + u"_0"_s);
    QCOMPARE(w.page()->objectName(), u"probe_"_s + nowActive);
    QCOMPARE(chipTitles(*w.home).size(), left.size());
    // Holds only for the row where stoklar is active and cari is closed: "stoklar_0" before and
    // after, so a second load would mean a needless rebuild.
    if (before == w.home->activePageIdentity())
        QVERIFY(w.waitLoads(nowActive, 1)); // the shown page stays as it was
}

void TestHomeScreen::closingTheOnlyTab()
{
    Workspace w;
    TabChip *chip = w.home->tabBar()->chips().first();
    click(chip, chip->closeRect().center());
    QVERIFY(w.home->tabs().isEmpty());
    // The index reads 0 even with no tab open, and the key falls back to "dashboard", so neither
    // proves that a tab exists; tabs() has to be asked.
    QCOMPARE(w.home->activeIndex(), 0);
    QVERIFY(!w.home->activePage());
    QCOMPARE(w.home->activeKey(), u"dashboard"_s);
    // The menu shows "Anasayfa" selected; choosing it opens a tab titled by the menu.
    SideNavigation *nav = w.home->sideNavigation();
    click(nav->tileFor(u"Anasayfa"_s));
    // Taken by position, as the second tile of the tree, after the click on "Anasayfa" above.
    NavTile *entry = nav->treeTiles()[1];
    QVERIFY(entry->isSelected());
    click(entry);
    // The start tab was titled "Dashboard"; the same key opened from the menu takes the menu's
    // wording.
    QCOMPARE(chipTitles(*w.home), QStringList { u"Anasayfa"_s });
    QVERIFY(w.waitLoads(u"dashboard"_s, 2));
}

// The keys are opened in the given order, and each row ends with "hizli_satis", whose pushed
// screen is then closed. No tab for it may be left over.
void TestHomeScreen::closingAPushedScreenReturns_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("tabsAfter");
    QTest::addColumn<QString>("activeAfter");
    QTest::newRow("back to the page open before") << QStringList { u"cari"_s, u"stoklar"_s, u"hizli_satis"_s }
                                                  << QStringList { u"dashboard"_s, u"cari"_s, u"stoklar"_s } << u"stoklar"_s;
    // The page to return to is the one last active, cari, and not the last tab in the strip,
    // stoklar.
    QTest::newRow("an earlier tab chosen before") << QStringList { u"cari"_s, u"stoklar"_s, u"cari"_s, u"hizli_satis"_s }
                                                  << QStringList { u"dashboard"_s, u"cari"_s, u"stoklar"_s } << u"cari"_s;
    QTest::newRow("opened between tabs") << QStringList { u"hizli_satis"_s, u"cari"_s, u"hizli_satis"_s }
                                         << QStringList { u"dashboard"_s, u"cari"_s } << u"cari"_s;
}

// Closing the screen an entry page pushed ("KAPAT" of the retail screen, the back arrow of the tables) shows
// the page that was open before, not an empty work area.
void TestHomeScreen::closingAPushedScreenReturns()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, tabsAfter);
    QFETCH(QString, activeAfter);
    Workspace w(QSize(1440, 900), true, {}, forwardingFactory);
    // Waits until the top route holds the label named "pushedScreen"; a null result means that it
    // never came.
    const auto pushedScreen
        = [&] { return w.app.waitForTop([](Route *r) { return r->findChild<QLabel *>(u"pushedScreen"_s) != nullptr; }); };
    for (const QString &key : opened) {
        w.home->onKeySelected(key);
        if (key == u"hizli_satis"_s && key != opened.last()) {
            Route *screen = pushedScreen();
            QVERIFY(screen);
            w.app.navigator().pop(screen);
            QTRY_VERIFY(w.app.top() == w.route.data());
        }
    }
    Route *screen = pushedScreen();
    QVERIFY(screen);
    w.app.navigator().pop(screen);
    // Retried, because the home screen may react to the pop only after further events.
    QTRY_COMPARE(w.home->activeKey(), activeAfter);
    QCOMPARE(keysOf(*w.home), tabsAfter);
    // A leftover entry page would give null here, since it is not a probe.
    QVERIFY(w.page());
    QCOMPARE(w.home->sideNavigation()->selectedKey(), activeAfter);
}

// The rows fix the order in which the start tab is picked: the retail flag, the restaurant flag,
// the dashboard if permitted, the first permitted page of the schema, and the dashboard once more
// when nothing is permitted. An administrator passes page refusals but not the flags.
void TestHomeScreen::startTabs_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("pagesRefused");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    const QString hizli = u"SadeceHizliSatisAcilsin"_s;
    const QString cafe = u"SadeceCafeMasaAcilsin"_s;
    QTest::newRow("dashboard") << false << QStringList() << QStringList() << u"dashboard"_s << u"Dashboard"_s;
    // The restaurant flag is set first on purpose: retail wins by rank, not by the order of
    // setting.
    QTest::newRow("both flags: retail") << false << QStringList { cafe, hizli } << QStringList() << u"hizli_satis"_s
                                        << u"Hızlı Satış"_s;
    QTest::newRow("restaurant flag") << false << QStringList { cafe } << QStringList() << u"cafe_satis_islemleri"_s
                                     << u"Alakart Satış"_s;
    QTest::newRow("flags apply to an administrator")
        << true << QStringList { hizli } << QStringList() << u"hizli_satis"_s << u"Hızlı Satış"_s;
    QTest::newRow("administrator passes the dashboard")
        << true << QStringList() << QStringList { u"dashboard"_s } << u"dashboard"_s << u"Dashboard"_s;
    QTest::newRow("first permitted schema entry")
        << false << QStringList() << QStringList { u"dashboard"_s } << u"cari"_s << u"Cari Kartlar"_s;
    // Gathered from the schema itself, so that "nothing permitted" stays true when pages are added
    // to it.
    QStringList all;
    for (const YetkiGrubu &g : yetkiSemasi)
        if (g.sayfaMi())
            for (const YetkiTanim &t : g.tanimlar)
                all << t.yetkiAnahtari;
    // The dashboard opens although it is refused, and the title "Anasayfa" tells this fallback
    // from the regular "Dashboard" start.
    QTest::newRow("nothing permitted") << false << QStringList() << all << u"dashboard"_s << u"Anasayfa"_s;
}

void TestHomeScreen::startTabs()
{
    QFETCH(bool, admin);
    QFETCH(QStringList, flags);
    QFETCH(QStringList, pagesRefused);
    QFETCH(QString, key);
    QFETCH(QString, title);
    // Runs inside the Workspace constructor, before the home screen exists, so capturing the row's
    // locals by reference is enough.
    Workspace w(QSize(1440, 900), admin, [&] {
        for (const QString &f : flags)
            setFlag(f);
        refuse("SayfaYetkileri", pagesRefused);
    });
    // Compares the whole list: exactly one tab, with its counter at 0.
    QCOMPARE(w.home->tabs(), (QList<HomeScreen::Tab> { HomeScreen::Tab { key, title, 0 } }));
    QCOMPARE(w.home->activeIndex(), 0);
    QCOMPARE(w.home->activePageIdentity(), key + u"_0"_s);
    QVERIFY(w.waitLoads(key, 1));
}

void TestHomeScreen::startTabOnASubMenuKey()
{
    AppFixture app;
    // With these four refused the next schema entry is "cari_raporlari", which has neither a title
    // nor a page: the tab shows the bare key and the page is the under-construction notice. The
    // home screen is made without a probe factory so that the real page builder is tested.
    refuse("SayfaYetkileri", { u"dashboard"_s, u"cari"_s, u"carihesapfisleri"_s, u"cari_hareket"_s });
    auto *home = new HomeScreen;
    app.showPage(home);
    QCOMPARE(home->tabs().first().key, u"cari_raporlari"_s);
    QCOMPARE(home->tabs().first().title, u"cari_raporlari"_s);
    QVERIFY(qobject_cast<YapimAsamasindaPage *>(home->activePage()));
}

void TestHomeScreen::tabTitles()
{
    registerPages();
    QHash<QString, QString> titles;
    for (const PageEntry &row : PageRegistry::entries()) {
        if (!row.title.isEmpty())
            titles.insert(row.key, row.title);
    }
    // The number of distinct keys with a title, as the hash merges repeats. Adding or removing a
    // titled row in the page table means changing it.
    QCOMPARE(titles.size(), 72);
    for (auto it = titles.cbegin(); it != titles.cend(); ++it)
        QCOMPARE(HomeScreen::tabTitleFor(it.key()), it.value());
    // The table's title for this key is "Anasayfa"; the "Dashboard" on the start tab does not come
    // from here.
    QCOMPARE(titles.value(u"dashboard"_s), u"Anasayfa"_s);
    QCOMPARE(titles.value(u"cafe_log_kayitlari"_s), u"Log Kayıtları"_s);
    QCOMPARE(titles.value(u"profil"_s), u"Profilim"_s);
    QCOMPARE(titles.value(u"aylara_gore_karlilik"_s), u"Aylara Göre Karlılık"_s);
    QCOMPARE(titles.value(u"cafe_satis_islemleri"_s), u"Alakart Satış"_s);
    for (const QString &key : titles.keys())
        QVERIFY2(titles.value(key) != key, qPrintable(key));
    // Every page the menu opens has a title of words; the keys without a title of their own take the menu's label.
    for (const QString &key : navPageKeys())
        QVERIFY2(HomeScreen::tabTitleFor(key) != key, qPrintable(key));
    for (const char *key : { "uretim_emirleri", "uretim_raporlari", "aylara_gore_satis_toplamlari",
             "aylara_gore_satinalma_toplamlari", "servis_raporlari", "mesaj_sablonlari", "cafe_paket_servis",
             "toplu_mukellef_kontrol", "log_kayitlari", "sistem_ayarlari" })
        QCOMPARE(HomeScreen::tabTitleFor(QString::fromLatin1(key)), navLabel(QString::fromLatin1(key)));
    QCOMPARE(HomeScreen::tabTitleFor(u"sistem_ayarlari"_s), u"Çalışma Parametreleri"_s);
    // Checks that such a borrowed label reaches the chip, not just the lookup function.
    Workspace w;
    w.home->onKeySelected(u"log_kayitlari"_s);
    QCOMPARE(chipTitles(*w.home).last(), u"Log Kayıtları"_s);
}

void TestHomeScreen::narrowLayout()
{
    Workspace w;
    w.home->onKeySelected(u"cari"_s);
    w.home->onKeySelected(u"stoklar"_s);
    QVERIFY(w.waitLoads(u"stoklar"_s, 1));
    // A QPointer, so a page deleted and rebuilt by the change of layout could not pass the
    // comparison below.
    QPointer<QWidget> page = w.home->activePage();

    // 1100 lies under the limit of 1200: the strip is hidden and the side menu is gone altogether,
    // so sideNavigation() gives null and the drawer takes its place.
    w.app.resize(QSize(1100, 900));
    QVERIFY(w.home->isNarrow());
    QVERIFY(!w.home->tabBar()->isVisible());
    QVERIFY(!w.home->sideNavigation());
    QVERIFY(w.home->headerBar()->menuButton()->isVisible());
    // With no tab strip the bar names the page.
    auto *pageTitle = w.home->headerBar()->findChild<QLabel *>(u"headerPageTitle"_s);
    QVERIFY(pageTitle->isVisible());
    QCOMPARE(pageTitle->text(), u"Stoklar"_s);
    QVERIFY(!w.home->headerBar()->findChild<QLabel *>(u"headerFirmTitle"_s)->isVisible());
    QCOMPARE(w.home->activePage(), page.data()); // the active page stays
    QVERIFY(page->isVisible());

    // The drawer: a new menu each time; choosing closes it first, then opens the page as a tab.
    click(w.home->headerBar()->menuButton());
    SideNavigation *drawer = w.home->drawerNavigation();
    QVERIFY(drawer && drawer->isVisible());
    QCOMPARE(drawer->selectedKey(), u"stoklar"_s);
    click(drawer->tileFor(u"Finans Yönetimi"_s));
    click(drawer->tileFor(u"Kasalar"_s));
    QVERIFY(!w.home->isDrawerOpen());
    QCOMPARE(keysOf(*w.home).last(), u"kasalar"_s);
    QCOMPARE(pageTitle->text(), u"Kasalar"_s);
    QVERIFY(w.waitLoads(u"kasalar"_s, 1));
    click(w.home->headerBar()->menuButton());
    // "Finans Yönetimi" was unfolded in the previous drawer; an empty list shows that this one
    // kept nothing of it.
    QVERIFY(w.home->drawerNavigation()->expandedGroups().isEmpty());
    // A tap beside the menu closes the drawer.
    QWidget *host = w.home->findChild<QWidget *>(u"menuDrawer"_s);
    // Ten pixels from the right edge of the drawer's host, which is beyond the menu itself.
    click(host, QPoint(host->width() - 10, 10));
    QVERIFY(!w.home->isDrawerOpen());

    w.app.resize(QSize(1440, 900));
    QVERIFY(!w.home->isNarrow());
    QVERIFY(w.home->tabBar()->isVisible());
    // Going narrow and back loses no tab, and "Kasalar", opened while the strip was hidden, has
    // its chip too.
    QCOMPARE(chipTitles(*w.home), (QStringList { u"Dashboard"_s, u"Cari Kartlar"_s, u"Stoklar"_s, u"Kasalar"_s }));
    QVERIFY(w.home->sideNavigation() && w.home->sideNavigation()->isVisible());
    QVERIFY(!w.home->headerBar()->menuButton()->isVisible());
    QVERIFY(!pageTitle->isVisible());
    QVERIFY(w.home->headerBar()->findChild<QLabel *>(u"headerFirmTitle"_s)->isVisible());
}

// However many tabs are open, the active chip is inside the strip's view, when opened and when chosen,
// once the strip has settled: the chip shown and the row at the width its chips take (the row widens a
// few events after its chips change).
void TestHomeScreen::activeTabInView()
{
    // The program's style: the strip's thin scroll bar leaves the chips their height.
    qApp->setStyleSheet(Theme::styleSheet());
    // The application object is shared by all the slots, so the style is taken off again even when
    // a failed check returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Workspace w(QSize(1366, 768));
    registerPages();
    QStringList keys;
    for (const PageEntry &row : PageRegistry::entries()) {
        if (!row.title.isEmpty())
            keys << row.key;
    }
    // Sorted so that the same tabs open in the same order on each run, whatever order the table
    // has.
    keys.sort();
    // It is open from the start, so choosing it would add no tab.
    keys.removeAll(u"dashboard"_s);
    // True once the chip exists, is active and visible, the row has reached its minimum width, and
    // the chip's whole rectangle, mapped into viewport coordinates, lies inside the viewport. A
    // chip cut off at the edge does not count.
    const auto inView = [&](int index) {
        TabChip *chip = w.home->tabBar()->chips().value(index);
        const QScrollArea *scroll = w.home->tabBar()->findChild<QScrollArea *>();
        QWidget *viewport = scroll->viewport();
        if (!chip || !chip->isActive() || !chip->isVisible()
            || scroll->widget()->width() < scroll->widget()->minimumSizeHint().width())
            return false;
        const QRect shown(chip->mapTo(viewport, QPoint(0, 0)), chip->size());
        return viewport->rect().contains(shown);
    };
    for (const QString &key : keys) {
        // The count before opening is also the index of the new tab: with 3 tabs open the next one
        // sits at 3.
        const qsizetype before = w.home->tabs().size();
        w.home->onKeySelected(key);
        if (w.home->tabs().size() == before)
            continue; // a key this user may not open
        QVERIFY2(waitUntil([&] { return inView(int(before)); }), qPrintable(key));
        // With 14 tabs before, this was the fifteenth, enough to overflow the strip. Should the
        // keys run out earlier, the size check after the loop fails.
        if (before == 14)
            break;
    }
    QCOMPARE(w.home->tabs().size(), 15);
    click(w.home->tabBar()->chips()[0]);
    QVERIFY(waitUntil([&] { return inView(0); }));
    // The two jumps cover both directions: back to the first chip from the far end, then forward
    // again to one in the middle.
    w.home->selectTab(10);
    QVERIFY(waitUntil([&] { return inView(10); }));
}

// Values on both sides of each limit: the menu button appears below 1200, and the quick buttons
// need more than 900, so 901 shows them and 900 does not.
void TestHomeScreen::widthThresholds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("menuButton");
    QTest::addColumn<bool>("quickButtons");
    QTest::newRow("1200") << 1200 << false << true;
    QTest::newRow("1199") << 1199 << true << true;
    QTest::newRow("901") << 901 << true << true;
    QTest::newRow("900") << 900 << true << false;
}

void TestHomeScreen::widthThresholds()
{
    QFETCH(int, width);
    QFETCH(bool, menuButton);
    QFETCH(bool, quickButtons);
    Workspace w(QSize(width, 800));
    HeaderBar *bar = w.home->headerBar();
    // Makes sure the window really took the asked width; one pixel of difference would test the
    // wrong side of a limit.
    QCOMPARE(w.home->width(), width);
    QCOMPARE(bar->menuButton()->isVisible(), menuButton);
    QCOMPARE(w.home->tabBar()->isVisible(), !menuButton);
    // The four buttons exist at each of these widths and are merely hidden, so a count cannot
    // replace the visibility check.
    QCOMPARE(bar->quickButtons().size(), 4);
    for (HeaderIconButton *b : bar->quickButtons())
        QCOMPARE(b->isVisible(), quickButtons);
}

void TestHomeScreen::refreshActiveTab()
{
    HomeScreen::refreshActiveTab(); // no live home screen: nothing
    Workspace w;
    w.home->onKeySelected(u"satis_faturalari"_s);
    w.home->onKeySelected(u"cari"_s);
    // Switching back builds the page again, which makes the second load; the refresh then makes
    // the third and raises the counter to 1.
    w.home->selectTab(1);
    QVERIFY(w.waitLoads(u"satis_faturalari"_s, 2));
    HomeScreen::refreshActiveTab();
    QCOMPARE(w.home->tabs()[1], (HomeScreen::Tab { u"satis_faturalari"_s, u"Satış Faturaları"_s, 1 }));
    QCOMPARE(w.home->tabs()[0].counter, 0);
    QCOMPARE(w.home->tabs()[2].counter, 0);
    QCOMPARE(w.home->activeIndex(), 1);
    QVERIFY(w.waitLoads(u"satis_faturalari"_s, 3));
    // The refresh touches the active tab alone, so "cari" stays at its single load.
    QVERIFY(w.waitLoads(u"cari"_s, 1));

    // With no tab open it does nothing.
    while (!w.home->tabs().isEmpty())
        w.home->closeTab(0);
    HomeScreen::refreshActiveTab();
    QVERIFY(w.home->tabs().isEmpty());
    QVERIFY(!w.home->activePage());
}

void TestHomeScreen::refusedKeyOpensNothing_data()
{
    QTest::addColumn<QString>("quickButton");
    QTest::addColumn<QStringList>("actionsRefused");
    QTest::addColumn<QStringList>("pagesRefused");
    QTest::addColumn<bool>("opens");
    // This page can be refused through an action permission as well, not only through its page
    // permission.
    QTest::newRow("Cafe Satış without its action")
        << u"cafe_satis_islemleri"_s << QStringList { u"CafeAlakartGorebilsin"_s } << QStringList() << false;
    QTest::newRow("Hızlı Satış page refused") << u"hizli_satis"_s << QStringList() << QStringList { u"hizli_satis"_s } << false;
    // Repeats the refusals of the two rows above, to show that they do not spill over to an
    // unrelated page.
    QTest::newRow("Cariler allowed") << u"cari"_s << QStringList { u"CafeAlakartGorebilsin"_s }
                                     << QStringList { u"hizli_satis"_s } << true;
}

// The quick buttons of a wide bar, in order: tooltip and the page each opens.
void TestHomeScreen::quickButtonsOpenTheirPages()
{
    Workspace w;
    const QList<QPair<QString, QString>> expected = { { u"Stoklar"_s, u"stoklar"_s }, { u"Cariler"_s, u"cari"_s },
        { u"Hızlı Satış"_s, u"hizli_satis"_s }, { u"Cafe Satış"_s, u"cafe_satis_islemleri"_s } };
    const QList<HeaderIconButton *> buttons = w.home->headerBar()->quickButtons();
    QCOMPARE(buttons.size(), expected.size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->toolTip(), expected[i].first);
        click(buttons[i]);
        QCOMPARE(w.home->activeKey(), expected[i].second);
    }
    // The dashboard from the start plus one tab for each of the four buttons.
    QCOMPARE(w.home->tabs().size(), 5);
}

void TestHomeScreen::refusedKeyOpensNothing()
{
    QFETCH(QString, quickButton);
    QFETCH(QStringList, actionsRefused);
    QFETCH(QStringList, pagesRefused);
    QFETCH(bool, opens);
    // Not an administrator, since an administrator would pass the page refusals.
    Workspace w(QSize(1440, 900), false, [&] {
        refuse("IslemYetkileri", actionsRefused);
        refuse("SayfaYetkileri", pagesRefused);
    });
    HeaderIconButton *button = nullptr;
    // Buttons are told apart by their "pageKey" property. If none matches, the pointer stays null
    // and click() fails the test.
    for (HeaderIconButton *b : w.home->headerBar()->quickButtons())
        if (b->property("pageKey").toString() == quickButton)
            button = b;
    click(button);
    QCOMPARE(w.home->tabs().size(), opens ? 2 : 1);
    if (opens) {
        QCOMPARE(w.home->activeKey(), quickButton);
        QVERIFY(std::none_of(
            w.app.snacks().begin(), w.app.snacks().end(), [](const auto &s) { return s.title == u"Yetkisiz İşlem"_s; }));
    } else {
        QVERIFY(w.app.waitForSnack(u"Yetkisiz İşlem"_s, u"Bu sayfayı görüntüleme yetkiniz bulunmuyor."_s));
        QCOMPARE(w.home->activeKey(), u"dashboard"_s);
        // No request at all for the key: the refused page was not even built and then discarded.
        QCOMPARE(w.loads(quickButton), 0);
    }
}

void TestHomeScreen::signOut_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("confirmed") << u"Evet"_s << true;
    QTest::newRow("declined") << u"Hayır"_s << false;
}

void TestHomeScreen::signOut()
{
    QFETCH(QString, answer);
    QFETCH(bool, leaves);
    Workspace w;
    // Gives the session a token to lose; without it the check after sign-out would pass whatever
    // happened.
    Session::setToken(u"oturum"_s);
    w.home->onKeySelected(u"cari"_s);
    ProfileMenu *face = w.home->headerBar()->profileMenu();
    click(face);
    QWidget *popup = face->popup();
    QVERIFY(popup && popup->isVisible());
    MenuItem *signOutItem = nullptr;
    for (MenuItem *item : popup->findChildren<MenuItem *>())
        if (item->title() == u"Çıkış Yap"_s)
            signOutItem = item;
    click(signOutItem);
    QVERIFY(!face->popup()); // the pop-up closes before the action runs
    Route *alert = w.app.waitForTitle(u"Çıkış Yap"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Çıkış yapmak istediğinize emin misiniz?"_s);
    QVERIFY(alert->pressButton(answer));
    if (leaves) {
        // Leaving means that the sign-in screen is on top again. The home screen is waited for
        // separately, as it may be deleted somewhat later.
        QVERIFY(waitUntil([&] { return w.app.top() && w.app.top()->content() == w.signIn.data(); }));
        QVERIFY(waitUntil([&] { return !w.home; }));
        QVERIFY(w.signIn && w.signIn->text() == u"giriş"_s);
        QVERIFY(!HomeScreen::live());
        QVERIFY(!Session::token()); // the session's token is gone
    } else {
        QVERIFY(waitUntil([&] { return w.app.top() == w.route.data(); }));
        // Declining must leave everything as it was: token, tabs and the live home screen.
        QCOMPARE(Session::token(), std::optional<QString>(u"oturum"_s));
        QCOMPARE(keysOf(*w.home), (QStringList { u"dashboard"_s, u"cari"_s }));
        QCOMPARE(HomeScreen::live(), w.home.data());
    }
}

void TestHomeScreen::profilePopupWithoutCompositor_data()
{
    QTest::addColumn<bool>("composited");
    QTest::newRow("compositor") << true;
    QTest::newRow("no compositor") << false;
}

// Where nothing blends see-through windows (their clear pixels would be black) the pop-up is opaque
// and holds only its card.
void TestHomeScreen::profilePopupWithoutCompositor()
{
    QFETCH(bool, composited);
    // Forced before the pop-up is opened so that the pop-up is built for this setting; the guard
    // then lifts the forced value with nullopt, also when a check fails.
    platform::setTranslucentWindows(composited);
    const auto restore = qScopeGuard([] { platform::setTranslucentWindows(std::nullopt); });
    Workspace w;
    ProfileMenu *face = w.home->headerBar()->profileMenu();
    click(face);
    QWidget *popup = face->popup();
    QVERIFY(popup);
    QCOMPARE(popup->testAttribute(Qt::WA_TranslucentBackground), composited);
    // The margin of 16 surrounds the card only on a see-through window; on an opaque one it is 0
    // and the card fills the pop-up.
    QCOMPARE(popup->layout()->contentsMargins().left(), composited ? 16 : 0);
    if (!composited) {
        // The corners outside the rounded card are where see-through pixels would show black.
        const QImage image = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int w = image.width(), h = image.height();
        int black = 0;
        // Looks at a 6 by 6 square in each corner, 144 pixels in all, and counts those with a
        // lightness under 20 of 255.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 6, 0), QPoint(0, h - 6), QPoint(w - 6, h - 6)})
            for (int y = corner.y(); y < corner.y() + 6; ++y)
                for (int x = corner.x(); x < corner.x() + 6; ++x)
                    black += image.pixelColor(x, y).lightness() < 20 ? 1 : 0;
        QCOMPARE(black, 0);
    }
    face->closePopup();
}

void TestHomeScreen::profileFace()
{
    // Only the first word of a full name is shown; the avatar takes one letter in upper case, also
    // for Turkish letters, and "?" when there is no name.
    QCOMPARE(ProfileMenu::firstWord(u"Ayşe Nur Yılmaz"_s), u"Ayşe"_s);
    QCOMPARE(ProfileMenu::firstWord(u"Cem"_s), u"Cem"_s);
    QCOMPARE(Avatar::initialOf(QString()), u"?"_s);
    QCOMPARE(Avatar::initialOf(u"şule"_s), u"Ş"_s);
    // Without a full name in the sign-in state the face shows "Kullanıcı".
    Workspace w;
    ProfileMenu *face = w.home->headerBar()->profileMenu();
    QCOMPARE(face->shownName(), u"Kullanıcı"_s);
    QCOMPARE(face->findChild<Avatar *>()->initial(), u"K"_s);
    click(face);
    auto *name = face->popup()->findChild<QLabel *>(u"dropdownName"_s);
    QCOMPARE(name->text(), u"Kullanıcı"_s);
    QCOMPARE(face->popup()->findChild<QLabel *>(u"dropdownRole"_s)->text(), u"Yönetici"_s);
    // "Yönetici" names an administrator only.
    face->closePopup();
    // Changed while the pop-up is closed: the role is read when it opens, so it has to be opened
    // again to show the change.
    Static::setAdmin(false);
    click(face);
    QVERIFY(face->popup());
    // The role label is left out altogether for other users, not shown blank.
    QVERIFY(!face->popup()->findChild<QLabel *>(u"dropdownRole"_s));
    Static::setAdmin(true);
    // "Profilim" opens the profile page with its own title bar over the home screen.
    MenuItem *profileItem = nullptr;
    for (MenuItem *item : face->popup()->findChildren<MenuItem *>())
        if (item->title() == u"Profilim"_s)
            profileItem = item;
    click(profileItem);
    QVERIFY(!face->popup());
    Route *top = w.app.waitForTop([](Route *r) { return qobject_cast<ProfilSayfasi *>(r->content()) != nullptr; });
    QVERIFY(top);
    QCOMPARE(top->kind(), Route::Kind::Page);
    // Over the home screen the profile page has its own title bar; the same page built as a tab
    // has none, as buildPageKeys() checks. The cast relies on the type test in the wait above.
    QVERIFY(static_cast<ProfilSayfasi *>(top->content())->showAppBar());
    QVERIFY(w.home); // the home screen stays beneath it
}

void TestHomeScreen::exitDialog_data()
{
    QTest::addColumn<QString>("answer"); // empty: a tap outside the dialog
    QTest::addColumn<bool>("leaves");
    QTest::newRow("Çıkış Yap") << u"Çıkış Yap"_s << true;
    QTest::newRow("İptal") << u"İptal"_s << false;
    QTest::newRow("outside") << QString() << false;
}

void TestHomeScreen::exitDialog()
{
    QFETCH(QString, answer);
    QFETCH(bool, leaves);
    Workspace w;
    // The back key must ask first and not leave at once, so a dialog is expected before the route
    // changes.
    QTest::keyClick(w.home, Qt::Key_Back);
    Route *dialog = w.app.waitForTitle(u"Çıkış"_s);
    QVERIFY(dialog);
    QCOMPARE(dialog->text(), u"Uygulamadan çıkmak istiyor musunuz?"_s);
    QCOMPARE(dialog->buttonCaptions(), (QStringList { u"İptal"_s, u"Çıkış Yap"_s }));
    // The point (3, 3) is in the route's top left corner, outside the dialog's box, and counts as
    // declining.
    if (answer.isEmpty())
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QVERIFY(dialog->pressButton(answer));
    if (leaves)
        QVERIFY(waitUntil([&] { return w.app.top() && w.app.top()->content() == w.signIn.data(); }));
    else
        QVERIFY(waitUntil([&] { return w.app.top() == w.route.data(); }));
}

void TestHomeScreen::buildPageKeys()
{
    registerPages();
    QStringList keys;
    for (const PageEntry &row : PageRegistry::entries())
        keys << row.key;
    // The list and the set must both give 85: the first number fixes the size of the table, the
    // second shows that no key is entered twice.
    QCOMPARE(keys.size(), 85);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 85);
    // Every key of the table and of the menu gives a screen.
    AppFixture app({ .demoFirm = true });
    // These are the real pages, some of which load as they are made, so they get a signed-in
    // session to work with.
    QVERIFY(app.signIn());
    for (const QString &key : keys + navPageKeys()) {
        // The page has no parent, so the unique_ptr deletes it at the end of each pass.
        std::unique_ptr<QWidget> page(buildPage(key));
        QVERIFY2(page, qPrintable(key));
        // Screens that load on creation finish before they go.
        if (auto *dashboard = qobject_cast<DashboardPage *>(page.get()))
            QVERIFY(waitUntil([dashboard] { return !dashboard->yukleniyor(); }));
    }
    // Loading overlays of the pages just deleted must be gone before the next pages are built.
    QVERIFY(app.waitForNoOverlay());
    std::unique_ptr<QWidget> dashboard(buildPage(u"dashboard"_s));
    QVERIFY(qobject_cast<DashboardPage *>(dashboard.get()));
    QVERIFY(waitUntil([&] { return !static_cast<DashboardPage *>(dashboard.get())->yukleniyor(); }));
    std::unique_ptr<QWidget> profil(buildPage(u"profil"_s));
    QVERIFY(qobject_cast<ProfilSayfasi *>(profil.get()));
    QVERIFY(!static_cast<ProfilSayfasi *>(profil.get())->showAppBar());
    // Menu keys without a row.
    QStringList withoutRow;
    // These keys still gave a screen in the loop above, although the table has no row for them.
    // The list is compared in menu order, so moving these entries in the menu changes it as well.
    for (const QString &key : navPageKeys())
        if (!keys.contains(key))
            withoutRow << key;
    QCOMPARE(withoutRow, (QStringList { u"servis_raporlari"_s, u"mesaj_sablonlari"_s, u"cafe_paket_servis"_s }));
}

void TestHomeScreen::buildPageRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind"); // "notice" (under construction), "box" (empty), "" (its own screen)
    QTest::addColumn<QString>("identity");
    QTest::newRow("personeller") << u"personeller"_s << u"notice"_s << QString();
    QTest::newRow("receteler") << u"receteler"_s << u"notice"_s << QString();
    QTest::newRow("unknown") << u"bilinmeyen_sayfa"_s << u"notice"_s << QString();
    QTest::newRow("menu key without row") << u"mesaj_sablonlari"_s << u"notice"_s << QString();
    QTest::newRow("sub-group key") << u"cari_raporlari"_s << u"notice"_s << QString();
    // Keys are matched exactly: "Cari" and " cari" are neither trimmed nor folded to "cari" and
    // end at the notice.
    QTest::newRow("capital C") << u"Cari"_s << u"notice"_s << QString();
    QTest::newRow("leading blank") << u" cari"_s << u"notice"_s << QString();
    for (const char *box : { "cek", "faturalar", "irsaliyeler", "stok_rapor" })
        QTest::newRow(box) << QString::fromLatin1(box) << u"box"_s << QString();
    // The two log pages are told apart by an identity property holding the key they were opened
    // with.
    QTest::newRow("log") << u"log_kayitlari"_s << QString() << u"log_kayitlari"_s;
    QTest::newRow("cafe log") << u"cafe_log_kayitlari"_s << QString() << u"cafe_log_kayitlari"_s;
}

void TestHomeScreen::buildPageRows()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QString, identity);
    std::unique_ptr<QWidget> page(buildPage(key));
    QVERIFY(page);
    const bool notice = qobject_cast<YapimAsamasindaPage *>(page.get()) != nullptr;
    if (kind == u"notice"_s)
        QVERIFY(notice);
    // A box is a plain widget without children, which also tells it from a page with content.
    if (kind == u"box"_s)
        QVERIFY(!notice && page->children().isEmpty());
    // Checked for each kind: a page without the property yields an empty string, which equals the
    // QString() of its row.
    QCOMPARE(page->property("pageIdentity").toString(), identity);
}

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
