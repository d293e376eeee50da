/*
 * Adds the service area's pages to PageRegistry as a key, a label and a factory, so registering
 * builds no page.
 */
#include "pages/moduller/servis/servis.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/moduller/servis/servis.kayitlari/servis.kayitlari.page.h"
#include "pages/moduller/servis/servis.tipleri/servis.tipleri.page.h"

using namespace Qt::StringLiterals;

void registerServisPages()
{
    // A factory gives a new page object at every call.
    const QList<PageEntry> rows = {
        { u"servis_kayitlari"_s, navLabel(u"servis_kayitlari"_s), [] { return new ServisKayitlariPage; } },
        { u"servis_tipleri"_s, u"Servis Tipleri"_s, [] { return new ServisTipleriPage; } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
