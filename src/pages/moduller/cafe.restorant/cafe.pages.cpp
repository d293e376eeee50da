#include "pages/moduller/cafe.restorant/cafe.pages.h"

#include "library/services/page.registry.h"
#include "pages/moduller/cafe.restorant/satis/gun.sonu.raporu.cafe.dialog.h"
#include "pages/moduller/cafe.restorant/satis/masalar.h"

using namespace Qt::StringLiterals;

void registerCafePages()
{
    PageRegistry::add({ u"cafe_satis_islemleri"_s, u"Alakart Satış"_s, [] { return new MasalarStf; } });
    PageRegistry::add({ u"cafe_gun_sonu_raporu"_s, u"Gün Sonu Raporu"_s, [] { return new GunSonuRaporuCafeDialog; }, true });
}
