#include "library/services/efatura.back.h"

#include "library/classes/pim.http.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<JsonArray>> EFaturaBack::topluMukellefKontrol()
{
    // Sent without a body: the client posts the JSON text null.
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/VuviEFatura/TopluMukellefKontrol"_s);
    if (cevap.is_null())
        co_return std::nullopt;
    const Json *liste = json::member(cevap, "resultObject");
    if (!liste || !liste->is_array())
        co_return JsonArray();
    // Out of the answer's arena, so the rows live on their own.
    co_return JsonArray(liste->as_array(), boost::json::storage_ptr());
}

namespace {

Json guncelleGovdesi(JsonArray liste)
{
    JsonObject body;
    body["liste"] = std::move(liste);
    return body;
}

} // namespace

QCoro::Task<bool> EFaturaBack::topluMukellefGuncelle(JsonArray liste)
{
    const Json body = guncelleGovdesi(std::move(liste));
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/VuviEFatura/TopluMukellefGuncelle"_s, { .body = body });
    co_return !cevap.is_null();
}
