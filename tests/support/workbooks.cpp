/*
 * Makes inputs for workbook tests: xlsx files of text cells, a file's bytes, and zip reads that
 * run out of memory.
 */
#include "support/workbooks.h"

#include <QFile>

#include <xlsxwriter.h>

#include <new>

namespace testing {

QString textWorkbook(const QTemporaryDir &dir, const QString &name, const QList<QStringList> &rows)
{
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(native.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            // An empty string writes no cell, yet later ones keep their column: "a", "", "b" fill
            // A and C.
            if (!rows[r][c].isEmpty())
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
        }
    }
    workbook_close(wb);
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

MemoryRunsOutInReads::MemoryRunsOutInReads()
    : m_calls(*platform::zipCalls())
{
    // Only zip_fread throws; the other calls stay as copied from the table in force.
    m_calls.zip_fread = [](zip_file_t *, void *, zip_uint64_t) -> zip_int64_t { throw std::bad_alloc(); };
    platform::setZipCalls(&m_calls);
}

MemoryRunsOutInReads::~MemoryRunsOutInReads()
{
    // The table in use must not point at m_calls once this object is gone.
    platform::setZipCalls(nullptr);
}

} // namespace testing
