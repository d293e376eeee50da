#pragma once

#include "library/classes/pim.http.h"

// The program's presenter of service calls: the loading overlay, the alert "Uyarı" of NuvDialogs and
// the end of an expired session.
class NuvHttpPresenter : public HttpPresenter {
public:
    std::function<void()> showLoading() override;
    QCoro::Task<void> showAlert(QString title, QString message) override;
    // Says so once, forgets the sign-in and goes back to the sign-in screen, the bottom route. Calls
    // still in flight for the same session are refused silently (no token). While a screen holds a
    // sale whose receipt or booked invoice stands, the same user signs in again over the screens
    // (YenidenGiris) and they stay, the lists whose loads met the 401 loading again (SessionLoad);
    // "Çıkış" there goes back to the sign-in screen. What stands is read again once the alert of a
    // session without such a sale is closed: a sale whose flow went on meanwhile keeps the screens too.
    QCoro::Task<void> sessionExpired() override;

    // The one instance the shell installs.
    static NuvHttpPresenter &instance();
};
