#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QToolButton;
template <typename T> class QFutureWatcher;

namespace platform {
class Camera;
}

// One code found in a frame; no text for codes that hold none.
struct ScannedCode {
    std::optional<QString> text;
};

// Reads one barcode or QR code with the camera and closes with its text (a QString), or with
// nothing when the user leaves. Opened with Ortak::navPush.
class BarcodeScannerPage : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeScannerPage(QWidget *parent = nullptr);
    ~BarcodeScannerPage() override;

    // The codes ZXing reads in a frame, in its order.
    static QList<ScannedCode> decode(const QImage &frame);

    // The detection callback: the first code of a detection, when it has a text, closes the page.
    void onDetect(const QList<ScannedCode> &codes);

    bool acceptsCodes() const { return m_accepting; }
    QTimer *acceptTimer() const { return m_acceptTimer; }
    // Frames decoded so far (tests wait on it).
    int decodedFrames() const { return m_decodedFrames; }
    bool cameraAvailable() const;
    QLabel *messageLabel() const { return m_message; }
    QToolButton *backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFrame(const QImage &frame);
    void decodeNext();
    void close(const QVariant &result);
    void releaseCamera();

    std::unique_ptr<platform::Camera> m_camera;
    QTimer *m_acceptTimer;
    QFutureWatcher<QList<ScannedCode>> *m_watcher;
    QToolButton *m_back;
    QLabel *m_message;
    QImage m_view; // the last frame, shown cropped to fill the page
    QImage m_pending; // the frame to decode when the decoder is free
    bool m_accepting = false;
    bool m_started = false;
    int m_decodedFrames = 0;
};
