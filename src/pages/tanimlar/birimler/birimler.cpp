/*
 * Lists the units in a grid described to ListPage, with BirimEkleGuncelle as the editor for an id.
 */
#include "pages/tanimlar/birimler/birimler.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

using namespace Qt::StringLiterals;

// The second argument of gridColumn is the key of the row member to show; the Birim Adı column
// reads birimAciklamasi, the member the editor labels as the description.
Birimler::Birimler(QWidget *parent)
    : ListPage({ .path = Paths::birimListesi,
                   .tableKey = u"Birimler"_s,
                   .columns = { gridColumn(u"Id"_s, u"id"_s), gridColumn(u"Birim Kodu"_s, u"birimKodu"_s),
                       gridColumn(u"Birim Adı"_s, u"birimAciklamasi"_s), gridColumn(u"Evrensel Kod"_s, u"birimEvrenselKod"_s),
                       gridColumn(u"Kayıt Tarihi"_s, u"kayitTarihi"_s, FieldKind::dateTime),
                       gridColumn(u"Erp Id"_s, u"erpId"_s), gridColumn(u"Erp Kodu"_s, u"erpKodu"_s) },
                   .editor = [](qint64 id) -> QWidget * { return new BirimEkleGuncelle(id); },
                   .showLoading = true },
          parent)
{
    setObjectName(u"Birimler"_s);
}
