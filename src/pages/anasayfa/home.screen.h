#pragma once

#include "library/components/page/theme.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class HeaderBar;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class SideNavigation;
class TabBar;

// The workspace after sign-in: the side menu, the header bar, the page tabs and the page area.
// Only the active tab's page exists; it is made anew whenever its tab becomes active or restarts.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    // One open page.
    struct Tab {
        QString key;
        QString title;
        int counter = 0; // raised whenever the page must start afresh
        bool operator==(const Tab &) const = default;
    };
    using PageFactory = std::function<QWidget *(const QString &key)>;

    // From this width the side menu and the tab strip show; below, the menu is a drawer.
    static constexpr int wideWidth = Theme::wideWidth;

    explicit HomeScreen(QWidget *parent = nullptr);
    // Tests give their own page factory; the program uses buildPage.
    explicit HomeScreen(PageFactory pageFactory, QWidget *parent = nullptr);
    ~HomeScreen() override;

    // Restarts the page of the active tab of the live home screen; nothing without one or without tabs.
    static void refreshActiveTab();
    // The live home screen, or nothing.
    static HomeScreen *live();

    // The tab title of a page key (PageRegistry); a key without a title is its own title.
    static QString tabTitleFor(const QString &key);
    // The one tab the home screen starts with.
    static QList<Tab> girisBaslangicTablari();

    // Opens the page of a key in a tab, or activates and restarts its open tab. A key the user is
    // refused shows "Yetkisiz İşlem" and opens nothing.
    void onKeySelected(const QString &key);
    void selectTab(int index);
    void closeTab(int index);
    // A back request: asks before leaving the workspace.
    QCoro::Task<void> requestExit();

    const QList<Tab> &tabs() const { return m_tabs; }
    int activeIndex() const { return m_activeIndex; }
    // The key the side menu highlights: the active tab's, "dashboard" with no tab.
    QString activeKey() const;
    bool isNarrow() const { return m_narrow; }

    QWidget *activePage() const { return m_page; }
    // key + "_" + counter of the page shown; empty with no tab.
    QString activePageIdentity() const { return m_pageIdentity; }
    HeaderBar *headerBar() const { return m_header; }
    TabBar *tabBar() const { return m_tabBar; }
    // The side menu of the wide layout (nothing while narrow).
    SideNavigation *sideNavigation() const;
    // The drawer's menu while the drawer is open.
    SideNavigation *drawerNavigation() const;
    bool isDrawerOpen() const { return m_drawer != nullptr; }
    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void applyLayout();
    void showActivePage();
    // An entry page's pushed screen has closed: its tab gives way to the page shown before it.
    void returnFromForwarding(QWidget *page);

    PageFactory m_pageFactory;
    QList<Tab> m_tabs;
    int m_activeIndex = 0;
    std::optional<bool> m_wideShown;
    bool m_narrow = false;

    QHBoxLayout *m_root;
    QVBoxLayout *m_column;
    QPointer<SideNavigation> m_side;
    HeaderBar *m_header;
    TabBar *m_tabBar;
    QWidget *m_pageArea;
    QVBoxLayout *m_pageLayout;
    QPointer<QWidget> m_page;
    QString m_pageIdentity;
    QString m_shownKey; // the key of the page shown
    QString m_previousKey; // the key of the page shown before it
    QPointer<QWidget> m_drawer;
    QPointer<SideNavigation> m_drawerNav;
};

// One tab of the strip: its title and a small circular close button.
class TabChip : public QWidget {
    Q_OBJECT
public:
    TabChip(const QString &title, bool active, std::function<void()> onSelect, std::function<void()> onClose,
        QWidget *parent = nullptr);
    QString title() const { return m_title; }
    bool isActive() const { return m_active; }
    QRect closeRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    QString m_title;
    bool m_active;
    std::function<void()> m_onSelect;
    std::function<void()> m_onClose;
    bool m_closeHovered = false;
};

// The strip of page tabs over the page area.
class TabBar : public QWidget {
    Q_OBJECT
public:
    TabBar(std::function<void(int)> onSelect, std::function<void(int)> onClose, QWidget *parent = nullptr);
    void setTabs(const QList<HomeScreen::Tab> &tabs, int activeIndex);
    QList<TabChip *> chips() const;

private:
    void showActiveChip();

    std::function<void(int)> m_onSelect;
    std::function<void(int)> m_onClose;
    QScrollArea *m_scroll;
    QWidget *m_row;
    QHBoxLayout *m_rowLayout;
    QList<QPointer<TabChip>> m_chips;
    QPointer<TabChip> m_activeChip;
};
