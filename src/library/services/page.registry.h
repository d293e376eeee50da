#pragma once

// PageRegistry: one row per page key of the menu and the tabs: the tab title, the factory of its
// screen and whether the screen takes the key as its identity. Each area registers its own rows in
// its register function (registerCariPages, registerTanimlarPages, ...); the shell calls them once.
//
//   PageRegistry::add({u"depolar"_s, menuTitle(u"depolar"_s), [] { return new Depolar(1); }});
//   QWidget *page = PageRegistry::build(u"depolar"_s);
//
// Each key is registered once, by the area that owns its screen; a row without a factory shows the
// under-construction page. A second registration of a key is refused.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

struct PageEntry {
    QString key;
    QString title {}; // empty: the tab shows the key's menu label (the key itself without one)
    std::function<QWidget *()> make {}; // empty: the under-construction page
    bool ownIdentity = false; // made with the key as its identity (property "pageIdentity")
};

class PageRegistry {
public:
    // Adds a row. A key that already has one is refused (false) and reported; its row stays as it was.
    static bool add(PageEntry entry);
    static const PageEntry *find(const QString &key);
    // Every row, in the order they were first registered.
    static const QList<PageEntry> &entries();
    // The screen for a key; the under-construction page for a key without a factory. Never fails.
    static QWidget *build(const QString &key);
    // The tab title of a key: its own, else its menu label, else the key itself.
    static QString title(const QString &key);
    // Forgets every row (tests).
    static void clear();
};
