/*
 * Imitates a raw printer connection and logs the calls made on it as text, so a test can check
 * their exact order. The spooler and the printers it opens share one State, through which the test
 * sets failures beforehand and reads the log and bytes afterwards. Call order is recorded but not
 * enforced: a write without startDoc is accepted like any other.
 */
#pragma once

// Test double of the raw spooler: records every call in order and fails where it is told to.

#include "platform/raw.spooler.h"

#include <QMutex>
#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace platform {

class RecordingRawSpooler final : public RawSpooler {
public:
    // Held by shared_ptr, so a printer that outlives its spooler can still log its close.
    struct State {
        QMutex mutex;
        QStringList calls;  // "open:<name>", "startDoc:<doc>:<type>", "startPage", "write:<n>", ...
        QList<QByteArray> written;
        QStringList printers {u"Fis Yazicisi"_s};
        QString failAt;     // "startDoc", "startPage", "write", "endDoc": that call fails
        qint64 shortBy = 0; // write accepts this many bytes fewer
        void log(const QString &call)
        {
            QMutexLocker lock(&mutex);
            calls.append(call);
        }
    };

    RecordingRawSpooler() : m_state(std::make_shared<State>()) {}
    State &state() { return *m_state; }

    std::unique_ptr<RawPrinter> open(const QString &printerName) override
    {
        m_state->log(u"open:"_s + printerName);
        // The attempt is already in the log when an unknown name is turned away with null.
        if (!m_state->printers.contains(printerName))
            return nullptr;
        return std::make_unique<Printer>(m_state);
    }

private:
    class Printer final : public RawPrinter {
    public:
        explicit Printer(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        // Dropping a printer without closing it still logs "close"; m_closed keeps that to one
        // entry if close() was called before.
        ~Printer() override { close(); }
        bool startDoc(const QString &doc, const QString &type) override
        {
            m_state->log(u"startDoc:"_s + doc + u':' + type);
            return m_state->failAt != u"startDoc";
        }
        bool startPage() override
        {
            m_state->log(u"startPage"_s);
            return m_state->failAt != u"startPage";
        }
        qint64 write(const QByteArray &bytes) override
        {
            m_state->log(u"write:"_s + QString::number(bytes.size()));
            if (m_state->failAt == u"write")
                return -1;
            // With shortBy 3, a write of 10 bytes keeps the first 7 and returns 7; the log still
            // says "write:10". A shortBy above the size gives 0 and records an empty entry.
            const qint64 n = std::max<qint64>(0, bytes.size() - m_state->shortBy);
            // Locked only after log() has returned: log() takes the same mutex, which is not
            // recursive.
            QMutexLocker lock(&m_state->mutex);
            m_state->written.append(bytes.left(n));
            return n;
        }
        bool endPage() override
        {
            m_state->log(u"endPage"_s);
            return true;
        }
        bool endDoc() override
        {
            m_state->log(u"endDoc"_s);
            return m_state->failAt != u"endDoc";
        }
        void close() override
        {
            if (m_closed)
                return;
            m_closed = true;
            m_state->log(u"close"_s);
        }

    private:
        std::shared_ptr<State> m_state;
        bool m_closed = false;
    };

    std::shared_ptr<State> m_state;
};

} // namespace platform
