/*
 * Builds the permission schema in memory: groups of page, action and cafe items, each with its
 * key, label, default value and look. Four small builder functions each fill a YetkiTanim of one
 * kind, and semaKur() calls them inside one large nested list. The public call operator runs
 * semaKur() once and hands out that same constant list from then on. yetkiTanimi() walks the list
 * on its own first use to make a hash from key to item, so its pointers lead into the shared list
 * and hold only while that list stays unchanged.
 */
#include "library/classes/yetki.semasi.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Material palette accents.
namespace Renk {
// Each value is 0xAARRGGBB: 0xFF2196F3 is red 0x21 (33), green 0x96 (150) and blue 0xF3 (243).
// These are namespace-scope objects built at program start, and the order of that between source
// files is not fixed. So the schema should not be asked for from the initializer of a global in
// another file: its items could copy colours that are not built yet.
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

// Page items differ only in key and label. They are ordinary switches to code that looks at tip,
// so what marks them as pages is the tur of the group that holds them, not anything in the item.
YetkiTanim sayfa(const QString &anahtar, const QString &etiket)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.tip = YetkiTipi::anahtar;
    // There is no parameter for this, so a page that must start switched off cannot be made here
    // as it stands; it needs another default set after the call or a builder of its own.
    t.varsayilan = true;
    // Page items share one look.
    t.ikon = u"web"_s;
    t.renk = Renk::koyuMavi;
    return t;
}

// Inside the body the name anahtar means the parameter, which hides this function, while
// YetkiTipi::anahtar is still the enum value because it is qualified. The last two parameters are
// both optional strings, so swapping the description and the opposite key compiles without
// complaint. To give an opposite key, a description has to be given too.
YetkiTanim anahtar(const QString &anahtar, const QString &etiket, bool varsayilan, const QString &ikon, const QColor &renk,
    const QString &aciklama = {}, const QString &karsitAnahtar = {})
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::anahtar;
    // Most switches in the table pass true; the two start-screen switches and the customer display
    // pass false, so they are off until someone turns them on.
    t.varsayilan = varsayilan;
    t.ikon = ikon;
    t.renk = renk;
    // Only the key is stored, and nothing here checks that it exists. The start-screen switches
    // SadeceHizliSatisAcilsin and SadeceCafeMasaAcilsin name each other from two different groups,
    // so renaming one means changing the other's entry as well. Both default to false, so the
    // defaults never have the two on together.
    t.karsitAnahtar = karsitAnahtar;
    return t;
}

// The part of a referans item that tells how its record is picked. The table fills it with
// positional braces, so the order of the fields is part of the contract: all five are strings, and
// moving one would shift values silently. The order also differs from that of the same fields in
// YetkiTanim.
struct ReferansBilgisi {
    QString adAnahtari;
    QString referansTuru;
    QString seciciBasligi;
    // The last two fields serve the "liste" kind only. The "cari" and "depo" entries stop after
    // three values and leave these empty, while the cash box and bank entries give a service path
    // and a row key, such as "/Tanimlar/KasaListesi" with "kasaAciklamasi".
    QString listeYolu = {};
    QString gosterimAlani = {};
};

// Makes an item that stores one chosen record. Two keys of the permission map belong to it:
// anahtar for the id and r.adAnahtari for the name, as in OnTanimliKasaId and OnTanimliKasaAdi.
// The labels in the table are worded for the state in which nothing is chosen, for example "Ön
// Tanımlı Kasa Seçilmedi".
YetkiTanim referans(const QString &anahtar, const QString &etiket, const QString &aciklama, const QString &ikon,
    const QColor &renk, const ReferansBilgisi &r)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::referans;
    // An id of 0 stands for no record, so the default has to be a number here and not false or a
    // text.
    t.varsayilan = 0;
    t.ikon = ikon;
    t.renk = renk;
    // This second key is not an item of its own, so yetkiTanimi() finds OnTanimliKasaId but
    // returns nullptr for OnTanimliKasaAdi.
    t.adAnahtari = r.adAnahtari;
    t.referansTuru = r.referansTuru;
    t.listeYolu = r.listeYolu;
    t.gosterimAlani = r.gosterimAlani;
    t.seciciBasligi = r.seciciBasligi;
    return t;
}

// Makes an item that holds several authority codes in one value. It has no second key for a name,
// so adAnahtari stays empty, as do the list path and the display field. As with referans(), the
// label describes the unset state: "Tüm Stoklar (Kısıt Yok)" says that no restriction applies.
YetkiTanim kodListesi(const QString &anahtar, const QString &etiket, const QString &aciklama, const QString &ikon,
    const QColor &renk, const QString &referansTuru, const QString &seciciBasligi)
{
    YetkiTanim t;
    t.yetkiAnahtari = anahtar;
    t.etiket = etiket;
    t.yetkiAciklamasi = aciklama;
    t.tip = YetkiTipi::kodListesi;
    // The default is a text, since the codes are kept as one string joined with commas.
    t.varsayilan = "";
    t.ikon = ikon;
    t.renk = renk;
    // The word "cari" is used here and also by a referans item, where it means picking one
    // account. Code that reads referansTuru therefore has to look at tip first.
    t.referansTuru = referansTuru;
    t.seciciBasligi = seciciBasligi;
    return t;
}

// Returns a new list on each call, so it is meant to be reached through yetkiSemasi, which keeps
// one copy. The order written here is the order seen by iteration and by yetkiSemasi[i], so a
// group put in the middle shifts the index of those after it. Item keys must be unique across all
// groups, because yetkiTanimi() looks them up without the group. Group titles need not be: "Giriş
// Ekranı" appears once among the actions and once among the cafe groups.
QList<YetkiGrubu> semaKur()
{
    // The group kinds are compared as plain text: sayfaMi() is true only for exactly "sayfa", so a
    // changed spelling here would turn every page group into a non-page group.
    const QString S = u"sayfa"_s;
    const QString I = u"islem"_s;
    // Used for cafe actions only; the group of cafe pages carries S like the other pages. Kinds
    // are not in one block each either: the last group is an "islem" group after the "cafe" ones,
    // so select by tur and not by position.
    const QString C = u"cafe"_s;
    return {
        // --- page permissions ---
        { u"Genel"_s, S, { sayfa(u"dashboard"_s, u"Dashboard"_s) } },
        { u"Cari Yönetimi"_s, S,
            {
                sayfa(u"cari"_s, u"Cari Kartlar"_s),
                sayfa(u"carihesapfisleri"_s, u"Cari Hesap Fişleri"_s),
                sayfa(u"cari_hareket"_s, u"Cari Hesap Hareketleri"_s),
                sayfa(u"cari_raporlari"_s, u"Cari Raporları (Alt Menü)"_s),
                sayfa(u"borclu_cari_hesaplar"_s, u"Borçlu Cari Hesaplar"_s),
                sayfa(u"alacakli_cari_hesaplar"_s, u"Alacaklı Cari Hesaplar"_s),
                sayfa(u"ciro_raporu"_s, u"Ciro Raporu"_s),
                sayfa(u"cari_hesap_ozeti"_s, u"Cari Hesap Özeti"_s),
            } },
        { u"Stok Yönetimi"_s, S,
            {
                sayfa(u"stoklar"_s, u"Stoklar"_s),
                sayfa(u"stok_fisleri"_s, u"Stok Fişleri"_s),
                sayfa(u"birimler"_s, u"Birimler"_s),
                sayfa(u"fiyatlar"_s, u"Fiyatlar"_s),
                sayfa(u"barkod_yazdir"_s, u"Barkod Yazdır"_s),
                sayfa(u"stok_hareketleri"_s, u"Stok Hareketleri"_s),
                sayfa(u"serilot_hareketleri"_s, u"Seri/Lot Hareketleri"_s),
            } },
        { u"Üretim Yönetimi"_s, S,
            {
                sayfa(u"uretim_receteleri"_s, u"Üretim Reçeteleri"_s),
                sayfa(u"uretim_emirleri"_s, u"Üretim Emirleri"_s),
                sayfa(u"uretim_raporlari"_s, u"Üretim Raporları"_s),
            } },
        { u"Satış İşlemleri"_s, S,
            {
                sayfa(u"satis_siparisleri"_s, u"Satış Siparişleri"_s),
                sayfa(u"satis_irsaliyeleri"_s, u"Satış İrsaliyeleri"_s),
                sayfa(u"satis_faturalari"_s, u"Satış Faturaları"_s),
                sayfa(u"hizli_satis"_s, u"Hızlı Satış"_s),
                sayfa(u"satis_raporlari"_s, u"Satış Raporları (Alt Menü)"_s),
                sayfa(u"aylara_gore_satis_toplamlari"_s, u"Aylara Göre Satış Toplamları"_s),
            } },
        { u"Satınalma İşlemleri"_s, S,
            {
                sayfa(u"satinalma_siparisleri"_s, u"Satınalma Siparişleri"_s),
                sayfa(u"satinalma_irsaliyeleri"_s, u"Satınalma İrsaliyeleri"_s),
                sayfa(u"satinalma_faturalari"_s, u"Satınalma Faturaları"_s),
                sayfa(u"satinalma_raporlari"_s, u"Satınalma Raporları (Alt Menü)"_s),
                sayfa(u"aylara_gore_satinalma_toplamlari"_s, u"Aylara Göre Satınalma Toplamları"_s),
            } },
        { u"Finans Yönetimi"_s, S,
            {
                sayfa(u"kasalar"_s, u"Kasalar"_s),
                sayfa(u"kasafisleri"_s, u"Kasa Fişleri"_s),
                sayfa(u"bankalar"_s, u"Bankalar"_s),
                sayfa(u"bankafisleri"_s, u"Banka Fişleri"_s),
                sayfa(u"cek_ve_senetler"_s, u"Çek ve Senetler"_s),
            } },
        { u"Stok Raporları"_s, S,
            {
                sayfa(u"stok_raporlari"_s, u"Stok Raporları (Alt Menü)"_s),
                sayfa(u"stok_durum_raporu"_s, u"Stok Durum Raporu"_s),
                sayfa(u"envanter_raporu"_s, u"Envanter Raporu"_s),
                sayfa(u"ambar_durum_raporu"_s, u"Ambar Durum Raporu"_s),
                sayfa(u"malzeme_hareket_raporu"_s, u"Malzeme Hareket Raporu"_s),
                sayfa(u"seri_no_kayitlari"_s, u"Seri/Lot No Kayıtları"_s),
                sayfa(u"stok_satis_karlilik"_s, u"Satış Karlılık (Stok)"_s),
                sayfa(u"aylara_gore_karlilik"_s, u"Aylara Göre Karlılık"_s),
                sayfa(u"ayrintili_satis_raporu"_s, u"Ayrıntılı Satış Raporu"_s),
            } },
        { u"Finans Raporları"_s, S,
            {
                sayfa(u"finans_raporlari"_s, u"Finans Raporları (Alt Menü)"_s),
                sayfa(u"cek_ve_senetler_raporu"_s, u"Çek ve Senetler Raporu"_s),
                sayfa(u"cek_senet_yaslandirma_raporu"_s, u"Çek/Senet Yaşlandırma Raporu"_s),
                sayfa(u"kasa_hareket_dokumu"_s, u"Kasa Hareket Dökümü"_s),
                sayfa(u"banka_hareket_dokumu"_s, u"Banka Hareket Dökümü"_s),
                sayfa(u"genel_durum_raporu"_s, u"Genel Durum Raporu"_s),
            } },
        { u"Satış & Satınalma Raporları"_s, S,
            {
                sayfa(u"satis_satinalma_rapor"_s, u"Satış & Satınalma Raporları (Alt Menü)"_s),
                sayfa(u"satis_karlilik_analizi"_s, u"Satış Karlılık Analizi"_s),
                sayfa(u"aylara_gore_satis_analizi"_s, u"Aylara Göre Satış Analizi"_s),
                sayfa(u"aylara_gore_satinalma_analizi"_s, u"Aylara Göre Satınalma Analizi"_s),
                sayfa(u"satici_ciro_raporu"_s, u"Satıcı Ciro Raporu"_s),
            } },
        { u"Tanımlamalar & Ayarlar"_s, S,
            {
                sayfa(u"tanimlamalar"_s, u"Tanımlamalar (Alt Menü)"_s),
                sayfa(u"depolar"_s, u"Depolar"_s),
                sayfa(u"tasiyicilar"_s, u"Taşıyıcılar"_s),
                sayfa(u"kodlar"_s, u"Kodlar"_s),
                sayfa(u"log_kayitlari"_s, u"Log Kayıtları"_s),
                sayfa(u"fis_nolari"_s, u"Fiş Numaraları"_s),
                sayfa(u"profil"_s, u"Profilim"_s),
                sayfa(u"kullanicilar"_s, u"Kullanıcılar"_s),
                sayfa(u"personeller"_s, u"Personeller"_s),
                sayfa(u"tasarimlar"_s, u"Tasarımlar"_s),
                sayfa(u"ayarlar"_s, u"Ayarlar"_s),
                sayfa(u"sistem_ayarlari"_s, u"Çalışma Parametreleri"_s),
            } },
        { u"Servis Yönetimi"_s, S,
            {
                sayfa(u"servis_kayitlari"_s, u"Servis Kayıtları"_s),
                sayfa(u"servis_tipleri"_s, u"Servis Tanımları"_s),
            } },
        { u"Potansiyel Müşteri Yönetimi"_s, S,
            {
                sayfa(u"potansiyel_musteri_bul"_s, u"Potansiyel Müşteri Bul"_s),
                sayfa(u"potansiyel_musteriler"_s, u"Potansiyel Müşteriler"_s),
                sayfa(u"mesaj_sablonlari"_s, u"Mesaj Şablonları"_s),
            } },
        { u"Cafe Restoran Sayfaları"_s, S,
            {
                sayfa(u"cafe_satis_islemleri"_s, u"Alakart Satış"_s),
                sayfa(u"cafe_adisyonlar"_s, u"Adisyonlar"_s),
                sayfa(u"cafe_paket_servis"_s, u"Paket Servis"_s),
                sayfa(u"cafe_tanimlar"_s, u"Cafe Tanımlar (Alt Menü)"_s),
                sayfa(u"cafe_masa_tanimlari"_s, u"Masa Tanımları"_s),
                sayfa(u"cafe_menu_yonetimi"_s, u"Menü Yönetimi"_s),
                sayfa(u"cafe_yazici_tanimlari"_s, u"Yazıcı Tanımları"_s),
                sayfa(u"cafe_aciklama_ek_fiyat"_s, u"Ürün Seçenekleri"_s),
                sayfa(u"cafe_log_kayitlari"_s, u"Cafe Log Kayıtları"_s),
            } },
        { u"E-Devlet"_s, S,
            {
                sayfa(u"e_belge_gonder"_s, u"e-Belge Gönder"_s),
                sayfa(u"e_belge_gelen"_s, u"Gelen e-Belgeler"_s),
                sayfa(u"e_belge_giden"_s, u"Gönderilen e-Belgeler"_s),
                sayfa(u"toplu_mukellef_kontrol"_s, u"Toplu Mükellef Kontrol"_s),
            } },
        { u"Excel Aktarım İşlemleri"_s, S,
            {
                sayfa(u"excel_aktarim_islemleri"_s, u"Excel Aktarım İşlemleri (Alt Menü)"_s),
                sayfa(u"cari_kart_aktarim"_s, u"Cari Kart Aktarımı"_s),
                sayfa(u"stok_kart_aktarim"_s, u"Stok Kart Aktarımı"_s),
                sayfa(u"fiyat_kart_aktarim"_s, u"Fiyat Kart Aktarımı"_s),
                sayfa(u"cari_hesap_fis_aktarim"_s, u"Cari Hesap Fiş Aktarımı"_s),
            } },

        // --- action permissions ---
        { u"Perakende Cari"_s, I,
            {
                referans(u"PerakendeCariHesapId"_s, u"Cari Seçilmedi"_s, u"Perakende varsayılan cari hesabı"_s,
                    u"person_search"_s, Renk::camgobegi, { u"PerakendeCariAdi"_s, u"cari"_s, u"Cari Seç"_s }),
            } },
        { u"Yetki Kodu Kısıtları"_s, I,
            {
                kodListesi(u"StokYetkiKodlari"_s, u"Tüm Stoklar (Kısıt Yok)"_s,
                    u"Seçilirse kullanıcı sadece bu yetki kodlu stokları görür"_s, u"inventory_2"_s, Renk::lacivert, u"stok"_s,
                    u"Stok Yetki Kodları"_s),
                kodListesi(u"CariYetkiKodlari"_s, u"Tüm Cariler (Kısıt Yok)"_s,
                    u"Seçilirse kullanıcı sadece bu yetki kodlu carileri görür"_s, u"badge"_s, Renk::koyuMor, u"cari"_s,
                    u"Cari Yetki Kodları"_s),
            } },
        { u"Ön Tanımlı Kasa / Banka"_s, I,
            {
                referans(u"OnTanimliKasaId"_s, u"Ön Tanımlı Kasa Seçilmedi"_s,
                    u"Nakit ödemede kasa seçim ekranı açılmadan kullanılır"_s, u"point_of_sale"_s, Renk::yesil,
                    { u"OnTanimliKasaAdi"_s, u"liste"_s, u"Ön Tanımlı Kasa Seçin"_s, u"/Tanimlar/KasaListesi"_s,
                        u"kasaAciklamasi"_s }),
                referans(u"OnTanimliBankaId"_s, u"Ön Tanımlı Banka Seçilmedi"_s,
                    u"Kredi kartı ödemesinde banka seçim ekranı açılmadan kullanılır"_s, u"account_balance"_s, Renk::mavi,
                    { u"OnTanimliBankaAdi"_s, u"liste"_s, u"Ön Tanımlı Banka Seçin"_s, u"/Tanimlar/BankaListesi"_s,
                        u"bankaAdi"_s }),
            } },
        { u"Yetkili Depo"_s, I,
            {
                referans(u"OnTanimliDepoId"_s, u"Ön Tanımlı Depo Seçilmedi"_s, u"Depo Seçimi"_s, u"warehouse"_s,
                    Renk::kahverengi, { u"OnTanimliDepoAdi"_s, u"depo"_s, u"Depo Seç"_s }),
            } },
        { u"Fiyat Yetkileri"_s, I,
            {
                anahtar(u"FaturaFiyatDegistirebilsin"_s, u"Fatura Fiyat Değiştirebilsin"_s, true, u"price_change"_s,
                    Renk::turuncu),
            } },
        { u"İskonto Yetkileri"_s, I,
            {
                anahtar(u"Iskonto1Uygulayabilsin"_s, u"Fişlerde İskonto 1 Uygulayabilsin"_s, true, u"percent"_s,
                    Renk::koyuTuruncu),
                anahtar(u"Iskonto2Uygulayabilsin"_s, u"Fişlerde İskonto 2 Uygulayabilsin"_s, true, u"percent"_s, Renk::pembe),
                anahtar(u"Iskonto3Uygulayabilsin"_s, u"Fişlerde İskonto 3 Uygulayabilsin"_s, true, u"percent"_s, Renk::mor),
            } },
        { u"Cari Yetkileri"_s, I,
            {
                anahtar(u"CariBakiyeleriGorebilsin"_s, u"Cari Bakiyeleri Görebilsin"_s, true, u"account_balance_wallet"_s,
                    Renk::mavi),
                anahtar(u"CariEkstreGorebilsin"_s, u"Cari Ekstre Görebilsin"_s, true, u"receipt_long"_s, Renk::lacivert),
                anahtar(u"CariEkleme"_s, u"Cari Ekleme"_s, true, u"person_add"_s, Renk::yesil),
                anahtar(u"CariKartDuzenleyebilsin"_s, u"Cari Kart Düzenleyebilsin"_s, true, u"edit_note"_s, Renk::turuncu),
            } },
        { u"Malzeme Yetkileri"_s, I,
            {
                anahtar(u"StokEkleme"_s, u"Stok Ekleyebilsin"_s, true, u"add_box"_s, Renk::yesil),
            } },
        { u"Genel İzinler"_s, I,
            {
                anahtar(u"DuzenlemeIzni"_s, u"Düzenleme İzni"_s, true, u"edit"_s, Renk::mavi),
                anahtar(u"SilmeIzni"_s, u"Silme İzni"_s, true, u"delete"_s, Renk::kirmizi),
            } },
        { u"Giriş Ekranı"_s, I,
            {
                anahtar(u"SadeceHizliSatisAcilsin"_s, u"Sadece Hızlı Satış"_s, false, u"point_of_sale"_s, Renk::mor,
                    u"Giriş yapar yapmaz doğrudan Hızlı Satış ekranı açılsın"_s, u"SadeceCafeMasaAcilsin"_s),
            } },
        { u"Müşteri Ekranı"_s, I,
            {
                anahtar(u"MusteriEkraniAktif"_s, u"Müşteri Ekranı Aktif"_s, false, u"desktop_windows"_s, Renk::turkuaz,
                    u"Hızlı Satış açıkken ikinci monitörde müşteriye ürün ve fiyatları gösteren ekran açılsın (çift ekranlı POS)"_s),
            } },
        { u"Cafe Restoran Yetkileri"_s, C,
            {
                anahtar(u"CafeIkramYetkisi"_s, u"İkram Yetkisi"_s, true, u"free_breakfast"_s, Renk::kahverengi),
                anahtar(u"CafeIptalYetkisi"_s, u"İptal Yetkisi"_s, true, u"cancel"_s, Renk::kirmizi),
                anahtar(u"CafeOdemeYapabilsin"_s, u"Ödeme Yapabilsin"_s, true, u"payments"_s, Renk::yesil),
                anahtar(u"CafeIndirimYapabilsin"_s, u"İndirim Yapabilsin"_s, true, u"discount"_s, Renk::turuncu),
            } },
        { u"Giriş Ekranı"_s, C,
            {
                anahtar(u"SadeceCafeMasaAcilsin"_s, u"Sadece Cafe Masa"_s, false, u"table_restaurant"_s, Renk::mor,
                    u"Giriş yapar yapmaz doğrudan Masalar ekranı açılsın"_s, u"SadeceHizliSatisAcilsin"_s),
            } },
        { u"Cafe Görünürlük Yetkileri"_s, C,
            {
                anahtar(u"CafeAlakartGorebilsin"_s, u"Alakart Görebilsin"_s, true, u"restaurant_menu"_s, Renk::koyuTuruncu),
                anahtar(u"AdisyonlariGorebilsin"_s, u"Adisyonları Görebilsin"_s, true, u"receipt"_s, Renk::mavi),
                anahtar(u"PaketServisGorebilsin"_s, u"Paket Servis Görebilsin"_s, true, u"delivery_dining"_s, Renk::camgobegi),
                anahtar(u"TanimlariGorebilsin"_s, u"Tanımları Görebilsin"_s, true, u"settings"_s, Renk::griMavi),
            } },
        { u"Perakende Görünürlük Yetkileri"_s, I,
            {
                anahtar(u"PerakendeCariButonuGoster"_s, u"Cari Butonunu Görebilsin"_s, true, u"person"_s, Renk::lacivert),
                anahtar(u"PerakendeBekletButonuGoster"_s, u"Beklet Butonunu Görebilsin"_s, true, u"pause_circle"_s,
                    Renk::kehribar),
                anahtar(u"PerakendeIadeButonuGoster"_s, u"İade Butonunu Görebilsin"_s, true, u"assignment_return"_s,
                    Renk::kirmizi),
                anahtar(u"PerakendeIndirimButonuGoster"_s, u"Toplu İndirim Butonunu Görebilsin"_s, true, u"discount"_s,
                    Renk::turuncu),
                anahtar(u"PerakendeParaUstuButonuGoster"_s, u"Para Üstü Butonunu Görebilsin"_s, true, u"calculate"_s,
                    Renk::camgobegi),
                anahtar(u"PerakendeYazdirButonuGoster"_s, u"Yazdır Butonunu Görebilsin"_s, true, u"print"_s, Renk::griMavi),
                anahtar(u"PerakendeTemizleButonuGoster"_s, u"Temizle Butonunu Görebilsin"_s, true, u"cleaning_services"_s,
                    Renk::kahverengi),
                anahtar(u"PerakendeKapatButonuGoster"_s, u"Kapat Butonunu Görebilsin"_s, true, u"close"_s, Renk::gri),
                anahtar(u"PerakendeParcaliOdemeButonuGoster"_s, u"Parçalı Ödeme Butonunu Görebilsin"_s, true, u"call_split"_s,
                    Renk::mor),
                anahtar(u"PerakendeVeresiyeButonuGoster"_s, u"Veresiye Butonunu Görebilsin"_s, true, u"menu_book"_s,
                    Renk::koyuMor),
                anahtar(u"PerakendeKrediKartiButonuGoster"_s, u"Kredi Kartı Butonunu Görebilsin"_s, true, u"credit_card"_s,
                    Renk::mavi),
                anahtar(u"PerakendeNakitButonuGoster"_s, u"Nakit Butonunu Görebilsin"_s, true, u"payments"_s, Renk::yesil),
                anahtar(
                    u"PerakendeGunSonuGorebilsin"_s, u"Gün Sonu Raporunu Görebilsin"_s, true, u"summarize"_s, Renk::lacivert),
            } },
    };
}

} // namespace

// begin(), end(), size() and operator[] all come through here, so they have to get the same list
// each time; a begin and an end taken from two separate lists could not be compared.
const QList<YetkiGrubu> &YetkiSemasiListesi::operator()() const
{
    // A local static is built on the first call, and the language makes other threads wait until
    // it is complete. Being const, the list is not detached or resized later, which keeps
    // references and item pointers taken from it valid until the program shuts down.
    static const QList<YetkiGrubu> sema = semaKur();
    return sema;
}

// Finds an item by its exact key, including case: "SilmeIzni" gives the item, "silmeizni" gives
// nullptr. The caller does not own the result and must not delete it.
const YetkiTanim *yetkiTanimi(const QString &yetkiAnahtari)
{
    // The lambda runs once, at the first lookup, so later lookups are one hash access instead of a
    // walk through all the groups. It completes the schema before the hash itself is complete, and
    // statics are destroyed in reverse order, so the items outlive the pointers to them.
    static const QHash<QString, const YetkiTanim *> dizin = [] {
        QHash<QString, const YetkiTanim *> d;
        // Both loop variables have to be references. With a copy, &tanim would be the address of a
        // loop variable that is gone after its turn. If two items had the same key, insert() would
        // keep the later one.
        for (const YetkiGrubu &grup : yetkiSemasi)
            for (const YetkiTanim &tanim : grup.tanimlar)
                d.insert(tanim.yetkiAnahtari, &tanim);
        return d;
    }();
    // value() does not add an entry for an unknown key, so the hash stays as it was built.
    return dizin.value(yetkiAnahtari, nullptr);
}
