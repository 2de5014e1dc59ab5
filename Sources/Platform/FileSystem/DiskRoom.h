#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>

namespace Platform {

// Takes `length` bytes of the disk for `file` from `offset` on without changing its size, so that
// writing there later cannot fail for want of space. Succeeds without taking anything where the
// file system cannot keep room; ENOSPC when the disk has not that much left.
Status keepDiskRoom(const FileHandle& file, std::uint64_t offset, std::uint64_t length);

}  // namespace Platform
