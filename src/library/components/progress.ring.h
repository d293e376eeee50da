#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QVariantAnimation;

// A small turning ring: the progress indicator of busy buttons and loading pages.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(const QColor &color, int diameter = 20, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_color;
    int m_diameter;
    QVariantAnimation *m_anim;
    double m_angle = 0;
};

// A button that runs a request: while busy it is disabled and shows a progress ring in place of
// its label, so the same request cannot start twice.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString &text, const QColor &ringColor = Qt::white, int ringDiameter = 20,
                        QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QString label() const { return m_label; }
    ProgressRing *ring() const { return m_ring; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_label;
    QIcon m_icon;
    ProgressRing *m_ring;
    bool m_busy = false;
};
