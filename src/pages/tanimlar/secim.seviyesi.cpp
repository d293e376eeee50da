/*
 * Fades a tile between its plain and chosen look: a change of choice runs the level towards 0 or
 * 1, and karisim mixes colours by it.
 */
#include "pages/tanimlar/secim.seviyesi.h"

#include <QVariantAnimation>
#include <QWidget>

SecimSeviyesi::SecimSeviyesi(QWidget *tile)
    : m_anim(new QVariantAnimation(tile))
{
    m_anim->setDuration(150);
    QObject::connect(m_anim, &QVariantAnimation::valueChanged, tile, [this, tile](const QVariant &v) {
        m_seviye = v.toReal();
        tile->update();
    });
}

void SecimSeviyesi::setSecili(bool secili)
{
    if (secili == m_secili)
        return;
    m_secili = secili;
    m_anim->stop();
    // Starting from the level reached, a reversal at 0.4 fades back from 0.4 instead of jumping to
    // 1.
    m_anim->setStartValue(m_seviye);
    m_anim->setEndValue(secili ? 1.0 : 0.0);
    m_anim->start();
}

QColor SecimSeviyesi::karisim(const QColor &duz, const QColor &secilen) const
{
    const qreal t = m_seviye;
    return QColor::fromRgbF(duz.redF() + (secilen.redF() - duz.redF()) * t, duz.greenF() + (secilen.greenF() - duz.greenF()) * t,
        duz.blueF() + (secilen.blueF() - duz.blueF()) * t);
}
