/*
 * Tells whether translucent windows can show as such by asking the X server whether a compositing
 * manager's selection has an owner. Outside an xcb application with a connection the answer is
 * true without asking.
 */
#include "ZireviDU/Widgets/Desktop/DesktopCompositing.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace ZireviDU::DesktopCompositing {

namespace {

bool x11HasCompositor(xcb_connection_t* connection, int screen)
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // The 1 asks for the atom only if it already exists, so asking never creates it. Both this and
    // the owner query wait for their reply, so a call costs up to two round trips.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    if (atom == nullptr) {
        return false;
    }
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) {
        return false;  // never interned: nobody ever owned it
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    // No reply counts as no owner, and free accepts the null pointer that leaves.
    const bool owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

}  // namespace

bool translucentWindowsShow()
{
    auto* application = qGuiApp;
    if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return true;
    }
    return x11HasCompositor(x11->connection(), 0);
}

}  // namespace ZireviDU::DesktopCompositing
