#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

#include "library/classes/ortak.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Tasarım Ekle"_s;
    a.duzenlemeBasligi = u"Tasarım Düzenle"_s;
    a.getirPath = u"/Tanimlar/TasarimGetirId"_s;
    a.kaydetPath = u"/Tanimlar/TasarimEkleGuncelle"_s;
    a.silPath = u"/Tanimlar/TasarimSil"_s;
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
    static const QList<QPair<int, QString>> l { { 1, u"Sipariş"_s }, { 2, u"İrsaliye"_s }, { 3, u"Fatura"_s },
        { 4, u"Banka Fişleri"_s }, { 5, u"Kasa Fişleri"_s }, { 6, u"Çek Senet"_s }, { 7, u"Perakende"_s },
        { 60, u"Servis"_s }, { 61, u"Barkod Etiket"_s } };
    return l;
}

const QList<QPair<int, QString>> &TasarimEkleGuncelle::kagitGenislikleri()
{
    static const QList<QPair<int, QString>> l { { -1, u"Tümü"_s }, { 58, u"58mm"_s }, { 80, u"80mm"_s } };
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
    setObjectName(u"TasarimEkleGuncelle"_s);

    bolum(u"Tasarım Bilgileri"_s);
    NuvFormField::Args modul;
    modul.label = u"Modül"_s;
    modul.icon = u"view_module"_s;
    modul.hint = u"Modül seçiniz"_s;
    modul.isRequired = true;
    modul.fieldType = NuvFormField::FieldType::select;
    secenekleriAta(modul, moduller());
    m_modulSecici = new NuvFormField(modul);
    m_modulSecici->setObjectName(u"modul"_s);
    m_modulSecici->setOnSelectChanged([this](const QVariant &v) { modulDegisti(v); });
    alanEkle(m_modulSecici);

    NuvFormField::Args genislik;
    genislik.label = u"Kağıt Genişliği"_s;
    genislik.icon = u"straighten"_s;
    genislik.hint = u"Önce modül seçiniz"_s;
    genislik.fieldType = NuvFormField::FieldType::select;
    genislik.enabled = false;
    secenekleriAta(genislik, kagitGenislikleri());
    m_genislikSecici = new NuvFormField(genislik);
    m_genislikSecici->setObjectName(u"fisTur"_s);
    m_genislikSecici->setOnSelectChanged([this](const QVariant &v) {
        m_fisTur = v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
        ciz();
    });
    alanEkle(m_genislikSecici);

    bolum(u"Açıklamalar"_s);
    metinAlani(u"aciklama"_s, { .label = u"Açıklama"_s, .icon = u"description"_s, .hint = u"Açıklama giriniz"_s });
    metinAlani(u"aciklama2"_s, { .label = u"Açıklama 2"_s, .icon = u"notes"_s, .hint = u"Ek açıklama giriniz"_s });

    bolum(u"HTML Tasarım"_s);
    metinAlani(u"tasarimHtml"_s,
        { .label = u"Tasarım HTML"_s, .icon = u"code"_s, .hint = u"HTML içeriği giriniz"_s, .maxLines = 8 });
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
    m_genislikSecici->setHint(m_modul ? u"Kağıt genişliği seçiniz"_s : u"Önce modül seçiniz"_s);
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
    b["tasarimHtml"] = metinJson(u"tasarimHtml"_s);
    b["aciklama"] = metinJson(u"aciklama"_s);
    b["aciklama2"] = metinJson(u"aciklama2"_s);
    return b;
}

QCoro::Task<void> TasarimEkleGuncelle::silmeAkisi()
{
    QPointer<TasarimEkleGuncelle> self(this);
    JsonObject body;
    body["id"] = id();
    // A deleted design's editor closes without a value.
    co_await Ortak::satirSil(body, this, u"/Tanimlar/TasarimSil"_s, [self] {
        if (self)
            self->kapat();
    });
}
