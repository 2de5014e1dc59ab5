/*
 * Turns a cleanup candidate into a snooze record and carries that record to and from JSON. The end
 * date is worked out from the moment of ignoring when the record is made, then stored; reading
 * works it out again only when a timed record lacks it. Categories and durations travel as raw
 * values, so those values must stay stable for saved records to be read back.
 */
#include "ZireviDU/Core/Cleanup/IgnoredCleanupItem.h"

#include "Platform/Foundation/Json.h"

namespace ZireviDU {

namespace Json = Platform::Json;

IgnoredCleanupItem IgnoredCleanupItem::make(const CleanerCore::CleanupCandidate& candidate, Platform::Date ignoredAt,
                                            CleanupIgnoreDuration duration)
{
    return {
        .id = candidate.id,
        .displayName = candidate.displayName,
        .path = candidate.url.standardizedPath(),
        .category = candidate.category,
        .sizeBytes = candidate.sizeBytes,
        .ignoredAt = ignoredAt,
        .duration = duration,
        .expiresAt = expirationDate(duration, ignoredAt),
    };
}

void to_json(nlohmann::json& json, const IgnoredCleanupItem& item)
{
    json = {
        {"id", item.id},
        {"displayName", item.displayName},
        {"path", item.path},
        {"category", std::string(CleanerCore::rawValue(item.category))},
        {"sizeBytes", item.sizeBytes},
        {"ignoredAt", Json::date(item.ignoredAt)},
        {"duration", std::string(CleanerCore::rawValue(item.duration))},
    };
    // Has to follow the assignment above, which replaces whatever the json held before.
    Json::setOptional(json, "expiresAt", item.expiresAt, Json::date);
}

void from_json(const nlohmann::json& json, IgnoredCleanupItem& item)
{
    Json::requireObject(json, "an ignored cleanup item");
    // Read ahead of the other fields because the fallback end date is counted from it and not from
    // the time of loading, so reading a record does not restart its snooze.
    const auto ignoredAt = Json::required<Platform::Date>(json, "ignoredAt", Json::asDate);
    const auto duration = Json::optionalEnum(json, "duration", cleanupIgnoreDurationFromRawValue)
                              .value_or(CleanupIgnoreDuration::untilShownAgain);
    std::optional<Platform::Date> expiresAt;
    if (duration != CleanupIgnoreDuration::untilShownAgain) {
        expiresAt = Json::optional<Platform::Date>(json, "expiresAt", Json::asDate);
        if (!expiresAt)
            expiresAt = expirationDate(duration, ignoredAt);
    }
    // The braces build a complete item before the assignment, so an exception thrown while a field
    // is read leaves the caller's item as it was.
    item = {
        .id = Json::required<std::string>(json, "id", Json::asString),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .path = Json::required<std::string>(json, "path", Json::asString),
        .category = Json::requiredEnum(json, "category", CleanerCore::cleanupCategoryFromRawValue),
        .sizeBytes = Json::required<std::int64_t>(json, "sizeBytes", Json::asInt64),
        .ignoredAt = ignoredAt,
        .duration = duration,
        .expiresAt = expiresAt,
    };
}

}  // namespace ZireviDU
