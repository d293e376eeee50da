#pragma once

// Workbooks the tests write, and files they read back.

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

} // namespace testing
