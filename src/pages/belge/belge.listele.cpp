/*
 * List screens for invoices, orders, dispatch notes and stock vouchers, sharing one skeleton.
 * belgeListeSpec turns the family into columns, filters, request order and service path, and the
 * base list page is constructed from that. Each derived constructor then sets its menu and, except
 * for invoices, a fixed set of row actions; invoices build theirs at each tap because the choice
 * depends on the row. Actions open entry or detail pages, print, or call the service, and those
 * that change data lead to a reload. Document kinds are plain numbers whose meaning depends on the
 * family.
 */
#include "pages/belge/belge.listele.h"

#include "library/classes/belge.controller.h"
#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "pages/belge/ambar.transferi.ekle.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/irsaliye.faturala.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/belge/siparis.ekle.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using K = FieldKind;
using R = Theme::Role;

// Reads a whole number as int; a missing value or one that does not fit in an int gives 0, so
// callers cannot tell these from a real 0.
int belgeTamSayi(const Json &row, std::string_view key)
{
    return json::narrowInt(Api::integer(row, key)).value_or(0);
}

// The document number after a small mark ("F" invoiced, "K" shipped), or alone.
QWidget *belgeIsaretliNo(const QString &isaret, R renk, const QString &no)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    if (!isaret.isEmpty()) {
        auto *mark = new QLabel(isaret, w);
        mark->setObjectName(u"belgeIsareti"_s);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFixedSize(18, 18);
        Theme::setType(mark, Theme::Type::label);
        Theme::setPanel(mark, { .fill = Theme::color(renk), .radius = 4, .text = Theme::color(R::onAccent) });
        row->addWidget(mark);
    }
    auto *text = new QLabel(w);
    text->setObjectName(u"belgeNo"_s);
    // The number is cut to 160 pixels with an ellipsis, measured with the label's own font; the
    // tooltip keeps the full text.
    text->setText(text->fontMetrics().elidedText(no, Qt::ElideRight, 160));
    text->setToolTip(no);
    row->addWidget(text, 1);
    return w;
}

QList<NwCell> belgeTutarSutunlari()
{
    return { gridColumn(u"Ara Toplam"_s, u"araToplam"_s, K::money), gridColumn(u"İndirim Toplam"_s, u"indirimToplam"_s, K::money),
        gridColumn(u"Toplam"_s, u"Toplam"_s, K::money), gridColumn(u"Kdv Toplam"_s, u"kdvToplam"_s, K::money),
        gridColumn(u"Net Toplam"_s, u"netToplam"_s, K::money) };
}

// Builds the grid columns of a family. The date, number, account and total columns are shared
// pieces, and each case sets their order and adds its own. Stock vouchers leave out the account
// columns.
QList<NwCell> belgeSutunlari(ListeTuru tur)
{
    QList<NwCell> c;
    // Order rows carry the kind's description under another key than the other three families.
    const NwCell fisTuru = autoColumn(u"Fiş Türü"_s, tur == ListeTuru::siparis ? u"fisTurAciklama"_s : u"turAciklamasi"_s);
    const NwCell tarih = gridColumn(u"Tarih"_s, u"tarih"_s, K::dateTime);
    const QList<NwCell> numaralar { autoColumn(u"Fiş No"_s, u"fisNo"_s), autoColumn(u"Belge No"_s, u"belgeNo"_s),
        autoColumn(u"Özel Kod"_s, u"ozelKod"_s) };
    const QList<NwCell> cari { autoColumn(u"Kodu"_s, u"cariKodu"_s), autoColumn(u"Ünvan"_s, u"cariUnvani"_s) };
    switch (tur) {
    case ListeTuru::fatura: {
        // An absent value counts as 0, which reads differently in the two badges: e-Belge shows
        // "Kağıt" for 0, while Gönderim shows "Bekliyor" for 0 and "Kağıt" for anything but 0 and
        // 1.
        auto sayi = [](const Json &v) { return json::intOf(v).value_or(0); };
        c << fisTuru << tarih << numaralar << cari << autoColumn(u"Depo"_s, u"depoAdi"_s) << belgeTutarSutunlari()
          << badgeColumn(
                 u"e-Belge"_s, u"etipi"_s,
                 [sayi](const Json &v) { return sayi(v) == 1 ? u"e-Fatura"_s : sayi(v) == 2 ? u"e-Arşiv"_s : u"Kağıt"_s; },
                 [sayi](const Json &v) { return sayi(v) == 1 ? R::blue : sayi(v) == 2 ? R::green : R::blueGrey; })
          << badgeColumn(
                 u"Gönderim"_s, u"gonderimDurumu"_s,
                 [sayi](const Json &v) { return sayi(v) == 0 ? u"Bekliyor"_s : sayi(v) == 1 ? u"Gönderildi"_s : u"Kağıt"_s; },
                 [sayi](const Json &v) { return sayi(v) == 1 ? R::blue : R::blueGrey; })
          << autoColumn(u"Resmi Belge No"_s, u"resmiBelgeNo"_s) << autoColumn(u"Açıklama"_s, u"aciklama"_s);
        break;
    }
    case ListeTuru::siparis: {
        NwCell sevk { .title = u"Sevk"_s, .key = u"sevkDurumu"_s, .fixedWidth = 100 };
        sevk.cellBuilder = [](const Json &row) {
            const bool sevkedildi = Api::text(row, "sevkDurumu") == u"Sevkedildi"_s;
            return belgeIsaretliNo(sevkedildi ? u"K"_s : QString(), R::ink, Api::text(row, "faturaNo"));
        };
        NwCell onay = badgeColumn(
            u"Onay"_s, u"durum"_s,
            [](const Json &v) {
                // The range test guards the status text here and the four-entry colour array
                // below. A status of 7 shows a dash in blue; a new status needs both bounds and
                // the array extended.
                const qint64 d = json::intOf(v).value_or(0);
                return d >= 0 && d <= 3 ? Belge::siparisDurumu(int(d)) : u"—"_s;
            },
            [](const Json &v) {
                static const R renkler[] = { R::blue, R::green, R::violet, R::red };
                const qint64 d = json::intOf(v).value_or(0);
                return d >= 0 && d <= 3 ? renkler[d] : R::blue;
            });
        onay.fixedWidth = 150;
        c << sevk << onay << fisTuru << tarih << numaralar << cari << autoColumn(u"Depo"_s, u"depoAdi"_s) << belgeTutarSutunlari()
          << autoColumn(u"Açıklama"_s, u"aciklama"_s);
        break;
    }
    case ListeTuru::irsaliye: {
        NwCell fatura { .title = u"Fatura No"_s, .key = u"faturaNo"_s, .autoWidth = true };
        // The mark depends on the linked invoice id and the text on the invoice number, so a note
        // with an id above 0 but no number shows "F" alone.
        fatura.cellBuilder = [](const Json &row) {
            return belgeIsaretliNo(Api::integer(row, "bagliFaturaId").value_or(0) > 0 ? u"F"_s : QString(), R::green,
                Api::text(row, "faturaNo"));
        };
        c << fatura << fisTuru << tarih << numaralar << cari << autoColumn(u"Depo"_s, u"depoAdi"_s) << belgeTutarSutunlari()
          << autoColumn(u"Açıklama"_s, u"aciklama"_s);
        break;
    }
    case ListeTuru::stokFisi: {
        // A transfer shows both warehouses.
        NwCell depo = autoColumn(u"Depo"_s, u"depoAdi"_s);
        depo.cellBuilder = [](const Json &row) {
            QString text = Api::text(row, "depoAdi");
            if (Api::integer(row, "turu") == 15)
                text += u" >> "_s + Api::text(row, "hedefDepoAdi");
            auto *l = new QLabel(text);
            l->setObjectName(u"depoHucresi"_s);
            l->setContentsMargins(8, 0, 8, 0);
            return static_cast<QWidget *>(l);
        };
        c << fisTuru << tarih << numaralar << depo << belgeTutarSutunlari() << autoColumn(u"Açıklama"_s, u"aciklama"_s);
        break;
    }
    }
    for (NwCell &cell : c)
        cell.minWidth = 100;
    return c;
}

// Describes the card view for narrow layouts from the family's mobile configuration. Stock
// vouchers return an empty spec.
CardSpec belgeKarti(ListeTuru tur)
{
    if (tur == ListeTuru::stokFisi)
        return {}; // the grid at every width
    const PimFisMobileConfig &c = tur == ListeTuru::fatura ? PimFisMobileConfig::fatura()
        : tur == ListeTuru::siparis                        ? PimFisMobileConfig::siparis()
                                                           : PimFisMobileConfig::irsaliye();
    return { .title = c.titleKey, .searchHint = c.searchHint, .document = c };
}

// Returns a coroutine factory that the filter can run on each pick. The result pairs the value to
// send, the warehouse's id, with the name to show; nullopt means that nothing was picked.
Filter::Pick belgeDepoSecimi()
{
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        auto secim = Openers::depoSec();
        const std::optional<Json> depo = co_await std::move(secim);
        if (!depo)
            co_return std::nullopt;
        const QString ad = Api::text(*depo, "depoAdi");
        co_return std::pair<Json, QString> { Json(ListPage::rowId(*depo)), ad.isEmpty() ? u"Seçili Depo"_s : ad };
    };
}

Filter::Pick belgeCariSecimi()
{
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        auto secim = Openers::cariSec();
        const std::optional<Json> cari = co_await std::move(secim);
        // A row without a positive id is treated like a cancelled choice, so the account filter is
        // not set to an id that names no account.
        if (!cari || ListPage::rowId(*cari) <= 0)
            co_return std::nullopt;
        const QString unvan = Api::text(*cari, "cariUnvani");
        co_return std::pair<Json, QString> { Json(ListPage::rowId(*cari)), unvan.isEmpty() ? u"Seçili Cari"_s : unvan };
    };
}

// Assembles the whole list description. Filters and the request's key order are built side by
// side, so a filter added in one case needs its key in govde too. The account is a picker the user
// can change, except for stock vouchers, where it is sent as a fixed value.
ListSpec belgeListeSpec(ListeTuru tur, int fisTur, qint64 cariId, const QString &cariUnvani, bool sadeceResmi)
{
    const bool stokFisi = tur == ListeTuru::stokFisi;
    QList<Filter> f;
    f << Filter::fixed(u"fisTur"_s, fisTur)
      << Filter::dateRange(u"tarih1"_s, u"tarih2"_s, stokFisi ? u"TARİH ARALIĞI"_s : u"TARİH ARALIĞI (İSTEĞE BAĞLI)"_s,
             { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s })
      << Filter::picker(u"depoId"_s, u"Tüm Depolar"_s, u"warehouse"_s, belgeDepoSecimi()).in(u"DEPO"_s, u"warehouse"_s);
    QStringList govde { u"aranan"_s, u"cariId"_s, u"fisTur"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s };
    switch (tur) {
    case ListeTuru::fatura:
        f << Filter::fixed(u"sadeceresmi"_s, sadeceResmi)
          << Filter::choice(u"gonderimDurumu"_s, u"Gönderim Durumu Seç"_s, { { 0, u"Bekliyor"_s }, { 1, u"Gönderildi"_s } }, u"send"_s)
                 .in(u"GÖNDERİM DURUMU"_s, u"send"_s);
        govde << u"sadeceresmi"_s << u"gonderimDurumu"_s;
        break;
    case ListeTuru::siparis:
        f << Filter::choice(u"durum"_s, u"Onay Durumu Seç"_s,
                 { { 0, u"Öneri"_s }, { 1, u"Sevkedilebilir"_s }, { 2, u"Sevkedilemez"_s }, { 3, u"İptal Edildi"_s } }, u"done_all"_s)
                 .in(u"ONAY DURUMU"_s, u"done_all"_s);
        govde << u"durum"_s;
        break;
    case ListeTuru::irsaliye:
        f << Filter::choice(u"faturalandi"_s, u"Faturalandı mı?"_s, { { 0, u"Hayır"_s }, { 1, u"Evet"_s } }, u"receipt"_s)
                 .in(u"FATURALANDI MI"_s, u"receipt"_s);
        govde << u"faturalandi"_s;
        // Dispatch notes run on into the voucher case on purpose, since both families have the
        // target warehouse filter.
        [[fallthrough]];
    case ListeTuru::stokFisi:
        f << Filter::picker(u"hedefDepoId"_s, u"Tüm Depolar"_s, u"warehouse"_s, belgeDepoSecimi()).in(u"HEDEF DEPO"_s, u"warehouse"_s);
        govde << u"hedefDepoId"_s;
        break;
    }
    f << Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"TUTAR ARALIĞI"_s, u"payments"_s);
    govde << u"tutarMin"_s << u"tutarMax"_s;
    if (stokFisi)
        f << Filter::fixed(u"cariId"_s, cariId);
    else
        f << Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, belgeCariSecimi()).in(u"CARİ"_s, u"person_search"_s);

    // Both tables are indexed by the enum's integer value, so their entries must stay in the order
    // of ListeTuru. A family added in the middle would otherwise load from another family's path.
    static const QString tablolar[] = { u"Faturalar"_s, u"Siparisler"_s, u"Irsaliyeler"_s, u"StokFisleri"_s };
    static const QString yollar[] = { Paths::faturaListesi, Paths::siparisListesi, Paths::irsaliyeListesi,
        Paths::stokFisleri };
    const int i = int(tur);
    // A list opened for an account, with an id of at least 1, gets an accent bar with a back
    // button and the account's name; other lists and vouchers take the default bar.
    return {
        .path = yollar[i],
        .tableKey = tablolar[i],
        .columns = belgeSutunlari(tur),
        .card = belgeKarti(tur),
        .filters = f,
        .bodyOrder = govde,
        .search = SearchMode::sent,
        .showLoading = false,
        .showExcel = true,
        .showPdf = false,
        .rangeFooter = true,
        // Orders, notes and vouchers name their chosen warehouse on the footer button.
        .rangeFooterChip = tur == ListeTuru::fatura ? QString() : u"depoId"_s,
        .orderedRange = true,
        .rangeClear = !stokFisi,
        .bar = cariId >= 1 && !stokFisi ? ScaffoldBar { ScaffoldBar::Style::accent, cariUnvani, ScaffoldBar::Leading::back }
                                        : ScaffoldBar {},
    };
}

// The kinds of a family "Düzenle" keeps: invoices 1, 2, 3, 7, 8; notes 1, 7, 8.
bool belgeAileTuru(ListeTuru tur, int fisTur)
{
    // The same number can belong to several families, so the family is tested first: 2 is accepted
    // for invoices and orders but not for dispatch notes.
    if (tur == ListeTuru::fatura)
        return fisTur == 1 || fisTur == 2 || fisTur == 3 || fisTur == 7 || fisTur == 8;
    if (tur == ListeTuru::irsaliye)
        return fisTur == 1 || fisTur == 7 || fisTur == 8;
    if (tur == ListeTuru::siparis)
        return fisTur == 1 || fisTur == 2;
    return fisTur >= 11 && fisTur <= 17;
}

} // namespace

// ---- the skeleton ----

BelgeListesi::BelgeListesi(ListeTuru tur, int fisTur, qint64 cariId, QString cariUnvani, bool sadeceResmi, QWidget *parent)
    : ListPage(belgeListeSpec(tur, fisTur, cariId, cariUnvani, sadeceResmi), parent)
    , m_tur(tur)
    , m_fisTur(fisTur)
    , m_cariId(cariId)
    , m_cariUnvani(std::move(cariUnvani))
{
    // The account is preset as if the user had picked it, so the filter shows its name and can be
    // changed. The value -1 stands for no account.
    if (tur != ListeTuru::stokFisi && cariId != -1)
        setPicked(u"cariId"_s, cariId, m_cariUnvani.isEmpty() ? u"Seçili Cari"_s : m_cariUnvani);
}

// Gives the kind with which a row is opened for editing. The row's own kind wins if it belongs to
// the family; otherwise the list's kind is used. In a dispatch note list of kind 8, a row of kind
// 1 gives 1, and a row of kind 2 or without a kind gives 8.
int BelgeListesi::satirFisTuru(const Json &row) const
{
    const std::optional<qint64> turu = Api::integer(row, "turu");
    return turu && belgeAileTuru(m_tur, int(*turu)) ? int(*turu) : m_fisTur;
}

void BelgeListesi::rowsLoaded()
{
    // The bar shows the account filter's title, else the account the list was opened for.
    if (m_cariId >= 1 && m_tur != ListeTuru::stokFisi) {
        // This runs after each load, so a change of the account filter reaches the title with the
        // rows it brought.
        const QString secili = pickedName(u"cariId"_s);
        setTitle(secili.isEmpty() ? m_cariUnvani : secili);
    }
}

// A linked invoice id above 0 marks the row as invoiced; missing and 0 both mean that it is not.
// Editing, invoicing and deleting test this first.
bool BelgeListesi::faturali(const Json &row)
{
    return Api::integer(row, "bagliFaturaId").value_or(0) > 0;
}

// Asks, deletes, then reloads. The texts are taken by value because the coroutine still needs them
// after it has been suspended, when a caller's temporaries may be gone.
QCoro::Task<void> BelgeListesi::silSor(qint64 id, QString yol, QString soru)
{
    QPointer<BelgeListesi> self(this);
    auto sor = NuvDialogs::showAlert(u"Silinecek"_s, soru, true);
    // The answer is awaited before the pointer is tested, because the list may be closed while the
    // question is open.
    if (!co_await std::move(sor) || !self)
        co_return;
    // The answer is not read: the list shows what the service kept.
    auto sil = Api::call(yol, Api::idBody(id), { .showLoading = true });
    co_await std::move(sil);
    if (self)
        co_await reload();
}

// Returns the callback handed to entry screens for the time after a save. The reload is put off to
// the event loop, so it does not run inside the saving screen's call. The pointer is tested when
// the timer fires, as the list may be closed by then.
std::function<void()> BelgeListesi::kaydedilince()
{
    QPointer<BelgeListesi> self(this);
    return [self] {
        QTimer::singleShot(0, [self] {
            if (self)
                self->reload();
        });
    };
}

QCoro::Task<void> BelgeListesi::girisAc(QWidget *ekran)
{
    co_await openAndReload(ekran, false);
}

// The second argument tells the detail page which family to show; the callers here pass 1 for
// invoices, 2 for dispatch notes, 3 for orders and 4 for stock vouchers.
QCoro::Task<void> BelgeListesi::incele(qint64 id, int belgeTuru)
{
    co_await openPage(new FaturaIrsaliyeDetay(id, belgeTuru), false);
}

// Makes one menu entry per kind and puts the filter entry last. Returns get their own icon,
// recognised by "İade" in the label, so changing a label can change its icon.
void BelgeListesi::yeniBelgeMenusu(const FisTurleri &turler, std::function<void(int)> ac)
{
    QList<PageAction> menu;
    for (const auto &t : turler) {
        const int tur = t.first;
        const bool iade = t.second.contains(u"İade"_s);
        // The callback and the kind are captured by value, since the entry runs long after the
        // loop and the passed list have ended.
        menu << PageAction { iade ? u"assignment_return"_s : u"add"_s, t.second, [ac, tur] { ac(tur); } };
    }
    menu << PageAction { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } };
    setMenu(menu);
}

// ---- invoices ----

FaturaListele::FaturaListele(int fisTur, int, qint64 cariId, int, QString cariUnvani, bool sadeceResmi, QWidget *parent)
    : BelgeListesi(ListeTuru::fatura, fisTur, cariId, std::move(cariUnvani), sadeceResmi, parent)
{
    setObjectName(u"FaturaListele"_s);
    // A list for one account offers both directions.
    FisTurleri turler;
    if (fisTur == 8)
        turler = { { 3, u"Satış İade Faturası"_s }, { 8, u"Satış Faturası"_s } };
    else if (fisTur == 1)
        turler = { { 2, u"Satınalma İade Faturası"_s }, { 1, u"Satınalma Faturası"_s } };
    else
        turler = { { 8, u"Satış Faturası"_s }, { 3, u"Satış İade Faturası"_s }, { 1, u"Satınalma Faturası"_s },
            { 2, u"Satınalma İade Faturası"_s } };
    yeniBelgeMenusu(turler, [this](int tur) { yeniFatura(tur); });
}

// Picks the action ids for one row. Viewing the e-document, id 5, needs all three: a type other
// than 0, a send state of 1, and an ettn, which eBelge uses to fetch the picture. A row with type
// 1 and state 0 gets actions 1 to 4.
QList<int> FaturaListele::satirMenusu(const Json &row) const
{
    const bool gonderildi = belgeTamSayi(row, "etipi") != 0 && belgeTamSayi(row, "gonderimDurumu") == 1
        && !Api::text(row, "ettn").isEmpty();
    return gonderildi ? QList<int> { 1, 2, 3, 4, 5 } : QList<int> { 1, 2, 3, 4 };
}

// Builds all the actions, then keeps those that satirMenusu names. The order on the sheet is that
// of this list, not of the ids returned. The row's id is captured by value because the actions run
// later.
QCoro::Task<void> FaturaListele::rowTapped(Json row)
{
    const qint64 id = rowId(row);
    QList<RowAction> hepsi {
        { 1, u"İncele"_s, u"visibility"_s, R::violet,
            [this, id](Json) -> QCoro::Task<void> {
                // The page is awaited inside the action, and the list may be closed meanwhile, so
                // the pointer is tested before the reload.
                QPointer<FaturaListele> self(this);
                co_await incele(id, 1);
                if (self)
                    co_await reload();
            } },
        { 2, u"Düzenle"_s, u"edit"_s, R::blue,
            [this, id](Json r) { return girisAc(new FaturaEkle(id, satirFisTuru(r), -1, 2, kaydedilince())); } },
        { 3, u"Yazdır"_s, u"print"_s, R::teal,
            [this, id](Json) -> QCoro::Task<void> {
                QPointer<FaturaListele> self(this);
                co_await BelgeController::belgeYazdir(id, 1);
                if (self)
                    co_await reload();
            } },
        { 4, u"Sil"_s, u"delete"_s, R::red,
            [this, id](Json) { return silSor(id, Paths::faturaSil, u"Bu faturayı silmek istediğinize emin misiniz?"_s); } },
        { 5, u"e-Belge Görüntüle"_s, u"picture_as_pdf"_s, R::purple, [this](Json r) { return eBelge(std::move(r)); } },
    };
    const QList<int> gorunen = satirMenusu(row);
    QList<RowAction> secenekler;
    for (const RowAction &a : hepsi)
        if (gorunen.contains(a.id))
            secenekler << a;
    co_await runActions(secenekler, {}, row);
}

QCoro::Task<void> FaturaListele::yeniFatura(int tur)
{
    // Not awaited: a save asks for the reload.
    Ortak::navPush(new FaturaEkle(-1, tur, -1, 2, kaydedilince()));
    co_return;
}

QCoro::Task<void> FaturaListele::eBelge(Json row)
{
    co_await NuvDialogs::showPageInModal(
        Openers::eFaturaGoruntu(Api::text(row, "ettn"), u"Outbox"_s, u"Fatura Görüntüsü"_s), ModalSizeType::long_);
}

// ---- orders ----

SiparisListele::SiparisListele(int fisTur, int, qint64 cariId, QString cariUnvani, QWidget *parent)
    : BelgeListesi(ListeTuru::siparis, fisTur, cariId, std::move(cariUnvani), false, parent)
{
    setObjectName(u"SiparisListele"_s);
    FisTurleri turler { { fisTur, u"Yeni Sipariş"_s } };
    // Kind -1 means a list not bound to one direction, so the menu offers both sale and purchase
    // orders instead of a single "Yeni Sipariş".
    if (fisTur == -1)
        turler = { { 2, u"Satış Siparişi"_s }, { 1, u"Satınalma Siparişi"_s } };
    yeniBelgeMenusu(turler, [this](int tur) { girisAc(new SiparisEkle(-1, tur, -1)); });
    // Order rows keep their id under siparisId, so the actions use this lambda and not rowId. They
    // capture it by copy because it is local to the constructor.
    auto id = [](const Json &row) { return Api::integer(row, "siparisId").value_or(0); };
    setActions({
        { 1, u"İncele"_s, u"visibility"_s, R::violet, [this, id](Json r) { return incele(id(r), 3); } },
        { 2, u"Düzenle"_s, u"edit"_s, R::blue,
            [this, id](Json r) { return girisAc(new SiparisEkle(id(r), siparisTuru(r), -1)); } },
        { 6, u"Onay Bilgisi"_s, u"done_outline"_s, R::green, [this](Json r) { return onayBilgisi(std::move(r)); } },
        { 5, u"Sevket"_s, u"receipt"_s, R::blue, [this](Json r) { return sevket(std::move(r)); } },
        { 3, u"Yazdır"_s, u"print"_s, R::teal, [id](Json r) { return BelgeController::belgeYazdir(id(r), 3); } },
        { 4, u"Sil"_s, u"delete"_s, R::red, [this](Json r) { return sil(std::move(r)); } },
    });
}

// A list for one account takes the order's own kind.
int SiparisListele::siparisTuru(const Json &row) const
{
    // Unlike satirFisTuru alone, a list opened with a definite kind wins over the row: in a list
    // of kind 2, a row marked 1 is still handled as 2.
    return m_fisTur == -1 ? satirFisTuru(row) : m_fisTur;
}

namespace {

// Shipping is recognised by the exact display text the service sends, the same text the Sevk
// column compares with. Both places must change together.
bool siparisSevkedildi(const Json &row)
{
    return Api::text(row, "sevkDurumu") == u"Sevkedildi"_s;
}

} // namespace

QCoro::Task<void> SiparisListele::sil(Json row)
{
    if (siparisSevkedildi(row)) {
        NuvDialogs::showAlert(u"Hata"_s, u"Sevk edilen siparişler silinemez."_s);
        co_return;
    }
    co_await silSor(Api::integer(row, "siparisId").value_or(0), Paths::siparisSil,
        u"Bu siparişi silmek istediğinize emin misiniz?"_s);
}

// Turns an order into a dispatch note or an invoice. An order already shipped is refused first,
// and then one whose status is not 1, "Sevkedilebilir"; a missing status reads as 0 and is refused
// as well.
QCoro::Task<void> SiparisListele::sevket(Json row)
{
    if (siparisSevkedildi(row)) {
        NuvDialogs::showAlert(u"Hata"_s, u"Bu sipariş zaten sevk edilmiştir."_s);
        co_return;
    }
    if (belgeTamSayi(row, "durum") != 1) {
        NuvDialogs::showAlert(u"Uyarı"_s, u"Sevkedilebilmesi için onay durumu Sevkedilebilir olmalıdır."_s);
        co_return;
    }
    const int tur = siparisTuru(row);
    const bool satis = tur == 2;
    const qint64 id = Api::integer(row, "siparisId").value_or(0);
    const qint64 cariId = Api::integer(row, "cariId").value_or(-1);
    const QString fisNo = Api::text(row, "fisNo");
    // A factory for the two actions: the outer call fixes the target document, 1 for a dispatch
    // note and 2 for an invoice, and the inner lambda opens the page when the action is chosen.
    // The captures are copies, so they outlast this function's locals.
    auto ac = [this, id, tur, cariId, fisNo](int belgeTur) {
        return [this, id, tur, cariId, fisNo, belgeTur](Json) {
            return girisAc(new SiparisSevkIslemi(id, tur, cariId, belgeTur, fisNo));
        };
    };
    co_await runActions({ { 1, satis ? u"Satış İrsaliyesi"_s : u"Satınalma İrsaliyesi"_s, u"local_shipping"_s, R::blue, ac(1) },
                            { 2, satis ? u"Satış Faturası"_s : u"Satınalma Faturası"_s, u"receipt"_s, R::violet, ac(2) } },
        satis ? u"Satış Belgesi Oluştur"_s : u"Satınalma Belgesi Oluştur"_s, row);
}

// Offers the four order states and sends the chosen one. Shipped orders are turned away before the
// sheet opens.
QCoro::Task<void> SiparisListele::onayBilgisi(Json row)
{
    if (siparisSevkedildi(row)) {
        NuvDialogs::showAlert(u"Hata"_s, u"Sevk edilen siparişler için onay bilgisi değiştirilemez."_s);
        co_return;
    }
    const qint64 id = Api::integer(row, "siparisId").value_or(0);
    auto degistir = [this, id](int durum) {
        return [this, id, durum](Json) -> QCoro::Task<void> {
            QPointer<SiparisListele> self(this);
            JsonObject body { { "id", id }, { "durum", durum } };
            auto istek = Api::call(Paths::siparisDurumDegistir, body, { .showLoading = true });
            // The reply is not examined; the reload shows the status the service holds, whether or
            // not it accepted the change.
            co_await std::move(istek);
            if (self)
                co_await reload();
        };
    };
    co_await runActions({ { 0, Belge::siparisDurumu(0), u"help"_s, R::orange, degistir(0) },
                            { 1, Belge::siparisDurumu(1), u"check_circle"_s, R::green, degistir(1) },
                            { 2, Belge::siparisDurumu(2), u"cancel"_s, R::deepPurple, degistir(2) },
                            { 3, Belge::siparisDurumu(3), u"cancel"_s, R::red, degistir(3) } },
        u"Onay Durumu Seç"_s, row);
}

// ---- dispatch notes ----

IrsaliyeListele::IrsaliyeListele(int fisTur, int, qint64 cariId, int, QString cariUnvani, QWidget *parent)
    : BelgeListesi(ListeTuru::irsaliye, fisTur, cariId, std::move(cariUnvani), false, parent)
{
    setObjectName(u"IrsaliyeListele"_s);
    FisTurleri turler { { fisTur, u"Yeni İrsaliye"_s } };
    if (fisTur == -1)
        turler = { { 8, u"Satış İrsaliyesi"_s }, { 1, u"Satınalma İrsaliyesi"_s } };
    // The fourth argument is 1 for dispatch notes and stock vouchers in this code and 2 for
    // invoices, so the same entry screen serves all three.
    yeniBelgeMenusu(turler, [this](int tur) { girisAc(new FaturaEkle(-1, tur, -1, 1, kaydedilince())); });
    setActions({
        { 1, u"İncele"_s, u"visibility"_s, R::violet, [this](Json r) { return incele(rowId(r), 2); } },
        { 2, u"Düzenle"_s, u"edit"_s, R::blue, [this](Json r) { return duzenle(std::move(r)); } },
        { 5, u"Faturala"_s, u"receipt"_s, R::green, [this](Json r) { return faturala(std::move(r)); } },
        { 3, u"Yazdır"_s, u"print"_s, R::teal, [](Json r) { return BelgeController::belgeYazdir(rowId(r), 2); } },
        { 4, u"Sil"_s, u"delete"_s, R::red, [this](Json r) { return sil(std::move(r)); } },
    });
}

// An invoiced note is not opened for editing; the message sends the user to its invoice. Otherwise
// the entry screen opens with the row's own kind, where it fits the family.
QCoro::Task<void> IrsaliyeListele::duzenle(Json row)
{
    if (faturali(row)) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Bu irsaliye faturalandığı için düzenlenemez; faturası üzerinden düzenleyiniz."_s);
        co_return;
    }
    co_await girisAc(new FaturaEkle(rowId(row), satirFisTuru(row), -1, 1, kaydedilince()));
}

QCoro::Task<void> IrsaliyeListele::faturala(Json row)
{
    if (faturali(row)) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Bu irsaliye zaten faturalandırılmıştır."_s);
        co_return;
    }
    co_await girisAc(new IrsaliyeFaturala(rowId(row), satirFisTuru(row), Api::text(row, "fisNo")));
}

QCoro::Task<void> IrsaliyeListele::sil(Json row)
{
    if (faturali(row)) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Faturalandığı için silmeye izin verilmemektedir."_s);
        co_return;
    }
    co_await silSor(rowId(row), Paths::irsaliyeSil, u"Bu irsaliyeyi silmek istediğinize emin misiniz?"_s);
}

// ---- stock vouchers ----

const FisTurleri &StokFisListele::fisTurleri()
{
    // The one list of voucher kinds, offered on the sheet in yeniFis. Its numbers 11 to 17 are
    // also the range belgeAileTuru accepts, so a new kind must be added in both places.
    static const FisTurleri t { { 11, u"Fire Fişi"_s }, { 12, u"Sarf Fişi"_s }, { 13, u"Üretimden Giriş Fişi"_s },
        { 14, u"Devir Fişi"_s }, { 15, u"Ambar Fişi"_s }, { 16, u"Sayım Fazlası Fişi"_s }, { 17, u"Sayım Eksiği Fişi"_s } };
    return t;
}

StokFisListele::StokFisListele(int fisTur, int, qint64 cariId, QString, QWidget *parent)
    : BelgeListesi(ListeTuru::stokFisi, fisTur, cariId, QString(), false, parent)
{
    setObjectName(u"StokFisListele"_s);
    // The 30 days before opening, up to the moment of each load.
    const QDateTime simdi = platform::clock().now();
    // 2592000 seconds are 30 times 86400. The start is fixed when the list opens, while the end is
    // set to the current time again for each load.
    setFilterValue(u"tarih1"_s, json::fromQString(Ortak::isoText(simdi.addSecs(-2592000))));
    setFilterNow(u"tarih2"_s);
    setMenu({ { u"add"_s, u"Yeni Fiş"_s, [this] { yeniFis(); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    setActions({
        { 1, u"İncele"_s, u"visibility"_s, R::violet, [this](Json r) { return incele(rowId(r), 4); } },
        { 2, u"Düzenle"_s, u"edit"_s, R::blue, [this](Json r) { return duzenle(std::move(r)); } },
        // Printed as the detail view prints a voucher.
        { 3, u"Yazdır"_s, u"print"_s, R::teal, [](Json r) { return BelgeController::belgeYazdir(rowId(r), 4); } },
        { 4, u"Sil"_s, u"delete"_s, R::red, [this](Json r) { return sil(std::move(r)); } },
    });
}

namespace {

// Returns a plain QWidget pointer so that both branches of the conditionals below have a common
// type; two pointers to different screen classes would not compile there.
QWidget *ambarTransferEkrani(qint64 id)
{
    return new AmbarTransferiEkle(id);
}

} // namespace

// Asks for the kind first. Closing the sheet without a choice still reloads the list. Kind 15 goes
// to the transfer screen with its two warehouses, the other kinds to the general entry screen.
QCoro::Task<void> StokFisListele::yeniFis()
{
    QPointer<StokFisListele> self(this);
    auto sheet = FisTuruSecimSheet::sec(fisTurleri());
    const std::optional<int> tur = co_await std::move(sheet);
    if (!self)
        co_return;
    if (!tur) {
        co_await reload();
        co_return;
    }
    co_await girisAc(*tur == 15 ? ambarTransferEkrani(0) : new FaturaEkle(0, *tur, -1, 1, kaydedilince()));
}

QCoro::Task<void> StokFisListele::duzenle(Json row)
{
    // The kind comes straight from the row, without the fallback to the list's kind, because it
    // decides which screen opens. A missing kind reads as 0 and goes to the general entry screen.
    const int tur = belgeTamSayi(row, "turu");
    co_await girisAc(tur == 15 ? ambarTransferEkrani(rowId(row)) : new FaturaEkle(rowId(row), tur, -1, 1, kaydedilince()));
}

QCoro::Task<void> StokFisListele::sil(Json row)
{
    if (faturali(row)) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Faturalandığı için silmeye izin verilmemektedir."_s);
        co_return;
    }
    // Vouchers are deleted through the same service path as dispatch notes; only the question
    // differs.
    co_await silSor(rowId(row), Paths::irsaliyeSil, u"Bu fişi silmek istediğinize emin misiniz?"_s);
}
