/*
 * Saves a file where the user chooses in the save dialog, and keeps the one process-wide sharer,
 * made on first use and replaceable.
 */
#include "platform/share.h"

#include "platform/file.dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

class SaveDialogShare final : public Share {
public:
    QCoro::Task<bool> shareFile(QString fileName, QByteArray bytes) override
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const QString suggested = folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
        const QString suffix = QFileInfo(fileName).suffix();
        // Made before the co_await: g++ 12 destroys the arguments of a call inside one twice.
        auto dialog = fileDialogs().saveFile(suggested, suffix);
        const std::optional<QString> path = co_await std::move(dialog);
        if (!path)
            co_return false;
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed or short write leaves an existing file as it was.
        QSaveFile file(*path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            co_return false;
        co_return file.commit();
    }
};

std::unique_ptr<Share> s_share;

} // namespace

Share &share()
{
    // After setShare(nullptr) the next call makes the dialog version again.
    if (!s_share)
        s_share = std::make_unique<SaveDialogShare>();
    return *s_share;
}

void setShare(std::unique_ptr<Share> share)
{
    s_share = std::move(share);
}

} // namespace platform
