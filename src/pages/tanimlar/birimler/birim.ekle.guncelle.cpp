#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Birim Ekle"_s;
    a.duzenlemeBasligi = u"Birim Düzenle"_s;
    a.getirPath = u"/Stok/BirimGetirId"_s;
    a.kaydetPath = u"/Stok/BirimEkleGuncelle"_s;
    return a;
}

} // namespace

BirimEkleGuncelle::BirimEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"BirimEkleGuncelle"_s);
    bolum(u"Birim Bilgileri"_s);
    metinAlani(u"birimKodu"_s,
        { .label = u"Birim Kodu"_s, .icon = u"qr_code"_s, .hint = u"Örn: KG"_s, .isRequired = true, .maxLength = 20 });
    metinAlani(u"birimAciklamasi"_s,
        { .label = u"Birim Açıklaması"_s, .icon = u"straighten"_s, .hint = u"Örn: Kilogram"_s, .isRequired = true });
    metinAlani(
        u"birimEvrenselKod"_s, { .label = u"Evrensel Kod"_s, .icon = u"public"_s, .hint = u"Örn: KGM"_s, .maxLength = 10 });
    bolum(u"ERP Bilgileri"_s);
    metinAlani(u"erpKodu"_s, { .label = u"ERP Kodu"_s, .icon = u"link"_s, .hint = u"ERP sistem kodu"_s, .maxLength = 30 });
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
    b["birimKodu"] = metinJson(u"birimKodu"_s);
    b["birimAciklamasi"] = metinJson(u"birimAciklamasi"_s);
    b["birimEvrenselKod"] = metinJson(u"birimEvrenselKod"_s);
    b["erpId"] = m_erpId;
    b["erpKodu"] = metinJson(u"erpKodu"_s);
    return b;
}
