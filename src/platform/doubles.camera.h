#pragma once

// Test double of the camera layer: cameras that show the images a test feeds them.

#include "platform/camera.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace platform {

class FeedCamera final : public Camera {
public:
    explicit FeedCamera(bool available)
        : m_available(available)
    {
    }
    bool isAvailable() const override { return m_available; }
    QString unavailableReason() const override { return m_available ? QString() : u"Bu bilgisayarda kamera bulunamadı."_s; }
    void start() override { m_active = m_available; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Hands a frame to the viewer as the camera would (only while started).
    bool feed(const QImage &frame)
    {
        if (!m_active)
            return false;
        Q_EMIT frameReady(frame);
        return true;
    }
    void fail(const QString &message) { Q_EMIT errorOccurred(message); }

private:
    bool m_available;
    bool m_active = false;
};

class FeedCameraProvider final : public CameraProvider {
public:
    explicit FeedCameraProvider(bool available = true)
        : m_available(available)
    {
    }
    std::unique_ptr<Camera> open() override
    {
        auto camera = std::make_unique<FeedCamera>(m_available);
        m_last = camera.get();
        ++opened;
        return camera;
    }
    // The camera opened last; null once its owner has released it.
    FeedCamera *last() const { return m_last; }
    int opened = 0;

private:
    bool m_available;
    QPointer<FeedCamera> m_last;
};

} // namespace platform
