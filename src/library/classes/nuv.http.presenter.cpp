#include "library/classes/nuv.http.presenter.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/yeniden.giris.h"
#include "library/services/session.h"

using namespace Qt::StringLiterals;

std::function<void()> NuvHttpPresenter::showLoading()
{
    const LoadingToken token = NuvDialogs::showLoading();
    return [token] { NuvDialogs::closeLoading(token); };
}

QCoro::Task<void> NuvHttpPresenter::showAlert(QString title, QString message)
{
    co_await NuvDialogs::showAlert(std::move(title), std::move(message));
}

QCoro::Task<void> NuvHttpPresenter::sessionExpired()
{
    // A sale whose receipt or booked invoice stands would go with its screen: the same user signs in
    // again over the screens instead.
    const bool duranVar = !OdemeAkisi::ekrandakiDuranSatislar().isEmpty();
    const YenidenGiris::Oturum oturum = YenidenGiris::simdiki();
    Ortak::clearGirisBilgisi();
    Static::resetToInitial();
    if (duranVar && !oturum.mail.isEmpty()) {
        auto t = YenidenGiris::sor(oturum);
        if (co_await std::move(t)) {
            Session::renewed();
            co_return;
        }
    } else {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s);
    }
    if (Navigator *navigator = Navigator::instance())
        while (navigator->routes().size() > 1)
            navigator->popTop();
}

NuvHttpPresenter &NuvHttpPresenter::instance()
{
    static NuvHttpPresenter presenter;
    return presenter;
}
