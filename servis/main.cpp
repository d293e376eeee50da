// vorl_servis --port N [--demo-config FILE]: the stand-in business service with the demo firm.
#include "servis/cafe.demo.h"
#include "servis/demo.firm.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "servis/escpos.printer.h"
#include "servis/standin.service.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The client's installation settings for this stand-in, written once it listens.
bool writeDemoConfig(const QString &path, const QString &baseUrl)
{
    // The base URL goes in twice, because the client's service address and its place search both
    // point at this one process.
    const QString text = u"[servis]\nadres="_s + baseUrl + u"\nyanit_siniri_mb=512\n[depolama]\nanahtar="_s
        + QString::fromLatin1(servis::demo::kStorageKey) + u"\n[sifre_sifirlama]\nanahtar="_s
        + QString::fromLatin1(servis::demo::kClientKey)
        + u"\n[destek]\nweb=https://destek.vorlrezed.test\ntelefon=+90 212 000 00 00\n"
          "[satici]\nweb=https://www.vorlrezed.test\nalt_bilgi=© {yil} vorl_rezed ön muhasebe. Tüm hakları saklıdır.\n"
          "[pano]\nadres=https://www.vorlrezed.test\n"_s
        // The place search is answered by the stand-in too, with the demo key.
        + u"[yer_arama]\nadres="_s + baseUrl + u"\nanahtar="_s + QString::fromLatin1(servis::demo::kPlacesKey) + u"\n"_s;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves an existing configuration as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // A write error before this point makes commit() return false, which is why the result of
    // write() needs no check of its own.
    return file.commit();
}

} // namespace

// Exit code 2 means a bad port, 1 that the service could not listen or the configuration could not
// be written. Bridge and printers are optional: their failures go to stderr and the start goes on.
int main(int argc, char **argv)
{
    // A GUI application on the offscreen platform: PDFs are drawn with Qt's text layout, which needs
    // one, and the stand-in shows no window and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"vorl_servis"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Stand-in business service with the demo firm (127.0.0.1 only)."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on (0: any free port)."_s, u"N"_s, u"0"_s);
    const QCommandLineOption configOption(u"demo-config"_s, u"Write the client's demo configuration here."_s, u"FILE"_s);
    const QCommandLineOption bridgeOption(u"bridge-port"_s, u"Port of the stand-in device bridge."_s, u"N"_s, u"17800"_s);
    const QCommandLineOption printerOption(u"printer-port"_s, u"Port of the stand-in receipt printer."_s, u"N"_s, u"9100"_s);
    parser.addOption(portOption);
    parser.addOption(configOption);
    parser.addOption(bridgeOption);
    parser.addOption(printerOption);
    // process() ends the program itself on --help or an unknown option.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The range check must come before the cast to quint16: 70000 parses as a uint but would wrap
    // to 4464.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "vorl_servis: invalid port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    servis::StandInService service;
    // The store is filled before the service listens; the restaurant printer loop below reads its
    // rows from the same store.
    service.seedDemoFirm();
    servis::cafeGecmisAdisyonlar(service.store());
    if (!service.listen(quint16(port))) {
        std::fprintf(stderr, "vorl_servis: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (parser.isSet(configOption) && !writeDemoConfig(parser.value(configOption), service.baseUrl())) {
        std::fprintf(stderr, "vorl_servis: cannot write %s\n", qPrintable(parser.value(configOption)));
        return 1;
    }
    // The workstation's devices: the local device bridge and a network receipt printer.
    servis::DeviceBridge bridge;
    bridge.useDemoDevices();
    if (!bridge.listen(quint16(parser.value(bridgeOption).toUInt())))
        std::fprintf(stderr, "vorl_servis: the device bridge cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(bridgeOption)));
    servis::EscPosPrinter printer;
    if (!printer.listen(quint16(parser.value(printerOption).toUInt())))
        std::fprintf(stderr, "vorl_servis: the receipt printer cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(printerOption)));
    // Job indexes start at 0 and are printed from 1, so index 0 shows as "job 1". The flush makes
    // the line appear at once even when stdout is a pipe.
    QObject::connect(&printer, &servis::EscPosPrinter::jobClosed, &printer, [&printer](int job) {
        std::printf("receipt printer: job %d, %lld bytes\n", job + 1, qlonglong(printer.jobs().value(job).size()));
        std::fflush(stdout);
    });
    // The restaurant's kitchen and bill printers, each on port 9100 of its own loopback address.
    std::vector<std::unique_ptr<servis::EscPosPrinter>> cafeYazicilari;
    for (const Json &row : service.store().rows(u"CrYazici"_s)) {
        const QString ip = json::stringOr(row, "yaziciIp");
        auto p = std::make_unique<servis::EscPosPrinter>();
        // All restaurant printers share port 9100, so only the address tells them apart. One that
        // cannot listen is skipped and destroyed here, and the rest still start.
        if (!p->listen(9100, ip)) {
            std::fprintf(stderr, "vorl_servis: the restaurant printer cannot listen on %s:9100\n", qPrintable(ip));
            continue;
        }
        // The raw pointer q stays valid after the move below, since moving a unique_ptr hands over
        // ownership and leaves the object where it is. The address is captured by value because it
        // is local to one pass of the loop.
        QObject::connect(p.get(), &servis::EscPosPrinter::jobClosed, p.get(), [ip, q = p.get()](int job) {
            std::printf("restaurant printer %s: job %d, %lld bytes\n", qPrintable(ip), job + 1, qlonglong(q->jobs().value(job).size()));
            std::fflush(stdout);
        });
        // The vector keeps the printers alive until main returns; otherwise each would be
        // destroyed at the end of its pass.
        cafeYazicilari.push_back(std::move(p));
    }
    QObject::connect(&bridge, &servis::DeviceBridge::requestReceived, &bridge, [](const servis::BridgeRequest &r) {
        std::printf("device bridge: %s\n", r.line.constData());
        std::fflush(stdout);
    });
    std::printf("listening on %s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    // The bridge and printers are locals of main, so they last until this loop ends.
    return app.exec();
}
