/*
 * Enters the report screens into the page registry, pairing each page key with a title and a
 * factory. No page is built here: a factory makes a new one when it is called, and its caller
 * receives the raw pointer. The function has to run before these keys are looked up.
 */
#include "pages/raporlar/raporlar.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/raporlar/cari/cari.raporlari.h"
#include "pages/raporlar/finans/cek.senet.raporu.h"
#include "pages/raporlar/finans/genel.durum.raporu.h"
#include "pages/raporlar/finans/hareket.dokumu.h"
#include "pages/raporlar/karlilik/karlilik.raporlari.h"
#include "pages/raporlar/satinalma/aylik.satinalma.toplamlari.h"
#include "pages/raporlar/stok/stok.raporlari.h"
#include "pages/raporlar/uretim/uretim.raporlari.h"

using namespace Qt::StringLiterals;

void registerRaporlarPages()
{
    // Gives the last field of PageEntry a readable name. The warehouse pivot, the inventory and
    // the production report leave it out and take the default of PageEntry.
    const bool own = true;
    // A title comes from navLabel(), from a literal, or is left empty with {}, as for the two
    // monthly totals and the production report. Rows using navLabel() hold the key twice, and both
    // must change together. CariBorcAlacakRaporu takes 0 for the debtor list and 1 for the
    // creditor list.
    const QList<PageEntry> rows = {
        { u"finans_genel_durum_raporu"_s, navLabel(u"finans_genel_durum_raporu"_s), [] { return new GenelDurumRaporu; }, own },
        { u"finans_kasa_dokumu"_s, navLabel(u"finans_kasa_dokumu"_s), [] { return new KasaHareketleriDokumu; }, own },
        { u"finans_banka_dokumu"_s, navLabel(u"finans_banka_dokumu"_s), [] { return new BankaHareketleriDokumu; }, own },
        { u"finans_cek_senet_raporu"_s, navLabel(u"finans_cek_senet_raporu"_s), [] { return new CekSenetRaporu; }, own },
        { u"finans_cek_senet_yaslandirma_raporu"_s, navLabel(u"finans_cek_senet_yaslandirma_raporu"_s),
            [] { return new CekSenetYaslandirmaRaporu; }, own },
        // The two account lists are one screen of two kinds; the flag is not read.
        { u"borclu_cari_hesaplar"_s, u"Borçlu Cari Hesaplar"_s, [] { return new CariBorcAlacakRaporu(0, false); }, own },
        { u"alacakli_cari_hesaplar"_s, u"Alacaklı Cari Hesaplar"_s, [] { return new CariBorcAlacakRaporu(1, false); }, own },
        { u"ciro_raporu"_s, navLabel(u"ciro_raporu"_s), [] { return new CiroRaporu; }, own },
        { u"cari_hesap_ozeti"_s, navLabel(u"cari_hesap_ozeti"_s), [] { return new CariHesapOzetiRaporu; }, own },
        { u"aylara_gore_satis_toplamlari"_s, {}, [] { return new AylaraGoreSatisToplamlari; }, own },
        { u"aylara_gore_satinalma_toplamlari"_s, {}, [] { return new AylaraGoreSatinalmaToplamlari; }, own },
        { u"stok_satis_karlilik"_s, navLabel(u"stok_satis_karlilik"_s), [] { return new StokKarlilikRaporu; }, own },
        { u"aylara_gore_karlilik"_s, u"Aylara Göre Karlılık"_s, [] { return new AylaraGoreKarlilik; }, own },
        { u"ambar_durum_raporu"_s, u"Ambar Durum Raporu"_s, [] { return new AmbarDurumRaporu; } },
        { u"envanter_raporu"_s, navLabel(u"envanter_raporu"_s), [] { return new EnvanterRaporu; } },
        { u"ayrintili_satis_raporu"_s, navLabel(u"ayrintili_satis_raporu"_s), [] { return new AyrintiliSatisRaporu; }, own },
        { u"uretim_raporlari"_s, {}, [] { return new UretimRaporlari; } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
