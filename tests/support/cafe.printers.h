#pragma once

// The restaurant's printers for a test: the stand-in's printer records replaced by the test's own,
// each on port 9100 (the port the program prints to) of a loopback address of its own, taken at
// random among those where nothing else holds that port, so that test programs and whole test runs
// on one machine never share a printer. A printer may listen, be absent (its port held without a
// listener, so a connection is refused) or never accept.

#include "servis/escpos.printer.h"
#include "servis/standin.service.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace testing {

struct CafePrinter {
    qint64 id;
    QString name;
    QString section;
    int kind = 0; // 1 bill printer
    enum class Mode { listens, absent, hung } mode = Mode::listens;
};

// Tries take on loopback addresses outside 127.0.0.0/24 (where the demo's and other fixed addresses
// live), taken at random, until it succeeds; the address it took, or "" when it never did.
QString onFreeLoopback(const std::function<bool(const QString &address)> &take);

class CafePrinters {
public:
    CafePrinters() = default;
    ~CafePrinters();
    CafePrinters(const CafePrinters &) = delete;
    CafePrinters &operator=(const CafePrinters &) = delete;

    // Replaces the store's printers and the stand-ins of an earlier install; false when a printer
    // found no free address.
    bool install(servis::StandInService &service, const QList<CafePrinter> &printers);
    // The address of a printer of the last install ("" for an unknown id).
    QString ip(qint64 id) const;
    // The stand-in of a listening printer of the last install.
    servis::EscPosPrinter *at(qint64 id) const;
    // Every job of every listening printer, closed by the sender.
    int closedJobs() const;

private:
    void release();

    std::map<qint64, QString> m_ips;
    std::map<qint64, std::unique_ptr<servis::EscPosPrinter>> m_printers;
    QList<int> m_sockets; // held by the absent printers and the printers that never accept
};

} // namespace testing
