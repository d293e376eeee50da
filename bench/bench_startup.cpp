// Start-up: process start to the sign-in screen painted (its "Giriş Yap" button), beside a bare Qt window
// started the same way. Each program runs as a fresh process with the same platform and environment;
// the time runs from QProcess::start to the line the program prints after that paint. The program also
// says whether that paint was part of its first frame with nothing fading it in.
// Budget: at most 1.5 times the bare window, and the first frame shown is already drawn.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    double ms = -1;
    bool drawn = false;
};

Run launch(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    Run run;
    QByteArray out;
    while (process.waitForReadyRead(30000)) {
        out += process.readAllStandardOutput();
        if (const qsizetype at = out.indexOf("painted "); at >= 0 && out.indexOf('\n', at) > at) {
            run.ms = timer.nsecsElapsed() / 1e6;
            run.drawn = out.mid(at).contains("first-frame drawn");
            break;
        }
    }
    if (!process.waitForFinished(10000))
        process.kill();
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // A demo installation: the settings file and a home of its own for the preferences.
    const QString config = home.filePath(u"vorl_rezed.ini"_s);
    QFile ini(config);
    ini.open(QIODevice::WriteOnly);
    ini.write("[servis]\nadres=http://127.0.0.1:9\n[depolama]\nanahtar=0123456789abcdef0123456789abcdef\n");
    ini.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"DISPLAY"_s) && !environment.contains(u"WAYLAND_DISPLAY"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"VORL_REZED_CONFIG"_s, config);
    environment.insert(u"VORL_REZED_STARTUP_PROBE"_s, u"girisYap"_s);

    const QString programs[] = {QStringLiteral(BARE_WINDOW_EXE), QStringLiteral(VORL_REZED_EXE)};
    for (const QString &program : programs) // warm the file cache
        launch(program, environment);
    constexpr int kRuns = 15;
    QList<double> bare, ours;
    bool allDrawn = true;
    for (int i = 0; i < kRuns; ++i) {
        bare << launch(programs[0], environment).ms;
        const Run run = launch(programs[1], environment);
        ours << run.ms;
        allDrawn = allDrawn && run.drawn && run.ms >= 0;
    }
    const double b = median(bare), o = median(ours);
    std::printf("platform: %s, %d runs each, median from process start to first paint\n",
                qPrintable(environment.value(u"QT_QPA_PLATFORM"_s, u"(default)"_s)), kRuns);
    std::printf("%-32s %10.1f ms\n", "bare Qt window (yardstick)", b);
    std::printf("%-32s %10.1f ms  (%.2fx)\n", "sign-in screen painted", o, b > 0 ? o / b : 0.0);
    std::printf("first frame shown already drawn: %s\n", allDrawn ? "yes" : "NO");
    std::printf("budget (at most 1.5x, first frame drawn): %s\n", allDrawn && o >= 0 && o <= 1.5 * b ? "met" : "MISSED");
    return 0;
}
