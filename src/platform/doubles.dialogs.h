/*
 * Plays the user at file dialogs and the printers behind the print layer. A test fills the public
 * fields first, runs the code under test, then reads back what was recorded. Dialogs of every kind
 * log to one list and draw on one queue of answers, so the answers must be queued in the order the
 * dialogs will open. Print calls keep their bytes and decide success from accept or printerNames.
 */
#pragma once

// Test doubles of the file-dialog and print layers.

#include "platform/file.dialogs.h"
#include "platform/printing.h"

#include <QList>
#include <QPair>

using namespace Qt::StringLiterals;

namespace platform {

// Answers each dialog with the next scripted answer (nothing = cancelled) and records what was asked.
class ScriptedFileDialogs final : public FileDialogs {
public:
    struct Asked {
        QString kind; // "save", "open", "folder"
        QString suggestedName;
        QString filter;
        QString title = {};
    };

    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString filter) override
    {
        asked.append({u"save"_s, suggestedName, filter});
        co_return next();
    }
    QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName, QString filter) override
    {
        // Recorded under the same kind as an untitled save; a test tells the two apart by title,
        // which saveFile leaves empty.
        asked.append({u"save"_s, suggestedName, filter, title});
        co_return next();
    }
    QCoro::Task<std::optional<QString>> openFile(QString filter) override
    {
        asked.append({u"open"_s, {}, filter});
        co_return next();
    }
    QCoro::Task<std::optional<QString>> chooseFolder() override
    {
        asked.append({u"folder"_s, {}, {}});
        co_return next();
    }

    QList<std::optional<QString>> answers;
    QList<Asked> asked;

private:
    // Uses up the front answer. With one path queued and two dialogs opened, the first gets the
    // path and the second counts as cancelled.
    std::optional<QString> next() { return answers.isEmpty() ? std::nullopt : answers.takeFirst(); }
};

// Keeps the documents it was asked to print.
class RecordingPrinting final : public Printing {
public:
    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName) override
    {
        printed.append({jobName, pdf});
        // An invalid layout holds the place, so that layouts keeps step with printed across both
        // printPdf overloads.
        layouts.append(QPageLayout());
        co_return PrintResult{accept, {}, 0};
    }
    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override
    {
        printed.append({jobName, pdf});
        layouts.append(layout);
        co_return PrintResult{accept, {}, 0};
    }
    QStringList printers() const override { return printerNames; }
    QCoro::Task<PrintResult> printPdfTo(QString printerName, QByteArray pdf, QString jobName) override
    {
        direct.append({printerName, pdf});
        Q_UNUSED(jobName);
        // The job is recorded even for an unknown printer; only the result then reports failure,
        // and accept plays no part.
        co_return PrintResult{printerNames.contains(printerName), {}, 0};
    }

    QCoro::Task<std::optional<QList<InstalledPrinter>>> installedPrinters() override
    {
        ++listings;
        if (!listable)
            co_return std::nullopt;
        co_return installed;
    }
    QCoro::Task<PrintResult> printPdfOn(QString printerName, QString url, QByteArray pdf, QString jobName,
        QPageLayout layout) override
    {
        Q_UNUSED(url);
        Q_UNUSED(jobName);
        direct.append({printerName, pdf});
        // This layout has its partner in direct, not in printed, so indexes of layouts and printed
        // drift apart once a test mixes both calls.
        layouts.append(layout);
        co_return PrintResult{printerNames.contains(printerName), {}, 0};
    }

    bool accept = true;
    bool listable = true;
    int listings = 0;
    // Independent of printerNames: a printer listed only here is still refused by printPdfOn.
    QList<InstalledPrinter> installed;
    QStringList printerNames;
    QList<QPair<QString, QByteArray>> printed; // job name, bytes
    QList<QPageLayout> layouts;                // the page each print started from (invalid: none given)
    QList<QPair<QString, QByteArray>> direct;  // printer, bytes
};

} // namespace platform
