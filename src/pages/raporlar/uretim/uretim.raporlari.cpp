/*
 * Shows production orders in a grid below four summary cards. The constructor builds the cards
 * once and keeps their value labels in m_kartlar; after a load rowsLoaded() calls ozetCiz(), which
 * works out the totals from rows() and rewrites texts and colours. The efficiency cells and the
 * average card share oranMetni() and verimRengi(), so equal rates look the same in both.
 */
#include "pages/raporlar/uretim/uretim.raporlari.h"

#include "library/classes/ortak.h"
#include "library/components/icons.h"
#include "library/services/api.h"
#include "library/services/paths.rapor.h"
#include "pages/raporlar/rapor.ortak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using T = enmCellType;

// A missing number counts as 0, so a row without the field adds nothing to a total and its badge
// shows a zero rate.
double sayi(const Json &row, std::string_view key)
{
    return Api::number(row, key).value_or(0.0);
}

// The outer box holds the margins, so the tint covers the label alone and leaves a gap to the
// cell's edges.
QWidget *rozet(const QString &text, Theme::Role role)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 4, 6, 4);
    auto *label = new QLabel(text, box);
    label->setObjectName(u"rozet"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(8, 2, 8, 2);
    Theme::setTint(label, Theme::color(role), 0.12);
    Theme::setTextRole(label, role);
    Theme::setType(label, Theme::Type::label);
    row->addWidget(label, 1);
    return box;
}

struct Kart {
    QString label;
    QString icon;
};
// The position matters: ozetCiz() pairs these entries with its values and roles by index, and its
// loop runs to 4. The label doubles as the object name that kartDegeri() and kartRengi() search
// for, so no two may be equal.
const Kart kKartlar[] = { { u"TOPLAM EMİR"_s, u"assignment"_s }, { u"PLANLANAN / ÜRETİLEN"_s, u"precision_manufacturing"_s },
    { u"ORTALAMA VERİMLİLİK"_s, u"speed"_s }, { u"TOPLAM FİRE"_s, u"delete_sweep"_s } };

} // namespace

// Code 2 has no case here and no entry in durumlar(), so it ends as "Bilinmiyor" like other
// unlisted codes.
UretimRaporDurumu UretimRaporlari::durum(qint64 code)
{
    switch (code) {
    case 0:
        return { u"Başlamadı"_s, Theme::Role::muted };
    case 1:
        return { u"Devam Ediyor"_s, Theme::Role::yellow };
    case 3:
        return { u"Tamamlandı"_s, Theme::Role::green };
    case 4:
        return { u"Kapandı"_s, Theme::Role::blueGreyDark };
    case 5:
        return { u"İptal Edildi"_s, Theme::Role::red };
    default:
        return { u"Bilinmiyor"_s, Theme::Role::hint };
    }
}

// Offers the codes that have a case in durum(), with the same texts; a new state has to be entered
// in both. The list is static because a reference to it is returned.
const NwSecenekler &UretimRaporlari::durumlar()
{
    static const NwSecenekler t { { 0, u"Başlamadı"_s }, { 1, u"Devam Ediyor"_s }, { 3, u"Tamamlandı"_s }, { 4, u"Kapandı"_s },
        { 5, u"İptal Edildi"_s } };
    return t;
}

QString UretimRaporlari::oranMetni(double rate)
{
    return Ortak::formatPercent(rate);
}

Theme::Role UretimRaporlari::verimRengi(double rate)
{
    if (rate >= 90)
        return Theme::Role::green;
    if (rate >= 70)
        return Theme::Role::gold;
    return Theme::Role::red;
}

UretimRaporlari::UretimRaporlari()
    : ListPage({ .path = Paths::uretimRaporu,
        .tableKey = u"UretimRaporlari"_s,
        .columns = { [] {
                        NwCell c = raporKolonu(u"Durum"_s, u"durum"_s, T::string, 130);
                        c.cellBuilder = [](const Json &r) {
                            // A row without durum is read as 0 and shows "Başlamadı", not
                            // "Bilinmiyor".
                            const UretimRaporDurumu d = durum(Api::integer(r, "durum").value_or(0));
                            return rozet(d.etiket, d.renk);
                        };
                        return c;
                    }(),
            raporKolonu(u"Tarih"_s, u"tarih"_s, T::dateTime, 130), raporKolonu(u"Fiş No"_s, u"fisNo"_s, T::string, 180),
            raporKolonu(u"Ürün Kodu"_s, u"urunKodu"_s, T::string, 150), raporKolonu(u"Ürün Adı"_s, u"urunAdi"_s, T::string, -1),
            raporKolonu(u"Reçete"_s, u"receteAdi"_s, T::string, -1), raporKolonu(u"Depo"_s, u"depoAdi"_s, T::string, 140),
            raporKolonu(u"Planlanan Miktar"_s, u"planlananMiktar"_s, T::money, 130),
            raporKolonu(u"Üretilen Miktar"_s, u"uretilenMiktar"_s, T::money, 130, true),
            [] {
                NwCell c = raporKolonu(u"Verimlilik"_s, u"verimlilikOrani"_s, T::string, 110);
                c.cellBuilder = [](const Json &r) {
                    // The row's own rate is shown as it came; the average card does not use it but
                    // computes its figure from the quantities.
                    const double v = sayi(r, "verimlilikOrani");
                    return rozet(oranMetni(v), verimRengi(v));
                };
                return c;
            }(),
            raporKolonu(u"Fire Miktarı"_s, u"fireMiktar"_s, T::money, 120),
            [] {
                NwCell c = raporKolonu(u"Fire Oranı"_s, u"fireOrani"_s, T::string, 110);
                // Waste has no colour bands: the badge is orange at any rate.
                c.cellBuilder = [](const Json &r) { return rozet(oranMetni(sayi(r, "fireOrani")), Theme::Role::orange); };
                return c;
            }(),
            raporKolonu(u"Birim"_s, u"birimAciklamasi"_s, T::string, 100), raporKolonu(u"Açıklama"_s, u"aciklama"_s, T::string, -1) },
        .filters = { Filter::dateRange(u"tarih1"_s, u"tarih2"_s, u"TARİH ARALIĞI"_s,
                         { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 30 Gün"_s }),
            Filter::choice(u"durum"_s, u"Durum Seç"_s, durumlar(), u"flag"_s).in(u"DURUM"_s, u"flag"_s),
            Filter::picker(u"depoId"_s, u"Tüm Depolar"_s, u"store"_s, depoSecimi(false)).in(u"DEPO"_s, u"store"_s) },
        .bodyOrder = { u"aranan"_s, u"tarih1"_s, u"tarih2"_s, u"durum"_s, u"depoId"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = true })
{
    setObjectName(u"UretimRaporlari"_s);
    raporAraligiOtuzGun(this, u"tarih1"_s, u"tarih2"_s);
    auto *cards = new QWidget(this);
    cards->setObjectName(u"uretimOzet"_s);
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(12, 10, 12, 0);
    row->setSpacing(10);
    for (const Kart &k : kKartlar) {
        auto *card = new QWidget(cards);
        card->setAttribute(Qt::WA_StyledBackground, true);
        auto *col = new QVBoxLayout(card);
        col->setContentsMargins(14, 10, 14, 10);
        auto *head = new QHBoxLayout;
        auto *icon = new QLabel(card);
        icon->setObjectName(u"kartIkon"_s);
        head->addWidget(icon);
        auto *label = new QLabel(k.label, card);
        Theme::setType(label, Theme::Type::caption);
        Theme::setTextRole(label, Theme::Role::muted);
        head->addWidget(label, 1);
        col->addLayout(head);
        auto *value = new QLabel(card);
        value->setObjectName(k.label);
        value->setFont(appFont(18, QFont::Bold));
        col->addWidget(value);
        row->addWidget(card, 1);
        // The labels are added in the order of kKartlar, which lets ozetCiz() reach them by index.
        m_kartlar << value;
    }
    top()->addWidget(cards);
    // Fills the cards before the first load. It must follow the loop, since ozetCiz() indexes
    // m_kartlar without checking its size.
    ozetCiz();
}

double UretimRaporlari::toplam(std::string_view key) const
{
    // Nothing is cached: each call walks the current rows, so the totals follow the grid's data.
    // No rows give 0.
    double sum = 0;
    for (const Json &r : rows())
        sum += sayi(r, key);
    return sum;
}

double UretimRaporlari::toplamPlanlanan() const
{
    return toplam("planlananMiktar");
}

double UretimRaporlari::toplamUretilen() const
{
    return toplam("uretilenMiktar");
}

double UretimRaporlari::toplamFire() const
{
    return toplam("fireMiktar");
}

double UretimRaporlari::ortalamaVerimlilik() const
{
    const double planlanan = toplamPlanlanan();
    // The average is weighted by quantity. Orders of 100 planned with 50 made and 10 planned with
    // 10 made give 60 / 110 × 100, about 54.5, while the mean of their rates would be 75. Nothing
    // planned gives 0 and avoids dividing by zero.
    return planlanan > 0 ? toplamUretilen() / planlanan * 100 : 0;
}

void UretimRaporlari::rowsLoaded()
{
    ozetCiz();
}

void UretimRaporlari::ozetCiz()
{
    // Computed once, so the card's text and its colour come from the same figure.
    const double verim = ortalamaVerimlilik();
    const QString values[] = { QString::number(rows().size()),
        Ortak::formatMoney(toplamPlanlanan()) + u" / "_s + Ortak::formatMoney(toplamUretilen()), oranMetni(verim),
        Ortak::formatMoney(toplamFire()) };
    const Theme::Role roles[] = { Theme::Role::accent, Theme::Role::accent, verimRengi(verim), Theme::Role::orange };
    for (int i = 0; i < 4; ++i) {
        QLabel *value = m_kartlar[i];
        value->setText(values[i]);
        Theme::setTextRole(value, roles[i]);
        // The role is stored on the label because kartRengi() reads it back from there.
        value->setProperty("rol", int(roles[i]));
        // The value label must stay a direct child of its card: the tint goes on the parent, and
        // the icon is looked up beneath it. The four icons share one name, so a search from higher
        // up could find another card's.
        QWidget *card = value->parentWidget();
        Theme::setTint(card, Theme::color(roles[i]), 0.06);
        card->findChild<QLabel *>(u"kartIkon"_s)->setPixmap(Theme::icon(kKartlar[i].icon, roles[i], 20).pixmap(20, 20));
    }
}

// Looks the card up by its label text; a label that no card has gives an empty string here and
// grey in kartRengi().
QString UretimRaporlari::kartDegeri(const QString &label) const
{
    for (QLabel *l : m_kartlar)
        if (l->objectName() == label)
            return l->text();
    return {};
}

Theme::Role UretimRaporlari::kartRengi(const QString &label) const
{
    for (QLabel *l : m_kartlar)
        if (l->objectName() == label)
            return Theme::Role(l->property("rol").toInt());
    return Theme::Role::grey;
}
