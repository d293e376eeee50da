#include "library/classes/belge.controller.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/tasarim.h"

using namespace Qt::StringLiterals;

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
