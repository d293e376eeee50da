#pragma once

// Workbooks the tests write, and files they read back.

#include "platform/zip.calls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// A workbook in the folder whose first sheet holds the rows as text cells ("" leaves a cell empty);
// answers its path.
QString textWorkbook(const QTemporaryDir &dir, const QString &name, const QList<QStringList> &rows);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// While one lives, every read from a part of an archive throws std::bad_alloc, on whatever thread
// reads: a workbook read as it goes when memory runs out.
class MemoryRunsOutInReads {
public:
    MemoryRunsOutInReads();
    ~MemoryRunsOutInReads();
    MemoryRunsOutInReads(const MemoryRunsOutInReads &) = delete;
    MemoryRunsOutInReads &operator=(const MemoryRunsOutInReads &) = delete;

private:
    platform::ZipCalls m_calls;
};

} // namespace testing
