/*
 * Holds the request paths for recipes and production orders as inline constants. All lie under
 * /Belge, like most of the trade documents; the production report, under /Rapor, is kept in
 * paths.rapor.h.
 */
#pragma once

// Service paths of the production screens (recipes and production orders).

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString receteListele = u"/Belge/ReceteListele"_s;
inline const QString receteGetirId = u"/Belge/ReceteGetirId"_s;
inline const QString receteEkle = u"/Belge/ReceteEkle"_s;
inline const QString receteSil = u"/Belge/ReceteSil"_s;
inline const QString uretimEmriListele = u"/Belge/UretimEmriListele"_s;
inline const QString uretimEmriGetirId = u"/Belge/UretimEmriGetirId"_s;
inline const QString uretimEmriEkleGuncelle = u"/Belge/UretimEmriEkleGuncelle"_s;
inline const QString uretimEmriSil = u"/Belge/UretimEmriSil"_s;
inline const QString uretimEmriDurumDegistir = u"/Belge/UretimEmriDurumDegistir"_s;
inline const QString gerceklesenMiktarGirisi = u"/Belge/GerceklesenMiktarGirisi"_s;

} // namespace Paths
