#include "platform/chosen.file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

ChosenFile readChosenFile(const QString &path, qint64 limit)
{
    ChosenFile out;
    // Opening a named pipe waits for a writer, and a device may never end: only files are read.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        out.openError = notAFileText();
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        out.openError = file.errorString();
        return out;
    }
    if (file.size() > limit) {
        out.tooLarge = true;
        return out;
    }
    // Room for what the file says and the byte past it; for all the limit allows when it says nothing.
    const bool sized = file.size() > 0 && !file.isSequential();
    QByteArray bytes;
    bytes.reserve(qsizetype(sized ? file.size() : limit) + 1);
    constexpr qint64 chunk = qint64(1) << 20;
    while (bytes.size() <= limit) {
        const qsizetype at = bytes.size();
        const qint64 want = std::min(chunk, limit + 1 - at);
        bytes.resize(at + qsizetype(want));
        const qint64 n = file.read(bytes.data() + at, want);
        bytes.resize(at + qsizetype(std::max<qint64>(n, 0)));
        if (n <= 0)
            break;
    }
    if (bytes.size() > limit)
        out.tooLarge = true;
    else
        out.bytes = std::move(bytes);
    return out;
}

QString notAFileText()
{
    return u"seçilen yol bir dosya değil (aygıt, adlandırılmış kanal ya da klasör)"_s;
}

} // namespace platform
