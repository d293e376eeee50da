#include "platform/camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The system's default video input through Qt Multimedia; frames come from a video sink.
class MultimediaCamera final : public Camera {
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

    bool isAvailable() const override { return m_camera != nullptr; }
    QString unavailableReason() const override { return m_camera ? QString() : u"Bu bilgisayarda kamera bulunamadı."_s; }
    void start() override
    {
        if (m_camera)
            m_camera->start();
    }
    void stop() override
    {
        if (m_camera)
            m_camera->stop();
    }
    bool isActive() const override { return m_camera && m_camera->isActive(); }

private:
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
};

class MultimediaCameraProvider final : public CameraProvider {
public:
    std::unique_ptr<Camera> open() override { return std::make_unique<MultimediaCamera>(); }
};

std::unique_ptr<CameraProvider> &providerSlot()
{
    static std::unique_ptr<CameraProvider> slot;
    return slot;
}

} // namespace

CameraProvider &cameraProvider()
{
    auto &slot = providerSlot();
    if (!slot)
        slot = std::make_unique<MultimediaCameraProvider>();
    return *slot;
}

void setCameraProvider(std::unique_ptr<CameraProvider> provider)
{
    providerSlot() = std::move(provider);
}

} // namespace platform
