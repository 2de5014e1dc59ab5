#pragma once

// What the clean benchmarks share: a temporary folder on a memory-backed file system, and cache
// candidates recorded the way a scan records them.
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/FileSystem/FileSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace CleanBenchSupport {

// A memory-backed folder keeps the figures about the clean, not about the disk's journal.
inline std::filesystem::path temporaryBase()
{
    if (const char* base = std::getenv("TMPDIR"); base != nullptr && *base != '\0')
        return base;
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A fixture that cannot be made (a full or read-only temporary folder): the benchmark says what
// and where, and ends with a non-zero status instead of measuring something else.
struct FixtureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reason the last system call gave, with the path it was about.
inline FixtureError fixtureError(const std::string& what, const std::string& path, int error = errno)
{
    return FixtureError(what + " " + path + ": " + std::strerror(error));
}

// A new folder named `prefix` and six random characters, in `base` or else the temporary base;
// removed with everything in it at the end.
struct TemporaryFolder {
    std::string path;
    explicit TemporaryFolder(const std::string& prefix, const std::string& base = {})
    {
        std::string pattern = ((base.empty() ? temporaryBase() : std::filesystem::path(base)) / (prefix + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fixtureError("cannot make the folder", pattern);
        path = std::filesystem::canonical(pattern).string();
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

inline CleanerCore::ScanLocation cacheLocation(const std::string& root)
{
    using namespace CleanerCore;
    return ScanLocation::make(Platform::FileURL::fileURLWithPath(root, true), CleanupCategory::userCaches,
                              std::nullopt, ScanDepth::immediateChildren, true, CleanupSafety::safe, 0, true, true,
                              std::nullopt);
}

inline CleanerCore::CleanupCandidate scannedCandidate(const std::string& path)
{
    using namespace CleanerCore;
    const auto& fileSystem = Platform::systemFileSystem();
    const auto url = Platform::FileURL::fileURLWithPath(path);
    // One read of the item gives its size, date and identity, as the scan's own read does.
    const auto status = fileSystem.status(path);
    return CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches,
                                  static_cast<std::int64_t>(status->size), status->modificationDate,
                                  FileResourceIdentity::of(*status), true, CleanupSafety::safe, false, std::nullopt);
}

}  // namespace CleanBenchSupport
