/*
 * Tells whether translucent windows get blended: a fixed answer goes first, then the platform's
 * name decides, and under X11 the server is asked on each call whether a compositing manager owns
 * its selection.
 */
#include "platform/window.system.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace platform {
namespace {

std::optional<bool> s_fixed;

// An X11 compositing manager owns the selection "_NET_WM_CM_S<screen>".
bool x11CompositorRunning()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const char *name = "_NET_WM_CM_S0";
    // With 1 as the only-if-exists flag the atom is not created; when nobody has made it, the
    // reply holds no atom and the owner query finds no manager.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    // xcb replies are allocated with malloc and belong to the caller; owner may be null, which
    // free() accepts.
    free(owner);
    free(atom);
    return running;
}

} // namespace

bool translucentWindows()
{
    if (s_fixed)
        return *s_fixed;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return x11CompositorRunning();
    // Wayland, Windows and macOS always compose; offscreen and the like have nothing beneath.
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa");
}

void setTranslucentWindows(std::optional<bool> fixed)
{
    s_fixed = fixed;
}

} // namespace platform
