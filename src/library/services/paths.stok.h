/*
 * Holds the request paths for stock cards, units, prices, serials and movements as inline
 * constants. It includes paths.genel.h and is itself included by paths.tanimlar.h, so a name added
 * here must be free in both.
 */
#pragma once

// Service paths of the stock screens.

#include "library/services/paths.genel.h" // stokListele

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString stokGetirId = u"/Stok/StokGetirId"_s;
inline const QString stokEkleGuncelle = u"/Stok/StokEkleGuncelle"_s;
inline const QString stokSil = u"/Stok/StokSil"_s;
// paths.tanimlar.h relies on this constant for the unit list and adds only the other unit calls.
inline const QString birimListesi = u"/Stok/BirimListesi"_s;
inline const QString fiyatListesi = u"/Stok/FiyatListesi"_s;
inline const QString fiyatGetirId = u"/Stok/FiyatGetirId"_s;
inline const QString fiyatEkleGuncelle = u"/Stok/FiyatEkleGuncelle"_s;
inline const QString stokFiyatSil = u"/Stok/StokFiyatSil"_s;
inline const QString stokTumFiyatlar = u"/Stok/StokTumFiyatlar"_s;
inline const QString topluFiyatGuncelle = u"/Stok/TopluFiyatGuncelle"_s;
inline const QString stokHareketleri = u"/Stok/StokHareketleri"_s;
inline const QString seriLotHareketListele = u"/Stok/SeriLotHareketListele"_s;
inline const QString seriLotListele = u"/Stok/SeriLotListele"_s;
inline const QString seriLotGetirId = u"/Stok/SeriLotGetirId"_s;
inline const QString seriLotEkleGuncelle = u"/Stok/SeriLotEkleGuncelle"_s;
// The only path here outside /Stok: the inventory report is served under /Rapor.
inline const QString envanterRaporu = u"/Rapor/EnvanterRaporu"_s;
inline const QString stokKartMaliyet = u"/Stok/StokKartMaliyet"_s;

} // namespace Paths
