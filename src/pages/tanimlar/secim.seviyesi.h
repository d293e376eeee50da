#pragma once

// The animated selection of a choice tile: secili() changes at once, seviye() runs from 0 (plain)
// to 1 (chosen) in 150 ms and the tile is repainted at each step.

#include <QColor>

class QVariantAnimation;
class QWidget;

class SecimSeviyesi {
public:
    explicit SecimSeviyesi(QWidget *tile);
    SecimSeviyesi(const SecimSeviyesi &) = delete;
    SecimSeviyesi &operator=(const SecimSeviyesi &) = delete;

    bool secili() const { return m_secili; }
    qreal seviye() const { return m_seviye; }
    void setSecili(bool secili);

    // The colour between the plain one and the chosen one at the current level.
    QColor karisim(const QColor &duz, const QColor &secilen) const;

private:
    bool m_secili = false;
    qreal m_seviye = 0;
    QVariantAnimation *m_anim;
};
