/*
 * Converts a capability, a yes-or-no answer with its reason, to and from a JSON object.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

void to_json(nlohmann::json& json, const ResourceReliefCapability& capability)
{
    json = {{"canRequestQuitOtherApplications", capability.canRequestQuitOtherApplications},
            {"reason", capability.reason}};
}

void from_json(const nlohmann::json& json, ResourceReliefCapability& capability)
{
    Json::requireObject(json, "a capability");
    // Both keys are read as required values, and the reason goes through its raw value lookup. The
    // old capability survives if either read throws.
    capability = ResourceReliefCapability{
        .canRequestQuitOtherApplications = Json::required<bool>(json, "canRequestQuitOtherApplications", Json::asBool),
        .reason = Json::requiredEnum(json, "reason", resourceReliefCapabilityReasonFromRawValue),
    };
}

}  // namespace CleanerCore
