/*
 * Paints a button of the sales screens in one of three shapes: a plain button, a tile with the
 * icon above the label, or a tab with a count badge. paintEvent first settles the outline, then
 * fills it and picks one ink colour, then draws icon and label in that ink, and last the badge.
 * Which colours apply depends on the shape, on the filled flag and on whether the button is held
 * down, while a tab follows the level of its selection fade instead.
 */
#include "library/components/satis.butonu.h"

#include "library/components/icons.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

QColor butonTonu(Theme::Role role, int alpha)
{
    // The colour at an alpha laid over white.
    return Theme::over(role, alpha / 255.0);
}

} // namespace

SatisButonu::SatisButonu(const QString &icon, const QString &label, Theme::Role renk, bool dolu, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_renk(renk)
    , m_dolu(dolu)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, for example in an input field; the button
    // cannot be reached with Tab either.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString SatisButonu::rozetMetni() const
{
    return m_rozet <= 0 ? QString() : m_rozet >= 100 ? u"99+"_s : QString::number(m_rozet);
}

QSize SatisButonu::sizeHint() const
{
    if (m_bicim == Bicim::tile)
        return { 90, 60 };
    // The 60 covers more than paintEvent takes off for the icon, gap and margins, so at this width
    // the label is not elided.
    return { 60 + QFontMetrics(Theme::font(Theme::Type::label)).horizontalAdvance(text()), 42 };
}

void SatisButonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that a one pixel outline falls on whole pixels and is not cut at
    // the widget's edge.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_bicim == Bicim::sekme)
        r.adjust(5, 5, 0, 0); // room for the badge over the top-left corner
    const int radius = m_bicim == Bicim::tile ? 12 : 8;
    QPainterPath path;
    // Only the top right corner is rounded here; the other three stay square.
    if (m_sagUst || m_bicim == Bicim::sekme) {
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, radius, radius);
    }
    QColor ink;
    if (m_bicim == Bicim::sekme) {
        const qreal t = seciliSeviyesi();
        const QColor violet = Theme::color(Theme::Role::violet);
        ink = DecorationFade::mix(Theme::color(Theme::Role::muted), violet, t);
        p.fillPath(path, Theme::color(Theme::Role::page));
        p.strokePath(path, QPen(DecorationFade::mix(Theme::color(Theme::Role::border), violet, t), DecorationFade::mix(1.0, 1.5, t)));
    } else if (m_dolu) {
        p.fillPath(path, isDown() ? Theme::color(m_renk).darker(115) : Theme::color(m_renk));
        ink = Theme::color(Theme::Role::onAccent);
    } else {
        // A press shows as a stronger tint, 50 of 255 (about 20%) instead of 26 (about 10%).
        p.fillPath(path, butonTonu(m_renk, isDown() ? 50 : 26));
        p.strokePath(path, QPen(butonTonu(m_renk, 70), 1));
        ink = Theme::color(m_renk);
    }
    p.setFont(Theme::font(Theme::Type::label));
    const QFontMetrics fm = p.fontMetrics();
    if (m_bicim == Bicim::tile) {
        // Icon and label meet around the middle: in a tile 60 high the icon band runs from 6 to 30
        // and the label from 32 to 50.
        IconGlyph(m_icon).paint(p, QRectF(r.left(), r.center().y() - 24, r.width(), 24), ink, 20);
        p.setPen(ink);
        p.drawText(QRectF(r.left() + 4, r.center().y() + 2, r.width() - 8, 18), Qt::AlignCenter,
            fm.elidedText(text(), Qt::ElideRight, int(r.width()) - 8));
    } else {
        const int iconG = m_icon.isEmpty() ? 0 : 16;
        const int gap = text().isEmpty() || !iconG ? 0 : 7;
        // The label gets its own width or what is left beside the icon, whichever is less. In a
        // button 100 wide with an icon, that is at most 99 - 12 - 16 - 7 = 64; a longer label is
        // elided, and the group still keeps 6 pixels on both sides.
        const int textG = qMin(fm.horizontalAdvance(text()) + 2, int(r.width()) - 12 - iconG - gap);
        qreal x = r.center().x() - (iconG + gap + textG) / 2.0;
        if (iconG)
            IconGlyph(m_icon).paint(p, QRectF(x, r.top(), iconG, r.height()), ink, 16);
        p.setPen(ink);
        p.drawText(QRectF(x + iconG + gap, r.top(), textG, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
            fm.elidedText(text(), Qt::ElideRight, textG));
    }
    if (m_bicim == Bicim::sekme && m_rozet > 0) {
        const QString t = rozetMetni();
        // At least as wide as it is high, so a single digit sits in a circle; the radius of 9 is
        // half the height.
        const QRectF pill(0, 0, qMax(18, fm.horizontalAdvance(t) + 10), 18);
        p.setPen(QPen(Theme::color(Theme::Role::surface), 2));
        p.setBrush(Theme::color(Theme::Role::red));
        p.drawRoundedRect(pill, 9, 9);
        p.setPen(Theme::color(Theme::Role::onAccent));
        p.drawText(pill, Qt::AlignCenter, t);
    }
}
