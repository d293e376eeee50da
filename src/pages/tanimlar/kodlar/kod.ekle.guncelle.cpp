#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// A select field over a list of kinds that keeps deger up to date; a cleared choice falls back to 1.
NuvFormField *secimAlani(const QString &baslik, const QList<QPair<int, QString>> &liste, int &deger, const QString &ad)
{
    NuvFormField::Args args;
    args.label = baslik;
    args.icon = u"category"_s;
    args.fieldType = NuvFormField::FieldType::select;
    TanimEditor::secenekleriAta(args, liste);
    args.selectValue = deger;
    auto *alan = new NuvFormField(args);
    alan->setObjectName(ad);
    alan->setOnSelectChanged([alan, &deger](const QVariant &v) {
        deger = v.isValid() ? v.toInt() : 1;
        alan->setSelectValue(deger);
    });
    return alan;
}

// A kind from the loaded record; 1 when missing.
int tur(const Json &kayit, std::string_view key)
{
    const Json *v = json::member(kayit, key);
    const auto n = v ? json::intOf(*v) : std::nullopt;
    return n ? int(*n) : 1;
}

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Yeni Kod"_s;
    a.duzenlemeBasligi = u"Kod Düzenle"_s;
    a.getirPath = u"/Tanimlar/KodlarGetirId"_s;
    a.kaydetPath = u"/Tanimlar/KodlarEkleGuncelle"_s;
    a.silPath = u"/Tanimlar/KodlarSil"_s;
    return a;
}

} // namespace

const QList<QPair<int, QString>> &KodEkleGuncelle::kodTipleri()
{
    static const QList<QPair<int, QString>> l { { 1, u"Özel Kod"_s }, { 2, u"Grup Kodu"_s }, { 3, u"Yetki Kodu"_s },
        { 4, u"Kategori"_s } };
    return l;
}

const QList<QPair<int, QString>> &KodEkleGuncelle::kayitTurleri()
{
    static const QList<QPair<int, QString>> l { { 1, u"Cari"_s }, { 2, u"Stok"_s }, { 3, u"Fiş"_s } };
    return l;
}

KodEkleGuncelle::KodEkleGuncelle(qint64 id, int tip, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
    , m_tip(tip)
{
    setObjectName(u"KodEkleGuncelle"_s);

    bolum(u"Kod Türü"_s);
    m_turSecici = secimAlani(u"Kod Türü"_s, kayitTurleri(), m_fisTur, u"fisTur"_s);
    alanEkle(m_turSecici);

    bolum(u"Kod Tipi"_s);
    m_tipSecici = secimAlani(u"Kod Tipi"_s, kodTipleri(), m_tip, u"tip"_s);
    alanEkle(m_tipSecici);

    bolum(u"Temel Bilgiler"_s);
    metinAlani(u"kod"_s, { .label = u"Kod"_s, .icon = u"label"_s, .hint = u"Örn: OZK001"_s, .isRequired = true });
    metinAlani(
        u"aciklama"_s, { .label = u"Açıklama"_s, .icon = u"description"_s, .hint = u"Kod açıklaması"_s, .maxLines = 2 });
}

void KodEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    m_tip = tur(kayit, "tip");
    m_fisTur = tur(kayit, "fisTur");
    m_tipSecici->setSelectValue(m_tip);
    m_turSecici->setSelectValue(m_fisTur);
}

Json KodEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = id();
    b["tip"] = m_tip;
    b["kod"] = metinJson(u"kod"_s);
    b["aciklama"] = metinJson(u"aciklama"_s);
    b["fisTur"] = m_fisTur;
    return b;
}

QCoro::Task<void> KodEkleGuncelle::silmeAkisi()
{
    QPointer<KodEkleGuncelle> self(this);
    QList<DialogButton> buttons;
    buttons << DialogButton(u"İptal"_s, false) << DialogButton(u"Sil"_s, true, true);
    const QVariant onay
        = co_await NuvDialogs::showDialog(u"Silme Onayı"_s, u"Bu kaydı silmek istediğinize emin misiniz?"_s, buttons, true);
    if (!self || !onay.toBool())
        co_return;
    JsonObject body;
    body["id"] = id();
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KodlarSil"_s, { .body = body });
    if (!self || answer.is_null())
        co_return;
    kapat(true);
}
