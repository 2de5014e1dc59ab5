#pragma once

namespace ZireviDU::DesktopCompositing {

// Whether the desktop draws translucent windows over what is below them. On X11 that takes a
// compositing manager (the owner of the _NET_WM_CM_S<screen> selection); without one a
// translucent window's clear pixels show black. Wayland always composites; the offscreen
// platform and other platforms count as compositing.
bool translucentWindowsShow();

}  // namespace ZireviDU::DesktopCompositing
