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

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using K = FieldKind;

QList<NwCell> adisyonSutunlari()
{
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

QList<PimMobileChip> kartCipleri(const Json &row)
{
    const Json *tur = json::member(row, "siparisTuru");
    const Json turDegeri = tur ? *tur : Json(nullptr);
    QList<PimMobileChip> c;
    c << PimMobileChip { AdisyonListele::siparisTuruEtiketi(turDegeri), {}, Theme::color(AdisyonListele::siparisTuruRengi(turDegeri)) };
    if (AdisyonListele::faturalandi(row))
        c << PimMobileChip { u"Faturalandı"_s, IconGlyph(u"check_circle"_s), Theme::color(Theme::Role::green) };
    const QString masa = Api::text(row, "masaAdi");
    if (!masa.isEmpty()) {
        const QString bolge = Api::text(row, "masaBolge");
        c << PimMobileChip { bolge.isEmpty() ? masa : masa + u" • "_s + bolge, IconGlyph(u"table_restaurant"_s) };
    }
    if (const QString cari = Api::text(row, "cariAciklama"); !cari.isEmpty())
        c << PimMobileChip { cari, IconGlyph(u"person"_s) };
    c << PimMobileChip { kartTarihi(row), IconGlyph(u"schedule"_s) };
    return c;
}

// The card's right side: the net total, and the discount when there is one.
QWidget *kartTutari(const Json &row)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *net = new QLabel(Ortak::formatMoney(kartSayisi(row, "netToplam")));
    net->setObjectName(u"netToplam"_s);
    Theme::setType(net, Theme::Type::bodyStrong);
    Theme::setTextRole(net, Theme::Role::violet);
    net->setAlignment(Qt::AlignRight);
    v->addWidget(net);
    if (const double indirim = kartSayisi(row, "indirimToplam"); indirim > 0) {
        auto *ind = new QLabel(u"İnd: "_s + Ortak::formatMoney(indirim));
        ind->setObjectName(u"indirim"_s);
        Theme::setType(ind, Theme::Type::caption);
        Theme::setTextRole(ind, Theme::Role::orange);
        ind->setAlignment(Qt::AlignRight);
        v->addWidget(ind);
    }
    return w;
}

ListSpec adisyonListesi()
{
    return { .path = Paths::adisyonListele,
        .tableKey = u"AdisyonListele"_s,
        .columns = adisyonSutunlari(),
        .card = { .title = u"fisNo"_s,
            .subtitle = u"genelAciklama"_s,
            .trailing = kartTutari,
            .searchHint = u"Fiş no, masa, cari ara..."_s,
            .chips = kartCipleri },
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
    // The last 30 days up to the moment of opening.
    const QDateTime simdi = platform::clock().now();
    setFilterValue(u"tarih1"_s, json::fromQString(Ortak::isoText(simdi.addSecs(-30 * 24 * 3600))));
    setFilterValue(u"tarih2"_s, json::fromQString(Ortak::isoText(simdi)));
    m_faturala = floatingButton(u"faturalaButonu"_s, u"receipt"_s, u"Adisyonları Faturala"_s, [this] { adisyonlariFaturala(); });
}

qint64 AdisyonListele::siparisIdOf(const Json &row)
{
    for (const std::string_view key : { std::string_view("id"), std::string_view("siparisId") }) {
        const Json *v = json::member(row, key);
        if (!v || v->is_null())
            continue;
        bool ok = false;
        const double d = json::textOf(*v).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::trunc(d)) : 0;
    }
    return 0;
}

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

bool AdisyonListele::faturalandi(const Json &row)
{
    return Api::integer(row, "esitlemeSaglandi").value_or(0) == 1;
}

QCoro::Task<void> AdisyonListele::rowTapped(Json row)
{
    co_await satirClick(std::move(row));
}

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
    if (secilen != 1 && secilen != 2)
        co_return;
    co_await openPage(new AdisyonDetay(siparisId, secilen == 1 ? 0 : 1, std::move(row)));
}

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
    if (cevap && *cevap)
        co_await reload();
}
