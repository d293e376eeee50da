#pragma once

#include <initializer_list>

namespace servis {

// The members of an account row, in the order the service lists them.
inline constexpr std::initializer_list<const char *> kCariKeys = { "id", "aktif", "kartTipi", "cariKodu", "cariUnvani",
    "cariOzelKod", "cariOzelKod2", "cariOzelKod3", "cariOzelKod4", "cariOzelKod5", "cariYetkiKodu", "cariGrupKodu", "cariAdres",
    "cariIlceKodu", "cariIlce", "cariSehirKodu", "cariSehir", "cariUlkeKodu", "cariUlke", "cariPostaKodu", "cariTelefon",
    "cariTelefon2", "cariTelefon3", "cariVergiDairesi", "cariVergiNo", "cariTckNo", "cariAdi", "cariSoyadi", "cariSahisSirketi",
    "cariEposta", "cariEposta2", "cariEposta3", "cariYetkili", "cariEfatura", "cariEfaturaTuru", "cariEfaturaPk", "cariEfaturaGb",
    "cariEirsaliyePk", "cariEirsaliyeGb", "cariEfaturaGonderimSekli", "cariDovizTipi", "cariRiskLimiti", "cariRiskAsimKontrol",
    "cariAciklama", "cariSatisTemsilcisi", "cariWebAdresi", "cariVadeGunSayisi", "cariRotaGunu", "cariRotaSirasi", "cariIban",
    "guid", "erpId", "erpKod", "b2bAktif", "b2bKullaniciAdi", "b2bSifre", "cariResim", "cariIndirimOrani", "borc", "alacak",
    "bakiye" };

} // namespace servis
