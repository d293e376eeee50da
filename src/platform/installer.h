#pragma once

// What the self-updater needs of the system: where the program runs from, a private temporary
// folder, starting a process that outlives the program, and ending the program.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class Installer {
public:
    virtual ~Installer() = default;
    // The running program's executable, as an absolute path.
    virtual QString executablePath() const = 0;
    // This program's process id; the installer waits for it to end.
    virtual qint64 processId() const = 0;
    // The user's own temporary folder (not a folder other users can write into).
    virtual QString tempFolder() const = 0;
    // Starts a process that outlives the program; on failure `error` gets the system's description.
    virtual bool startDetached(const QString &program, const QStringList &arguments, QString *error) = 0;
    // Ends the program with this exit code once control returns to the event loop.
    virtual void exit(int code) = 0;
};

Installer &installer();
void setInstaller(std::unique_ptr<Installer> installer);

} // namespace platform
