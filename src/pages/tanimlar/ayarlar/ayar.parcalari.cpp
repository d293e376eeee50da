#include "pages/tanimlar/ayarlar/ayar.parcalari.h"

#include "library/components/icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace ayarlar {

QWidget *bolumBasligi(const QString &text)
{
    auto *w = new QWidget;
    w->setObjectName(u"bolumBasligi"_s);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 14, 0, 2);
    row->setSpacing(8);
    auto *bar = new QFrame;
    bar->setFixedSize(4, 16);
    bar->setStyleSheet(u"background:#1565C0;border-radius:2px;"_s);
    row->addWidget(bar);
    // QString::toUpper maps without a locale: i -> I, İ stays İ.
    auto *label = new QLabel(text.toUpper());
    label->setObjectName(u"bolumMetni"_s);
    label->setFont(appFont(12, QFont::Bold));
    label->setStyleSheet(u"color:#546E7A;letter-spacing:0.5px;"_s);
    row->addWidget(label, 1);
    return w;
}

QFrame *kart()
{
    auto *card = new QFrame;
    card->setProperty("ayarKarti", true);
    card->setStyleSheet(u"QFrame[ayarKarti=\"true\"]{background:white;border:1px solid #ECEFF1;border-radius:12px;}"_s);
    return card;
}

} // namespace ayarlar
