/*
 * Sends e-invoice requests to paths under "/VuviEFatura" and reduces each JSON answer to a list, a
 * text, or a value-or-message result. A request takes one route: a helper builds the body where
 * there is one, the shared PimHttp instance carries it, and the static readers look at
 * "resultCode", "resultMessage" and "resultObject". Arrays and objects are copied into default
 * storage before they are returned, so a caller may keep them after the answer is gone. Failures
 * surface either as an EFaturaSonucu with a message, or as an empty list or optional without a
 * reason.
 */
#include "library/services/efatura.back.h"

#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/services/api.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

QString efaturaHataMetni(const QString &yazili)
{
    QString metin = yazili;
    // Only the first match goes, wherever it stands: "Exception: Exception: yok" becomes
    // "Exception: yok", and a text without the marker comes back unchanged. The 11 below is the
    // marker's length, colon and space included, so the two must change together.
    const qsizetype i = metin.indexOf(u"Exception: "_s);
    if (i >= 0)
        metin.remove(i, 11);
    return metin;
}

namespace {

// Bodies are built outside the coroutines (g++ 12 and braced lists inside them do not mix).
Json aralikGovdesi(const QDateTime &baslangic, const QDateTime &bitis)
{
    JsonObject body;
    body["baslangicTarihi"] = json::fromQString(Ortak::isoText(baslangic));
    body["bitisTarihi"] = json::fromQString(Ortak::isoText(bitis));
    // The page is fixed, so a range holding 250 invoices asks for the first 100 and no more.
    body["pageIndex"] = 0;
    body["pageSize"] = 100;
    return body;
}

Json metinGovdesi(const char *key, const QString &value)
{
    JsonObject body;
    body[key] = json::fromQString(value);
    return body;
}

Json idGovdesi(qint64 faturaId)
{
    JsonObject body;
    body["faturaId"] = faturaId;
    return body;
}

Json listeGovdesi(const QStringList &ettnler)
{
    JsonArray ids;
    for (const QString &e : ettnler)
        ids.push_back(json::fromQString(e));
    JsonObject body;
    body["invoiceIds"] = std::move(ids);
    return body;
}

Json pdfGovdesi(const QString &ettn, const QString &yon)
{
    JsonObject body;
    body["invoiceId"] = json::fromQString(ettn);
    body["yon"] = json::fromQString(yon);
    return body;
}

// A copy of its own, out of the answer's storage.
Json kopya(const Json &v)
{
    return Json(v, boost::json::storage_ptr());
}

// "resultObject" as a non-empty text.
std::optional<QString> doluMetin(const Json &cevap)
{
    const Json *ro = json::member(cevap, "resultObject");
    if (!ro || !ro->is_string() || ro->as_string().empty())
        return std::nullopt;
    return json::toQString(ro->as_string());
}

// T has to be named at the call, since a message alone does not tell it. Setting the message, even
// to "", is what makes basarili() false.
template <class T> EFaturaSonucu<T> hata(QString mesaj)
{
    EFaturaSonucu<T> s;
    s.hata = std::move(mesaj);
    return s;
}

// T follows from the argument. The message stays unset, which is the only thing basarili() looks
// at.
template <class T> EFaturaSonucu<T> deger(T value)
{
    EFaturaSonucu<T> s;
    s.deger = std::move(value);
    return s;
}

// Path and body are taken by value so that the coroutine frame owns them while the request is
// pending.
QCoro::Task<Json> cagir(QString path, Json body, bool overlay)
{
    co_return co_await PimHttp::instance().httpRequest(path, { .body = body, .showLoading = overlay });
}

} // namespace

// A missing or non-numeric code counts as failure, not as success.
bool EFaturaBack::kodSifir(const Json &cevap)
{
    const Json *kod = json::member(cevap, "resultCode");
    const std::optional<double> n = kod ? json::numberOf(*kod) : std::nullopt;
    return n && *n == 0;
}

// Because an empty "resultMessage" wins over the fallback, a failure can carry the text "" and
// still be a failure.
QString EFaturaBack::mesajVeya(const Json &cevap, const QString &yoksa)
{
    const Json *m = json::member(cevap, "resultMessage");
    return m ? json::textOf(*m) : yoksa;
}

JsonArray EFaturaBack::itemsAl(const Json &cevap)
{
    const Json *ro = json::member(cevap, "resultObject");
    const Json *value = ro ? json::member(*ro, "value") : nullptr;
    // Each level is looked up only when the one above exists; a gap anywhere ends in the empty
    // list.
    const Json *items = value ? json::member(*value, "items") : nullptr;
    if (!items || !items->is_array())
        return JsonArray();
    return JsonArray(items->as_array(), boost::json::storage_ptr());
}

QCoro::Task<JsonArray> EFaturaBack::gelenListele(QDateTime baslangic, QDateTime bitis)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/GelenFaturaListesi"_s, aralikGovdesi(baslangic, bitis), true);
    co_return itemsAl(cevap);
}

QCoro::Task<JsonArray> EFaturaBack::gonderilenListele(QDateTime baslangic, QDateTime bitis)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/GonderilenFaturaListesi"_s, aralikGovdesi(baslangic, bitis), true);
    co_return itemsAl(cevap);
}

// "resultCode" is not read here: the presence of a text in "data" decides. Unlike doluMetin, an
// empty text is passed on as a value.
QCoro::Task<std::optional<QString>> EFaturaBack::pdfGetir(QString ettn, QString yon)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/FaturaGoruntu"_s, pdfGovdesi(ettn, yon), true);
    const Json *ro = json::member(cevap, "resultObject");
    const Json *value = ro ? json::member(*ro, "value") : nullptr;
    const Json *data = value ? json::member(*value, "data") : nullptr;
    if (!data || !data->is_string())
        co_return std::nullopt;
    co_return json::toQString(data->as_string());
}

QCoro::Task<EFaturaSonucu<QString>> EFaturaBack::faturaOnizlePdf(qint64 faturaId)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/FaturaOnizlePdf"_s, idGovdesi(faturaId), true);
    // Tested before the code, so that a missing answer is reported as a connection problem and not
    // as a failed preview.
    if (cevap.is_null())
        co_return hata<QString>(u"Sunucuya ulaşılamadı."_s);
    if (!kodSifir(cevap))
        co_return hata<QString>(mesajVeya(cevap, u"Önizleme alınamadı."_s));
    if (auto pdf = doluMetin(cevap))
        co_return deger(*pdf);
    co_return hata<QString>(u"Önizleme alınamadı."_s);
}

// Success is left for the caller to judge; kodSifir and mesajVeya are public and static, so they
// can read this answer too.
QCoro::Task<Json> EFaturaBack::faturaGonder(qint64 faturaId)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/FaturaGonder"_s, idGovdesi(faturaId), true);
    co_return kopya(cevap);
}

QCoro::Task<EFaturaSonucu<QString>> EFaturaBack::yenidenGonder(QString ettn)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/YenidenGonder"_s, listeGovdesi({ ettn }), true);
    // The service's own message is preferred on success as well as on failure; the texts here only
    // fill in when it sent none.
    if (!cevap.is_null() && kodSifir(cevap))
        co_return deger(mesajVeya(cevap, u"Fatura yeniden gönderim kuyruğuna alındı."_s));
    co_return hata<QString>(mesajVeya(cevap, u"Sunucuya ulaşılamadı."_s));
}

QCoro::Task<EFaturaSonucu<JsonArray>> EFaturaBack::yanitDurumuSorgula(QStringList ettnler)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/YanitDurumuSorgula"_s, listeGovdesi(ettnler), true);
    if (cevap.is_null() || !kodSifir(cevap))
        co_return hata<JsonArray>(mesajVeya(cevap, u"Sunucuya ulaşılamadı."_s));
    const Json *ro = json::member(cevap, "resultObject");
    // Code 0 without an array is a success with no rows, not an error.
    if (!ro || !ro->is_array())
        co_return deger(JsonArray());
    co_return deger(JsonArray(ro->as_array(), boost::json::storage_ptr()));
}

QCoro::Task<EFaturaSonucu<QString>> EFaturaBack::geciciLinkOlustur(QString ettn)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/GeciciLinkOlustur"_s, metinGovdesi("documentId", ettn), true);
    if (!cevap.is_null() && kodSifir(cevap)) {
        // Code 0 is not enough: without a non-empty link the call fails, and with the fixed text,
        // not the service's message.
        if (auto link = doluMetin(cevap))
            co_return deger(*link);
        co_return hata<QString>(u"Link oluşturulamadı."_s);
    }
    co_return hata<QString>(mesajVeya(cevap, u"Link oluşturulamadı."_s));
}

QCoro::Task<EFaturaSonucu<JsonObject>> EFaturaBack::gelenFaturaDetay(QString ettn)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/GelenFaturaDetay"_s, metinGovdesi("invoiceId", ettn), true);
    if (cevap.is_null() || !kodSifir(cevap))
        co_return hata<JsonObject>(mesajVeya(cevap, u"Fatura detayı alınamadı."_s));
    const Json *ro = json::member(cevap, "resultObject");
    // In contrast to yanitDurumuSorgula, a missing object is a failure here, as there is no
    // meaningful empty detail.
    if (!ro || !ro->is_object())
        co_return hata<JsonObject>(u"Fatura detayı alınamadı."_s);
    co_return deger(JsonObject(ro->as_object(), boost::json::storage_ptr()));
}

// The value is true whenever it is set; a failure leaves it unset and fills the message, so
// callers should test basarili(). It runs without the loading overlay.
QCoro::Task<EFaturaSonucu<bool>> EFaturaBack::gelenFaturayaArsivle(QString ettn)
{
    const Json cevap = co_await cagir(u"/VuviEFatura/GelenFaturayaArsivle"_s, metinGovdesi("invoiceId", ettn), false);
    if (!cevap.is_null() && kodSifir(cevap))
        co_return deger(true);
    co_return hata<bool>(mesajVeya(cevap, u"Arşivlenemedi."_s));
}

QCoro::Task<std::optional<JsonObject>> EFaturaBack::kalanKontor()
{
    // The nullptr turns into a JSON null body.
    const Json cevap = co_await cagir(u"/VuviEFatura/KalanKontor"_s, nullptr, false);
    if (!kodSifir(cevap))
        co_return std::nullopt;
    const Json *ro = json::member(cevap, "resultObject");
    const Json *data = ro ? json::member(*ro, "data") : nullptr;
    if (!data || !data->is_object())
        co_return std::nullopt;
    co_return JsonObject(data->as_object(), boost::json::storage_ptr());
}

QCoro::Task<std::optional<JsonArray>> EFaturaBack::topluMukellefKontrol()
{
    // Sent without a body: the client posts the JSON text null.
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/VuviEFatura/TopluMukellefKontrol"_s);
    // Only a null answer gives nothing. "resultCode" is not consulted, so any other answer gives a
    // list, possibly empty.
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
    // Built by a plain function before the await, like the other bodies; the rows are moved in, so
    // `liste` must not be used afterwards.
    const Json body = guncelleGovdesi(std::move(liste));
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/VuviEFatura/TopluMukellefGuncelle"_s, { .body = body });
    // A refusal ("resultCode" present and not 0) is no update.
    co_return !cevap.is_null() && !Api::refused(cevap);
}
