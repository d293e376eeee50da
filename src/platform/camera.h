#pragma once

// The workstation's camera as a source of frames. The program uses the Qt Multimedia camera;
// tests install a provider whose cameras they feed with images (doubles.camera.h).

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// One opened camera, owned by the view that shows it; released when that view goes.
class Camera : public QObject {
    Q_OBJECT
public:
    // False when the workstation has no camera; unavailableReason() then says why.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void frameReady(const QImage &frame);
    void errorOccurred(const QString &message);
};

class CameraProvider {
public:
    virtual ~CameraProvider() = default;
    // A camera with its default settings (the system's default video input).
    virtual std::unique_ptr<Camera> open() = 0;
};

CameraProvider &cameraProvider();
void setCameraProvider(std::unique_ptr<CameraProvider> provider);

} // namespace platform
