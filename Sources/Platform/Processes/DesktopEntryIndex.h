#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// One installed application as its desktop entry describes it.
struct DesktopEntry {
    std::string identifier;  // the desktop file id without ".desktop"
    std::string name;
    std::string program;  // the last path component of the program the entry starts
    bool isUserVisible = true;
};

// The installed desktop entries by the program each starts, from the application folders in
// order (the first folder's entry wins for one id). Entries are read again only when one of the
// folders changed, so that a listing every few seconds does not parse every entry each time.
class DesktopEntryIndex {
public:
    using Table = std::map<std::string, DesktopEntry, std::less<>>;

    DesktopEntryIndex(std::vector<std::string> folders, const FileSystem& fileSystem);

    std::shared_ptr<const Table> entriesByProgram() const;

private:
    struct FolderStamp {
        std::string path;
        std::optional<std::pair<std::uint64_t, Date>> identity;  // inode and modification; absent when missing
        friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
    };

    bool isCurrent() const;
    void rebuild() const;
    FolderStamp stamp(const std::string& path) const;

    std::vector<std::string> folders_;
    const FileSystem& fileSystem_;
    mutable std::mutex mutex_;
    mutable std::vector<FolderStamp> stamps_;
    mutable std::shared_ptr<const Table> table_;
};

}  // namespace Platform
