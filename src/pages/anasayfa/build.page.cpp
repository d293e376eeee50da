#include "pages/anasayfa/build.page.h"

#include "library/components/yapim.asamasinda.page.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"
#include "pages/cari/cari.listele.h"
#include "pages/dashboard/dashboard.page.h"
#include "pages/tanimlar/ayarlar/ayarlar.h"
#include "pages/tanimlar/ayarlar/sistem.ayarlari.h"
#include "pages/tanimlar/bankalar/bankalar.h"
#include "pages/tanimlar/birimler/birimler.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/fis.no/fis.no.tanimlar.h"
#include "pages/tanimlar/kasalar/kasalar.h"
#include "pages/tanimlar/kodlar/kodlar.h"
#include "pages/tanimlar/kullanicilar/kullanicilar.h"
#include "pages/tanimlar/loglar/log.listele.h"
#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"
#include "pages/tanimlar/tasarimlar/tasarimlar.h"
#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"
#include "pages/tanimlar/toplu.aktarim/aktar.sayfalari.h"

#include <QWidget>

namespace {

// A screen that comes with a later piece of work: the under-construction page until it is wired here.
QWidget *later()
{
    return new YapimAsamasindaPage;
}

QWidget *underConstruction()
{
    return new YapimAsamasindaPage;
}

QWidget *emptyBox()
{
    return new QWidget;
}

// Wiring a screen: replace `later` in its row by a lambda that makes it, e.g.
//   { u"cari"_qs, [] { return new CariListele(1); } }, // CariListele(mod 1)
// (the trailing comment keeps one row per line under clang-format).
QList<PageRow> buildTable()
{
    const bool own = true;
    return {
        { u"dashboard"_qs, [] { return new DashboardPage; } }, // DashboardPage()
        { u"cari"_qs, [] { return new CariListele(1); } }, // CariListele(mod 1)
        { u"stoklar"_qs, later }, // StokListelePage("", mod 1, app bar false)
        { u"birimler"_qs, [] { return new Birimler; } }, // Birimler()
        { u"fiyatlar"_qs, later }, // Fiyatlar(no stock, app bar false, mode 0)
        { u"receteler"_qs, underConstruction }, // YapimAsamasindaPage()
        { u"cari_hareket"_qs, [] { return new CariHareketListesi(-1, u""_qs, false); } }, // CariHareketListesi(-1, "", vouchers false)
        { u"kasalar"_qs, [] { return new Kasalar(1); } }, // Kasalar(mod 1)
        { u"tasarimlar"_qs, [] { return new Tasarimlar; } }, // Tasarimlar()
        { u"bankalar"_qs, [] { return new Bankalar(1); } }, // Bankalar(mod 1)
        { u"cek"_qs, emptyBox }, // an empty box
        { u"faturalar"_qs, emptyBox }, // an empty box
        { u"irsaliyeler"_qs, emptyBox }, // an empty box
        { u"stok_rapor"_qs, emptyBox }, // an empty box
        { u"depolar"_qs, [] { return new Depolar(1); } }, // Depolar(mod 1)
        { u"personeller"_qs, underConstruction }, // YapimAsamasindaPage()
        { u"ayarlar"_qs, [] { return new Ayarlar; } }, // Ayarlar()
        { u"sistem_ayarlari"_qs, [] { return new SistemAyarlari; } }, // SistemAyarlari()
        { u"profil"_qs, [] { return new ProfilSayfasi(false); } }, // ProfilSayfasi(app bar false)
        { u"tasiyicilar"_qs, [] { return new Tasiyicilar; } }, // Tasiyicilar()
        { u"log_kayitlari"_qs, [] { return new LogListele(false); }, own }, // LogListele(restaurant log false)
        { u"cafe_log_kayitlari"_qs, [] { return new LogListele(true); }, own }, // LogListele(restaurant log true)
        { u"kodlar"_qs, [] { return new Kodlar(1); } }, // Kodlar(mod 1; code and record kind not given)
        { u"bankafisleri"_qs, later }, // BankaHareketleri(-1, -1, "")
        { u"servis_kayitlari"_qs, later }, // ServisKayitlariPage()
        { u"servis_tipleri"_qs, later }, // ServisTipleriPage()
        { u"kasafisleri"_qs, later }, // KasaHareketleri(-1, -1, "")
        { u"satis_siparisleri"_qs, later, own }, // SiparisListele(2, 1, -1, "")
        { u"satinalma_siparisleri"_qs, later, own }, // SiparisListele(1, 1, -1, "")
        { u"satis_irsaliyeleri"_qs, later, own }, // IrsaliyeListele(8, 1, -1, 1, "")
        { u"satinalma_irsaliyeleri"_qs, later, own }, // IrsaliyeListele(1, 1, -1, 1, "")
        { u"satis_faturalari"_qs, later, own }, // FaturaListele(8, 1, -1, 2, "", false)
        { u"satinalma_faturalari"_qs, later, own }, // FaturaListele(1, 1, -1, 2, "", false)
        { u"stok_hareketleri"_qs, later, own }, // StokHareketleri(-1, -1, -1, false, 0)
        { u"carihesapfisleri"_qs, [] { return new CariHareketListesi(-1, u""_qs, true); }, own }, // CariHareketListesi(-1, "", vouchers true)
        { u"stok_fisleri"_qs, later, own }, // StokFisListele(-1, 1, -1, "")
        { u"sayim"_qs, later, own }, // SayimBaslatSayfasi()
        { u"potansiyel_musteriler"_qs, later }, // PotansiyelMusteriListelePage()
        { u"potansiyel_musteri_bul"_qs, later }, // PotansiyelMusteriBulPage()
        { u"serilot_hareketleri"_qs, later, own }, // SeriLotHareketleri()
        { u"borclu_cari_hesaplar"_qs, later, own }, // CariBorcAlacakRaporu(0, false)
        { u"alacakli_cari_hesaplar"_qs, later, own }, // CariBorcAlacakRaporu(1, false)
        { u"ciro_raporu"_qs, later, own }, // CiroRaporu()
        { u"cari_hesap_ozeti"_qs, later, own }, // CariHesapOzetiRaporu()
        { u"cek_ve_senetler"_qs, later, own }, // CekSenetHareketleri(mod 1)
        { u"finans_cek_senet_raporu"_qs, later, own }, // CekSenetRaporu()
        { u"finans_cek_senet_yaslandirma_raporu"_qs, later, own }, // CekSenetYaslandirmaRaporu()
        { u"finans_genel_durum_raporu"_qs, later, own }, // GenelDurumRaporu()
        { u"finans_banka_dokumu"_qs, later, own }, // BankaHareketleriDokumu()
        { u"finans_kasa_dokumu"_qs, later, own }, // KasaHareketleriDokumu()
        { u"fis_nolari"_qs, [] { return new FisNoTanimlar; }, own }, // FisNoTanimlar()
        { u"hizli_satis"_qs, later }, // PerakendeStf()
        { u"yazarkasa_test"_qs, later }, // PosSalePage()
        { u"ambar_durum_raporu"_qs, later }, // AmbarDurumRaporu()
        { u"envanter_raporu"_qs, later }, // EnvanterRaporu()
        { u"toplu_fiyat_guncelle"_qs, later }, // TopluFiyatGuncelle()
        { u"uretim_emirleri"_qs, later }, // UretimEmirleri()
        { u"uretim_raporlari"_qs, later }, // UretimRaporlari()
        { u"kullanicilar"_qs, [] { return new Kullanicilar(1); }, own }, // Kullanicilar(mod 1)
        { u"fiyat_kart_aktarim"_qs, [] { return new FiyatAktarPage; }, own }, // FiyatAktarPage()
        { u"stok_kart_aktarim"_qs, [] { return new StokAktarPage; }, own }, // StokAktarPage()
        { u"cari_kart_aktarim"_qs, [] { return new CariAktarPage; }, own }, // CariAktarPage()
        { u"cari_hesap_fis_aktarim"_qs, [] { return new CariHesapHareketiAktarPage; }, own }, // CariHesapHareketiAktarPage()
        { u"stok_satis_karlilik"_qs, later, own }, // StokKarlilikRaporu()
        { u"aylara_gore_karlilik"_qs, later, own }, // AylaraGoreKarlilik()
        { u"ayrintili_satis_raporu"_qs, later, own }, // AyrintiliSatisRaporu()
        { u"aylara_gore_satis_toplamlari"_qs, later, own }, // AylaraGoreSatisToplamlari()
        { u"aylara_gore_satinalma_toplamlari"_qs, later, own }, // AylaraGoreSatinalmaToplamlari()
        { u"barkod_yazdir"_qs, later, own }, // BarkodEtiketYazdirPage()
        { u"uretim_receteleri"_qs, later, own }, // ReceteListele(mod 1)
        { u"e_belge_gelen"_qs, later }, // GelenFaturalarSayfasi()
        { u"e_belge_gonder"_qs, later }, // EBelgeGonder(1, false)
        { u"e_belge_giden"_qs, later }, // GonderilenFaturalarSayfasi()
        { u"cafe_masa_tanimlari"_qs, later }, // MasaTanimlariPage()
        { u"cafe_aciklama_ek_fiyat"_qs, later }, // AciklamaGruplari()
        { u"cafe_yazici_tanimlari"_qs, later }, // YaziciListele()
        { u"cafe_menu_yonetimi"_qs, later }, // MenuListele()
        { u"cafe_satis_islemleri"_qs, later }, // MasalarStf()
        { u"toplu_mukellef_kontrol"_qs, [] { return new TopluMukellefKontrolSayfasi; } }, // TopluMukellefKontrolSayfasi()
        { u"cafe_adisyonlar"_qs, later, own }, // AdisyonListele(1)
        { u"cafe_gun_sonu_raporu"_qs, later, own }, // GunSonuRaporuCafeDialog()
        { u"cafe_urun_satis_analizi"_qs, later, own }, // UrunSatisAnaliziRaporu()
        { u"cafe_kategori_raporu"_qs, later, own }, // KategoriRaporuSayfasi()
        { u"cafe_siparis_hareketleri"_qs, later, own }, // SiparisHareketleriRaporu()
        { u"cafe_masa_raporu"_qs, later, own }, // MasaRaporuSayfasi()
    };
}

} // namespace

const QList<PageRow> &pageTable()
{
    static const QList<PageRow> table = buildTable();
    return table;
}

QWidget *buildPage(const QString &key)
{
    for (const PageRow &row : pageTable()) {
        if (row.key != key)
            continue;
        QWidget *page = row.make();
        if (row.ownIdentity)
            page->setProperty("pageIdentity", key);
        return page;
    }
    return underConstruction();
}

QWidget *buildProfilePage()
{
    return new ProfilSayfasi(true);
}
