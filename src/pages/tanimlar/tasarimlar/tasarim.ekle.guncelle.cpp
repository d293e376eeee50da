#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

#include "library/classes/ortak.h"

#include <QPointer>

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Tasarım Ekle"_qs;
    a.duzenlemeBasligi = u"Tasarım Düzenle"_qs;
    a.getirPath = u"/Tanimlar/TasarimGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/TasarimEkleGuncelle"_qs;
    a.silPath = u"/Tanimlar/TasarimSil"_qs;
    return a;
}

std::optional<int> sayi(const Json &kayit, std::string_view key)
{
    const Json *v = json::member(kayit, key);
    const auto n = v ? json::intOf(*v) : std::nullopt;
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

Json yaDaNull(const std::optional<int> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

} // namespace

const QList<QPair<int, QString>> &TasarimEkleGuncelle::moduller()
{
    static const QList<QPair<int, QString>> l { { 1, u"Sipariş"_qs }, { 2, u"İrsaliye"_qs }, { 3, u"Fatura"_qs },
        { 4, u"Banka Fişleri"_qs }, { 5, u"Kasa Fişleri"_qs }, { 6, u"Çek Senet"_qs }, { 7, u"Perakende"_qs },
        { 60, u"Servis"_qs }, { 61, u"Barkod Etiket"_qs } };
    return l;
}

const QList<QPair<int, QString>> &TasarimEkleGuncelle::kagitGenislikleri()
{
    static const QList<QPair<int, QString>> l { { -1, u"Tümü"_qs }, { 58, u"58mm"_qs }, { 80, u"80mm"_qs } };
    return l;
}

QString TasarimEkleGuncelle::modulAdi(const Json &value)
{
    const auto n = json::intOf(value);
    for (const auto &p : moduller()) {
        if (n && p.first == *n)
            return p.second;
    }
    return {};
}

TasarimEkleGuncelle::TasarimEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"TasarimEkleGuncelle"_qs);

    bolum(u"Tasarım Bilgileri"_qs);
    NuvFormField::Args modul;
    modul.label = u"Modül"_qs;
    modul.icon = u"view_module"_qs;
    modul.hint = u"Modül seçiniz"_qs;
    modul.isRequired = true;
    modul.fieldType = NuvFormField::FieldType::select;
    secenekleriAta(modul, moduller());
    m_modulSecici = new NuvFormField(modul);
    m_modulSecici->setObjectName(u"modul"_qs);
    m_modulSecici->setOnSelectChanged([this](const QVariant &v) { modulDegisti(v); });
    alanEkle(m_modulSecici);

    NuvFormField::Args genislik;
    genislik.label = u"Kağıt Genişliği"_qs;
    genislik.icon = u"straighten"_qs;
    genislik.hint = u"Önce modül seçiniz"_qs;
    genislik.fieldType = NuvFormField::FieldType::select;
    genislik.enabled = false;
    secenekleriAta(genislik, kagitGenislikleri());
    m_genislikSecici = new NuvFormField(genislik);
    m_genislikSecici->setObjectName(u"fisTur"_qs);
    m_genislikSecici->setOnSelectChanged([this](const QVariant &v) {
        m_fisTur = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
        ciz();
    });
    alanEkle(m_genislikSecici);

    bolum(u"Açıklamalar"_qs);
    metinAlani(u"aciklama"_qs, { .label = u"Açıklama"_qs, .icon = u"description"_qs, .hint = u"Açıklama giriniz"_qs });
    metinAlani(u"aciklama2"_qs, { .label = u"Açıklama 2"_qs, .icon = u"notes"_qs, .hint = u"Ek açıklama giriniz"_qs });

    bolum(u"HTML Tasarım"_qs);
    metinAlani(u"tasarimHtml"_qs,
        { .label = u"Tasarım HTML"_qs, .icon = u"code"_qs, .hint = u"HTML içeriği giriniz"_qs, .maxLines = 8 });
    ciz();
}

void TasarimEkleGuncelle::modulDegisti(const QVariant &value)
{
    m_modul = value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    m_fisTur = -1;
    ciz();
}

void TasarimEkleGuncelle::ciz()
{
    m_modulSecici->setSelectValue(m_modul ? QVariant(*m_modul) : QVariant());
    m_genislikSecici->setSelectValue(m_fisTur ? QVariant(*m_fisTur) : QVariant());
    m_genislikSecici->setFieldEnabled(m_modul.has_value());
    m_genislikSecici->setHint(m_modul ? u"Kağıt genişliği seçiniz"_qs : u"Önce modül seçiniz"_qs);
    // Marked only, never checked.
    m_genislikSecici->setRequired(m_modul == 1);
}

void TasarimEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    m_modul = sayi(kayit, "modul");
    m_fisTur = sayi(kayit, "fisTur");
    ciz();
}

Json TasarimEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = yuklenenId();
    b["modul"] = yaDaNull(m_modul);
    b["fisTur"] = yaDaNull(m_fisTur);
    b["tasarimHtml"] = metinJson(u"tasarimHtml"_qs);
    b["aciklama"] = metinJson(u"aciklama"_qs);
    b["aciklama2"] = metinJson(u"aciklama2"_qs);
    return b;
}

QCoro::Task<void> TasarimEkleGuncelle::silmeAkisi()
{
    QPointer<TasarimEkleGuncelle> self(this);
    JsonObject body;
    body["id"] = id();
    // A deleted design's editor closes without a value.
    co_await Ortak::satirSil(body, this, u"/Tanimlar/TasarimSil"_qs, [self] {
        if (self)
            self->kapat();
    });
}
