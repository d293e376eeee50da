/*
 * Checks an animated logo widget in two ways: by the values its three drivers (pulse, glow,
 * rotation) produce, and by the alpha of pixels sampled from an offscreen render. The drivers
 * exist only from show to hide, so a test shows the widget before it uses one. Most tests then
 * place the drivers with setCurrentTime() instead of waiting, which makes the expected numbers
 * exact. The getters turn the drivers' progress into scale, opacity, glow and angle.
 */
#include "library/components/rotate.logo.h"
#include "support/waits.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// The widget alone on a transparent image, so only what it paints has any alpha.
QImage render(RotateLogo &logo)
{
    QImage image(logo.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, which the default flags include and
    // which would fill the image behind the rings.
    logo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Samples by polar position around the image centre. Image y grows downwards, so angles run
// clockwise: radius 58 at 90 degrees is the pixel 58 below the centre.
int alphaAt(const QImage &image, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    // The QRectF centre is the true middle, 100 for a width of 200, where QRect::center() would
    // round down to 99.
    const QPointF centre = QRectF(image.rect()).center();
    return qAlpha(image.pixel(QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)).toPoint()));
}

} // namespace

class TestRotateLogo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logoResourceIsLinked();
    void driversRunOnlyWhileShown();
    void driverSpans();
    void valuesFollowTheirCurves_data();
    void valuesFollowTheirCurves();
    void pulseAndGlowGoForwardsAndBack();
    void destroyedWhileShownReleasesDrivers();
    void paintsRingsDotsAndLogo();
};

void TestRotateLogo::logoResourceIsLinked()
{
    QVERIFY(!QPixmap(u":/assets/images/logobeyaz.png"_s).isNull());
}

void TestRotateLogo::driversRunOnlyWhileShown()
{
    RotateLogo logo;
    QVERIFY(!logo.pulseController());
    QCOMPARE(logo.scaleValue(), 0.92);

    logo.show();
    // QPointer turns null when its object is destroyed. No event loop runs between hide() and the
    // check, so the drivers must be gone by the time hide() returns, not through deleteLater().
    QPointer<QVariantAnimation> pulse = logo.pulseController();
    QPointer<QVariantAnimation> glow = logo.glowController();
    QPointer<QVariantAnimation> rotate = logo.rotateController();
    QVERIFY(pulse && glow && rotate);
    for (QVariantAnimation *driver : {pulse.data(), glow.data(), rotate.data()})
        QCOMPARE(driver->state(), QAbstractAnimation::Running);

    // Ticks redraw; let a few pass.
    QTRY_VERIFY(rotate->currentTime() > 0);

    logo.hide();
    QVERIFY(!pulse && !glow && !rotate);
    QVERIFY(!logo.pulseController() && !logo.glowController() && !logo.rotateController());

    // A new showing starts from the beginning.
    logo.show();
    QVERIFY(logo.pulseController());
    QCOMPARE(logo.pulseController()->currentTime(), 0);
    QCOMPARE(logo.rotateController()->currentTime(), 0);
    QCOMPARE(logo.pulseController()->direction(), QAbstractAnimation::Forward);
}

void TestRotateLogo::driverSpans()
{
    RotateLogo logo;
    logo.show();
    QCOMPARE(logo.pulseController()->duration(), 1800);
    QCOMPARE(logo.glowController()->duration(), 2200);
    QCOMPARE(logo.rotateController()->duration(), 12000);
    QCOMPARE(logo.rotateController()->loopCount(), -1);
}

void TestRotateLogo::valuesFollowTheirCurves_data()
{
    QTest::addColumn<int>("pulseMs");
    QTest::addColumn<int>("glowMs");
    QTest::addColumn<int>("rotateMs");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("glow");
    QTest::addColumn<double>("rotation");
    QTest::newRow("start") << 0 << 0 << 0 << 0.92 << 0.75 << 0.0 << 0.0;
    QTest::newRow("middle") << 900 << 1100 << 6000 << 1.0 << 0.875 << 0.5 << std::numbers::pi;
    // The -1.0 entries mark values that are checked against bounds instead of an exact number; the
    // rotation is still exact.
    QTest::newRow("quarter") << 450 << 550 << 3000 << -1.0 << -1.0 << -1.0 << std::numbers::pi / 2;
    // The rotation stops one millisecond short, because in an endless loop 12000 is already time 0
    // of the next turn.
    QTest::newRow("end") << 1800 << 2200 << 11999 << 1.08 << 1.0 << 1.0 << 2 * std::numbers::pi * 11999 / 12000;
}

void TestRotateLogo::valuesFollowTheirCurves()
{
    QFETCH(int, pulseMs);
    QFETCH(int, glowMs);
    QFETCH(int, rotateMs);
    QFETCH(double, scale);
    QFETCH(double, opacity);
    QFETCH(double, glow);
    QFETCH(double, rotation);

    RotateLogo logo;
    logo.show();
    logo.pulseController()->setCurrentTime(pulseMs);
    logo.glowController()->setCurrentTime(glowMs);
    logo.rotateController()->setCurrentTime(rotateMs);

    if (scale < 0) {
        // A quarter of the way, ease-in-out is still well behind a straight line.
        QVERIFY(logo.scaleValue() > 0.92 && logo.scaleValue() < 0.92 + 0.16 * 0.25 - 0.01);
        // A straight line would give 0.75 + 0.0625 = 0.8125 here, so the eased value has to stay
        // under 0.8025. In the same way scale stays under 0.95 and glow under 0.2.
        QVERIFY(logo.opacityValue() > 0.75 && logo.opacityValue() < 0.75 + 0.25 * 0.25 - 0.01);
        QVERIFY(logo.glowValue() > 0.0 && logo.glowValue() < 0.25 - 0.05);
    } else {
        // The tolerance is absolute because a relative one leaves no slack when the expected value
        // is 0, as for the glow in the start row.
        QVERIFY(qAbs(logo.scaleValue() - scale) < 1e-6);
        QVERIFY(qAbs(logo.opacityValue() - opacity) < 1e-6);
        QVERIFY(qAbs(logo.glowValue() - glow) < 1e-6);
    }
    // The rotation is linear.
    QVERIFY2(qAbs(logo.rotateValue() - rotation) < 1e-9, qPrintable(QString::number(logo.rotateValue())));
}

void TestRotateLogo::pulseAndGlowGoForwardsAndBack()
{
    RotateLogo logo;
    logo.show();
    // Reaching an end stops an ordinary single-loop animation. Here the same driver object must be
    // running again, turned round, as soon as setCurrentTime() returns, at the top and again at 0.
    // Halfway reads 0.5 on the way back too, since the easing is symmetric.
    for (QVariantAnimation *driver : {logo.pulseController(), logo.glowController()}) {
        driver->setCurrentTime(driver->duration());
        QCOMPARE(driver->state(), QAbstractAnimation::Running);
        QCOMPARE(driver->direction(), QAbstractAnimation::Backward);
        QCOMPARE(driver->currentValue().toDouble(), 1.0);
        driver->setCurrentTime(driver->duration() / 2);
        QCOMPARE(driver->currentValue().toDouble(), 0.5);
        driver->setCurrentTime(0);
        QCOMPARE(driver->state(), QAbstractAnimation::Running);
        QCOMPARE(driver->direction(), QAbstractAnimation::Forward);
    }
    QCOMPARE(logo.scaleValue(), 0.92);
}

void TestRotateLogo::destroyedWhileShownReleasesDrivers()
{
    // Created on the heap so that it can be deleted while still shown, with the guards outliving
    // it.
    auto *logo = new RotateLogo;
    logo->show();
    QPointer<QVariantAnimation> pulse = logo->pulseController();
    QPointer<QVariantAnimation> rotate = logo->rotateController();
    QVERIFY(pulse && rotate);
    delete logo;
    QVERIFY(!pulse && !rotate);
}

void TestRotateLogo::paintsRingsDotsAndLogo()
{
    RotateLogo logo;
    logo.resize(logo.sizeHint());
    logo.show();
    // Halfway through the pulse the scale is exactly 1.0, so the radii below apply unscaled. Glow
    // 0 and rotation 0 fix the ring size and the dot angles.
    logo.pulseController()->setCurrentTime(900);
    logo.glowController()->setCurrentTime(0);
    logo.rotateController()->setCurrentTime(0);

    QImage image = render(logo);
    QVERIFY(!logo.grab().isNull());

    // Corners lie outside every layer.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Dot 0 sits right of the centre on radius 58; between dots only the faint glow shows.
    QVERIFY2(alphaAt(image, 58, 0) > alphaAt(image, 58, 15) + 50,
             qPrintable(u"%1 %2"_s.arg(alphaAt(image, 58, 0)).arg(alphaAt(image, 58, 15))));
    // A second dot a quarter turn on, again compared with a point 15 degrees away, so one stray
    // bright pixel cannot pass for the ring of dots.
    QVERIFY(alphaAt(image, 58, 90) > alphaAt(image, 58, 105) + 50);
    // The inner ring (radius 72 at glow 0, 0.22 opacity) is drawn, and stands out from its surroundings.
    QVERIFY(alphaAt(image, 71.25, 45) > alphaAt(image, 66, 45));

    // The logo: opaque white near the centre.
    int brightest = 0;
    // The maximum over a 61 by 41 window is used, so the check does not depend on which single
    // pixel the logo's shape covers.
    for (int y = -20; y <= 20; ++y)
        for (int x = -30; x <= 30; ++x)
            brightest = qMax(brightest, qAlpha(image.pixel(image.width() / 2 + x, image.height() / 2 + y)));
    QVERIFY2(brightest > 200, qPrintable(QString::number(brightest)));

    // A quarter of 30° later the ring has turned by 15°: the dot moved.
    logo.rotateController()->setCurrentTime(500);
    // 500 of 12000 ms is 1/24 of a turn, or 15 degrees. The image is a snapshot and has to be
    // rendered again; the bright and faint angles then swap.
    image = render(logo);
    QVERIFY(alphaAt(image, 58, 15) > alphaAt(image, 58, 0) + 50);
}

QTEST_MAIN(TestRotateLogo)
#include "tst_rotate_logo.moc"
