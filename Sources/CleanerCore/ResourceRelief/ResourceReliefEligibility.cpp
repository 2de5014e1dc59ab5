/*
 * Writes an eligibility to JSON and reads it back, leaving the reason out when there is none.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefEligibility.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

void to_json(nlohmann::json& json, const ResourceReliefEligibility& eligibility)
{
    json = {{"isActionable", eligibility.isActionable}};
    if (eligibility.reason)
        json["reason"] = *eligibility.reason;
}

void from_json(const nlohmann::json& json, ResourceReliefEligibility& eligibility)
{
    Json::requireObject(json, "an eligibility");
    // Both fields are read before the assignment, so an exception from either leaves the old value
    // in place.
    eligibility = ResourceReliefEligibility{
        .isActionable = Json::required<bool>(json, "isActionable", Json::asBool),
        .reason = Json::optionalEnum(json, "reason", resourceReliefProtectionReasonFromRawValue),
    };
}

}  // namespace CleanerCore
