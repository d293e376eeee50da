#include "pages/vorl.rezed.h"
#include "platform/startup.probe.h"

#include <QApplication>
#include <QElapsedTimer>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <memory>

namespace {

// Reads fontconfig's configuration and font caches (a few milliseconds) on a thread of its own while the
// application connects to the display; the font database then finds fontconfig loaded. The thread runs
// on any processor but the one the interface thread is on: placed beside it, it took that processor
// and left the interface thread waiting while the others were idle.
class FontConfigurationReader {
public:
    FontConfigurationReader()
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
        m_started = pthread_create(&m_thread, &attributes, &FontConfigurationReader::read, nullptr) == 0;
        pthread_attr_destroy(&attributes);
    }
    ~FontConfigurationReader() { wait(); }
    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

    void wait()
    {
        if (m_started)
            pthread_join(m_thread, nullptr);
        m_started = false;
    }

private:
    static void *read(void *)
    {
        FcInit();
        return nullptr;
    }

    pthread_t m_thread {};
    bool m_started = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait(); // before the fonts are registered
    vorl_rezed::setUpApplication(app);

    // The window argument decides, once, which application this process runs.
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    // The start-up benchmark names the widget whose first paint ends its measurement.
    if (const QString probe = qEnvironmentVariable("VORL_REZED_STARTUP_PROBE"); !probe.isEmpty())
        platform::reportFirstPaint(probe, sinceStart);
    window->show();
    return QApplication::exec();
}
