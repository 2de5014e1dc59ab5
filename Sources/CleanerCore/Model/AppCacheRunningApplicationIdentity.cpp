/*
 * Builds running-application records from raw values and converts them to and from JSON.
 * Construction through make() normalizes the two texts, whereas reading JSON fills the fields
 * directly, without that step. The four plain fields are required when read; the two texts may be
 * missing.
 */
#include "CleanerCore/Model/AppCacheRunningApplicationIdentity.h"

#include "CleanerCore/Model/AppCacheContext.h"
#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

AppCacheRunningApplicationIdentity AppCacheRunningApplicationIdentity::make(
    const std::optional<std::string>& displayName, const std::optional<std::string>& bundleIdentifier,
    std::int32_t processIdentifier, bool isFrontmost, bool isTerminated, bool isUserVisible)
{
    return AppCacheRunningApplicationIdentity{
        .displayName = AppCacheContext::nilIfBlank(displayName),
        .bundleIdentifier = AppCacheContext::nilIfBlank(bundleIdentifier),
        .processIdentifier = processIdentifier,
        .isFrontmost = isFrontmost,
        .isTerminated = isTerminated,
        .isUserVisible = isUserVisible,
    };
}

void to_json(nlohmann::json& json, const AppCacheRunningApplicationIdentity& identity)
{
    // Assigning the list replaces whatever the value held, so it has to come before the optional
    // keys are added. Each element is a pair that starts with a string, which makes the result an
    // object and not an array.
    json = {
        {"processIdentifier", identity.processIdentifier},
        {"isFrontmost", identity.isFrontmost},
        {"isTerminated", identity.isTerminated},
        {"isUserVisible", identity.isUserVisible},
    };
    Json::setOptional(json, "displayName", identity.displayName);
    Json::setOptional(json, "bundleIdentifier", identity.bundleIdentifier);
}

void from_json(const nlohmann::json& json, AppCacheRunningApplicationIdentity& identity)
{
    Json::requireObject(json, "a running application");
    // The whole record is built before it is assigned, so an exception from a field reader leaves
    // the target unchanged.
    identity = AppCacheRunningApplicationIdentity{
        .displayName = Json::optional<std::string>(json, "displayName", Json::asString),
        .bundleIdentifier = Json::optional<std::string>(json, "bundleIdentifier", Json::asString),
        .processIdentifier = Json::required<std::int32_t>(json, "processIdentifier", Json::asInt32),
        .isFrontmost = Json::required<bool>(json, "isFrontmost", Json::asBool),
        .isTerminated = Json::required<bool>(json, "isTerminated", Json::asBool),
        .isUserVisible = Json::required<bool>(json, "isUserVisible", Json::asBool),
    };
}

}  // namespace CleanerCore
