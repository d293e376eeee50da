/*
 * Adds the retail sale page to PageRegistry under "hizli_satis", with a factory making a new
 * PerakendeStf per call.
 */
#include "pages/fisler/fisler.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/fisler/fatura/perakende/perakende.stf.h"

using namespace Qt::StringLiterals;

void registerFislerPages()
{
    PageRegistry::add({ u"hizli_satis"_s, navLabel(u"hizli_satis"_s), [] { return new PerakendeStf; } });
}
