// Start-up: process start to the sign-in screen painted (its "Giriş Yap" button), beside a bare Qt window
// started the same way. Each program runs as a fresh process with the same platform and environment;
// the time runs from QProcess::start to the line the program prints after that paint. The program also
// says whether that paint was part of its first frame with nothing fading it in.
// Both are measured under an X server at 1366x768, as a user starts them: the one of DISPLAY, else an
// Xvfb of the benchmark's own. They are measured offscreen too, where no window system work is done.
// Budget: under the X server at most 2 times the bare window, and the first frame shown is already drawn
// (judged offscreen where no X server can be had).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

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

// Starts of each, taken in turns: the machine's own noise moves a median of fewer by several percent.
constexpr int kRuns = 31;

struct Result {
    double bare = -1;
    double ours = -1;
    bool drawn = false;
};

Result measure(const QProcessEnvironment &environment)
{
    const QString programs[] = {QStringLiteral(BARE_WINDOW_EXE), QStringLiteral(VORL_REZED_EXE)};
    for (const QString &program : programs) // warm the file cache
        launch(program, environment);
    QList<double> bare, ours;
    bool allDrawn = true;
    for (int i = 0; i < kRuns; ++i) {
        bare << launch(programs[0], environment).ms;
        const Run run = launch(programs[1], environment);
        ours << run.ms;
        allDrawn = allDrawn && run.drawn && run.ms >= 0;
    }
    return {median(bare), median(ours), allDrawn};
}

void print(const char *platform, const Result &r)
{
    std::printf("%s, %d runs each, median from process start to first paint\n", platform, kRuns);
    std::printf("  %-30s %10.1f ms\n", "bare Qt window (yardstick)", r.bare);
    std::printf("  %-30s %10.1f ms  (%.2fx)\n", "sign-in screen painted", r.ours, r.bare > 0 ? r.ours / r.bare : 0.0);
    std::printf("  first frame shown already drawn: %s\n", r.drawn ? "yes" : "NO");
}

bool withinBudget(const Result &r)
{
    return r.drawn && r.ours >= 0 && r.bare > 0 && r.ours <= 2 * r.bare;
}

// An X server of the benchmark's own; its display name, or empty when Xvfb is not installed.
QString startXvfb(QProcess &server)
{
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (xvfb.isEmpty())
        return {};
    // -displayfd: the server picks a free display and writes its number on standard output once it listens.
    server.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1366x768x24"_s, u"-nolisten"_s, u"tcp"_s});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    return number.trimmed().isEmpty() ? QString() : u":"_s + QString::fromLatin1(number.trimmed());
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
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"VORL_REZED_CONFIG"_s, config);
    environment.insert(u"VORL_REZED_STARTUP_PROBE"_s, u"girisYap"_s);

    QProcessEnvironment offscreen = environment;
    offscreen.remove(u"DISPLAY"_s);
    offscreen.remove(u"WAYLAND_DISPLAY"_s);
    offscreen.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    QProcess server;
    QString display = environment.value(u"DISPLAY"_s);
    if (display.isEmpty())
        display = startXvfb(server);
    std::optional<Result> onX;
    if (!display.isEmpty()) {
        QProcessEnvironment x11 = environment;
        x11.remove(u"WAYLAND_DISPLAY"_s);
        x11.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        x11.insert(u"DISPLAY"_s, display);
        onX = measure(x11);
        print(qPrintable(u"X server %1"_s.arg(display)), *onX);
    } else {
        std::printf("no X server (DISPLAY unset, Xvfb not installed: apt-get install xvfb)\n");
    }
    const Result off = measure(offscreen);
    print("offscreen (no window system work)", off);
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(5000);
    }
    if (onX)
        std::printf("budget (under the X server at most 2x, first frame drawn): %s\n", withinBudget(*onX) ? "met" : "MISSED");
    else // offscreen is the harder test: it has none of the window system's work both programs share
        std::printf("budget (offscreen at most 2x, first frame drawn): %s\n", withinBudget(off) ? "met" : "MISSED");
    return 0;
}
