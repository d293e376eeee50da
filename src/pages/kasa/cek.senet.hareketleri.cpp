/*
 * Lists cheques and notes with filters, and either manages them or lets the caller pick one. The
 * free functions build the ListSpec that ListPage runs on; the mode decides whether kind and
 * status are filters for the user or fixed by the caller. Outside picking, the constructor adds a
 * menu and row actions whose handlers are coroutines: each opens a form, dialog or confirmation,
 * and the list is read again afterwards so that the rows show the service's state. A status change
 * goes through a small dialog that returns the chosen code, or nothing.
 */
#include "pages/kasa/cek.senet.hareketleri.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.kasa.h"
#include "pages/kasa/cek.senet.ekle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

int kod(const Json &v)
{
    // A value that yields no int becomes 0, so the badge functions get a number in every case.
    return json::narrowInt(json::intOf(v)).value_or(0);
}

QList<NwCell> sutunlar()
{
    using K = FieldKind;
    // A fixed-width column of the default kind; dates, the amount and the badges name their kind
    // or builder themselves.
    auto metin = [](const QString &t, const QString &k, double w) { return sabitGenislik(gridColumn(t, k), w); };
    // Each key is the name of a member in the row sent by the service. In the badge columns the
    // text and the colour are both worked out from the same raw code.
    return {
        sabitGenislik(badgeColumn(
                     u"Tip"_s, u"cekSenetTipi"_s, [](const Json &v) { return fisTurCipMetni(cekSenetTipleri(), kod(v)); },
                     [](const Json &v) { return cekSenetTipRengi(kod(v)); }),
            160),
        sabitGenislik(badgeColumn(
                     u"Son Durum"_s, u"cekSenetSonDurum"_s,
                     [](const Json &v) { return fisTurCipMetni(cekSenetDurumlari(), kod(v)); },
                     [](const Json &v) { return cekSenetDurumRengi(kod(v)); }),
            200),
        sabitGenislik(gridColumn(u"Kayıt Tarihi"_s, u"cekSenetKayitTarihi"_s, K::dateTime), 130),
        sabitGenislik(gridColumn(u"Vade Tarihi"_s, u"cekSenetVadeTarihi"_s, K::dateTime), 130),
        metin(u"Portföy No"_s, u"cekSenetPortfoyNo"_s, 150),
        metin(u"Bordro No"_s, u"cekSenetBordroNo"_s, 150),
        metin(u"Seri No"_s, u"cekSenetSeriNo"_s, 150),
        metin(u"Cari Kodu"_s, u"cariKodu"_s, 150),
        metin(u"Cari Ünvanı"_s, u"cariUnvani"_s, 220),
        metin(u"Banka Adı"_s, u"cekSenetBankaAdi"_s, 180),
        metin(u"Şube"_s, u"cekSenetSube"_s, 150),
        metin(u"Hesap No"_s, u"cekSenetHesapNo"_s, 160),
        sabitGenislik(gridColumn(u"Tutar"_s, u"cekSenetTutar"_s, K::money, true), 130),
        metin(u"Asıl Borçlu"_s, u"cekSenetAsilBorclu"_s, 180),
        metin(u"Kefil"_s, u"cekSenetKefil"_s, 150),
        metin(u"Özel Kod"_s, u"cekSenetOzelKod"_s, 120),
        metin(u"Yetki Kodu"_s, u"cekSenetYetkiKod"_s, 120),
    };
}

ListSpec liste(int mod, std::optional<int> tip, std::optional<int> durum)
{
    // The mode decides what the other two arguments mean: they are used only when one row is being
    // picked and are ignored otherwise.
    const PickMode pick = pickModeOf(mod);
    QList<Filter> filtreler { Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"VADE TARİHİ ARALIĞI (İSTEĞE BAĞLI)"_s,
        { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 30 Gün"_s, u"Önümüzdeki 30 Gün"_s }) };
    // Both branches use the same two keys, so the request has the same members in either mode.
    // When a new paper of kind 3 is endorsed, kind 1 and status 1 are fixed here; an argument left
    // out is sent as -1.
    if (pick == PickMode::one) {
        // The endorsement's presets cannot be changed.
        filtreler << Filter::fixed(u"cekSenetTipi"_s, tip.value_or(-1)) << Filter::fixed(u"cekSenetSonDurum"_s, durum.value_or(-1));
    } else {
        filtreler << Filter::choice(u"cekSenetTipi"_s, u"Tip Seç"_s, cekSenetTipleri(), u"category"_s).in(u"TİP"_s, u"category"_s)
                  << Filter::choice(u"cekSenetSonDurum"_s, u"Son Durum Seç"_s, cekSenetDurumlari(), u"flag"_s)
                         .in(u"SON DURUM"_s, u"flag"_s);
    }
    // The account and amount filters, like the date range, stay open to the user in both modes.
    filtreler << Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, cariFiltreSecimi()).in(u"CARİ"_s, u"person"_s)
              << Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"TUTAR ARALIĞI"_s, u"payments"_s);
    // bodyOrder names the key of each filter above, plus "aranan".
    return {
        .path = Paths::cekSenetListele,
        .tableKey = u"CekSenetHareketleri"_s,
        .columns = sutunlar(),
        .pick = pick,
        .filters = filtreler,
        .bodyOrder = { u"aranan"_s, u"cariId"_s, u"tarih1"_s, u"tarih2"_s, u"cekSenetTipi"_s, u"cekSenetSonDurum"_s,
            u"tutarMin"_s, u"tutarMax"_s },
        .search = SearchMode::sent,
        .showLoading = true,
        .showExcel = true,
        .showPdf = false,
    };
}

// One state of the dialog: the icon on a tint, the name, a check when it is the current one.
QPushButton *durumKutusu(int durum, const QString &ad, bool secili, QWidget *parent)
{
    const Theme::Role renk = cekSenetDurumRengi(durum);
    auto *b = new QPushButton(parent);
    b->setObjectName(u"durum_%1"_s.arg(durum));
    b->setProperty("durum", durum);
    b->setProperty("secili", secili);
    b->setAccessibleName(ad);
    // The size hint of a QPushButton follows its own text and icon, not a layout placed inside it.
    // This button has no text, so the height is set by hand, and the accessible name above stands
    // in for the missing caption.
    b->setMinimumHeight(48);
    if (secili)
        Theme::setTint(b, renk, 0.08, 0.35);
    else
        Theme::setButtonStyle(b, Theme::Button::flat);
    auto *line = new QHBoxLayout(b);
    line->setContentsMargins(12, 6, 12, 6);
    line->setSpacing(12);
    auto *ikon = new QLabel(b);
    ikon->setFixedSize(30, 30);
    ikon->setAlignment(Qt::AlignCenter);
    Theme::setTint(ikon, renk, 0.10, 0.0);
    ikon->setPixmap(Theme::icon(cekSenetDurumIkonu(durum), renk, 16).pixmap(16, 16));
    line->addWidget(ikon);
    auto *metin = new QLabel(ad, b);
    Theme::setType(metin, secili ? Theme::Type::bodyStrong : Theme::Type::body);
    if (secili)
        Theme::setTextRole(metin, renk);
    line->addWidget(metin, 1);
    auto *son = new QLabel(b);
    // The current status gets a check in its own colour, the others a pale arrow.
    son->setPixmap(Theme::icon(secili ? u"check"_s : u"chevron_right"_s, secili ? renk : Theme::Role::hint, 18).pixmap(18, 18));
    line->addWidget(son);
    // The labels cover the button, so they let mouse events through; otherwise a press on the icon
    // or the name would land on the label first.
    for (QLabel *l : { ikon, metin, son })
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// The body of the status dialog. It reports by closing its own route: a click on a status passes
// the code along, the close button passes nothing, and goster tells the two apart.
class DurumDialogView : public QWidget {
public:
    explicit DurumDialogView(int secili)
    {
        setObjectName(u"cekSenetDurumDialog"_s);
        setFixedWidth(300);
        Theme::setCard(this, 14);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(0);
        auto *bas = new QHBoxLayout;
        bas->setContentsMargins(16, 4, 8, 4);
        auto *baslik = new QLabel(u"Son Durum Seç"_s, this);
        Theme::setType(baslik, Theme::Type::label);
        Theme::setTextRole(baslik, Theme::Role::muted);
        bas->addWidget(baslik, 1);
        auto *kapat = new QToolButton(this);
        kapat->setObjectName(u"kapat"_s);
        kapat->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 18));
        kapat->setAutoRaise(true);
        connect(kapat, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });
        bas->addWidget(kapat);
        column->addLayout(bas);
        auto *cizgi = new QFrame(this);
        cizgi->setFixedHeight(1);
        Theme::setBackground(cizgi, Theme::Role::border);
        column->addWidget(cizgi);
        auto *liste = new QVBoxLayout;
        liste->setContentsMargins(10, 8, 10, 4);
        liste->setSpacing(6);
        for (const auto &d : cekSenetDurumlari()) {
            // A paper whose current code is above 4 therefore opens the dialog with no box marked.
            if (d.first > 4)
                continue; // "Ciro Edildi" comes only from an endorsement
            QPushButton *b = durumKutusu(d.first, d.second, d.first == secili, this);
            // The code is copied into the handler because d is a reference that is good only
            // during the loop, while the click comes later.
            connect(b, &QPushButton::clicked, this, [this, code = d.first] { Navigator::popRouteOf(this, code); });
            liste->addWidget(b);
        }
        column->addLayout(liste);
    }
};

} // namespace

QCoro::Task<std::optional<int>> CekSenetDurumDialog::goster(int cekSenetSonDurum)
{
    Navigator *nav = Navigator::instance();
    // Without a navigator the answer is the same as for a dismissed dialog, so the caller needs
    // only one test.
    if (!nav)
        co_return std::nullopt;
    auto *route = new Route(Route::Kind::Dialog, new DurumDialogView(cekSenetSonDurum));
    route->setTitle(u"Son Durum Seç"_s);
    route->setBarrierDismissible(true);
    const QVariant result = co_await nav->pushAndWait(route);
    // This test must come before toInt(), which turns an invalid QVariant into 0 and would make a
    // dismissed dialog look like a chosen status 0.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toInt();
}

CekSenetHareketleri::CekSenetHareketleri(int mod, std::optional<int> cekSenetTipi, std::optional<int> cekSenetSonDurum, QWidget *parent)
    : ListPage(liste(mod, cekSenetTipi, cekSenetSonDurum), parent)
{
    setObjectName(u"CekSenetHareketleri"_s);
    // A picker stops here and gets neither the menu nor the row actions, so a record cannot be
    // added, changed or deleted from it through them.
    if (picking())
        return;
    setMenu({ { u"add"_s, u"Yeni Kayıt"_s, [this] { yeniKayit(); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    // The handlers take the row by value and move it on. Each is a coroutine that reads the row
    // after it was started, so it needs its own copy in the frame.
    setActions({ { 1, u"Düzenle"_s, u"edit"_s, Theme::Role::blue, [this](Json row) { return duzenle(std::move(row)); } },
        { 3, u"Durum Güncelle"_s, u"sync"_s, Theme::Role::blue, [this](Json row) { return durumGuncelle(std::move(row)); } },
        { 2, u"Sil"_s, u"delete"_s, Theme::Role::red, [this](Json row) { return sil(std::move(row)); } } });
}

QCoro::Task<void> CekSenetHareketleri::yeniKayit()
{
    // The page can be closed while the sheet or the form is open, so self is tested after both
    // awaits and before the list is reloaded.
    QPointer<CekSenetHareketleri> self(this);
    auto sheet = FisTuruSecimSheet::sec(cekSenetTipleri(), u"Çek / Senet Türü Seç"_s, true);
    const std::optional<int> tip = co_await std::move(sheet);
    if (!self)
        co_return;
    if (tip) {
        // The id 0 makes the form a new record. The list is reloaded afterwards whether the form
        // was saved, closed or not opened at all.
        co_await openPage(new CekSenetEkle(0, *tip));
        if (!self)
            co_return;
    }
    co_await reload();
}

QCoro::Task<void> CekSenetHareketleri::duzenle(Json row)
{
    // The kind falls back to 1, as it does in CekSenetEkle::recordLoaded, which later replaces it
    // with the kind in the loaded record. Nothing of this page is used after the await, so no
    // guard pointer is needed.
    co_await openAndReload(new CekSenetEkle(rowId(row), json::narrowInt(Api::integer(row, "cekSenetTipi")).value_or(1)));
}

QCoro::Task<void> CekSenetHareketleri::durumGuncelle(Json row)
{
    QPointer<CekSenetHareketleri> self(this);
    // A row without a usable status opens the dialog with 1 marked.
    const int simdiki = json::narrowInt(Api::integer(row, "cekSenetSonDurum")).value_or(1);
    const std::optional<int> durum = co_await CekSenetDurumDialog::goster(simdiki);
    // A dismissed dialog ends here and sends no request. Picking the status that is already
    // current is not filtered out and is sent like any other.
    if (!self || !durum)
        co_return;
    JsonObject body { { "id", rowId(row) }, { "durum", *durum } };
    auto task = Api::call(Paths::cekSenetDurumDegistir, body, { .showLoading = true });
    co_await std::move(task);
    // The list is read again whatever the call returned, so the row shows the status the service
    // holds.
    if (self)
        co_await reload();
}

QCoro::Task<void> CekSenetHareketleri::sil(Json row)
{
    QPointer<CekSenetHareketleri> self(this);
    const bool evet = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu kaydı silmek istediğinize emin misiniz?"_s, true);
    // Nothing is sent unless the question was answered with yes and the page is still open.
    if (!self || !evet)
        co_return;
    auto task = Api::call(Paths::cekSenetSil, Api::idBody(rowId(row)), { .showLoading = true });
    co_await std::move(task);
    // The call may outlast the page, so self is tested once more before the reload, as in
    // durumGuncelle.
    if (self)
        co_await reload();
}
