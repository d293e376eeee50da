/*
 * Holds the request paths of the restaurant reports, all under /CafeRapor, as inline constants
 * whose cafe prefix sets them apart from other names in Paths.
 */
#pragma once

// Service paths of the restaurant's reports.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString cafeKategoriRaporu = u"/CafeRapor/KategoriRaporu"_s;
inline const QString cafeUrunSatisAnalizi = u"/CafeRapor/UrunSatisAnalizi"_s;
inline const QString cafeSiparisHareketleri = u"/CafeRapor/SiparisHareketleri"_s;
inline const QString cafeMasaRaporu = u"/CafeRapor/MasaRaporu"_s;

} // namespace Paths
