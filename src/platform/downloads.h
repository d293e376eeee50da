#pragma once

// The user's downloads folder, where a screen saves a document without asking. The folder is never
// created: a missing one is the caller's failure to report. Tests install a double.

#include <QString>

#include <memory>

namespace platform {

class DownloadsFolder {
public:
    virtual ~DownloadsFolder() = default;
    // The folder's path ("" when the system names none).
    virtual QString path() const = 0;
};

// A folder of the caller's choice (tests).
class FixedDownloadsFolder final : public DownloadsFolder {
public:
    explicit FixedDownloadsFolder(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }

private:
    QString m_path;
};

DownloadsFolder &downloadsFolder();
void setDownloadsFolder(std::unique_ptr<DownloadsFolder> folder);

// A file name built from outside text: the characters a file name cannot hold on any system the
// program runs on (the two path separators, ':', '*', '?', '"', '<', '>', '|' and control
// characters) become '_', so the file stays in the folder it is written to.
QString safeFileName(const QString &name);

} // namespace platform
