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

using namespace Qt::StringLiterals;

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
//   { u"cari"_s, [] { return new CariListele(1); } }, // CariListele(mod 1)
// (the trailing comment keeps one row per line under clang-format).
QList<PageRow> buildTable()
{
    const bool own = true;
    return {
        { u"dashboard"_s, [] { return new DashboardPage; } }, // DashboardPage()
        { u"cari"_s, [] { return new CariListele(1); } }, // CariListele(mod 1)
        { u"stoklar"_s, later }, // StokListelePage("", mod 1, app bar false)
        { u"birimler"_s, [] { return new Birimler; } }, // Birimler()
        { u"fiyatlar"_s, later }, // Fiyatlar(no stock, app bar false, mode 0)
        { u"receteler"_s, underConstruction }, // YapimAsamasindaPage()
        { u"cari_hareket"_s, [] { return new CariHareketListesi(-1, u""_s, false); } }, // CariHareketListesi(-1, "", vouchers false)
        { u"kasalar"_s, [] { return new Kasalar(1); } }, // Kasalar(mod 1)
        { u"tasarimlar"_s, [] { return new Tasarimlar; } }, // Tasarimlar()
        { u"bankalar"_s, [] { return new Bankalar(1); } }, // Bankalar(mod 1)
        { u"cek"_s, emptyBox }, // an empty box
        { u"faturalar"_s, emptyBox }, // an empty box
        { u"irsaliyeler"_s, emptyBox }, // an empty box
        { u"stok_rapor"_s, emptyBox }, // an empty box
        { u"depolar"_s, [] { return new Depolar(1); } }, // Depolar(mod 1)
        { u"personeller"_s, underConstruction }, // YapimAsamasindaPage()
        { u"ayarlar"_s, [] { return new Ayarlar; } }, // Ayarlar()
        { u"sistem_ayarlari"_s, [] { return new SistemAyarlari; } }, // SistemAyarlari()
        { u"profil"_s, [] { return new ProfilSayfasi(false); } }, // ProfilSayfasi(app bar false)
        { u"tasiyicilar"_s, [] { return new Tasiyicilar; } }, // Tasiyicilar()
        { u"log_kayitlari"_s, [] { return new LogListele(false); }, own }, // LogListele(restaurant log false)
        { u"cafe_log_kayitlari"_s, [] { return new LogListele(true); }, own }, // LogListele(restaurant log true)
        { u"kodlar"_s, [] { return new Kodlar(1); } }, // Kodlar(mod 1; code and record kind not given)
        { u"bankafisleri"_s, later }, // BankaHareketleri(-1, -1, "")
        { u"servis_kayitlari"_s, later }, // ServisKayitlariPage()
        { u"servis_tipleri"_s, later }, // ServisTipleriPage()
        { u"kasafisleri"_s, later }, // KasaHareketleri(-1, -1, "")
        { u"satis_siparisleri"_s, later, own }, // SiparisListele(2, 1, -1, "")
        { u"satinalma_siparisleri"_s, later, own }, // SiparisListele(1, 1, -1, "")
        { u"satis_irsaliyeleri"_s, later, own }, // IrsaliyeListele(8, 1, -1, 1, "")
        { u"satinalma_irsaliyeleri"_s, later, own }, // IrsaliyeListele(1, 1, -1, 1, "")
        { u"satis_faturalari"_s, later, own }, // FaturaListele(8, 1, -1, 2, "", false)
        { u"satinalma_faturalari"_s, later, own }, // FaturaListele(1, 1, -1, 2, "", false)
        { u"stok_hareketleri"_s, later, own }, // StokHareketleri(-1, -1, -1, false, 0)
        { u"carihesapfisleri"_s, [] { return new CariHareketListesi(-1, u""_s, true); }, own }, // CariHareketListesi(-1, "", vouchers true)
        { u"stok_fisleri"_s, later, own }, // StokFisListele(-1, 1, -1, "")
        { u"sayim"_s, later, own }, // SayimBaslatSayfasi()
        { u"potansiyel_musteriler"_s, later }, // PotansiyelMusteriListelePage()
        { u"potansiyel_musteri_bul"_s, later }, // PotansiyelMusteriBulPage()
        { u"serilot_hareketleri"_s, later, own }, // SeriLotHareketleri()
        { u"borclu_cari_hesaplar"_s, later, own }, // CariBorcAlacakRaporu(0, false)
        { u"alacakli_cari_hesaplar"_s, later, own }, // CariBorcAlacakRaporu(1, false)
        { u"ciro_raporu"_s, later, own }, // CiroRaporu()
        { u"cari_hesap_ozeti"_s, later, own }, // CariHesapOzetiRaporu()
        { u"cek_ve_senetler"_s, later, own }, // CekSenetHareketleri(mod 1)
        { u"finans_cek_senet_raporu"_s, later, own }, // CekSenetRaporu()
        { u"finans_cek_senet_yaslandirma_raporu"_s, later, own }, // CekSenetYaslandirmaRaporu()
        { u"finans_genel_durum_raporu"_s, later, own }, // GenelDurumRaporu()
        { u"finans_banka_dokumu"_s, later, own }, // BankaHareketleriDokumu()
        { u"finans_kasa_dokumu"_s, later, own }, // KasaHareketleriDokumu()
        { u"fis_nolari"_s, [] { return new FisNoTanimlar; }, own }, // FisNoTanimlar()
        { u"hizli_satis"_s, later }, // PerakendeStf()
        { u"yazarkasa_test"_s, later }, // PosSalePage()
        { u"ambar_durum_raporu"_s, later }, // AmbarDurumRaporu()
        { u"envanter_raporu"_s, later }, // EnvanterRaporu()
        { u"toplu_fiyat_guncelle"_s, later }, // TopluFiyatGuncelle()
        { u"uretim_emirleri"_s, later }, // UretimEmirleri()
        { u"uretim_raporlari"_s, later }, // UretimRaporlari()
        { u"kullanicilar"_s, [] { return new Kullanicilar(1); }, own }, // Kullanicilar(mod 1)
        { u"fiyat_kart_aktarim"_s, [] { return new FiyatAktarPage; }, own }, // FiyatAktarPage()
        { u"stok_kart_aktarim"_s, [] { return new StokAktarPage; }, own }, // StokAktarPage()
        { u"cari_kart_aktarim"_s, [] { return new CariAktarPage; }, own }, // CariAktarPage()
        { u"cari_hesap_fis_aktarim"_s, [] { return new CariHesapHareketiAktarPage; }, own }, // CariHesapHareketiAktarPage()
        { u"stok_satis_karlilik"_s, later, own }, // StokKarlilikRaporu()
        { u"aylara_gore_karlilik"_s, later, own }, // AylaraGoreKarlilik()
        { u"ayrintili_satis_raporu"_s, later, own }, // AyrintiliSatisRaporu()
        { u"aylara_gore_satis_toplamlari"_s, later, own }, // AylaraGoreSatisToplamlari()
        { u"aylara_gore_satinalma_toplamlari"_s, later, own }, // AylaraGoreSatinalmaToplamlari()
        { u"barkod_yazdir"_s, later, own }, // BarkodEtiketYazdirPage()
        { u"uretim_receteleri"_s, later, own }, // ReceteListele(mod 1)
        { u"e_belge_gelen"_s, later }, // GelenFaturalarSayfasi()
        { u"e_belge_gonder"_s, later }, // EBelgeGonder(1, false)
        { u"e_belge_giden"_s, later }, // GonderilenFaturalarSayfasi()
        { u"cafe_masa_tanimlari"_s, later }, // MasaTanimlariPage()
        { u"cafe_aciklama_ek_fiyat"_s, later }, // AciklamaGruplari()
        { u"cafe_yazici_tanimlari"_s, later }, // YaziciListele()
        { u"cafe_menu_yonetimi"_s, later }, // MenuListele()
        { u"cafe_satis_islemleri"_s, later }, // MasalarStf()
        { u"toplu_mukellef_kontrol"_s, [] { return new TopluMukellefKontrolSayfasi; } }, // TopluMukellefKontrolSayfasi()
        { u"cafe_adisyonlar"_s, later, own }, // AdisyonListele(1)
        { u"cafe_gun_sonu_raporu"_s, later, own }, // GunSonuRaporuCafeDialog()
        { u"cafe_urun_satis_analizi"_s, later, own }, // UrunSatisAnaliziRaporu()
        { u"cafe_kategori_raporu"_s, later, own }, // KategoriRaporuSayfasi()
        { u"cafe_siparis_hareketleri"_s, later, own }, // SiparisHareketleriRaporu()
        { u"cafe_masa_raporu"_s, later, own }, // MasaRaporuSayfasi()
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
