#pragma once

#include "ZireviDU/State/System/DistributionResources.h"

#include <optional>
#include <string>

namespace ZireviDU {

// Which of the two variants is running: the direct one, which may scan the home folder directly,
// or the sandboxed one, which reaches it only through the user's folder grant. Nothing is cached;
// every call reads the resources again. Callable from any thread.
class MacDistributionRuntime {
public:
    MacDistributionRuntime() = delete;

    // Direct scans need an entitlement that is present and false and the channel "developerid"
    // (compared trimmed and lower-cased).
    static bool supportsDirectDistributionScans(std::optional<bool> appSandboxEntitlementValue,
                                                const std::optional<std::string>& distributionChannel);
    static bool supportsDirectDistributionScans(const DistributionResources& resources);
    static bool currentSupportsDirectDistributionScans();

    // The channel value as text; any other type counts as absent.
    static std::optional<std::string> channelText(const nlohmann::json& value);
};

}  // namespace ZireviDU
