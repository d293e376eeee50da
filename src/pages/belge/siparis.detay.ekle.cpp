/*
 * Builds a page for editing one document line and returns the edited line to whoever opened it.
 * The widgets hold the input and m_detay holds the working line: a change in a number field runs
 * hesapla, which rebuilds m_detay from the fields and then has ozetiYaz refresh the totals. Fields
 * and summary labels are found by object name rather than kept as members, so the names given at
 * construction must match the keys used later. The plus and minus buttons and the price choice
 * only write into a field and go through the same recalculation. uygula checks the texts,
 * recalculates once more and closes the page with m_detay, which duzenle unpacks for its caller.
 */
#include "pages/belge/siparis.detay.ekle.h"

#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/services/api.h"
#include "library/services/openers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Tapping a field selects its whole text.
class TumunuSec : public QObject {
public:
    using QObject::QObject;

protected:
    // The selection waits for the next turn of the event loop because a mouse press gives focus
    // first and then places the cursor, which would clear a selection made here. The field is the
    // timer's context, so the call is dropped if the field is destroyed before it runs.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto *f = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, f, [f] { f->selectAll(); });
        }
        // The event is only observed; returning true would keep the field from receiving its
        // focus.
        return false;
    }
};

QLabel *baslik(const QString &text)
{
    auto *l = new QLabel(Ortak::buyukHarf(text));
    Theme::setType(l, Theme::Type::label);
    Theme::setTextRole(l, Theme::Role::muted);
    return l;
}

QString paraTl(double v)
{
    return Ortak::formatMoney(v) + u" ₺"_s;
}

} // namespace

// The title reads detay before it is moved into m_detay; this order holds because the base class
// is initialised ahead of the members. The number fields, the two text fields and the summary
// labels must all exist before hesapla can run, since it uses them without a null check.
SiparisDetayEkle::SiparisDetayEkle(TblSiparisDetay detay, QString fiyatYetkiKey, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                       .title = detay.stokAdi.value_or(QString()).isEmpty() ? u"Ürün Detayı"_s : *detay.stokAdi } },
          parent)
    , m_detay(std::move(detay))
    , m_fiyatYetkiKey(std::move(fiyatYetkiKey))
{
    setObjectName(u"SiparisDetayEkle"_s);
    // An empty key means the price is under no permission and stays editable.
    m_fiyatYetkiAcik = m_fiyatYetkiKey.isEmpty() || Yetki::var(m_fiyatYetkiKey);
    m_iskonto1Acik = !Yetki::kapali(u"Iskonto1Uygulayabilsin"_s);
    m_iskonto2Acik = !Yetki::kapali(u"Iskonto2Uygulayabilsin"_s);
    m_iskonto3Acik = !Yetki::kapali(u"Iskonto3Uygulayabilsin"_s);

    const QString kod = m_detay.stokKodu.value_or(QString());
    if (!kod.isEmpty()) {
        auto *kodLabel = new QLabel(kod);
        kodLabel->setObjectName(u"stokKodu"_s);
        Theme::setType(kodLabel, Theme::Type::caption);
        Theme::setTextRole(kodLabel, Theme::Role::onAccent);
        addBarRow(kodLabel);
    }

    QVBoxLayout *col = column();
    col->addWidget(baslik(u"Miktar & Fiyat"_s));
    auto *row = new QHBoxLayout;
    auto *eksi = new QToolButton;
    eksi->setObjectName(u"eksi"_s);
    eksi->setText(u"−"_s);
    auto *arti = new QToolButton;
    arti->setObjectName(u"arti"_s);
    arti->setText(u"+"_s);
    auto *adimlar = new QWidget;
    auto *adimSatiri = new QHBoxLayout(adimlar);
    adimSatiri->setContentsMargins(0, 0, 0, 0);
    adimSatiri->addWidget(eksi);
    adimSatiri->addWidget(arti);
    connect(eksi, &QToolButton::clicked, this, &SiparisDetayEkle::azalt);
    connect(arti, &QToolButton::clicked, this, &SiparisDetayEkle::arttir);
    row->addWidget(kart(u"Miktar"_s, sayiAlani(u"miktar"_s, Ortak::formatInput(m_detay.miktar), true), adimlar));
    // Stays null when the price is locked; the card then has no trailing button, so fiyatSec
    // cannot be reached from the page.
    QToolButton *fiyatButonu = nullptr;
    if (m_fiyatYetkiAcik) {
        fiyatButonu = new QToolButton;
        fiyatButonu->setObjectName(u"fiyatButonu"_s);
        fiyatButonu->setIcon(Theme::icon(u"sell"_s, Theme::Role::accent, 20));
        fiyatButonu->setToolTip(u"Fiyatlar"_s);
        connect(fiyatButonu, &QToolButton::clicked, this, [this] { fiyatSec(); });
    }
    row->addWidget(
        kart(u"Birim Fiyat (₺)"_s, sayiAlani(u"birimFiyat"_s, fiyatMetni(m_detay.birimFiyat), m_fiyatYetkiAcik), fiyatButonu));
    col->addLayout(row);
    col->addWidget(kart(u"KDV Oranı (%)"_s, sayiAlani(u"kdvOrani"_s, kdvMetni(m_detay.kdvOrani), true)));

    col->addWidget(baslik(u"İndirimler (%)"_s));
    auto *indirimler = new QHBoxLayout;
    indirimler->addWidget(kart(u"İndirim 1"_s, sayiAlani(u"indirim1"_s, Ortak::formatInput(m_detay.indirim1), m_iskonto1Acik)));
    indirimler->addWidget(kart(u"İndirim 2"_s, sayiAlani(u"indirim2"_s, Ortak::formatInput(m_detay.indirim2), m_iskonto2Acik)));
    indirimler->addWidget(kart(u"İndirim 3"_s, sayiAlani(u"indirim3"_s, Ortak::formatInput(m_detay.indirim3), m_iskonto3Acik)));
    col->addLayout(indirimler);

    col->addWidget(baslik(u"Diğer"_s));
    // These two fields are not connected to hesapla, as their text does not affect the totals.
    // What is typed here enters m_detay with the next recalculation, at the latest the one in
    // uygula.
    auto metinAlani = [](const QString &key, const QString &text) {
        auto *f = new QLineEdit(text);
        f->setObjectName(key);
        f->installEventFilter(new TumunuSec(f));
        return f;
    };
    col->addWidget(kart(u"Satır Açıklaması"_s, metinAlani(u"satirAciklamasi"_s, m_detay.satirAciklamasi.value_or(QString()))));
    col->addWidget(kart(u"Özel Kod"_s, metinAlani(u"ozelKod"_s, m_detay.ozelKod.value_or(QString()))));

    // The summary.
    auto *ozetKart = new QWidget;
    ozetKart->setAttribute(Qt::WA_StyledBackground);
    Theme::setCard(ozetKart);
    auto *ozetSatirlari = new QVBoxLayout(ozetKart);
    auto ozetSatiri = [&](const QString &caption, const QString &name, bool buyuk) {
        auto *w = new QWidget;
        // The row gets its own name, such as "ozetIndirimSatiri", so that ozetiYaz can hide
        // caption and value together.
        w->setObjectName(name + u"Satiri"_s);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *c = new QLabel(caption);
        auto *v = new QLabel;
        v->setObjectName(name);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (buyuk) {
            Theme::setType(c, Theme::Type::heading);
            Theme::setType(v, Theme::Type::heading);
            Theme::setTextRole(v, Theme::Role::accent);
        }
        if (name == u"ozetIndirim"_s) {
            Theme::setTextRole(c, Theme::Role::danger);
            Theme::setTextRole(v, Theme::Role::danger);
        }
        h->addWidget(c);
        h->addWidget(v, 1);
        ozetSatirlari->addWidget(w);
    };
    ozetSatiri(u"Brüt Toplam"_s, u"ozetBrut"_s, false);
    ozetSatiri(u"İndirim"_s, u"ozetIndirim"_s, false);
    ozetSatiri(u"Ara Toplam"_s, u"ozetAra"_s, false);
    ozetSatiri(u"KDV"_s, u"ozetKdv"_s, false);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    ozetSatirlari->addWidget(cizgi);
    ozetSatiri(u"Genel Toplam"_s, u"ozetGenel"_s, true);
    col->addWidget(ozetKart);

    floatingButton(u"uygulaButonu"_s, u"check"_s, u"Uygula"_s, [this] { uygula(); });
    // Fills the labels for the first time, so it must come after all rows are built. No
    // recalculation happens here: net and VAT are those the line came with, until a field changes.
    ozetiYaz();
}

// The type of the result tells an applied line from other ways of closing: only a variant holding
// a TblSiparisDetay, as uygula passes it, becomes a line. An empty variant or another type gives
// nullopt, and the caller keeps its own line.
QCoro::Task<std::optional<TblSiparisDetay>> SiparisDetayEkle::duzenle(TblSiparisDetay detay, QString fiyatYetkiKey)
{
    auto *page = new SiparisDetayEkle(std::move(detay), std::move(fiyatYetkiKey));
    const QVariant result = co_await NuvDialogs::showPageInModal(page);
    if (result.metaType() == QMetaType::fromType<TblSiparisDetay>())
        co_return result.value<TblSiparisDetay>();
    co_return std::nullopt;
}

QString SiparisDetayEkle::fiyatMetni(double value)
{
    return Ortak::formatInputPadded(value, 2);
}

QString SiparisDetayEkle::kdvMetni(double value)
{
    return Ortak::formatInput(value);
}

// Keeps blank and unreadable apart: blank or only spaces is a valid 0, while nullopt lets uygula
// refuse the text and oku choose a fallback.
std::optional<double> SiparisDetayEkle::sayiOku(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return Ortak::parseNumber(text);
}

// Searches the page's children at each call and gives null for an unknown key. oku copes with
// null; the other callers rely on the key being one of the constructor's names.
QLineEdit *SiparisDetayEkle::alan(const QString &key) const
{
    return findChild<QLineEdit *>(key);
}

QLabel *SiparisDetayEkle::ozet(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// The text goes in through the constructor, before textChanged is connected, so building the page
// does not start hesapla while later fields are still missing. A locked field is still read by
// hesapla, so its text has to carry the full value or the line would change without an edit.
QLineEdit *SiparisDetayEkle::sayiAlani(const QString &key, const QString &text, bool enabled)
{
    auto *f = new QLineEdit(text);
    f->setObjectName(key);
    f->setReadOnly(!enabled);
    f->setEnabled(enabled);
    f->installEventFilter(new TumunuSec(f));
    connect(f, &QLineEdit::textChanged, this, &SiparisDetayEkle::hesapla);
    return f;
}

QWidget *SiparisDetayEkle::kart(const QString &caption, QWidget *field, QWidget *trailing)
{
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::setCard(card, Theme::radius);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(12, 8, 12, 8);
    auto *c = new QLabel(caption);
    Theme::setType(c, Theme::Type::caption);
    Theme::setTextRole(c, Theme::Role::muted);
    v->addWidget(c);
    auto *h = new QHBoxLayout;
    h->addWidget(field, 1);
    if (trailing)
        h->addWidget(trailing);
    v->addLayout(h);
    return card;
}

// Falls back to 0 so that the summary can follow half-typed input. This makes an unreadable text
// look like a real 0, which is why uygula checks the texts themselves first.
double SiparisDetayEkle::oku(const QString &key) const
{
    const QLineEdit *f = alan(key);
    return f ? sayiOku(f->text()).value_or(0.0) : 0.0;
}

// Copies the fields over the working line and lets Belge::satirHesapla derive the amounts. m_detay
// has to be replaced before the summary is written, because ozetiYaz takes net and VAT from it.
void SiparisDetayEkle::hesapla()
{
    m_detay = Belge::satirHesapla(m_detay.copyWith({ .ozelKod = alan(u"ozelKod"_s)->text(),
        .miktar = oku(u"miktar"_s),
        .birimFiyat = oku(u"birimFiyat"_s),
        .indirim1 = oku(u"indirim1"_s),
        .indirim2 = oku(u"indirim2"_s),
        .indirim3 = oku(u"indirim3"_s),
        .kdvOrani = oku(u"kdvOrani"_s),
        .satirAciklamasi = alan(u"satirAciklamasi"_s)->text() }));
    ozetiYaz();
}

// The discount is what remains between gross and subtotal, not a sum of the three percentages.
// With 2 × 100, a net total of 216 and VAT of 36, gross is 200, the subtotal 216 - 36 = 180 and
// the discount 20.
void SiparisDetayEkle::ozetiYaz()
{
    const double brut = oku(u"miktar"_s) * oku(u"birimFiyat"_s);
    const double ara = m_detay.netToplam - m_detay.kdvTutari;
    const double indirim = brut - ara;
    ozet(u"ozetBrut"_s)->setText(paraTl(brut));
    ozet(u"ozetIndirim"_s)->setText(paraTl(indirim));
    // Without a discount the row disappears; a negative remainder hides it too.
    findChild<QWidget *>(u"ozetIndirimSatiri"_s)->setVisible(indirim > 0);
    ozet(u"ozetAra"_s)->setText(paraTl(ara));
    ozet(u"ozetKdv"_s)->setText(paraTl(m_detay.kdvTutari));
    ozet(u"ozetGenel"_s)->setText(paraTl(m_detay.netToplam));
}

// Steps to a whole number, halves rounded up: 2 gives 3, 2.25 gives 3 and 2.5 gives 4. A blank or
// unreadable quantity counts as 0 and becomes 1.
void SiparisDetayEkle::arttir()
{
    const double q = sayiOku(alan(u"miktar"_s)->text()).value_or(0.0) + 1;
    alan(u"miktar"_s)->setText(Ortak::formatInput(std::floor(q + 0.5), 0));
    // setText already triggers hesapla when the text changes; this call covers a text that stays
    // the same, for which no signal is sent.
    hesapla();
}

// Rounds like arttir, so 3 gives 2 and 2.5 also gives 2. At 1 or less nothing happens, and an
// unreadable text is read as 1 so that it is left as typed.
void SiparisDetayEkle::azalt()
{
    const double q = sayiOku(alan(u"miktar"_s)->text()).value_or(1.0);
    if (q <= 1)
        return;
    alan(u"miktar"_s)->setText(Ortak::formatInput(std::floor(q - 1 + 0.5), 0));
    hesapla();
}

// The page may be closed while the price list is open, so self is checked before a member is
// touched again. Closing the list without a choice leaves the price as it was; a chosen row
// without a readable "fiyat" sets it to 0.
QCoro::Task<void> SiparisDetayEkle::fiyatSec()
{
    QPointer<SiparisDetayEkle> self(this);
    JsonObject kart;
    kart["stokId"] = m_detay.stokId ? Json(*m_detay.stokId) : Json(nullptr);
    kart["kod"] = json::fromQString(m_detay.stokKodu.value_or(QString()));
    kart["aciklama"] = json::fromQString(m_detay.stokAdi.value_or(QString()));
    auto secim = Openers::fiyatSec(Json(std::move(kart)));
    const std::optional<Json> row = co_await std::move(secim);
    if (!self || !row)
        co_return;
    alan(u"birimFiyat"_s)->setText(Ortak::formatInput(Api::number(*row, "fiyat").value_or(0.0)));
    hesapla();
}

// The checks run in a fixed order: readability first, because oku would turn an unreadable
// discount into 0 and let it pass the range check. Either refusal puts the focus on the field
// concerned and leaves the page open.
void SiparisDetayEkle::uygula()
{
    if (m_uygulaniyor)
        return;
    // A number that cannot be read is refused, never applied as 0.
    for (const QString &key : { u"miktar"_s, u"birimFiyat"_s, u"kdvOrani"_s, u"indirim1"_s, u"indirim2"_s, u"indirim3"_s }) {
        if (!sayiOku(alan(key)->text())) {
            alan(key)->setFocus();
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sayı okunamadı: "_s + alan(key)->text(), NuvDialogs::orange);
            return;
        }
    }
    // A discount means 0 to 100 %: "150" (a slip for 15) or "12.500" would make the line negative.
    const std::pair<QString, QString> indirimler[]
        = { { u"indirim1"_s, u"İndirim 1"_s }, { u"indirim2"_s, u"İndirim 2"_s }, { u"indirim3"_s, u"İndirim 3"_s } };
    for (const auto &[key, ad] : indirimler) {
        const QString hata = Belge::indirimHatasi(ad, oku(key));
        if (!hata.isEmpty()) {
            alan(key)->setFocus();
            NuvDialogs::showSnackBar(u"Uyarı"_s, hata, NuvDialogs::orange);
            return;
        }
    }
    // Set only after the checks, so a refused attempt can be repeated. From here on a second tap
    // is ignored, since the page stays alive until the timer below fires.
    m_uygulaniyor = true;
    // Brings the line note and special code into m_detay, which may have changed since the last
    // number edit.
    hesapla();
    QPointer<SiparisDetayEkle> self(this);
    // Closing waits for the next turn of the event loop, so the button's click handler has
    // returned before the page goes away.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->closePage(QVariant::fromValue(self->m_detay));
    });
}
