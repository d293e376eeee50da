/*
 * Builds the production area's page rows and hands them to PageRegistry one by one. A row carries
 * a factory lambda, so its page widget is created when that factory is called.
 */
#include "pages/uretim/uretim.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/uretim/recete/recete.listele.h"
#include "pages/uretim/uretim.emirleri/uretim.emirleri.h"

using namespace Qt::StringLiterals;

void registerUretimPages()
{
    const QList<PageEntry> rows = {
        { u"uretim_receteleri"_s, navLabel(u"uretim_receteleri"_s), [] { return new ReceteListele(1); }, true },
        { u"uretim_emirleri"_s, {}, [] { return new UretimEmirleri; } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
