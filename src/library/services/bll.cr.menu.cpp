/*
 * Reads a branch's menu and the options of an option group through Api, turning the rows into
 * typed lists. Both calls share one conversion helper.
 */
#include "library/services/bll.cr.menu.h"

#include "library/services/api.h"
#include "library/services/cafe.sube.h"
#include "library/services/paths.cafe.h"

BllCrMenu::BllCrMenu()
    : m_depoId(CafeSube::masaVeMenuSubesi())
{
}

namespace {

// Keeps the order of the rows. No answer and an answer without rows both give an empty list, so
// callers cannot tell them apart.
template <class T> QList<T> kayitlar(const std::optional<JsonArray> &rows)
{
    QList<T> out;
    if (rows) {
        out.reserve(qsizetype(rows->size()));
        for (const Json &row : *rows)
            out.append(T::fromJson(row));
    }
    return out;
}

} // namespace

QCoro::Task<QList<TblCrMenu>> BllCrMenu::listele(bool showLoading) const
{
    // m_depoId is read before the first suspension, and the result is built without touching the
    // object again.
    auto call = Api::rows(Paths::menuListele, JsonObject { { "aranan", "" }, { "depoId", m_depoId } }, { .showLoading = showLoading });
    const std::optional<JsonArray> rows = co_await std::move(call);
    co_return kayitlar<TblCrMenu>(rows);
}

QCoro::Task<QList<VwCrOzellikler>> BllCrOzellikler::listele(qint64 grupId)
{
    auto call = Api::rows(Paths::menuOzellikleri, Api::idBody(grupId), { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(call);
    co_return kayitlar<VwCrOzellikler>(rows);
}
