/*
 * Lists stock movements, narrowed by document, card or account as the caller asks. The document
 * and card ids are fixed into the spec before the base is built, while the account is set as a
 * filter value that the user can change. On first show the page looks up the account's title for
 * that filter field.
 */
#include "pages/stok/hareketler/stok.hareketleri.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.stok.h"
#include "pages/stok/stok.ortak.h"
#include "yardimci/helper.h"

using namespace Qt::StringLiterals;

namespace {

// Takes no account id, because cariId is a picker filter here and the constructor fills it
// afterwards. Both fixed ids go into the request as given, -1 included.
ListSpec hareketListesi(qint64 fisId, qint64 stokId, bool appBarGoster)
{
    NwCell tarih = gridColumn(u"Tarih"_s, u"tarih"_s, FieldKind::dateTime);
    tarih.fixedWidth = 120;
    ScaffoldBar bar;
    if (appBarGoster)
        bar = { .style = ScaffoldBar::Style::accent, .title = u"Stok Hareketleri"_s, .leading = ScaffoldBar::Leading::back };
    return { .path = Paths::stokHareketleri,
        .tableKey = u"StokHareketleri"_s,
        .columns = { autoColumn(u"Tür"_s, u"gcaciklama"_s), tarih, autoColumn(u"Fiş No"_s, u"fisNo"_s),
            autoColumn(u"Fatura No"_s, u"faturaNo"_s), autoColumn(u"Fiş türü"_s, u"fisTurAciklama"_s),
            autoColumn(u"Cari Kodu"_s, u"cariKodu"_s), autoColumn(u"Cari Ünvan"_s, u"cariUnvani"_s), autoColumn(u"Depo"_s, u"depoAdi"_s),
            autoColumn(u"Hedef Depo Adı"_s, u"hedefDepoAdi"_s), autoColumn(u"Stok Kodu"_s, u"stokKodu"_s),
            autoColumn(u"Stok Adı"_s, u"stokAdi"_s), gridColumn(u"Miktar"_s, u"miktar"_s, FieldKind::money),
            autoColumn(u"Birim"_s, u"birimAciklamasi"_s), gridColumn(u"Birim Fiyat"_s, u"birimFiyat"_s, FieldKind::money),
            gridColumn(u"Net Toplam"_s, u"netToplam"_s, FieldKind::money) },
        .filters = {
            Filter::fixed(u"stokId"_s, stokId),
            Filter::fixed(u"fisId"_s, fisId),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s, { u"Bu Ay"_s, u"Son 30 Gün"_s, u"Bu Yıl"_s, u"Temizle"_s }),
            Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, cariSecimi()).in(u"CARİ"_s, u"person_search"_s),
            Filter::picker(u"depoId"_s, u"Tüm Depolar"_s, u"warehouse"_s, depoSecimi()).in(u"DEPO"_s, u"warehouse"_s),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"NET TOPLAM ARALIĞI"_s, u"payments"_s),
        },
        .bodyOrder = { u"aranan"_s, u"cariId"_s, u"stokId"_s, u"fisId"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s, u"tutarMin"_s,
            u"tutarMax"_s },
        .footer = { { u"tune"_s, u"Filtrele"_s } },
        .search = SearchMode::sent,
        .showLoading = true,
        .showPdf = false,
        .keepEmptyEnd = true,
        .bar = bar };
}

} // namespace

// Sets the account by id alone; its title follows from cariAdiniGetir() once the page is shown.
StokHareketleri::StokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster, int, QWidget *parent)
    : ListPage(hareketListesi(fisId, stokId, appBarGoster), parent)
    , m_cariId(cariId)
{
    setObjectName(u"StokHareketleri"_s);
    setFooter({ { u"tune"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    setFilterValue(u"cariId"_s, cariId);
}

void StokHareketleri::showEvent(QShowEvent *event)
{
    ListPage::showEvent(event);
    // A widget gets a show event each time it appears again, and the flag keeps the title lookup
    // to the first one.
    if (m_basladi)
        return;
    m_basladi = true;
    // Ids of 0 or below, such as -1 for all, have no title to fetch.
    if (m_cariId > 0)
        cariAdiniGetir();
}

// Opened for an account: the account field shows its title (the list already asks for its id).
QCoro::Task<void> StokHareketleri::cariAdiniGetir()
{
    // The wait can outlast the page, hence the guarded pointer. The filter is compared again
    // afterwards: if the page opened for account 15 and the user has since picked 20, the late
    // title of 15 is dropped.
    QPointer<StokHareketleri> self(this);
    const std::optional<QString> ad = co_await Helper::cariAdiGetir(m_cariId);
    if (self && ad && filterValue(u"cariId"_s) == Json(m_cariId))
        setPicked(u"cariId"_s, m_cariId, *ad);
}
