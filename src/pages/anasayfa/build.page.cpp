#include "pages/anasayfa/build.page.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "library/services/openers.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "pages/belge/belge.pages.h"
#include "pages/cari/cari.pages.h"
#include "pages/dashboard/dashboard.pages.h"
#include "pages/e-fatura/efatura.pages.h"
#include "pages/fisler/fisler.pages.h"
#include "pages/kasa/kasa.pages.h"
#include "pages/moduller/cafe.restorant/cafe.pages.h"
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.pages.h"
#include "pages/moduller/servis/servis.pages.h"
#include "pages/raporlar/raporlar.pages.h"
#include "pages/stok/stok.pages.h"
#include "pages/tanimlar/tanimlar.pages.h"
#include "pages/uretim/uretim.pages.h"
#include "pages/yazarkasa/yazarkasa.pages.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QWidget *emptyBox()
{
    return new QWidget;
}

// The shell's own rows and the keys of screens that later areas bring (no screen yet: the
// under-construction page). An area that builds one of them registers its screen for the key.
void registerShellPages()
{
    const bool own = true;
    const QList<PageEntry> rows = {
        { u"stoklar"_s, navLabel(u"stoklar"_s) }, // StokListelePage("", mod 1, app bar false)
        { u"fiyatlar"_s, navLabel(u"fiyatlar"_s) }, // Fiyatlar(no stock, app bar false, mode 0)
        { u"receteler"_s, {} }, // YapimAsamasindaPage()
        { u"cek"_s, {}, emptyBox }, // an empty box
        { u"faturalar"_s, {}, emptyBox }, // an empty box
        { u"irsaliyeler"_s, {}, emptyBox }, // an empty box
        { u"stok_rapor"_s, {}, emptyBox }, // an empty box
        { u"personeller"_s, navLabel(u"personeller"_s) }, // YapimAsamasindaPage()
        { u"profil"_s, navLabel(u"profil"_s), [] { return new ProfilSayfasi(false); } }, // ProfilSayfasi(app bar false)
        { u"bankafisleri"_s, navLabel(u"bankafisleri"_s) }, // BankaHareketleri(-1, -1, "")
        { u"servis_kayitlari"_s, navLabel(u"servis_kayitlari"_s) }, // ServisKayitlariPage()
        { u"servis_tipleri"_s, u"Servis Tipleri"_s }, // ServisTipleriPage()
        { u"kasafisleri"_s, navLabel(u"kasafisleri"_s) }, // KasaHareketleri(-1, -1, "")
        { u"satis_siparisleri"_s, navLabel(u"satis_siparisleri"_s), {}, own }, // SiparisListele(2, 1, -1, "")
        { u"satinalma_siparisleri"_s, navLabel(u"satinalma_siparisleri"_s), {}, own }, // SiparisListele(1, 1, -1, "")
        { u"satis_irsaliyeleri"_s, navLabel(u"satis_irsaliyeleri"_s), {}, own }, // IrsaliyeListele(8, 1, -1, 1, "")
        { u"satinalma_irsaliyeleri"_s, navLabel(u"satinalma_irsaliyeleri"_s), {}, own }, // IrsaliyeListele(1, 1, -1, 1, "")
        { u"satis_faturalari"_s, navLabel(u"satis_faturalari"_s), {}, own }, // FaturaListele(8, 1, -1, 2, "", false)
        { u"satinalma_faturalari"_s, navLabel(u"satinalma_faturalari"_s), {}, own }, // FaturaListele(1, 1, -1, 2, "", false)
        { u"stok_hareketleri"_s, navLabel(u"stok_hareketleri"_s), {}, own }, // StokHareketleri(-1, -1, -1, false, 0)
        { u"stok_fisleri"_s, navLabel(u"stok_fisleri"_s), {}, own }, // StokFisListele(-1, 1, -1, "")
        { u"sayim"_s, navLabel(u"sayim"_s), {}, own }, // SayimBaslatSayfasi()
        { u"potansiyel_musteriler"_s, navLabel(u"potansiyel_musteriler"_s) }, // PotansiyelMusteriListelePage()
        { u"potansiyel_musteri_bul"_s, navLabel(u"potansiyel_musteri_bul"_s) }, // PotansiyelMusteriBulPage()
        { u"serilot_hareketleri"_s, navLabel(u"serilot_hareketleri"_s), {}, own }, // SeriLotHareketleri()
        { u"borclu_cari_hesaplar"_s, u"Borçlu Cari Hesaplar"_s, {}, own }, // CariBorcAlacakRaporu(0, false)
        { u"alacakli_cari_hesaplar"_s, u"Alacaklı Cari Hesaplar"_s, {}, own }, // CariBorcAlacakRaporu(1, false)
        { u"ciro_raporu"_s, navLabel(u"ciro_raporu"_s), {}, own }, // CiroRaporu()
        { u"cari_hesap_ozeti"_s, navLabel(u"cari_hesap_ozeti"_s), {}, own }, // CariHesapOzetiRaporu()
        { u"cek_ve_senetler"_s, navLabel(u"cek_ve_senetler"_s), {}, own }, // CekSenetHareketleri(mod 1)
        { u"finans_cek_senet_raporu"_s, navLabel(u"finans_cek_senet_raporu"_s), {}, own }, // CekSenetRaporu()
        { u"finans_cek_senet_yaslandirma_raporu"_s, navLabel(u"finans_cek_senet_yaslandirma_raporu"_s), {}, own }, // CekSenetYaslandirmaRaporu()
        { u"finans_genel_durum_raporu"_s, navLabel(u"finans_genel_durum_raporu"_s), {}, own }, // GenelDurumRaporu()
        { u"finans_banka_dokumu"_s, navLabel(u"finans_banka_dokumu"_s), {}, own }, // BankaHareketleriDokumu()
        { u"finans_kasa_dokumu"_s, navLabel(u"finans_kasa_dokumu"_s), {}, own }, // KasaHareketleriDokumu()
        { u"yazarkasa_test"_s, {} }, // PosSalePage()
        { u"ambar_durum_raporu"_s, u"Ambar Durum Raporu"_s }, // AmbarDurumRaporu()
        { u"envanter_raporu"_s, navLabel(u"envanter_raporu"_s) }, // EnvanterRaporu()
        { u"toplu_fiyat_guncelle"_s, u"Toplu Fiyat Güncelle"_s }, // TopluFiyatGuncelle()
        { u"uretim_emirleri"_s, {} }, // UretimEmirleri()
        { u"uretim_raporlari"_s, {} }, // UretimRaporlari()
        { u"stok_satis_karlilik"_s, navLabel(u"stok_satis_karlilik"_s), {}, own }, // StokKarlilikRaporu()
        { u"aylara_gore_karlilik"_s, u"Aylara Göre Karlılık"_s, {}, own }, // AylaraGoreKarlilik()
        { u"ayrintili_satis_raporu"_s, navLabel(u"ayrintili_satis_raporu"_s), {}, own }, // AyrintiliSatisRaporu()
        { u"aylara_gore_satis_toplamlari"_s, {}, {}, own }, // AylaraGoreSatisToplamlari()
        { u"aylara_gore_satinalma_toplamlari"_s, {}, {}, own }, // AylaraGoreSatinalmaToplamlari()
        { u"barkod_yazdir"_s, navLabel(u"barkod_yazdir"_s), {}, own }, // BarkodEtiketYazdirPage()
        { u"uretim_receteleri"_s, navLabel(u"uretim_receteleri"_s), {}, own }, // ReceteListele(mod 1)
        { u"cafe_masa_tanimlari"_s, navLabel(u"cafe_masa_tanimlari"_s) }, // MasaTanimlariPage()
        { u"cafe_aciklama_ek_fiyat"_s, navLabel(u"cafe_aciklama_ek_fiyat"_s) }, // AciklamaGruplari()
        { u"cafe_yazici_tanimlari"_s, navLabel(u"cafe_yazici_tanimlari"_s) }, // YaziciListele()
        { u"cafe_menu_yonetimi"_s, u"Menü Tanımları"_s }, // MenuListele()
        { u"cafe_adisyonlar"_s, navLabel(u"cafe_adisyonlar"_s), {}, own }, // AdisyonListele(1)
        { u"cafe_gun_sonu_raporu"_s, navLabel(u"cafe_gun_sonu_raporu"_s), {}, own }, // GunSonuRaporuCafeDialog()
        { u"cafe_urun_satis_analizi"_s, u"Ürün Satış Analizi"_s, {}, own }, // UrunSatisAnaliziRaporu()
        { u"cafe_kategori_raporu"_s, u"Kategori Raporu"_s, {}, own }, // KategoriRaporuSayfasi()
        { u"cafe_siparis_hareketleri"_s, u"Sipariş Hareketleri"_s, {}, own }, // SiparisHareketleriRaporu()
        { u"cafe_masa_raporu"_s, navLabel(u"cafe_masa_raporu"_s), {}, own }, // MasaRaporuSayfasi()
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}

} // namespace

void registerPages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerDashboardPages();
    registerCariPages();
    registerTanimlarPages();
    registerStokPages();
    registerYazarkasaPages();
    registerCafePages();
    registerKasaPages();
    registerUretimPages();
    registerServisPages();
    registerPotansiyelMusteriPages();
    registerBelgePages();
    registerFislerPages();
    registerEfaturaPages();
    registerRaporlarPages();
    registerShellPages();
    Openers::slots().aktifSekmeyiYenile = [] { HomeScreen::refreshActiveTab(); };
}

QWidget *buildPage(const QString &key)
{
    registerPages();
    return PageRegistry::build(key);
}

QWidget *buildProfilePage()
{
    return new ProfilSayfasi(true);
}
