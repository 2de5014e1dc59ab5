#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/SkippedItem.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZireviDU {

// The folders whose security-scoped access could not be opened for a clean, and which candidates
// they block: a candidate at a blocked root or inside it fails with that root's reason instead of
// being handed to the cleaning service.
class CleanupAccessBlocking {
public:
    // Later items with the same standardized path replace the reason of earlier ones.
    explicit CleanupAccessBlocking(const std::vector<CleanerCore::SkippedItem>& accessSkippedItems);

    // The reason of the most specific blocked root holding the candidate, if any.
    std::optional<std::string> reasonBlocking(const CleanerCore::CleanupCandidate& candidate) const;

    // Longer paths first (by characters), equal lengths in ascending text order.
    static std::vector<std::string> sortAccessBlockedRoots(std::vector<std::string> paths);

private:
    std::vector<std::pair<std::string, std::string>> roots_;  // path and reason, most specific first
};

}  // namespace ZireviDU
