// Printing and devices: the PDF of a filled print design, the vouchers that print, the sale
// prices of the label page.
//   "/Belge/PdfOlusturV5" {"html"}: the PDF as Base64 in "resultObject".
//   "/Belge/BankaFisGetirId", "/Belge/KasaFisGetirId" {"id"}: one voucher.
//   "/Stok/FiyatListesi" {"aranan", "id": stock id or -1, "fiyatTipi": 1 purchase, 2 sale, -1 all}.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

using namespace Qt::StringLiterals;

namespace servis {

void cihazRoutes(DemoStore &store)
{
    store.addOperation(u"/Belge/PdfOlusturV5"_s, pdfOlusturReply);
    store.registerEntity(u"Fiyat"_s, u"/Stok/FiyatListesi"_s)
        .intFilter(u"id"_s, u"stokId"_s)
        .intFilter(u"fiyatTipi"_s, u"fiyatTipi"_s)
        .searchIn({u"stokAdi"_s});
    store.registerEntity(u"BankaFis"_s, {}, u"/Belge/BankaFisGetirId"_s);
    store.registerEntity(u"KasaFis"_s, {}, u"/Belge/KasaFisGetirId"_s);
}

} // namespace servis
