/*
 * Lists the restaurant's tables and saves changes to them through Api. The branch id is read once
 * at construction and goes into the detailed listing. That listing also passes the open orders it
 * has read on to OdemeAkisi and waits for it before returning.
 */
#include "library/services/bll.cr.masa.h"

#include "library/classes/odeme.akisi.h"
#include "library/services/api.h"
#include "library/services/cafe.sube.h"
#include "library/services/paths.cafe.h"

using namespace Qt::StringLiterals;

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
    // Taken before the request goes out and handed back with its rows; below the co_await it would
    // describe a later moment than the one the request was made at.
    const OdemeAkisi::AcikSiparisOkumasi okuma = OdemeAkisi::acikSiparisOkumasi();
    auto call = Api::rows(Paths::masaListeleDetayli, JsonObject { { "aranan", "" }, { "depoId", m_depoId } }, { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(call);
    QList<EntMasaListeDetay> out;
    // A failed call skips the step below, while an answered but empty list still goes through it.
    if (rows) {
        out.reserve(qsizetype(rows->size()));
        QList<OdemeAkisi::AcikMasa> masalar;
        for (const Json &row : *rows) {
            out.append(EntMasaListeDetay::fromJson(row));
            const EntMasaListeDetay &m = out.back();
            // A table without a name is labelled by its id, so id 7 becomes "Masa 7"; a missing
            // open order id becomes 0.
            masalar.append({ m.id, u"Masa "_s + m.masaAdi.value_or(QString::number(m.id)), m.acikSiparisSayisi,
                m.acikSiparisId.value_or(0) });
        }
        // The open orders as read judge what the register printed for orders kept on this workstation.
        auto okundu = OdemeAkisi::acikSiparislerOkundu(okuma, std::move(masalar));
        co_await std::move(okundu);
    }
    co_return out;
}

QCoro::Task<std::optional<TblCrMasa>> BllCrMasa::ekleGuncelle(const TblCrMasa &masa) const
{
    // A refusal, or an answer whose "resultObject" is no table, counts as a failed save.
    auto call = Api::save(Paths::masaEkleGuncelle, masa.toJson());
    // sonuc points into saved.answer, so saved has to stay alive until fromJson() has read it.
    const Api::Saved saved = co_await std::move(call);
    const Json *sonuc = saved.ok ? json::member(saved.answer, "resultObject") : nullptr;
    if (!sonuc || !sonuc->is_object())
        co_return std::nullopt;
    co_return TblCrMasa::fromJson(*sonuc);
}
