#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>

class QLabel;
class QTimer;

// The floating snack bar of the main window; a new one replaces the one on screen.
class SnackBar : public QFrame {
    Q_OBJECT
public:
    // Dismisses the snack bar on screen and shows this one on the navigator's floating layer. A negative
    // duration keeps it, its message whole, until it is closed or replaced.
    static SnackBar *show(const QString &title, const QString &message, const QColor &color, int durationMs);
    static SnackBar *current();

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QColor color() const { return m_color; }
    bool isClosed() const { return m_closed; }
    // How long it stays, in milliseconds; negative until it is closed.
    int durationMs() const;
    bool hasDivider() const;
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(const QString &title, const QString &message, const QColor &color, bool untilClosed, QWidget *parent);
    void place();

    QString m_title;
    QString m_message;
    QColor m_color;
    bool m_closed = false;
    bool m_untilClosed = false;
    QTimer *m_timer;
    QFrame *m_divider = nullptr;
    int m_pressX = -1;
    int m_restX = 0;
};
