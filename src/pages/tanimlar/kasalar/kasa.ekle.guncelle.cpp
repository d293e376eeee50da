#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Kasa Ekle"_s;
    a.duzenlemeBasligi = u"Kasa Düzenle"_s;
    a.getirPath = u"/Tanimlar/KasaGetirId"_s;
    a.kaydetPath = u"/Tanimlar/KasaEkleGuncelle"_s;
    return a;
}

} // namespace

KasaEkleGuncelle::KasaEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"KasaEkleGuncelle"_s);
    bolum(u"Kasa Bilgileri"_s);
    metinAlani(u"kasaKodu"_s, { .label = u"Kasa Kodu"_s, .icon = u"qr_code"_s, .hint = u"Örn: KSA001"_s, .maxLength = 20 });
    metinAlani(u"kasaAciklamasi"_s,
        { .label = u"Kasa Adı"_s, .icon = u"point_of_sale"_s, .hint = u"Örn: Ana Kasa"_s, .isRequired = true });
    m_durum = new DurumAlani(u"Kasa Durumu"_s, u"Aktif "_s, u"Pasif "_s);
    alanEkle(m_durum);
}

void KasaEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    m_durum->yukle(kayit);
}

QString KasaEkleGuncelle::dogrula() const
{
    if (metin(u"kasaKodu"_s).trimmed().isEmpty())
        return u"Kasa kodu boş bırakılamaz"_s;
    if (metin(u"kasaAciklamasi"_s).trimmed().isEmpty())
        return u"Kasa adı boş bırakılamaz"_s;
    return {};
}

Json KasaEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    b["kasaAciklamasi"] = metinJson(u"kasaAciklamasi"_s);
    b["kasaKodu"] = metinJson(u"kasaKodu"_s);
    b["aktif"] = m_durum->aktif();
    return b;
}
