#pragma once

#include "library/components/page/theme.h"

class QWidget;

// The width test of list screens: below 700 logical pixels they show cards instead of the grid.
struct PimResponsiveMixin {
    static constexpr int mobileWidth = Theme::mobileWidth;
    static bool isMobile(int windowWidth) { return windowWidth < mobileWidth; }
    // The window that holds the widget (the application's navigator when none).
    static bool isMobile(const QWidget *context);
};
