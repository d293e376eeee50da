#include "library/services/bll.cr.masa.h"

#include "library/services/api.h"
#include "library/services/cafe.sube.h"
#include "library/services/paths.cafe.h"

BllCrMasa::BllCrMasa()
    : m_depoId(CafeSube::masaVeMenuSubesi())
{
}

QCoro::Task<JsonArray> BllCrMasa::listele() const
{
    auto call = Api::rows(Paths::masaListele, JsonObject { { "aranan", "" } }, { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(call);
    co_return rows.value_or(JsonArray {});
}

QCoro::Task<QList<EntMasaListeDetay>> BllCrMasa::listeleModelDetayli() const
{
    auto call = Api::rows(Paths::masaListeleDetayli, JsonObject { { "aranan", "" }, { "depoId", m_depoId } }, { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(call);
    QList<EntMasaListeDetay> out;
    if (rows) {
        out.reserve(qsizetype(rows->size()));
        for (const Json &row : *rows)
            out.append(EntMasaListeDetay::fromJson(row));
    }
    co_return out;
}

QCoro::Task<std::optional<TblCrMasa>> BllCrMasa::ekleGuncelle(const TblCrMasa &masa) const
{
    // A refusal, or an answer whose "resultObject" is no table, counts as a failed save.
    auto call = Api::save(Paths::masaEkleGuncelle, masa.toJson());
    const Api::Saved saved = co_await std::move(call);
    const Json *sonuc = saved.ok ? json::member(saved.answer, "resultObject") : nullptr;
    if (!sonuc || !sonuc->is_object())
        co_return std::nullopt;
    co_return TblCrMasa::fromJson(*sonuc);
}
