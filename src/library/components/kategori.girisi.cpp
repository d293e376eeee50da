#include "library/components/kategori.girisi.h"

#include "library/components/icons.h"
#include "library/components/page/theme.h"

#include <QPainter>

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

QSize KategoriGirisi::sizeHint() const
{
    QFont f = Theme::font(Theme::Type::label);
    f.setBold(true);
    if (m_bicim == Bicim::cip)
        return { QFontMetrics(f).horizontalAdvance(text()) + 28, 30 };
    return { 80, 44 };
}

void KategoriGirisi::paintEvent(QPaintEvent *)
{
    using R = Theme::Role;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = seciliSeviyesi();
    const QColor violet = Theme::color(R::violet);
    const QColor onVioletInk = Theme::color(R::onAccent);
    QFont f = Theme::font(Theme::Type::label);
    f.setBold(t >= 0.5);
    p.setFont(f);
    const QFontMetrics fm(f);
    if (m_bicim == Bicim::cip) {
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(DecorationFade::mix(Theme::color(R::border), violet, t), 1));
        p.setBrush(DecorationFade::mix(Theme::color(R::page), violet, t));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(DecorationFade::mix(Theme::color(R::muted), onVioletInk, t));
        p.drawText(r, Qt::AlignCenter, fm.elidedText(text(), Qt::ElideRight, int(r.width()) - 16));
        return;
    }
    // The entry: a soft shadow while selected, the panel, a short bar, the text and a chevron.
    const QRectF r = QRectF(rect()).adjusted(4.5, 2.5, -4.5, -4.5);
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
    const QRectF metin = r.adjusted(18, 0, -(t > 0 ? 26 : 8), 0);
    p.setPen(ink);
    p.drawText(metin, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text(), Qt::ElideRight, int(metin.width())));
    if (t > 0) {
        QColor chevron = onVioletInk;
        chevron.setAlphaF(float(t));
        IconGlyph(u"chevron_right"_s).paint(p, QRectF(r.right() - 24, r.top(), 20, r.height()), chevron, 18);
    }
}
