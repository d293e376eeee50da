/*
 * Runs a node script on a temporary file that holds the given bytes and turns the JSON object it
 * prints into lists of commands and lines. Each step that fails before the object can be read
 * returns at once with its reason in unavailable. An error reported by the script goes in error,
 * and the lists are still read beside it.
 */
#include "support/npos.decoder.h"

#include "library/classes/json.h"
#include "support/waits.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace testing {

NposDecoded nposDecode(const QByteArray &bytes, const QString &scriptPath)
{
    NposDecoded out;
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    if (node.isEmpty()) {
        out.unavailable = u"node is not installed (Debian packages nodejs and npm)"_s;
        return out;
    }
    const QDir dir = QFileInfo(scriptPath).dir();
    if (!QFileInfo::exists(dir.filePath(u"node_modules/npos/package.json"_s))) {
        out.unavailable = u"npos is not installed: npm ci --ignore-scripts in "_s + dir.path();
        return out;
    }
    QTemporaryFile file;
    // The flush puts the bytes on disk before node opens the file by name. The file object must
    // outlive the process, since its destructor removes the file.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        out.unavailable = u"cannot write the receipt file"_s;
        return out;
    }
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(node, {scriptPath, file.fileName()});
    // A node that does not start also makes the wait return false, so that case ends here too.
    if (!process.waitForFinished(testing::kWaitCeilingMs) || process.exitCode() != 0) {
        out.unavailable = u"decode.js failed: "_s + QString::fromUtf8(process.readAllStandardError());
        return out;
    }
    const auto decoded = json::parse(process.readAllStandardOutput());
    if (!decoded || !decoded->is_object()) {
        out.unavailable = u"decode.js printed no JSON object"_s;
        return out;
    }
    if (const Json *e = json::member(*decoded, "error"); e && e->is_string())
        out.error = json::toQString(e->get_string());
    // A key that is missing or holds no array leaves its list empty, without an error.
    for (const char *key : {"commands", "lines"}) {
        QStringList &list = std::string_view(key) == "commands" ? out.commands : out.lines;
        if (const Json *a = json::member(*decoded, key); a && a->is_array()) {
            for (const Json &v : a->get_array())
                list.append(json::textOf(v));
        }
    }
    return out;
}

} // namespace testing
