/*
 * Splits a receipt total into cash and card rows and hands them to the caller awaiting goster().
 * The row fields are the only store of the amounts: the sums, checks and result read their text
 * again on each call, so nothing has to be kept in step. A change to a field runs yenile() through
 * textChanged; a change to the set of rows or to a type needs an explicit yenile() afterwards.
 * Confirming pops the route with the list as its result, which goster() unpacks after its
 * co_await.
 */
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/drag.scrolling.h"
#include "library/components/tema.etiketi.h"

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/page/theme.h"
#include "library/components/typed.number.validator.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Makes a flat icon button for a row. It takes no focus, so a click on it leaves the cursor in the
// amount field being edited.
QToolButton *parcaliDugme(const QString &name, const QString &icon, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Theme::icon(icon, Theme::Role::muted, 20));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ParcaliOdemeDialog::ParcaliOdemeDialog(double toplam, QWidget *parent)
    : QWidget(parent)
    , m_toplam(toplam)
{
    setObjectName(u"ParcaliOdemeDialog"_s);
    setMaximumSize(460, 720);
    setMinimumWidth(420);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(16, 14, 16, 14);
    kolon->setSpacing(10);

    auto *bas = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"call_split"_s, Theme::Role::accent, 24).pixmap(24, 24));
    bas->addWidget(ikon);
    bas->addWidget(temaEtiketi(u"Parçalı Ödeme"_s, Theme::Type::heading, Theme::Role::strongText), 1);
    m_rozet = temaEtiketi({}, Theme::Type::label, Theme::Role::accent, u"parcaRozeti"_s);
    m_rozet->setContentsMargins(8, 2, 8, 2);
    Theme::setTint(m_rozet, Theme::Role::accent, 0.1, 0.3);
    bas->addWidget(m_rozet);
    kolon->addLayout(bas);

    auto *toplamSatiri = new QHBoxLayout;
    toplamSatiri->addWidget(temaEtiketi(u"Fiş Toplamı"_s, Theme::Type::body, Theme::Role::muted));
    toplamSatiri->addStretch();
    toplamSatiri->addWidget(
        temaEtiketi(Ortak::formatMoney(toplam) + u" ₺"_s, Theme::Type::heading, Theme::Role::strongText, u"fisToplami"_s));
    kolon->addLayout(toplamSatiri);

    auto *hizli = new QHBoxLayout;
    m_nakitEkle = new QPushButton(Theme::icon(u"payments"_s, Theme::Role::accent, 18), u"Nakit Ekle"_s);
    m_kartEkle = new QPushButton(Theme::icon(u"credit_card"_s, Theme::Role::accent, 18), u"Kart Ekle"_s);
    m_kartiBol = new QPushButton(Theme::icon(u"call_split"_s, Theme::Role::accent, 18), u"Kartı Böl"_s);
    for (QPushButton *b : { m_nakitEkle, m_kartEkle, m_kartiBol }) {
        Theme::setButtonStyle(b, Theme::Button::outlined);
        hizli->addWidget(b, 1);
    }
    connect(m_nakitEkle, &QPushButton::clicked, this, [this] { satirEkle(OdemeTipi::nakit); });
    connect(m_kartEkle, &QPushButton::clicked, this, [this] { satirEkle(OdemeTipi::kredi); });
    connect(m_kartiBol, &QPushButton::clicked, this, [this] { kartaBol(); });
    kolon->addLayout(hizli);

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    Theme::setClearScroll(kaydirma);
    DragScrolling::enable(kaydirma, DragScrolling::Mode::form);
    auto *icerik = new QWidget;
    m_satirDuzeni = new QVBoxLayout(icerik);
    m_satirDuzeni->setContentsMargins(0, 0, 0, 0);
    m_satirDuzeni->setSpacing(6);
    // This stretch has to stay the last item of the layout: it pushes the rows to the top, and
    // satirKur() inserts each new row just before it.
    m_satirDuzeni->addStretch();
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);

    m_uyari = temaEtiketi(u"Kart toplamı fiş tutarını aşamaz. Para üstü yalnızca nakitten verilir."_s, Theme::Type::caption,
        Theme::Role::danger, u"kartAsimiUyarisi"_s);
    m_uyari->setWordWrap(true);
    kolon->addWidget(m_uyari);

    auto *durum = new QWidget;
    durum->setObjectName(u"durumKutusu"_s);
    Theme::setTint(durum, Theme::Role::accent, 0.05, 0.2);
    auto *dh = new QHBoxLayout(durum);
    auto *dv = new QVBoxLayout;
    m_durum = temaEtiketi({}, Theme::Type::bodyStrong, Theme::Role::orange, u"durumEtiketi"_s);
    m_durumAlt = temaEtiketi({}, Theme::Type::caption, Theme::Role::muted, u"durumAlt"_s);
    dv->addWidget(m_durum);
    dv->addWidget(m_durumAlt);
    dh->addLayout(dv, 1);
    m_durumTutar = temaEtiketi({}, Theme::Type::heading, Theme::Role::strongText, u"durumTutar"_s);
    dh->addWidget(m_durumTutar);
    kolon->addWidget(durum);

    auto *alt = new QHBoxLayout;
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::outlined);
    connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    m_tahsil = new QPushButton(Theme::icon(u"check"_s, Theme::Role::onAccent, 18), u"Tahsil Et"_s);
    m_tahsil->setObjectName(u"tahsilEt"_s);
    Theme::setButtonStyle(m_tahsil, Theme::Button::filled);
    connect(m_tahsil, &QPushButton::clicked, this, [this] { onayla(); });
    alt->addWidget(iptal, 1);
    alt->addWidget(m_tahsil, 2);
    kolon->addLayout(alt);

    // Comes after all labels and buttons exist, because yenile() writes to them. The dialog opens
    // with one cash row holding the whole total, so a cash payment can be confirmed at once. For a
    // total of 0, yaz() gives an empty field and "Tahsil Et" starts disabled.
    satirKur(OdemeTipi::nakit, yaz(toplam));
    yenile();
}

// Builds the dialog, pushes it as a route and suspends until that route is popped. The result is
// std::nullopt when there is no navigator or when the route answers with anything other than a
// list of parts, as after "İptal".
QCoro::Task<std::optional<QList<OdemeParcasi>>> ParcaliOdemeDialog::goster(double toplam)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *route = new Route(Route::Kind::Dialog, new ParcaliOdemeDialog(toplam));
    route->setTitle(u"Parçalı Ödeme"_s);
    route->setBarrierDismissible(false);
    const QVariant sonuc = co_await nav->pushAndWait(route);
    if (!sonuc.canConvert<QList<OdemeParcasi>>())
        co_return std::nullopt;
    co_return sonuc.value<QList<OdemeParcasi>>();
}

double ParcaliOdemeDialog::oku(const QString &text)
{
    // A row that does not read counts for nothing, and keeps the dialog from confirming (tahsilEdilebilir).
    return Ortak::parseNumber(text).value_or(0.0);
}

QString ParcaliOdemeDialog::yaz(double tutar)
{
    return tutar > 0 ? Ortak::formatInput(tutar, 2) : QString();
}

double ParcaliOdemeDialog::girilenToplam() const
{
    double t = 0;
    for (const Satir &s : m_satirlar)
        t += oku(s.alan->text());
    return t;
}

double ParcaliOdemeDialog::nakitToplam() const
{
    double t = 0;
    for (const Satir &s : m_satirlar)
        t += s.tip == OdemeTipi::nakit ? oku(s.alan->text()) : 0.0;
    return t;
}

double ParcaliOdemeDialog::kartToplam() const
{
    double t = 0;
    for (const Satir &s : m_satirlar)
        t += s.tip == OdemeTipi::kredi ? oku(s.alan->text()) : 0.0;
    return t;
}

// Three conditions must hold: the cards stay within the total, the rows together cover it, and
// each row has at least one kuruş. For a total of 100,00, card 60,00 with cash 50,00 passes and
// leaves 10,00 change, while card 110,00 fails. The amounts are compared through kurus(), so tiny
// differences left by summing doubles do not decide the outcome.
bool ParcaliOdemeDialog::tahsilEdilebilir() const
{
    if (kartAsimi() || kurus(girilenToplam()) < kurus(m_toplam))
        return false;
    for (const Satir &s : m_satirlar)
        if (kurus(oku(s.alan->text())) <= 0)
            return false;
    return true;
}

// Cash is returned as entered, change included: 50,00 given where 40,00 was due comes back as
// 50,00. The caller has to work out the change from the total.
QList<OdemeParcasi> ParcaliOdemeDialog::parcalar() const
{
    QList<OdemeParcasi> out;
    for (const Satir &s : m_satirlar)
        if (const double t = oku(s.alan->text()); kurus(t) > 0)
            out.append(OdemeParcasi { s.tip, t });
    return out;
}

// Builds the widgets of one row and appends it to m_satirlar. It neither checks the limit of
// kAzamiParca nor refreshes the dialog, so callers do the first before it and call yenile() after
// it. Number, type text and type icon stay blank until that call.
void ParcaliOdemeDialog::satirKur(OdemeTipi tip, const QString &text)
{
    Satir s;
    s.tip = tip;
    s.kutu = new QWidget;
    s.kutu->setObjectName(u"parcaSatiri"_s);
    Theme::setCard(s.kutu, Theme::radius);
    auto *h = new QHBoxLayout(s.kutu);
    h->setContentsMargins(8, 4, 4, 4);
    s.numara = temaEtiketi({}, Theme::Type::label, Theme::Role::muted, u"numara"_s);
    s.numara->setFixedWidth(18);
    h->addWidget(s.numara);
    s.tipButonu = new QToolButton;
    s.tipButonu->setObjectName(u"tipCipi"_s);
    s.tipButonu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    s.tipButonu->setFocusPolicy(Qt::NoFocus);
    s.tipButonu->setFixedWidth(86);
    Theme::setButtonStyle(s.tipButonu, Theme::Button::chip);
    h->addWidget(s.tipButonu);
    s.alan = new QLineEdit(text);
    s.alan->setObjectName(u"tutarAlani"_s);
    s.alan->setPlaceholderText(u"0,00"_s);
    s.alan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    guardNumberInput(s.alan, {});
    s.alan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    Theme::setRoundedField(s.alan);
    h->addWidget(s.alan, 1);
    h->addWidget(temaEtiketi(u"₺"_s, Theme::Type::body, Theme::Role::muted));
    s.kalanButonu = parcaliDugme(u"kalaniYaz"_s, u"south_west"_s, u"Kalanı bu satıra yaz"_s);
    s.silButonu = parcaliDugme(u"satiriSil"_s, u"delete_outline"_s, u"Satırı sil"_s);
    h->addWidget(s.kalanButonu);
    h->addWidget(s.silButonu);
    // The handlers find their row by its box instead of a stored index, since deleting a row
    // shifts the indices of those below it. A box no longer in the list gives -1, which the row
    // actions reject.
    QWidget *kutu = s.kutu;
    const auto indeks = [this, kutu] {
        for (int i = 0; i < m_satirlar.size(); ++i)
            if (m_satirlar[i].kutu == kutu)
                return i;
        return -1;
    };
    connect(s.tipButonu, &QToolButton::clicked, this, [this, indeks] { tipDegistir(indeks()); });
    connect(s.kalanButonu, &QToolButton::clicked, this, [this, indeks] { kalaniYaz(indeks()); });
    connect(s.silButonu, &QToolButton::clicked, this, [this, indeks] { satirSil(indeks()); });
    // Connected after the field got its initial text, so building a row does not trigger a refresh
    // before the row is in m_satirlar.
    connect(s.alan, &QLineEdit::textChanged, this, [this] { yenile(); });
    // Count minus one is the place before the closing stretch, so rows appear on screen in the
    // same order as in m_satirlar.
    m_satirDuzeni->insertWidget(m_satirDuzeni->count() - 1, s.kutu);
    m_satirlar.append(s);
}

// The new row takes over whatever is still open: with a total of 100,00 and 60,00 entered it
// starts at 40,00. If nothing is open it starts empty, and the dialog cannot be confirmed until it
// is filled or deleted.
void ParcaliOdemeDialog::satirEkle(OdemeTipi tip)
{
    if (m_satirlar.size() >= kAzamiParca)
        return;
    // Read before the new row exists, because that row's own amount would count towards the
    // entered sum.
    const double kalanTutar = kalan();
    satirKur(tip, kalanTutar > 0 ? yaz(kalanTutar) : QString());
    yenile();
    m_satirlar.last().alan->setFocus();
}

// Only the type flips; the amount stays. yenile() then checks the card limit again, as a large
// cash amount turned into a card amount can exceed the total.
void ParcaliOdemeDialog::tipDegistir(int i)
{
    if (i < 0 || i >= m_satirlar.size())
        return;
    m_satirlar[i].tip = m_satirlar[i].tip == OdemeTipi::nakit ? OdemeTipi::kredi : OdemeTipi::nakit;
    yenile();
}

// Adjusts one row so that the rows add up to the total. With a total of 100,00 and rows of 30,00
// and 50,00, kalan() is 20,00 and the second row becomes 70,00. An excess works the other way:
// rows of 80,00 and 50,00 give -30,00, and the second becomes 20,00. If the row would fall to 0 or
// below, it is emptied. setText() refreshes the dialog through textChanged.
void ParcaliOdemeDialog::kalaniYaz(int i)
{
    if (i < 0 || i >= m_satirlar.size())
        return;
    const double yeni = oku(m_satirlar[i].alan->text()) + kalan();
    m_satirlar[i].alan->setText(yeni > 0 ? yaz(yeni) : QString());
}

// Refuses to delete the last row, so the dialog always keeps one to type into. The amount of the
// deleted row is not passed on to the others; it shows up as open in the status box.
void ParcaliOdemeDialog::satirSil(int i)
{
    if (i < 0 || i >= m_satirlar.size() || m_satirlar.size() < 2)
        return;
    delete m_satirlar.takeAt(i).kutu;
    yenile();
}

// Asks for a number of parts and adds that many card rows. The amount split is what is still open,
// or the receipt total when nothing is. It is fixed before the question is shown and not read
// again after the answer.
QCoro::Task<void> ParcaliOdemeDialog::kartaBol()
{
    // The dialog can be destroyed while the coroutine waits for the answer. The guard is tested
    // after the co_await, before any member is touched.
    QPointer<ParcaliOdemeDialog> self(this);
    const double k = kalan();
    const double taban = k > 0 ? k : m_toplam;
    // A split needs at least two free places. With three rows in use, five are free and the
    // choices run from 2 to 5 parts.
    const int bos = kAzamiParca - int(m_satirlar.size());
    if (bos < 2) {
        NuvDialogs::showSnackBar(QString(), u"Yeni parça için yer yok (en fazla 8 parça)."_s, std::nullopt, 2000);
        co_return;
    }
    // Split in kuruş, as the register takes it: an amount it cannot carry is not split into zeros.
    const std::optional<qint64> tabanKurus = YazarkasaSatis::yuvarla(taban * 100);
    if (!tabanKurus) {
        NuvDialogs::showSnackBar(QString(), YazarkasaSatis::toplamSinirDisi(taban), std::nullopt, 3000);
        co_return;
    }
    QList<DialogButton> secenekler;
    // Each button carries n as the dialog's answer. Its label shows the plain quotient, while the
    // first part may get a few kuruş more.
    for (int n = 2; n <= bos && n <= kAzamiParca; ++n)
        secenekler.append(DialogButton(QString::number(n) + u" parça  ·  "_s + Ortak::formatMoney(taban / n) + u" ₺"_s, n));
    auto t = NuvDialogs::showDialog(u"Kart kaç parçaya bölünsün?"_s,
        Ortak::formatMoney(taban) + u" ₺ eşit bölünecek. Her parça için yazarkasada ayrı kart okutulur."_s,
        std::move(secenekler), true);
    const QVariant secim = co_await std::move(t);
    if (!self || !secim.isValid())
        co_return;
    const int n = secim.toInt();
    if (n < 2)
        co_return;
    // Whole kuruş are divided and the first part takes the remainder, so the parts add up exactly.
    // 100,00 in 3 parts is 10000 / 3 = 3333 with 1 left over: 33,34, 33,33 and 33,33.
    const qint64 her = *tabanKurus / n;
    const qint64 artan = *tabanKurus - n * her;
    // Rows without an amount would block confirming, so they make way for the card rows. The loop
    // runs backwards because takeAt() shifts the later indices. Deleting the box deletes the row's
    // controls with it, as they are its children.
    for (int i = int(m_satirlar.size()) - 1; i >= 0; --i)
        if (kurus(oku(m_satirlar[i].alan->text())) <= 0)
            delete m_satirlar.takeAt(i).kutu;
    for (int i = 0; i < n && m_satirlar.size() < kAzamiParca; ++i)
        satirKur(OdemeTipi::kredi, yaz(double(i == 0 ? her + artan : her) / 100.0));
    yenile();
}

// Brings everything derived from the rows up to date: numbers, type buttons, enabled states, the
// card warning and the status box. It never writes to an amount field, so it cannot trigger itself
// through textChanged.
void ParcaliOdemeDialog::yenile()
{
    const int n = int(m_satirlar.size());
    m_rozet->setText(QString::number(n) + u"/"_s + QString::number(kAzamiParca));
    // Counted in kuruş, positive while money is missing and negative for change. A total of 100,00
    // with 120,00 entered gives -2000, shown below as "Para Üstü" 20,00 without the sign.
    const double k = kurus(m_toplam) - kurus(girilenToplam());
    for (int i = 0; i < n; ++i) {
        Satir &s = m_satirlar[i];
        s.numara->setText(QString::number(i + 1));
        const bool nakit = s.tip == OdemeTipi::nakit;
        s.tipButonu->setText(nakit ? u"Nakit"_s : u"Kart"_s);
        s.tipButonu->setIcon(Theme::icon(nakit ? u"payments"_s : u"credit_card"_s, Theme::Role::accent, 16));
        s.kalanButonu->setEnabled(k != 0);
        s.silButonu->setEnabled(n > 1);
    }
    m_nakitEkle->setEnabled(n < kAzamiParca);
    m_kartEkle->setEnabled(n < kAzamiParca);
    m_uyari->setVisible(kartAsimi());
    if (k == 0) {
        m_durum->setText(u"Tamam"_s);
        Theme::setTextRole(m_durum, Theme::Role::success);
    } else if (k < 0) {
        m_durum->setText(u"Para Üstü"_s);
        Theme::setTextRole(m_durum, Theme::Role::blue);
    } else {
        m_durum->setText(u"Kalan"_s);
        Theme::setTextRole(m_durum, Theme::Role::orange);
    }
    m_durumAlt->setText(u"Nakit "_s + Ortak::formatMoney(nakitToplam()) + u" ₺  ·  Kart "_s
        + Ortak::formatMoney(kartToplam()) + u" ₺"_s);
    m_durumTutar->setText(Ortak::formatMoney(std::abs(k) / 100) + u" ₺"_s);
    m_tahsil->setEnabled(tahsilEdilebilir());
}

// Checks again before closing, so an incomplete payment is not answered even if this is reached
// without the button. The variant must hold exactly QList<OdemeParcasi>, the type goster() looks
// for.
void ParcaliOdemeDialog::onayla()
{
    if (!tahsilEdilebilir())
        return;
    Navigator::popRouteOf(this, QVariant::fromValue(parcalar()));
}
