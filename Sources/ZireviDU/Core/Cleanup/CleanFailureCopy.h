#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the latest clean result says of the items that were not moved, in the catalogue's language.
namespace ZireviDU::CleanFailureCopy {

// Why an item was not moved, worded from the reason's code. The item's own path is left out (the
// list names the item); a path inside it, the folder named and the system's error are said, the
// error in words (a full disk is named as one). A text that came as it is reads in the scanner's
// words where it is one of them, else as it came.
std::string reason(const RedozuCopy& copy, const Platform::FailureReason& reason, std::string_view itemPath);

// One reason, as `reason` says it, and the items it was given for.
struct ReasonGroup {
    std::string reason;
    std::vector<std::size_t> items;  // positions in the failed items, in their order
};

// The failed items gathered by the reason each is said with, in the order each reason first
// occurs: a refusal that hit every item is one group, whatever paths its texts named.
std::vector<ReasonGroup> groupedByReason(const RedozuCopy& copy,
                                         const std::vector<CleanerCore::FailedCleanItem>& items);

// The heading of the list of items that were not moved.
std::string failedItemsTitle(const RedozuCopy& copy, std::int64_t count);
// The button that shows the whole list, and the one that shows the first few again.
std::string showAllFailedItems(const RedozuCopy& copy, std::int64_t count);
std::string showFewerFailedItems(const RedozuCopy& copy);
// The link beside a clean's failure notice that leads to the list.
std::string reviewResultDetails(const RedozuCopy& copy);

}  // namespace ZireviDU::CleanFailureCopy
