/*
 * Moves a number to its target with a Qt variant animation that writes each step through the
 * caller's reference and repaints the owner.
 */
#include "library/widgets/value.animation.h"

#include "library/classes/navigator.h"

#include <QVariantAnimation>
#include <QWidget>

void animateValue(QWidget *owner, QVariantAnimation *&animation, qreal &value, qreal from, qreal target, int durationMs,
    QEasingCurve::Type curve)
{
    if (animation) {
        animation->stop();
        animation->deleteLater();
        animation = nullptr;
    }
    if (!Navigator::animationsEnabled() || durationMs <= 0) {
        value = target;
        owner->update();
        return;
    }
    animation = new QVariantAnimation(owner);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->setStartValue(from);
    animation->setEndValue(target);
    // The lambda keeps a reference to value, so value must live as long as owner does; a member of
    // owner fits.
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner, &value](const QVariant &v) {
        value = v.toReal();
        owner->update();
    });
    animation->start();
}
