/*
 * Adds the restaurant pages to PageRegistry, each as a key, a title and a lambda that creates the
 * page. No page is built here; a widget comes into being only when its lambda is called.
 */
#include "pages/moduller/cafe.restorant/cafe.pages.h"

#include "library/services/page.registry.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.listele.h"
#include "pages/moduller/cafe.restorant/raporlar/cafe.satis.raporu.h"
#include "pages/moduller/cafe.restorant/raporlar/masa.raporu.sayfasi.h"
#include "pages/moduller/cafe.restorant/satis/gun.sonu.raporu.cafe.dialog.h"
#include "pages/moduller/cafe.restorant/satis/masalar.h"
#include "pages/moduller/cafe.restorant/tanimlar/aciklama.gruplari.h"
#include "pages/moduller/cafe.restorant/tanimlar/masa.tanimlari.h"
#include "pages/moduller/cafe.restorant/tanimlar/menu.listele.h"
#include "pages/moduller/cafe.restorant/tanimlar/yazici.listele.h"

using namespace Qt::StringLiterals;

// Has to run before one of these pages is looked up. The keys must stay distinct and stable, since
// callers find a page by its key and not by its class.
void registerCafePages()
{
    PageRegistry::add({ u"cafe_satis_islemleri"_s, u"Alakart Satış"_s, [] { return new MasalarStf; } });
    PageRegistry::add({ u"cafe_gun_sonu_raporu"_s, u"Gün Sonu Raporu"_s, [] { return new GunSonuRaporuCafeDialog; }, true });
    PageRegistry::add({ u"cafe_menu_yonetimi"_s, u"Menü Yönetimi"_s, [] { return new MenuListele; } });
    PageRegistry::add({ u"cafe_aciklama_ek_fiyat"_s, u"Ürün Seçenekleri"_s, [] { return new AciklamaGruplari; } });
    PageRegistry::add({ u"cafe_yazici_tanimlari"_s, u"Yazıcı Tanımları"_s, [] { return new YaziciListele; } });
    PageRegistry::add({ u"cafe_masa_tanimlari"_s, u"Masa Tanımları"_s, [] { return new MasaTanimlariPage; } });
    // The three grid reports have no menu entry: they open by their keys.
    PageRegistry::add({ u"cafe_kategori_raporu"_s, u"Kategori Raporu"_s,
        [] { return new CafeSatisRaporu(CafeSatisRaporTuru::kategori); }, true });
    // The category, product and order movement reports share the class CafeSatisRaporu, and the
    // enum value alone selects which one is built. A further report of that kind needs its own key
    // and enum value.
    PageRegistry::add({ u"cafe_urun_satis_analizi"_s, u"Ürün Satış Analizi"_s,
        [] { return new CafeSatisRaporu(CafeSatisRaporTuru::urunSatisAnalizi); }, true });
    PageRegistry::add({ u"cafe_siparis_hareketleri"_s, u"Sipariş Hareketleri"_s,
        [] { return new CafeSatisRaporu(CafeSatisRaporTuru::siparisHareketleri); }, true });
    PageRegistry::add({ u"cafe_masa_raporu"_s, u"Masa Raporu"_s, [] { return new MasaRaporuSayfasi; }, true });
    // The argument 1 has no effect, as the constructor of AdisyonListele leaves that parameter
    // unnamed.
    PageRegistry::add({ u"cafe_adisyonlar"_s, u"Adisyonlar"_s, [] { return new AdisyonListele(1); }, true });
}
