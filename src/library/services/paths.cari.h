/*
 * Holds the request paths for account cards and their movements, all under /CariKart, as inline
 * constants shared by the files that include them. The path cariAktar, under /TopluAktar, stands
 * in paths.tanimlar.h instead.
 */
#pragma once

// Service paths of the current accounts.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString cariListele = u"/CariKart/CariListele"_s;
inline const QString cariGetirId = u"/CariKart/CariGetirId"_s;
inline const QString cariEkleGuncelle = u"/CariKart/CariEkleGuncelle"_s;
inline const QString cariSil = u"/CariKart/CariSil"_s;
inline const QString cariHareket = u"/CariKart/CariHareket"_s;
inline const QString cariHesapFisleri = u"/CariKart/CariHesapFisleri"_s;
inline const QString cariHareketGetirId = u"/CariKart/CariHareketGetirId"_s;
inline const QString cariHareketEkleGuncelle = u"/CariKart/CariHareketEkleGuncelle"_s;
inline const QString cariHareketSil = u"/CariKart/CariHareketSil"_s;

} // namespace Paths
