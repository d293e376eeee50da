/*
 * Holds request paths for table orders, the tables, the menu, printers and the back office's bills
 * as inline constants. All but the end-of-day report lie under /CafeRestorant. Some path endings
 * are the same as in the trade documents, and those constants carry a cafe prefix to keep the
 * names apart.
 */
#pragma once

// Service paths of the restaurant floor and its records (orders, tables, menu, options, working day).

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString masaSiparisGetir = u"/CafeRestorant/MasaSiparisGetir"_s;
// The prefix is needed because paths.belge.h already defines siparisOlustur in this namespace, for
// /Belge/SiparisOlustur. Without it, a source file including both headers would not compile.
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
// Lies under /Dashboard beside gunSonuRaporuPerakende of paths.belge.h, while gunSonuYap is a
// separate call under /CafeRestorant.
inline const QString gunSonuRaporuCafe = u"/Dashboard/GunSonuRaporuCafe"_s;

// The back office's definitions.
inline const QString menuGetirId = u"/CafeRestorant/MenuGetirId"_s;
inline const QString menuEkleGuncelle = u"/CafeRestorant/MenuEkleGuncelle"_s;
inline const QString menuSil = u"/CafeRestorant/MenuSil"_s;
inline const QString yaziciGetirId = u"/CafeRestorant/YaziciGetirId"_s;
inline const QString yaziciEkleGuncelle = u"/CafeRestorant/YaziciEkleGuncelle"_s;
inline const QString yaziciSil = u"/CafeRestorant/YaziciSil"_s;
inline const QString aciklamaGrubuListele = u"/CafeRestorant/AciklamaGrubuListele"_s;
inline const QString aciklamaGrubuGetirId = u"/CafeRestorant/AciklamaGrubuGetirId"_s;
inline const QString aciklamaGrubuEkleGuncelle = u"/CafeRestorant/AciklamaGrubuEkleGuncelle"_s;
inline const QString aciklamalarListele = u"/CafeRestorant/AciklamalarListele"_s;
inline const QString aciklamaGetirId = u"/CafeRestorant/AciklamaGetirId"_s;
inline const QString aciklamalarEkleGuncelle = u"/CafeRestorant/AciklamalarEkleGuncelle"_s;

// The bills of the back office.
inline const QString adisyonListele = u"/CafeRestorant/AdisyonListele"_s;
// Prefixed for the same reason as cafeSiparisOlustur: siparisveDetaylari already stands for
// /Belge/SiparisveDetaylari.
inline const QString cafeSiparisveDetaylari = u"/CafeRestorant/SiparisveDetaylari"_s;
inline const QString adisyonlariFaturala = u"/CafeRestorant/AdisyonlariFaturala"_s;

} // namespace Paths
