/*
 * Draws one category button in two forms, a rounded list entry or a pill, from one fading
 * selection level. paintEvent blends the colours by that level and turns the text bold from 0.5
 * on. The measuring methods use the same fonts and margins as the painting, so the shortened text,
 * the chevron test and the minimum width agree with what is drawn. A changed margin or threshold
 * has to be carried through all of them.
 */
#include "library/components/kategori.girisi.h"

#include "library/components/icons.h"
#include "library/components/page/theme.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

KategoriGirisi::KategoriGirisi(const QString &kategori, Bicim bicim, QWidget *parent)
    : QAbstractButton(parent)
    , m_bicim(bicim)
{
    setText(kategori);
    setObjectName(bicim == Bicim::cip ? u"kategoriCipi"_s : u"kategoriGirisi"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(bicim == Bicim::cip ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace {

constexpr qreal kKenar = 4.5; // around the panel, sideways
constexpr qreal kMetinSol = 18; // the name starts right of the marker bar
constexpr qreal kMetinSag = 8;
constexpr qreal kOk = 26; // the chevron's room
constexpr int kEnAzHarf = 3;

} // namespace

QFont KategoriGirisi::yazi(bool kalin) const
{
    QFont f = Theme::font(Theme::Type::label);
    f.setBold(kalin);
    return f;
}

QRectF KategoriGirisi::govde() const
{
    // The larger bottom inset leaves room for the selected shadow, which is the same panel moved
    // down by 2.
    return QRectF(rect()).adjusted(kKenar, 2.5, -kKenar, -4.5);
}

int KategoriGirisi::metinYeri(bool ok) const
{
    // For a widget 200 wide the panel is 191, which leaves 147 for the name beside a chevron and
    // 165 without one.
    return int(govde().width() - kMetinSol - (ok ? kOk : kMetinSag));
}

QSize KategoriGirisi::sizeHint() const
{
    if (m_bicim == Bicim::cip)
        return { QFontMetrics(yazi(true)).horizontalAdvance(text()) + 28, 30 };
    return { 80, 44 };
}

int KategoriGirisi::enAzGenislik() const
{
    // Measured in the bold of the chosen look, the wider one.
    const QFontMetrics fm(yazi(true));
    const int ad = fm.horizontalAdvance(text());
    const int kisa = fm.horizontalAdvance(text().left(kEnAzHarf) + u"…"_s);
    // The fixed part is 9 + 18 + 8 = 35; at this width metinYeri(false) comes back to exactly the
    // measured text width.
    return int(std::ceil(2 * kKenar + kMetinSol + kMetinSag)) + qMin(ad, kisa);
}

bool KategoriGirisi::okGosterilir() const
{
    // The name is measured in the weight drawn at this level and must fit whole, so a shortened
    // name has no chevron beside it.
    return m_bicim == Bicim::liste && seciliSeviyesi() > 0
        && QFontMetrics(yazi(seciliSeviyesi() >= 0.5)).horizontalAdvance(text()) <= metinYeri(true);
}

QString KategoriGirisi::gosterilenMetin() const
{
    const QFontMetrics fm(yazi(seciliSeviyesi() >= 0.5));
    const int yer = m_bicim == Bicim::cip ? width() - 17 : metinYeri(okGosterilir());
    return fm.elidedText(text(), Qt::ElideRight, yer);
}

void KategoriGirisi::paintEvent(QPaintEvent *)
{
    using R = Theme::Role;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = seciliSeviyesi();
    const QColor violet = Theme::color(R::violet);
    const QColor onVioletInk = Theme::color(R::onAccent);
    p.setFont(yazi(t >= 0.5));
    if (m_bicim == Bicim::cip) {
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(DecorationFade::mix(Theme::color(R::border), violet, t), 1));
        p.setBrush(DecorationFade::mix(Theme::color(R::page), violet, t));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(DecorationFade::mix(Theme::color(R::muted), onVioletInk, t));
        p.drawText(r, Qt::AlignCenter, gosterilenMetin());
        return;
    }
    // The entry: a soft shadow while selected, the panel, a short bar, the text and a chevron.
    const QRectF r = govde();
    if (t > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(R::violet, 0.25 * t));
        p.drawRoundedRect(r.translated(0, 2), 8, 8);
    }
    p.setPen(QPen(DecorationFade::mix(Theme::color(R::border), violet, t), 1));
    p.setBrush(DecorationFade::mix(Theme::color(R::surface), violet, t));
    p.drawRoundedRect(r, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(DecorationFade::mix(Theme::color(R::hint), onVioletInk, t));
    p.drawRoundedRect(QRectF(r.left() + 8, r.center().y() - 8, 3, 16), 1.5, 1.5);
    const QColor ink = DecorationFade::mix(Theme::color(R::muted), onVioletInk, t);
    const bool ok = okGosterilir();
    // These insets must match metinYeri, because gosterilenMetin has already shortened the name to
    // that width.
    const QRectF metin = r.adjusted(kMetinSol, 0, -(ok ? kOk : kMetinSag), 0);
    p.setPen(ink);
    p.drawText(metin, Qt::AlignLeft | Qt::AlignVCenter, gosterilenMetin());
    if (ok) {
        QColor chevron = onVioletInk;
        // The chevron's opacity follows the selection level, so it fades in and out with the
        // panel.
        chevron.setAlphaF(float(t));
        IconGlyph(u"chevron_right"_s).paint(p, QRectF(r.right() - 24, r.top(), 20, r.height()), chevron, 18);
    }
}
