#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Banka Ekle"_qs;
    a.duzenlemeBasligi = u"Banka Düzenle"_qs;
    a.getirPath = u"/Tanimlar/BankaGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/BankaEkleGuncelle"_qs;
    return a;
}

JsonObject tip(int id, const char *adi)
{
    JsonObject o;
    o["id"] = id;
    o["adi"] = adi;
    return o;
}

} // namespace

JsonArray BankaEkleGuncelle::hesapTipleri()
{
    return { tip(1, "Vadesiz"), tip(2, "Vadeli"), tip(3, "Kredi"), tip(4, "Döviz") };
}

BankaEkleGuncelle::BankaEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"BankaEkleGuncelle"_qs);
    bolum(u"Temel Bilgiler"_qs);
    metinAlani(u"bankaKodu"_qs, { .label = u"Banka Kodu"_qs, .icon = u"qr_code"_qs, .hint = u"Örn: BNK001"_qs, .maxLength = 20 });
    metinAlani(u"bankaAdi"_qs,
        { .label = u"Banka Adı"_qs, .icon = u"account_balance"_qs, .hint = u"Örn: .. Bankası"_qs, .isRequired = true });
    bolum(u"Hesap Bilgileri"_qs);
    metinAlani(u"bankaHesapAdi"_qs, { .label = u"Hesap Adı"_qs, .icon = u"badge"_qs, .hint = u"Örn: Şirket Ana Hesabı"_qs });
    metinAlani(u"bankaIban"_qs,
        { .label = u"IBAN"_qs, .icon = u"credit_card"_qs, .hint = u"TR00 0000 0000 0000 0000 0000 00"_qs, .maxLength = 32 });
    m_hesapTipi = new NuvFormField({ .label = u"Hesap Tipi"_qs,
        .icon = u"category"_qs,
        .hint = u"Seçiniz"_qs,
        .fieldType = NuvFormField::FieldType::select,
        .items = NuvFormField::rowsOf(hesapTipleri()),
        .itemLabel = NuvFormField::labelKey("adi"),
        .itemValue = NuvFormField::valueKey("id") });
    m_hesapTipi->setObjectName(u"bankaHesapTipi"_qs);
    m_hesapTipi->setOnSelectChanged([this](const QVariant &v) { setHesapTipi(int(v.toLongLong())); });
    alanEkle(m_hesapTipi);
    bolum(u"Kod Bilgileri"_qs);
    metinAlani(
        u"bankaOzelKod"_qs, { .label = u"Özel Kod"_qs, .icon = u"label"_qs, .hint = u"Özel kod giriniz"_qs, .maxLength = 30 });
    metinAlani(u"bankaYetkiKod"_qs,
        { .label = u"Yetki Kodu"_qs, .icon = u"lock"_qs, .hint = u"Yetki kodu giriniz"_qs, .maxLength = 30 });
    bolum(u"Durum"_qs);
    m_durum = new DurumAlani(u"Banka Durumu"_qs, u"Aktif — İşlemlere açık"_qs, u"Pasif — Devre dışı"_qs);
    alanEkle(m_durum);
}

void BankaEkleGuncelle::setHesapTipi(int tip)
{
    m_bankaHesapTipi = tip;
    m_hesapTipi->setSelectValue(tip > 0 ? QVariant(qint64(tip)) : QVariant());
}

void BankaEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    m_durum->yukle(kayit);
    const Json *tip = json::member(kayit, "bankaHesapTipi");
    setHesapTipi(tip ? int(json::intOf(*tip).value_or(0)) : 0);
}

QString BankaEkleGuncelle::dogrula() const
{
    if (metin(u"bankaKodu"_qs).trimmed().isEmpty())
        return u"Banka kodu boş bırakılamaz"_qs;
    if (metin(u"bankaAdi"_qs).trimmed().isEmpty())
        return u"Banka adı boş bırakılamaz"_qs;
    return {};
}

Json BankaEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    for (const char *key : { "bankaAdi", "bankaKodu", "bankaHesapAdi", "bankaIban", "bankaOzelKod", "bankaYetkiKod" })
        b[key] = metinJson(QString::fromLatin1(key));
    b["aktif"] = m_durum->aktif();
    b["bankaHesapTipi"] = m_bankaHesapTipi;
    return b;
}
