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
    const YenidenGiris::Oturum oturum = YenidenGiris::simdiki();
    const auto duranVar = [&oturum] { return !oturum.mail.isEmpty() && !OdemeAkisi::ekrandakiDuranSatislar().isEmpty(); };
    const bool duruyordu = duranVar();
    Ortak::clearGirisBilgisi();
    Static::resetToInitial();
    if (!duruyordu)
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s);
    // Read again when the screens would go: a flow that went on meanwhile may have a sale standing now.
    if (duruyordu || duranVar()) {
        auto t = YenidenGiris::sor(oturum);
        if (co_await std::move(t)) {
            Session::renewed();
            co_return;
        }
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
