#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// A bookmark that cannot be made or resolved; the text says why and names the path.
class BookmarkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A folder found again through its bookmark, and whether it is still the folder that was
// bookmarked.
struct ResolvedBookmark {
    FileURL url;
    bool isStale = false;
};

// What a bookmark remembers of a folder: its path and its identity on disk (device, inode and,
// where the file system records it, birth time). Stored as bytes inside preference values.
struct BookmarkData {
    std::string path;  // standardized, absolute
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::optional<Date> birthTime;

    // Reads the item at the URL without following a link there; throws BookmarkError when it
    // cannot be read.
    static BookmarkData capture(const FileURL& url, const FileSystem& fileSystem);
    // Throws BookmarkError for bytes that are not bookmark data.
    static BookmarkData decode(std::string_view bytes);
    std::string encoded() const;

    // Finds the path again. Throws BookmarkError when nothing can be read there; the result is
    // stale when the item there is not the one bookmarked (replaced, recreated or swapped for a
    // link).
    ResolvedBookmark resolve(const FileSystem& fileSystem) const;

    friend bool operator==(const BookmarkData&, const BookmarkData&) = default;
};

}  // namespace Platform
