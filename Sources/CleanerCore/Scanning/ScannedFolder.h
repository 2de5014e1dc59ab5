#pragma once

#include "CleanerCore/Scanning/ScanAgeRule.h"
#include "Platform/FileSystem/FileSystem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// One folder of a child's walk as it was listed, kept until the child is decided: the names of
// its entries in listing order, the entries whose status could not be read, the sizes and dates
// of the others summed up, and the subfolders the walk goes on into. A walk reads folders into
// these records, on the scanning thread or ahead of it on others; the decision takes them in
// walk order, so it comes out the same whoever read them.
struct ScannedFolder {
    enum class State : std::uint8_t {
        pending,    // not read yet
        listed,     // `folder` holds it
        failed,     // it could not be entered: `error`
        abandoned,  // the walk was cancelled, or no longer needed, before it got there
    };

    // A subfolder the walk goes on into. The walk that reads it fills it in, and nothing of it
    // changes once its state is no longer pending.
    struct Subfolder {
        Subfolder(std::string name, const Platform::FileStatus& status, bool leftOut);
        Subfolder(Subfolder&& other) noexcept;

        std::string name;
        Platform::FileStatus status;  // as listed: the folder entered must still be this one
        bool leftOut = false;
        std::atomic<State> state{State::pending};
        std::unique_ptr<ScannedFolder> folder;
        Platform::SystemError error;
    };

    // A file with several names, which a child counts once.
    struct LinkedFile {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
    };

    struct UnreadableEntry {
        std::uint32_t index = 0;
        Platform::SystemError error;
    };

    explicit ScannedFolder(bool leftOut) : leftOut(leftOut) {}
    // Deep trees are taken apart one folder at a time, not by recursion.
    ~ScannedFolder();
    ScannedFolder(const ScannedFolder&) = delete;
    ScannedFolder& operator=(const ScannedFolder&) = delete;

    void appendName(std::string_view name);
    // Adds a readable entry the location includes, never a link, to the sums.
    void record(const Platform::FileStatus& status, const ScanAgeRule& ageRule);
    // Calls `visit(index, name)` for each entry in listing order until it returns false.
    template <typename Visit>
    void forEachName(Visit&& visit) const
    {
        std::size_t start = 0;
        for (std::uint32_t index = 0; index < entryCount; ++index) {
            const auto end = names.find('\0', start);
            if (!visit(index, std::string_view(names).substr(start, end - start)))
                return;
            start = end + 1;
        }
    }

    // No path is kept: the walk's paths share their beginnings, and deep trees would pay for that
    // once per level. Whoever takes the folders builds its own.
    const bool leftOut;  // the folder or one above it is a hidden item the location leaves out

    std::string names;  // each entry's name followed by a zero byte
    std::uint32_t entryCount = 0;
    std::vector<UnreadableEntry> unreadable;  // only those the location includes
    bool endsAtProtectedItem = false;         // the last entry is one the no-touch rule protects
    bool cutShort = false;                    // cancelled while listing: entries are missing
    std::optional<Platform::SystemError> listingError;

    std::optional<Platform::Date> latestModificationDate;
    bool containsRecentItem = false;
    std::int64_t byteSize = 0;  // of the files with one name
    std::vector<LinkedFile> linkedFiles;

    std::vector<Subfolder> subfolders;

    // The count of entries read ahead and not yet let go, which this folder's entries join while it
    // is held.
    std::atomic<std::int64_t>* heldEntries = nullptr;

    // Set once the walk is done with the folder and its subfolders; `leaveError` is then final.
    std::atomic<bool> finished{false};
    std::optional<Platform::SystemError> leaveError;  // going back to the folder above failed
};

}  // namespace CleanerCore
