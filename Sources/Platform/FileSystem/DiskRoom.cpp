#include "Platform/FileSystem/DiskRoom.h"

#include <cerrno>

#include <fcntl.h>

namespace Platform {

Status keepDiskRoom(const FileHandle& file, std::uint64_t offset, std::uint64_t length)
{
    for (;;) {
        if (::fallocate(file.descriptor(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                        static_cast<off_t>(length)) == 0)
            return success();
        if (errno == EINTR)
            continue;
        // A file system that cannot keep room: the later write takes its chance.
        if (errno == EOPNOTSUPP || errno == ENOSYS)
            return success();
        return SystemError{errno};
    }
}

}  // namespace Platform
