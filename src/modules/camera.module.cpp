// The camera through Qt Multimedia, in a module of its own that the program loads the first time
// a camera is opened (platform/camera.cpp): the program starts without Qt Multimedia and the
// sound and codec libraries it brings. The module shares nothing with the program but Qt: the
// program drives the object below through its signals, invokable methods and properties.

#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace {

// The system's default video input; frames come from a video sink.
class MultimediaCamera final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable CONSTANT)
    Q_PROPERTY(bool active READ isActive)
public:
    MultimediaCamera()
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return;
        m_camera = std::make_unique<QCamera>(device);
        m_sink = std::make_unique<QVideoSink>();
        m_session.setCamera(m_camera.get());
        m_session.setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            if (!frame.isValid())
                return;
            const QImage image = frame.toImage();
            if (!image.isNull())
                Q_EMIT frameReady(image);
        });
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
            if (error != QCamera::NoError)
                Q_EMIT errorOccurred(text);
        });
    }
    ~MultimediaCamera() override { stop(); }

    bool isAvailable() const { return m_camera != nullptr; }
    bool isActive() const { return m_camera && m_camera->isActive(); }
    Q_INVOKABLE void start()
    {
        if (m_camera)
            m_camera->start();
    }
    Q_INVOKABLE void stop()
    {
        if (m_camera)
            m_camera->stop();
    }

Q_SIGNALS:
    void frameReady(const QImage &frame);
    void errorOccurred(const QString &message);

private:
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
};

} // namespace

extern "C" Q_DECL_EXPORT QObject *vorlOpenCamera()
{
    return new MultimediaCamera;
}

#include "camera.module.moc"
