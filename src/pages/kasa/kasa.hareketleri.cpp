/*
 * Describes and drives one voucher list that serves both the cash and the bank ledger, with the
 * Defter value choosing the columns, voucher kinds, service paths, titles and icons. A ListSpec
 * built from the ledger and the kasaId goes to the ListPage base, and the constructor then sets
 * the opening filter values, the menu and the row actions. Those commands run as coroutines that
 * open the voucher form, print through BelgeController or call the delete service. A page can be
 * closed during a wait, so the coroutines that use it afterwards hold a QPointer and test it
 * first.
 */
#include "pages/kasa/kasa.hareketleri.h"

#include "library/classes/belge.controller.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.kasa.h"
#include "platform/platform.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The columns common to both ledgers stand first and last, with the ledger's own in between. Cash
// rows show the account's code and title where bank rows show only the title, and the two ledgers
// place the exchange rate and the description in opposite order.
QList<NwCell> sutunlar(Defter d)
{
    using K = FieldKind;
    // The badge's text function captures this table by reference and is returned inside the
    // column, so the kind tables must be long-lived objects and not temporaries.
    const FisTurleri &turler = d == Defter::kasa ? kasaFisTurleri() : bankaFisTurleri();
    // A kind that cannot be narrowed to an int becomes 0, and the badge's text and colour share
    // that fallback.
    auto turNo = [](const Json &v) { return json::narrowInt(json::intOf(v)).value_or(0); };
    QList<NwCell> c;
    c << sabitGenislik(badgeColumn(
                      u"Fiş Türü"_s, u"fisTur"_s, [&turler, turNo](const Json &v) { return fisTurCipMetni(turler, turNo(v)); },
                      [turNo](const Json &v) { return fisTurRengi(turNo(v)); }),
        200)
      << sabitGenislik(gridColumn(u"Tarih"_s, u"tarih"_s, K::dateTime), 120) << sabitGenislik(gridColumn(u"Fiş No"_s, u"fisNo"_s), 130)
      << sabitGenislik(gridColumn(u"Belge No"_s, u"belgeNo"_s), 130);
    if (d == Defter::kasa) {
        c << sabitGenislik(gridColumn(u"Kasa Kodu"_s, u"kasaKodu"_s), 180) << sabitGenislik(gridColumn(u"Kasa Adı"_s, u"kasaAciklamasi"_s), 180)
          << sabitGenislik(gridColumn(u"Cari"_s, u"cariKodu"_s), 200) << sabitGenislik(gridColumn(u"Cari"_s, u"cariUnvani"_s), 200)
          << sabitGenislik(gridColumn(u"Tutar"_s, u"tutar"_s, K::money, true), 130)
          << sabitGenislik(gridColumn(u"Dövizli Tutar"_s, u"dovizliTutar"_s, K::money), 130)
          << sabitGenislik(gridColumn(u"Açıklama"_s, u"aciklama"_s), 240) << sabitGenislik(gridColumn(u"Döviz Kuru"_s, u"dovizKuru"_s), 120);
    } else {
        c << sabitGenislik(gridColumn(u"Banka Kodu"_s, u"bankaKodu"_s), 180) << sabitGenislik(gridColumn(u"Banka Adı"_s, u"bankaAdi"_s), 180)
          << sabitGenislik(gridColumn(u"Cari"_s, u"cariUnvani"_s), 200) << sabitGenislik(gridColumn(u"Tutar"_s, u"tutar"_s, K::money, true), 130)
          << sabitGenislik(gridColumn(u"Dövizli Tutar"_s, u"dovizliTutar"_s, K::money), 130)
          << sabitGenislik(gridColumn(u"Döviz Kuru"_s, u"dovizKuru"_s), 120) << sabitGenislik(gridColumn(u"Açıklama"_s, u"aciklama"_s), 240);
    }
    c << sabitGenislik(gridColumn(u"Özel Kod"_s, u"ozelKod"_s), 120) << sabitGenislik(gridColumn(u"Yetki Kodu"_s, u"yetkiKod"_s), 120);
    return c;
}

// A positive kasaId stands for one box or bank and gives the page its own titled bar with a back
// button. With -1 the bar stays at its default.
ListSpec liste(Defter d, qint64 kasaId)
{
    const bool kasa = d == Defter::kasa;
    NwSecenekler turler;
    // The filter's choices come from the same table that names the badges, so the two agree on the
    // kinds.
    for (const auto &t : kasa ? kasaFisTurleri() : bankaFisTurleri())
        turler.append(t);
    // The bodyOrder list names the key of each filter above it besides "aranan", so the key of a
    // new filter belongs there too.
    return {
        .path = kasa ? Paths::kasaFisleri : Paths::bankaFisleri,
        .tableKey = kasa ? u"KasaHareketleri"_s : u"BankaHareketleri"_s,
        .columns = sutunlar(d),
        .filters = {
            Filter::fixed(u"kasaId"_s, kasaId),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s,
                { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s }),
            Filter::choice(u"fisTur"_s, u"Fiş Türü Seç"_s, turler, u"receipt_long"_s).in(u"FİŞ TÜRÜ"_s, u"receipt_long"_s),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"TUTAR ARALIĞI"_s, u"payments"_s),
            Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, cariFiltreSecimi()).in(u"CARİ"_s, u"person"_s),
        },
        .bodyOrder = { u"aranan"_s, u"kasaId"_s, u"tarih1"_s, u"tarih2"_s, u"fisTur"_s, u"tutarMin"_s, u"tutarMax"_s, u"cariId"_s },
        .search = SearchMode::sent,
        .showLoading = true,
        .showExcel = true,
        .showPdf = !kasa,
        .rangeFooter = true,
        .bar = kasaId > 0 ? ScaffoldBar { ScaffoldBar::Style::accent, kasa ? u"Kasa Hareketleri"_s : u"Banka Hareketleri"_s,
                                ScaffoldBar::Leading::back }
                          : ScaffoldBar {},
    };
}

} // namespace

// The base is built before m_defter is set, which is why liste() takes the ledger as an argument
// and cannot read the member.
KasaHareketleri::KasaHareketleri(Defter defter, qint64 kasaId, qint64 cariId, const QString &cariUnvani, QWidget *parent)
    : ListPage(liste(defter, kasaId), parent)
    , m_defter(defter)
{
    setObjectName(defter == Defter::kasa ? u"KasaHareketleri"_s : u"BankaHareketleri"_s);
    // The 30 days before opening, up to the moment of each load.
    const QDateTime simdi = platform::clock().now();
    // This goes back 30 * 24 * 3600 = 2,592,000 seconds, so the start keeps the time of day: a
    // page opened on 31 May at 14:00 starts from 1 May at 14:00, clock changes aside.
    setFilterValue(u"tarih1"_s, json::fromQString(Ortak::isoText(simdi.addSecs(-30 * 24 * 3600))));
    setFilterNow(u"tarih2"_s);
    // Opened for an account: its id is asked for and its title shown on the account field.
    if (cariId != -1)
        setPicked(u"cariId"_s, cariId, cariUnvani.isEmpty() ? u"Seçili Cari"_s : cariUnvani);
    // A QCoro task starts at once and runs on when its handle is dropped, so the menu can ignore
    // what yeniFis() returns.
    setMenu({ { u"add"_s, u"Yeni Fiş"_s, [this] { yeniFis(); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    const QString fisIkonu = defter == Defter::kasa ? u"edit"_s : u"receipt"_s;
    // Each row is moved into the coroutine's own parameter, which keeps it alive across the waits.
    setActions({ { 1, u"Düzenle"_s, fisIkonu, Theme::Role::blue, [this](Json row) { return duzenle(std::move(row)); } },
        { 3, u"Yazdır"_s, u"print"_s, Theme::Role::blue, [this](Json row) { return yazdir(std::move(row)); } },
        { 2, u"Sil"_s, defter == Defter::kasa ? u"delete"_s : u"receipt"_s, Theme::Role::red,
            [this](Json row) { return sil(std::move(row)); } } });
}

QCoro::Task<void> KasaHareketleri::yeniFis()
{
    // Both the kind sheet and the form can outlast the page, so the pointer is tested after each
    // of them.
    QPointer<KasaHareketleri> self(this);
    auto sheet = FisTuruSecimSheet::sec(m_defter == Defter::kasa ? kasaFisTurleri() : bankaFisTurleri());
    const std::optional<int> tur = co_await std::move(sheet);
    if (!self)
        co_return;
    if (tur) {
        // A new voucher from the list starts without an account (cash 0, bank -1).
        auto *form = new KasaHareketEkle(m_defter, 0, *tur, m_defter == Defter::kasa ? 0 : -1, false);
        co_await openPage(form);
        if (!self)
            co_return;
    }
    co_await reload();
}

QCoro::Task<void> KasaHareketleri::duzenle(Json row)
{
    // A row without a readable kind opens as kind 1.
    const int tur = json::narrowInt(Api::integer(row, "fisTur")).value_or(1);
    // Nothing of the page is used here after the wait, so no QPointer is held.
    co_await openAndReload(new KasaHareketEkle(m_defter, rowId(row), tur, m_defter == Defter::kasa ? 0 : -1, false));
}

QCoro::Task<void> KasaHareketleri::yazdir(Json row)
{
    // The ledger is read before the wait and the list is not reloaded afterwards.
    if (m_defter == Defter::kasa)
        co_await BelgeController::kasaFisYazdir(rowId(row));
    else
        co_await BelgeController::bankaFisYazdir(rowId(row));
}

QCoro::Task<void> KasaHareketleri::sil(Json row)
{
    QPointer<KasaHareketleri> self(this);
    // A refusal, or a page closed during the question, ends here before a request is sent.
    const bool evet = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu fişi silmek istediğinize emin misiniz?"_s, true);
    if (!self || !evet)
        co_return;
    // The answer is not read: the list shows what the service kept.
    auto task = Api::call(m_defter == Defter::kasa ? Paths::kasaFisSil : Paths::bankaFisSil, Api::idBody(rowId(row)),
        { .showLoading = true });
    // Closing the page from here on only skips the reload, as the request has already been
    // started.
    co_await std::move(task);
    if (self)
        co_await reload();
}
