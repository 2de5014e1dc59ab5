#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ZireviDU {

// What this build's resources say about how it is distributed: the sandbox entitlement and the
// distribution-channel value, as the running program finds them.
struct DistributionResources {
    std::optional<bool> sandboxEntitlement;  // absent when the build carries none
    nlohmann::json distributionChannel;      // null when missing; any type, as stored

    // The direct build says it is not sandboxed and comes through the "developerid" channel; run
    // inside Flatpak (which leaves `flatpakInfoPath` in every sandbox) it counts as sandboxed.
    static DistributionResources current(const std::string& flatpakInfoPath = "/.flatpak-info");
};

}  // namespace ZireviDU
