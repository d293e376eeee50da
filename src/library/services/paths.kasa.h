/*
 * Holds the request paths for cash vouchers, bank vouchers, cheques and notes as inline constants.
 * All lie under /Belge, the same area as most trade documents of paths.belge.h; the cash boxes and
 * banks themselves are defined through paths.tanimlar.h.
 */
#pragma once

// Service paths of the cash and bank vouchers, cheques and notes.

#include <QString>

namespace Paths {

using namespace Qt::StringLiterals;

inline const QString kasaFisleri = u"/Belge/KasaFisleri"_s;
inline const QString kasaFisGetirId = u"/Belge/KasaFisGetirId"_s;
inline const QString kasaFisiOlustur = u"/Belge/KasaFisiOlustur"_s;
inline const QString kasaFisSil = u"/Belge/KasaFisSil"_s;
inline const QString bankaFisleri = u"/Belge/BankaFisleri"_s;
inline const QString bankaFisGetirId = u"/Belge/BankaFisGetirId"_s;
inline const QString bankaFisiOlustur = u"/Belge/BankaFisiOlustur"_s;
inline const QString bankaFisSil = u"/Belge/BankaFisSil"_s;
inline const QString cekSenetListele = u"/Belge/CekSenetListele"_s;
inline const QString cekSenetGetirId = u"/Belge/CekSenetGetirId"_s;
inline const QString cekSenetEkle = u"/Belge/CekSenetEkle"_s;
inline const QString cekSenetDurumDegistir = u"/Belge/CekSenetDurumDegistir"_s;
inline const QString cekSenetSil = u"/Belge/CekSenetSil"_s;

} // namespace Paths
