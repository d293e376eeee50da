#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Taşıyıcı Ekle"_qs;
    a.duzenlemeBasligi = u"Taşıyıcı Düzenle"_qs;
    a.getirPath = u"/Tanimlar/TasiyiciGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/TasiyiciEkleGuncelle"_qs;
    return a;
}

using KT = NuvFormField::KeyboardType;

} // namespace

TasiyiciEkleGuncelle::TasiyiciEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"TasiyiciEkleGuncelle"_qs);
    bolum(u"Temel Bilgiler"_qs);
    metinAlani(u"kodu"_qs,
        { .label = u"Kodu"_qs, .icon = u"qr_code"_qs, .hint = u"Örn: TSY001"_qs, .isRequired = true, .maxLength = 20 });
    metinAlani(u"aciklamasi"_qs,
        { .label = u"Açıklaması"_qs, .icon = u"local_shipping"_qs, .hint = u"Taşıyıcı firma adı"_qs, .isRequired = true });
    bolum(u"Kişi Bilgileri"_qs);
    metinAlani(u"ad"_qs, { .label = u"Ad"_qs, .icon = u"person"_qs, .hint = u"Yetkili adı"_qs });
    metinAlani(u"soyad"_qs, { .label = u"Soyad"_qs, .icon = u"person_outline"_qs, .hint = u"Yetkili soyadı"_qs });
    metinAlani(u"tcNo"_qs,
        { .label = u"TC No"_qs,
            .icon = u"badge"_qs,
            .hint = u"11 haneli TC kimlik no"_qs,
            .keyboardType = KT::number,
            .maxLength = 11 });
    bolum(u"Vergi Bilgileri"_qs);
    metinAlani(
        u"vergiDairesi"_qs, { .label = u"Vergi Dairesi"_qs, .icon = u"account_balance"_qs, .hint = u"Vergi dairesi adı"_qs });
    metinAlani(u"vergiNo"_qs,
        { .label = u"Vergi No"_qs,
            .icon = u"numbers"_qs,
            .hint = u"10 haneli vergi no"_qs,
            .keyboardType = KT::number,
            .maxLength = 10 });
    bolum(u"Adres"_qs);
    metinAlani(u"adresi"_qs,
        { .label = u"Adres"_qs, .icon = u"location_on"_qs, .hint = u"Sokak, mahalle, bina no..."_qs, .maxLines = 2 });
    metinAlani(u"ilce"_qs, { .label = u"İlçe"_qs, .icon = u"map"_qs, .hint = u"İlçe"_qs });
    metinAlani(u"il"_qs, { .label = u"İl"_qs, .icon = u"location_city"_qs, .hint = u"İl"_qs });
    metinAlani(u"ulke"_qs, { .label = u"Ülke"_qs, .icon = u"public"_qs, .hint = u"Türkiye"_qs });
    metinAlani(u"postaKodu"_qs,
        { .label = u"Posta Kodu"_qs,
            .icon = u"markunread_mailbox"_qs,
            .hint = u"34000"_qs,
            .keyboardType = KT::number,
            .maxLength = 5 });
}

qint64 TasiyiciEkleGuncelle::postaKoduDegeri(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

Json TasiyiciEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    for (const char *key : { "kodu", "aciklamasi", "ad", "soyad", "adresi", "il", "ilce", "ulke" })
        b[key] = metinJson(QString::fromLatin1(key));
    b["postaKodu"] = postaKoduDegeri(metin(u"postaKodu"_qs));
    for (const char *key : { "vergiDairesi", "vergiNo", "tcNo" })
        b[key] = metinJson(QString::fromLatin1(key));
    return b;
}
