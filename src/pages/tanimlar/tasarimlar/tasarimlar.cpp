/*
 * Describes the print design list to ListPage: the path, the columns, two fixed filters of -1 and
 * the editor opened for an id. The module and kind columns turn numbers into text through static
 * functions; the module names come from the editor's own list, so both screens show the same ones.
 */
#include "pages/tanimlar/tasarimlar/tasarimlar.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

using namespace Qt::StringLiterals;

Tasarimlar::Tasarimlar(QWidget *parent)
    : ListPage({ .path = Paths::tasarimListele,
                   .tableKey = u"Tasarimlar"_s,
                   .columns = { gridColumn(u"Id"_s, u"id"_s), textColumn(u"Modül"_s, u"modul"_s, &TasarimEkleGuncelle::modulAdi),
                       textColumn(u"Fiş Türü"_s, u"fisTur"_s, &Tasarimlar::fisTurAdi), gridColumn(u"Açıklama"_s, u"aciklama"_s),
                       gridColumn(u"Açıklama 2"_s, u"aciklama2"_s) },
                   .filters = { Filter::fixed(u"modulId"_s, -1), Filter::fixed(u"fisTur"_s, -1) },
                   .editor = [](qint64 id) -> QWidget * { return new TasarimEkleGuncelle(id); },
                   .showLoading = true },
          parent)
{
    setObjectName(u"Tasarimlar"_s);
}

QString Tasarimlar::fisTurAdi(const Json &value)
{
    // A value without an integer becomes 0, which has no case and ends as "-".
    switch (json::intOf(value).value_or(0)) {
    case 1:
        return u"Satınalma Faturası"_s;
    case 7:
        return u"Perakende Satış"_s;
    case 8:
        return u"Toptan Satış"_s;
    case -1:
        return u"Tümü"_s;
    default:
        return u"-"_s;
    }
}
