/*
 * Enters two pages in PageRegistry, each with a key, the label navLabel gives for that key, and a
 * function that creates the page when called, so registering builds no widget.
 */
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.pages.h"

#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.listele.h"
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.bul.h"

using namespace Qt::StringLiterals;

void registerPotansiyelMusteriPages()
{
    const QList<PageEntry> rows = {
        { u"potansiyel_musteri_bul"_s, navLabel(u"potansiyel_musteri_bul"_s), [] { return new PotansiyelMusteriBulPage; } },
        { u"potansiyel_musteriler"_s, navLabel(u"potansiyel_musteriler"_s), [] { return new PotansiyelMusteriListelePage; } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);
}
