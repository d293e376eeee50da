#pragma once

// Facilities that differ per platform or that tests replace. The program uses the real ones;
// tests install doubles through the setters.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;
    virtual bool canOpen(const QUrl &url) const = 0;
    virtual bool open(const QUrl &url) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The plain key-value preferences of the workstation (texts, truth values, lists of texts).
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual QVariant value(const QString &key) const = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void sync() = 0;
};

// Tells a process the argument its window was started with.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Nothing when the window definition cannot be read.
    virtual std::optional<QString> currentWindowArgument() const = 0;
};

Clock &clock();
void setClock(std::unique_ptr<Clock> clock);

LinkLauncher &linkLauncher();
void setLinkLauncher(std::unique_ptr<LinkLauncher> launcher);

Clipboard &clipboard();
void setClipboard(std::unique_ptr<Clipboard> clipboard);

PreferencesStore &preferences();
void setPreferences(std::unique_ptr<PreferencesStore> store);

WindowHost &windowHost();
void setWindowHost(std::unique_ptr<WindowHost> host);

} // namespace platform
