/*
 * Adds the dashboard's single row to PageRegistry: its key, its navigation label and a factory
 * that makes a new, parentless DashboardPage on each call.
 */
#include "pages/dashboard/dashboard.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/dashboard/dashboard.page.h"

using namespace Qt::StringLiterals;

void registerDashboardPages()
{
    const QList<PageEntry> rows = {
        { u"dashboard"_s, navLabel(u"dashboard"_s), [] { return new DashboardPage; } }, // DashboardPage()
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
