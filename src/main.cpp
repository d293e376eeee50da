#include "pages/vorl.rezed.h"
#include "platform/fontconfig.load.h"
#include "platform/startup.probe.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    platform::FontconfigLoad fontconfig;
    QApplication app(argc, argv);
    fontconfig.wait(); // before the fonts are registered
    vorl_rezed::setUpApplication(app);

    // The window argument decides, once, which application this process runs.
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    // The start-up benchmark names the widget whose first paint ends its measurement.
    if (const QString probe = qEnvironmentVariable("VORL_REZED_STARTUP_PROBE"); !probe.isEmpty())
        platform::reportFirstPaint(probe, sinceStart);
    window->show();
    return QApplication::exec();
}
