/*
 * Shows Qt's file dialogs without blocking and hands the chosen path to the awaiting caller. Each
 * method of the native layer builds and configures a dialog on the heap, then passes it to
 * runDialog, which opens it, waits for it to finish and disposes of it. The layer itself is made
 * on first use unless one was set before.
 */
#include "platform/file.dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Null when no window of the application is active; the dialog then has no parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// Shown with open(), never exec(): the flow awaits its finished signal.
QCoro::Task<std::optional<QString>> runDialog(QFileDialog *dialog)
{
    // The parent window owns the dialog and may delete it during the wait, so the pointer is
    // checked before each use afterwards.
    QPointer<QFileDialog> guard(dialog);
    // The selection is read after the dialog has closed, so closing must not delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    const int result = co_await qCoro(dialog, &QFileDialog::finished);
    std::optional<QString> chosen;
    if (guard && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    // Deferred because the coroutine can resume from inside the dialog's own finished signal.
    if (guard)
        dialog->deleteLater();
    co_return chosen;
}

class NativeFileDialogs final : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString filter) override
    {
        auto *dialog = new QFileDialog(dialogParent());
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        if (!filter.isEmpty())
            dialog->setNameFilter(nameFilterOf(filter));
        if (!suggestedName.isEmpty())
            dialog->selectFile(suggestedName);
        return runDialog(dialog);
    }

    QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName, QString filter) override
    {
        auto *dialog = new QFileDialog(dialogParent(), title);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        if (!filter.isEmpty())
            dialog->setNameFilter(nameFilterOf(filter));
        if (!suggestedName.isEmpty())
            dialog->selectFile(suggestedName);
        return runDialog(dialog);
    }

    QCoro::Task<std::optional<QString>> openFile(QString filter) override
    {
        auto *dialog = new QFileDialog(dialogParent());
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        if (!filter.isEmpty())
            dialog->setNameFilter(nameFilterOf(filter));
        return runDialog(dialog);
    }

    QCoro::Task<std::optional<QString>> chooseFolder() override
    {
        auto *dialog = new QFileDialog(dialogParent());
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        return runDialog(dialog);
    }
};

std::unique_ptr<FileDialogs> s_dialogs;

} // namespace

QString nameFilterOf(const QString &filter)
{
    // A parenthesis marks a ready Qt name filter. Otherwise each extension becomes a pattern and
    // is trimmed: "xlsx, csv" gives "xlsx, csv (*.xlsx *.csv)". Callers skip an empty filter,
    // which would give a filter without patterns.
    if (filter.contains(u'('))
        return filter;
    QStringList patterns;
    for (const QString &ext : filter.split(u',', Qt::SkipEmptyParts))
        patterns << u"*."_s + ext.trimmed();
    return filter + u" ("_s + patterns.join(u' ') + u')';
}

FileDialogs &fileDialogs()
{
    if (!s_dialogs)
        s_dialogs = std::make_unique<NativeFileDialogs>();
    return *s_dialogs;
}

void setFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    // Null is allowed: the next fileDialogs() call then makes the native layer again. The old
    // layer is destroyed at once, so references to it end here.
    s_dialogs = std::move(dialogs);
}

} // namespace platform
