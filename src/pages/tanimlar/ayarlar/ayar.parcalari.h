#pragma once

// Pieces shared by the firm and system settings pages.

#include <QString>

class QFrame;

namespace ayarlar {

// A white card with rounded corners, under this object name.
QFrame *kart(const QString &objectName);

} // namespace ayarlar
