/*
 * Keeps the page rows in one list, made on first use, and scans it by key for every lookup; a
 * missing factory or title falls back to a default.
 */
#include "library/services/page.registry.h"

#include "library/components/yapim.asamasinda.page.h"
#include "library/widgets/nav.items.h"

#include <QDebug>
#include <QWidget>

namespace {

QList<PageEntry> &table()
{
    static QList<PageEntry> rows;
    return rows;
}

PageEntry *findRow(const QString &key)
{
    for (PageEntry &e : table()) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

} // namespace

bool PageRegistry::add(PageEntry entry)
{
    if (findRow(entry.key)) {
        qWarning().noquote() << "PageRegistry: the page key" << entry.key << "is registered twice";
        return false;
    }
    table().append(std::move(entry));
    return true;
}

// The pointer goes into the list, so a later add() or clear() can leave it dangling; use it at
// once and do not store it.
const PageEntry *PageRegistry::find(const QString &key)
{
    return findRow(key);
}

const QList<PageEntry> &PageRegistry::entries()
{
    return table();
}

QWidget *PageRegistry::build(const QString &key)
{
    const PageEntry *row = find(key);
    if (!row || !row->make)
        return new YapimAsamasindaPage;
    QWidget *page = row->make();
    // Set after make() has returned, so a screen cannot read the key in its constructor.
    if (row->ownIdentity)
        page->setProperty("pageIdentity", key);
    return page;
}

QString PageRegistry::title(const QString &key)
{
    const PageEntry *row = find(key);
    return row && !row->title.isEmpty() ? row->title : navLabel(key);
}

void PageRegistry::clear()
{
    table().clear();
}
