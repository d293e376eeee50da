/*
 * Shows a placeholder page: a top bar with a back arrow and, below it on a purple gradient, an
 * icon, two texts and a bar that keeps moving. The bar's animation runs from construction on; each
 * new value is stored as m_phase and asks for a repaint, and paintEvent() turns the phase into a
 * position. The arrow closes the route that holds the page, and whether it is visible is settled
 * each time the page is shown.
 */
#include "library/components/yapim.asamasinda.page.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
const QColor deepPurple(0x67, 0x3A, 0xB7);
const QColor lightPurple(0x95, 0x75, 0xCD);
// Used for the bar's fixed height and for where the page's gradient begins, so that the two meet
// without a gap.
constexpr int barHeight = 56;
} // namespace

EndlessProgressBar::EndlessProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setFixedSize(160, 6);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1400);
    // A loop count of -1 repeats until stopped. The phase then jumps from 1 back to 0, which is
    // not seen because the segment is outside the bar at both ends.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toReal();
        update();
    });
    m_animation->start();
}

bool EndlessProgressBar::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void EndlessProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the height as the radius makes the ends full half circles.
    const qreal r = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 61));
    p.drawRoundedRect(rect(), r, r);
    // A segment of 40 % of the width sweeps from beyond the left edge to beyond the right one.
    const qreal segment = width() * 0.4;
    // At a width of 160 the segment is 64 wide: phase 0 puts it at -64, just out of view, phase
    // 0.5 at 48 and phase 1 at 160, just past the right edge.
    const qreal x = -segment + m_phase * (width() + segment);
    p.setClipRect(rect());
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x, 0, segment, height()), r, r);
}

YapimAsamasindaPage::YapimAsamasindaPage(QWidget *parent)
    : QWidget(parent)
    , m_bar(new QWidget(this))
    , m_back(new QToolButton(m_bar))
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_progress(new EndlessProgressBar(this))
{
    setObjectName(u"yapimAsamasindaPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top bar: a back arrow and an empty title.
    m_bar->setFixedHeight(barHeight);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(u"background: %1;"_s.arg(deepPurple.name()));
    auto *barRow = new QHBoxLayout(m_bar);
    barRow->setContentsMargins(4, 0, 4, 0);
    m_back->setIcon(materialIcon(u"arrow_back"_s, Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setToolTip(u"Geri"_s);
    // The 24 px icon with 8 px of padding on each side makes a 40 px square, so a radius of 20
    // gives a round hover mark.
    m_back->setStyleSheet(u"QToolButton { border: none; padding: 8px; border-radius: 20px; }"
                          "QToolButton:hover { background: rgba(255,255,255,30); }"_s);
    barRow->addWidget(m_back);
    barRow->addStretch();
    outer->addWidget(m_bar);
    connect(m_back, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // This stretch and the one after the progress bar share the spare height equally, which keeps
    // the content centred vertically.
    column->addStretch();

    auto *icon = new QLabel(this);
    icon->setObjectName(u"yapimIcon"_s);
    icon->setFixedSize(130, 130); // 70 + 30 on each side
    icon->setAlignment(Qt::AlignCenter);
    icon->setFont(materialFont(70));
    icon->setText(materialGlyph(u"construction"_s));
    // The radius is half of the fixed 130 px size, which makes the background a circle; change the
    // two together.
    icon->setStyleSheet(u"color: white; background: rgba(255,255,255,26); border-radius: 65px;"_s);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    m_title->setText(u"Yapım Aşamasında"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(u"color: white; font-size: 28px; font-weight: bold;"_s);
    column->addWidget(m_title);
    column->addSpacing(10);

    m_message->setText(u"Bu sayfa şu anda geliştiriliyor.\nÇok yakında hizmetinizde olacak."_s);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(u"color: rgba(255,255,255,179); font-size: 15px;"_s);
    column->addWidget(m_message);
    column->addSpacing(40);

    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    column->addStretch();
    outer->addLayout(column, 1);
}

// Settled here and not in the constructor, since a route can take the page as its content only
// once it is built.
void YapimAsamasindaPage::showEvent(QShowEvent *event)
{
    // The arrow leaves a page pushed on its own; inside another page (a tab) there is nothing to go back to.
    Route *route = Navigator::routeOf(this);
    m_back->setVisible(route && route->content() == this);
    QWidget::showEvent(event);
}

void YapimAsamasindaPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The top bar paints its own background, so the gradient starts below it and runs corner to
    // corner over the rest.
    const QRect area = rect().adjusted(0, barHeight, 0, 0);
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, deepPurple);
    g.setColorAt(1, lightPurple);
    p.fillRect(area, g);
}
