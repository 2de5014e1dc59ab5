#include "CleanerCore/Safety/CleaningError.h"

#include <array>

namespace CleanerCore {
namespace {

// Indexed by Kind; each prefix ends in the blank before the carried path.
constexpr std::array<std::string_view, 14> messagePrefixes{
    "Path is outside the active scan scope: ",
    "Refusing to clean critical path: ",
    "Refusing to clean protected user data path: ",
    "Refusing to clean symbolic link: ",
    "Could not verify file attributes safely: ",
    "Refusing to clean because the item changed since it was scanned: ",
    "Refusing to clean because the item changed since the scan result: ",
    "Refusing to clean because validation exceeded the scanned item limit: ",
    "Could not verify cleanup operation after it completed: ",
    "Could not restore because the trashed item is missing: ",
    "Could not restore because an item already exists at: ",
    "Could not restore because the trashed item identity is unavailable: ",
    "Could not restore because the trashed item changed: ",
    "Move to Trash is only available on macOS",
};

}  // namespace

CleaningError::CleaningError(Kind kind, std::string text)
    : kind_(kind)
    , text_(kind == Kind::moveToTrashUnavailable ? std::string() : std::move(text))
    , message_(std::string(messagePrefixes[static_cast<std::size_t>(kind)]) + text_)
{
}

}  // namespace CleanerCore
