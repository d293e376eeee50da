/*
 * In-memory versions of the clock, link launcher, clipboard, preferences and window host, so that
 * a test decides what each one reports. They share no state, and each keeps its values only as
 * long as the object lives.
 */
#pragma once

// Test doubles of the platform layers; tests install them with platform::set*().

#include "platform/platform.h"

#include <QHash>
#include <QList>

namespace platform {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_now(std::move(at)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &at) { m_now = at; }

private:
    QDateTime m_now;
};

class RecordingLinkLauncher final : public LinkLauncher {
public:
    bool canOpen(const QUrl &url) const override { return openable && url.isValid(); }
    bool open(const QUrl &url) override
    {
        // Recorded before the outcome is known, so refused links appear too. Unlike canOpen, this
        // does not look at whether the URL is valid.
        opened.append(url);
        return openable;
    }
    bool openable = true;
    QList<QUrl> opened;
};

class MemoryClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

class MemoryPreferences final : public PreferencesStore {
public:
    // A missing key gives an invalid QVariant; contains() tells it from a key stored with such a
    // value.
    QVariant value(const QString &key) const override { return m_values.value(key); }
    bool contains(const QString &key) const override { return m_values.contains(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }
    void sync() override {}

private:
    QHash<QString, QVariant> m_values;
};

class FixedWindowHost final : public WindowHost {
public:
    // Passing std::nullopt stands for a process that reports no window argument.
    explicit FixedWindowHost(std::optional<QString> argument) : m_argument(std::move(argument)) {}
    std::optional<QString> currentWindowArgument() const override { return m_argument; }

private:
    std::optional<QString> m_argument;
};

} // namespace platform
