#pragma once

// Test double of the install layer: fixed folders, and a record of what would have started and ended.

#include "platform/installer.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace platform {

class RecordingInstaller final : public Installer {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    QString executablePath() const override { return exe; }
    qint64 processId() const override { return pid; }
    QString tempFolder() const override { return temp; }
    bool startDetached(const QString &program, const QStringList &arguments, QString *error) override
    {
        if (!startable) {
            if (error)
                *error = u"Process failed to start"_s;
            return false;
        }
        started.append({ program, arguments });
        return true;
    }
    void exit(int code) override { exitCodes.append(code); }

    QString exe;
    qint64 pid = 4242;
    QString temp;
    bool startable = true;
    QList<Start> started;
    QList<int> exitCodes;
};

} // namespace platform
