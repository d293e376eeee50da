#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Birim Ekle"_qs;
    a.duzenlemeBasligi = u"Birim Düzenle"_qs;
    a.getirPath = u"/Stok/BirimGetirId"_qs;
    a.kaydetPath = u"/Stok/BirimEkleGuncelle"_qs;
    return a;
}

} // namespace

BirimEkleGuncelle::BirimEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"BirimEkleGuncelle"_qs);
    bolum(u"Birim Bilgileri"_qs);
    metinAlani(u"birimKodu"_qs,
        { .label = u"Birim Kodu"_qs, .icon = u"qr_code"_qs, .hint = u"Örn: KG"_qs, .isRequired = true, .maxLength = 20 });
    metinAlani(u"birimAciklamasi"_qs,
        { .label = u"Birim Açıklaması"_qs, .icon = u"straighten"_qs, .hint = u"Örn: Kilogram"_qs, .isRequired = true });
    metinAlani(
        u"birimEvrenselKod"_qs, { .label = u"Evrensel Kod"_qs, .icon = u"public"_qs, .hint = u"Örn: KGM"_qs, .maxLength = 10 });
    bolum(u"ERP Bilgileri"_qs);
    metinAlani(u"erpKodu"_qs, { .label = u"ERP Kodu"_qs, .icon = u"link"_qs, .hint = u"ERP sistem kodu"_qs, .maxLength = 30 });
}

void BirimEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    const Json *v = json::member(kayit, "erpId");
    m_erpId = v ? json::intOf(*v).value_or(0) : 0;
}

Json BirimEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    b["birimKodu"] = metinJson(u"birimKodu"_qs);
    b["birimAciklamasi"] = metinJson(u"birimAciklamasi"_qs);
    b["birimEvrenselKod"] = metinJson(u"birimEvrenselKod"_qs);
    b["erpId"] = m_erpId;
    b["erpKodu"] = metinJson(u"erpKodu"_qs);
    return b;
}
