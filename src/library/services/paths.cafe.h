#pragma once

// Service paths of the restaurant floor and its records (orders, tables, menu, options, working day).

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString masaSiparisGetir = u"/CafeRestorant/MasaSiparisGetir"_s;
inline const QString cafeSiparisOlustur = u"/CafeRestorant/SiparisOlustur"_s;
inline const QString siparisKapat = u"/CafeRestorant/SiparisKapat"_s;
inline const QString masaDurumGuncelle = u"/CafeRestorant/MasaDurumGuncelle"_s;
inline const QString masaTasi = u"/CafeRestorant/MasaTasi"_s;
inline const QString satirTasi = u"/CafeRestorant/SatirTasi"_s;
inline const QString menuListele = u"/CafeRestorant/MenuListele"_s;
inline const QString menuOzellikleri = u"/CafeRestorant/MenuOzellikleri"_s;
inline const QString masaListele = u"/CafeRestorant/MasaListele"_s;
inline const QString masaListeleDetayli = u"/CafeRestorant/MasaListeleDetayli"_s;
inline const QString masaEkleGuncelle = u"/CafeRestorant/MasaEkleGuncelle"_s;
inline const QString gunSonuYap = u"/CafeRestorant/GunSonuYap"_s;
inline const QString yaziciListele = u"/CafeRestorant/YaziciListele"_s;
inline const QString gunSonuRaporuCafe = u"/Dashboard/GunSonuRaporuCafe"_s;

} // namespace Paths
