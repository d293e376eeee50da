/*
 * Makes the account pages reachable by key and by function, so that other code need not include
 * their classes. registerCariPages adds three pages to PageRegistry and fills the account entries
 * of Openers::slots(); it has to run before those entries are used.
 */
#include "pages/cari/cari.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/cari/cari.ekle.guncelle.h"
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/cari/cari.listele.h"

using namespace Qt::StringLiterals;


void registerCariPages()
{
    // The entries hold factories, so no page is built at registration.
    const QList<PageEntry> rows = {
        { u"cari"_s, navLabel(u"cari"_s), [] { return new CariListele(1); } }, // CariListele(mod 1)
        { u"cari_hareket"_s, u"Cari Hareketler"_s, [] { return new CariHareketListesi(-1, u""_s, false); } }, // CariHareketListesi(-1, "", vouchers false)
        { u"carihesapfisleri"_s, navLabel(u"carihesapfisleri"_s), [] { return new CariHareketListesi(-1, u""_s, true); }, true }, // CariHareketListesi(-1, "", vouchers true)
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // Must be a reference: assignments to a copy would be lost when the function ends.
    Openers::Slots &slots = Openers::slots();
    slots.cariSec = [](std::optional<QString> title) { return CariListele::sec(std::move(title)); };
    slots.cariSecCoklu = [](std::optional<QString> title) { return CariListele::secCoklu(std::move(title)); };
    // A null title becomes "no title given", while an empty but non-null string is passed on as a
    // title.
    slots.cariEkleGuncelle = [](qint64 id, QString cariUnvani) -> QWidget * {
        return new CariEkleGuncelle(id, cariUnvani.isNull() ? std::nullopt : std::optional<QString>(cariUnvani));
    };
    slots.cariEkleOnDegerli = [](QMap<QString, QString> onDegerler, bool cariEfatura) -> QWidget * {
        return new CariEkleGuncelle(-1, std::nullopt, std::move(onDegerler), cariEfatura);
    };
    slots.cariHareketiEkle = [](qint64 id, int fisTur, qint64 cariId) -> QWidget * {
        return new CariHareketiEkle(id, fisTur, cariId);
    };
}
