/*
 * Draws a checkable button whose look is a function of one number between 0 and 1. setSecili
 * records the new state and runs the animation towards 0 or 1; each step calls ciz, which stores
 * the progress and rebuilds the panel style from it. While the button is hidden ciz is called
 * directly with the end value.
 */
#include "pages/moduller/cafe.restorant/secim.dugmesi.h"

#include "library/components/page/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QVariantAnimation>

namespace {

// Blends each channel, alpha included, in a straight line: 0 gives a, 1 gives b, and 0.2 to 0.6 at
// half way gives 0.4.
QColor karisim(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

CafeSecimDugmesi::CafeSecimDugmesi(const QString &text, Gorunum gorunum, int sureMs, QWidget *parent)
    : QPushButton(text, parent)
    , m_gorunum(gorunum)
    , m_animasyon(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    m_animasyon->setDuration(sureMs);
    m_animasyon->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animasyon, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { ciz(v.toReal()); });
    // The shadow must exist before the first ciz, which uses m_golge in this look without a null
    // check.
    if (m_gorunum == Gorunum::dolgulu) {
        m_golge = new QGraphicsDropShadowEffect(this);
        m_golge->setColor(Theme::color(Theme::Role::scrim, 0.25));
        setGraphicsEffect(m_golge);
    }
    ciz(0);
}

void CafeSecimDugmesi::setSecili(bool secili)
{
    // Comes before the early return on purpose of order: a click has already flipped the checked
    // state, and a call with the unchanged choice has to put it back.
    setChecked(secili);
    if (secili == m_secili)
        return;
    m_secili = secili;
    QFont f = font();
    f.setBold(secili && m_gorunum == Gorunum::cip);
    setFont(f);
    m_animasyon->stop();
    // Starting from the current progress avoids a jump when the choice is reversed midway: left at
    // 0.4, it runs from 0.4 back to 0.
    m_animasyon->setStartValue(m_ilerleme);
    m_animasyon->setEndValue(secili ? 1.0 : 0.0);
    // Before it is on screen it takes its look at once: a page opens without a change playing.
    if (isVisible())
        m_animasyon->start();
    else
        ciz(secili ? 1.0 : 0.0);
}

void CafeSecimDugmesi::ciz(qreal t)
{
    m_ilerleme = t;
    const QColor vurgu = Theme::color(Theme::Role::accent);
    Theme::Panel p;
    p.radius = m_gorunum == Gorunum::cip ? 16 : Theme::radius;
    p.padding = m_gorunum == Gorunum::cip ? QStringLiteral("5px 12px") : QStringLiteral("8px 12px");
    if (m_gorunum == Gorunum::dolgulu) {
        p.fill = karisim(Theme::color(Theme::Role::surface), vurgu, t);
        p.border = vurgu;
        p.text = karisim(vurgu, Theme::color(Theme::Role::onAccent), t);
        // Hovering keeps the same fill, so the pointer does not disturb the blend.
        p.hoverFill = p.fill;
        // The button rises with t: half way the blur is 5 and the offset 1, and at 0 both vanish.
        m_golge->setBlurRadius(10 * t);
        m_golge->setOffset(0, 2 * t);
    } else {
        p.fill = Theme::over(Theme::Role::accent, 0.1 * t);
        p.border = karisim(Theme::color(Theme::Role::border), vurgu, t);
        p.borderWidth = 1.0 + 0.4 * t;
        p.text = karisim(Theme::color(Theme::Role::muted), vurgu, t);
        p.hoverFill = p.fill;
    }
    Theme::setPanel(this, p);
}
