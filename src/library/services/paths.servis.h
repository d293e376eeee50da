/*
 * Holds the request paths for service records, their types and materials, and prospects as inline
 * constants, all under /Moduller. Delete paths exist here for records and types, not for materials
 * or prospects. The area is written out in each constant, so renaming it means changing them all.
 */
#pragma once

// Service paths of the service records, their types and materials, and of the prospects.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString servisKayitlari = u"/Moduller/ServisKayitlari"_s;
inline const QString servisKayitGetirId = u"/Moduller/ServisKayitGetirId"_s;
inline const QString servisKayitEkleGuncelle = u"/Moduller/ServisKayitEkleGuncelle"_s;
inline const QString servisKayitSil = u"/Moduller/ServisKayitSil"_s;
inline const QString servisTipleri = u"/Moduller/ServisTipleri"_s;
inline const QString servisTipEkleGuncelle = u"/Moduller/ServisTipEkleGuncelle"_s;
inline const QString servisTipSil = u"/Moduller/ServisTipSil"_s;
inline const QString servisMalzemeListele = u"/Moduller/ServisMalzemeListele"_s;
inline const QString servisMalzemeEkleGuncelle = u"/Moduller/ServisMalzemeEkleGuncelle"_s;
inline const QString servisFaturala = u"/Moduller/ServisFaturala"_s;
inline const QString potansiyelMusteriler = u"/Moduller/PotansiyelMusteriler"_s;
inline const QString potansiyelMusteriEkleGuncelle = u"/Moduller/PotansiyelMusteriEkleGuncelle"_s;

} // namespace Paths
