#pragma once

#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the latest clean result says of the items that were not moved, in the catalogue's language.
namespace ZireviDU::CleanFailureCopy {

// Why an item was not moved, from the text the cleaning service, the Trash or the clean's record
// gave for it. The item's own path, which that text ends with, is left out (the list names the
// item); other paths and the system's error stay, the error in words (a full disk is named as
// one). A text of another shape is shown as it came.
std::string reason(const RedozuCopy& copy, std::string_view reason, std::string_view itemPath);

// The heading of the list of items that were not moved.
std::string failedItemsTitle(const RedozuCopy& copy, std::int64_t count);
// The button that shows the whole list, and the one that shows the first few again.
std::string showAllFailedItems(const RedozuCopy& copy, std::int64_t count);
std::string showFewerFailedItems(const RedozuCopy& copy);
// The link beside a clean's failure notice that leads to the list.
std::string reviewResultDetails(const RedozuCopy& copy);

}  // namespace ZireviDU::CleanFailureCopy
