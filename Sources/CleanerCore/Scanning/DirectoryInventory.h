#pragma once

#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// What sizing one child of a scan location found.
struct DirectoryInventory {
    std::int64_t byteSize = 0;
    std::optional<Platform::Date> latestModificationDate;
    std::optional<std::string> noTouchDescendantPath;  // the walk stopped there
    bool exceededItemLimit = false;
    bool containsRecentlyModifiedItem = false;
};

}  // namespace CleanerCore
