#pragma once

namespace servis {

class DemoStore;

// The account side of the firm: balances, movements and the statement.
//
// Movements are the rows of "CariHareket" (documents, bank and cash postings: "id", "tarih",
// "modulId" 1 document, 2 bank, 3 cash, "belgeId", "cariId", "fisTurAciklama", "fisNo", "belgeNo",
// "ozelKod", "yetkiKod", "borc", "alacak", "tutar", "girisCikisTur" 1 debit / 0 credit, "aciklama")
// together with the account vouchers of "CariHesapFisi" (modulId 0; fisTur 1 debit note, 2 credit
// note). Later areas that post to accounts add their rows to "CariHareket".
//
//   "/CariKart/CariListele", "/CariKart/CariGetirId": the account rows with "borc", "alacak" and
//       "bakiye" (borc - alacak) worked out from the movements;
//   "/CariKart/CariSil" {"id"}: refuses an account that has movements ("message" says why);
//   "/CariKart/CariHareket" {"aranan", "cariId", "tarih1", "tarih2", "girisCikisTur"}: every
//       movement, oldest first; "/CariKart/CariHesapFisleri": the vouchers only;
//   "/Belge/FaturaveDetaylari" {"id"}: the lines of a demo invoice ("CariFaturaKalem"), unless a
//       document area answers it;
//   "/Belge/PdfOlusturV2" {"html", "yatay"}: the PDF of the HTML as Base64.
void registerCariPaths(DemoStore &store);
// The demo firm's movements, matching the balances its accounts were seeded with.
void seedCariHareketleri(DemoStore &store);

} // namespace servis
