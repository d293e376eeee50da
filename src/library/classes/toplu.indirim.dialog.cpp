/*
 * Builds the discount form and turns its four text fields into four percentages for the opener's
 * action. The fields' texts are the only record of the input: each change runs yenile, which reads
 * them afresh, recomputes the badge, hint and warning, and enables or disables the apply button.
 * An amount becomes the fourth rate through ind4Hesapla, which depends on the first three rates as
 * well, so editing any field can change it. uygula hands the rates over once and then closes the
 * dialog.
 */
#include "library/classes/toplu.indirim.dialog.h"

#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/page/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Made without a parent: the widget whose layout takes the label in becomes its owner.
QLabel *ikon(const QString &name, Theme::Role role, int size)
{
    auto *l = new QLabel;
    l->setPixmap(Theme::icon(name, role, size).pixmap(size, size));
    return l;
}

QWidget *cizgi()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    Theme::setBackground(line, Theme::Role::border);
    return line;
}

} // namespace

TopluIndirimDialog::TopluIndirimDialog(double genelToplam, double rawGenelToplam, Uygula onUygula, QWidget *parent)
    : QWidget(parent)
    , m_genelToplam(genelToplam)
    , m_rawGenelToplam(rawGenelToplam)
    , m_onUygula(std::move(onUygula))
{
    setObjectName(u"TopluIndirimDialog"_s);
    setFixedWidth(400);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 16);
    kolon->setSpacing(12);

    // Header band: icon, title, subtitle and the total percentage.
    auto *bant = new QWidget;
    bant->setObjectName(u"baslikBandi"_s);
    Theme::setTint(bant, Theme::Role::accent, 0.1, 0.0);
    auto *bantSatir = new QHBoxLayout(bant);
    bantSatir->setContentsMargins(16, 14, 16, 14);
    bantSatir->addWidget(ikon(u"discount"_s, Theme::Role::accent, 28));
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(2);
    auto *baslik = new QLabel(u"TOPLU İNDİRİM"_s);
    baslik->setObjectName(u"baslik"_s);
    Theme::setType(baslik, Theme::Type::heading);
    Theme::setTextRole(baslik, Theme::Role::strongText);
    auto *alt = new QLabel(u"Tüm satırlara uygulanır"_s);
    Theme::setType(alt, Theme::Type::caption);
    Theme::setTextRole(alt, Theme::Role::muted);
    basliklar->addWidget(baslik);
    basliklar->addWidget(alt);
    bantSatir->addLayout(basliklar, 1);
    m_rozet = new QLabel;
    m_rozet->setObjectName(u"toplamRozeti"_s);
    Theme::setType(m_rozet, Theme::Type::label);
    Theme::setTextRole(m_rozet, Theme::Role::danger);
    m_rozet->setContentsMargins(8, 3, 8, 3);
    Theme::setTint(m_rozet, Theme::Role::danger, 0.1, 0.4);
    bantSatir->addWidget(m_rozet);
    kolon->addWidget(bant);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(16, 0, 16, 0);
    govde->setSpacing(10);
    kolon->addLayout(govde);

    auto *toplamSatiri = new QHBoxLayout;
    auto *toplamEtiket = new QLabel(u"Fiş Toplamı"_s);
    Theme::setTextRole(toplamEtiket, Theme::Role::muted);
    auto *toplam = new QLabel(Ortak::formatMoney(genelToplam) + u" ₺"_s);
    toplam->setObjectName(u"fisToplami"_s);
    Theme::setType(toplam, Theme::Type::bodyStrong);
    toplamSatiri->addWidget(toplamEtiket, 1);
    toplamSatiri->addWidget(toplam);
    govde->addLayout(toplamSatiri);

    // Builds one input row and stores its field under the index that ind1 to ind3, tutarIndirim
    // and hata read. It must not set a text: textChanged would run yenile before the labels and
    // the button it updates exist.
    auto girdi = [&](int index, const QString &icon, const QString &label, const QString &suffix) {
        auto *satir = new QHBoxLayout;
        satir->addWidget(ikon(icon, Theme::Role::accent, 20));
        auto *etiket = new QLabel(label);
        satir->addWidget(etiket, 1);
        auto *alan = new QLineEdit;
        alan->setObjectName(u"indirimAlani%1"_s.arg(index + 1));
        alan->setPlaceholderText(u"0"_s);
        alan->setAlignment(Qt::AlignCenter);
        alan->setFixedSize(120, 36);
        alan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        Theme::setFieldStyle(alan);
        connect(alan, &QLineEdit::textChanged, this, [this] { yenile(); });
        satir->addWidget(alan);
        auto *ek = new QLabel(suffix);
        ek->setFixedWidth(16);
        Theme::setTextRole(ek, Theme::Role::muted);
        satir->addWidget(ek);
        govde->addLayout(satir);
        m_alanlar[size_t(index)] = alan;
    };
    girdi(0, u"looks_one"_s, u"İndirim 1"_s, u"%"_s);
    girdi(1, u"looks_two"_s, u"İndirim 2"_s, u"%"_s);
    girdi(2, u"looks_3"_s, u"İndirim 3"_s, u"%"_s);

    auto *ayrac = new QHBoxLayout;
    ayrac->addWidget(cizgi(), 1);
    auto *veya = new QLabel(u"veya"_s);
    Theme::setType(veya, Theme::Type::caption);
    Theme::setTextRole(veya, Theme::Role::hint);
    ayrac->addWidget(veya);
    ayrac->addWidget(cizgi(), 1);
    govde->addLayout(ayrac);

    girdi(3, u"payments"_s, u"Tutarsal İndirim"_s, u"₺"_s);
    // Replaces the name "indirimAlani4" that the helper gave this field.
    m_alanlar[3]->setObjectName(u"tutarAlani"_s);

    auto altSatir = [&](const QString &name, Theme::Role role) {
        auto *l = new QLabel;
        l->setObjectName(name);
        l->setWordWrap(true);
        Theme::setType(l, Theme::Type::caption);
        Theme::setTextRole(l, role);
        govde->addWidget(l);
        return l;
    };
    // What keeps the dialog from applying, named by its field.
    m_uyari = altSatir(u"uyariSatiri"_s, Theme::Role::danger);
    m_bilgi = altSatir(u"bilgiSatiri"_s, Theme::Role::accent);

    auto *butonlar = new QHBoxLayout;
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::outlined);
    connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    m_uygula = new QPushButton(Theme::icon(u"check"_s, Theme::Role::onAccent, 18), u"Tüm Satırlara Uygula"_s);
    m_uygula->setObjectName(u"uygula"_s);
    Theme::setButtonStyle(m_uygula, Theme::Button::filled);
    connect(m_uygula, &QPushButton::clicked, this, [this] { uygula(); });
    // The dialog takes its height from its hint before the style sheet's padding: the buttons keep theirs.
    iptal->setMinimumHeight(40);
    m_uygula->setMinimumHeight(40);
    butonlar->addWidget(iptal, 1);
    butonlar->addWidget(m_uygula, 2);
    govde->addLayout(butonlar);

    // Sets the starting state: with empty fields the total is 0, so the badge, hint and warning
    // are hidden and the apply button is disabled.
    yenile();
}

// Without a Navigator it returns at once: no dialog is made and the action is not called.
QCoro::Task<void> TopluIndirimDialog::goster(double genelToplam, double rawGenelToplam, Uygula onUygula)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return;
    auto *route = new Route(Route::Kind::Dialog, new TopluIndirimDialog(genelToplam, rawGenelToplam, std::move(onUygula)));
    route->setTitle(u"TOPLU İNDİRİM"_s);
    route->setBarrierDismissible(true);
    co_await nav->pushAndWait(route);
}

// Giving 0 for a bad text lets the totals be computed while the user is still typing. The result
// cannot tell "abc" from an empty field, so hata parses the text itself.
double TopluIndirimDialog::oku(const QString &text)
{
    // A field that does not read keeps the dialog from applying (uygulanabilir).
    return Ortak::parseNumber(text).value_or(0.0);
}

// Finds the rate that brings the total after the first three down to genelToplam less the amount.
// With both totals 1000, a first rate of 10 and an amount of 150, r is 900 and the target 850, so
// the rate is about 5.56. With an amount of 50 the target of 950 lies above 900 already: the
// result is 0 and the first rate alone counts.
double TopluIndirimDialog::ind4Hesapla(double genelToplam, double rawGenelToplam, double ind1, double ind2,
                                       double ind3, double tutarIndirim)
{
    if (tutarIndirim <= 0)
        return 0;
    double r = rawGenelToplam;
    r -= r * ind1 / 100;
    r -= r * ind2 / 100;
    r -= r * ind3 / 100;
    // Keeps the division below from a zero or negative divisor, as when one of the rates is 100.
    if (r <= 0.009)
        return 0;
    const double p = (1 - (genelToplam - tutarIndirim) / r) * 100;
    if (p <= 0)
        return 0;
    // An amount larger than genelToplam makes the target negative and the rate more than 100; held
    // at 100, it takes the total to zero.
    return p > 100 ? 100 : p;
}

// Each rate applies to what the ones before it left: 10 and 20 take 100 to 90 and then 72, which
// gives 28, not 30.
double TopluIndirimDialog::toplamYuzde(double ind1, double ind2, double ind3, double ind4)
{
    double k = 100;
    for (double i : { ind1, ind2, ind3, ind4 })
        k -= k * i / 100;
    return 100 - k;
}

double TopluIndirimDialog::ind1() const { return oku(m_alanlar[0]->text()); }
double TopluIndirimDialog::ind2() const { return oku(m_alanlar[1]->text()); }
double TopluIndirimDialog::ind3() const { return oku(m_alanlar[2]->text()); }
double TopluIndirimDialog::tutarIndirim() const { return oku(m_alanlar[3]->text()); }

double TopluIndirimDialog::ind4() const
{
    return ind4Hesapla(m_genelToplam, m_rawGenelToplam, ind1(), ind2(), ind3(), tutarIndirim());
}

double TopluIndirimDialog::sonToplam() const
{
    // What applying gives: the undiscounted total under the four rates (the lines' own discounts go).
    double toplam = m_rawGenelToplam;
    for (double oran : { ind1(), ind2(), ind3(), ind4() })
        toplam *= 1 - oran / 100;
    // yenile calls this for unchecked input too: a typed rate of 150 would make the total
    // negative.
    return std::max(0.0, toplam);
}

// Goes through the fields in order and reports the first problem only, so a second one shows once
// the first is corrected.
QString TopluIndirimDialog::hata() const
{
    // In the order of m_alanlar: the same index picks the name and the field.
    static const QString adlar[] = { u"İndirim 1"_s, u"İndirim 2"_s, u"İndirim 3"_s, u"Tutarsal İndirim"_s };
    for (size_t i = 0; i < m_alanlar.size(); ++i) {
        const QString metin = m_alanlar[i]->text();
        // A blank field is no error, it counts as 0; only a text that fails to parse is reported.
        if (!metin.trimmed().isEmpty() && !Ortak::parseNumber(metin))
            return adlar[i] + u": sayı okunamadı."_s;
        const double deger = oku(metin);
        // The three rates share the document's own check. The amount is refused only below 0; one
        // above the total passes, and ind4Hesapla limits its rate.
        if (i < 3) {
            if (const QString h = Belge::indirimHatasi(adlar[i], deger); !h.isEmpty())
                return h;
        } else if (deger < 0) {
            return adlar[i] + u" eksi olamaz."_s;
        }
    }
    return {};
}

// With all fields blank or 0, hata is empty but there is nothing to apply, so the button stays
// disabled without a warning.
bool TopluIndirimDialog::uygulanabilir() const
{
    const double oranlar[] = { ind1(), ind2(), ind3() };
    const bool deger = std::any_of(std::begin(oranlar), std::end(oranlar), [](double o) { return o > 0; })
        || tutarIndirim() > 0;
    return hata().isEmpty() && deger;
}

// Must run after every change of a field, since uygula relies on the button's state set here
// instead of checking the input again.
void TopluIndirimDialog::yenile()
{
    const double toplam = toplamYuzde(ind1(), ind2(), ind3(), ind4());
    // Hidden at 0, and also while a negative rate makes the combined one negative.
    m_rozet->setVisible(toplam > 0);
    m_rozet->setText(u"-"_s + Ortak::formatPercent(toplam));
    // The hint explains only the conversion of an amount; rates alone show in the badge.
    const bool tutar = tutarIndirim() > 0;
    m_bilgi->setVisible(tutar);
    m_bilgi->setText(tutar ? u"≈ "_s + Ortak::formatPercent(ind4()) + u" indirime karşılık gelir → Yeni toplam: "_s
                + Ortak::formatMoney(sonToplam()) + u" ₺"_s
                           : QString());
    const QString h = hata();
    m_uyari->setVisible(!h.isEmpty());
    m_uyari->setText(h);
    m_uygula->setEnabled(uygulanabilir());
}

void TopluIndirimDialog::uygula()
{
    if (!m_uygula->isEnabled() || m_uygulandi)
        return;
    m_uygulandi = true; // a second press before the dialog has gone applies nothing more
    // Read before the action runs, so that all four come from the same input whatever the action
    // does to the dialog.
    const double a = ind1(), b = ind2(), c = ind3(), d = ind4();
    // The action may close or delete the dialog; the guarded pointer then turns null, and this is
    // not used again below.
    QPointer<TopluIndirimDialog> self(this);
    if (m_onUygula)
        m_onUygula(a, b, c, d);
    if (self)
        Navigator::popRouteOf(this);
}
