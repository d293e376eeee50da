#pragma once

#include <QtGlobal>

// The user's default restaurant branch: "OnTanimliDepoId" of the action rights, read when asked.
namespace CafeSube {

// For the table and menu calls: 0 when the user has none.
qint64 masaVeMenuSubesi();
// For an order's header, the bills and the reports: 1 when the user has none.
qint64 siparisSubesi();

} // namespace CafeSube
