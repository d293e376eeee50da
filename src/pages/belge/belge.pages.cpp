/*
 * Connects the trade-document screens to the rest of the application in two ways: list and count
 * pages go into PageRegistry under a text key, and the slots of Openers receive lambdas that open
 * a screen. Code that knows only Openers can so reach these screens without including their
 * headers. No screen is built during registration; a lambda builds one when it is called. The
 * function therefore has to run before a key is looked up or a slot is used.
 */
#include "pages/belge/belge.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/belge/belge.listele.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/siparis.detay.ekle.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/belge/sayim.h"
#include "pages/belge/siparis.ekle.h"

using namespace Qt::StringLiterals;

void registerBelgePages()
{
    // The first argument is not interchangeable between the families: sales is 8 for invoices and
    // dispatch notes but 2 for orders, while purchase is 1 in the three of them. A cariId of -1
    // keeps the list free of a single account.
    const QList<PageEntry> rows = {
        { u"satis_faturalari"_s, navLabel(u"satis_faturalari"_s), [] { return new FaturaListele(8, 1, -1, 2, QString(), false); }, true },
        { u"satinalma_faturalari"_s, navLabel(u"satinalma_faturalari"_s),
            [] { return new FaturaListele(1, 1, -1, 2, QString(), false); }, true },
        { u"satis_siparisleri"_s, navLabel(u"satis_siparisleri"_s), [] { return new SiparisListele(2, 1, -1, QString()); }, true },
        { u"satinalma_siparisleri"_s, navLabel(u"satinalma_siparisleri"_s), [] { return new SiparisListele(1, 1, -1, QString()); }, true },
        { u"satis_irsaliyeleri"_s, navLabel(u"satis_irsaliyeleri"_s), [] { return new IrsaliyeListele(8, 1, -1, 1, QString()); }, true },
        { u"satinalma_irsaliyeleri"_s, navLabel(u"satinalma_irsaliyeleri"_s),
            [] { return new IrsaliyeListele(1, 1, -1, 1, QString()); }, true },
        { u"sayim"_s, navLabel(u"sayim"_s), [] { return new SayimBaslatSayfasi; }, true },
        { u"stok_fisleri"_s, navLabel(u"stok_fisleri"_s), [] { return new StokFisListele(-1, 1, -1, QString()); }, true },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // Held by reference, since the assignments must reach the shared object; a copy would be
    // filled and then lost when the function returns.
    Openers::Slots &slots = Openers::slots();
    slots.siparisEkle = [](qint64 id, int turu, qint64 cariId) -> QWidget * { return new SiparisEkle(id, turu, cariId); };
    slots.faturaEkle = [](qint64 id, int turu, qint64 cariId, int islemTur) -> QWidget * {
        return new FaturaEkle(id, turu, cariId, islemTur);
    };
    slots.faturaEkleOnAyarli = [](qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved,
                                   FaturaOnAyarlari onAyarlar) -> QWidget * {
        // The callback and the presets arrive by value and are moved on, so the caller's own
        // objects need not outlive this call.
        return new FaturaEkle(id, turu, cariId, islemTur, std::move(onSaved), std::move(onAyarlar));
    };
    slots.siparisDetayEkle = [](TblSiparisDetay detay, QString key) {
        return SiparisDetayEkle::duzenle(std::move(detay), std::move(key));
    };
    slots.faturaIrsaliyeDetay = [](qint64 id, int belgeTuru) -> QWidget * { return new FaturaIrsaliyeDetay(id, belgeTuru); };
    slots.faturaListele = [](int fisTur, int mod, qint64 cariId, int islemTur, QString unvan, bool resmi) -> QWidget * {
        return new FaturaListele(fisTur, mod, cariId, islemTur, unvan, resmi);
    };
    slots.siparisListele = [](int fisTur, int mod, qint64 cariId, QString unvan) -> QWidget * {
        return new SiparisListele(fisTur, mod, cariId, unvan);
    };
    slots.irsaliyeListele = [](int fisTur, int mod, qint64 cariId, int islemTur, QString unvan) -> QWidget * {
        return new IrsaliyeListele(fisTur, mod, cariId, islemTur, unvan);
    };
}
