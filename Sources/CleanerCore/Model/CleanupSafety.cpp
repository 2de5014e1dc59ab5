/*
 * Looks up the English label for a safety level by its declared position, so the table must follow
 * the enum's order.
 */
#include "CleanerCore/Model/CleanupSafety.h"

namespace CleanerCore {

std::string_view displayName(CleanupSafety safety)
{
    static constexpr std::array<std::string_view, 3> names{"Safe", "Caution", "Manual Review"};
    return names[static_cast<std::size_t>(safety)];
}

}  // namespace CleanerCore
