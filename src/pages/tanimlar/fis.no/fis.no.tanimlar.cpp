/*
 * Builds the list of document-number series from a ListPage specification: fixed-width columns, a
 * menu entry for a new series and two row actions. Kind numbers in the rows become names and
 * colours through FisNoEkleGuncelle::belgeTipi, so the list and the editor share one table of
 * kinds. Adding and editing open the editor and then reload. Deleting runs as a coroutine over the
 * dialog, the request and the reload.
 */
#include "pages/tanimlar/fis.no/fis.no.tanimlar.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/fis.no/fis.no.ekle.guncelle.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Works on a copy of the column and gives width and fixedWidth the same value, so it can wrap a
// column in place in the list below.
NwCell sabit(NwCell c, double width)
{
    c.fixedWidth = width;
    c.width = width;
    return c;
}

// Null when the cell holds no number; the badge lambdas test the pointer and fall back to a dash
// and the hint colour.
const BelgeTipi *tipOf(const Json &value)
{
    const auto n = json::intOf(value);
    return n ? FisNoEkleGuncelle::belgeTipi(int(*n)) : nullptr;
}

} // namespace

FisNoTanimlar::FisNoTanimlar(QWidget *parent)
    : ListPage({ .path = Paths::fisNoTanimListele,
                   .tableKey = u"FisNoTanimlar"_s,
                   .columns = { sabit(badgeColumn(
                                          u"Belge Tipi"_s, u"belgeTip"_s,
                                          [](const Json &v) { return tipOf(v) ? tipOf(v)->ad : u"—"_s; },
                                          [](const Json &v) { return tipOf(v) ? tipOf(v)->renk : Theme::Role::hint; }),
                                    200),
                       sabit(badgeColumn(
                                 u"Başlangıç"_s, u"baslangic"_s,
                                 [](const Json &v) { return v.is_null() ? u"—"_s : json::textOf(v); },
                                 [](const Json &) { return Theme::Role::accent; }, true),
                           160),
                       sabit(gridColumn(u"Açıklama"_s, u"aciklama"_s), 240), sabit(gridColumn(u"Modül No"_s, u"modulNo"_s), 100),
                       sabit(gridColumn(u"Eklenme Tarihi"_s, u"eklemeTarihi"_s, FieldKind::dateTime), 140) },
                   .menu = { { u"add"_s, u"Yeni Tanım"_s, [this] { openAndReload(new FisNoEkleGuncelle(0)); } } },
                   .search = SearchMode::reloadOnly,
                   .showLoading = true },
          parent)
{
    setObjectName(u"FisNoTanimlar"_s);
    setActions({ { 1, u"Düzenle"_s, u"edit"_s, [this](Json row) { return openAndReload(new FisNoEkleGuncelle(rowId(row))); } },
        { 2, u"Sil"_s, u"delete"_s, Theme::Role::danger, [this](Json row) { return sil(row); } } });
}

QCoro::Task<void> FisNoTanimlar::sil(Json row)
{
    QPointer<FisNoTanimlar> self(this);
    const bool onay
        = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu fiş no tanımını silmek istediğinize emin misiniz?"_s, true);
    // The page can be destroyed while the dialog is open, so self is tested before any member is
    // used, here and again after the request.
    if (!self || !onay)
        co_return;
    co_await Api::remove(Paths::fisNoTanimSil, rowId(row));
    if (self)
        co_await reload();
}
