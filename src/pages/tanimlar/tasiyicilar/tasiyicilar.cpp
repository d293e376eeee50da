/*
 * Describes the carrier list to ListPage: the path, a table key, plain columns that each show one
 * record key, and the editor opened for an id. No column converts its value and no filter is set,
 * so a new column needs only a title and the key of the record. The editor is created without a
 * parent.
 */
#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

using namespace Qt::StringLiterals;

// "Yetkili" shows the carrier's name and the country column is titled with its key.
Tasiyicilar::Tasiyicilar(QWidget *parent)
    : ListPage({ .path = Paths::tasiyiciListesi,
                   .tableKey = u"Tasiyicilar"_s,
                   .columns = { gridColumn(u"Kodu"_s, u"kodu"_s), gridColumn(u"Yetkili"_s, u"aciklamasi"_s),
                       gridColumn(u"Adres"_s, u"adresi"_s), gridColumn(u"İl"_s, u"il"_s), gridColumn(u"İlçe"_s, u"ilce"_s),
                       gridColumn(u"ulke"_s, u"ulke"_s), gridColumn(u"Posta Kodu"_s, u"postaKodu"_s),
                       gridColumn(u"Vergi Dairesi"_s, u"vergiDairesi"_s), gridColumn(u"Vergi No"_s, u"vergiNo"_s),
                       gridColumn(u"TC No"_s, u"tcNo"_s), gridColumn(u"Ad"_s, u"ad"_s), gridColumn(u"Soyad"_s, u"soyad"_s) },
                   .editor = [](qint64 id) -> QWidget * { return new TasiyiciEkleGuncelle(id); } },
          parent)
{
    setObjectName(u"Tasiyicilar"_s);
}
