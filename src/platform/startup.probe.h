#pragma once

// Start-up measurement for the benchmark: when the widget of the given object name is first painted,
// prints "painted <ms> first-frame <drawn|late>" on standard output and quits. "drawn" when it was
// painted within the window's first frame and no fade hid it.

#include <QElapsedTimer>
#include <QString>

namespace platform {

void reportFirstPaint(const QString &objectName, QElapsedTimer sinceStart);

} // namespace platform
