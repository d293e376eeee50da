/*
 * Holds the application's menu as a three-level tree of groups, entries and leaves, and answers
 * questions about it. The tree is built once, on the first call of navItems(), and shared by the
 * filter, the key list and the label lookup. Permissions are not stored in it: filtreliNavItems()
 * walks the tree, asks yetkiVar() about the keys and returns a reduced copy. A key therefore
 * serves both as the name of a page and as the subject of a permission check, while the key of a
 * sub-group serves for the check alone.
 */
#include "library/widgets/nav.items.h"

#include "library/classes/static.h"

using namespace Qt::StringLiterals;

namespace {

using S = NavIcon::Style;

// The trailing 0 is the code point, which leaves the icon to be found by its name.
NavIcon ic(const QString &name, S style = S::rounded)
{
    return NavIcon { name, style, 0 };
}

// Leaving the children as nullopt is what marks a page that opens directly, as opposed to a
// sub-group.
SubNavItem entry(const QString &label, const QString &key, NavIcon icon)
{
    return SubNavItem { label, std::move(icon), key, std::nullopt };
}

// The key may be nullopt, in which case the sub-group has no permission of its own and its leaves
// alone decide whether it shows. The parameters come in a different order from the fields of
// SubNavItem, where the icon stands before the key.
SubNavItem subGroup(const QString &label, std::optional<QString> key, NavIcon icon, QList<LeafNavItem> leaves)
{
    return SubNavItem { label, std::move(icon), std::move(key), std::move(leaves) };
}

LeafNavItem leaf(const QString &label, const QString &key, NavIcon icon)
{
    return LeafNavItem { label, std::move(icon), key };
}

// The order of the appends is the order of the menu and of navPageKeys(). A new page needs a key
// of its own, because navLabel() stops at the first match.
QList<NavItem> buildTree()
{
    QList<NavItem> t;
    // The home page passes through the same permission check as the others, under the key
    // "dashboard".
    t << NavItem { u"Anasayfa"_s, ic(u"dashboard"_s, S::filled),
        { entry(u"Anasayfa"_s, u"dashboard"_s, ic(u"data_exploration"_s, S::sharp)) } };

    t << NavItem { u"Cari Yönetimi"_s, ic(u"people_alt"_s),
        { entry(u"Cari Kartlar"_s, u"cari"_s, ic(u"people_alt"_s)),
            entry(u"Cari Hesap Fişleri"_s, u"carihesapfisleri"_s, ic(u"swap_horiz"_s)),
            entry(u"Cari Hesap Hareketleri"_s, u"cari_hareket"_s, ic(u"swap_horizontal_circle"_s)),
            subGroup(u"Cari Raporları"_s, u"cari_raporlari"_s, ic(u"account_balance_wallet"_s),
                { leaf(u"Borçlu Hesaplar"_s, u"borclu_cari_hesaplar"_s, ic(u"trending_down"_s)),
                    leaf(u"Alacaklı Hesaplar"_s, u"alacakli_cari_hesaplar"_s, ic(u"trending_up"_s)),
                    leaf(u"Ciro Raporu"_s, u"ciro_raporu"_s, ic(u"leaderboard"_s)),
                    leaf(u"Cari Hesap Özeti"_s, u"cari_hesap_ozeti"_s, ic(u"pivot_table_chart"_s)) }) } };

    t << NavItem { u"Stok Yönetimi"_s, ic(u"inventory_2"_s),
        { entry(u"Stoklar"_s, u"stoklar"_s, ic(u"inventory"_s)),
            entry(u"Stok Fişleri"_s, u"stok_fisleri"_s, ic(u"attach_money"_s)),
            entry(u"Sayım"_s, u"sayim"_s, ic(u"fact_check"_s, S::outlined)),
            entry(u"Fiyatlar"_s, u"fiyatlar"_s, ic(u"attach_money"_s)),
            entry(u"Barkod Yazdır"_s, u"barkod_yazdir"_s, ic(u"qr_code"_s, S::filled)),
            subGroup(u"Stok Raporları"_s, u"stok_raporlari"_s, ic(u"swap_horiz"_s),
                { leaf(u"Stok Hareketleri"_s, u"stok_hareketleri"_s, ic(u"swap_horiz"_s)),
                    leaf(u"Seri/Lot Hareketleri"_s, u"serilot_hareketleri"_s, ic(u"qr_code_2"_s)),
                    leaf(u"Envanter Raporu"_s, u"envanter_raporu"_s, ic(u"fact_check"_s)),
                    leaf(u"Ambar Durum"_s, u"ambar_durum_raporu"_s, ic(u"warehouse"_s)),
                    leaf(u"Satış Karlılık"_s, u"stok_satis_karlilik"_s, ic(u"bar_chart"_s)),
                    leaf(u"Aylara Göre Karlılık"_s, u"aylara_gore_karlilik"_s, ic(u"calendar_month"_s)),
                    leaf(u"Ayrıntılı Satış Raporu"_s, u"ayrintili_satis_raporu"_s, ic(u"receipt_long"_s)) }) } };

    t << NavItem { u"Üretim Yönetimi"_s, ic(u"factory"_s),
        { entry(u"Üretim Reçeteleri"_s, u"uretim_receteleri"_s, ic(u"inventory"_s)),
            entry(u"Üretim Emirleri"_s, u"uretim_emirleri"_s, ic(u"straighten"_s)),
            entry(u"Üretim Raporları"_s, u"uretim_raporlari"_s, ic(u"attach_money"_s)) } };

    t << NavItem { u"Satış İşlemleri"_s, ic(u"trending_up"_s),
        { entry(u"Satış Siparişleri"_s, u"satis_siparisleri"_s, ic(u"point_of_sale"_s)),
            entry(u"Satış İrsaliyeleri"_s, u"satis_irsaliyeleri"_s, ic(u"local_shipping"_s)),
            entry(u"Satış Faturaları"_s, u"satis_faturalari"_s, ic(u"receipt_long"_s)),
            entry(u"Hızlı Satış"_s, u"hizli_satis"_s, ic(u"point_of_sale"_s)),
            subGroup(u"Satış Raporları"_s, u"satis_raporlari"_s, ic(u"query_stats"_s),
                { leaf(u"Aylara Göre Satış Toplamları"_s, u"aylara_gore_satis_toplamlari"_s, ic(u"calendar_month"_s)) }) } };

    t << NavItem { u"Satınalma İşlemleri"_s, ic(u"shopping_cart_checkout"_s),
        { entry(u"Satınalma Siparişleri"_s, u"satinalma_siparisleri"_s, ic(u"shopping_cart_checkout"_s)),
            entry(u"Satınalma İrsaliyeleri"_s, u"satinalma_irsaliyeleri"_s, ic(u"local_shipping"_s, S::outlined)),
            entry(u"Satınalma Faturaları"_s, u"satinalma_faturalari"_s, ic(u"receipt"_s, S::outlined)),
            subGroup(u"Satınalma Raporları"_s, u"satinalma_raporlari"_s, ic(u"query_stats"_s),
                { leaf(u"Aylara Göre Satınalma Toplamları"_s, u"aylara_gore_satinalma_toplamlari"_s,
                    ic(u"calendar_month"_s)) }) } };

    // The reports sub-group here has no key, so each of its five leaves is judged only by its own
    // permission. With just "finans_banka_dokumu" granted, the sub-group shows with that one leaf.
    t << NavItem { u"Finans Yönetimi"_s, ic(u"account_balance"_s),
        { entry(u"Kasalar"_s, u"kasalar"_s, ic(u"account_balance_wallet"_s)),
            entry(u"Kasa Fişleri"_s, u"kasafisleri"_s, ic(u"account_balance_wallet"_s, S::outlined)),
            entry(u"Bankalar"_s, u"bankalar"_s, ic(u"account_balance"_s)),
            entry(u"Banka Fişleri"_s, u"bankafisleri"_s, ic(u"account_balance"_s, S::outlined)),
            entry(u"Çek ve Senetler"_s, u"cek_ve_senetler"_s, ic(u"description"_s)),
            subGroup(u"Finans Raporları"_s, std::nullopt, ic(u"query_stats"_s),
                { leaf(u"Çek ve Senetler Raporu"_s, u"finans_cek_senet_raporu"_s, ic(u"description"_s)),
                    leaf(u"Çek ve Senet Yaşlandırma Raporu"_s, u"finans_cek_senet_yaslandirma_raporu"_s,
                        ic(u"hourglass_bottom"_s)),
                    leaf(u"Genel Durum Raporu"_s, u"finans_genel_durum_raporu"_s, ic(u"dashboard"_s)),
                    leaf(u"Banka Hareketleri Dökümü"_s, u"finans_banka_dokumu"_s, ic(u"account_balance"_s)),
                    leaf(u"Kasa Hareketleri Dökümü"_s, u"finans_kasa_dokumu"_s, ic(u"account_balance_wallet"_s)) }) } };

    t << NavItem { u"Servis Yönetimi"_s, ic(u"build_circle"_s),
        { entry(u"Servis Kayıtları"_s, u"servis_kayitlari"_s, ic(u"assignment"_s)),
            entry(u"Servis Tanımları"_s, u"servis_tipleri"_s, ic(u"category"_s)),
            entry(u"Servis Raporları"_s, u"servis_raporlari"_s, ic(u"show_chart"_s)) } };

    t << NavItem { u"Potansiyel Müşteri Yönetimi"_s, ic(u"people_alt"_s),
        { entry(u"Potansiyel Müşteri Bul"_s, u"potansiyel_musteri_bul"_s, ic(u"person_search"_s)),
            entry(u"Potansiyel Müşteriler"_s, u"potansiyel_musteriler"_s, ic(u"assignment_ind"_s)),
            entry(u"Mesaj Şablonları"_s, u"mesaj_sablonlari"_s, ic(u"chat_bubble_outline"_s)) } };

    // Both restaurant sub-groups carry "cafe_tanimlar": the reports are gated like the definitions.
    t << NavItem { u"Cafe Res. Yönetimi"_s, ic(u"restaurant"_s),
        { entry(u"Satış İşlemleri"_s, u"cafe_satis_islemleri"_s, ic(u"point_of_sale"_s)),
            entry(u"Adisyonlar"_s, u"cafe_adisyonlar"_s, ic(u"receipt_long"_s)),
            entry(u"Paket Servis"_s, u"cafe_paket_servis"_s, ic(u"delivery_dining"_s)),
            subGroup(u"Raporlar"_s, u"cafe_tanimlar"_s, ic(u"analytics"_s),
                { leaf(u"Gün Sonu Raporu"_s, u"cafe_gun_sonu_raporu"_s, ic(u"calendar_view_day"_s)),
                    leaf(u"Masa Raporu"_s, u"cafe_masa_raporu"_s, ic(u"table_bar"_s)),
                    leaf(u"Log Kayıtları"_s, u"cafe_log_kayitlari"_s, ic(u"history"_s)) }),
            subGroup(u"Tanımlar"_s, u"cafe_tanimlar"_s, ic(u"settings_suggest"_s),
                { leaf(u"Yazıcı Tanımları"_s, u"cafe_yazici_tanimlari"_s, ic(u"print"_s)),
                    leaf(u"Ürün Seçenekleri"_s, u"cafe_aciklama_ek_fiyat"_s, ic(u"add_moderator"_s)),
                    leaf(u"Menü Yönetimi"_s, u"cafe_menu_yonetimi"_s, ic(u"menu_book"_s)),
                    leaf(u"Masa Tanımları"_s, u"cafe_masa_tanimlari"_s, ic(u"table_restaurant"_s)) }) } };

    t << NavItem { u"E-Devlet"_s, ic(u"account_balance"_s),
        { entry(u"e-Belge Gönder"_s, u"e_belge_gonder"_s, ic(u"send"_s)),
            entry(u"Gelen e-Belgeler"_s, u"e_belge_gelen"_s, ic(u"move_to_inbox"_s)),
            entry(u"Gönderilen e-Belgeler"_s, u"e_belge_giden"_s, ic(u"outbox"_s)),
            entry(u"Toplu Mükellef Kontrol"_s, u"toplu_mukellef_kontrol"_s, ic(u"person_2"_s)) } };

    // This group holds sub-groups only, so it disappears from the filtered menu once neither of
    // them has a permitted leaf. The Excel icon is written out as a NavIcon because ic() cannot
    // set a code point.
    t << NavItem { u"Ayarlar"_s, ic(u"settings"_s),
        { subGroup(u"Tanımlamalar"_s, u"tanimlamalar"_s, ic(u"settings"_s, S::filled),
              { leaf(u"Depolar"_s, u"depolar"_s, ic(u"shopping_cart_checkout"_s)),
                  leaf(u"Birimler"_s, u"birimler"_s, ic(u"straighten"_s)),
                  leaf(u"Taşıyıcılar"_s, u"tasiyicilar"_s, ic(u"local_shipping"_s, S::outlined)),
                  leaf(u"Kodlar"_s, u"kodlar"_s, ic(u"label"_s)),
                  leaf(u"Log Kayıtları"_s, u"log_kayitlari"_s, ic(u"history"_s)),
                  leaf(u"Fiş Numaraları"_s, u"fis_nolari"_s, ic(u"receipt_long"_s)),
                  leaf(u"Profilim"_s, u"profil"_s, ic(u"manage_accounts"_s)),
                  leaf(u"Kullanıcılar"_s, u"kullanicilar"_s, ic(u"receipt"_s, S::outlined)),
                  leaf(u"Personeller"_s, u"personeller"_s, ic(u"shopping_cart_checkout"_s)),
                  leaf(u"Tasarımlar"_s, u"tasarimlar"_s, ic(u"brush"_s, S::outlined)),
                  leaf(u"Ayarlar"_s, u"ayarlar"_s, ic(u"receipt"_s, S::outlined)),
                  leaf(u"Çalışma Parametreleri"_s, u"sistem_ayarlari"_s, ic(u"tune"_s)) }),
            subGroup(u"Excel Aktarım İşlemleri"_s, u"excel_aktarim_islemleri"_s,
                NavIcon { u"file-excel"_s, S::fontAwesomeRegular, 61891 },
                { leaf(u"Cari Kart Aktarımı"_s, u"cari_kart_aktarim"_s, ic(u"contact_page"_s, S::outlined)),
                    leaf(u"Stok Kart Aktarımı"_s, u"stok_kart_aktarim"_s, ic(u"inventory_2"_s, S::outlined)),
                    leaf(u"Fiyat Kart Aktarımı"_s, u"fiyat_kart_aktarim"_s, ic(u"sell"_s, S::outlined)),
                    leaf(u"Cari Hesap Fiş Aktarım"_s, u"cari_hesap_fis_aktarim"_s, ic(u"receipt_long"_s, S::outlined)) }) } };
    return t;
}

// Action permissions the restaurant keys also need.
std::optional<QString> restoranIslemYetkisi(const QString &key)
{
    // The keys must match those in buildTree() letter for letter; a key renamed there alone would
    // fall through to nullopt and lose its extra check.
    if (key == u"cafe_satis_islemleri"_s)
        return u"CafeAlakartGorebilsin"_s;
    if (key == u"cafe_adisyonlar"_s)
        return u"AdisyonlariGorebilsin"_s;
    if (key == u"cafe_paket_servis"_s)
        return u"PaketServisGorebilsin"_s;
    // This is the key of two sub-groups, not of a page, so one refusal hides both the restaurant's
    // reports and its definitions. Their leaves have no entry here: they are covered because
    // filtreliNavItems() checks the parent before it looks at them.
    if (key == u"cafe_tanimlar"_s)
        return u"TanimlariGorebilsin"_s;
    // No action permission is needed; the page permission in yetkiVar() still applies.
    return std::nullopt;
}

} // namespace

const QList<NavItem> &navItems()
{
    // A function-local static is initialised once, even when several threads arrive together, and
    // later calls return the same list. The reference stays valid until static objects are
    // destroyed at program exit.
    static const QList<NavItem> tree = buildTree();
    return tree;
}

// Both checks must pass where both exist. "cafe_adisyonlar" needs the action
// "AdisyonlariGorebilsin" and its page permission, while "stoklar" needs the page permission only.
bool yetkiVar(const std::optional<QString> &key)
{
    // A missing key means there is nothing to check, which lets a key-less sub-group through to
    // the test of its leaves. An empty string is not a missing key and goes on to the checks
    // below.
    if (!key)
        return true;
    // The first half of the condition guards the dereference: without an action permission the
    // test ends there and the page permission decides.
    if (const std::optional<QString> islem = restoranIslemYetkisi(*key); islem && !Static::islemYetkisiVar(*islem))
        return false;
    return Static::sayfaYetkisiVar(*key);
}

// Permissions are read during the call and the result is a separate list, so a menu already built
// from it does not follow later permission changes; call this again to pick them up. The shared
// tree is left untouched.
QList<NavItem> filtreliNavItems()
{
    QList<NavItem> out;
    for (const NavItem &group : navItems()) {
        // A group without entries has no key to check. It is passed on here because the emptiness
        // test at the end of the loop would drop it.
        if (!group.hasSubs()) {
            out << group;
            continue;
        }
        // Starts with the label and icon but no entries, so that only what passes the checks is
        // added.
        NavItem kept { group.label, group.icon, {} };
        for (const SubNavItem &sub : group.subs) {
            if (sub.hasChildren()) {
                // The parent is asked first, and a refusal takes all its leaves with it. Without
                // "cari_raporlari", the leaf "ciro_raporu" is left out even if its own permission
                // is granted.
                if (!yetkiVar(sub.key))
                    continue;
                QList<LeafNavItem> leaves;
                for (const LeafNavItem &l : *sub.children)
                    if (yetkiVar(l.key))
                        leaves << l;
                // Permission for the sub-group is not enough to show it: with no permitted leaf it
                // would open onto nothing, so it is dropped. The kept copy carries the reduced
                // list of leaves in place of the original one.
                if (!leaves.isEmpty())
                    kept.subs << SubNavItem { sub.label, sub.icon, sub.key, leaves };
            } else if (yetkiVar(sub.key)) {
                kept.subs << sub;
            }
        }
        // If "stoklar" is the only key granted, the result is the single group "Stok Yönetimi"
        // with one entry, and the other headings vanish.
        if (kept.hasSubs())
            out << kept;
    }
    return out;
}

// Lists the pages of the whole tree in menu order, whatever the user's permissions.
QStringList navPageKeys()
{
    QStringList keys;
    for (const NavItem &group : navItems()) {
        for (const SubNavItem &sub : group.subs) {
            // A sub-group contributes its leaves but not its own key, since that key opens no
            // page. The "Cari Yönetimi" group thus yields three entry keys and four leaf keys,
            // without "cari_raporlari".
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

// Searches the unfiltered tree, so a page gets its label even when the user's menu does not show
// it.
QString navLabel(const QString &key)
{
    for (const NavItem &group : navItems()) {
        for (const SubNavItem &sub : group.subs) {
            // Only the leaves of a sub-group are compared. Asking for "cari_raporlari" finds no
            // match and gives back that same text, not "Cari Raporları".
            if (sub.hasChildren()) {
                for (const LeafNavItem &l : *sub.children)
                    if (l.key == key)
                        return l.label;
            } else if (sub.key == key) {
                // The comparison is between an optional and a string, so a missing key equals
                // nothing, not even an empty string.
                return sub.label;
            }
        }
    }
    // An unknown key comes back unchanged, so a caller that must tell the two cases apart can
    // compare the result with what it passed in.
    return key;
}
