/*
 * Prints bytes on a CUPS queue, one job per connection. The spooler connects, checks that the
 * queue exists and hands the connection to a printer object, which owns it until close(). The
 * calls then build on each other: startDoc() creates the job, startPage() opens its document
 * stream, write() feeds the stream and endDoc() finishes it. The job number and two flags record
 * how far this got.
 */
#include "platform/raw.spooler.h"

#include "platform/cups.calls.h"

#include <QMutex>


using namespace Qt::StringLiterals;

namespace platform {
namespace {

// One job on its own connection to the scheduler named by libcups (CUPS_SERVER or client.conf).
class CupsPrinter final : public RawPrinter {
public:
    CupsPrinter(const CupsCalls &cups, http_t *http, QByteArray name)
        : m_cups(cups), m_http(http), m_name(std::move(name))
    {
    }
    // close() clears m_http, so destroying a printer that was already closed does nothing more.
    ~CupsPrinter() override { close(); }

    bool startDoc(const QString &docName, const QString &dataType) override
    {
        if (!m_http || m_job > 0)
            return false;
        // Only the type RAW, in any letter case, is mapped to the CUPS raw format; other types go
        // to CUPS as given.
        m_format = dataType.compare(u"RAW"_s, Qt::CaseInsensitive) == 0 ? QByteArray(CUPS_FORMAT_RAW) : dataType.toUtf8();
        // A failed creation leaves no positive number, so startDoc() may be tried again.
        m_job = m_cups.createJob(m_http, m_name.constData(), docName.toUtf8().constData(), 0, nullptr);
        return m_job > 0;
    }

    bool startPage() override
    {
        if (m_job <= 0 || m_streaming)
            return false;
        m_streaming = m_cups.startDocument(m_http, m_name.constData(), m_job, "document", m_format.constData(), 1)
            == HTTP_STATUS_CONTINUE;
        return m_streaming;
    }

    qint64 write(const QByteArray &bytes) override
    {
        if (!m_streaming)
            return -1;
        if (m_cups.writeRequestData(m_http, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
            return -1;
        return bytes.size();
    }

    // Nothing goes to CUPS here: the stream stays open until endDoc().
    bool endPage() override { return m_streaming; }

    bool endDoc() override
    {
        if (!m_streaming)
            return false;
        // Cleared whatever the scheduler answers; after a refusal m_finished stays false and
        // close() cancels the job.
        m_streaming = false;
        m_finished = m_cups.finishDocument(m_http, m_name.constData()) == IPP_STATUS_OK;
        return m_finished;
    }

    void close() override
    {
        if (!m_http)
            return;
        if (m_job > 0 && !m_finished)
            m_cups.cancelJob(m_http, m_name.constData(), m_job, 0);
        m_cups.close(m_http);
        m_http = nullptr;
    }

private:
    const CupsCalls &m_cups;
    http_t *m_http;
    QByteArray m_name;
    QByteArray m_format;
    int m_job = 0;
    bool m_streaming = false;
    bool m_finished = false;
};

class CupsSpooler final : public RawSpooler {
public:
    std::unique_ptr<RawPrinter> open(const QString &printerName) override
    {
        const CupsCalls *cups = cupsCalls();
        if (!cups)
            return nullptr;
        http_t *http = cups->connect(cups->server(), cups->port(), nullptr, AF_UNSPEC, cups->encryption(), 1, 5000, nullptr);
        if (!http)
            return nullptr;
        const QByteArray name = printerName.toUtf8();
        // Looked up only to prove that the queue exists; the job addresses it by name, so the
        // destination is freed at once.
        cups_dest_t *dest = cups->getNamedDest(http, name.constData(), nullptr);
        if (!dest) {
            cups->close(http);
            return nullptr;
        }
        cups->freeDests(1, dest);
        return std::make_unique<CupsPrinter>(*cups, http, name);
    }
};

QMutex s_mutex;
std::unique_ptr<RawSpooler> s_spooler;

} // namespace

RawSpooler &rawSpooler()
{
    QMutexLocker lock(&s_mutex);
    if (!s_spooler)
        s_spooler = std::make_unique<CupsSpooler>();
    return *s_spooler;
}

void setRawSpooler(std::unique_ptr<RawSpooler> spooler)
{
    QMutexLocker lock(&s_mutex);
    s_spooler = std::move(spooler);
}

} // namespace platform
