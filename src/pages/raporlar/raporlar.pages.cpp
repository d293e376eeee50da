#include "pages/raporlar/raporlar.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/raporlar/finans/cek.senet.raporu.h"
#include "pages/raporlar/finans/genel.durum.raporu.h"
#include "pages/raporlar/finans/hareket.dokumu.h"

using namespace Qt::StringLiterals;

void registerRaporlarPages()
{
    const bool own = true;
    const QList<PageEntry> rows = {
        { u"finans_genel_durum_raporu"_s, navLabel(u"finans_genel_durum_raporu"_s), [] { return new GenelDurumRaporu; }, own },
        { u"finans_kasa_dokumu"_s, navLabel(u"finans_kasa_dokumu"_s), [] { return new KasaHareketleriDokumu; }, own },
        { u"finans_banka_dokumu"_s, navLabel(u"finans_banka_dokumu"_s), [] { return new BankaHareketleriDokumu; }, own },
        { u"finans_cek_senet_raporu"_s, navLabel(u"finans_cek_senet_raporu"_s), [] { return new CekSenetRaporu; }, own },
        { u"finans_cek_senet_yaslandirma_raporu"_s, navLabel(u"finans_cek_senet_yaslandirma_raporu"_s),
            [] { return new CekSenetYaslandirmaRaporu; }, own },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
