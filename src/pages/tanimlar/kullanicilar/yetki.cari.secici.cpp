/*
 * Passes the account choice to Openers::cariSec() and returns its answer.
 */
#include "pages/tanimlar/kullanicilar/yetki.cari.secici.h"

#include "library/services/openers.h"

QCoro::Task<std::optional<Json>> yetkiCariSec()
{
    co_return co_await Openers::cariSec();
}
