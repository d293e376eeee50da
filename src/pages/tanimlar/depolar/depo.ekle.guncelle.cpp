#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Depo Ekle"_s;
    a.duzenlemeBasligi = u"Depo Düzenle"_s;
    a.getirPath = u"/Tanimlar/DepoGetirId"_s;
    a.kaydetPath = u"/Tanimlar/DepoEkleGuncelle"_s;
    a.silPath = u"/Tanimlar/DepoSil"_s;
    a.silmeSorusu = u"Depoyu silmek istediğinize emin misiniz?"_s;
    return a;
}

using KT = NuvFormField::KeyboardType;

} // namespace

DepoEkleGuncelle::DepoEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"DepoEkleGuncelle"_s);
    bolum(u"Temel Bilgiler"_s);
    metinAlani(
        u"depoAdi"_s, { .label = u"Depo Adı"_s, .icon = u"warehouse"_s, .hint = u"Örn: Merkez Depo"_s, .isRequired = true });
    metinAlani(u"depoYetkili"_s, { .label = u"Yetkili"_s, .icon = u"person"_s, .hint = u"Depo yetkilisi adı"_s });
    bolum(u"İletişim"_s);
    metinAlani(u"depoTelefon"_s,
        { .label = u"Telefon"_s, .icon = u"phone"_s, .hint = u"0 (000) 000 00 00"_s, .keyboardType = KT::phone });
    metinAlani(u"depoMail"_s,
        { .label = u"E-Posta"_s, .icon = u"email"_s, .hint = u"ornek@firma.com"_s, .keyboardType = KT::email });
    bolum(u"Adres"_s);
    metinAlani(u"depoAdresi"_s,
        { .label = u"Adres"_s, .icon = u"location_on"_s, .hint = u"Sokak, mahalle, bina no..."_s, .maxLines = 2 });
    metinAlani(u"depoIlce"_s, { .label = u"İlçe"_s, .icon = u"map"_s, .hint = u"İlçe"_s });
    metinAlani(u"depoSehir"_s, { .label = u"Şehir"_s, .icon = u"location_city"_s, .hint = u"Şehir"_s });
    metinAlani(u"depoUlke"_s, { .label = u"Ülke"_s, .icon = u"public"_s, .hint = u"Türkiye"_s });
    bolum(u"Konum"_s);
    metinAlani(
        u"depoEnlemBoylam"_s, { .label = u"Enlem / Boylam"_s, .icon = u"my_location"_s, .hint = u"41.0082,28.9784"_s });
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
