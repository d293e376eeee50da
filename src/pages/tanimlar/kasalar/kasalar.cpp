/*
 * Shows the cash boxes with their debit, credit and balance, either as a page or as a picker,
 * depending on the mode given to the constructor. Adding and editing go through KasaEkleGuncelle
 * and reload the list afterwards.
 */
#include "pages/tanimlar/kasalar/kasalar.h"

#include "library/components/page/field.spec.h"
#include "library/services/openers.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/hareketli.tanim.liste.h"
#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"

using namespace Qt::StringLiterals;

Kasalar::Kasalar(int mod, QWidget *parent)
    : ListPage({ .path = Paths::kasaListesi,
                   .tableKey = u"Kasalar"_s,
                   .columns = { gridColumn(u"Kasa Kodu"_s, u"kasaKodu"_s), gridColumn(u"Kasa Adı"_s, u"kasaAciklamasi"_s),
                       gridColumn(u"Borç"_s, u"borc"_s, FieldKind::money), gridColumn(u"Alacak"_s, u"alacak"_s, FieldKind::money),
                       gridColumn(u"Bakiye"_s, u"bakiye"_s, FieldKind::money, true) },
                   .pick = pickModeOf(mod),
                   // Shown in both modes. "Filtrele" has no action: the grid's own column filters serve.
                   .menu = { { u"add"_s, u"Yeni Kasa"_s, [this] { openAndReload(new KasaEkleGuncelle(0)); } },
                       { u"filter_list"_s, u"Filtrele"_s } },
                   .showLoading = true },
          parent)
{
    setObjectName(u"Kasalar"_s);
    // The first lambda names its return type because the shared helper expects a function giving a
    // QWidget pointer, and it makes a fresh editor for each tap.
    setActions(hareketliSatirIslemleri(
        this, [](qint64 id) -> QWidget * { return new KasaEkleGuncelle(id); },
        [](qint64 id) { return Openers::kasaHareketleri(id, -1, QString()); }));
}

QCoro::Task<std::optional<Json>> Kasalar::kasaSec()
{
    // Mode 2 goes through pickModeOf and turns the same list into the picker; an empty result
    // means that no row was chosen.
    return pickOne(new Kasalar(2));
}
