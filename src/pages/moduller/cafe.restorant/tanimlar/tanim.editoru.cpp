/*
 * Saves a definition and hands the answer to saved only when it carries a record, and finds branch
 * names by id.
 */
#include "pages/moduller/cafe.restorant/tanimlar/tanim.editoru.h"

#include "library/classes/nuv.dialogs.h"
#include "library/services/api.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<void> TanimEditoru::submit(Json body)
{
    QPointer<TanimEditoru> self(this);
    const Api::Saved result = co_await Api::save(form().paths.save, std::move(body), form().failureText);
    // self is tested first: the editor can close while the save is under way.
    if (!self || !result.ok)
        co_return; // refused (the alert is shown) or unanswered
    const Json *kayit = json::member(result.answer, "resultObject");
    if (!kayit || kayit->is_null()) {
        co_await NuvDialogs::showAlert(u"Hata"_s, Api::refusalText(result.answer, form().failureText));
        co_return;
    }
    if (self)
        saved(result.answer);
}

std::optional<QString> subeAdiBul(const JsonArray &depolar, std::optional<qint64> depoId)
{
    // Without this test a row lacking an id would match a missing depoId, as two empty optionals
    // compare equal.
    if (depoId)
        for (const Json &d : depolar)
            if (Api::integer(d, "id") == depoId)
                return Api::text(d, "depoAdi");
    return std::nullopt;
}
