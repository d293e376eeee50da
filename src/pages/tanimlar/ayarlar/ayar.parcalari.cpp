/*
 * Builds an unparented, themed frame; the caller owns it until a layout or a parent widget takes
 * it.
 */
#include "pages/tanimlar/ayarlar/ayar.parcalari.h"

#include "library/components/page/theme.h"

#include <QFrame>

namespace ayarlar {

QFrame *kart(const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("ayarKarti", true);
    Theme::setCard(card, Theme::cardRadius);
    return card;
}

} // namespace ayarlar
