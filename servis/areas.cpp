// The stand-in's areas, named by domain. An area is routes.<area>.cpp, defining
// <area>Routes(DemoStore &), and, when it brings demo data, seed.<area>.cpp, defining
// <area>Seed(DemoStore &). Adding an area is those files and one line below. Routes are registered
// and the demo firm is seeded in this order (a seed may read the rows of the areas above it).
#include "servis/demo.firm.h"
#include "servis/demo.store.h"

#define SERVIS_AREAS(WITH_DATA, ROUTES_ONLY)                                                                                     \
    WITH_DATA(oturum) /* sign-in, sessions, the subscriber */                                                                    \
    WITH_DATA(tanimlar) /* definitions, users, designs, number series, settings, the activity log */                             \
    WITH_DATA(stok) /* units, stock cards, prices */                                                                             \
    WITH_DATA(cari) /* accounts, their movements and vouchers */                                                                 \
    WITH_DATA(belge) /* trade documents and their postings, PDFs */                                                              \
    WITH_DATA(stokHareket) /* stock movement lines (openings, purchases, till sales), inventory */                                \
    ROUTES_ONLY(maliyet) /* stock costs from purchase lines */                                                                   \
    WITH_DATA(kasaBanka) /* cash and bank vouchers; the boxes' and banks' balances */                                            \
    WITH_DATA(cekSenet) /* cheques and promissory notes */                                                                       \
    WITH_DATA(cihaz) /* devices: the service form */                                                                             \
    WITH_DATA(uretim) /* production: recipes of the demo stock, production orders */                                             \
    WITH_DATA(efatura) /* the integrator: taxpayers, mailboxes, credits */                                                       \
    ROUTES_ONLY(topluAktar) /* bulk import from spreadsheets */                                                                  \
    WITH_DATA(cafe) /* the restaurant floor: tables, menu, options, printers, open orders, the working day */                   \
    WITH_DATA(cafeTanim) /* the restaurant's back office: menu items, option groups and their options */                        \
    ROUTES_ONLY(cafeRapor) /* the restaurant's reports from its closed orders */                                              \
    ROUTES_ONLY(cafeAdisyon) /* the restaurant's bills: list, detail, invoicing into sales invoices */                         \
    ROUTES_ONLY(perakende) /* the till: paid invoices, their collections, the end-of-day report */                                 \
    WITH_DATA(servis) /* service records, types, materials and invoicing; prospects; the place search */                     \
    WITH_DATA(dashboard) /* the overview page */                                                                                 \
    ROUTES_ONLY(rapor) /* reports computed from the tables above */

namespace servis {

#define SERVIS_DECLARE_WITH_DATA(area)                                                                                           \
    void area##Routes(DemoStore &store);                                                                                         \
    void area##Seed(DemoStore &store);
#define SERVIS_DECLARE_ROUTES_ONLY(area) void area##Routes(DemoStore &store);
SERVIS_AREAS(SERVIS_DECLARE_WITH_DATA, SERVIS_DECLARE_ROUTES_ONLY)

void DemoStore::registerStandardPaths()
{
    if (m_registered)
        return;
    m_registered = true;
#define SERVIS_ROUTES(area) area##Routes(*this);
    SERVIS_AREAS(SERVIS_ROUTES, SERVIS_ROUTES)
}

void DemoStore::seedDemoFirm()
{
    clear();
    registerStandardPaths();
    if (m_clientKey.isEmpty())
        m_clientKey = QString::fromLatin1(demo::kClientKey);
#define SERVIS_SEED(area) area##Seed(*this);
#define SERVIS_NO_SEED(area)
    SERVIS_AREAS(SERVIS_SEED, SERVIS_NO_SEED)
}

} // namespace servis
