#pragma once

// Reading a file the user chose (a workbook to import, a picture), with a bound on what it may hold.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A chosen file's bytes, or why there are none.
struct ChosenFile {
    std::optional<QByteArray> bytes;
    bool tooLarge = false; // it holds more than the limit
    QString openError; // it could not be opened, or is no file
};

// Reads a file holding at most `limit` bytes. A file that says it is larger is not read; one that
// says a wrong size is read up to a byte past the limit. What is no file (a named pipe, a device, a
// folder) is not opened: its openError is notAFileText().
ChosenFile readChosenFile(const QString &path, qint64 limit);
QString notAFileText();

} // namespace platform
