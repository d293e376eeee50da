#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVariantAnimation;

// A thin bar that runs without end; it shows activity, not progress.
class EndlessProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit EndlessProgressBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 160, 6 }; }
    bool isRunning() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVariantAnimation *m_animation;
    qreal m_phase = 0;
};

// Stands in for a page that does not exist yet.
class YapimAsamasindaPage : public QWidget {
    Q_OBJECT
public:
    explicit YapimAsamasindaPage(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QToolButton *backButton() const { return m_back; }
    EndlessProgressBar *progressBar() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_bar;
    QToolButton *m_back;
    QLabel *m_title;
    QLabel *m_message;
    EndlessProgressBar *m_progress;
};
