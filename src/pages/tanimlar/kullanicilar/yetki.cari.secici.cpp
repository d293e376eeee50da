#include "pages/tanimlar/kullanicilar/yetki.cari.secici.h"

#include "pages/cari/cari.listele.h"

QCoro::Task<std::optional<Json>> yetkiCariSec()
{
    const std::optional<TblCariKart> kart = co_await CariListele::sec();
    if (!kart)
        co_return std::nullopt;
    co_return kart->toJson();
}
