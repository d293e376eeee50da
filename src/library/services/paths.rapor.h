/*
 * Holds the request paths of the finance and sales reports as inline constants. The area varies
 * between /FinansRapor, /Rapor and /Dashboard, so a path cannot be worked out from its constant's
 * name alone. The inventory report, also under /Rapor, is kept in paths.stok.h.
 */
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
inline const QString cariBorcAlacakDurum = u"/Rapor/CariBorcAlacakDurum"_s;
inline const QString cariHesapOzeti = u"/Rapor/CariHesapOzeti"_s;
inline const QString ciroRaporu = u"/Rapor/CiroRaporu"_s;
inline const QString aylaraGoreSatisToplamlari = u"/Rapor/AylaraGoreSatisToplamlari"_s;
inline const QString aylaraGoreSatinalmaToplamlari = u"/Rapor/AylaraGoreSatinalmaToplamlari"_s;
inline const QString stokKarlilikRaporu = u"/Rapor/StokKarlilikRaporu"_s;
inline const QString aylaraGoreKarlilik = u"/Rapor/AylaraGoreKarlilik"_s;
// The one report here that is served under /Dashboard.
inline const QString stokDepoPivot = u"/Dashboard/StokDepoPivot"_s;
inline const QString ayrintiliSatisRaporu = u"/Rapor/AyrintiliSatisRaporu"_s;
inline const QString uretimRaporu = u"/Rapor/UretimRaporu"_s;

} // namespace Paths
