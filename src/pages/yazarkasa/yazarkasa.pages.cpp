#include "pages/yazarkasa/yazarkasa.pages.h"

#include "library/services/page.registry.h"
#include "pages/yazarkasa/pos.sale.page.h"

using namespace Qt::StringLiterals;

void registerYazarkasaPages()
{
    // No menu entry: the page is opened by its key.
    PageRegistry::add({ u"yazarkasa_test"_s, {}, [] { return new PosSalePage; } });
}
