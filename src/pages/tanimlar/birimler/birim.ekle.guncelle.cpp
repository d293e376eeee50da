/*
 * Holds the form of a unit as data for RecordEditor, which works from it. Each field is known by
 * its key, which fields, bodyOrder and, for a visible field, a Section repeat.
 */
#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

#include "library/services/paths.tanimlar.h"

using namespace Qt::StringLiterals;

namespace {

RecordForm birimFormu()
{
    using K = FieldKind;
    // erpId stands in bodyOrder but in no Section, so it belongs to the saved record without
    // having an input on the page. The code and the description are required, the two other texts
    // are not.
    return {
        .titles = { u"Birim Ekle"_s, u"Birim Düzenle"_s },
        .paths = { Paths::birimGetirId, Paths::birimEkleGuncelle },
        .fields = {
            { u"birimKodu"_s, u"Birim Kodu"_s, K::text, { .icon = u"qr_code"_s, .hint = u"Örn: KG"_s, .required = true, .maxLength = 20 } },
            { u"birimAciklamasi"_s, u"Birim Açıklaması"_s, K::text, { .icon = u"straighten"_s, .hint = u"Örn: Kilogram"_s, .required = true } },
            { u"birimEvrenselKod"_s, u"Evrensel Kod"_s, K::text, { .icon = u"public"_s, .hint = u"Örn: KGM"_s, .maxLength = 10 } },
            { u"erpKodu"_s, u"ERP Kodu"_s, K::text, { .icon = u"link"_s, .hint = u"ERP sistem kodu"_s, .maxLength = 30 } },
            { u"erpId"_s, {}, K::integer, { .empty = 0 } }, // not shown: carried from the load
        },
        .layout = Column {
            Section { u"Birim Bilgileri"_s, "birimKodu", "birimAciklamasi", "birimEvrenselKod" },
            Section { u"ERP Bilgileri"_s, "erpKodu" },
        },
        .bodyOrder = { u"id"_s, u"birimKodu"_s, u"birimAciklamasi"_s, u"birimEvrenselKod"_s, u"erpId"_s, u"erpKodu"_s },
    };
}

} // namespace

BirimEkleGuncelle::BirimEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, birimFormu(), parent)
{
    setObjectName(u"BirimEkleGuncelle"_s);
}
