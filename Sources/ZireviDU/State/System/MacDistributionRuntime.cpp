/*
 * Decides whether direct scans are supported, answering no whenever the entitlement or the channel
 * is absent. The overloads narrow down to the first: current resources, then their two fields,
 * with the JSON channel passed through channelText().
 */
#include "ZireviDU/State/System/MacDistributionRuntime.h"

#include "Platform/Foundation/Text.h"

namespace ZireviDU {

bool MacDistributionRuntime::supportsDirectDistributionScans(std::optional<bool> appSandboxEntitlementValue,
                                                             const std::optional<std::string>& distributionChannel)
{
    if (!appSandboxEntitlementValue || *appSandboxEntitlementValue || !distributionChannel)
        return false;
    return Platform::Text::lowercased(Platform::Text::trimmed(*distributionChannel)) == "developerid";
}

bool MacDistributionRuntime::supportsDirectDistributionScans(const DistributionResources& resources)
{
    return supportsDirectDistributionScans(resources.sandboxEntitlement, channelText(resources.distributionChannel));
}

bool MacDistributionRuntime::currentSupportsDirectDistributionScans()
{
    return supportsDirectDistributionScans(DistributionResources::current());
}

std::optional<std::string> MacDistributionRuntime::channelText(const nlohmann::json& value)
{
    // Checked first because get<std::string>() throws on another JSON type; a number or null
    // becomes an absent channel instead.
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

}  // namespace ZireviDU
