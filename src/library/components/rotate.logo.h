#pragma once

#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QVariantAnimation;

// The loading mark of the loading overlay: the white logo breathing inside two pulsing rings,
// a turning ring of dots and a glow. The drivers run only while it is shown; each showing
// starts from the beginning.
class RotateLogo : public QWidget {
    Q_OBJECT
public:
    explicit RotateLogo(QWidget *parent = nullptr);
    ~RotateLogo() override;

    QSize sizeHint() const override;

    // Drivers; null while the widget is not shown.
    QVariantAnimation *pulseController() const { return m_pulseController.get(); }
    QVariantAnimation *glowController() const { return m_glowController.get(); }
    QVariantAnimation *rotateController() const { return m_rotateController.get(); }

    // Current animated values.
    double scaleValue() const;
    double opacityValue() const;
    double glowValue() const;
    double rotateValue() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A value between two ends, read through a curve from its driver's progress.
    struct CurvedValue {
        double begin;
        double end;
        QEasingCurve curve;
        double at(double t) const;
    };

    std::unique_ptr<QVariantAnimation> makeDriver(int durationMs, bool pingPong, double end);
    void startDrivers();
    void stopDrivers();

    void buildGlowRing(QPainter &painter, double opacity, double radius) const;
    void buildDottedRing(QPainter &painter) const;
    void paintGlow(QPainter &painter, double g) const;

    std::unique_ptr<QVariantAnimation> m_pulseController;
    std::unique_ptr<QVariantAnimation> m_glowController;
    std::unique_ptr<QVariantAnimation> m_rotateController;
    CurvedValue m_scaleAnimation;
    CurvedValue m_opacityAnimation;
    CurvedValue m_glowAnimation;
    CurvedValue m_rotateAnimation;
    QPixmap m_logo;
};
