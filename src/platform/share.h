#pragma once

// Hands a finished file to the user (a PDF of a document). Here: the save dialog proposing the
// name in the Downloads folder. Tests install a double through setShare().

#include <QByteArray>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

namespace platform {

class Share {
public:
    virtual ~Share() = default;
    // True when the file was handed over (saved); false when cancelled or not written.
    virtual QCoro::Task<bool> shareFile(QString fileName, QByteArray bytes) = 0;
};

Share &share();
void setShare(std::unique_ptr<Share> share);

} // namespace platform
