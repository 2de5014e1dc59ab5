/*
 * Builds scan locations from caller values and converts them to and from JSON. `make` is where the
 * root is standardized, the name defaulted and the age bounded. The two JSON functions mirror each
 * other key by key, so a field added to one has to be added to the other, and to `fields()` if
 * equality should see it.
 */
#include "CleanerCore/Scanning/ScanLocation.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

ScanLocation ScanLocation::make(const Platform::FileURL& rootURL, CleanupCategory category,
                                const std::optional<std::string>& displayName, ScanDepth depth,
                                bool isSelectedByDefault, CleanupSafety safety, double minimumModificationAge,
                                bool includesHiddenFiles, bool includesPackageDescendants,
                                const std::optional<AppCacheContext>& appCacheContext)
{
    auto root = rootURL.standardized();
    // The fallback name has to be read before `root` is moved into the result below. An empty
    // `displayName` that is present still wins over the fallback.
    auto name = displayName ? *displayName : root.lastPathComponent();
    return ScanLocation{
        .rootURL = std::move(root),
        .category = category,
        .displayName = std::move(name),
        .depth = depth,
        .isSelectedByDefault = isSelectedByDefault,
        .safety = safety,
        // Written so that NaN also becomes 0; positive infinity stays.
        .minimumModificationAge = minimumModificationAge >= 0 ? minimumModificationAge : 0,
        .includesHiddenFiles = includesHiddenFiles,
        .includesPackageDescendants = includesPackageDescendants,
        .appCacheContext = appCacheContext,
    };
}

void to_json(nlohmann::json& json, const ScanLocation& location)
{
    // The age goes through `Json::number` because `make` lets positive infinity through, which
    // nlohmann/json would write as null if it were stored as a plain double.
    json = {
        {"rootURL", Json::url(location.rootURL)},
        {"category", location.category},
        {"displayName", location.displayName},
        {"depth", location.depth},
        {"isSelectedByDefault", location.isSelectedByDefault},
        {"safety", location.safety},
        {"minimumModificationAge", Json::number(location.minimumModificationAge)},
        {"includesHiddenFiles", location.includesHiddenFiles},
        {"includesPackageDescendants", location.includesPackageDescendants},
    };
    // Handled apart from the list above because the context may be absent; `from_json` reads the
    // same key as an optional record.
    Json::setOptional(json, "appCacheContext", location.appCacheContext);
}

void from_json(const nlohmann::json& json, ScanLocation& location)
{
    Json::requireObject(json, "a scan location");
    // The new value is complete before it is assigned, so `location` keeps its old content if one
    // of the readers throws. `make` is not called here, so its age bound and name default are not
    // applied to what is read.
    location = ScanLocation{
        .rootURL = Json::required<Platform::FileURL>(json, "rootURL", Json::asURL),
        .category = Json::requiredEnum(json, "category", cleanupCategoryFromRawValue),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .depth = Json::requiredEnum(json, "depth", scanDepthFromRawValue),
        .isSelectedByDefault = Json::required<bool>(json, "isSelectedByDefault", Json::asBool),
        .safety = Json::requiredEnum(json, "safety", cleanupSafetyFromRawValue),
        .minimumModificationAge = Json::required<double>(json, "minimumModificationAge", Json::asDouble),
        .includesHiddenFiles = Json::required<bool>(json, "includesHiddenFiles", Json::asBool),
        .includesPackageDescendants = Json::required<bool>(json, "includesPackageDescendants", Json::asBool),
        .appCacheContext = Json::optionalRecord<AppCacheContext>(json, "appCacheContext"),
    };
}

}  // namespace CleanerCore
