/*
 * Draws a turning arc and places it in a button that is waiting for a request. The animation runs
 * only while the ring is shown, so BusyButton starts and stops it merely by changing the ring's
 * visibility.
 */
#include "library/components/progress.ring.h"

#include <QPainter>
#include <QVariantAnimation>

ProgressRing::ProgressRing(const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent), m_color(color), m_diameter(diameter), m_anim(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    // Clicks pass through the ring to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(360.0);
    m_anim->setDuration(1000);
    // A loop count of -1 repeats the one-second turn until stop().
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toDouble();
        update();
    });
}

void ProgressRing::showEvent(QShowEvent *)
{
    m_anim->start();
}

void ProgressRing::hideEvent(QHideEvent *)
{
    m_anim->stop();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double pen = std::max(2.0, m_diameter / 9.0);
    // Inset by half the pen width, as the stroke is centred on the arc and would be cut off at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    p.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise; the minus sign makes the
    // three-quarter arc turn clockwise.
    p.drawArc(r, int(-m_angle * 16), 270 * 16);
}

BusyButton::BusyButton(const QString &text, const QColor &ringColor, int ringDiameter, QWidget *parent)
    : QPushButton(text, parent), m_label(text), m_ring(new ProgressRing(ringColor, ringDiameter, this))
{
    // Hidden explicitly, or the ring would appear together with the button.
    m_ring->hide();
}

void BusyButton::setBusy(bool busy)
{
    // A repeated setBusy(true) would otherwise save the already cleared icon over the real one.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        m_icon = icon();
        setIcon(QIcon());
        setText(QString());
    } else {
        setIcon(m_icon);
        setText(m_label);
    }
    setEnabled(!busy);
    m_ring->setVisible(busy);
    m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // Clearing the label can make a layout resize the button, so the ring is centred again here.
    m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
}
