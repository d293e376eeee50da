#pragma once

namespace servis {

class DemoStore;

// "/Dashboard/..." of the firm's overview page: balances and account lists worked out from the
// store's cash box, bank and account tables; monthly totals, latest transactions and best sellers
// from the tables "DashboardOzet", "DashboardAylikSatis", "DashboardAylikSatinalma",
// "DashboardSonIslem" and "DashboardEnCokSatan".
void registerDashboardPaths(DemoStore &store);
// The demo firm's figures of those tables.
void seedDashboard(DemoStore &store);

} // namespace servis
