#include "pages/vorl.rezed.h"
#include "platform/startup.probe.h"

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <memory>
#include <semaphore>

namespace {

// Work the toolkit would do on the interface thread at its first use, done ahead on a thread of its own
// while QApplication is constructed: fontconfig reads its configuration and font caches, and then, on a
// desktop display, the session bus connection is made that the accessibility bridge opens at the first
// widget text (without a session bus, D-Bus first tries to start one, which takes milliseconds).
// The thread runs on any processor but the one the interface thread is on: placed beside it, it took
// that processor and left the interface thread waiting while the others were idle.
class StartupWarmUp {
public:
    explicit StartupWarmUp(bool sessionBus) : m_sessionBus(sessionBus)
    {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        const int current = sched_getcpu();
        if (current >= 0 && sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1
            && CPU_ISSET(current, &allowed)) {
            CPU_CLR(current, &allowed);
            pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
        }
        m_started = pthread_create(&m_thread, &attributes, &StartupWarmUp::run, this) == 0;
        pthread_attr_destroy(&attributes);
        if (!m_started)
            m_fontConfiguration.release();
    }
    ~StartupWarmUp() { finish(); }
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // Before the fonts are registered.
    void waitForFontConfiguration()
    {
        if (!m_fontConfigurationRead) {
            m_fontConfiguration.acquire();
            m_fontConfigurationRead = true;
        }
    }
    // Before QApplication is destroyed.
    void finish()
    {
        if (m_started)
            pthread_join(m_thread, nullptr);
        m_started = false;
    }

private:
    static void *run(void *self)
    {
        auto *warmUp = static_cast<StartupWarmUp *>(self);
        FcInit();
        warmUp->m_fontConfiguration.release();
        if (warmUp->m_sessionBus)
            (void)QDBusConnection::sessionBus();
        return nullptr;
    }

    const bool m_sessionBus;
    std::binary_semaphore m_fontConfiguration {0};
    bool m_fontConfigurationRead = false;
    pthread_t m_thread {};
    bool m_started = false;
};

// The platforms that bring the accessibility bridge: X11 and Wayland (Qt's default on a desktop).
bool onDesktopDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    StartupWarmUp warmUp(onDesktopDisplay());
    QApplication app(argc, argv);
    warmUp.waitForFontConfiguration();
    vorl_rezed::setUpApplication(app);

    // The window argument decides, once, which application this process runs.
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    // The start-up benchmark names the widget whose first paint ends its measurement.
    if (const QString probe = qEnvironmentVariable("VORL_REZED_STARTUP_PROBE"); !probe.isEmpty())
        platform::reportFirstPaint(probe, sinceStart);
    window->show();
    const int result = QApplication::exec();
    warmUp.finish();
    return result;
}
