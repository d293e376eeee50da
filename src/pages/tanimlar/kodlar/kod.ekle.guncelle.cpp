/*
 * Describes the form of one code and adds its own delete flow to the RecordEditor base. The two
 * choice tables are public and static because the code list uses them as well, for its column
 * names and its filters, so a kind added here shows up there too.
 */
#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

RecordForm kodFormu()
{
    using K = FieldKind;
    return {
        .titles = { u"Yeni Kod"_s, u"Kod Düzenle"_s },
        .paths = { Paths::kodlarGetirId, Paths::kodlarEkleGuncelle, Paths::kodlarSil },
        .fields = {
            { u"fisTur"_s, u"Kod Türü"_s, K::choice, { .icon = u"category"_s, .empty = 1, .choices = KodEkleGuncelle::kayitTurleri() } },
            { u"tip"_s, u"Kod Tipi"_s, K::choice, { .icon = u"category"_s, .empty = 1, .choices = KodEkleGuncelle::kodTipleri() } },
            { u"kod"_s, u"Kod"_s, K::text, { .icon = u"label"_s, .hint = u"Örn: OZK001"_s, .required = true } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"description"_s, .hint = u"Kod açıklaması"_s, .lines = 2 } },
        },
        .layout = Column {
            Section { u"Kod Türü"_s, "fisTur" },
            Section { u"Kod Tipi"_s, "tip" },
            Section { u"Temel Bilgiler"_s, "kod", "aciklama" },
        },
        .bodyOrder = { u"id"_s, u"tip"_s, u"kod"_s, u"aciklama"_s, u"fisTur"_s },
    };
}

} // namespace

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned reference stays valid.
const FieldChoices &KodEkleGuncelle::kodTipleri()
{
    static const FieldChoices l { { 1, u"Özel Kod"_s }, { 2, u"Grup Kodu"_s }, { 3, u"Yetki Kodu"_s }, { 4, u"Kategori"_s } };
    return l;
}

const FieldChoices &KodEkleGuncelle::kayitTurleri()
{
    static const FieldChoices l { { 1, u"Cari"_s }, { 2, u"Stok"_s }, { 3, u"Fiş"_s } };
    return l;
}

KodEkleGuncelle::KodEkleGuncelle(qint64 id, int tip, QWidget *parent)
    : RecordEditor(id, kodFormu(), parent)
{
    setObjectName(u"KodEkleGuncelle"_s);
    // Replaces the form's empty value of 1 with the caller's code kind; this has to follow the
    // base constructor, which takes the form.
    setValue(u"tip"_s, tip);
}

// Its own question ("Silme Onayı" with "Sil"); any answer closes the editor.
QCoro::Task<void> KodEkleGuncelle::deleteFlow()
{
    QPointer<KodEkleGuncelle> self(this);
    QList<DialogButton> buttons;
    buttons << DialogButton(u"İptal"_s, false) << DialogButton(u"Sil"_s, true, true);
    const QVariant yes
        = co_await NuvDialogs::showDialog(u"Silme Onayı"_s, u"Bu kaydı silmek istediğinize emin misiniz?"_s, buttons, true);
    // A dialog closed without a choice gives an invalid QVariant, which toBool reads as false, so
    // it counts as "İptal".
    if (!self || !yes.toBool())
        co_return;
    const Api::Deleted deleted = co_await Api::remove(Paths::kodlarSil, id());
    // Without an answer to the request the editor stays open, and the user can try again.
    if (self && deleted.answered)
        closeEditor(true);
}
