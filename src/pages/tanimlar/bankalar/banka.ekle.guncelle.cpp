#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Banka Ekle"_s;
    a.duzenlemeBasligi = u"Banka Düzenle"_s;
    a.getirPath = u"/Tanimlar/BankaGetirId"_s;
    a.kaydetPath = u"/Tanimlar/BankaEkleGuncelle"_s;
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
    setObjectName(u"BankaEkleGuncelle"_s);
    bolum(u"Temel Bilgiler"_s);
    metinAlani(u"bankaKodu"_s, { .label = u"Banka Kodu"_s, .icon = u"qr_code"_s, .hint = u"Örn: BNK001"_s, .maxLength = 20 });
    metinAlani(u"bankaAdi"_s,
        { .label = u"Banka Adı"_s, .icon = u"account_balance"_s, .hint = u"Örn: .. Bankası"_s, .isRequired = true });
    bolum(u"Hesap Bilgileri"_s);
    metinAlani(u"bankaHesapAdi"_s, { .label = u"Hesap Adı"_s, .icon = u"badge"_s, .hint = u"Örn: Şirket Ana Hesabı"_s });
    metinAlani(u"bankaIban"_s,
        { .label = u"IBAN"_s, .icon = u"credit_card"_s, .hint = u"TR00 0000 0000 0000 0000 0000 00"_s, .maxLength = 32 });
    m_hesapTipi = new NuvFormField({ .label = u"Hesap Tipi"_s,
        .icon = u"category"_s,
        .hint = u"Seçiniz"_s,
        .fieldType = NuvFormField::FieldType::select,
        .items = NuvFormField::rowsOf(hesapTipleri()),
        .itemLabel = NuvFormField::labelKey("adi"),
        .itemValue = NuvFormField::valueKey("id") });
    m_hesapTipi->setObjectName(u"bankaHesapTipi"_s);
    m_hesapTipi->setOnSelectChanged([this](const QVariant &v) { setHesapTipi(int(v.toLongLong())); });
    alanEkle(m_hesapTipi);
    bolum(u"Kod Bilgileri"_s);
    metinAlani(
        u"bankaOzelKod"_s, { .label = u"Özel Kod"_s, .icon = u"label"_s, .hint = u"Özel kod giriniz"_s, .maxLength = 30 });
    metinAlani(u"bankaYetkiKod"_s,
        { .label = u"Yetki Kodu"_s, .icon = u"lock"_s, .hint = u"Yetki kodu giriniz"_s, .maxLength = 30 });
    bolum(u"Durum"_s);
    m_durum = new DurumAlani(u"Banka Durumu"_s, u"Aktif — İşlemlere açık"_s, u"Pasif — Devre dışı"_s);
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
    if (metin(u"bankaKodu"_s).trimmed().isEmpty())
        return u"Banka kodu boş bırakılamaz"_s;
    if (metin(u"bankaAdi"_s).trimmed().isEmpty())
        return u"Banka adı boş bırakılamaz"_s;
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
