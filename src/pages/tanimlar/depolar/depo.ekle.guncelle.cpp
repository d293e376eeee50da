#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Depo Ekle"_qs;
    a.duzenlemeBasligi = u"Depo Düzenle"_qs;
    a.getirPath = u"/Tanimlar/DepoGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/DepoEkleGuncelle"_qs;
    a.silPath = u"/Tanimlar/DepoSil"_qs;
    a.silmeSorusu = u"Depoyu silmek istediğinize emin misiniz?"_qs;
    return a;
}

using KT = NuvFormField::KeyboardType;

} // namespace

DepoEkleGuncelle::DepoEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"DepoEkleGuncelle"_qs);
    bolum(u"Temel Bilgiler"_qs);
    metinAlani(
        u"depoAdi"_qs, { .label = u"Depo Adı"_qs, .icon = u"warehouse"_qs, .hint = u"Örn: Merkez Depo"_qs, .isRequired = true });
    metinAlani(u"depoYetkili"_qs, { .label = u"Yetkili"_qs, .icon = u"person"_qs, .hint = u"Depo yetkilisi adı"_qs });
    bolum(u"İletişim"_qs);
    metinAlani(u"depoTelefon"_qs,
        { .label = u"Telefon"_qs, .icon = u"phone"_qs, .hint = u"0 (000) 000 00 00"_qs, .keyboardType = KT::phone });
    metinAlani(u"depoMail"_qs,
        { .label = u"E-Posta"_qs, .icon = u"email"_qs, .hint = u"ornek@firma.com"_qs, .keyboardType = KT::email });
    bolum(u"Adres"_qs);
    metinAlani(u"depoAdresi"_qs,
        { .label = u"Adres"_qs, .icon = u"location_on"_qs, .hint = u"Sokak, mahalle, bina no..."_qs, .maxLines = 2 });
    metinAlani(u"depoIlce"_qs, { .label = u"İlçe"_qs, .icon = u"map"_qs, .hint = u"İlçe"_qs });
    metinAlani(u"depoSehir"_qs, { .label = u"Şehir"_qs, .icon = u"location_city"_qs, .hint = u"Şehir"_qs });
    metinAlani(u"depoUlke"_qs, { .label = u"Ülke"_qs, .icon = u"public"_qs, .hint = u"Türkiye"_qs });
    bolum(u"Konum"_qs);
    metinAlani(
        u"depoEnlemBoylam"_qs, { .label = u"Enlem / Boylam"_qs, .icon = u"my_location"_qs, .hint = u"41.0082,28.9784"_qs });
}

void DepoEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    const Json *g = json::member(kayit, "gunTarihi");
    m_gunTarihi = g && !g->is_null() ? json::textOf(*g) : QString();
}

Json DepoEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    for (const char *key : { "depoAdi", "depoAdresi", "depoIlce", "depoSehir", "depoUlke", "depoTelefon", "depoMail",
             "depoEnlemBoylam", "depoYetkili" })
        b[key] = metinJson(QString::fromLatin1(key));
    b["gunTarihi"] = json::fromQString(m_gunTarihi);
    return b;
}
