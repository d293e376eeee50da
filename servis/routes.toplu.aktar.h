#pragma once

namespace servis {

class DemoStore;

// Bulk import from spreadsheets. Each path takes {"liste": [records]} (at most a batch of the
// client's rows), checks every record, stores the accepted ones and answers
// {"basariliSayisi", "hataliSayisi", "hatalar": [texts]}; a body without a list answers resultCode 1
// and no resultObject.
//   "/TopluAktar/CariAktar": account cards into "Cari" (code and title required, code not in use);
//   "/TopluAktar/StokAktar": stock cards into "Stok" (code and name required, code and barcodes not
//       in use, the unit found by its code or name);
//   "/TopluAktar/FiyatAktar": price records into "Fiyat" (the price row of the price list: stock
//       and account looked up by code, type 1 or 2, a price, dates as day.month.year or ISO; "id"
//       above 0 updates that record);
//   "/TopluAktar/CariHesapFisiAktar": account movements as vouchers into "CariHesapFisi" (account by
//       code, direction 1 debit / 0 credit, a positive amount, a date; numbered from series 11 when
//       no voucher number is given).
void registerTopluAktarPaths(DemoStore &store);

} // namespace servis
