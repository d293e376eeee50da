#pragma once

#include <initializer_list>

namespace servis {

// The members of a stock row, in the order the service lists them.
inline constexpr std::initializer_list<const char *> kStokKeys = { "id", "stokId", "aktif", "kartTipi", "kod", "aciklama",
    "aciklama2", "aciklama3", "grupId", "ozelKod", "ozelKod2", "ozelKod3", "ozelKod4", "ozelKod5", "yetkiKodu", "kdvAlis",
    "kdvSatis", "izleme", "varyantli", "eklemeTarihi", "ekleyen", "sonDuzeltmeTarihi", "sonDuzelten", "markaId", "stokErpId",
    "erpKod", "erpBirim", "b2bKullanimi", "urunResimUrl", "guid", "birimId", "birimKodu", "birimAciklamasi", "birimEvrenselKod",
    "birimErpId", "kayitTarihi", "barkodId", "barkodStokId", "varyantId", "barkodBirimId", "barkod", "barkod2", "barkod3",
    "barkod4", "barkod5", "giren", "cikan", "kalan" };

} // namespace servis
