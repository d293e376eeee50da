#pragma once

// ESC/POS bytes decoded by the npm package npos (with iconv-lite, code page 857) through
// tests/npos/decode.js under node.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing {

struct NposDecoded {
    QString unavailable; // why the decoder could not run (node or the packages missing)
    QString error;       // the parser's error: an unknown command
    QStringList commands; // each command's bytes in hex (a raster with its header only)
    QStringList lines;   // the text between the commands, split at line feeds
};

NposDecoded nposDecode(const QByteArray &bytes, const QString &scriptPath);

} // namespace testing
