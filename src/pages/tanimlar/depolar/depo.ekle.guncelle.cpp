/*
 * Describes the warehouse form as data for RecordEditor, which works from it. Beside the paths for
 * reading and saving it names one for deleting, with the question that goes with it. A field's key
 * appears in fields, in bodyOrder and, if the field is shown, in a Section, and has to match in
 * each.
 */
#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

#include "library/services/paths.tanimlar.h"

using namespace Qt::StringLiterals;

namespace {

RecordForm depoFormu()
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    // gunTarihi gives only its key and leaves the rest to the defaults; it has no Section but
    // stands last in bodyOrder. depoAdi is the only required field. depoEnlemBoylam is a single
    // text for both numbers, as in 41.0082,28.9784, and is not taken apart here.
    return {
        .titles = { u"Depo Ekle"_s, u"Depo Düzenle"_s },
        .paths = { Paths::depoGetirId, Paths::depoEkleGuncelle, Paths::depoSil },
        .fields = {
            { u"depoAdi"_s, u"Depo Adı"_s, K::text, { .icon = u"warehouse"_s, .hint = u"Örn: Merkez Depo"_s, .required = true } },
            { u"depoYetkili"_s, u"Yetkili"_s, K::text, { .icon = u"person"_s, .hint = u"Depo yetkilisi adı"_s } },
            { u"depoTelefon"_s, u"Telefon"_s, K::text, { .icon = u"phone"_s, .hint = u"0 (000) 000 00 00"_s, .keyboard = KT::phone } },
            { u"depoMail"_s, u"E-Posta"_s, K::text, { .icon = u"email"_s, .hint = u"ornek@firma.com"_s, .keyboard = KT::email } },
            { u"depoAdresi"_s, u"Adres"_s, K::text, { .icon = u"location_on"_s, .hint = u"Sokak, mahalle, bina no..."_s, .lines = 2 } },
            { u"depoIlce"_s, u"İlçe"_s, K::text, { .icon = u"map"_s, .hint = u"İlçe"_s } },
            { u"depoSehir"_s, u"Şehir"_s, K::text, { .icon = u"location_city"_s, .hint = u"Şehir"_s } },
            { u"depoUlke"_s, u"Ülke"_s, K::text, { .icon = u"public"_s, .hint = u"Türkiye"_s } },
            { u"depoEnlemBoylam"_s, u"Enlem / Boylam"_s, K::text, { .icon = u"my_location"_s, .hint = u"41.0082,28.9784"_s } },
            { u"gunTarihi"_s }, // not shown: carried from the load
        },
        .layout = Column {
            Section { u"Temel Bilgiler"_s, "depoAdi", "depoYetkili" },
            Section { u"İletişim"_s, "depoTelefon", "depoMail" },
            Section { u"Adres"_s, "depoAdresi", "depoIlce", "depoSehir", "depoUlke" },
            Section { u"Konum"_s, "depoEnlemBoylam" },
        },
        .bodyOrder = { u"id"_s, u"depoAdi"_s, u"depoAdresi"_s, u"depoIlce"_s, u"depoSehir"_s, u"depoUlke"_s,
            u"depoTelefon"_s, u"depoMail"_s, u"depoEnlemBoylam"_s, u"depoYetkili"_s, u"gunTarihi"_s },
        .deleteQuestion = u"Depoyu silmek istediğinize emin misiniz?"_s,
    };
}

} // namespace

DepoEkleGuncelle::DepoEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, depoFormu(), parent)
{
    setObjectName(u"DepoEkleGuncelle"_s);
}
