#pragma once

#include "Platform/Foundation/FileURL.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Whether a path lies in, or names, user data that must never be scanned into, cleaned or offered
// for cleaning, whatever folder the user chose. Trash folders count: what lies there may still be
// restored. Purely lexical: it reads nothing from the disk and
// answers the same for existing and missing items. Components compare lower-cased.
namespace CleanerCore::NoTouchPathPolicy {

inline constexpr std::array<std::string_view, 2> fileProviderComponents{"fileprovider", "file provider"};
inline constexpr std::array<std::string_view, 3> mediaLibrarySuffixes{".photoslibrary", ".musiclibrary", ".tvlibrary"};
inline constexpr std::array<std::string_view, 2> backupSuffixes{".backup", ".origin"};
inline constexpr std::array<std::string_view, 8> protectedImageNames{
    "rootfs.img", "main.img", "data.img", "storage.img", "userdata.img", "system.img", "disk.img", "vm.img",
};
// Linux stores of secrets and mail, protected wherever they appear in a path.
inline constexpr std::array<std::string_view, 4> secretStoreComponents{".ssh", ".gnupg", ".password-store",
                                                                       ".thunderbird"};

// Whether Trash folders count as protected. Only restoring, which takes items back out of the
// Trash, waives them.
enum class TrashFolders { protect, allow };

bool isNoTouchPath(const Platform::FileURL& url, TrashFolders trashFolders = TrashFolders::protect);
// The same question for an absolute path; it is standardized first.
bool isNoTouchPath(std::string_view path, TrashFolders trashFolders = TrashFolders::protect);

// The same question for the items of one folder, asked by name: the folder's path is prepared once,
// which walks that ask it for every item they meet rely on. Not for use by several threads at once.
class FolderItems {
public:
    explicit FolderItems(std::string_view folderPath);
    FolderItems(const FolderItems& other);
    FolderItems& operator=(const FolderItems& other);
    // Whether the folder's item `name` (one path component) is protected.
    bool isNoTouchItem(std::string_view name);

private:
    std::string loweredFolder_;
    std::vector<std::string_view> components_;  // views into loweredFolder_
    std::string loweredName_;
};

}  // namespace CleanerCore::NoTouchPathPolicy
