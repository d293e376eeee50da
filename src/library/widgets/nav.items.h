#pragma once

#include <QList>
#include <QString>

#include <optional>

// The menu tree of the side menu: twelve groups of entries, some entries holding a further level of leaves.
// Every entry or leaf that opens a page carries its page key; the same key names the page's permission.

// An icon of the menu: a Material icon name in one of its styles, or a Font Awesome glyph.
struct NavIcon {
    enum class Style { rounded, filled, outlined, sharp, fontAwesomeRegular };
    QString name;
    Style style = Style::rounded;
    char32_t codePoint = 0; // Font Awesome only
};

// A leaf of a sub-group; it opens the page of its key.
struct LeafNavItem {
    QString label;
    NavIcon icon;
    QString key;
};

// An entry of a group. Without children it opens the page of its key; with children it is a sub-group
// whose key, when present, only gates it by permission.
struct SubNavItem {
    QString label;
    NavIcon icon;
    std::optional<QString> key;
    std::optional<QList<LeafNavItem>> children;

    bool hasChildren() const { return children && !children->isEmpty(); }
};

// A group of the menu.
struct NavItem {
    QString label;
    NavIcon icon;
    QList<SubNavItem> subs;

    bool hasSubs() const { return !subs.isEmpty(); }
};

// The whole tree, built once on first use and never changed.
const QList<NavItem> &navItems();

// Whether the current user may see a menu item with this key (no key: allowed). The four restaurant keys
// also need their action permission.
bool yetkiVar(const std::optional<QString> &key);

// The permitted tree: a new list derived from navItems() each time it is asked for.
QList<NavItem> filtreliNavItems();

// Every page-opening key of the tree (entries without children and leaves), in tree order.
QStringList navPageKeys();

// The menu label of a page-opening key of the tree; the key itself for a key without an entry.
QString navLabel(const QString &key);
