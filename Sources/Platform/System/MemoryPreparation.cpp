#include "Platform/System/MemoryPreparation.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace Platform {

void prepareForFilling(void* address, std::size_t bytes)
{
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(address) + pageSize - 1) / pageSize * pageSize;
    const auto end = (reinterpret_cast<std::uintptr_t>(address) + bytes) / pageSize * pageSize;
    if (end <= begin)
        return;
    auto* pages = reinterpret_cast<void*>(begin);
    // Both are advice: an older kernel refuses them and the pages come as they are written.
    ::madvise(pages, end - begin, MADV_HUGEPAGE);
    ::madvise(pages, end - begin, MADV_POPULATE_WRITE);
}

}  // namespace Platform
