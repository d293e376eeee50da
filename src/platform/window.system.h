#pragma once

// What the window system can do for top-level windows.

#include <optional>

namespace platform {

// Whether see-through parts of a top-level window are blended with what lies beneath (a compositor
// runs). Without one, an X11 server paints them black, so a pop-up is drawn opaque instead.
bool translucentWindows();
// Tests fix the answer (nothing: ask the window system again).
void setTranslucentWindows(std::optional<bool> fixed);

} // namespace platform
