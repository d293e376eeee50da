#pragma once

// Service paths of the reports.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString genelDurumRaporu = u"/FinansRapor/GenelDurumRaporu"_s;
inline const QString kasaHareketleriDokumu = u"/FinansRapor/KasaHareketleriDokumu"_s;
inline const QString bankaHareketleriDokumu = u"/FinansRapor/BankaHareketleriDokumu"_s;
inline const QString cekSenetRaporu = u"/FinansRapor/CekSenetRaporu"_s;
inline const QString cekSenetYaslandirmaRaporu = u"/FinansRapor/CekSenetYaslandirmaRaporu"_s;

} // namespace Paths
