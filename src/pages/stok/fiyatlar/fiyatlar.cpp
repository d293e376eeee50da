/*
 * Builds the price list in three uses: over every card, over one card, or as a picker that answers
 * a row. The constructor hands its arguments to liste(), which describes the columns, filters,
 * request path and optional title bar that the ListPage base then runs on. Opening a row or adding
 * a price leads to FiyatEkleGuncelle, with the same card passed along from m_stok. The three text
 * functions at the end turn stored codes into cell labels and need no page.
 */
#include "pages/stok/fiyatlar/fiyatlar.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.stok.h"
#include "pages/stok/fiyatlar/fiyat.ekle.guncelle.h"
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"
#include "pages/stok/stok.back.h"
#include "pages/stok/stok.ortak.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

// The base is built first, so liste() reads stok before it is moved into m_stok. It also gets this
// before the members exist, which is why it may only keep the pointer and must not read through
// it.
Fiyatlar::Fiyatlar(std::optional<Json> stok, bool appBarGoster, int mod, QWidget *parent)
    : ListPage(liste(this, stok, appBarGoster, mod), parent)
    , m_stok(std::move(stok))
    , m_mod(mod)
{
    setObjectName(u"Fiyatlar"_s);
    // The spec's own footer names these two entries with icon and label alone; the actions are
    // attached here.
    setFooter({ { u"settings"_s, u"Toplu Güncelleme"_s, [] { Ortak::navPush(new TopluFiyatGuncelle); } },
        { u"tune"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    floatingButton(
        u"ekleButonu"_s, u"add"_s, {}, [this] { yeniFiyat(); }, u"Ekle"_s);
}

ListSpec Fiyatlar::liste(Fiyatlar *self, const std::optional<Json> &stok, bool appBarGoster, int mod)
{
    QList<NwCell> columns;
    if (mod == 1) {
        NwCell c = gridColumn(u"Düzenle"_s, u"duzenle"_s);
        c.fixedWidth = 60;
        c.cellBuilder = [self](const Json &row) -> QWidget * {
            auto *b = new QToolButton;
            b->setObjectName(u"duzenleButonu"_s);
            b->setToolTip(u"Düzenle"_s);
            b->setAutoRaise(true);
            b->setIcon(Theme::icon(u"edit"_s, Theme::Role::accent, 18));
            // The id is copied out because row is only a reference and the click comes later.
            const qint64 id = rowId(row);
            QObject::connect(b, &QToolButton::clicked, b, [self, id] {
                // Not waited for: the list does not load again.
                Ortak::navPush(new FiyatEkleGuncelle(id, self->m_stok));
            });
            return b;
        };
        columns << c;
    }
    columns << fiyatSutunlari();
    // Without a card this is 0, and the fixed "id" filter below then becomes -1; a card with id 42
    // gives 42.
    const qint64 stokId = stok ? StokBack::stokIdOf(*stok) : 0;
    const NwSecenekler dovizler = { { 0, u"₺ TRY"_s }, { 1, u"$ USD"_s }, { 2, u"€ EUR"_s }, { 3, u"£ GBP"_s }, { 4, u"CHF"_s } };
    ScaffoldBar bar;
    if (appBarGoster) {
        const QString baslik = stok ? Api::text(*stok, "aciklama") : u"Fiyatlar"_s;
        bar = { .style = ScaffoldBar::Style::accent, .title = baslik, .leading = ScaffoldBar::Leading::back };
    }
    return { .path = Paths::fiyatListesi,
        .tableKey = u"Fiyatlar"_s,
        .columns = columns,
        .pick = mod >= 1 ? PickMode::one : PickMode::none,
        .filters = {
            Filter::fixed(u"id"_s, stokId > 0 ? stokId : -1),
            Filter::choice(u"fiyatTipi"_s, u"Fiyat Tipi Seç"_s, { { 1, u"Alış"_s }, { 2, u"Satış"_s } }, u"sell"_s)
                .in(u"FİYAT TİPİ"_s, u"sell"_s),
            Filter::choice(u"doviz"_s, u"Döviz Seç"_s, dovizler, u"currency_exchange"_s).in(u"DÖVİZ"_s, u"currency_exchange"_s),
            Filter::choice(u"kdvDahil"_s, u"KDV Durumu Seç"_s, { { 0, u"Hariç"_s }, { 1, u"Dahil"_s } }, u"percent"_s)
                .in(u"KDV"_s, u"percent"_s),
            Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, cariSecimi()).in(u"CARİ"_s, u"person_search"_s),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"FİYAT ARALIĞI"_s, u"payments"_s),
        },
        .bodyOrder = { u"aranan"_s, u"id"_s, u"cariId"_s, u"fiyatTipi"_s, u"doviz"_s, u"kdvDahil"_s, u"tutarMin"_s, u"tutarMax"_s },
        .footer = { { u"settings"_s, u"Toplu Güncelleme"_s }, { u"tune"_s, u"Filtrele"_s } },
        .search = SearchMode::sent,
        .showLoading = true,
        .bar = bar };
}

// Opens the page as a picker with a title bar and waits until it closes. The result counts only if
// it holds a Json row; any other result, such as none at all, gives nullopt.
QCoro::Task<std::optional<Json>> Fiyatlar::sec(Json stok)
{
    auto *page = new Fiyatlar(std::move(stok), true, 1);
    const QVariant result = co_await Ortak::navPush(page);
    if (result.metaType() == QMetaType::fromType<Json>())
        co_return result.value<Json>();
    co_return std::nullopt;
}

// Adds nothing: the card's id already sits in the fixed "id" filter.
void Fiyatlar::extendBody(JsonObject &) const { }

// Unlike the edit button of mod 1, this waits for the form through openAndReload.
QCoro::Task<void> Fiyatlar::rowTapped(Json row)
{
    co_await openAndReload(new FiyatEkleGuncelle(rowId(row), m_stok), false);
}

// Id 0 opens the form for a new record.
QCoro::Task<void> Fiyatlar::yeniFiyat()
{
    co_await openAndReload(new FiyatEkleGuncelle(0, m_stok), false);
}

QString Fiyatlar::fiyatTipiMetni(const Json &value)
{
    const qint64 tip = json::intOf(value).value_or(0);
    return tip == 1 ? u"Alış"_s : tip == 2 ? u"Satış"_s : u"-"_s;
}

QString Fiyatlar::dovizMetni(const Json &value)
{
    static const QStringList labels = { u"₺ TRY"_s, u"$ USD"_s, u"€ EUR"_s, u"£ GBP"_s, u"CHF"_s };
    // Null counts as 0 and reads "₺ TRY", while text that is no number becomes -1 and reads "-".
    // So 2 gives "€ EUR" and 5 gives "-". The order of labels must match the codes in liste().
    const qint64 d = value.is_null() ? 0 : json::intOf(value).value_or(-1);
    return d >= 0 && d < labels.size() ? labels[int(d)] : u"-"_s;
}

// Only 1 reads "Dahil"; a missing or unreadable value reads "Hariç".
QString Fiyatlar::kdvMetni(const Json &value)
{
    return json::intOf(value).value_or(0) == 1 ? u"Dahil"_s : u"Hariç"_s;
}
