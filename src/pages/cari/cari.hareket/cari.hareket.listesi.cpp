/*
 * Shows account postings in a list page set up mostly by data: a spec built from the account and
 * the tumFisler flag picks the service path, columns, filters and title bar. The same flag then
 * decides the controls: with it the page gets a menu for new vouchers and row actions to edit and
 * delete, without it a floating filter button. New and edit go through openAndReload, and delete
 * reloads the list from its callback.
 */
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"

#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cari.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Text columns get automatic width, except the description (aciklama); the minimum width of 100
// holds for all of them.
NwCell hareketSutunu(const QString &title, const QString &key, FieldKind kind = FieldKind::text, bool total = false)
{
    NwCell c = gridColumn(title, key, kind, total);
    c.autoWidth = kind == FieldKind::text && key != u"aciklama"_s;
    c.minWidth = 100;
    return c;
}

// The account goes out as a fixed filter. An id of 1 or more also brings the title bar with a back
// button; -1 leaves the default bar. bodyOrder names the search text and then the keys of the
// filters above, so keep the two in step.
ListSpec liste(qint64 cariId, const QString &cariUnvani, bool tumFisler)
{
    return { .path = tumFisler ? Paths::cariHesapFisleri : Paths::cariHareket,
        .tableKey = u"Hareketler"_s,
        .columns = { hareketSutunu(u"Fiş Türü"_s, u"fisTurAciklama"_s), hareketSutunu(u"Tarih"_s, u"tarih"_s, FieldKind::dateTime),
            hareketSutunu(u"Fiş No"_s, u"fisNo"_s), hareketSutunu(u"Belge No"_s, u"belgeNo"_s), hareketSutunu(u"Özel Kod"_s, u"ozelKod"_s),
            hareketSutunu(u"Yetki Kod"_s, u"yetkiKod"_s), hareketSutunu(u"Kodu"_s, u"cariKodu"_s), hareketSutunu(u"Ünvan"_s, u"cariUnvani"_s),
            hareketSutunu(u"Tutar"_s, u"tutar"_s, FieldKind::money, true), hareketSutunu(u"Açıklama"_s, u"aciklama"_s) },
        .filters = { Filter::fixed(u"cariId"_s, cariId),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI (İSTEĞE BAĞLI)"_s,
                { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s }),
            Filter::choice(u"girisCikisTur"_s, u"Yön Seç"_s, CariHareketListesi::yonSecenekleri(), u"swap_vert"_s)
                .in(u"YÖN"_s, u"swap_vert"_s) },
        .bodyOrder = { u"aranan"_s, u"cariId"_s, u"tarih1"_s, u"tarih2"_s, u"girisCikisTur"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = tumFisler,
        .bar = cariId >= 1 ? ScaffoldBar { ScaffoldBar::Style::accent, cariUnvani, ScaffoldBar::Leading::back } : ScaffoldBar {} };
}

} // namespace

// The spec is built from the parameters, not the members, because the base class is constructed
// before m_cariId and m_tumFisler.
CariHareketListesi::CariHareketListesi(qint64 cariId, QString cariUnvani, bool tumFisler, QWidget *parent)
    : ListPage(liste(cariId, cariUnvani, tumFisler), parent)
    , m_cariId(cariId)
    , m_tumFisler(tumFisler)
{
    setObjectName(u"cariHareketListesi"_s);
    if (m_tumFisler) {
        // The numbers are the fisTur of the new voucher: 1 debit note, 2 credit note, 3 transfer.
        setMenu({ { u"add_circle"_s, u"Borç Dekontu (+)"_s, [this] { yeniFis(1); } },
            { u"remove_circle"_s, u"Alacak Dekontu (-)"_s, [this] { yeniFis(2); } },
            { u"swap_horiz"_s, u"Virman"_s, [this] { yeniFis(3); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
        setActions({ { 1, u"Düzenle"_s, u"edit"_s, [this](Json row) { return duzenle(row); } },
            { 2, u"Sil"_s, u"delete"_s, Theme::Role::danger, [this](Json row) { return sil(row); } } });
    } else {
        floatingButton(u"filtreButonu"_s, u"filter_list"_s, {}, [this] { openFilters(); }, u"Filtrele"_s);
    }
}

const NwSecenekler &CariHareketListesi::yonSecenekleri()
{
    static const NwSecenekler list = { { 1, u"Borç"_s }, { 0, u"Alacak"_s } };
    return list;
}

// Record id and account id both go in as 0, so the account is chosen in the form. A kind other
// than 1 or 2 gets the transfer's object name.
QCoro::Task<void> CariHareketListesi::yeniFis(int fisTur)
{
    QWidget *form = Openers::cariHareketiEkle(0, fisTur, 0);
    form->setObjectName(fisTur == 1 ? u"BorcDekontu"_s : fisTur == 2 ? u"AlacakDekontu"_s : u"CariVirman"_s);
    co_await openAndReload(form);
}

// The row is taken by value, so it lives in the coroutine while the form is open. A kind or
// account that cannot be read goes in as 0.
QCoro::Task<void> CariHareketListesi::duzenle(Json row)
{
    co_await openAndReload(Openers::cariHareketiEkle(
        rowId(row), json::narrowInt(Api::integer(row, "fisTur")).value_or(0), Api::integer(row, "cariId").value_or(0)));
}

// The callback may run after the page is gone, so it reloads through a guarded pointer rather than
// through this.
QCoro::Task<void> CariHareketListesi::sil(Json row)
{
    QPointer<CariHareketListesi> self(this);
    co_await Ortak::satirSil(Api::idBody(rowId(row)), this, Paths::cariHareketSil, [self] {
        if (self)
            self->reload();
    });
}
