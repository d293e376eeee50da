#pragma once

#include <QEasingCurve>

class QVariantAnimation;
class QWidget;

// Runs value from `from` to target over the duration, repainting owner at each step; at once when
// animations are off or the duration is 0. A running animation of the same value is stopped first;
// animation holds the running one (owned by owner).
void animateValue(QWidget *owner, QVariantAnimation *&animation, qreal &value, qreal from, qreal target, int durationMs,
    QEasingCurve::Type curve = QEasingCurve::Linear);
