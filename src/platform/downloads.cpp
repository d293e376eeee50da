/*
 * Holds the one downloads folder in use, the system's until another is set, and cleans names for
 * files saved there.
 */
#include "platform/downloads.h"

#include <QStandardPaths>

namespace platform {

namespace {

class SystemDownloadsFolder final : public DownloadsFolder {
public:
    QString path() const override { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
};

std::unique_ptr<DownloadsFolder> &current()
{
    static std::unique_ptr<DownloadsFolder> folder = std::make_unique<SystemDownloadsFolder>();
    return folder;
}

} // namespace

DownloadsFolder &downloadsFolder()
{
    return *current();
}

void setDownloadsFolder(std::unique_ptr<DownloadsFolder> folder)
{
    // Null brings back the system's folder. The previous object is destroyed here, so references
    // from downloadsFolder() must not be kept across this call.
    current() = folder ? std::move(folder) : std::make_unique<SystemDownloadsFolder>();
}

QString safeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        // Replaced one for one, so the length stays: "a/b:c" becomes "a_b_c".
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return out;
}

} // namespace platform
