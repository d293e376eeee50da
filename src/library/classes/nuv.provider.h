#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

enum class ScreenMode { desktop, tablet, mobile };

// The window's size class and the opening of external links.
class NuvProvider {
public:
    static ScreenMode getScreenMode(int windowWidth);
    // The size class of the window that holds this widget (the application's navigator when none).
    static ScreenMode getScreenMode(const QWidget *context = nullptr);
    static QCoro::Task<bool> launch(QString url, bool isQuestion = true);
};
