/*
 * Converts a relief candidate to and from a JSON object. The identity, usage and eligibility are
 * nested values with conversions of their own, while the bundle identifier and launch date are
 * optional and handled apart from the required fields.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

void to_json(nlohmann::json& json, const ResourceReliefCandidate& candidate)
{
    json = {
        {"id", candidate.id},
        {"displayName", candidate.displayName},
        {"processIdentifier", candidate.processIdentifier},
        {"isFrontmost", candidate.isFrontmost},
        {"usage", candidate.usage},
        {"eligibility", candidate.eligibility},
    };
    // The optional fields must come after the assignment above, which replaces the whole JSON
    // value and would discard them.
    Json::setOptional(json, "bundleIdentifier", candidate.bundleIdentifier);
    Json::setOptional(json, "launchDate", candidate.launchDate, Json::date);
}

void from_json(const nlohmann::json& json, ResourceReliefCandidate& candidate)
{
    Json::requireObject(json, "a relief candidate");
    // Designated initializers have to follow the struct's declaration order, so a new field takes
    // the same place in both. The candidate is replaced only after every field has been read.
    candidate = ResourceReliefCandidate{
        .id = Json::requiredRecord<ResourceReliefCandidateID>(json, "id"),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .bundleIdentifier = Json::optional<std::string>(json, "bundleIdentifier", Json::asString),
        .processIdentifier = Json::required<std::int32_t>(json, "processIdentifier", Json::asInt32),
        .isFrontmost = Json::required<bool>(json, "isFrontmost", Json::asBool),
        .launchDate = Json::optional<Platform::Date>(json, "launchDate", Json::asDate),
        .usage = Json::requiredRecord<ResourceReliefUsageMetrics>(json, "usage"),
        .eligibility = Json::requiredRecord<ResourceReliefEligibility>(json, "eligibility"),
    };
}

}  // namespace CleanerCore
