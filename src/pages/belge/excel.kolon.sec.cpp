/*
 * Lets the user tick columns in a modal dialog and hands the ticked keys back to the caller. sec()
 * pushes the dialog as a route and waits; meanwhile the tiles and the two bulk buttons work on
 * m_secilen, a private copy of the caller's set. A click changes that copy, then yenile() brings
 * tiles, counter and download button into line with it. Only indir() writes the copy back, just
 * before it closes the route with true, so the caller's set has to outlive the wait.
 */
#include "pages/belge/excel.kolon.sec.h"

#include "library/classes/navigator.h"
#include "library/components/page/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

// Mixes the four channels, alpha included, on the line from a to b: t 0 gives a, t 1 gives b, and
// a red of 0.2 and 0.6 at t 0.5 gives 0.4. Keep t within 0 to 1, or a channel may leave the range
// fromRgbF takes.
QColor karisim(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QLabel *ikon(const QString &name, Theme::Role role, int size)
{
    auto *l = new QLabel;
    l->setPixmap(Theme::icon(name, role, size).pixmap(size, size));
    return l;
}

QPushButton *rozet(const QString &objectName, const QString &icon, const QString &text, Theme::Role role)
{
    auto *b = new QPushButton(Theme::icon(icon, role, 18), text);
    b->setObjectName(objectName);
    // The accent badge is flat; the grey one a muted pill (a flat button's text is always the accent).
    Theme::setButtonStyle(b, role == Theme::Role::accent ? Theme::Button::flat : Theme::Button::muted);
    return b;
}

} // namespace

KolonKutusu::KolonKutusu(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_animasyon(new QVariantAnimation(this))
{
    setText(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animasyon->setDuration(150);
    connect(m_animasyon, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toReal();
        update();
    });
}

// Returns early on an unchanged state, so yenile() may call it on every tile and only the ones
// that changed start a fade.
void KolonKutusu::setSecili(bool secili)
{
    if (m_secili == secili)
        return;
    m_secili = secili;
    setProperty("secili", secili);
    // Stopped before m_t is set by hand below, or a fade still running would overwrite it on its
    // next tick.
    m_animasyon->stop();
    // A tile that is not on screen jumps to its end state; the dialog's constructor sets the first
    // ticks this way, without a fade.
    if (!Navigator::animationsEnabled() || !isVisible()) {
        m_t = secili ? 1 : 0;
        update();
        return;
    }
    // Starts from the current m_t, not from 0 or 1: a tile unticked at 0.4 of its fade in goes
    // from 0.4 back to 0 without a jump.
    m_animasyon->setStartValue(m_t);
    m_animasyon->setEndValue(secili ? 1.0 : 0.0);
    m_animasyon->start();
}

QSize KolonKutusu::sizeHint() const
{
    return { 140, 40 };
}

void KolonKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts a 1 wide pen on pixel centres, which keeps the straight edges of
    // the antialiased border sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor dolgu = karisim(Theme::color(Theme::Role::page), Theme::color(Theme::Role::accent, 0.1), m_t);
    const QColor kenar = karisim(Theme::color(Theme::Role::border), Theme::color(Theme::Role::accent, 0.6), m_t);
    QPainterPath yol;
    yol.addRoundedRect(r, Theme::radius, Theme::radius);
    p.fillPath(yol, dolgu);
    p.setPen(QPen(kenar, 1 + m_t));
    p.drawPath(yol);
    const int boyut = 20;
    const QRect kutu(10, (height() - boyut) / 2, boyut, boyut);
    Theme::icon(m_secili ? u"check_box"_s : u"check_box_outline_blank"_s,
        m_secili ? Theme::Role::accent : Theme::Role::hint, boyut)
        .paint(&p, kutu);
    QFont f = Theme::font(m_secili ? Theme::Type::bodyStrong : Theme::Type::body);
    p.setFont(f);
    p.setPen(Theme::color(m_secili ? Theme::Role::accent : Theme::Role::text));
    // The box is 20 wide from x 10, so right() is 29 and the text starts at 37; a 140 wide tile
    // leaves 95 for it. A longer label is cut with an ellipsis and can still be read in the
    // tooltip.
    const QRect metin = rect().adjusted(kutu.right() + 8, 0, -8, 0);
    p.drawText(metin, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(text(), Qt::ElideRight, metin.width()));
}

// secili may be null: the dialog then starts with nothing ticked and indir() writes nothing back.
KolonSecDialog::KolonSecDialog(QList<ExcelKolon> kolonlar, QSet<QString> *secili, QWidget *parent)
    : QWidget(parent)
    , m_kolonlar(std::move(kolonlar))
    , m_secili(secili)
    , m_secilen(secili ? *secili : QSet<QString>())
{
    setObjectName(u"KolonSecDialog"_s);
    setMaximumWidth(500);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(20, 18, 20, 16);
    kolon->setSpacing(14);

    auto *baslikSatiri = new QHBoxLayout;
    auto *ikonKutusu = ikon(u"upload"_s, Theme::Role::success, 22);
    ikonKutusu->setObjectName(u"ikonKutusu"_s);
    ikonKutusu->setContentsMargins(8, 8, 8, 8);
    Theme::setTint(ikonKutusu, Theme::Role::success, 0.12, 0.0);
    baslikSatiri->addWidget(ikonKutusu);
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(2);
    auto *baslik = new QLabel(u"Excel'e Dışarı Al"_s);
    Theme::setType(baslik, Theme::Type::heading);
    auto *alt = new QLabel(u"Aktarılacak kolonları seçin"_s);
    Theme::setType(alt, Theme::Type::caption);
    Theme::setTextRole(alt, Theme::Role::muted);
    basliklar->addWidget(baslik);
    basliklar->addWidget(alt);
    baslikSatiri->addLayout(basliklar, 1);
    auto *kapat = new QToolButton;
    kapat->setObjectName(u"kapat"_s);
    kapat->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 20));
    kapat->setAutoRaise(true);
    connect(kapat, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this, false); });
    baslikSatiri->addWidget(kapat, 0, Qt::AlignTop);
    kolon->addLayout(baslikSatiri);

    auto *secimSatiri = new QHBoxLayout;
    auto *tumu = rozet(u"tumunuSec"_s, u"check_box"_s, u"Tümünü Seç"_s, Theme::Role::accent);
    connect(tumu, &QPushButton::clicked, this, [this] { tumunuSec(); });
    auto *hic = rozet(u"tumunuKaldir"_s, u"check_box_outline_blank"_s, u"Tümünü Kaldır"_s, Theme::Role::muted);
    connect(hic, &QPushButton::clicked, this, [this] { tumunuKaldir(); });
    m_sayac = new QLabel;
    m_sayac->setObjectName(u"sayac"_s);
    Theme::setType(m_sayac, Theme::Type::label);
    Theme::setTextRole(m_sayac, Theme::Role::muted);
    secimSatiri->addWidget(tumu);
    secimSatiri->addWidget(hic);
    secimSatiri->addStretch(1);
    secimSatiri->addWidget(m_sayac);
    kolon->addLayout(secimSatiri);

    auto *izgara = new QGridLayout;
    izgara->setSpacing(8);
    for (int i = 0; i < m_kolonlar.size(); ++i) {
        const QString key = m_kolonlar[i].key;
        auto *kutu = new KolonKutusu(m_kolonlar[i].label);
        kutu->setObjectName(u"kolon_"_s + key);
        kutu->setSecili(m_secilen.contains(key));
        connect(kutu, &KolonKutusu::clicked, this, [this, key] { degistir(key); });
        // Three tiles to a row: index 7 goes to row 2, column 1. m_kutular is filled in the order
        // of m_kolonlar, and yenile() pairs the two by index.
        izgara->addWidget(kutu, i / 3, i % 3);
        m_kutular.append(kutu);
    }
    kolon->addLayout(izgara);

    auto *altSatir = new QHBoxLayout;
    altSatir->addWidget(ikon(u"info_outline"_s, Theme::Role::muted, 16));
    auto *bilgi = new QLabel(u"Seçili kolonlar Excel dosyasına aktarılacaktır."_s);
    bilgi->setWordWrap(true);
    Theme::setType(bilgi, Theme::Type::caption);
    Theme::setTextRole(bilgi, Theme::Role::muted);
    altSatir->addWidget(bilgi, 1);
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::flat);
    connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this, false); });
    m_indir = new QPushButton(Theme::icon(u"download"_s, Theme::Role::onAccent, 18), u"İndir"_s);
    m_indir->setObjectName(u"indir"_s);
    Theme::setButtonStyle(m_indir, Theme::Button::filled);
    connect(m_indir, &QPushButton::clicked, this, [this] { indir(); });
    altSatir->addWidget(iptal);
    altSatir->addWidget(m_indir);
    kolon->addLayout(altSatir);

    // Last, because it needs the counter, the button and the tiles to exist.
    yenile();
}

// Without a navigator it returns false at once and leaves the set alone, just as a cancelled
// dialog does.
QCoro::Task<bool> KolonSecDialog::sec(QList<ExcelKolon> kolonlar, QSet<QString> *secili)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return false;
    auto *route = new Route(Route::Kind::Dialog, new KolonSecDialog(std::move(kolonlar), secili));
    route->setTitle(u"Excel'e Dışarı Al"_s);
    route->setBarrierDismissible(true);
    const QVariant cevap = co_await nav->pushAndWait(route);
    co_return cevap.toBool();
}

KolonKutusu *KolonSecDialog::kutu(const QString &key) const
{
    return findChild<KolonKutusu *>(u"kolon_"_s + key);
}

QString KolonSecDialog::sayac() const
{
    return m_sayac->text();
}

void KolonSecDialog::degistir(const QString &key)
{
    // remove() tells whether the key was there: a ticked key goes out, an unticked one is not
    // found and is inserted.
    if (!m_secilen.remove(key))
        m_secilen.insert(key);
    yenile();
}

void KolonSecDialog::tumunuSec()
{
    for (const ExcelKolon &k : std::as_const(m_kolonlar))
        m_secilen.insert(k.key);
    yenile();
}

void KolonSecDialog::tumunuKaldir()
{
    m_secilen.clear();
    yenile();
}

// Has to follow each change of m_secilen. With seven of fifteen columns ticked the counter reads
// "7 / 15 seçili"; with none ticked the download button is disabled.
void KolonSecDialog::yenile()
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_kutular[i]->setSecili(m_secilen.contains(m_kolonlar[i].key));
    m_sayac->setText(u"%1 / %2 seçili"_s.arg(m_secilen.size()).arg(m_kolonlar.size()));
    m_indir->setEnabled(!m_secilen.isEmpty());
}

void KolonSecDialog::indir()
{
    // Keeps the rule of the disabled button here too: an empty choice is not handed out.
    if (m_secilen.isEmpty())
        return;
    // Written before the route closes, since the caller reads its set once sec() has returned
    // true.
    if (m_secili)
        *m_secili = m_secilen;
    Navigator::popRouteOf(this, true);
}
