#pragma once

namespace servis {

class DemoStore;

// Definition paths beyond the generic tables: "/Tanimlar/DepoSil" refuses a warehouse still in use
// (a record's "depoId" or "...DepoId", or a user's default warehouse) as the service does.
void registerTanimlarAPaths(DemoStore &store);

} // namespace servis
