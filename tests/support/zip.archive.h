#pragma once

// Zip archives in memory for the tests and the fuzz drivers (libzip): the entries of an archive,
// and an archive of given entries, to look inside a workbook or to build a damaged one.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace testing {

using ZipEntries = QList<std::pair<QString, QByteArray>>;

// Every file entry in archive order; nothing when the bytes are no archive.
std::optional<ZipEntries> zipEntries(const QByteArray &archive);
// One entry's bytes; empty when it is missing.
QByteArray zipEntry(const QByteArray &archive, const QString &name);
// An archive of the entries in order, deflated (or stored as they are).
QByteArray zipOf(const ZipEntries &entries, bool deflate = true);

} // namespace testing
