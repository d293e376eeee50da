#pragma once

// Service paths of the stock screens.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString fiyatListesi = u"/Stok/FiyatListesi"_s;

} // namespace Paths
