/*
 * Describes the print design form as data and adds the behaviour that data alone does not give:
 * the paper width depends on the module. The choice lists serve the form, and the module list also
 * the name lookup. ciz derives the width field's state from the current module; it runs after
 * construction, after a change of either field and after a load, so it must stay repeatable.
 */
#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

#include "library/classes/ortak.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

RecordForm tasarimFormu()
{
    using K = FieldKind;
    // The keys tie the parts together: layout and bodyOrder name the fields by the same strings,
    // so a renamed key must change in all of them and in the calls of the class below.
    return {
        .titles = { u"Tasarım Ekle"_s, u"Tasarım Düzenle"_s },
        .paths = { Paths::tasarimGetirId, Paths::tasarimEkleGuncelle, Paths::tasarimSil },
        .fields = {
            { u"modul"_s, u"Modül"_s, K::choice,
                { .icon = u"view_module"_s, .hint = u"Modül seçiniz"_s, .required = true, .choices = TasarimEkleGuncelle::moduller() } },
            { u"fisTur"_s, u"Kağıt Genişliği"_s, K::choice,
                { .icon = u"straighten"_s, .hint = u"Önce modül seçiniz"_s, .choices = TasarimEkleGuncelle::kagitGenislikleri() } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"description"_s, .hint = u"Açıklama giriniz"_s } },
            { u"aciklama2"_s, u"Açıklama 2"_s, K::text, { .icon = u"notes"_s, .hint = u"Ek açıklama giriniz"_s } },
            { u"tasarimHtml"_s, u"Tasarım HTML"_s, K::text, { .icon = u"code"_s, .hint = u"HTML içeriği giriniz"_s, .lines = 8 } },
        },
        .layout = Column {
            Section { u"Tasarım Bilgileri"_s, "modul", "fisTur" },
            Section { u"Açıklamalar"_s, "aciklama", "aciklama2" },
            Section { u"HTML Tasarım"_s, "tasarimHtml" },
        },
        .bodyOrder = { u"id"_s, u"modul"_s, u"fisTur"_s, u"tasarimHtml"_s, u"aciklama"_s, u"aciklama2"_s },
    };
}

} // namespace

const FieldChoices &TasarimEkleGuncelle::moduller()
{
    static const FieldChoices l { { 1, u"Sipariş"_s }, { 2, u"İrsaliye"_s }, { 3, u"Fatura"_s }, { 4, u"Banka Fişleri"_s },
        { 5, u"Kasa Fişleri"_s }, { 6, u"Çek Senet"_s }, { 7, u"Perakende"_s }, { 60, u"Servis"_s }, { 61, u"Barkod Etiket"_s } };
    return l;
}

const FieldChoices &TasarimEkleGuncelle::kagitGenislikleri()
{
    // The constructor sets -1 when the module changes, so that entry has to stay in the list.
    static const FieldChoices l { { -1, u"Tümü"_s }, { 58, u"58mm"_s }, { 80, u"80mm"_s } };
    return l;
}

QString TasarimEkleGuncelle::modulAdi(const Json &value)
{
    // Without an integer in value, n is empty and no entry matches. 3 gives "Fatura"; 8 is not in
    // the list and gives an empty string.
    const auto n = json::intOf(value);
    for (const auto &p : moduller()) {
        if (n && p.first == *n)
            return p.second;
    }
    return {};
}

TasarimEkleGuncelle::TasarimEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, tasarimFormu(), parent)
{
    setObjectName(u"TasarimEkleGuncelle"_s);
    // A new module starts with every paper width.
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        // The width is reset before ciz runs, so the field is drawn with its new value.
        if (key == u"modul"_s)
            setValue(u"fisTur"_s, -1);
        if (key == u"modul"_s || key == u"fisTur"_s)
            ciz();
    });
    // The connection covers later changes only; the first state needs this call.
    ciz();
}

void TasarimEkleGuncelle::ciz()
{
    const bool modul = !value(u"modul"_s).is_null();
    NuvFormField *genislik = field(u"fisTur"_s);
    genislik->setFieldEnabled(modul);
    genislik->setHint(modul ? u"Kağıt genişliği seçiniz"_s : u"Önce modül seçiniz"_s);
    // Marked only, never checked.
    genislik->setRequired(json::intOf(value(u"modul"_s)) == 1);
}

void TasarimEkleGuncelle::recordLoaded(const Json &)
{
    ciz();
}

QCoro::Task<void> TasarimEkleGuncelle::deleteFlow()
{
    // The callback runs after a wait, when the editor may be gone; the QPointer is null by then.
    QPointer<TasarimEkleGuncelle> self(this);
    // A deleted design's editor closes without a value.
    co_await Ortak::satirSil(Api::idBody(id()), this, Paths::tasarimSil, [self] {
        if (self)
            self->closeEditor();
    });
}
