/*
 * Holds the real clock, link launcher, clipboard, preferences and window argument, and the slots
 * through which the program reaches them. Each getter makes its real object on the first call if
 * the slot is empty; each setter replaces what the slot holds. A returned reference is therefore
 * good only until the next setter call for that slot. The preferences also prepare their file's
 * access rights before anything is stored.
 */
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QClipboard>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class DesktopLinkLauncher final : public LinkLauncher {
public:
    bool canOpen(const QUrl &url) const override
    {
        // Only these schemes count as openable, so a file: address is turned down. open() does not
        // repeat the test; a caller that wants it asks canOpen() first.
        static const QStringList schemes{u"http"_s, u"https"_s, u"tel"_s, u"mailto"_s};
        return url.isValid() && schemes.contains(url.scheme().toLower());
    }
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

class SystemClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
};

// The file holds the remembered password and the device settings: it and its folder are made for the
// user alone, and a file made earlier with the default umask loses its group and other rights.
void keepPrivate(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo::exists(folder)) {
        // The parents are made with the default rights; only the last folder is made for the owner
        // alone. A folder that already exists keeps its rights.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Qt reports the current user's rights in bits separate from the owner's, so both sets belong
    // to the mask; otherwise an already private file would seem to grant too much.
    constexpr QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (!file.exists()) {
        // Made empty here with its rights, so that the settings are never written into a readable file.
        QFile made(path);
        // NewOnly makes the open fail if the file has appeared since the check, so its contents
        // are not truncated.
        if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            made.close();
        return;
    }
    const QFile::Permissions now = QFile::permissions(path);
    // Rights are only taken away here, never added. A file with mode 0644 has group and other read
    // bits, so it becomes 0600; one with 0600 or 0700 is left alone.
    if (now & ~(owner | QFile::ExeOwner | QFile::ExeUser))
        QFile::setPermissions(path, now & owner);
}

// QSettings in INI format in the user's configuration folder.
class IniPreferences final : public PreferencesStore {
public:
    IniPreferences()
        : m_settings(QSettings::IniFormat, QSettings::UserScope, u"vorl_rezed"_s, u"vorl_rezed"_s)
    {
        // QSettings knows the path once it is constructed, and no value has been set yet, so the
        // file has its rights before the first write.
        keepPrivate(m_settings.fileName());
    }
    QVariant value(const QString &key) const override { return m_settings.value(key); }
    bool contains(const QString &key) const override { return m_settings.contains(key); }
    void setValue(const QString &key, const QVariant &value) override { m_settings.setValue(key, value); }
    void remove(const QString &key) override { m_settings.remove(key); }
    void sync() override { m_settings.sync(); }

private:
    QSettings m_settings;
};

// The window argument comes as "--pencere <argument>" from the process that started the window.
class ProcessWindowHost final : public WindowHost {
public:
    std::optional<QString> currentWindowArgument() const override
    {
        const QStringList args = QCoreApplication::arguments();
        const qsizetype i = args.indexOf(u"--pencere"_s);
        // Both a missing flag and a flag with nothing after it give an empty text, not an empty
        // optional. For the arguments "program --pencere", i is 1 and i + 1 equals the size, so
        // there is no value to read.
        if (i < 0 || i + 1 >= args.size())
            return QString();
        return args.at(i + 1);
    }
};

template <typename T>
struct Slot {
    std::unique_ptr<T> current;
};

// The default type is constructed only when the slot is empty. Setting null therefore brings the
// real object back at the next call.
template <typename T, typename Default>
T &get(Slot<T> &slot)
{
    if (!slot.current)
        slot.current = std::make_unique<Default>();
    return *slot.current;
}

Slot<Clock> s_clock;
Slot<LinkLauncher> s_launcher;
Slot<Clipboard> s_clipboard;
Slot<PreferencesStore> s_preferences;
Slot<WindowHost> s_windowHost;

} // namespace

Clock &clock() { return get<Clock, SystemClock>(s_clock); }
void setClock(std::unique_ptr<Clock> c) { s_clock.current = std::move(c); }

LinkLauncher &linkLauncher() { return get<LinkLauncher, DesktopLinkLauncher>(s_launcher); }
void setLinkLauncher(std::unique_ptr<LinkLauncher> l) { s_launcher.current = std::move(l); }

Clipboard &clipboard() { return get<Clipboard, SystemClipboard>(s_clipboard); }
void setClipboard(std::unique_ptr<Clipboard> c) { s_clipboard.current = std::move(c); }

// The real store touches the user's file as soon as it is made, so a double has to be set before
// the first call here to keep that file out of a test.
PreferencesStore &preferences() { return get<PreferencesStore, IniPreferences>(s_preferences); }
void setPreferences(std::unique_ptr<PreferencesStore> s) { s_preferences.current = std::move(s); }

WindowHost &windowHost() { return get<WindowHost, ProcessWindowHost>(s_windowHost); }
void setWindowHost(std::unique_ptr<WindowHost> h) { s_windowHost.current = std::move(h); }

} // namespace platform
