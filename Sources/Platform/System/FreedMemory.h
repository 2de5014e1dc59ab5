#pragma once

namespace Platform {

// Gives memory the program has freed back to the system. The allocator keeps freed blocks for
// reuse, so a large list let go (a hundred thousand scan candidates) would otherwise leave the
// process as large as it was while the list lived. Costs some milliseconds: call it on a worker,
// after a large release, never on the window's thread. Where the allocator offers no such call,
// nothing happens.
void returnFreedMemoryToSystem();

}  // namespace Platform
