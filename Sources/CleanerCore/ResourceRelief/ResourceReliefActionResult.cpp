/*
 * Converts the record of a quit attempt to and from a JSON object, with the identifier as text and
 * the date through the shared JSON helpers. Writing and reading use the same five keys, which must
 * stay in step.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefActionResult.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

namespace {

// Fits the reader signature that Json::required takes; the key serves only to name the field in an
// error. Text that does not parse as a UUID throws.
UUID asUUID(const nlohmann::json& value, std::string_view key)
{
    const auto uuid = UUID::fromString(Json::asString(value, key));
    if (!uuid)
        throw Json::DecodingError("Expected a UUID for \"" + std::string(key) + "\"");
    return *uuid;
}

}  // namespace

void to_json(nlohmann::json& json, const ResourceReliefActionResult& result)
{
    json = {
        {"id", result.id.uuidString()},
        {"candidateID", result.candidateID},
        {"displayName", result.displayName},
        {"status", result.status},
        {"occurredAt", Json::date(result.occurredAt)},
    };
}

void from_json(const nlohmann::json& json, ResourceReliefActionResult& result)
{
    Json::requireObject(json, "a relief action result");
    // Assigned only once all fields have been read, so a failed decode keeps the old result.
    result = ResourceReliefActionResult{
        .id = Json::required<UUID>(json, "id", asUUID),
        .candidateID = Json::requiredRecord<ResourceReliefCandidateID>(json, "candidateID"),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .status = Json::requiredEnum(json, "status", resourceReliefActionStatusFromRawValue),
        .occurredAt = Json::required<Platform::Date>(json, "occurredAt", Json::asDate),
    };
}

}  // namespace CleanerCore
