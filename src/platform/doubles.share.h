#pragma once

// Test double of the share layer: keeps the name and bytes of every shared file.

#include "platform/share.h"

#include <QList>
#include <QPair>

namespace platform {

class RecordingShare final : public Share {
public:
    QCoro::Task<bool> shareFile(QString fileName, QByteArray bytes) override
    {
        shared.append({fileName, bytes});
        co_return accept;
    }

    bool accept = true;
    QList<QPair<QString, QByteArray>> shared; // name, bytes
};

} // namespace platform
