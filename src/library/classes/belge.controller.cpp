/*
 * Turns a print request into a load, a check of the answer and a call to Tasarim. belgeYazdir
 * picks the load path and design module by kind, then hands on the header and lines that
 * belgeCevabi took from the answer. The cash and bank vouchers load nothing here: they ask first
 * and pass only the id.
 */
#include "library/classes/belge.controller.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/tasarim.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"

using namespace Qt::StringLiterals;

BelgeController::BelgeTuru BelgeController::belgeTuru(int tur)
{
    switch (tur) {
    case 1: return { Paths::faturaveDetaylari, u"Fatura"_s, 3 };
    case 2: return { Paths::irsaliyeveDetaylari, u"İrsaliye"_s, 2 };
    // A stock voucher loads like a dispatch note but prints with module 1, as an order does.
    case 4: return { Paths::irsaliyeveDetaylari, u"Stok Fişi"_s, 1 };
    default: return { Paths::siparisveDetaylari, u"Sipariş"_s, 1 };
    }
}

std::optional<BelgeController::Belge> BelgeController::belgeCevabi(const Json &answer)
{
    // An answer without a readable resultCode counts as accepted; the header check below still has
    // to pass.
    if (answer.is_null() || Api::integer(answer, "resultCode").value_or(0) != 0)
        return std::nullopt;
    const Json *sonuc = json::member(answer, "resultObject");
    const Json *baslik = sonuc ? json::member(*sonuc, "baslik") : nullptr;
    if (!baslik || !baslik->is_object())
        return std::nullopt;
    const Json *detaylar = json::member(*sonuc, "detaylar");
    // Missing lines give an empty array, so a document with only a header still prints.
    return Belge { baslik->as_object(), detaylar && detaylar->is_array() ? detaylar->as_array() : JsonArray() };
}

QCoro::Task<void> BelgeController::belgeYazdir(qint64 id, int tur)
{
    const BelgeTuru t = belgeTuru(tur);
    auto yukleme = Api::call(t.yukleme, Api::idBody(id), { .showLoading = true });
    const std::optional<Belge> belge = belgeCevabi(co_await std::move(yukleme));
    if (!belge)
        co_return;
    co_await Tasarim::belgeYazdirDynamic(belge->baslik, belge->detaylar, t.modul);
}

QCoro::Task<void> BelgeController::kasaFisYazdir(qint64 id)
{
    auto soru = NuvDialogs::showAlert(u"Bilgi"_s, u"Kasa fişini yazdırmak istiyor musunuz?"_s, true);
    if (!co_await std::move(soru))
        co_return;
    co_await Tasarim::kasaFisYazdir(id);
}

QCoro::Task<void> BelgeController::bankaFisYazdir(qint64 id)
{
    auto soru = NuvDialogs::showAlert(u"Bilgi"_s, u"Banka fişini yazdırmak istiyor musunuz?"_s, true);
    if (!co_await std::move(soru))
        co_return;
    co_await Tasarim::bankaFisYazdir(id);
}
