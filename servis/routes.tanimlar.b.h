#pragma once

namespace servis {

class DemoStore;

// The integrator calls of the bulk taxpayer check:
//   "/VuviEFatura/TopluMukellefKontrol" (no body): the accounts whose e-invoice standing in the
//       integrator's registry differs from their card, as rows {"cariId", "cariKodu", "cariUnvani",
//       "vknTckn", "durum" ("yeni" | "degisti"), "secili", "mevcutAlias", "yeniAlias"};
//   "/VuviEFatura/TopluMukellefGuncelle" {"liste": rows}: writes "yeniAlias" into those accounts'
//       cards and marks them e-invoice users; resultObject: the number of cards updated.
// The registry is the demo integrator's own list of taxpayers (tax or identity number -> alias).
// Also "/Tanimlar/LogListele", whose user filter takes a user record's id.
void registerTanimlarBPaths(DemoStore &store);
// Entries of the restaurant log (category "cafe") of the demo firm, in the last day and a half.
void seedCafeLog(DemoStore &store);

} // namespace servis
