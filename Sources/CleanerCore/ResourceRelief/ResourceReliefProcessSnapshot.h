#pragma once

#include "CleanerCore/ResourceRelief/ResourceReliefUsageMetrics.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// One running application as sampled for resource relief; never stored.
struct ResourceReliefProcessSnapshot {
    std::optional<std::string> displayName;
    std::optional<std::string> bundleIdentifier;  // as reported
    std::int32_t processIdentifier = 0;
    bool isFrontmost = false;
    bool isTerminated = false;
    bool isUserVisible = false;  // an ordinary application the user sees, not a background helper
    std::optional<Platform::Date> launchDate;
    ResourceReliefUsageMetrics usage;
    // The program the process runs (the base name of its argv[0]) where the platform tells it;
    // the Linux session's own programs are recognised by it.
    std::optional<std::string> executableName;

    auto fields() const
    {
        return std::tie(displayName, bundleIdentifier, processIdentifier, isFrontmost, isTerminated, isUserVisible,
                        launchDate, usage, executableName);
    }
    friend bool operator==(const ResourceReliefProcessSnapshot& a, const ResourceReliefProcessSnapshot& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

}  // namespace CleanerCore
