#pragma once

// Raw print jobs to an installed printer queue (CUPS here): open the queue, start a job of a data
// type, start a page, write bytes, end the page, end the job, close. Tests install a double
// through setRawSpooler().

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// An open printer queue. Destroying it closes it (and cancels a job that was not ended).
class RawPrinter {
public:
    virtual ~RawPrinter() = default;
    virtual bool startDoc(const QString &docName, const QString &dataType) = 0;
    virtual bool startPage() = 0;
    // The number of bytes the queue accepted; -1 on failure.
    virtual qint64 write(const QByteArray &bytes) = 0;
    virtual bool endPage() = 0;
    // True when the job was finished and accepted by the scheduler.
    virtual bool endDoc() = 0;
    virtual void close() = 0;
};

class RawSpooler {
public:
    virtual ~RawSpooler() = default;
    // The queue, or nothing when it does not exist or the scheduler cannot be reached.
    virtual std::unique_ptr<RawPrinter> open(const QString &printerName) = 0;
};

RawSpooler &rawSpooler();
void setRawSpooler(std::unique_ptr<RawSpooler> spooler);

} // namespace platform
