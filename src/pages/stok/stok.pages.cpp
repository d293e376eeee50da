/*
 * Makes the stock screens reachable in two ways: by page key through PageRegistry, and by typed
 * call through the slots of Openers. The function builds no screen itself; it stores lambdas that
 * create a page or start a picker when they are called. Other code can therefore open these
 * screens without including their headers, but only after this function has run.
 */
#include "pages/stok/stok.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"
#include "pages/stok/fiyatlar/fiyatlar.h"
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"
#include "pages/stok/hareketler/seri.lot.hareketleri.h"
#include "pages/stok/hareketler/stok.hareketleri.h"
#include "pages/stok/seri.lot/seri.lot.liste.page.h"
#include "pages/stok/stok.depo.durumlari.h"
#include "pages/stok/stok.ekle.guncelle.h"
#include "pages/stok/stok.fiyat.gecmisi.h"
#include "pages/stok/stok.listele.h"

using namespace Qt::StringLiterals;

void registerStokPages()
{
    // Each factory returns a new widget and passes it no parent, so the caller has to take
    // ownership. The arguments fixed here are those of the page opened by its key, such as mod 1
    // for the stock list.
    const QList<PageEntry> rows = {
        { u"stoklar"_s, navLabel(u"stoklar"_s), [] { return new StokListelePage(u""_s, 1, false); } },
        { u"fiyatlar"_s, navLabel(u"fiyatlar"_s), [] { return new Fiyatlar(std::nullopt, false, 0); } },
        { u"stok_hareketleri"_s, navLabel(u"stok_hareketleri"_s), [] { return new StokHareketleri(-1, -1, -1, false, 0); },
            true },
        { u"serilot_hareketleri"_s, navLabel(u"serilot_hareketleri"_s), [] { return new SeriLotHareketleri; }, true },
        { u"toplu_fiyat_guncelle"_s, u"Toplu Fiyat Güncelle"_s, [] { return new TopluFiyatGuncelle; } },
        { u"barkod_yazdir"_s, navLabel(u"barkod_yazdir"_s), [] { return new BarkodEtiketYazdirPage; }, true },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // This has to be a reference: assignments to a copy would leave the openers unset.
    Openers::Slots &slots = Openers::slots();
    // The search text arrives by value and is moved into the by-value parameter of the coroutine,
    // so it stays alive while the picker is open.
    slots.stokSec = [](QString aranan, bool modal) { return StokListelePage::sec(std::move(aranan), modal); };
    slots.stokSecCoklu = [](QString aranan, bool modal) { return StokListelePage::secCoklu(std::move(aranan), modal); };
    slots.stokSecMiktarli = [](QString aranan, bool modal) { return StokListelePage::secMiktarli(std::move(aranan), modal); };
    slots.fiyatSec = [](Json stok) { return Fiyatlar::sec(std::move(stok)); };
    slots.seriLotSec = [](qint64 stokId) { return SeriLotListePage::sec(stokId); };
    slots.stokFiyatGecmisi = [](qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani) {
        return StokFiyatGecmisi::sec(stokId, std::move(stokAdi), cariId, std::move(cariUnvani));
    };
    slots.stokEkleGuncelle = [](qint64 id, std::optional<QString> baslik, std::optional<QString> urunAdi,
                                 std::optional<double> kdvOrani) -> QWidget * {
        return new StokEkleGuncelle(id, std::move(baslik), std::move(urunAdi), kdvOrani);
    };
    // Makes the same class as the stok_hareketleri row above, which passes -1 for all three ids
    // and false for appBarGoster; here the caller decides.
    slots.stokHareketleri = [](qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster) -> QWidget * {
        return new StokHareketleri(cariId, fisId, stokId, appBarGoster, 0);
    };
    slots.fiyatlar = [](std::optional<Json> stok, bool appBarGoster, int mod) -> QWidget * {
        return new Fiyatlar(std::move(stok), appBarGoster, mod);
    };
    slots.stokDepoDurumlari = [](Json kart) -> QWidget * { return new StokDepoDurumlari(kart); };
}
