/*
 * Holds the request paths for the definition screens, settings, log and bulk transfers as inline
 * constants. Three areas are mixed: units lie under /Stok, transfers under /TopluAktar and the
 * rest under /Tanimlar. Including it also brings in the stock and general paths, so names have to
 * be unique across the three headers.
 */
#pragma once

// Service paths of the definitions (warehouses, banks, cash boxes, units, carriers, codes, series, designs, users, settings, log).

#include "library/services/paths.stok.h" // birimListesi

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString depoListesi = u"/Tanimlar/DepoListesi"_s;
inline const QString depoGetirId = u"/Tanimlar/DepoGetirId"_s;
inline const QString depoEkleGuncelle = u"/Tanimlar/DepoEkleGuncelle"_s;
inline const QString depoSil = u"/Tanimlar/DepoSil"_s;
// No delete path is defined here for banks, cash boxes, units or carriers, unlike warehouses.
inline const QString bankaListesi = u"/Tanimlar/BankaListesi"_s;
inline const QString bankaGetirId = u"/Tanimlar/BankaGetirId"_s;
inline const QString bankaEkleGuncelle = u"/Tanimlar/BankaEkleGuncelle"_s;
inline const QString kasaListesi = u"/Tanimlar/KasaListesi"_s;
inline const QString kasaGetirId = u"/Tanimlar/KasaGetirId"_s;
inline const QString kasaEkleGuncelle = u"/Tanimlar/KasaEkleGuncelle"_s;
// Units belong to /Stok on the service, unlike their neighbours here.
inline const QString birimGetirId = u"/Stok/BirimGetirId"_s;
inline const QString birimEkleGuncelle = u"/Stok/BirimEkleGuncelle"_s;
inline const QString tasiyiciListesi = u"/Tanimlar/TasiyiciListesi"_s;
inline const QString tasiyiciGetirId = u"/Tanimlar/TasiyiciGetirId"_s;
inline const QString tasiyiciEkleGuncelle = u"/Tanimlar/TasiyiciEkleGuncelle"_s;
inline const QString kodlarListesi = u"/Tanimlar/KodlarListesi"_s;
inline const QString kodlarGetirId = u"/Tanimlar/KodlarGetirId"_s;
inline const QString kodlarEkleGuncelle = u"/Tanimlar/KodlarEkleGuncelle"_s;
inline const QString kodlarSil = u"/Tanimlar/KodlarSil"_s;
inline const QString kodVer = u"/Tanimlar/KodVer"_s;
inline const QString fisNoTanimListele = u"/Tanimlar/FisNoTanimListele"_s;
inline const QString fisNoTanimGetirId = u"/Tanimlar/FisNoTanimGetirId"_s;
inline const QString fisNoTanimEkleGuncelle = u"/Tanimlar/FisNoTanimEkleGuncelle"_s;
inline const QString fisNoTanimSil = u"/Tanimlar/FisNoTanimSil"_s;
// Stands apart from the four fisNoTanim paths above, which form a list, get, save and delete set
// of their own.
inline const QString fisNoGetir = u"/Tanimlar/FisNoGetir"_s;
inline const QString tasarimListele = u"/Tanimlar/TasarimListele"_s;
inline const QString tasarimGetirId = u"/Tanimlar/TasarimGetirId"_s;
inline const QString tasarimEkleGuncelle = u"/Tanimlar/TasarimEkleGuncelle"_s;
inline const QString tasarimSil = u"/Tanimlar/TasarimSil"_s;
// ServiceVerification loads the user's permissions through this same path, written there as a
// literal; a change here has to be made there as well.
inline const QString kullaniciListele = u"/Tanimlar/KullaniciListele"_s;
inline const QString kullaniciGetirId = u"/Tanimlar/KullaniciGetirId"_s;
inline const QString kullaniciEkleGuncelle = u"/Tanimlar/KullaniciEkleGuncelle"_s;
inline const QString kullaniciSifreDegistir = u"/Tanimlar/KullaniciSifreDegistir"_s;
// Also written as a literal in ServiceVerification, which loads the firm settings after sign-in.
inline const QString ayarlarListele = u"/Tanimlar/AyarlarListele"_s;
inline const QString ayarGuncelle = u"/Tanimlar/AyarGuncelle"_s;
inline const QString logListele = u"/Tanimlar/LogListele"_s;
inline const QString logEkle = u"/Tanimlar/LogEkle"_s;
// The four transfer paths have an area of their own, one path for each kind of record.
inline const QString cariAktar = u"/TopluAktar/CariAktar"_s;
inline const QString stokAktar = u"/TopluAktar/StokAktar"_s;
inline const QString fiyatAktar = u"/TopluAktar/FiyatAktar"_s;
inline const QString cariHesapFisiAktar = u"/TopluAktar/CariHesapFisiAktar"_s;

} // namespace Paths
