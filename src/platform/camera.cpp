#include "platform/camera.h"

#include "platform/lazy.library.h"

#include <QPointer>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The camera of the module that holds Qt Multimedia (modules/camera.module.cpp), loaded beside
// the program the first time a camera is opened; without the module there is no camera.
class ModuleCamera final : public Camera {
public:
    explicit ModuleCamera(QObject *camera) : m_camera(camera)
    {
        if (!m_camera)
            return;
        m_camera->setParent(this);
        connect(m_camera, SIGNAL(frameReady(QImage)), this, SIGNAL(frameReady(QImage)));
        connect(m_camera, SIGNAL(errorOccurred(QString)), this, SIGNAL(errorOccurred(QString)));
    }
    ~ModuleCamera() override { stop(); }

    bool isAvailable() const override { return m_camera && m_camera->property("available").toBool(); }
    QString unavailableReason() const override { return isAvailable() ? QString() : u"Bu bilgisayarda kamera bulunamadı."_s; }
    void start() override
    {
        if (isAvailable())
            QMetaObject::invokeMethod(m_camera, "start");
    }
    void stop() override
    {
        if (isAvailable())
            QMetaObject::invokeMethod(m_camera, "stop");
    }
    bool isActive() const override { return isAvailable() && m_camera->property("active").toBool(); }

private:
    QPointer<QObject> m_camera;
};

class ModuleCameraProvider final : public CameraProvider {
public:
    std::unique_ptr<Camera> open() override
    {
        using Open = QObject *(*)();
        // Never unloaded: the cameras it made may outlive any one caller.
        static const auto openCamera = reinterpret_cast<Open>(moduleFunction(u"camera"_s, "vorlOpenCamera"));
        return std::make_unique<ModuleCamera>(openCamera ? openCamera() : nullptr);
    }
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
        slot = std::make_unique<ModuleCameraProvider>();
    return *slot;
}

void setCameraProvider(std::unique_ptr<CameraProvider> provider)
{
    providerSlot() = std::move(provider);
}

} // namespace platform
