#pragma once

// Native open and save dialogs and folder choice. The program uses the real ones; tests install
// a double through setFileDialogs().

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or nothing when cancelled. filter is a file-type filter such as "xlsx"
    // (bare extensions) or a Qt name filter ("Excel (*.xlsx)"); empty means any file.
    virtual QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString filter) = 0;
    // The same with a window title of its own.
    virtual QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName, QString filter)
    {
        Q_UNUSED(title);
        return saveFile(std::move(suggestedName), std::move(filter));
    }
    virtual QCoro::Task<std::optional<QString>> openFile(QString filter) = 0;
    virtual QCoro::Task<std::optional<QString>> chooseFolder() = 0;
};

FileDialogs &fileDialogs();
void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

// "xlsx" -> "xlsx (*.xlsx)"; "xlsx,csv" -> "xlsx (*.xlsx *.csv)"; a Qt name filter stays as it is.
QString nameFilterOf(const QString &filter);

} // namespace platform
