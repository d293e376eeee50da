/*
 * Edits one order line on a page of its own and returns the outcome as a value. ac opens the page
 * and waits for it; the constructor fills the fields from a copy of the line, turning net prices
 * into prices with VAT. kaydet reads the typed texts, refuses what it cannot parse, turns the
 * amounts back to net and closes the page with the result. The discount has one field for two
 * meanings, and m_oranMi says whether its number is a rate or an amount.
 */
#include "pages/moduller/cafe.restorant/satis/satir.duzenle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/typed.number.validator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Made without a parent; the layout that receives the field gives it one. The input hint affects
// on-screen keyboards and checks nothing, so kaydet still has to parse the text.
QLineEdit *sayiAlani(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    guardNumberInput(e, {});
    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    Theme::setFieldStyle(e);
    return e;
}

QLabel *baslik(const QString &text, Theme::Type type)
{
    auto *l = new QLabel(text);
    Theme::setType(l, type);
    return l;
}

// Tapping a field selects its whole text.
class TumunuSec : public QObject {
public:
    using QObject::QObject;
    // The selection waits for the next turn of the event loop because the mouse press that brings
    // the focus goes on to place the cursor, which would undo it. Passing the field as context
    // drops the call if the field is destroyed first. Returning false lets the field handle the
    // focus as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *e = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, e, [e] { e->selectAll(); });
        return false;
    }
};

} // namespace

// The base class is initialised before m_satir, so the title can still read the stock name from
// satir; after the move the body must use m_satir. The discount right is read once here and holds
// for as long as the page is open.
SatirDuzenle::SatirDuzenle(TblCrSiparisDetay satir, QWidget *parent)
    : PageScaffold({ .bar = { ScaffoldBar::Style::surface, satir.stokAdi.value_or(u"Ürün Detayı"_s), ScaffoldBar::Leading::close } }, parent)
    , m_satir(std::move(satir))
    , m_indirimYetkisi(Static::islemYetkisiVar(u"CafeIndirimYapabilsin"_s))
{
    setObjectName(u"SatirDuzenle"_s);
    if (const QString kod = m_satir.stokKodu.value_or(QString()); !kod.isEmpty()) {
        auto *k = baslik(kod, Theme::Type::caption);
        k->setObjectName(u"stokKodu"_s);
        k->setAlignment(Qt::AlignCenter);
        Theme::setTextRole(k, Theme::Role::muted);
        addBarRow(k);
    }
    auto *secici = new TumunuSec(this);

    column()->addWidget(baslik(u"Birim Fiyat (KDV Dahil ₺)"_s, Theme::Type::label));
    m_fiyat = sayiAlani(u"fiyat"_s);
    // Stored without VAT, shown with it: at a factor of 1.2 a stored 100 appears as 120.
    m_fiyat->setText(metin(m_satir.birimFiyat.value_or(0) * kdvCarpan()));
    m_fiyat->installEventFilter(secici);
    column()->addWidget(m_fiyat);

    // Without the discount right the section is not shown and the line keeps its discount.
    m_iskonto = new QWidget;
    m_iskonto->setObjectName(u"iskonto"_s);
    auto *iv = new QVBoxLayout(m_iskonto);
    iv->setContentsMargins(0, 8, 0, 0);
    iv->addWidget(baslik(u"İskonto"_s, Theme::Type::section));
    m_indirimEtiketi = baslik(QString(), Theme::Type::label);
    iv->addWidget(m_indirimEtiketi);
    auto *ih = new QHBoxLayout;
    m_indirim = sayiAlani(u"indirim"_s);
    m_indirim->installEventFilter(secici);
    ih->addWidget(m_indirim, 1);
    m_oranCipi = new QPushButton(u"%"_s);
    m_oranCipi->setObjectName(u"oranModu"_s);
    m_tutarCipi = new QPushButton(u"₺"_s);
    m_tutarCipi->setObjectName(u"tutarModu"_s);
    for (QPushButton *c : { m_oranCipi, m_tutarCipi }) {
        c->setCheckable(true);
        Theme::setButtonStyle(c, Theme::Button::chip);
        ih->addWidget(c);
    }
    connect(m_oranCipi, &QPushButton::clicked, this, [this] { setOranMi(true); });
    connect(m_tutarCipi, &QPushButton::clicked, this, [this] { setOranMi(false); });
    iv->addLayout(ih);
    m_iskonto->setVisible(m_indirimYetkisi);
    column()->addWidget(m_iskonto);

    const double oran = m_satir.indirimOrani.value_or(0);
    const double tutar = m_satir.indirimTutari.value_or(0);
    // A positive rate wins over an amount; amount mode needs a positive amount and no rate, and
    // with neither the page starts in rate mode. The member is set directly, since setOranMi would
    // leave the mode to be decided by a click and empties the field on a change.
    m_oranMi = oran > 0 || !(tutar > 0);
    // A rate is shown as stored, while an amount gets VAT added and is rounded to cents. With no
    // discount the field stays empty, which kaydet reads as 0.
    const double indirim = m_oranMi ? oran : std::round(tutar * kdvCarpan() * 100) / 100;
    m_indirim->setText(indirim > 0 ? metin(indirim) : QString());
    cizIndirim();

    auto *diger = baslik(u"Diğer"_s, Theme::Type::section);
    column()->addSpacing(8);
    column()->addWidget(diger);
    column()->addWidget(baslik(u"Açıklama"_s, Theme::Type::label));
    m_aciklama = new QLineEdit(m_satir.aciklamalar.value_or(QString()));
    m_aciklama->setObjectName(u"aciklama"_s);
    Theme::setFieldStyle(m_aciklama);
    m_aciklama->installEventFilter(secici);
    column()->addWidget(m_aciklama);

    m_tasi = new QPushButton(Theme::icon(u"swap_horiz"_s, Theme::Role::brown, 18), u"Başka Masaya Taşı"_s);
    m_tasi->setObjectName(u"baskaMasayaTasi"_s);
    Theme::setButtonStyle(m_tasi, Theme::Button::outlined);
    m_tasi->setVisible(m_satir.tasinabilir());
    // Returns the request alone: the typed fields are not read and the rest of the result keeps
    // its defaults, including a price of 0. A caller must look at tasimaIstegi before using the
    // other values.
    connect(m_tasi, &QPushButton::clicked, this, [this] { closePage(QVariant::fromValue(SatirDuzenleSonuc { .tasimaIstegi = true })); });
    column()->addSpacing(12);
    column()->addWidget(m_tasi);
    column()->addStretch();

    m_uygula = floatingButton(u"uygula"_s, u"check"_s, u"Uygula"_s, [this] { kaydet(); });
}

// Closing without applying yields a value that is not a SatirDuzenleSonuc, and that becomes
// nullopt.
QCoro::Task<std::optional<SatirDuzenleSonuc>> SatirDuzenle::ac(TblCrSiparisDetay satir)
{
    auto t = NuvDialogs::showPageInModal(new SatirDuzenle(std::move(satir)), ModalSizeType::small);
    const QVariant sonuc = co_await std::move(t);
    if (!sonuc.canConvert<SatirDuzenleSonuc>())
        co_return std::nullopt;
    co_return sonuc.value<SatirDuzenleSonuc>();
}

std::optional<double> SatirDuzenle::oku(const QString &text)
{
    return Ortak::parseNumber(text);
}

// Rounds to cents first, then cuts a ",00" ending: 12,00 becomes 12, while 12,50 keeps both
// decimals.
QString SatirDuzenle::metin(double value)
{
    QString t = Ortak::formatInput(std::round(value * 100) / 100, 2);
    if (t.endsWith(u",00"_s))
        t.chop(3);
    return t;
}

// Factor between net and gross prices. A line without a VAT rate gives 1, so its prices pass
// unchanged in both directions.
double SatirDuzenle::kdvCarpan() const
{
    return 1 + m_satir.kdvOrani.value_or(0) / 100;
}

void SatirDuzenle::setOranMi(bool oran)
{
    // A typed number loses its meaning when the mode changes, as 10 percent is not 10 lira, so the
    // field is emptied.
    if (oran != m_oranMi) {
        m_oranMi = oran;
        m_indirim->clear();
    }
    // Also needed when the mode stays the same: clicking the active chip has just unchecked it,
    // because it is checkable, and this checks it again.
    cizIndirim();
}

void SatirDuzenle::cizIndirim()
{
    m_indirimEtiketi->setText(m_oranMi ? u"İskonto Oranı (%)"_s : u"İskonto Tutarı (KDV Dahil ₺)"_s);
    m_oranCipi->setChecked(m_oranMi);
    m_tutarCipi->setChecked(!m_oranMi);
}

void SatirDuzenle::kaydet()
{
    // A number that cannot be read is refused, never taken as 0; an empty discount is none.
    const std::optional<double> fiyat = oku(m_fiyat->text());
    if (!fiyat) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Birim fiyat okunamadı."_s);
        return;
    }
    const QString indirimMetni = m_indirim->text().trimmed();
    const std::optional<double> indirim = indirimMetni.isEmpty() ? std::optional(0.0) : oku(indirimMetni);
    // Without the right the field is hidden and its text is not used, so it must not block saving.
    if (m_indirimYetkisi && !indirim) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"İskonto okunamadı."_s);
        return;
    }
    SatirDuzenleSonuc s;
    // From here on prices are net: 120 typed at a factor of 1.2 is returned as 100.
    s.birimFiyat = *fiyat / kdvCarpan();
    if (!m_indirimYetkisi) {
        // Rate and amount are both handed back as they came, whereas the branches below fill just
        // one and leave the other at 0.
        s.indirimOrani = m_satir.indirimOrani.value_or(0);
        s.indirimTutari = m_satir.indirimTutari.value_or(0);
    } else if (m_oranMi) {
        // Kept between 0 and 100, so 120 becomes 100.
        s.indirimOrani = qBound(0.0, *indirim, 100.0);
    } else {
        // The amount applies to the whole line, so its upper limit is quantity times the typed
        // gross price: 2 × 60 = 120, and a typed 150 is cut to 120, or 100 net at a factor of 1.2.
        // A missing quantity counts as 1.
        const double taban = m_satir.miktar.value_or(1) * *fiyat;
        s.indirimTutari = qMin(*indirim, taban) / kdvCarpan();
    }
    const QString not_ = m_aciklama->text().trimmed();
    // A blank description is returned as no value rather than as an empty text.
    if (!not_.isEmpty())
        s.aciklama = not_;
    closePage(QVariant::fromValue(s));
}
