/*
 * Lists the warehouses in a ListPage grid, as a page or as a picker depending on mod.
 * DepoEkleGuncelle is the editor for an id, and depoSec runs the picking and returns the task that
 * yields the chosen row.
 */
#include "pages/tanimlar/depolar/depolar.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

using namespace Qt::StringLiterals;

Depolar::Depolar(int mod, QWidget *parent)
    : ListPage({ .path = Paths::depoListesi,
                   .tableKey = u"Depolar"_s,
                   .columns = { gridColumn(u"Id"_s, u"id"_s), gridColumn(u"Depo Adı"_s, u"depoAdi"_s),
                       gridColumn(u"Yetkili"_s, u"depoYetkili"_s), gridColumn(u"Telefon"_s, u"depoTelefon"_s),
                       gridColumn(u"E-Posta"_s, u"depoMail"_s), gridColumn(u"İlçe"_s, u"depoIlce"_s),
                       gridColumn(u"Şehir"_s, u"depoSehir"_s), gridColumn(u"Ülke"_s, u"depoUlke"_s),
                       gridColumn(u"Adres"_s, u"depoAdresi"_s), gridColumn(u"Enlem/Boylam"_s, u"depoEnlemBoylam"_s) },
                   .pick = pickModeOf(mod),
                   .editor = [](qint64 id) -> QWidget * { return new DepoEkleGuncelle(id); } },
          parent)
{
    setObjectName(u"Depolar"_s);
}

QCoro::Task<std::optional<Json>> Depolar::depoSec()
{
    // The 2 goes through pickModeOf in the constructor; the new page has no parent and is handed
    // to pickOne.
    return pickOne(new Depolar(2));
}
