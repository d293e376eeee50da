// Lines the page colour check must report (nine) and lines it must leave alone. Not compiled.
label->setStyleSheet(u"font-weight:600;"_s);
label->setPalette(palette);
QPalette pal = widget->palette();
const QColor blue(0x15, 0x65, 0xC0);
const QColor named = QColor(Qt::darkGray);
painter.setPen(Qt::white);
const QColor parsed = QColor::fromString(u"teal"_s);
html += u"<span style=\"color:#64748b;\">"_s;
html += u"background: rgba(0, 0, 0, 0.1)"_s;
// Left alone:
#include "library/components/page/theme.h"
#ifdef DEBUG
const QColor accent = Theme::color(Theme::Role::accent);
QColor tint(const QColor &c, qreal alpha);
pixmap.fill(Qt::transparent);
html += u"<td>&#8618; Malzeme</td>"_s;
const QColor darker = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l);
label->setText(u"Sıra #12"_s);
Theme::setPanel(box, { .fill = Theme::color(Theme::Role::accent, 0.12), .radius = 18 });
