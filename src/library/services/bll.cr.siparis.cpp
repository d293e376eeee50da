/*
 * Reads, saves, closes and moves restaurant orders through Api. The two reads check for a refusal
 * themselves because they use the plain call without alerts, while saving leaves that to
 * Api::save(). The remaining calls look at the "resultObject" alone, each with its own idea of
 * success.
 */
#include "library/services/bll.cr.siparis.h"

#include "library/services/api.h"
#include "library/services/paths.cafe.h"

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<EntCafeSiparisveDetaylar>> BllCrSiparis::masaSiparisGetir(qint64 masaId)
{
    auto call = Api::call(Paths::masaSiparisGetir, Api::idBody(masaId), { .showLoading = false, .alerts = false });
    const Json cevap = co_await std::move(call);
    // A refusal is no answer about the table: it may hold an order that could not be read.
    if (cevap.is_null() || Api::refused(cevap))
        co_return std::nullopt;
    // An accepted answer without an order ("resultObject" null) is a free table: a header with id 0.
    const Json *sonuc = json::member(cevap, "resultObject");
    // Callers see three outcomes: nothing when the state is unknown, an empty order for a free
    // table, and the order itself.
    if (!sonuc || sonuc->is_null())
        co_return EntCafeSiparisveDetaylar {};
    co_return EntCafeSiparisveDetaylar::fromOrderAnswer(*sonuc);
}

QCoro::Task<std::optional<EntCafeSiparisveDetaylar>> BllCrSiparis::siparisGetir(qint64 siparisId)
{
    auto call = Api::call(Paths::cafeSiparisveDetaylari, Api::idBody(siparisId), { .showLoading = false, .alerts = false });
    const Json cevap = co_await std::move(call);
    const Json *sonuc = cevap.is_null() || Api::refused(cevap) ? nullptr : json::member(cevap, "resultObject");
    // Stricter than masaSiparisGetir(): a null "resultObject" gives nothing here, not an empty
    // order.
    if (!sonuc || !sonuc->is_object())
        co_return std::nullopt;
    co_return EntCafeSiparisveDetaylar::fromOrderAnswer(*sonuc);
}

QCoro::Task<BllCrSiparis::Kayit> BllCrSiparis::siparisOlustur(const EntCafeSiparisveDetaylar &siparis)
{
    // A refusal ("resultCode" not 0) is shown as "Hata" and answers nothing. A status of 4xx (an
    // expired session among them) is a refusal too; a 5xx may come after the work was done.
    int status = 0;
    // status lives in this coroutine's frame, so the pointer stays valid while the save is
    // suspended. The order is turned into JSON before the first suspension.
    auto call = Api::save(Paths::cafeSiparisOlustur, siparis.toJson(), u"Sipariş kaydedilemedi."_s, { .status = &status });
    const Api::Saved saved = co_await std::move(call);
    // With no answer, status 0 or 503 sets yanitsiz and 401 does not. A refusal that came with an
    // answer leaves it false, because the answer is not null.
    if (!saved.ok)
        co_return Kayit { std::nullopt, saved.answer.is_null() && (status < 400 || status >= 500) };
    const Json *sonuc = json::member(saved.answer, "resultObject");
    if (!sonuc || sonuc->is_null())
        co_return Kayit { std::nullopt, true };
    co_return Kayit { EntCafeSiparisveDetaylar::fromJson(*sonuc) };
}

namespace {

// Accepts the JSON value true alone; a number, an object or a failed call gives false.
QCoro::Task<bool> dogruMu(QString path, Json body, ApiOptions options)
{
    auto call = Api::resultObject(std::move(path), std::move(body), options);
    const std::optional<Json> sonuc = co_await std::move(call);
    co_return sonuc && sonuc->is_bool() && sonuc->get_bool();
}

} // namespace

QCoro::Task<bool> BllCrSiparis::siparisKapat(qint64 siparisId)
{
    // Returns the helper's task directly; path and body are taken by value, so the task does not
    // depend on this function's locals.
    return dogruMu(Paths::siparisKapat, Api::idBody(siparisId), { .showLoading = false });
}

QCoro::Task<bool> BllCrSiparis::masaDurumGuncelle(qint64 masaId, int durum)
{
    return dogruMu(Paths::masaDurumGuncelle, JsonObject { { "id", masaId }, { "durum", durum } }, { .showLoading = false });
}

QCoro::Task<bool> BllCrSiparis::masaTasi(qint64 siparisId, qint64 yeniMasaId)
{
    auto call = Api::resultObject(Paths::masaTasi, JsonObject { { "siparisId", siparisId }, { "yeniMasaId", yeniMasaId }, { "kullaniciId", 0 } });
    const std::optional<Json> sonuc = co_await std::move(call);
    // Looser than dogruMu(): an object or a number counts as success, and just false, null or a
    // missing value fails. This call also keeps the loading overlay on.
    co_return sonuc && !(sonuc->is_bool() && !sonuc->get_bool());
}

QCoro::Task<std::optional<JsonObject>> BllCrSiparis::satirTasi(const QList<SatirTasiKalemi> &kalemler, const QString &kullaniciAdi,
                                                              qint64 kullaniciId, qint64 siparisId, qint64 yeniMasaId)
{
    // Both reference parameters are read before the first suspension. An empty kalemler is still
    // sent, as an empty list.
    JsonArray liste;
    for (const SatirTasiKalemi &k : kalemler)
        liste.push_back(JsonObject { { "detayId", k.detayId }, { "miktar", k.miktar } });
    const JsonObject body { { "siparisId", siparisId },
                            { "yeniMasaId", yeniMasaId },
                            { "kullaniciId", kullaniciId },
                            { "kullaniciAdi", json::fromQString(kullaniciAdi) },
                            { "kalemler", std::move(liste) } };
    auto call = Api::resultObject(Paths::satirTasi, body);
    const std::optional<Json> sonuc = co_await std::move(call);
    if (!sonuc || !sonuc->is_object())
        co_return std::nullopt;
    // Getting an object means the service answered with one, not that the move succeeded; the
    // caller reads its members for that.
    co_return sonuc->get_object();
}
