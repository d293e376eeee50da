#include "pages/stok/stok.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"

using namespace Qt::StringLiterals;

void registerStokPages()
{
    const QList<PageEntry> rows = {
        { u"barkod_yazdir"_s, navLabel(u"barkod_yazdir"_s), [] { return new BarkodEtiketYazdirPage; }, true },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
