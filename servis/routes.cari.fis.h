#pragma once

namespace servis {

class DemoStore;

// Account vouchers and the e-invoice taxpayer lookup:
//   "/CariKart/CariHareketEkleGuncelle", "/CariKart/CariHareketGetirId", "/CariKart/CariHareketSil"
//     over the table "CariHesapFisi" (one row per debit or credit note as the voucher form posts it:
//     "id", "cariId", "fisTur", "modulId", "tarih", "fisNo", "belgeNo", "aciklama", "ozelKod",
//     "yetkiKod", "tutar", "girisCikisTur", "belgeId");
//   "/VuviEFatura/EFaturaKullanicisiMiV2" {"vknTckn"} -> {"value": taxpayer or null} from a small
//     registry of demo taxpayers (the demo firm's e-invoice accounts and a few more).
void registerCariFisPaths(DemoStore &store);

} // namespace servis
