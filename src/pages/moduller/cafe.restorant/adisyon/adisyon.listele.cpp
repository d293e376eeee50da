/*
 * Describes the bill list as data and leaves loading and paging to ListPage. adisyonListesi()
 * gathers the columns, card builder, filters and request keys into one ListSpec, and the same JSON
 * row feeds both the grid and the card. A tapped row goes through rowTapped() to satirClick(),
 * which offers two actions and opens AdisyonDetay. The floating button goes to
 * adisyonlariFaturala(), which waits for the invoicing dialog and reloads the list if invoices
 * were made. The static helpers read single row fields and are shared by the card and the tap
 * handling.
 */
#include "pages/moduller/cafe.restorant/adisyon/adisyon.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.actions.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/cafe.sube.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.detay.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.fatura.dialog.h"
#include "platform/platform.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using K = FieldKind;

// Lists the grid columns in display order. Each entry ties a heading to a row key, so a renamed
// response field has to be changed here and in adisyonKarti().
QList<NwCell> adisyonSutunlari()
{
    // Only the value 1 counts as invoiced. A missing, unreadable or different value shows
    // "Bekliyor" in grey, so a row is not marked invoiced by accident.
    NwCell durum = badgeColumn(
        u"Fatura Durumu"_s, u"esitlemeSaglandi"_s,
        [](const Json &v) { return json::intOf(v).value_or(0) == 1 ? u"Faturalandı"_s : u"Bekliyor"_s; },
        [](const Json &v) { return json::intOf(v).value_or(0) == 1 ? Theme::Role::green : Theme::Role::lilacGrey; });
    durum.fixedWidth = 130;
    return { gridColumn(u"Çalışma Günü"_s, u"calismaGunuTarihi"_s, K::dateTime), gridColumn(u"Tarih"_s, u"tarih"_s, K::dateTime),
        autoColumn(u"Fiş No"_s, u"fisNo"_s), durum, autoColumn(u"Masa"_s, u"masaAdi"_s), autoColumn(u"Bölge"_s, u"masaBolge"_s),
        autoColumn(u"Şube"_s, u"depoAdi"_s), autoColumn(u"Cari Kodu"_s, u"cariKodu"_s), autoColumn(u"Cari Ünvan"_s, u"cariAciklama"_s),
        gridColumn(u"Ara Toplam"_s, u"araToplam"_s, K::money), gridColumn(u"İndirim Toplam"_s, u"indirimToplam"_s, K::money),
        gridColumn(u"Toplam"_s, u"toplam"_s, K::money), gridColumn(u"Kdv Toplam"_s, u"kdvToplam"_s, K::money),
        gridColumn(u"Net Toplam"_s, u"netToplam"_s, K::money), autoColumn(u"Açıklama"_s, u"genelAciklama"_s) };
}

// A decimal of the card: the value's text read as a number, 0 when missing or unreadable.
double kartSayisi(const Json &row, std::string_view key)
{
    bool ok = false;
    const double d = Api::text(row, key).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

QString kartTarihi(const Json &row)
{
    const QString t = Api::text(row, "tarih");
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.toString(u"dd.MM.yyyy HH:mm"_s) : u"-"_s;
}

QLabel *kartIkonu(const QString &ad, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(Theme::icon(ad, Theme::Role::muted, 14).pixmap(14, 14));
    l->setFixedSize(14, 14);
    return l;
}

QLabel *kartMetni(const QString &metin, const QString &ad, Theme::Type tur, Theme::Role rol, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setObjectName(ad);
    // Plain text is forced because a QLabel otherwise guesses, and row data that looks like markup
    // would be rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    Theme::setType(l, tur);
    Theme::setTextRole(l, rol);
    return l;
}

// An icon and a text cut to its lines (at most 240 px wide on the info line).
void kartBilgi(QHBoxLayout *satir, const QString &ikon, const QString &metin, const QString &ad, int satirlar, QWidget *parent)
{
    // Top alignment keeps the icon beside the first line when the text runs to two.
    satir->addWidget(kartIkonu(ikon, parent), 0, Qt::AlignTop);
    auto *l = new PimElidedLabel(metin, satirlar, parent);
    l->setObjectName(ad);
    l->setFont(Theme::font(Theme::Type::caption));
    Theme::setTextRole(l, Theme::Role::muted);
    if (satirlar == 1)
        l->setMaximumWidth(240);
    // A one-line text takes no stretch, so the table and the account can stand side by side; a
    // longer one fills the rest of the row.
    satir->addWidget(l, satirlar == 1 ? 0 : 1);
}

// Appends an empty row to the card's column and returns it for the caller to fill. Rows therefore
// appear in the order of the calls.
QHBoxLayout *kartSatiri(QVBoxLayout *kolon)
{
    auto *s = new QHBoxLayout;
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(6);
    kolon->addLayout(s);
    return s;
}

// A bill's card: the kind and invoiced chips, the number and the net total; the table and the
// account; the note; the time, the discount above 0 and a chevron.
QWidget *adisyonKarti(const Json &row)
{
    auto *w = new QWidget;
    w->setObjectName(u"adisyonKarti"_s);
    auto *kolon = new QVBoxLayout(w);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(6);

    QHBoxLayout *ust = kartSatiri(kolon);
    const Json *tur = json::member(row, "siparisTuru");
    // A row without "siparisTuru" is passed on as a JSON null, so the label and colour helpers can
    // be called without a separate branch.
    const Json turDegeri = tur ? *tur : Json(nullptr);
    auto *turCipi = new PimMobileChipView(
        { AdisyonListele::siparisTuruEtiketi(turDegeri), {}, Theme::color(AdisyonListele::siparisTuruRengi(turDegeri)) }, w);
    turCipi->setObjectName(u"turCipi"_s);
    ust->addWidget(turCipi);
    if (AdisyonListele::faturalandi(row)) {
        auto *fatura = new PimMobileChipView({ u"Faturalandı"_s, IconGlyph(u"check_circle"_s), Theme::color(Theme::Role::green) }, w);
        fatura->setObjectName(u"faturaCipi"_s);
        ust->addWidget(fatura);
    }
    const QString fisNo = Api::text(row, "fisNo");
    auto *fis = new PimElidedLabel(fisNo.isEmpty() ? u"-"_s : fisNo, 1, w);
    fis->setObjectName(u"fisNo"_s);
    fis->setFont(Theme::font(Theme::Type::bodyStrong));
    // The stretch gives the number the free width, which pushes the net total to the right edge; a
    // long number is cut instead of moving the total.
    ust->addWidget(fis, 1);
    auto *net = kartMetni(Ortak::formatMoney(kartSayisi(row, "netToplam")), u"netToplam"_s, Theme::Type::bodyStrong,
        Theme::Role::billTotal, w);
    net->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ust->addWidget(net);

    const QString masa = Api::text(row, "masaAdi");
    const QString cari = Api::text(row, "cariAciklama");
    // The row is created only if it will have content. With a table "Masa 4" in the area "Bahçe"
    // it reads "Masa 4 • Bahçe"; without an area the table name stands alone.
    if (!masa.isEmpty() || !cari.isEmpty()) {
        QHBoxLayout *bilgi = kartSatiri(kolon);
        if (!masa.isEmpty()) {
            const QString bolge = Api::text(row, "masaBolge");
            kartBilgi(bilgi, u"table_restaurant"_s, bolge.isEmpty() ? masa : masa + u" • "_s + bolge, u"masa"_s, 1, w);
        }
        if (!cari.isEmpty())
            kartBilgi(bilgi, u"person"_s, cari, u"cari"_s, 1, w);
        // Takes up the remaining width so that the entries stay together on the left.
        bilgi->addStretch(1);
    }
    if (const QString not_ = Api::text(row, "genelAciklama"); !not_.isEmpty())
        kartBilgi(kartSatiri(kolon), u"notes"_s, not_, u"aciklama"_s, 2, w);

    QHBoxLayout *alt = kartSatiri(kolon);
    alt->addWidget(kartIkonu(u"schedule"_s, w));
    alt->addWidget(kartMetni(kartTarihi(row), u"tarih"_s, Theme::Type::caption, Theme::Role::muted, w));
    alt->addStretch(1);
    // A missing or unreadable discount is read as 0 by kartSayisi() and is left out, just like a
    // real 0 or a negative amount.
    if (const double indirim = kartSayisi(row, "indirimToplam"); indirim > 0)
        alt->addWidget(kartMetni(u"İnd: "_s + Ortak::formatMoney(indirim), u"indirim"_s, Theme::Type::caption, Theme::Role::orange, w));
    alt->addWidget(kartIkonu(u"chevron_right"_s, w));
    return w;
}

// Builds the page's specification. The fixed filters have no control for the user but are sent
// with the others, and bodyOrder must name the same keys as the filters, plus "aranan" for the
// search text. The branch is read once, when the page is constructed.
ListSpec adisyonListesi()
{
    return { .path = Paths::adisyonListele,
        .tableKey = u"AdisyonListele"_s,
        .columns = adisyonSutunlari(),
        .card = { .title = u"fisNo"_s,
            .searchHint = u"Fiş no, masa, cari ara..."_s,
            .body = adisyonKarti,
            .emptyTitle = u"Adisyon bulunamadı"_s,
            .emptyHint = u"Tarih aralığını veya arama kriterini değiştirin"_s,
            .emptyIcon = u"receipt_long"_s,
            .pullToRefresh = true },
        .filters = { Filter::fixed(u"cariId"_s, -1),
            Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s,
                { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s }),
            Filter::fixed(u"masaDurum"_s, 1), Filter::fixed(u"depoId"_s, CafeSube::siparisSubesi()) },
        .bodyOrder = { u"aranan"_s, u"cariId"_s, u"tarih1"_s, u"tarih2"_s, u"masaDurum"_s, u"depoId"_s },
        .search = SearchMode::sent,
        .showExcel = true,
        .showPdf = false,
        .rangeFooter = true,
        .minRowHeight = 44 };
}

} // namespace

AdisyonListele::AdisyonListele(int, QWidget *parent)
    : ListPage(adisyonListesi(), parent)
{
    setObjectName(u"AdisyonListele"_s);
    // The 30 days before opening, up to the moment of each load.
    const QDateTime simdi = platform::clock().now();
    // 30 * 24 * 3600 is 2,592,000 seconds. The start is stored as text and stays put while the
    // page is open, whereas the end moves with each load. Both keys must match those of the date
    // range filter in adisyonListesi().
    setFilterValue(u"tarih1"_s, json::fromQString(Ortak::isoText(simdi.addSecs(-30 * 24 * 3600))));
    setFilterNow(u"tarih2"_s);
    m_faturala = floatingButton(u"faturalaButonu"_s, u"receipt"_s, u"Adisyonları Faturala"_s, [this] { adisyonlariFaturala(); });
}

// The first key that is present and not null decides alone. With "id" null and "siparisId" "42.9"
// the result is 42; with "id" "abc" it is 0, and "siparisId" is not looked at. Callers treat 0 as
// no order.
qint64 AdisyonListele::siparisIdOf(const Json &row)
{
    for (const std::string_view key : { std::string_view("id"), std::string_view("siparisId") }) {
        const Json *v = json::member(row, key);
        if (!v || v->is_null())
            continue;
        bool ok = false;
        const double d = json::textOf(*v).trimmed().toDouble(&ok);
        // The limit of 9e15 lies below 2^53, up to which a double holds whole numbers exactly, so
        // the conversion neither overflows nor lands on a neighbouring id.
        return ok && std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::trunc(d)) : 0;
    }
    return 0;
}

// An unreadable value is taken as 0 and falls to the default. siparisTuruRengi() switches on the
// same numbers, so a new kind needs a case in both.
QString AdisyonListele::siparisTuruEtiketi(const Json &value)
{
    switch (json::intOf(value).value_or(0)) {
    case 1: return u"Masa"_s;
    case 2: return u"Paket"_s;
    case 3: return u"Al Götür"_s;
    default: return u"-"_s;
    }
}

Theme::Role AdisyonListele::siparisTuruRengi(const Json &value)
{
    switch (json::intOf(value).value_or(0)) {
    case 1: return Theme::Role::accent;
    case 2: return Theme::Role::indigo;
    case 3: return Theme::Role::green;
    default: return Theme::Role::blueGreyDark;
    }
}

// Applies the same rule as the grid's status column, which keeps the card chip and the badge in
// agreement.
bool AdisyonListele::faturalandi(const Json &row)
{
    return Api::integer(row, "esitlemeSaglandi").value_or(0) == 1;
}

QCoro::Task<void> AdisyonListele::rowTapped(Json row)
{
    co_await satirClick(std::move(row));
}

// Takes the row by value because it has to survive the wait for the user's choice, during which
// the list may replace its data.
QCoro::Task<void> AdisyonListele::satirClick(Json row)
{
    QPointer<AdisyonListele> self(this);
    const QColor mavi = Theme::color(Theme::Role::accent);
    QList<NuvTableActions> secenekler { { .label = u"İncele"_s, .id = 1, .icon = IconGlyph(u"search"_s), .color = mavi },
        { .label = u"İzleme Kayıtları"_s, .id = 2, .icon = IconGlyph(u"list"_s), .color = mavi } };
    const int secilen = co_await NuvActions::actionClick(secenekler);
    if (!self)
        co_return;
    const qint64 siparisId = siparisIdOf(row);
    // Whatever was chosen: a row without an order cannot be opened.
    if (siparisId <= 0) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sipariş bulunamadı."_s);
        co_return;
    }
    // Closing the chooser without a choice gives neither id and ends here.
    if (secilen != 1 && secilen != 2)
        co_return;
    // The id was taken from the row earlier, since the row is moved away in this call. "İncele"
    // passes 0 and "İzleme Kayıtları" passes 1 to the detail page.
    co_await openPage(new AdisyonDetay(siparisId, secilen == 1 ? 0 : 1, std::move(row)));
}

// m_faturalaAcik stays set while the dialog is open, so a second press does not stack another one.
// It is cleared only after the check that the page still exists.
QCoro::Task<void> AdisyonListele::adisyonlariFaturala()
{
    if (m_faturalaAcik)
        co_return;
    QPointer<AdisyonListele> self(this);
    m_faturalaAcik = true;
    const std::optional<bool> cevap = co_await AdisyonFaturalaDialog::goster();
    if (!self)
        co_return;
    m_faturalaAcik = false;
    // An empty answer and false both skip the reload, because no bill has changed its status.
    if (cevap && *cevap)
        co_await reload();
}
