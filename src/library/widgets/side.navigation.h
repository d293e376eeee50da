#pragma once

#include "library/widgets/nav.items.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

// One page entry of the menu search.
struct SearchResult {
    QString label;
    NavIcon icon;
    QString key;
    QString breadcrumb;
};

// One row of the side menu: a group, an entry, a leaf or a search result.
class NavTile : public QWidget {
    Q_OBJECT
public:
    enum class Trailing { none, chevron, smallChevron, forward };

    NavTile(const QString &label, const NavIcon &icon, bool nested, Trailing trailing, std::function<void()> onTap,
        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isNested() const { return m_nested; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);
    bool isChildSelected() const { return m_childSelected; }
    void setChildSelected(bool on);
    // Groups and sub-groups: the chevron turns a quarter turn while open.
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool on);
    // Search results: the place of the entry in the menu, under the label.
    QString breadcrumb() const { return m_breadcrumb; }
    void setBreadcrumb(const QString &text);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    NavIcon m_icon;
    bool m_nested;
    Trailing m_trailing;
    std::function<void()> m_onTap;
    bool m_selected = false;
    bool m_childSelected = false;
    bool m_expanded = false;
    bool m_hovered = false;
    bool m_pressed = false;
    QString m_breadcrumb;
    qreal m_turn = 0.0; // chevron rotation, 0 closed to 1 open
    QVariantAnimation *m_turnAnimation = nullptr;
};

// The collapse button of the side menu.
class CollapseToggle : public QWidget {
    Q_OBJECT
public:
    CollapseToggle(bool collapsed, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool on);
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override { return { 32, 32 }; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_collapsed;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    qreal m_turn = 0.0;
    QVariantAnimation *m_turnAnimation = nullptr;
};

// The dark side menu: the permitted menu tree as expandable groups, the menu search and a collapsed mode
// that shows only the group icons. It opens nothing itself: it hands the chosen page key on.
class SideNavigation : public QWidget {
    Q_OBJECT
public:
    using KeyCallback = std::function<void(const QString &)>;

    SideNavigation(const QString &selectedKey, KeyCallback onKeySelected, QWidget *parent = nullptr);
    ~SideNavigation() override;

    static constexpr int expandedWidth = 256;
    static constexpr int collapsedWidth = 68;
    // The widest the firm logo stands in the open header.
    static constexpr int logoWidth = expandedWidth - 24 - 4 - 32 - 8;

    QString selectedKey() const { return m_selectedKey; }
    void setSelectedKey(const QString &key);

    bool isCollapsed() const { return m_collapsed; }
    const QSet<int> &expandedGroups() const { return m_expandedGroups; }
    const QSet<QString> &expandedSubs() const { return m_expandedSubs; }
    QString query() const { return m_query; }
    const QList<SearchResult> &searchResults() const { return m_searchResults; }
    // The permitted tree this panel shows (fixed for the panel's life).
    const QList<NavItem> &items() const { return m_items; }

    // Every page entry of the whole tree, built once per process.
    static const QList<SearchResult> &searchIndex();
    // Lower-cases by the simple one-to-one mapping of each character ("İ" and "I" give "i", "ı" stays).
    static QString lowerSimple(const QString &text);

    void onSearchChanged(const QString &text);
    void clearSearch();
    void chooseResult(int index);
    void toggleCollapse();
    void toggleGroup(int index);
    void toggleSub(int groupIndex, const QString &subLabel);
    // A group icon of the collapsed panel: expands the panel, then opens that group a quarter second later.
    void tapCollapsedGroup(int index);

    bool isSelected(const std::optional<QString> &key) const;
    bool parentHighlighted(const NavItem &group) const;

    QLineEdit *searchBox() const { return m_search; }
    // Rows as shown now, for tests and keyboard use.
    QList<NavTile *> treeTiles() const;
    QList<NavTile *> resultTiles() const;
    QList<QWidget *> collapsedIcons() const;
    NavTile *tileFor(const QString &label) const;
    bool showsNoResults() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Binding {
        QPointer<NavTile> tile;
        std::optional<QString> ownKey;
        QStringList innerKeys; // keys below the row
    };
    struct Section {
        QPointer<QWidget> body;
        QPointer<NavTile> tile;
    };

    void buildHeader(QVBoxLayout *root);
    void showFirmLogo(); // the firm's logo, or ours until it is ready or without one
    void buildTree();
    void buildCollapsedIcons();
    QWidget *makeGroupBody(int groupIndex, const NavItem &group);
    void rebuildResults();
    void updateMarks();
    void applyCollapsed();
    void setBodyOpen(QWidget *body, bool open, int durationMs);
    void animateWidth();
    void updateSearchLook();
    void showBody();

    QString m_selectedKey;
    KeyCallback m_onKeySelected;
    QList<NavItem> m_items;

    bool m_collapsed = false;
    QSet<int> m_expandedGroups;
    QSet<QString> m_expandedSubs;
    QString m_query;
    QList<SearchResult> m_searchResults;

    QLabel *m_logoLabel = nullptr;
    QWidget *m_logoBox = nullptr;
    QWidget *m_headerExpanded = nullptr;
    QWidget *m_headerCollapsed = nullptr;
    CollapseToggle *m_toggleExpanded = nullptr;
    CollapseToggle *m_toggleCollapsed = nullptr;
    QLineEdit *m_search = nullptr;
    QAction *m_clearAction = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_tree = nullptr;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_resultsLayout = nullptr;
    QWidget *m_noResults = nullptr;
    QWidget *m_collapsedList = nullptr;
    QList<Binding> m_bindings;
    QList<Section> m_groupSections; // by group position
    QHash<QString, Section> m_subSections; // by position + "_" + label
    QList<QPointer<QWidget>> m_collapsedIcons; // by group position
    QList<QPointer<NavTile>> m_resultTiles;
    QVariantAnimation *m_widthAnimation = nullptr;
    int m_width = expandedWidth;
};
