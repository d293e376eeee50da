/*
 * Holds request paths that several areas need as inline constants. paths.belge.h and paths.stok.h
 * include it, so its names are visible to their users too, and a name added here must not clash
 * with one in either header.
 */
#pragma once

// Service paths of sign-in, the dashboard, documents, stock lookups and the e-invoice integrator.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

// ServiceVerification::login writes this same path as its own literal, so a change has to be made
// there too.
inline const QString authenticate = u"/NoAuth/Authenticate"_s;
inline const QString sifremiUnuttum = u"/NoAuth/SifremiUnuttum"_s;
inline const QString veritabaniGuncelle = u"/Kullanici/VeritabaniGuncelle"_s;
inline const QString dashboardOzet = u"/Dashboard/Ozet"_s;
inline const QString dashboardAylikSatis = u"/Dashboard/AylikSatis"_s;
inline const QString dashboardAylikSatinalma = u"/Dashboard/AylikSatinalma"_s;
inline const QString dashboardKasa = u"/Dashboard/Kasa"_s;
inline const QString dashboardBanka = u"/Dashboard/Banka"_s;
inline const QString dashboardEnCokSatan = u"/Dashboard/EnCokSatan"_s;
inline const QString dashboardSonIslemler = u"/Dashboard/SonIslemler"_s;
inline const QString dashboardTopAlacak = u"/Dashboard/TopAlacak"_s;
inline const QString dashboardTopBorc = u"/Dashboard/TopBorc"_s;
inline const QString stokListele = u"/Stok/StokListele"_s;
inline const QString pdfOlustur = u"/Belge/PdfOlustur"_s;
// A separate path from pdfOlustur above, so the caller's choice of constant picks the version of
// the call.
inline const QString pdfOlusturV2 = u"/Belge/PdfOlusturV2"_s;
inline const QString faturaveDetaylari = u"/Belge/FaturaveDetaylari"_s;
inline const QString efaturaKullanicisiMiV2 = u"/VuviEFatura/EFaturaKullanicisiMiV2"_s;
inline const QString topluMukellefKontrol = u"/VuviEFatura/TopluMukellefKontrol"_s;
inline const QString topluMukellefGuncelle = u"/VuviEFatura/TopluMukellefGuncelle"_s;

} // namespace Paths
