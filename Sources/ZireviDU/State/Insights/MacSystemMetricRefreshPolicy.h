#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"

#include <optional>

namespace ZireviDU {

// When a fresh system sample is worth showing and when it is worth keeping in the metric
// history. The screens poll every few seconds; without these two gates the numbers would flicker
// and the 24-sample history would fill with near-identical points within two minutes.
struct MacSystemMetricRefreshPolicy {
    // Publish on any change of the state texts, processor counts or installed memory, on a load or
    // memory move of 2 % (or 128 MiB), else once the sample is 15 s newer than the shown one.
    static bool shouldPublishSystemSnapshot(const CleanerCore::SystemResourceSnapshot& snapshot,
                                            const std::optional<CleanerCore::SystemResourceSnapshot>& previous);
    // Append on a change of the state texts, on a load or memory move of 5 % (or 256 MiB), else
    // once the sample is 30 s newer than the last recorded one. Counts and installed memory alone
    // never append.
    static bool shouldAppendSystemMetricHistory(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                const std::optional<CleanerCore::SystemResourceSnapshot>& previous);
};

}  // namespace ZireviDU
