/*
 * Describes the carrier form as data and handles the one field whose form text and saved value
 * differ, the postal code. On load, recordLoaded writes the number into the field as formatted
 * text; on save, validate refuses text that is not digits and extendBody puts the number into the
 * body. Both saving steps go through postaKoduDegeri, so they agree on what counts as a code.
 */
#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

#include "library/classes/ortak.h"
#include "library/services/paths.tanimlar.h"

using namespace Qt::StringLiterals;

namespace {

RecordForm tasiyiciFormu()
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    // Only the read and save paths are given. The keys in layout and bodyOrder must match those of
    // the fields.
    return {
        .titles = { u"Taşıyıcı Ekle"_s, u"Taşıyıcı Düzenle"_s },
        .paths = { Paths::tasiyiciGetirId, Paths::tasiyiciEkleGuncelle },
        .fields = {
            { u"kodu"_s, u"Kodu"_s, K::text, { .icon = u"qr_code"_s, .hint = u"Örn: TSY001"_s, .required = true, .maxLength = 20 } },
            { u"aciklamasi"_s, u"Açıklaması"_s, K::text, { .icon = u"local_shipping"_s, .hint = u"Taşıyıcı firma adı"_s, .required = true } },
            { u"ad"_s, u"Ad"_s, K::text, { .icon = u"person"_s, .hint = u"Yetkili adı"_s } },
            { u"soyad"_s, u"Soyad"_s, K::text, { .icon = u"person_outline"_s, .hint = u"Yetkili soyadı"_s } },
            { u"tcNo"_s, u"TC No"_s, K::text, { .icon = u"badge"_s, .hint = u"11 haneli TC kimlik no"_s, .maxLength = 11, .keyboard = KT::number } },
            { u"vergiDairesi"_s, u"Vergi Dairesi"_s, K::text, { .icon = u"account_balance"_s, .hint = u"Vergi dairesi adı"_s } },
            { u"vergiNo"_s, u"Vergi No"_s, K::text, { .icon = u"numbers"_s, .hint = u"10 haneli vergi no"_s, .maxLength = 10, .keyboard = KT::number } },
            { u"adresi"_s, u"Adres"_s, K::text, { .icon = u"location_on"_s, .hint = u"Sokak, mahalle, bina no..."_s, .lines = 2 } },
            { u"ilce"_s, u"İlçe"_s, K::text, { .icon = u"map"_s, .hint = u"İlçe"_s } },
            { u"il"_s, u"İl"_s, K::text, { .icon = u"location_city"_s, .hint = u"İl"_s } },
            { u"ulke"_s, u"Ülke"_s, K::text, { .icon = u"public"_s, .hint = u"Türkiye"_s } },
            // A number on the service: digits only (validate), shown with its five digits (recordLoaded).
            { u"postaKodu"_s, u"Posta Kodu"_s, K::text, { .icon = u"markunread_mailbox"_s, .hint = u"34000"_s, .maxLength = 5, .keyboard = KT::number } },
        },
        .layout = Column {
            Section { u"Temel Bilgiler"_s, "kodu", "aciklamasi" },
            Section { u"Kişi Bilgileri"_s, "ad", "soyad", "tcNo" },
            Section { u"Vergi Bilgileri"_s, "vergiDairesi", "vergiNo" },
            Section { u"Adres"_s, "adresi", "ilce", "il", "ulke", "postaKodu" },
        },
        .bodyOrder = { u"id"_s, u"kodu"_s, u"aciklamasi"_s, u"ad"_s, u"soyad"_s, u"adresi"_s, u"il"_s, u"ilce"_s, u"ulke"_s,
            u"postaKodu"_s, u"vergiDairesi"_s, u"vergiNo"_s, u"tcNo"_s },
    };
}

} // namespace

TasiyiciEkleGuncelle::TasiyiciEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, tasiyiciFormu(), parent)
{
    setObjectName(u"TasiyiciEkleGuncelle"_s);
}

// " 06100 " is trimmed and gives 6100, an empty text gives 0, and "34-00" gives nothing. The
// leading zero is lost in the number, which is why the display goes through formatPostaKodu.
std::optional<qint64> TasiyiciEkleGuncelle::postaKoduDegeri(const QString &text)
{
    const QString kod = text.trimmed();
    // Empty is a value, 0, and not a failure, so validate lets an empty field pass.
    if (kod.isEmpty())
        return 0;
    // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    for (const QChar c : kod) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return kod.toLongLong();
}

QString TasiyiciEkleGuncelle::validate() const
{
    // Tests whether there is a value, not whether it is zero.
    if (!postaKoduDegeri(text(u"postaKodu"_s)))
        return u"Posta kodu yalnızca rakamlardan oluşmalıdır."_s;
    return {};
}

void TasiyiciEkleGuncelle::recordLoaded(const Json &record)
{
    setText(u"postaKodu"_s, Ortak::formatPostaKodu(json::member(record, "postaKodu")));
}

void TasiyiciEkleGuncelle::extendBody(JsonObject &body) const
{
    // Replaces whatever stands under this key, so the body carries a number instead of the field's
    // text. The fallback 0 stands in for text that validate refuses.
    body["postaKodu"] = postaKoduDegeri(text(u"postaKodu"_s)).value_or(0);
}
