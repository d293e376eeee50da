/*
 * Keeps the list of open tabs and shows one page at a time for the active one, with a side menu in
 * the wide layout and a drawer menu in the narrow one. Menu choices, tab taps and closings change
 * the tab list or the active index and then call rebuild(), which hands the new state to the
 * menus, the tab bar and the header and swaps the page. A page is known by its tab's key and
 * counter, so raising the counter restarts it. Widgets that may be replaced within their own
 * events are hidden and deleted later.
 */
#include "pages/anasayfa/home.screen.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/static.h"
#include "library/classes/yetki.semasi.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/forwarding.page.h"
#include "library/components/page/theme.h"
#include "library/services/page.registry.h"
#include "library/widgets/header.bar.h"
#include "library/widgets/nav.items.h"
#include "library/widgets/side.navigation.h"
#include "pages/anasayfa/build.page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

// The screen constructed last; refreshActiveTab() reaches the tabs through it without being handed
// a screen.
QPointer<HomeScreen> s_live;


// The dimmed layer over the workspace that holds the menu drawer; a tap beside the menu closes it.
class DrawerHost : public QWidget {
public:
    DrawerHost(QWidget *parent, std::function<void()> onDismiss)
        : QWidget(parent)
        , m_onDismiss(std::move(onDismiss))
    {
        setObjectName(u"menuDrawer"_s);
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    void setPanel(QWidget *panel)
    {
        auto *row = static_cast<QHBoxLayout *>(layout());
        row->addWidget(panel);
        // The stretch takes the width the menu leaves, which keeps the menu at the left edge and
        // leaves the rest as the area that closes the drawer.
        row->addStretch(1);
        m_panel = panel;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Theme::color(Theme::Role::scrim, 0.54));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_panel && !m_panel->geometry().contains(event->position().toPoint()) && m_onDismiss)
            m_onDismiss();
        // Accepting stops the press from going on to the home screen beneath. The host still
        // exists here after a dismissal, because closeDrawer() only schedules its deletion.
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && m_onDismiss) {
            m_onDismiss();
            return;
        }
        // Other keys go on to the parent, so the Back key still reaches the home screen's exit
        // question while the drawer has the focus.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onDismiss;
    QPointer<QWidget> m_panel;
};

QList<DialogButton> exitButtons()
{
    return { DialogButton { u"İptal"_s, false, false }, DialogButton { u"Çıkış Yap"_s, true, true } };
}

} // namespace

// ---------------------------------------------------------------------------

HomeScreen::HomeScreen(QWidget *parent)
    : HomeScreen(PageFactory(buildPage), parent)
{
}

HomeScreen::HomeScreen(PageFactory pageFactory, QWidget *parent)
    : QWidget(parent)
    , m_pageFactory(std::move(pageFactory))
    , m_tabs(girisBaslangicTablari())
    , m_root(new QHBoxLayout(this))
    , m_column(new QVBoxLayout)
{
    setObjectName(u"homeScreen"_s);
    s_live = this;

    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_header = new HeaderBar(
        false, [this] { openDrawer(); }, [this](const QString &key) { onKeySelected(key); }, buildProfilePage);
    m_tabBar = new TabBar([this](int i) { selectTab(i); }, [this](int i) { closeTab(i); });
    m_pageArea = new QWidget;
    m_pageArea->setObjectName(u"pageArea"_s);
    Theme::setBackground(m_pageArea, Theme::Role::page);
    m_pageLayout = new QVBoxLayout(m_pageArea);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageLayout->setSpacing(0);

    m_column->addWidget(m_header);
    m_column->addWidget(m_tabBar);
    m_column->addWidget(m_pageArea, 1);
    m_root->addLayout(m_column, 1);

    applyLayout();
    // Comes last because it writes to the header, the tab bar and the page area, and to the side
    // menu if applyLayout() made one.
    rebuild();
}

HomeScreen::~HomeScreen()
{
    // A newer screen may already have taken the slot, and its pointer must stay.
    if (s_live == this)
        s_live = nullptr;
}

HomeScreen *HomeScreen::live()
{
    return s_live;
}

void HomeScreen::refreshActiveTab()
{
    HomeScreen *home = s_live;
    if (!home || home->m_tabs.isEmpty())
        return;
    Tab &tab = home->m_tabs[home->m_activeIndex];
    // The raised counter changes the page identity, for example from dashboard_0 to dashboard_1,
    // so rebuild() makes a new page instead of keeping the shown one.
    tab = Tab { tab.key, tab.title, tab.counter + 1 };
    home->rebuild();
}

QString HomeScreen::tabTitleFor(const QString &key)
{
    // The constructor can ask for a title before any page has been built, so the registry is
    // filled here too.
    registerPages();
    return PageRegistry::title(key);
}

// The two flags are tested first and win over every page permission; then comes the dashboard,
// then the first permitted key in the order of yetkiSemasi.
QList<HomeScreen::Tab> HomeScreen::girisBaslangicTablari()
{
    // The flags have no administrator bypass.
    if (Static::islemBayragiAcikMi(u"SadeceHizliSatisAcilsin"_s))
        return { Tab { u"hizli_satis"_s, u"Hızlı Satış"_s, 0 } };
    if (Static::islemBayragiAcikMi(u"SadeceCafeMasaAcilsin"_s))
        return { Tab { u"cafe_satis_islemleri"_s, u"Alakart Satış"_s, 0 } };
    if (Static::sayfaYetkisiVar(u"dashboard"_s))
        return { Tab { u"dashboard"_s, u"Dashboard"_s, 0 } };
    QString key = u"dashboard"_s;
    bool found = false;
    for (const YetkiGrubu &group : yetkiSemasi) {
        if (!group.sayfaMi())
            continue;
        for (const YetkiTanim &tanim : group.tanimlar) {
            if (Static::sayfaYetkisiVar(tanim.yetkiAnahtari)) {
                key = tanim.yetkiAnahtari;
                found = true;
                break;
            }
        }
        // The break above leaves just the inner loop; this one ends the search, so a later group
        // can't replace the key.
        if (found)
            break;
    }
    // If no key was permitted, key still holds dashboard, so the result is one tab in every case.
    return { Tab { key, tabTitleFor(key), 0 } };
}

SideNavigation *HomeScreen::sideNavigation() const
{
    return m_side;
}

SideNavigation *HomeScreen::drawerNavigation() const
{
    return m_drawerNav;
}

// With no tab open the menus are given dashboard as their selected key, while the page area stays
// empty.
QString HomeScreen::activeKey() const
{
    if (m_tabs.isEmpty())
        return u"dashboard"_s;
    return m_tabs[m_activeIndex].key;
}

void HomeScreen::onKeySelected(const QString &key)
{
    // Checked before the tab list is touched, so a refused key leaves the tabs and the shown page
    // as they were.
    if (!yetkiVar(key)) {
        NuvDialogs::showSnackBar(u"Yetkisiz İşlem"_s, u"Bu sayfayı görüntüleme yetkiniz bulunmuyor."_s, NuvDialogs::red, 2000);
        return;
    }
    // A key has at most one tab: an open one is reused, and only an unknown key is appended.
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].key == key) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        // Choosing an open page again always restarts it.
        m_activeIndex = int(found);
        m_tabs[found].counter += 1;
    } else {
        m_tabs.append(Tab { key, tabTitleFor(key), 0 });
        m_activeIndex = int(m_tabs.size() - 1);
    }
    rebuild();
}

void HomeScreen::selectTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    m_activeIndex = index;
    rebuild();
}

void HomeScreen::closeTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    m_tabs.removeAt(index);
    const int count = int(m_tabs.size());
    // The tab that moves into the closed place becomes active, or the new last one. With A, B and
    // C, closing index 1 activates C at 1, and closing index 2 activates B at 1.
    if (count > 0)
        m_activeIndex = index < count ? index : count - 1;
    else
        m_activeIndex = 0;
    rebuild();
}

QCoro::Task<void> HomeScreen::requestExit()
{
    // The screen can be destroyed while the dialog waits for its answer, so no member may be used
    // after the co_await until self has been tested.
    QPointer<HomeScreen> self(this);
    const QVariant answer
        = co_await NuvDialogs::showDialog(u"Çıkış"_s, u"Uygulamadan çıkmak istiyor musunuz?"_s, exitButtons(), true);
    // An answer that holds no value converts to false and leaves the screen open.
    if (!self || !answer.toBool())
        co_return;
    Navigator::popRouteOf(self);
}

// Must follow every change to m_tabs or m_activeIndex; unless the list is empty, the index has to
// be a valid position by then.
void HomeScreen::rebuild()
{
    const QString key = activeKey();
    if (m_side)
        m_side->setSelectedKey(key);
    if (m_drawerNav)
        m_drawerNav->setSelectedKey(key);
    m_tabBar->setTabs(m_tabs, m_activeIndex);
    m_header->setPageTitle(m_tabs.isEmpty() ? QString() : m_tabs[m_activeIndex].title);
    showActivePage();
}

void HomeScreen::showActivePage()
{
    const QString identity
        = m_tabs.isEmpty() ? QString() : m_tabs[m_activeIndex].key + u'_' + QString::number(m_tabs[m_activeIndex].counter);
    // The same identity keeps the page and what was entered in it, so closing another tab or
    // resizing doesn't reset it. If the page object is gone, it is built again.
    if (identity == m_pageIdentity && (m_page || identity.isEmpty()))
        return;
    if (m_page) {
        // The page of a tab that is no longer shown keeps nothing; it may be going away within its own event.
        m_pageLayout->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = nullptr;
    m_pageIdentity = identity;
    const QString key = identity.isEmpty() ? QString() : m_tabs[m_activeIndex].key;
    // Remembers the last different key for returnFromForwarding(). Going from A to B stores A, and
    // restarting B keeps A because the key hasn't changed.
    if (key != m_shownKey) {
        if (!m_shownKey.isEmpty())
            m_previousKey = m_shownKey;
        m_shownKey = key;
    }
    if (identity.isEmpty())
        return;
    QWidget *page = m_pageFactory ? m_pageFactory(key) : nullptr;
    // A factory that is empty or gives null leads to a blank page, so m_page is set and the next
    // call can return early.
    if (!page)
        page = new QWidget;
    // The captured pointer serves only to tell whether this page is still the shown one when its
    // signal arrives.
    if (auto *forwarding = qobject_cast<ForwardingPage *>(page))
        connect(forwarding, &ForwardingPage::forwardedClosed, this, [this, forwarding] { returnFromForwarding(forwarding); });
    page->setProperty("tabIdentity", identity);
    m_pageLayout->addWidget(page);
    m_page = page;
    page->show();
}

// Closes the forwarding page's tab and goes back to the page shown before it; if any condition
// fails, the tabs stay as they are.
void HomeScreen::returnFromForwarding(QWidget *page)
{
    // Only the page still shown gives way, and only to a page that is still open.
    if (page != m_page || m_tabs.isEmpty())
        return;
    const QString back = m_previousKey;
    if (back.isEmpty() || back == m_tabs[m_activeIndex].key)
        return;
    const auto open = std::find_if(m_tabs.cbegin(), m_tabs.cend(), [&](const Tab &t) { return t.key == back; });
    if (open == m_tabs.cend())
        return;
    int index = int(open - m_tabs.cbegin());
    m_tabs.removeAt(m_activeIndex);
    // Removing a tab shifts those after it by one. With the active tab at 0 and the target at 2,
    // the target is at 1 afterwards; a target before the active tab keeps its index.
    m_activeIndex = index > m_activeIndex ? index - 1 : index;
    rebuild();
}

void HomeScreen::applyLayout()
{
    const bool wide = width() >= wideWidth;
    m_narrow = !wide;
    // The drawer is in no layout, so it follows the window size by hand, even when the layout kind
    // stays the same.
    if (m_drawer)
        m_drawer->setGeometry(rect());
    // Resizing within one layout kind ends here; the menus are exchanged only when the width
    // crosses wideWidth.
    if (m_wideShown == wide)
        return;
    m_wideShown = wide;
    if (wide) {
        closeDrawer();
        if (!m_side) {
            m_side = new SideNavigation(activeKey(), [this](const QString &key) { onKeySelected(key); });
            m_root->insertWidget(0, m_side);
        }
    } else if (m_side) {
        // The wide menu's state ends with the wide layout.
        m_root->removeWidget(m_side);
        // Hidden at once, since the deletion waits for the event loop and the menu would stay
        // visible until then.
        m_side->hide();
        m_side->deleteLater();
        m_side = nullptr;
    }
    // The narrow layout hides only the bar: the tabs stay in m_tabs and are there again when the
    // window widens.
    m_tabBar->setVisible(wide);
    m_header->setShowMenu(!wide);
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void HomeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Back) {
        // The returned task is dropped; the coroutine goes on by itself once the dialog answers.
        requestExit();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HomeScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        requestExit();
        return;
    }
    QWidget::mousePressEvent(event);
}

void HomeScreen::openDrawer()
{
    if (m_drawer || !m_narrow)
        return;
    auto *host = new DrawerHost(this, [this] { closeDrawer(); });
    // Each opening starts a new menu: all groups closed, no search, expanded.
    auto *nav = new SideNavigation(activeKey(), [this](const QString &key) {
        // Closed first, so that m_drawerNav is null when rebuild() runs and the outgoing menu
        // isn't updated. The deferred deletion keeps this callback alive until it returns.
        closeDrawer();
        onKeySelected(key);
    });
    host->setPanel(nav);
    host->setGeometry(rect());
    host->show();
    host->raise();
    // Without the focus the host wouldn't get the Escape key that closes it.
    host->setFocus(Qt::OtherFocusReason);
    m_drawer = host;
    m_drawerNav = nav;
    if (Navigator::animationsEnabled()) {
        auto *slide = new QVariantAnimation(host);
        slide->setDuration(250);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        // The left margin carries the slide: a menu 256 wide starts at -256, outside the window,
        // and ends at 0, while the dimmed layer covers everything from the start.
        slide->setStartValue(-nav->width());
        slide->setEndValue(0);
        connect(slide, &QVariantAnimation::valueChanged, host,
            [host](const QVariant &v) { host->layout()->setContentsMargins(v.toInt(), 0, 0, 0); });
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void HomeScreen::closeDrawer()
{
    if (!m_drawer)
        return;
    // Called from within the drawer's own menu: it goes once that event is over.
    m_drawer->hide();
    m_drawer->deleteLater();
    m_drawer = nullptr;
    m_drawerNav = nullptr;
}

// ---------------------------------------------------------------------------

TabChip::TabChip(
    const QString &title, bool active, std::function<void()> onSelect, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_active(active)
    , m_onSelect(std::move(onSelect))
    , m_onClose(std::move(onClose))
{
    // Hovering over the close circle is followed without a pressed button, which needs mouse
    // tracking.
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize TabChip::sizeHint() const
{
    // Measured in the active tab's heavier weight for both states, so a chip keeps its width when
    // it is selected.
    const int text = QFontMetrics(appFont(13, QFont::DemiBold)).horizontalAdvance(m_title);
    // Left margin, text, gap, close circle and right margin: a text 60 wide gives 108, and
    // closeRect() then starts at x 82 and y 6.
    return { 14 + text + 8 + 18 + 8, 30 };
}

QRect TabChip::closeRect() const
{
    return QRect(width() - 8 - 18, (height() - 18) / 2, 18, 18);
}

void TabChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The larger inset at the bottom leaves room for the active chip's shadow, drawn 1.5 lower.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    if (m_active) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::Role::accent, 0.2));
        p.drawRoundedRect(r.translated(0, 1.5), 9, 9);
        p.setBrush(Theme::color(Theme::Role::accent));
        p.drawRoundedRect(r, 9, 9);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::Role::chip));
        p.drawRoundedRect(r, 9, 9);
    }
    p.setFont(appFont(13, m_active ? QFont::DemiBold : QFont::Medium));
    const QColor ink = Theme::color(m_active ? Theme::Role::onAccent : Theme::Role::onChip);
    p.setPen(ink);
    // The text box takes in the gap before the circle: for a text 60 wide it is 68 wide.
    p.drawText(QRectF(14, 0, closeRect().left() - 8 - 14 + 8, height() - 1), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    const QRectF c = QRectF(closeRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(m_active ? Theme::color(Theme::Role::onAccent, m_closeHovered ? 0.31 : 0.18)
                        : Theme::color(Theme::Role::scrim, m_closeHovered ? 0.14 : 0.07));
    p.drawEllipse(c);
    IconGlyph::material(u"close"_s).paint(p, c, ink, 12);
}

void TabChip::mouseMoveEvent(QMouseEvent *event)
{
    const bool over = closeRect().contains(event->position().toPoint());
    // Cursor and painting change only when the pointer crosses the circle's edge, not on every
    // move.
    if (over != m_closeHovered) {
        m_closeHovered = over;
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void TabChip::leaveEvent(QEvent *)
{
    m_closeHovered = false;
    unsetCursor();
    update();
}

void TabChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts on release, so dragging off the chip before letting go cancels it.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (closeRect().contains(event->position().toPoint())) {
        // The callback may replace the whole row and schedule this chip for deletion, so nothing
        // should follow it here.
        if (m_onClose)
            m_onClose();
    } else if (m_onSelect) {
        m_onSelect();
    }
}

// ---------------------------------------------------------------------------

TabBar::TabBar(std::function<void(int)> onSelect, std::function<void(int)> onClose, QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_onClose(std::move(onClose))
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_rowLayout(new QHBoxLayout(m_row))
{
    setObjectName(u"tabBar"_s);
    setFixedHeight(40);
    Theme::setBackground(this, Theme::Role::surface);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_scroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Theme::setThinScrollBar(m_scroll->horizontalScrollBar());
    // The row takes its new width a few events after its chips changed, and again when the strip
    // does: each time the active chip is brought back into view.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showActiveChip(); });
    m_scroll->setWidget(m_row);
    m_rowLayout->setContentsMargins(12, 5, 12, 3);
    m_rowLayout->setSpacing(6);
    // Keeps the chips to the left when they don't fill the strip; setTabs() inserts them before
    // it.
    m_rowLayout->addStretch(1);
}

void TabBar::setTabs(const QList<HomeScreen::Tab> &tabs, int activeIndex)
{
    // A chip may be replaced from within its own tap, so old chips go later.
    for (const QPointer<TabChip> &chip : std::as_const(m_chips)) {
        if (chip) {
            m_rowLayout->removeWidget(chip);
            chip->hide();
            chip->deleteLater();
        }
    }
    m_chips.clear();
    for (int i = 0; i < tabs.size(); ++i) {
        // Each chip holds its position, not its key, so the row must be rebuilt whenever tabs are
        // added, removed or moved.
        auto *chip = new TabChip(
            tabs[i].title, i == activeIndex, [this, i] { m_onSelect(i); }, [this, i] { m_onClose(i); });
        // The old chips have already left the layout, so position i counts only new chips and lies
        // before the stretch.
        m_rowLayout->insertWidget(i, chip);
        m_chips << chip;
    }
    // The chips have their places once the row is laid out; then the active one is scrolled into view.
    m_activeChip = activeIndex >= 0 && activeIndex < m_chips.size() ? m_chips[activeIndex] : nullptr;
    // The chip is the timer's context: if it is deleted before the timer fires, the call is
    // dropped.
    if (m_activeChip)
        QTimer::singleShot(0, m_activeChip, [this] { showActiveChip(); });
}

void TabBar::showActiveChip()
{
    if (!m_activeChip)
        return;
    // Applies pending layout changes now, so the scroll below works with the chip's current place.
    m_rowLayout->activate();
    m_scroll->ensureWidgetVisible(m_activeChip, 12, 0);
}

// In tab order, leaving out chips that no longer exist.
QList<TabChip *> TabBar::chips() const
{
    QList<TabChip *> out;
    for (const QPointer<TabChip> &chip : m_chips)
        if (chip)
            out << chip;
    return out;
}
