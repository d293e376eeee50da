/*
 * Shows the production recipes in a ListPage grid and starts the work that begins from a recipe.
 * One constructor serves both uses: mod 2 turns on single-row picking, and receteSec opens such an
 * instance and hands its row back. The edit and delete actions take only the id out of the tapped
 * row, while the production order action passes the whole row on to a new order form. The list
 * reloads after the recipe editor closes and after a confirmed delete.
 */
#include "pages/uretim/recete/recete.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.uretim.h"
#include "pages/uretim/recete/recete.ekle.guncelle.h"
#include "pages/uretim/uretim.emirleri/uretim.emirleri.h"
#include "pages/uretim/uretim.emirleri/uretim.emri.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

// A given width pins the column; std::nullopt leaves fixedWidth empty and switches autoWidth on,
// as for "urunAdi" below.
NwCell sutun(const QString &title, const QString &key, std::optional<double> width)
{
    // Every column shows the value as it comes (a number as written, no format).
    NwCell c = textColumn(title, key, [](const Json &v) { return v.is_null() ? QString() : json::textOf(v); });
    c.fixedWidth = width;
    c.autoWidth = !width;
    return c;
}

QList<NwCell> receteSutunlari()
{
    // Text and colour both go through aktif(), so they cannot disagree: null gives "Aktif" in
    // green, 0 gives "Pasif" in red.
    NwCell aktiflik = badgeColumn(
        u"Aktiflik"_s, u"aktiflik"_s, [](const Json &v) { return ReceteListele::aktif(v) ? u"Aktif"_s : u"Pasif"_s; },
        [](const Json &v) { return ReceteListele::aktif(v) ? Theme::Role::green : Theme::Role::red; });
    aktiflik.fixedWidth = 100;
    return { sutun(u"Reçete Kodu"_s, u"receteKodu"_s, 160), sutun(u"Reçete Adı"_s, u"receteAdi"_s, 220),
        sutun(u"Ana Ürün Kodu"_s, u"urunKodu"_s, 180), sutun(u"Ana Ürün Adı"_s, u"urunAdi"_s, std::nullopt),
        sutun(u"Miktar"_s, u"miktar"_s, 120), sutun(u"Birim"_s, u"birimAciklamasi"_s, 120),
        sutun(u"Müşteri"_s, u"musteriAdi"_s, 200), aktiflik, sutun(u"Açıklama"_s, u"aciklama"_s, 240) };
}

} // namespace

ReceteListele::ReceteListele(int mod, QWidget *parent)
    : ListPage({ .path = Paths::receteListele,
                   .tableKey = u"ReceteListele"_s,
                   .columns = receteSutunlari(),
                   .pick = mod == 2 ? PickMode::one : PickMode::none,
                   .search = SearchMode::sent,
                   .showLoading = true,
                   .showPdf = false },
          parent)
    , m_mod(mod)
{
    setObjectName(u"ReceteListele"_s);
    setActions({
        { 1, u"Düzenle"_s, u"edit_note"_s, Theme::Role::blue, [this](Json row) { return duzenle(std::move(row)); } },
        { 3, u"Üretim Emri Oluştur"_s, u"add_task"_s, Theme::Role::green,
            [this](Json row) { return uretimEmriOlustur(std::move(row)); } },
        { 5, u"Üretim Emirleri"_s, u"precision_manufacturing"_s, Theme::Role::blue,
            [this](Json) { return uretimEmirleri(); } },
        { 4, u"Malzeme İhtiyaç Analizi"_s, u"analytics"_s, Theme::Role::orange,
            [this](Json) { return malzemeIhtiyacAnalizi(); } },
        { 2, u"Sil"_s, u"delete_forever"_s, Theme::Role::red, [this](Json row) { return sil(std::move(row)); } },
    });
    floatingButton(u"yeniReceteButonu"_s, u"add"_s, u"Yeni Reçete"_s, [this] { yeniRecete(); });
}

bool ReceteListele::aktif(const Json &aktiflik)
{
    if (aktiflik.is_null())
        return true;
    // A value that cannot be read as an integer yields an empty optional, which never equals 1, so
    // it counts as passive; only null takes the active path above.
    return json::intOf(aktiflik) == 1;
}

QCoro::Task<std::optional<Json>> ReceteListele::receteSec()
{
    return pickOne(new ReceteListele(2));
}

QCoro::Task<void> ReceteListele::yeniRecete()
{
    co_await openAndReload(new ReceteEkleGuncelle(0), false);
}

QCoro::Task<void> ReceteListele::duzenle(Json row)
{
    co_await openAndReload(new ReceteEkleGuncelle(rowId(row)), false);
}

QCoro::Task<void> ReceteListele::uretimEmriOlustur(Json row)
{
    auto *emir = new UretimEmriEkleGuncelle(0);
    // The recipe is applied before the page opens, so the order form appears with recipe, main
    // product and planned quantity already filled in.
    emir->receteUygula(row);
    co_await openPage(emir, false);
}

QCoro::Task<void> ReceteListele::uretimEmirleri()
{
    co_await openPage(new UretimEmirleri, false);
}

QCoro::Task<void> ReceteListele::malzemeIhtiyacAnalizi()
{
    co_await openPage(Openers::pending("MalzemeIhtiyacAnalizi", {}), false);
}

QCoro::Task<void> ReceteListele::sil(Json row)
{
    // The page can be destroyed while the question is open, so this guarded pointer is tested
    // after each wait before the page is used again. The row is held by value and outlives the
    // waits.
    QPointer<ReceteListele> self(this);
    const bool evet = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu reçeteyi silmek istediğinize emin misiniz?"_s, true);
    if (!self || !evet)
        co_return;
    auto istek = Api::call(Paths::receteSil, Api::idBody(rowId(row)));
    co_await std::move(istek);
    if (self)
        co_await self->reload();
}
