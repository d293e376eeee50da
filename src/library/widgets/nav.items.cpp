#include "library/widgets/nav.items.h"

#include "library/classes/static.h"

namespace {

using S = NavIcon::Style;

NavIcon ic(const QString &name, S style = S::rounded)
{
    return NavIcon { name, style, 0 };
}

SubNavItem entry(const QString &label, const QString &key, NavIcon icon)
{
    return SubNavItem { label, std::move(icon), key, std::nullopt };
}

SubNavItem subGroup(const QString &label, std::optional<QString> key, NavIcon icon, QList<LeafNavItem> leaves)
{
    return SubNavItem { label, std::move(icon), std::move(key), std::move(leaves) };
}

LeafNavItem leaf(const QString &label, const QString &key, NavIcon icon)
{
    return LeafNavItem { label, std::move(icon), key };
}

QList<NavItem> buildTree()
{
    QList<NavItem> t;
    t << NavItem { u"Anasayfa"_qs, ic(u"dashboard"_qs, S::filled),
        { entry(u"Anasayfa"_qs, u"dashboard"_qs, ic(u"data_exploration"_qs, S::sharp)) } };

    t << NavItem { u"Cari Yönetimi"_qs, ic(u"people_alt"_qs),
        { entry(u"Cari Kartlar"_qs, u"cari"_qs, ic(u"people_alt"_qs)),
            entry(u"Cari Hesap Fişleri"_qs, u"carihesapfisleri"_qs, ic(u"swap_horiz"_qs)),
            entry(u"Cari Hesap Hareketleri"_qs, u"cari_hareket"_qs, ic(u"swap_horizontal_circle"_qs)),
            subGroup(u"Cari Raporları"_qs, u"cari_raporlari"_qs, ic(u"account_balance_wallet"_qs),
                { leaf(u"Borçlu Hesaplar"_qs, u"borclu_cari_hesaplar"_qs, ic(u"trending_down"_qs)),
                    leaf(u"Alacaklı Hesaplar"_qs, u"alacakli_cari_hesaplar"_qs, ic(u"trending_up"_qs)),
                    leaf(u"Ciro Raporu"_qs, u"ciro_raporu"_qs, ic(u"leaderboard"_qs)),
                    leaf(u"Cari Hesap Özeti"_qs, u"cari_hesap_ozeti"_qs, ic(u"pivot_table_chart"_qs)) }) } };

    t << NavItem { u"Stok Yönetimi"_qs, ic(u"inventory_2"_qs),
        { entry(u"Stoklar"_qs, u"stoklar"_qs, ic(u"inventory"_qs)),
            entry(u"Stok Fişleri"_qs, u"stok_fisleri"_qs, ic(u"attach_money"_qs)),
            entry(u"Sayım"_qs, u"sayim"_qs, ic(u"fact_check"_qs, S::outlined)),
            entry(u"Fiyatlar"_qs, u"fiyatlar"_qs, ic(u"attach_money"_qs)),
            entry(u"Barkod Yazdır"_qs, u"barkod_yazdir"_qs, ic(u"qr_code"_qs, S::filled)),
            subGroup(u"Stok Raporları"_qs, u"stok_raporlari"_qs, ic(u"swap_horiz"_qs),
                { leaf(u"Stok Hareketleri"_qs, u"stok_hareketleri"_qs, ic(u"swap_horiz"_qs)),
                    leaf(u"Seri/Lot Hareketleri"_qs, u"serilot_hareketleri"_qs, ic(u"qr_code_2"_qs)),
                    leaf(u"Envanter Raporu"_qs, u"envanter_raporu"_qs, ic(u"fact_check"_qs)),
                    leaf(u"Ambar Durum"_qs, u"ambar_durum_raporu"_qs, ic(u"warehouse"_qs)),
                    leaf(u"Satış Karlılık"_qs, u"stok_satis_karlilik"_qs, ic(u"bar_chart"_qs)),
                    leaf(u"Aylara Göre  Karlılık"_qs, u"aylara_gore_karlilik"_qs, ic(u"calendar_month"_qs)),
                    leaf(u"Ayrıntılı Satış Raporu"_qs, u"ayrintili_satis_raporu"_qs, ic(u"receipt_long"_qs)) }) } };

    t << NavItem { u"Üretim Yönetimi"_qs, ic(u"factory"_qs),
        { entry(u"Üretim Reçeteleri"_qs, u"uretim_receteleri"_qs, ic(u"inventory"_qs)),
            entry(u"Üretim Emirleri"_qs, u"uretim_emirleri"_qs, ic(u"straighten"_qs)),
            entry(u"Üretim Raporları"_qs, u"uretim_raporlari"_qs, ic(u"attach_money"_qs)) } };

    t << NavItem { u"Satış İşlemleri"_qs, ic(u"trending_up"_qs),
        { entry(u"Satış Siparişleri"_qs, u"satis_siparisleri"_qs, ic(u"point_of_sale"_qs)),
            entry(u"Satış İrsaliyeleri"_qs, u"satis_irsaliyeleri"_qs, ic(u"local_shipping"_qs)),
            entry(u"Satış Faturaları"_qs, u"satis_faturalari"_qs, ic(u"receipt_long"_qs)),
            entry(u"Hızlı Satış"_qs, u"hizli_satis"_qs, ic(u"point_of_sale"_qs)),
            subGroup(u"Satış Raporları"_qs, u"satis_raporlari"_qs, ic(u"query_stats"_qs),
                { leaf(u"Aylara Göre Satış Toplamları"_qs, u"aylara_gore_satis_toplamlari"_qs, ic(u"calendar_month"_qs)) }) } };

    t << NavItem { u"Satınalma İşlemleri"_qs, ic(u"shopping_cart_checkout"_qs),
        { entry(u"Satınalma Siparişleri"_qs, u"satinalma_siparisleri"_qs, ic(u"shopping_cart_checkout"_qs)),
            entry(u"Satınalma İrsaliyeleri"_qs, u"satinalma_irsaliyeleri"_qs, ic(u"local_shipping"_qs, S::outlined)),
            entry(u"Satınalma Faturaları"_qs, u"satinalma_faturalari"_qs, ic(u"receipt"_qs, S::outlined)),
            subGroup(u"Satınalma Raporları"_qs, u"satinalma_raporlari"_qs, ic(u"query_stats"_qs),
                { leaf(u"Aylara Göre Satınalma Toplamları"_qs, u"aylara_gore_satinalma_toplamlari"_qs,
                    ic(u"calendar_month"_qs)) }) } };

    t << NavItem { u"Finans Yönetimi"_qs, ic(u"account_balance"_qs),
        { entry(u"Kasalar"_qs, u"kasalar"_qs, ic(u"account_balance_wallet"_qs)),
            entry(u"Kasa Fişleri"_qs, u"kasafisleri"_qs, ic(u"account_balance_wallet"_qs, S::outlined)),
            entry(u"Bankalar"_qs, u"bankalar"_qs, ic(u"account_balance"_qs)),
            entry(u"Banka Fişleri"_qs, u"bankafisleri"_qs, ic(u"account_balance"_qs, S::outlined)),
            entry(u"Çek ve Senetler"_qs, u"cek_ve_senetler"_qs, ic(u"description"_qs)),
            subGroup(u"Finans Raporları"_qs, std::nullopt, ic(u"query_stats"_qs),
                { leaf(u"Çek ve Senetler Raporu"_qs, u"finans_cek_senet_raporu"_qs, ic(u"description"_qs)),
                    leaf(u"Çek ve Senet Yaşlandırma Raporu"_qs, u"finans_cek_senet_yaslandirma_raporu"_qs,
                        ic(u"hourglass_bottom"_qs)),
                    leaf(u"Genel Durum Raporu"_qs, u"finans_genel_durum_raporu"_qs, ic(u"dashboard"_qs)),
                    leaf(u"Banka Hareketleri Dökümü"_qs, u"finans_banka_dokumu"_qs, ic(u"account_balance"_qs)),
                    leaf(u"Kasa Hareketleri Dökümü"_qs, u"finans_kasa_dokumu"_qs, ic(u"account_balance_wallet"_qs)) }) } };

    t << NavItem { u"Servis Yönetimi"_qs, ic(u"build_circle"_qs),
        { entry(u"Servis Kayıtları"_qs, u"servis_kayitlari"_qs, ic(u"assignment"_qs)),
            entry(u"Servis Tanımları"_qs, u"servis_tipleri"_qs, ic(u"category"_qs)),
            entry(u"Servis Raporları"_qs, u"servis_raporlari"_qs, ic(u"show_chart"_qs)) } };

    t << NavItem { u"Potansiyel Müşteri Yönetimi"_qs, ic(u"people_alt"_qs),
        { entry(u"Potansiyel Müşteri Bul"_qs, u"potansiyel_musteri_bul"_qs, ic(u"person_search"_qs)),
            entry(u"Potansiyel Müşteriler"_qs, u"potansiyel_musteriler"_qs, ic(u"assignment_ind"_qs)),
            entry(u"Mesaj Şablonları"_qs, u"mesaj_sablonlari"_qs, ic(u"chat_bubble_outline"_qs)) } };

    // Both restaurant sub-groups carry "cafe_tanimlar": the reports are gated like the definitions.
    t << NavItem { u"Cafe Res. Yönetimi"_qs, ic(u"restaurant"_qs),
        { entry(u"Satış İşlemleri"_qs, u"cafe_satis_islemleri"_qs, ic(u"point_of_sale"_qs)),
            entry(u"Adisyonlar"_qs, u"cafe_adisyonlar"_qs, ic(u"receipt_long"_qs)),
            entry(u"Paket Servis"_qs, u"cafe_paket_servis"_qs, ic(u"delivery_dining"_qs)),
            subGroup(u"Raporlar"_qs, u"cafe_tanimlar"_qs, ic(u"analytics"_qs),
                { leaf(u"Gün Sonu Raporu"_qs, u"cafe_gun_sonu_raporu"_qs, ic(u"calendar_view_day"_qs)),
                    leaf(u"Masa Raporu"_qs, u"cafe_masa_raporu"_qs, ic(u"table_bar"_qs)),
                    leaf(u"Log Kayıtları"_qs, u"cafe_log_kayitlari"_qs, ic(u"history"_qs)) }),
            subGroup(u"Tanımlar"_qs, u"cafe_tanimlar"_qs, ic(u"settings_suggest"_qs),
                { leaf(u"Yazıcı Tanımları"_qs, u"cafe_yazici_tanimlari"_qs, ic(u"print"_qs)),
                    leaf(u"Ürün Seçenekleri"_qs, u"cafe_aciklama_ek_fiyat"_qs, ic(u"add_moderator"_qs)),
                    leaf(u"Menü Yönetimi"_qs, u"cafe_menu_yonetimi"_qs, ic(u"menu_book"_qs)),
                    leaf(u"Masa Tanımları"_qs, u"cafe_masa_tanimlari"_qs, ic(u"table_restaurant"_qs)) }) } };

    t << NavItem { u"E-Devlet"_qs, ic(u"account_balance"_qs),
        { entry(u"e-Belge Gönder"_qs, u"e_belge_gonder"_qs, ic(u"send"_qs)),
            entry(u"Gelen e-Belgeler"_qs, u"e_belge_gelen"_qs, ic(u"move_to_inbox"_qs)),
            entry(u"Gönderilen e-Belgeler"_qs, u"e_belge_giden"_qs, ic(u"outbox"_qs)),
            entry(u"Toplu Mükellef Kontrol"_qs, u"toplu_mukellef_kontrol"_qs, ic(u"person_2"_qs)) } };

    t << NavItem { u"Ayarlar"_qs, ic(u"settings"_qs),
        { subGroup(u"Tanımlamalar"_qs, u"tanimlamalar"_qs, ic(u"settings"_qs, S::filled),
              { leaf(u"Depolar"_qs, u"depolar"_qs, ic(u"shopping_cart_checkout"_qs)),
                  leaf(u"Birimler"_qs, u"birimler"_qs, ic(u"straighten"_qs)),
                  leaf(u"Taşıyıcılar"_qs, u"tasiyicilar"_qs, ic(u"local_shipping"_qs, S::outlined)),
                  leaf(u"Kodlar"_qs, u"kodlar"_qs, ic(u"label"_qs)),
                  leaf(u"Log Kayıtları"_qs, u"log_kayitlari"_qs, ic(u"history"_qs)),
                  leaf(u"Fiş Numaraları"_qs, u"fis_nolari"_qs, ic(u"receipt_long"_qs)),
                  leaf(u"Profilim"_qs, u"profil"_qs, ic(u"manage_accounts"_qs)),
                  leaf(u"Kullanıcılar"_qs, u"kullanicilar"_qs, ic(u"receipt"_qs, S::outlined)),
                  leaf(u"Personeller"_qs, u"personeller"_qs, ic(u"shopping_cart_checkout"_qs)),
                  leaf(u"Tasarımlar"_qs, u"tasarimlar"_qs, ic(u"brush"_qs, S::outlined)),
                  leaf(u"Ayarlar"_qs, u"ayarlar"_qs, ic(u"receipt"_qs, S::outlined)),
                  leaf(u"Çalışma Parametreleri"_qs, u"sistem_ayarlari"_qs, ic(u"tune"_qs)) }),
            subGroup(u"Excel Aktarım İşlemleri"_qs, u"excel_aktarim_islemleri"_qs,
                NavIcon { u"file-excel"_qs, S::fontAwesomeRegular, 61891 },
                { leaf(u"Cari Kart Aktarımı"_qs, u"cari_kart_aktarim"_qs, ic(u"contact_page"_qs, S::outlined)),
                    leaf(u"Stok Kart Aktarımı"_qs, u"stok_kart_aktarim"_qs, ic(u"inventory_2"_qs, S::outlined)),
                    leaf(u"Fiyat Kart Aktarımı"_qs, u"fiyat_kart_aktarim"_qs, ic(u"sell"_qs, S::outlined)),
                    leaf(u"Cari Hesap Fiş Aktarım"_qs, u"cari_hesap_fis_aktarim"_qs, ic(u"receipt_long"_qs, S::outlined)) }) } };
    return t;
}

// Action permissions the restaurant keys also need.
std::optional<QString> restoranIslemYetkisi(const QString &key)
{
    if (key == u"cafe_satis_islemleri"_qs)
        return u"CafeAlakartGorebilsin"_qs;
    if (key == u"cafe_adisyonlar"_qs)
        return u"AdisyonlariGorebilsin"_qs;
    if (key == u"cafe_paket_servis"_qs)
        return u"PaketServisGorebilsin"_qs;
    if (key == u"cafe_tanimlar"_qs)
        return u"TanimlariGorebilsin"_qs;
    return std::nullopt;
}

} // namespace

const QList<NavItem> &navItems()
{
    static const QList<NavItem> tree = buildTree();
    return tree;
}

bool yetkiVar(const std::optional<QString> &key)
{
    if (!key)
        return true;
    if (const std::optional<QString> islem = restoranIslemYetkisi(*key); islem && !Static::islemYetkisiVar(*islem))
        return false;
    return Static::sayfaYetkisiVar(*key);
}

QList<NavItem> filtreliNavItems()
{
    QList<NavItem> out;
    for (const NavItem &group : navItems()) {
        if (!group.hasSubs()) {
            out << group;
            continue;
        }
        NavItem kept { group.label, group.icon, {} };
        for (const SubNavItem &sub : group.subs) {
            if (sub.hasChildren()) {
                if (!yetkiVar(sub.key))
                    continue;
                QList<LeafNavItem> leaves;
                for (const LeafNavItem &l : *sub.children)
                    if (yetkiVar(l.key))
                        leaves << l;
                if (!leaves.isEmpty())
                    kept.subs << SubNavItem { sub.label, sub.icon, sub.key, leaves };
            } else if (yetkiVar(sub.key)) {
                kept.subs << sub;
            }
        }
        if (kept.hasSubs())
            out << kept;
    }
    return out;
}

QStringList navPageKeys()
{
    QStringList keys;
    for (const NavItem &group : navItems()) {
        for (const SubNavItem &sub : group.subs) {
            if (sub.hasChildren()) {
                for (const LeafNavItem &l : *sub.children)
                    keys << l.key;
            } else if (sub.key) {
                keys << *sub.key;
            }
        }
    }
    return keys;
}
