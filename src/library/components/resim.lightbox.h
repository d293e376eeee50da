#pragma once

#include "platform/picture.decode.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QNetworkReply;
class QVariantAnimation;

// Shows the picture at the address (as resimAdresi reads it) enlarged over the current screen; returns
// at once.
void resimBuyut(QWidget *context, const QString &url);

// The round close button of the viewer.
class KapatButonu : public QAbstractButton {
    Q_OBJECT
public:
    explicit KapatButonu(std::function<void()> onTap, QWidget *parent = nullptr);
    bool pressedFlag() const { return m_pressed; }
    void setOpacity(qreal opacity);
    QSize sizeHint() const override { return { 44, 44 }; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void setPressedFlag(bool on);
    bool m_pressed = false;
    qreal m_fill = 0.12; // white fill alpha, animated
    qreal m_opacity = 1;
    QVariantAnimation *m_fillAnimation;
};

// The enlarged picture on a dark veil, with zoom and pan.
class ResimLightbox : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };

    explicit ResimLightbox(const QString &url, QWidget *parent = nullptr);
    ~ResimLightbox() override;

    State state() const { return m_state; }
    // The picture as held, in device pixels: no larger than the screen (or the window).
    QSize heldSize() const { return m_image.size(); }
    // The text the viewer shows: the percentage while loading, the failure text after a failure.
    QString messageText() const;
    bool progressIndeterminate() const { return m_total <= 0; }
    qreal progressFraction() const;
    qreal scale() const { return m_scale; }
    QPointF pan() const { return m_pan; }
    bool zoomed() const { return m_zoomed; }
    bool closing() const { return m_closing; }
    KapatButonu *closeButton() const { return m_close; }
    // Where the picture frame stands now (taps inside it do nothing).
    QRectF frameRect() const;

    void kapat();
    void zoomSifirla();
    // Loading progress as the transfer reports it (total of 0 or less: unknown).
    void onProgress(qint64 received, qint64 total);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onFinished();
    QCoro::Task<void> decode(QByteArray bytes); // on a worker
    void showPicture(platform::DecodedPicture picture);
    QSizeF contentSize() const;
    void zoomBy(qreal factor, const QPointF &at);
    void clampPan();
    void gestureEnded();
    void setProgressValue(qreal t);

    QString m_url;
    QPointer<QNetworkReply> m_reply;
    State m_state = State::loading;
    QImage m_image;
    QSize m_pictureSize; // the picture's own size: it lays out the frame
    qint64 m_received = 0;
    qint64 m_total = 0;

    QVariantAnimation *m_ctrl; // entry driver, 380 ms; run backwards when closing
    QVariantAnimation *m_spinner; // the ring turning while the size is unknown
    qreal m_t = 0; // the driver's value
    qreal m_spin = 0;

    qreal m_scale = 1;
    QPointF m_pan;
    bool m_zoomed = false;
    bool m_closing = false;
    bool m_dragging = false;
    bool m_pressOnFrame = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    KapatButonu *m_close;
};
