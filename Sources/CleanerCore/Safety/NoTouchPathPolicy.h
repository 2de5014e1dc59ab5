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

// The rules read one lower-cased name at a time, down a path from "/", looking back at most three
// names: a walk keeps one per folder it is in and asks it about each entry, so the cost of a
// question does not grow with the depth of the folder.
class Matcher {
public:
    explicit Matcher(TrashFolders trashFolders = TrashFolders::protect) : trashFolders_(trashFolders) {}
    // Goes down to the name.
    void push(std::string_view loweredName);
    // Whether the path so far is protected.
    bool isProtected() const { return verdict_ != Verdict::unprotected; }
    // Whether the path with `loweredName` added would be.
    bool wouldProtect(std::string_view loweredName) const;

private:
    // Most rules hold for everything below a path once they hold for it; "Mobile Documents"
    // of a library protects itself and everything below it but its ".Trash", so its answer
    // waits for the next name.
    enum class Verdict { unprotected, protectedUnlessMore, protectedPath };
    struct Step {
        bool holds = false;
        bool waits = false;               // "Mobile Documents" right after "Library"
        bool decidesLibraryRule = false;  // its ".Trash": the library rule holds nowhere below
    };
    Step evaluate(std::string_view lowered) const;

    std::array<std::string, 3> recent_{};  // the last three names, by count modulo 3
    std::size_t count_ = 0;
    Verdict verdict_ = Verdict::unprotected;
    TrashFolders trashFolders_;
    bool libraryRuleDecided_ = false;
    bool mobileDocumentsPending_ = false;
};

// The same question for the items of one folder, asked by name: the folder's path is read once,
// and a subfolder's answers come from its folder's in constant time.
class FolderItems {
public:
    explicit FolderItems(std::string_view folderPath, TrashFolders trashFolders = TrashFolders::protect);
    // Whether the folder's item `name` (one path component) is protected.
    bool isNoTouchItem(std::string_view name) const;
    // Whether the folder itself is.
    bool isProtected() const { return folder_.isProtected(); }
    // The answers for the items of the subfolder `name`.
    FolderItems entering(std::string_view name) const;

private:
    static std::string lowered(std::string_view name);

    Matcher folder_;
};

}  // namespace CleanerCore::NoTouchPathPolicy
