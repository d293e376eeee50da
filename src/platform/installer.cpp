/*
 * Gives the updater its view of the running process: its path, its id, a private folder, detached
 * starts and the exit. One implementation is held in a static slot, made on the first call to
 * installer() unless another was set before.
 */
#include "platform/installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

class SystemInstaller final : public Installer {
public:
    QString executablePath() const override { return QCoreApplication::applicationFilePath(); }

    qint64 processId() const override { return QCoreApplication::applicationPid(); }

    // The per-user cache folder: on this system the shared /tmp would let another user swap the
    // verified files before the installer copies them.
    QString tempFolder() const override
    {
        // With no cache location known, the folder goes directly into the home folder.
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString folder = QDir(base.isEmpty() ? QDir::homePath() : base).filePath(u"vorl_rezed"_s);
        QDir().mkpath(folder);
        // mkpath leaves an existing folder as it is and makes a new one with the default rights,
        // so owner-only access is set on every call.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return folder;
    }

    bool startDetached(const QString &program, const QStringList &arguments, QString *error) override
    {
        // A process object is used, not the static call, so that both outputs can go to the null
        // device. The child does not depend on this object, which is gone when the method returns.
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }

    void exit(int code) override { QCoreApplication::exit(code); }
};

std::unique_ptr<Installer> s_installer;

} // namespace

Installer &installer()
{
    if (!s_installer)
        s_installer = std::make_unique<SystemInstaller>();
    return *s_installer;
}

void setInstaller(std::unique_ptr<Installer> i)
{
    // Null empties the slot, and the next installer() call makes the system one again.
    s_installer = std::move(i);
}

} // namespace platform
