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
inline const QString irsaliyeOlustur = u"/Belge/IrsaliyeOlustur"_s;
// The created document's kind follows as "?belgeTur=1" (dispatch note) or "?belgeTur=2" (invoice).
inline const QString siparistenBelgeOlustur = u"/Belge/SiparistenBelgeOlustur"_s;
inline const QString stokFiyatGetir = u"/Stok/StokFiyatGetir"_s;

} // namespace Paths
