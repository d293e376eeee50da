// Documents: the demo invoices' lines and the PDFs of print designs.
//   "/Belge/FaturaveDetaylari" {"id"}: {"fisBaslik": the invoice's account movement, "detaylar": its
//       lines from "CariFaturaKalem"};
//   "/Belge/PdfOlustur" {"html"}, "/Belge/PdfOlusturV2" {"html", "yatay"}: the PDF of the HTML as
//       Base64 text in "resultObject"; resultCode 1 when "html" is missing or no PDF can be made.
#include "servis/demo.store.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

Reply faturaDetaylari(const DemoStore &s, const Request &request)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    std::optional<JsonObject> baslik;
    for (const Json &h : s.rows(u"CariHareket"_s)) {
        if (h.is_object() && intIn(h, "modulId") == 1 && intIn(h, "belgeId") == id)
            baslik = h.as_object();
    }
    if (!baslik)
        return refused(u"Belge bulunamadı."_s);
    JsonArray detaylar;
    for (const Json &k : s.rows(u"CariFaturaKalem"_s)) {
        if (k.is_object() && intIn(k, "faturaId") == id)
            detaylar.push_back(k);
    }
    JsonObject ro;
    ro["fisBaslik"] = *baslik;
    ro["detaylar"] = detaylar;
    return Reply::envelope(ro);
}

} // namespace

void belgeRoutes(DemoStore &store)
{
    store.addOperation(u"/Belge/FaturaveDetaylari"_s, [&store](const Request &r) { return faturaDetaylari(store, r); });
    store.addOperation(u"/Belge/PdfOlustur"_s, pdfOlusturReply);
    store.addOperation(u"/Belge/PdfOlusturV2"_s, pdfOlusturReply);
}

} // namespace servis
