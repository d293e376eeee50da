#pragma once

// The restaurant's printers for a test: the stand-in's printer records replaced by the test's own,
// each with a printer stand-in on port 9100 of its loopback address (every test program uses its own
// addresses, so parallel programs never share a listener), and a printer that never accepts.

#include "servis/escpos.printer.h"
#include "servis/standin.service.h"

#include <QString>

#include <map>
#include <memory>

namespace testing {

struct CafePrinter {
    qint64 id;
    QString name;
    QString ip;
    QString section;
    int kind = 0; // 1 bill printer
    enum class Mode { listens, absent, hung } mode = Mode::listens;
};

class CafePrinters {
public:
    CafePrinters() = default;
    ~CafePrinters();
    CafePrinters(const CafePrinters &) = delete;
    CafePrinters &operator=(const CafePrinters &) = delete;

    // Replaces the store's printers; false when a stand-in could not listen.
    bool install(servis::StandInService &service, const QList<CafePrinter> &printers);
    servis::EscPosPrinter *at(const QString &ip) const;
    // Every job of every listening printer, closed by the sender.
    int closedJobs() const;

private:
    std::map<QString, std::unique_ptr<servis::EscPosPrinter>> m_printers;
    QList<int> m_hung; // sockets of the printers that never accept
};

} // namespace testing
