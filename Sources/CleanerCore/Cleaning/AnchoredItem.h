#pragma once

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FailureReason.h"

#include <stdexcept>
#include <string>

namespace CleanerCore {

// A file operation the platform refused; what() is the platform's description of the failure.
class FileOperationError : public Platform::ReasonedError {
public:
    using Platform::ReasonedError::ReasonedError;
    explicit FileOperationError(const Platform::SystemError& error)
        : Platform::ReasonedError(
              Platform::FailureReason::ofSystem(Platform::FailureReason::Code::systemFailure, error.code))
    {
    }
};

// One item reached by descriptors from its scanned root: the root is opened without following
// any link and must still be the scanned folder, and every folder below it is opened with
// O_NOFOLLOW, so a path component swapped for a link after the last check cannot redirect what
// is done to `name` in `parent`.
struct AnchoredItem {
    Platform::DirectoryHandle parent;
    std::string name;

    // Throws CleaningError (root replaced, a component not a folder) or FileOperationError.
    static AnchoredItem open(const Platform::FileSystem& fileSystem, const CleanupEligibilityPolicy::Root& root,
                             const std::string& path);
};

// Whether two reads describe the same item: same device, inode, kind and birth time.
bool isSameItem(const Platform::FileStatus& a, const Platform::FileStatus& b);

}  // namespace CleanerCore
