/*
 * Paints an animated loading mark around the widget's centre: two fading rings, a turning ring of
 * dots, a glow and a logo that swells and brightens. Three linear drivers supply progress from 0
 * to 1, and four curved ranges turn it into scale, opacity, glow and angle. Each driver step
 * requests a repaint, in which paintEvent reads those values afresh. showEvent creates the drivers
 * and hideEvent destroys them; without them the values rest at the start of their ranges.
 */
#include "library/components/rotate.logo.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The standard ease-in-out: cubic Bézier (0.42, 0), (0.58, 1).
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Draws `dotCount` white dots evenly on a ring, the first right of the centre, going clockwise.
struct DottedCirclePainter {
    int dotCount;
    double opacity;
    double radius; // half the side of the square the ring is painted in

    static constexpr double kDotRadius = 2.2;
    static constexpr double kInset = 4.0; // dot centres sit this far inside `radius`

    void paint(QPainter &painter) const
    {
        // The caller must have moved the origin to the ring's centre, as the dots are placed
        // around (0, 0).
        painter.save();
        painter.setPen(Qt::NoPen);
        QColor white(Qt::white);
        white.setAlphaF(float(opacity));
        painter.setBrush(white);
        const double ring = radius - kInset;
        for (int i = 0; i < dotCount; ++i) {
            const double angle = i * kTwoPi / dotCount;
            painter.drawEllipse(QPointF(ring * std::cos(angle), ring * std::sin(angle)), kDotRadius, kDotRadius);
        }
        painter.restore();
    }
};

} // namespace

double RotateLogo::CurvedValue::at(double t) const
{
    // At half progress the symmetric ease also gives one half, so the range 0.92 to 1.08 reads 1.0
    // there.
    return begin + (end - begin) * curve.valueForProgress(t);
}

RotateLogo::RotateLogo(QWidget *parent)
    : QWidget(parent),
      m_scaleAnimation{0.92, 1.08, easeInOut()},
      m_opacityAnimation{0.75, 1.0, easeInOut()},
      m_glowAnimation{0.0, 1.0, easeInOut()},
      m_rotateAnimation{0.0, kTwoPi, QEasingCurve(QEasingCurve::Linear)}
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read and scaled once: every request that shows the loading overlay makes a new mark.
    static const QImage logo = [] {
        // Kept as a QImage because a static object outlives the application object, which a
        // QPixmap must not. A file that cannot be read stays null, and paintEvent then leaves the
        // logo out.
        const QImage file(u":/assets/images/logobeyaz.png"_s);
        return file.isNull() ? file : file.scaledToHeight(40, Qt::SmoothTransformation);
    }();
    if (!logo.isNull())
        m_logo = QPixmap::fromImage(logo);
}

RotateLogo::~RotateLogo()
{
    stopDrivers();
}

QSize RotateLogo::sizeHint() const
{
    // Room for the widest glow (circle of 55 + spread 18, blurred by 60).
    return QSize(360, 360);
}

std::unique_ptr<QVariantAnimation> RotateLogo::makeDriver(int durationMs, bool pingPong, double end)
{
    // Made without a QObject parent, so the unique_ptr is the only owner.
    auto driver = std::make_unique<QVariantAnimation>();
    driver->setStartValue(0.0);
    driver->setEndValue(end);
    driver->setDuration(durationMs);
    // The easing happens in CurvedValue::at; a curve here as well would be applied on top of it.
    driver->setEasingCurve(QEasingCurve::Linear);
    QVariantAnimation *raw = driver.get();
    if (pingPong) {
        // Forwards and back without end: turn round at each end.
        driver->setLoopCount(1);
        // Naming this widget as the receiver lets stopDrivers cut the restart with a single
        // disconnect. The captured pointer stays valid because the connection ends with its
        // sender.
        connect(raw, &QAbstractAnimation::finished, this, [raw] {
            raw->setDirection(raw->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                              : QAbstractAnimation::Forward);
            raw->start();
        });
    } else {
        driver->setLoopCount(-1);
    }
    connect(raw, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    return driver;
}

void RotateLogo::startDrivers()
{
    // The three drivers are created and dropped together, so one pointer speaks for all. A
    // repeated show event leaves the running ones alone.
    if (m_pulseController)
        return;
    // The duration is one way: a full breath takes 3.6 seconds and a full glow 4.4, while the dots
    // turn once in 12.
    m_pulseController = makeDriver(1800, true, 1.0);
    m_glowController = makeDriver(2200, true, 1.0);
    m_rotateController = makeDriver(12000, false, 1.0);
    m_pulseController->start();
    m_glowController->start();
    m_rotateController->start();
}

void RotateLogo::stopDrivers()
{
    for (auto *driver : {&m_pulseController, &m_glowController, &m_rotateController}) {
        // Signals are cut before the stop, so nothing a driver emits on its way out restarts it or
        // reaches the widget. Empty pointers are skipped, which allows the destructor to call this
        // after a hide.
        if (*driver) {
            (*driver)->disconnect(this);
            (*driver)->stop();
            driver->reset();
        }
    }
}

void RotateLogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startDrivers();
}

void RotateLogo::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopDrivers();
    update();
}

namespace {
double progressOf(const QVariantAnimation *driver)
{
    // Without a driver the progress is 0, which gives scale 0.92, opacity 0.75, no glow progress
    // and no turn.
    return driver ? driver->currentValue().toDouble() : 0.0;
}
} // namespace

double RotateLogo::scaleValue() const
{
    return m_scaleAnimation.at(progressOf(m_pulseController.get()));
}

double RotateLogo::opacityValue() const
{
    return m_opacityAnimation.at(progressOf(m_pulseController.get()));
}

double RotateLogo::glowValue() const
{
    return m_glowAnimation.at(progressOf(m_glowController.get()));
}

double RotateLogo::rotateValue() const
{
    return m_rotateAnimation.at(progressOf(m_rotateController.get()));
}

void RotateLogo::buildGlowRing(QPainter &painter, double opacity, double radius) const
{
    QColor white(Qt::white);
    white.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    constexpr double kWidth = 1.5;
    painter.save();
    painter.setPen(QPen(white, kWidth));
    painter.setBrush(Qt::NoBrush);
    // The outline lies inside the circle's diameter.
    const double r = radius - kWidth / 2;
    painter.drawEllipse(QPointF(0, 0), r, r);
    painter.restore();
}

void RotateLogo::buildDottedRing(QPainter &painter) const
{
    // Twelve dots stand 30 degrees apart, with their centres at 62 - 4 = 58 from the middle.
    DottedCirclePainter{12, 0.35, 62}.paint(painter);
}

void RotateLogo::paintGlow(QPainter &painter, double g) const
{
    // A white shadow of an empty circle 110 across: the circle grown by the spread and blurred.
    const double opacity = 0.08 + 0.14 * g;
    const double blur = 40 + 20 * g;
    const double spread = 8 + 10 * g;
    const double edge = 55 + spread;
    const double sigma = blur * 0.57735 + 0.5; // blur radius to Gaussian sigma
    // Three sigma past the edge the shadow has all but vanished. At g = 1 the edge is 73 and sigma
    // about 35.1, so this reaches about 178 and just fits the 180 that sizeHint leaves on each
    // side.
    const double outer = edge + 3 * sigma;

    QRadialGradient gradient(QPointF(0, 0), outer);
    constexpr int kStops = 24;
    // Runs through kStops itself, so both the centre and the outer rim get a stop.
    for (int i = 0; i <= kStops; ++i) {
        const double r = outer * i / kStops;
        // The profile of a straight edge under a Gaussian blur: close to 1 well inside, 0.5 at the
        // edge itself and about 0.001 at the outer rim, where the gradient can end without a
        // visible border.
        const double coverage = 0.5 * std::erfc((r - edge) / (sigma * std::numbers::sqrt2));
        QColor white(Qt::white);
        white.setAlphaF(float(std::clamp(opacity * coverage, 0.0, 1.0)));
        gradient.setColorAt(double(i) / kStops, white);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), outer, outer);
    painter.restore();
}

void RotateLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Every drawing method below works around (0, 0), so this has to come first.
    painter.translate(QRectF(rect()).center());

    const double g = glowValue();
    const double s = scaleValue();
    const double o = opacityValue();
    const double r = rotateValue();

    // The rings fade as they widen: this one goes from alpha 0.12 at radius 90 to nothing at 108,
    // the next from 0.22 at 72 to nothing at 84.
    buildGlowRing(painter, (1 - g) * 0.12, 90 + 18 * g);
    buildGlowRing(painter, (1 - g) * 0.22, 72 + 12 * g);

    painter.save();
    // QPainter turns in degrees, while the value is in radians. The restore below keeps the turn
    // away from the logo.
    painter.rotate(r * 180.0 / std::numbers::pi);
    buildDottedRing(painter);
    painter.restore();

    // Painted over the rings and dots but before the logo, which therefore stays on top.
    paintGlow(painter, g);

    if (!m_logo.isNull()) {
        painter.save();
        painter.setOpacity(o);
        painter.scale(s, s);
        // The size in logical pixels; the rectangle is centred on the origin so that the logo
        // swells around its own middle.
        const QSizeF size = QSizeF(m_logo.size()) / m_logo.devicePixelRatio();
        painter.drawPixmap(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), m_logo, QRectF(m_logo.rect()));
        painter.restore();
    }
}
