#include "Platform/System/FreedMemory.h"

// Any header of the C library names it: without one, __GLIBC__ is not yet defined below and the
// call would silently do nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void returnFreedMemoryToSystem()
{
#if defined(__GLIBC__)
    // Every arena, not only the main one: a scan's candidates are made on worker threads.
    ::malloc_trim(0);
#endif
}

}  // namespace Platform
