/*
 * Holds request paths for orders, invoices, dispatch notes and stock vouchers as inline constants,
 * so that the source files including them share one object for each. The names live in the same
 * Paths namespace as those of the other path headers, so a name taken here is not free for a
 * different path there.
 */
#pragma once

// Service paths of the trade documents.

#include "library/services/paths.genel.h" // faturaveDetaylari, stokListele, pdfOlustur

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString siparisveDetaylari = u"/Belge/SiparisveDetaylari"_s;
inline const QString irsaliyeveDetaylari = u"/Belge/IrsaliyeveDetaylari"_s;
inline const QString siparisOlustur = u"/Belge/SiparisOlustur"_s;
inline const QString faturaOlustur = u"/Belge/FaturaOlustur"_s;
inline const QString faturaOlusturOdemeli = u"/Belge/FaturaOlusturOdemeli"_s;
inline const QString tahsilatlarOlustur = u"/Belge/TahsilatlarOlustur"_s;
// Served under /Dashboard, unlike the document calls around it.
inline const QString gunSonuRaporuPerakende = u"/Dashboard/GunSonuRaporuPerakende"_s;
inline const QString irsaliyeOlustur = u"/Belge/IrsaliyeOlustur"_s;
// The created document's kind follows as "?belgeTur=1" (dispatch note) or "?belgeTur=2" (invoice).
inline const QString siparistenBelgeOlustur = u"/Belge/SiparistenBelgeOlustur"_s;
// A price lookup kept beside the documents although its path belongs to /Stok; paths.stok.h does
// not repeat it.
inline const QString stokFiyatGetir = u"/Stok/StokFiyatGetir"_s;
inline const QString faturaListesi = u"/Belge/FaturaListesi"_s;
inline const QString siparisListesi = u"/Belge/SiparisListesi"_s;
inline const QString irsaliyeListesi = u"/Belge/IrsaliyeListesi"_s;
inline const QString stokFisleri = u"/Belge/StokFisleri"_s;
inline const QString faturaSil = u"/Belge/FaturaSil"_s;
inline const QString siparisSil = u"/Belge/SiparisSil"_s;
// Dispatch notes and stock vouchers.
inline const QString irsaliyeSil = u"/Belge/IrsaliyeSil"_s;
inline const QString siparisDurumDegistir = u"/Belge/SiparisDurumDegistir"_s;
inline const QString faturaOlusturIrsaliyeden = u"/Belge/FaturaOlusturIrsaliyeden"_s;
inline const QString ambarTransferiOlustur = u"/Belge/AmbarTransferiOlustur"_s;

} // namespace Paths
