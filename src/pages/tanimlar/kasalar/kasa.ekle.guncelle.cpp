#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Kasa Ekle"_qs;
    a.duzenlemeBasligi = u"Kasa Düzenle"_qs;
    a.getirPath = u"/Tanimlar/KasaGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/KasaEkleGuncelle"_qs;
    return a;
}

} // namespace

KasaEkleGuncelle::KasaEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"KasaEkleGuncelle"_qs);
    bolum(u"Kasa Bilgileri"_qs);
    metinAlani(u"kasaKodu"_qs, { .label = u"Kasa Kodu"_qs, .icon = u"qr_code"_qs, .hint = u"Örn: KSA001"_qs, .maxLength = 20 });
    metinAlani(u"kasaAciklamasi"_qs,
        { .label = u"Kasa Adı"_qs, .icon = u"point_of_sale"_qs, .hint = u"Örn: Ana Kasa"_qs, .isRequired = true });
    m_durum = new DurumAlani(u"Kasa Durumu"_qs, u"Aktif "_qs, u"Pasif "_qs);
    alanEkle(m_durum);
}

void KasaEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    m_durum->yukle(kayit);
}

QString KasaEkleGuncelle::dogrula() const
{
    if (metin(u"kasaKodu"_qs).trimmed().isEmpty())
        return u"Kasa kodu boş bırakılamaz"_qs;
    if (metin(u"kasaAciklamasi"_qs).trimmed().isEmpty())
        return u"Kasa adı boş bırakılamaz"_qs;
    return {};
}

Json KasaEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    b["kasaAciklamasi"] = metinJson(u"kasaAciklamasi"_qs);
    b["kasaKodu"] = metinJson(u"kasaKodu"_qs);
    b["aktif"] = m_durum->aktif();
    return b;
}
