#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Taşıyıcı Ekle"_s;
    a.duzenlemeBasligi = u"Taşıyıcı Düzenle"_s;
    a.getirPath = u"/Tanimlar/TasiyiciGetirId"_s;
    a.kaydetPath = u"/Tanimlar/TasiyiciEkleGuncelle"_s;
    return a;
}

using KT = NuvFormField::KeyboardType;

} // namespace

TasiyiciEkleGuncelle::TasiyiciEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"TasiyiciEkleGuncelle"_s);
    bolum(u"Temel Bilgiler"_s);
    metinAlani(u"kodu"_s,
        { .label = u"Kodu"_s, .icon = u"qr_code"_s, .hint = u"Örn: TSY001"_s, .isRequired = true, .maxLength = 20 });
    metinAlani(u"aciklamasi"_s,
        { .label = u"Açıklaması"_s, .icon = u"local_shipping"_s, .hint = u"Taşıyıcı firma adı"_s, .isRequired = true });
    bolum(u"Kişi Bilgileri"_s);
    metinAlani(u"ad"_s, { .label = u"Ad"_s, .icon = u"person"_s, .hint = u"Yetkili adı"_s });
    metinAlani(u"soyad"_s, { .label = u"Soyad"_s, .icon = u"person_outline"_s, .hint = u"Yetkili soyadı"_s });
    metinAlani(u"tcNo"_s,
        { .label = u"TC No"_s,
            .icon = u"badge"_s,
            .hint = u"11 haneli TC kimlik no"_s,
            .keyboardType = KT::number,
            .maxLength = 11 });
    bolum(u"Vergi Bilgileri"_s);
    metinAlani(
        u"vergiDairesi"_s, { .label = u"Vergi Dairesi"_s, .icon = u"account_balance"_s, .hint = u"Vergi dairesi adı"_s });
    metinAlani(u"vergiNo"_s,
        { .label = u"Vergi No"_s,
            .icon = u"numbers"_s,
            .hint = u"10 haneli vergi no"_s,
            .keyboardType = KT::number,
            .maxLength = 10 });
    bolum(u"Adres"_s);
    metinAlani(u"adresi"_s,
        { .label = u"Adres"_s, .icon = u"location_on"_s, .hint = u"Sokak, mahalle, bina no..."_s, .maxLines = 2 });
    metinAlani(u"ilce"_s, { .label = u"İlçe"_s, .icon = u"map"_s, .hint = u"İlçe"_s });
    metinAlani(u"il"_s, { .label = u"İl"_s, .icon = u"location_city"_s, .hint = u"İl"_s });
    metinAlani(u"ulke"_s, { .label = u"Ülke"_s, .icon = u"public"_s, .hint = u"Türkiye"_s });
    metinAlani(u"postaKodu"_s,
        { .label = u"Posta Kodu"_s,
            .icon = u"markunread_mailbox"_s,
            .hint = u"34000"_s,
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
    b["postaKodu"] = postaKoduDegeri(metin(u"postaKodu"_s));
    for (const char *key : { "vergiDairesi", "vergiNo", "tcNo" })
        b[key] = metinJson(QString::fromLatin1(key));
    return b;
}
