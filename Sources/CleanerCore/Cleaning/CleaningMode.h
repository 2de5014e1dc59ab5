#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// Whether a clean moves items to the Trash or removes them from disk.
enum class CleaningMode { moveToTrash, deletePermanently };

template <>
struct RawValues<CleaningMode> {
    static constexpr std::array<std::string_view, 2> names{"moveToTrash", "deletePermanently"};
};

inline std::optional<CleaningMode> cleaningModeFromRawValue(std::string_view text)
{
    return fromRawValue<CleaningMode>(text);
}

}  // namespace CleanerCore
