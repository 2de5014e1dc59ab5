#pragma once

#include <cstddef>

namespace Platform {

// Readies a large buffer that is about to be filled: backed by large pages where the system
// allows, and mapped in one call instead of one page fault per page as it is first written (on a
// virtual machine a fault can cost as much as reading the file an entry stands for). Only the
// whole pages inside [address, address + bytes) are touched, and their contents are left as they
// are; where the system offers neither, nothing happens.
void prepareForFilling(void* address, std::size_t bytes);

}  // namespace Platform
