#include "library/classes/yetki.semasi.h"

#include <QHash>

namespace {

// Material palette accents.
namespace Renk {
const QColor mavi(0xFF2196F3);
const QColor koyuMavi(0xFF1565C0);
const QColor lacivert(0xFF3F51B5);
const QColor mor(0xFF9C27B0);
const QColor koyuMor(0xFF673AB7);
const QColor yesil(0xFF4CAF50);
const QColor camgobegi(0xFF009688);
const QColor turkuaz(0xFF00BCD4);
const QColor turuncu(0xFFFF9800);
const QColor koyuTuruncu(0xFFFF5722);
const QColor kirmizi(0xFFF44336);
const QColor pembe(0xFFE91E63);
const QColor kahverengi(0xFF795548);
const QColor kehribar(0xFFFFA000);
const QColor griMavi(0xFF607D8B);
const QColor gri(0xFF757575);
} // namespace Renk

YetkiTanim sayfa(const QString &anahtar, const QString &etiket)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.tip = YetkiTipi::anahtar;
    t.varsayilan = true;
    // Page items share one look.
    t.ikon = u"web"_qs;
    t.renk = Renk::koyuMavi;
    return t;
}

YetkiTanim anahtar(const QString &anahtar, const QString &etiket, bool varsayilan, const QString &ikon, const QColor &renk,
    const QString &aciklama = {}, const QString &karsitAnahtar = {})
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::anahtar;
    t.varsayilan = varsayilan;
    t.ikon = ikon;
    t.renk = renk;
    t.karsitAnahtar = karsitAnahtar;
    return t;
}

struct ReferansBilgisi {
    QString adAnahtari;
    QString referansTuru;
    QString seciciBasligi;
    QString listeYolu = {};
    QString gosterimAlani = {};
};

YetkiTanim referans(const QString &anahtar, const QString &etiket, const QString &aciklama, const QString &ikon,
    const QColor &renk, const ReferansBilgisi &r)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::referans;
    t.varsayilan = 0;
    t.ikon = ikon;
    t.renk = renk;
    t.adAnahtari = r.adAnahtari;
    t.referansTuru = r.referansTuru;
    t.listeYolu = r.listeYolu;
    t.gosterimAlani = r.gosterimAlani;
    t.seciciBasligi = r.seciciBasligi;
    return t;
}

YetkiTanim kodListesi(const QString &anahtar, const QString &etiket, const QString &aciklama, const QString &ikon,
    const QColor &renk, const QString &referansTuru, const QString &seciciBasligi)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::kodListesi;
    t.varsayilan = "";
    t.ikon = ikon;
    t.renk = renk;
    t.referansTuru = referansTuru;
    t.seciciBasligi = seciciBasligi;
    return t;
}

QList<YetkiGrubu> semaKur()
{
    const QString S = u"sayfa"_qs;
    const QString I = u"islem"_qs;
    const QString C = u"cafe"_qs;
    return {
        // --- page permissions ---
        { u"Genel"_qs, S, { sayfa(u"dashboard"_qs, u"Dashboard"_qs) } },
        { u"Cari Yönetimi"_qs, S,
            {
                sayfa(u"cari"_qs, u"Cari Kartlar"_qs),
                sayfa(u"carihesapfisleri"_qs, u"Cari Hesap Fişleri"_qs),
                sayfa(u"cari_hareket"_qs, u"Cari Hesap Hareketleri"_qs),
                sayfa(u"cari_raporlari"_qs, u"Cari Raporları (Alt Menü)"_qs),
                sayfa(u"borclu_cari_hesaplar"_qs, u"Borçlu Cari Hesaplar"_qs),
                sayfa(u"alacakli_cari_hesaplar"_qs, u"Alacaklı Cari Hesaplar"_qs),
                sayfa(u"ciro_raporu"_qs, u"Ciro Raporu"_qs),
                sayfa(u"cari_hesap_ozeti"_qs, u"Cari Hesap Özeti"_qs),
            } },
        { u"Stok Yönetimi"_qs, S,
            {
                sayfa(u"stoklar"_qs, u"Stoklar"_qs),
                sayfa(u"stok_fisleri"_qs, u"Stok Fişleri"_qs),
                sayfa(u"birimler"_qs, u"Birimler"_qs),
                sayfa(u"fiyatlar"_qs, u"Fiyatlar"_qs),
                sayfa(u"barkod_yazdir"_qs, u"Barkod Yazdır"_qs),
                sayfa(u"stok_hareketleri"_qs, u"Stok Hareketleri"_qs),
                sayfa(u"serilot_hareketleri"_qs, u"Seri/Lot Hareketleri"_qs),
            } },
        { u"Üretim Yönetimi"_qs, S,
            {
                sayfa(u"uretim_receteleri"_qs, u"Üretim Reçeteleri"_qs),
                sayfa(u"uretim_emirleri"_qs, u"Üretim Emirleri"_qs),
                sayfa(u"uretim_raporlari"_qs, u"Üretim Raporları"_qs),
            } },
        { u"Satış İşlemleri"_qs, S,
            {
                sayfa(u"satis_siparisleri"_qs, u"Satış Siparişleri"_qs),
                sayfa(u"satis_irsaliyeleri"_qs, u"Satış İrsaliyeleri"_qs),
                sayfa(u"satis_faturalari"_qs, u"Satış Faturaları"_qs),
                sayfa(u"hizli_satis"_qs, u"Hızlı Satış"_qs),
                sayfa(u"satis_raporlari"_qs, u"Satış Raporları (Alt Menü)"_qs),
                sayfa(u"aylara_gore_satis_toplamlari"_qs, u"Aylara Göre Satış Toplamları"_qs),
            } },
        { u"Satınalma İşlemleri"_qs, S,
            {
                sayfa(u"satinalma_siparisleri"_qs, u"Satınalma Siparişleri"_qs),
                sayfa(u"satinalma_irsaliyeleri"_qs, u"Satınalma İrsaliyeleri"_qs),
                sayfa(u"satinalma_faturalari"_qs, u"Satınalma Faturaları"_qs),
                sayfa(u"satinalma_raporlari"_qs, u"Satınalma Raporları (Alt Menü)"_qs),
                sayfa(u"aylara_gore_satinalma_toplamlari"_qs, u"Aylara Göre Satınalma Toplamları"_qs),
            } },
        { u"Finans Yönetimi"_qs, S,
            {
                sayfa(u"kasalar"_qs, u"Kasalar"_qs),
                sayfa(u"kasafisleri"_qs, u"Kasa Fişleri"_qs),
                sayfa(u"bankalar"_qs, u"Bankalar"_qs),
                sayfa(u"bankafisleri"_qs, u"Banka Fişleri"_qs),
                sayfa(u"cek_ve_senetler"_qs, u"Çek ve Senetler"_qs),
            } },
        { u"Stok Raporları"_qs, S,
            {
                sayfa(u"stok_raporlari"_qs, u"Stok Raporları (Alt Menü)"_qs),
                sayfa(u"stok_durum_raporu"_qs, u"Stok Durum Raporu"_qs),
                sayfa(u"envanter_raporu"_qs, u"Envanter Raporu"_qs),
                sayfa(u"ambar_durum_raporu"_qs, u"Ambar Durum Raporu"_qs),
                sayfa(u"malzeme_hareket_raporu"_qs, u"Malzeme Hareket Raporu"_qs),
                sayfa(u"seri_no_kayitlari"_qs, u"Seri/Lot No Kayıtları"_qs),
                sayfa(u"stok_satis_karlilik"_qs, u"Satış Karlılık (Stok)"_qs),
                sayfa(u"aylara_gore_karlilik"_qs, u"Aylara Göre Karlılık"_qs),
                sayfa(u"ayrintili_satis_raporu"_qs, u"Ayrıntılı Satış Raporu"_qs),
            } },
        { u"Finans Raporları"_qs, S,
            {
                sayfa(u"finans_raporlari"_qs, u"Finans Raporları (Alt Menü)"_qs),
                sayfa(u"cek_ve_senetler_raporu"_qs, u"Çek ve Senetler Raporu"_qs),
                sayfa(u"cek_senet_yaslandirma_raporu"_qs, u"Çek/Senet Yaşlandırma Raporu"_qs),
                sayfa(u"kasa_hareket_dokumu"_qs, u"Kasa Hareket Dökümü"_qs),
                sayfa(u"banka_hareket_dokumu"_qs, u"Banka Hareket Dökümü"_qs),
                sayfa(u"genel_durum_raporu"_qs, u"Genel Durum Raporu"_qs),
            } },
        { u"Satış & Satınalma Raporları"_qs, S,
            {
                sayfa(u"satis_satinalma_rapor"_qs, u"Satış & Satınalma Raporları (Alt Menü)"_qs),
                sayfa(u"satis_karlilik_analizi"_qs, u"Satış Karlılık Analizi"_qs),
                sayfa(u"aylara_gore_satis_analizi"_qs, u"Aylara Göre Satış Analizi"_qs),
                sayfa(u"aylara_gore_satinalma_analizi"_qs, u"Aylara Göre Satınalma Analizi"_qs),
                sayfa(u"satici_ciro_raporu"_qs, u"Satıcı Ciro Raporu"_qs),
            } },
        { u"Tanımlamalar & Ayarlar"_qs, S,
            {
                sayfa(u"tanimlamalar"_qs, u"Tanımlamalar (Alt Menü)"_qs),
                sayfa(u"depolar"_qs, u"Depolar"_qs),
                sayfa(u"tasiyicilar"_qs, u"Taşıyıcılar"_qs),
                sayfa(u"kodlar"_qs, u"Kodlar"_qs),
                sayfa(u"log_kayitlari"_qs, u"Log Kayıtları"_qs),
                sayfa(u"fis_nolari"_qs, u"Fiş Numaraları"_qs),
                sayfa(u"profil"_qs, u"Profilim"_qs),
                sayfa(u"kullanicilar"_qs, u"Kullanıcılar"_qs),
                sayfa(u"personeller"_qs, u"Personeller"_qs),
                sayfa(u"tasarimlar"_qs, u"Tasarımlar"_qs),
                sayfa(u"ayarlar"_qs, u"Ayarlar"_qs),
                sayfa(u"sistem_ayarlari"_qs, u"Çalışma Parametreleri"_qs),
            } },
        { u"Servis Yönetimi"_qs, S,
            {
                sayfa(u"servis_kayitlari"_qs, u"Servis Kayıtları"_qs),
                sayfa(u"servis_tipleri"_qs, u"Servis Tanımları"_qs),
            } },
        { u"Potansiyel Müşteri Yönetimi"_qs, S,
            {
                sayfa(u"potansiyel_musteri_bul"_qs, u"Potansiyel Müşteri Bul"_qs),
                sayfa(u"potansiyel_musteriler"_qs, u"Potansiyel Müşteriler"_qs),
                sayfa(u"mesaj_sablonlari"_qs, u"Mesaj Şablonları"_qs),
            } },
        { u"Cafe Restoran Sayfaları"_qs, S,
            {
                sayfa(u"cafe_satis_islemleri"_qs, u"Alakart Satış"_qs),
                sayfa(u"cafe_adisyonlar"_qs, u"Adisyonlar"_qs),
                sayfa(u"cafe_paket_servis"_qs, u"Paket Servis"_qs),
                sayfa(u"cafe_tanimlar"_qs, u"Cafe Tanımlar (Alt Menü)"_qs),
                sayfa(u"cafe_masa_tanimlari"_qs, u"Masa Tanımları"_qs),
                sayfa(u"cafe_menu_yonetimi"_qs, u"Menü Yönetimi"_qs),
                sayfa(u"cafe_yazici_tanimlari"_qs, u"Yazıcı Tanımları"_qs),
                sayfa(u"cafe_aciklama_ek_fiyat"_qs, u"Ürün Seçenekleri"_qs),
                sayfa(u"cafe_log_kayitlari"_qs, u"Cafe Log Kayıtları"_qs),
            } },
        { u"E-Devlet"_qs, S,
            {
                sayfa(u"e_belge_gonder"_qs, u"e-Belge Gönder"_qs),
                sayfa(u"e_belge_gelen"_qs, u"Gelen e-Belgeler"_qs),
                sayfa(u"e_belge_giden"_qs, u"Gönderilen e-Belgeler"_qs),
                sayfa(u"toplu_mukellef_kontrol"_qs, u"Toplu Mükellef Kontrol"_qs),
            } },
        { u"Excel Aktarım İşlemleri"_qs, S,
            {
                sayfa(u"excel_aktarim_islemleri"_qs, u"Excel Aktarım İşlemleri (Alt Menü)"_qs),
                sayfa(u"cari_kart_aktarim"_qs, u"Cari Kart Aktarımı"_qs),
                sayfa(u"stok_kart_aktarim"_qs, u"Stok Kart Aktarımı"_qs),
                sayfa(u"fiyat_kart_aktarim"_qs, u"Fiyat Kart Aktarımı"_qs),
                sayfa(u"cari_hesap_fis_aktarim"_qs, u"Cari Hesap Fiş Aktarımı"_qs),
            } },

        // --- action permissions ---
        { u"Perakende Cari"_qs, I,
            {
                referans(u"PerakendeCariHesapId"_qs, u"Cari Seçilmedi"_qs, u"Perakende varsayılan cari hesabı"_qs,
                    u"person_search"_qs, Renk::camgobegi, { u"PerakendeCariAdi"_qs, u"cari"_qs, u"Cari Seç"_qs }),
            } },
        { u"Yetki Kodu Kısıtları"_qs, I,
            {
                kodListesi(u"StokYetkiKodlari"_qs, u"Tüm Stoklar (Kısıt Yok)"_qs,
                    u"Seçilirse kullanıcı sadece bu yetki kodlu stokları görür"_qs, u"inventory_2"_qs, Renk::lacivert, u"stok"_qs,
                    u"Stok Yetki Kodları"_qs),
                kodListesi(u"CariYetkiKodlari"_qs, u"Tüm Cariler (Kısıt Yok)"_qs,
                    u"Seçilirse kullanıcı sadece bu yetki kodlu carileri görür"_qs, u"badge"_qs, Renk::koyuMor, u"cari"_qs,
                    u"Cari Yetki Kodları"_qs),
            } },
        { u"Ön Tanımlı Kasa / Banka"_qs, I,
            {
                referans(u"OnTanimliKasaId"_qs, u"Ön Tanımlı Kasa Seçilmedi"_qs,
                    u"Nakit ödemede kasa seçim ekranı açılmadan kullanılır"_qs, u"point_of_sale"_qs, Renk::yesil,
                    { u"OnTanimliKasaAdi"_qs, u"liste"_qs, u"Ön Tanımlı Kasa Seçin"_qs, u"/Tanimlar/KasaListesi"_qs,
                        u"kasaAciklamasi"_qs }),
                referans(u"OnTanimliBankaId"_qs, u"Ön Tanımlı Banka Seçilmedi"_qs,
                    u"Kredi kartı ödemesinde banka seçim ekranı açılmadan kullanılır"_qs, u"account_balance"_qs, Renk::mavi,
                    { u"OnTanimliBankaAdi"_qs, u"liste"_qs, u"Ön Tanımlı Banka Seçin"_qs, u"/Tanimlar/BankaListesi"_qs,
                        u"bankaAdi"_qs }),
            } },
        { u"Yetkili Depo"_qs, I,
            {
                referans(u"OnTanimliDepoId"_qs, u"Ön Tanımlı Depo Seçilmedi"_qs, u"Depo Seçimi"_qs, u"warehouse"_qs,
                    Renk::kahverengi, { u"OnTanimliDepoAdi"_qs, u"depo"_qs, u"Depo Seç"_qs }),
            } },
        { u"Fiyat Yetkileri"_qs, I,
            {
                anahtar(u"FaturaFiyatDegistirebilsin"_qs, u"Fatura Fiyat Değiştirebilsin"_qs, true, u"price_change"_qs,
                    Renk::turuncu),
            } },
        { u"İskonto Yetkileri"_qs, I,
            {
                anahtar(u"Iskonto1Uygulayabilsin"_qs, u"Fişlerde İskonto 1 Uygulayabilsin"_qs, true, u"percent"_qs,
                    Renk::koyuTuruncu),
                anahtar(u"Iskonto2Uygulayabilsin"_qs, u"Fişlerde İskonto 2 Uygulayabilsin"_qs, true, u"percent"_qs, Renk::pembe),
                anahtar(u"Iskonto3Uygulayabilsin"_qs, u"Fişlerde İskonto 3 Uygulayabilsin"_qs, true, u"percent"_qs, Renk::mor),
            } },
        { u"Cari Yetkileri"_qs, I,
            {
                anahtar(u"CariBakiyeleriGorebilsin"_qs, u"Cari Bakiyeleri Görebilsin"_qs, true, u"account_balance_wallet"_qs,
                    Renk::mavi),
                anahtar(u"CariEkstreGorebilsin"_qs, u"Cari Ekstre Görebilsin"_qs, true, u"receipt_long"_qs, Renk::lacivert),
                anahtar(u"CariEkleme"_qs, u"Cari Ekleme"_qs, true, u"person_add"_qs, Renk::yesil),
                anahtar(u"CariKartDuzenleyebilsin"_qs, u"Cari Kart Düzenleyebilsin"_qs, true, u"edit_note"_qs, Renk::turuncu),
            } },
        { u"Malzeme Yetkileri"_qs, I,
            {
                anahtar(u"StokEkleme"_qs, u"Stok Ekleyebilsin"_qs, true, u"add_box"_qs, Renk::yesil),
            } },
        { u"Genel İzinler"_qs, I,
            {
                anahtar(u"DuzenlemeIzni"_qs, u"Düzenleme İzni"_qs, true, u"edit"_qs, Renk::mavi),
                anahtar(u"SilmeIzni"_qs, u"Silme İzni"_qs, true, u"delete"_qs, Renk::kirmizi),
            } },
        { u"Giriş Ekranı"_qs, I,
            {
                anahtar(u"SadeceHizliSatisAcilsin"_qs, u"Sadece Hızlı Satış"_qs, false, u"point_of_sale"_qs, Renk::mor,
                    u"Giriş yapar yapmaz doğrudan Hızlı Satış ekranı açılsın"_qs, u"SadeceCafeMasaAcilsin"_qs),
            } },
        { u"Müşteri Ekranı"_qs, I,
            {
                anahtar(u"MusteriEkraniAktif"_qs, u"Müşteri Ekranı Aktif"_qs, false, u"desktop_windows"_qs, Renk::turkuaz,
                    u"Hızlı Satış açıkken ikinci monitörde müşteriye ürün ve fiyatları gösteren ekran açılsın (çift ekranlı POS)"_qs),
            } },
        { u"Cafe Restoran Yetkileri"_qs, C,
            {
                anahtar(u"CafeIkramYetkisi"_qs, u"İkram Yetkisi"_qs, true, u"free_breakfast"_qs, Renk::kahverengi),
                anahtar(u"CafeIptalYetkisi"_qs, u"İptal Yetkisi"_qs, true, u"cancel"_qs, Renk::kirmizi),
                anahtar(u"CafeOdemeYapabilsin"_qs, u"Ödeme Yapabilsin"_qs, true, u"payments"_qs, Renk::yesil),
                anahtar(u"CafeIndirimYapabilsin"_qs, u"İndirim Yapabilsin"_qs, true, u"discount"_qs, Renk::turuncu),
            } },
        { u"Giriş Ekranı"_qs, C,
            {
                anahtar(u"SadeceCafeMasaAcilsin"_qs, u"Sadece Cafe Masa"_qs, false, u"table_restaurant"_qs, Renk::mor,
                    u"Giriş yapar yapmaz doğrudan Masalar ekranı açılsın"_qs, u"SadeceHizliSatisAcilsin"_qs),
            } },
        { u"Cafe Görünürlük Yetkileri"_qs, C,
            {
                anahtar(u"CafeAlakartGorebilsin"_qs, u"Alakart Görebilsin"_qs, true, u"restaurant_menu"_qs, Renk::koyuTuruncu),
                anahtar(u"AdisyonlariGorebilsin"_qs, u"Adisyonları Görebilsin"_qs, true, u"receipt"_qs, Renk::mavi),
                anahtar(u"PaketServisGorebilsin"_qs, u"Paket Servis Görebilsin"_qs, true, u"delivery_dining"_qs, Renk::camgobegi),
                anahtar(u"TanimlariGorebilsin"_qs, u"Tanımları Görebilsin"_qs, true, u"settings"_qs, Renk::griMavi),
            } },
        { u"Perakende Görünürlük Yetkileri"_qs, I,
            {
                anahtar(u"PerakendeCariButonuGoster"_qs, u"Cari Butonunu Görebilsin"_qs, true, u"person"_qs, Renk::lacivert),
                anahtar(u"PerakendeBekletButonuGoster"_qs, u"Beklet Butonunu Görebilsin"_qs, true, u"pause_circle"_qs,
                    Renk::kehribar),
                anahtar(u"PerakendeIadeButonuGoster"_qs, u"İade Butonunu Görebilsin"_qs, true, u"assignment_return"_qs,
                    Renk::kirmizi),
                anahtar(u"PerakendeIndirimButonuGoster"_qs, u"Toplu İndirim Butonunu Görebilsin"_qs, true, u"discount"_qs,
                    Renk::turuncu),
                anahtar(u"PerakendeParaUstuButonuGoster"_qs, u"Para Üstü Butonunu Görebilsin"_qs, true, u"calculate"_qs,
                    Renk::camgobegi),
                anahtar(u"PerakendeYazdirButonuGoster"_qs, u"Yazdır Butonunu Görebilsin"_qs, true, u"print"_qs, Renk::griMavi),
                anahtar(u"PerakendeTemizleButonuGoster"_qs, u"Temizle Butonunu Görebilsin"_qs, true, u"cleaning_services"_qs,
                    Renk::kahverengi),
                anahtar(u"PerakendeKapatButonuGoster"_qs, u"Kapat Butonunu Görebilsin"_qs, true, u"close"_qs, Renk::gri),
                anahtar(u"PerakendeParcaliOdemeButonuGoster"_qs, u"Parçalı Ödeme Butonunu Görebilsin"_qs, true, u"call_split"_qs,
                    Renk::mor),
                anahtar(u"PerakendeVeresiyeButonuGoster"_qs, u"Veresiye Butonunu Görebilsin"_qs, true, u"menu_book"_qs,
                    Renk::koyuMor),
                anahtar(u"PerakendeKrediKartiButonuGoster"_qs, u"Kredi Kartı Butonunu Görebilsin"_qs, true, u"credit_card"_qs,
                    Renk::mavi),
                anahtar(u"PerakendeNakitButonuGoster"_qs, u"Nakit Butonunu Görebilsin"_qs, true, u"payments"_qs, Renk::yesil),
                anahtar(
                    u"PerakendeGunSonuGorebilsin"_qs, u"Gün Sonu Raporunu Görebilsin"_qs, true, u"summarize"_qs, Renk::lacivert),
            } },
    };
}

} // namespace

const QList<YetkiGrubu> &YetkiSemasiListesi::operator()() const
{
    static const QList<YetkiGrubu> sema = semaKur();
    return sema;
}

const YetkiTanim *yetkiTanimi(const QString &yetkiAnahtari)
{
    static const QHash<QString, const YetkiTanim *> dizin = [] {
        QHash<QString, const YetkiTanim *> d;
        for (const YetkiGrubu &grup : yetkiSemasi)
            for (const YetkiTanim &tanim : grup.tanimlar)
                d.insert(tanim.yetkiAnahtari, &tanim);
        return d;
    }();
    return dizin.value(yetkiAnahtari, nullptr);
}
