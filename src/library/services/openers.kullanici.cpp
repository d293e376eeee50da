/*
 * Lets other areas open the user picker through a function slot; while the slot is empty,
 * kullaniciSec shows a pending page in a modal and returns nothing.
 */
#include "library/services/openers.kullanici.h"

#include "library/classes/nuv.dialogs.h"
#include "library/services/openers.h"

namespace Openers {

std::function<QCoro::Task<std::optional<Json>>()> &kullaniciSecSlot()
{
    static std::function<QCoro::Task<std::optional<Json>>()> slot;
    return slot;
}

QCoro::Task<std::optional<Json>> kullaniciSec()
{
    if (kullaniciSecSlot())
        co_return co_await kullaniciSecSlot()();
    co_await NuvDialogs::showPageInModal(pending("Kullanicilar", { 2 }));
    co_return std::nullopt;
}

} // namespace Openers
