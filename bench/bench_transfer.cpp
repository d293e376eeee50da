// The transfer layer on a 100,000-card answer (about 70 MB of JSON) from a loopback server, beside the
// curl tool fetching the same address to /dev/null in the same run, over HTTP/1.1 and over TLS with
// HTTP/2 offered, gzipped and as it is:
// - BoundedBody::get reading the body into memory (its limit above the size): the median time of
//   kRuns, and the most the process held above what it held before, in a run of its own; curl's
//   median time and its largest resident size. Budget: within 1.2x of curl's time.
// - PimHttp::httpRequest end to end, the JSON decode included (informative).
// - 300 pictures of 20 KB asked for at once, as a grid of product tiles does, beside the tool fetching
//   them six at a time (--parallel --parallel-max 6): the median time of kRuns, and the connections
//   each opened (informative).
// Each run of the tool opens its own connections; the layer keeps its connections as the program does.
// Both sides are measured alike: kWarmRuns of each first, then kRuns of each, interleaved.

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/pim.http.h"
#include "support/dropping.proxy.h"
#include "support/transfer.server.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslKey>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <random>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <qcoro/qcorotask.h>

extern char **environ;

using namespace Qt::StringLiterals;

namespace {

constexpr int kCards = 100000;
constexpr int kRuns = 5;
// Runs of each side before those measured, alike: the first transfers of a process say nothing of
// either (the tool and its libraries read from disk; the layer's library loaded, its threads started
// and settled on their processors, its first memory mapped).
constexpr int kWarmRuns = 3;
constexpr qint64 kLimit = qint64(512) << 20;
constexpr double kBudget = 1.2;
constexpr int kPictures = 300;

// Stock cards as the service lists them, about 700 bytes each.
std::string answer()
{
    std::mt19937 rng(11);
    const char *const words[] = { "Zeytin", "çay", "Çınar", "alfa", "Kahve", "şeker", "Ünlü", "Peynir", "İnce", "ıhlamur" };
    const auto word = [&] { return std::string(words[rng() % 10]); };
    const auto money = [&] { return double(rng() % 1000000) / 100.0; };
    JsonArray rows;
    rows.reserve(kCards);
    for (int i = 0; i < kCards; ++i) {
        rows.push_back(JsonObject { { "stokId", i + 1 }, { "id", i + 1 }, { "kod", "STK" + std::to_string(100000 + i) },
            { "aciklama", word() + " " + word() + " " + std::to_string(rng() % 1000) }, { "aciklama2", nullptr },
            { "giren", double(rng() % 1000) }, { "cikan", double(rng() % 500) }, { "kalan", double(int(rng() % 1000) - 200) },
            { "birimAciklamasi", "Adet" }, { "birimId", 1 }, { "barkod", "869" + std::to_string(1000000 + rng() % 8999999) },
            { "ozelKod", "GRUP" + std::to_string(rng() % 40) }, { "grupKodu", word() }, { "kdvAlis", 20 }, { "kdvSatis", 20 },
            { "alisFiyati", money() }, { "satisFiyati1", money() }, { "satisFiyati2", money() }, { "satisFiyati3", money() },
            { "dovizKodu", "TL" }, { "kritikStok", double(rng() % 50) }, { "rafYeri", "R" + std::to_string(rng() % 90) },
            { "urunResimUrl", "https://resim.example.com/stok/" + std::to_string(i + 1) + ".jpg" },
            { "eklemeTarihi", "2024-01-05T10:30:00" }, { "guncellemeTarihi", "2025-11-20T16:45:12" }, { "izleme", 0 },
            { "aktif", true }, { "webdeGoster", rng() % 2 == 0 }, { "marka", word() + " Gıda" }, { "model", nullptr },
            { "tedarikci", "Tedarikçi " + std::to_string(rng() % 500) }, { "mensei", "Türkiye" },
            { "not", "Raf ömrü " + std::to_string(rng() % 36) + " ay; serin ve kuru yerde saklayınız." } });
    }
    return boost::json::serialize(JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } });
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

struct Run {
    double ms = 0;
    qint64 peakBytes = 0;
    qint64 bytes = 0;
    const char *protocol = ""; // what the layer says it used, when it says
    QString error;
};

// The curl tool as a child process of a small launcher (this program, started with "--launch" while
// it is small): a child's largest resident size counts what it had before its exec, and a child of
// this process once it holds the answer would start with all of it. The launcher reads one run a line
// (the arguments, tab-separated), runs the tool and answers "<ms> <max RSS in KB> <exit status>".
int launcher()
{
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        std::vector<std::string> held { "curl" };
        std::string rest(line);
        if (!rest.empty() && rest.back() == '\n')
            rest.pop_back();
        for (size_t at = 0; at <= rest.size();) {
            const size_t tab = std::min(rest.find('\t', at), rest.size());
            held.push_back(rest.substr(at, tab - at));
            at = tab + 1;
        }
        std::vector<char *> argv;
        for (std::string &a : held)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = -1;
        rusage usage {};
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0)
            wait4(pid, &status, 0, &usage);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f %ld %d\n", ms, long(usage.ru_maxrss), pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::fflush(stdout);
    }
    return 0;
}

Run curlRun(QProcess &launcher, const QStringList &arguments)
{
    Run out;
    launcher.write(arguments.join(u'\t').toLocal8Bit() + '\n');
    QByteArray answer;
    while (!answer.contains('\n') && launcher.waitForReadyRead(120'000))
        answer += launcher.readAllStandardOutput();
    const QList<QByteArray> parts = answer.trimmed().split(' ');
    if (parts.size() != 3) {
        out.error = u"the launcher did not answer"_s;
        return out;
    }
    out.ms = parts[0].toDouble();
    out.peakBytes = parts[1].toLongLong() * 1024;
    if (parts[2] != "0")
        out.error = u"curl ended with "_s + QString::fromLatin1(parts[2]);
    return out;
}

// What a run holds: the rise of the resident high-water mark, from a heap that has given back what
// it does not use (else a run reuses freed memory and shows nothing).
qint64 heldBy(const std::function<void()> &work)
{
    malloc_trim(0);
    return testing::peakHeldBytes(work);
}

// BoundedBody::get reading the answer into memory, on a manager of its own; with `held`, what it
// held is measured too (from a trimmed heap, which costs the run the faults of fresh pages: the
// times come from runs without it).
Run layerRun(const QUrl &url, bool held = false)
{
    Run out;
    const auto work = [&] {
        QElapsedTimer t;
        t.start();
        QNetworkReply *reply = BoundedBody::get(QNetworkRequest(url), kLimit);
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        BoundedBody *reader = BoundedBody::of(reply);
        const BoundedBody::Body body = reader->take();
        out.ms = double(t.nsecsElapsed()) / 1e6;
        out.bytes = body.bytes.size();
        const QVariant http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute);
        out.protocol = !http2.isValid() ? "" : http2.toBool() ? " (layer on HTTP/2)" : " (layer on HTTP/1.1)";
        if (reply->error() != QNetworkReply::NoError)
            out.error = reply->errorString();
        else if (reader->tooLarge())
            out.error = u"past the limit"_s;
        delete reply;
    };
    if (held)
        out.peakBytes = heldBy(work);
    else
        work();
    return out;
}

// PimHttp::httpRequest end to end: the answer read and decoded (with `held`, as layerRun).
Run serviceRun(const QString &path, bool held = false)
{
    Run out;
    const auto work = [&] {
        QElapsedTimer t;
        t.start();
        const Json answer = QCoro::waitFor(PimHttp::instance().httpRequest(
            path, { .requestType = RequestType::get, .showLoading = false, .uyariVer = false }));
        out.ms = double(t.nsecsElapsed()) / 1e6;
        const Json *rows = answer.is_object() ? answer.as_object().if_contains("resultObject") : nullptr;
        out.bytes = rows && rows->is_array() ? qint64(rows->as_array().size()) : -1;
        if (out.bytes != kCards)
            out.error = u"the answer did not decode to its cards"_s;
    };
    if (held)
        out.peakBytes = heldBy(work);
    else
        work();
    return out;
}

// The pictures asked for at once through BoundedBody::get, until every one has come.
Run picturesRun(const QString &base)
{
    Run out;
    QElapsedTimer t;
    t.start();
    std::vector<QNetworkReply *> replies;
    int left = kPictures;
    QEventLoop loop;
    for (int i = 0; i < kPictures; ++i) {
        QNetworkReply *reply = BoundedBody::get(QNetworkRequest(QUrl(base + QString::number(i))), 1 << 20);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (--left == 0)
                loop.quit();
        });
        replies.push_back(reply);
    }
    loop.exec();
    out.ms = double(t.nsecsElapsed()) / 1e6;
    for (QNetworkReply *reply : replies) {
        if (reply->error() != QNetworkReply::NoError)
            out.error = reply->errorString();
        else if (BoundedBody::of(reply)->take().bytes.size() != 20 << 10)
            out.error = u"a picture came short"_s;
        delete reply;
    }
    return out;
}

// The connections the server has taken since the last call.
int newConnections(QProcess &server)
{
    QByteArray said = server.readAllStandardOutput();
    while (server.waitForReadyRead(100))
        said += server.readAllStandardOutput();
    return int(said.count("connection\n"));
}

bool writeFile(const QString &path, QByteArrayView bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--launch")
        return launcher();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(QCoreApplication::applicationFilePath(), { u"--launch"_s });
    if (!launcher.waitForStarted()) {
        std::fprintf(stderr, "the launcher did not start\n");
        return 1;
    }

    // The key and certificate, made with the openssl tool and trusted by this process.
    const QSslConfiguration tls = testing::loopbackTls();
    QTemporaryDir dir;
    if (tls.isNull() || !dir.isValid()) {
        std::fprintf(stderr, "no certificate: the openssl tool is needed\n");
        return 1;
    }
    const QString key = dir.filePath(u"key.pem"_s), cert = dir.filePath(u"cert.pem"_s);
    const QString plainFile = dir.filePath(u"answer.json"_s);
    qint64 plainBytes = 0;
    {
        const std::string body = answer();
        plainBytes = qint64(body.size());
        if (!writeFile(key, tls.privateKey().toPem()) || !writeFile(cert, tls.localCertificate().toPem())
            || !writeFile(plainFile, QByteArrayView(body.data(), qsizetype(body.size())))) {
            std::fprintf(stderr, "cannot write to %s\n", qPrintable(dir.path()));
            return 1;
        }
    }
    if (QProcess::execute(u"gzip"_s, { u"-k"_s, u"-6"_s, plainFile }) != 0) {
        std::fprintf(stderr, "the gzip tool failed\n");
        return 1;
    }
    const qint64 gzipBytes = QFile(plainFile + u".gz"_s).size();

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(u"node"_s, { QStringLiteral(VORL_BENCH_DIR "/transfer.bench.server.mjs"), key, cert, plainFile, plainFile + u".gz"_s });
    QByteArray line;
    QDeadlineTimer deadline(60'000);
    while (!line.contains('\n') && server.waitForReadyRead(int(deadline.remainingTime())))
        line += server.readAllStandardOutput();
    const QList<QByteArray> ports = line.trimmed().split(' ');
    if (ports.size() != 3 || ports[0] != "ports") {
        std::fprintf(stderr, "the server did not start (node is needed)\n");
        return 1;
    }
    const QString http = u"http://127.0.0.1:"_s + QString::fromLatin1(ports[1]);
    const QString https = u"https://127.0.0.1:"_s + QString::fromLatin1(ports[2]);

    std::printf("%d cards: %.1f MB of JSON, %.1f MB gzipped; the median of %d runs each, after %d of each to warm up\n",
        kCards, mb(plainBytes), mb(gzipBytes), kRuns, kWarmRuns);
    std::printf("%-26s %10s %10s %12s %12s %8s  %s\n", "transfer", "layer ms", "curl ms", "layer held", "curl RSS", "ratio",
        "budget 1.2x");
    struct Case {
        const char *name;
        bool tls;
        bool gzip;
    };
    const Case cases[] = { { "HTTP/1.1 identity", false, false }, { "HTTP/1.1 gzip", false, true },
        { "TLS, h2 offered, identity", true, false }, { "TLS, h2 offered, gzip", true, true } };
    bool failed = false;
    for (const Case &c : cases) {
        const QString url = (c.tls ? https : http) + (c.gzip ? u"/gzip"_s : u"/identity"_s);
        QStringList curlArguments { u"-s"_s, u"-f"_s, u"--compressed"_s, u"-o"_s, u"/dev/null"_s };
        if (c.tls)
            curlArguments << u"--http2"_s << u"--cacert"_s << cert;
        curlArguments << url;
        std::vector<double> layerMs, curlMs;
        qint64 layerPeak = 0, curlPeak = 0;
        const char *protocol = "";
        QString error;
        for (int i = 0; i < kWarmRuns; ++i) {
            (void)curlRun(launcher, curlArguments);
            (void)layerRun(QUrl(url));
        }
        for (int i = 0; i < kRuns; ++i) {
            // Each side goes first in turn: neither always runs in the other's wake.
            Run tool, layer;
            if (i % 2 == 0) {
                tool = curlRun(launcher, curlArguments);
                layer = layerRun(QUrl(url));
            } else {
                layer = layerRun(QUrl(url));
                tool = curlRun(launcher, curlArguments);
            }
            if (!tool.error.isEmpty())
                error = tool.error;
            else if (!layer.error.isEmpty())
                error = layer.error;
            else if (layer.bytes != plainBytes)
                error = u"the layer read %1 bytes"_s.arg(layer.bytes);
            curlMs.push_back(tool.ms);
            layerMs.push_back(layer.ms);
            curlPeak = std::max(curlPeak, tool.peakBytes);
            protocol = layer.protocol;
        }
        layerPeak = layerRun(QUrl(url), true).peakBytes;
        if (!error.isEmpty()) {
            std::printf("%-26s failed: %s\n", c.name, qPrintable(error));
            failed = true;
            continue;
        }
        const double ratio = median(layerMs) / median(curlMs);
        std::printf("%-26s %10.1f %10.1f %9.1f MB %9.1f MB %7.2fx  %s%s\n", c.name, median(layerMs), median(curlMs),
            mb(layerPeak), mb(curlPeak), ratio, ratio <= kBudget ? "ok" : "OVER",
            protocol);
    }

    // Many small pictures at once.
    std::printf("\n%d pictures of 20 KB at once; the median of %d runs each; connections opened: the tool's in one\n"
                "run, the layer's in all of its runs (it keeps them)\n",
        kPictures, kRuns);
    std::printf("%-26s %10s %10s %12s %12s %8s\n", "transfer", "layer ms", "curl ms", "layer conns", "curl conns", "ratio");
    for (const bool secure : { false, true }) {
        const char *name = secure ? "TLS, h2 offered" : "HTTP/1.1";
        const QString base = (secure ? https : http) + u"/picture/"_s;
        // The tool's addresses in a file of its own: too many for a command line.
        const QString list = dir.filePath(secure ? u"pictures-tls.curl"_s : u"pictures.curl"_s);
        QByteArray config;
        for (int i = 0; i < kPictures; ++i)
            config += "url = \"" + (base + QString::number(i)).toUtf8() + "\"\noutput = \"/dev/null\"\n";
        if (!writeFile(list, config)) {
            std::fprintf(stderr, "cannot write to %s\n", qPrintable(dir.path()));
            return 1;
        }
        QStringList curlArguments { u"-s"_s, u"--no-progress-meter"_s, u"-f"_s, u"--parallel"_s, u"--parallel-max"_s, u"6"_s };
        if (secure)
            curlArguments << u"--http2"_s << u"--cacert"_s << cert;
        curlArguments << u"-K"_s << list;
        std::vector<double> layerMs, curlMs;
        int layerConnections = 0, curlConnections = 0;
        QString error;
        newConnections(server);
        for (int i = 0; i < kWarmRuns + kRuns; ++i) { // the first warm up
            const Run tool = curlRun(launcher, curlArguments);
            curlConnections = newConnections(server);
            const Run layer = picturesRun(base);
            layerConnections += newConnections(server);
            if (!tool.error.isEmpty())
                error = tool.error;
            else if (!layer.error.isEmpty())
                error = layer.error;
            if (i >= kWarmRuns) {
                curlMs.push_back(tool.ms);
                layerMs.push_back(layer.ms);
            }
        }
        if (!error.isEmpty()) {
            std::printf("%-26s failed: %s\n", name, qPrintable(error));
            failed = true;
            continue;
        }
        std::printf("%-26s %10.1f %10.1f %12d %12d %7.2fx\n", name, median(layerMs), median(curlMs), layerConnections,
            curlConnections, median(layerMs) / median(curlMs));
    }

    // The service client end to end, decode included.
    InstallationSettings settings = InstallationSettings::get();
    settings.yanitSiniri = kLimit;
    std::printf("\nPimHttp::httpRequest end to end, the JSON decode included (informative):\n");
    for (const Case &c : cases) {
        settings.servisAdres = c.tls ? https : http;
        InstallationSettings::set(settings);
        const QString path = c.gzip ? u"/gzip"_s : u"/identity"_s;
        (void)serviceRun(path);
        std::vector<double> times;
        qint64 peak = 0;
        QString error;
        for (int i = 0; i < kRuns; ++i) {
            const Run run = serviceRun(path);
            times.push_back(run.ms);
            if (!run.error.isEmpty())
                error = run.error;
        }
        peak = serviceRun(path, true).peakBytes;
        if (!error.isEmpty()) {
            std::printf("%-26s failed: %s\n", c.name, qPrintable(error));
            failed = true;
            continue;
        }
        std::printf("%-26s %10.1f ms %9.1f MB held\n", c.name, median(times), mb(peak));
    }

    launcher.closeWriteChannel();
    launcher.waitForFinished();
    server.closeWriteChannel(); // the server ends with its input
    if (!server.waitForFinished(10'000)) {
        server.kill();
        server.waitForFinished();
    }
    return failed ? 1 : 0;
}
