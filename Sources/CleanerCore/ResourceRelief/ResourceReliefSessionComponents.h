#pragma once

#include <string_view>

namespace CleanerCore {

// The programs a Linux desktop session is made of: portals, the shell and its panels, the tray
// host, the window manager and compositor, the notification daemon, the session manager and the
// bus, input methods, audio, gvfs, the accessibility bus, polkit agents and keyrings. A quit
// request to any of them ends or cripples the user's session, so none is ever offered, whatever
// name its desktop entry shows ("Portal"). They are recognised by the program the process runs.
namespace ResourceReliefSessionComponents {

// Whether `program` (a process's executable name: the base name of its argv[0]) or a desktop
// entry id is one of the session's own. Compared without regard to case and blanks at the ends;
// a path is reduced to its last component.
bool contains(std::string_view program);

}  // namespace ResourceReliefSessionComponents

}  // namespace CleanerCore
