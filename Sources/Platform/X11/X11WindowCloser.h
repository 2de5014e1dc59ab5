#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// Asks the window manager to close every top-level window of one local process, the way the
// user's close button would (EWMH _NET_CLOSE_WINDOW), so that the application may ask to save
// its work. Only windows the X server itself records as made by that process are closed (the
// X-Resource extension's client pid); the pid a window declares is never trusted. Reaches X11
// clients, and Wayland sessions' XWayland clients; a native Wayland application has no window
// this can reach.
class X11WindowCloser {
public:
    // `display` as in $DISPLAY; absent means $DISPLAY itself.
    explicit X11WindowCloser(std::optional<std::string> display = std::nullopt) : display_(std::move(display)) {}

    // True when at least one window was asked to close; false without a display, without an
    // EWMH window manager, without the server's record of client processes, or when the process
    // has no window on this machine.
    bool closeWindowsOf(std::int32_t processIdentifier) const;

private:
    std::optional<std::string> display_;
};

}  // namespace Platform
