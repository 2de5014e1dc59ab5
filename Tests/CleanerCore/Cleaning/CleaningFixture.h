/*
 * Shared helpers for the cleaning tests: they describe a cache folder as a scan location, record
 * an item as a scan would, and take a comparable picture of a whole tree. A test records its
 * candidates first, then changes the tree or runs a clean, and compares pictures taken before and
 * after. All reads here go through the real file system, so faults injected into a clean do not
 * distort what the test itself sees.
 */
#pragma once

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace CleaningTestSupport {

using namespace CleanerCore;
using Platform::FileURL;

inline ScanLocation location(const std::string& root, bool includesHiddenFiles = true,
                             bool includesPackageDescendants = true)
{
    return ScanLocation::make(FileURL::fileURLWithPath(root, true), CleanupCategory::userCaches, std::nullopt,
                              ScanDepth::immediateChildren, true, CleanupSafety::safe, 0, includesHiddenFiles,
                              includesPackageDescendants, std::nullopt);
}

// The newest modification date of an item and everything below it, as a scan records it.
inline Platform::Date newestModification(const std::string& path)
{
    // The item must exist, as its status is used unchecked. A link given as the path is not
    // descended into, because symlink_status looks at the link itself, and links found below a
    // folder are left out of the comparison.
    auto newest = Platform::systemFileSystem().status(path)->modificationDate;
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path)))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            if (const auto status = Platform::systemFileSystem().status(entry.path().string());
                status && !status->isSymbolicLink() && status->modificationDate > newest)
                newest = status->modificationDate;
    return newest;
}

// A candidate as the scan would record it now: size, newest date and identity.
inline CleanupCandidate scanned(const std::string& path, bool recordIdentity = true, bool recordDate = true)
{
    const auto url = FileURL::fileURLWithPath(path);
    const auto& fs = Platform::systemFileSystem();
    const auto status = fs.status(path);
    // The size is that of the item's own status, so a folder is recorded with the size of its
    // directory entry and not the sum of its files. Leaving out the date or identity lets a test
    // see how a clean copes without it.
    return CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches,
                                  status ? static_cast<std::int64_t>(status->size) : 0,
                                  recordDate ? std::optional(newestModification(path)) : std::nullopt,
                                  recordIdentity ? FileResourceIdentity::captureIfAvailable(url, fs) : std::nullopt,
                                  true, CleanupSafety::safe, false, std::nullopt);
}

// Everything under a folder: each path with its kind, bytes (or link target) and modification
// time, so that "nothing changed" can be asserted byte for byte.
inline std::map<std::string, std::string> treeState(const std::string& root)
{
    std::map<std::string, std::string> state;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        const auto path = entry.path().string();
        // lstat describes a link itself and not what it points to.
        struct stat info {};
        ::lstat(path.c_str(), &info);
        // The inode number shows a file replaced by an equal copy, and nanoseconds show a rewrite
        // within the same second.
        std::string description = std::to_string(info.st_mode) + ":" + std::to_string(info.st_ino) + ":" +
                                  std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        // Links are asked about first because is_regular_file follows them. File contents are read
        // with a limit of 1 MiB.
        if (entry.is_symlink())
            description += "->" + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            description += "=" + Platform::systemFileSystem().readFile(path, 1 << 20).value();
        state[path] = description;
    }
    // The root folder itself has no entry, just what lies below it.
    return state;
}

}  // namespace CleaningTestSupport
