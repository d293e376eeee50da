// The demo restaurant's option groups (their options are the floor's, seeded with it).
#include "servis/demo.store.h"

using namespace Qt::StringLiterals;

namespace servis {

void cafeTanimSeed(DemoStore &s)
{
    s.save(u"CrAciklamaGrubu"_s, { { "id", 1 }, { "siparisGrupAdi", "Izgara Seçenekleri" }, { "secimDurumu", 1 }, { "personelId", 1 },
                      { "kayitTarihi", "2024-01-02T09:30:00" } });
    s.save(u"CrAciklamaGrubu"_s, { { "id", 2 }, { "siparisGrupAdi", "Şeker" }, { "secimDurumu", 0 }, { "personelId", 1 },
                      { "kayitTarihi", "2024-01-02T09:35:00" } });
}

} // namespace servis
