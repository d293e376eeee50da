/*
 * Describes the cash box editor as a RecordForm with one section; the RecordEditor base class
 * works from that description, so the class itself adds only its object name.
 */
#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"

#include "library/services/paths.tanimlar.h"

using namespace Qt::StringLiterals;

namespace {

RecordForm kasaFormu()
{
    using K = FieldKind;
    // Fields are referred to by key in the layout and in bodyOrder too, so a renamed key has to
    // change in each of these places. The status has 1 as its empty value, which makes a new cash
    // box active, and flagAsNumber keeps it a number.
    return {
        .titles = { u"Kasa Ekle"_s, u"Kasa Düzenle"_s },
        .paths = { Paths::kasaGetirId, Paths::kasaEkleGuncelle },
        .fields = {
            { u"kasaKodu"_s, u"Kasa Kodu"_s, K::text,
                { .icon = u"qr_code"_s, .hint = u"Örn: KSA001"_s, .maxLength = 20, .requiredMessage = u"Kasa kodu boş bırakılamaz"_s } },
            { u"kasaAciklamasi"_s, u"Kasa Adı"_s, K::text,
                { .icon = u"point_of_sale"_s, .hint = u"Örn: Ana Kasa"_s, .required = true, .requiredMessage = u"Kasa adı boş bırakılamaz"_s } },
            { u"aktif"_s, u"Kasa Durumu"_s, K::flag,
                { .icon = u"toggle_on"_s, .empty = 1, .flagAsNumber = true, .activeText = u"Aktif "_s, .passiveText = u"Pasif "_s } },
        },
        .layout = Column { Section { u"Kasa Bilgileri"_s, "kasaKodu", "kasaAciklamasi", "aktif" } },
        .bodyOrder = { u"id"_s, u"kasaAciklamasi"_s, u"kasaKodu"_s, u"aktif"_s },
    };
}

} // namespace

KasaEkleGuncelle::KasaEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, kasaFormu(), parent)
{
    setObjectName(u"KasaEkleGuncelle"_s);
}
