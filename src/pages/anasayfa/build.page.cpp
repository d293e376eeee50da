/*
 * Fills the page registry from the areas' register functions and builds screens from it by key.
 * Asking for a page runs the registration first, so callers need no set-up call of their own. The
 * shell's rows go in after those of the areas, and one opener slot is tied to the home screen's
 * tab refresh. The header's profile page is built directly, past the registry.
 */
#include "pages/anasayfa/build.page.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "library/services/openers.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "pages/belge/belge.pages.h"
#include "pages/cari/cari.pages.h"
#include "pages/dashboard/dashboard.pages.h"
#include "pages/e-fatura/efatura.pages.h"
#include "pages/fisler/fisler.pages.h"
#include "pages/kasa/kasa.pages.h"
#include "pages/moduller/cafe.restorant/cafe.pages.h"
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.pages.h"
#include "pages/moduller/servis/servis.pages.h"
#include "pages/raporlar/raporlar.pages.h"
#include "pages/stok/stok.pages.h"
#include "pages/tanimlar/tanimlar.pages.h"
#include "pages/uretim/uretim.pages.h"
#include "pages/yazarkasa/yazarkasa.pages.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QWidget *emptyBox()
{
    return new QWidget;
}

// The shell's own rows: the profile page, the keys that show an empty box and those kept for the
// under-construction page. Every other key is registered by the area that owns its screen.
void registerShellPages()
{
    // The third value builds the screen; receteler and personeller leave it out.
    const QList<PageEntry> rows = {
        { u"receteler"_s, {} },
        { u"cek"_s, {}, emptyBox },
        { u"faturalar"_s, {}, emptyBox },
        { u"irsaliyeler"_s, {}, emptyBox },
        { u"stok_rapor"_s, {}, emptyBox },
        { u"personeller"_s, navLabel(u"personeller"_s) },
        { u"profil"_s, navLabel(u"profil"_s), [] { return new ProfilSayfasi(false); } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}

} // namespace

void registerPages()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so that a registerPages() reached from inside one of them
    // returns at once instead of adding the rows twice.
    done = true;
    registerDashboardPages();
    registerCariPages();
    registerTanimlarPages();
    registerStokPages();
    registerYazarkasaPages();
    registerCafePages();
    registerKasaPages();
    registerUretimPages();
    registerServisPages();
    registerPotansiyelMusteriPages();
    registerBelgePages();
    registerFislerPages();
    registerEfaturaPages();
    registerRaporlarPages();
    registerShellPages();
    Openers::slots().aktifSekmeyiYenile = [] { HomeScreen::refreshActiveTab(); };
}

QWidget *buildPage(const QString &key)
{
    registerPages();
    return PageRegistry::build(key);
}

QWidget *buildProfilePage()
{
    // The registry row passes false for the same class, which then stands as a tab's page.
    return new ProfilSayfasi(true);
}
