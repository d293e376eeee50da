// Printing and devices: the PDF of a filled print design.
//   "/Belge/PdfOlusturV5" {"html"}: the PDF as Base64 in "resultObject".
//   The label page's prices are the stock area's price records ("/Stok/FiyatListesi", routes.stok.cpp).
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

using namespace Qt::StringLiterals;

namespace servis {

void cihazRoutes(DemoStore &store)
{
    store.addOperation(u"/Belge/PdfOlusturV5"_s, pdfOlusturReply);
}

} // namespace servis
