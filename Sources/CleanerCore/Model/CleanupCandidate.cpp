/*
 * Creates cleanup candidates and moves them through JSON. A fresh candidate passes through make(),
 * which derives its id and default name from the standardized URL; replacing the context goes
 * through make() again. A candidate read from JSON keeps its stored values instead, except that
 * its id and name are then compared with freshly derived ones to recover bytes that JSON text
 * could not carry.
 */
#include "CleanerCore/Model/CleanupCandidate.h"

#include "CleanerCore/Model/CleanupManualReviewPolicy.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {

namespace Json = Platform::Json;

CleanupCandidate CleanupCandidate::make(Platform::FileURL url, const std::optional<std::string>& displayName,
                                        CleanupCategory category, std::int64_t sizeBytes,
                                        const std::optional<Platform::Date>& lastModified,
                                        CompactResourceIdentity resourceIdentity,
                                        bool isSelectedByDefault, CleanupSafety safety,
                                        bool requiresManualReviewBySource,
                                        const std::optional<AppCacheContext>& appCacheContext)
{
    // Standardizing comes first because the id and the default name are both read from the result,
    // so two spellings of a path that standardize alike give the same id.
    auto standardized = std::move(url).standardized();
    const auto categoryName = rawValue(category);
    std::string id;
    id.reserve(categoryName.size() + 1 + standardized.path().size());
    // For userCaches and /home/me/.cache/demo this gives "userCaches:/home/me/.cache/demo". The
    // category is part of the id, so one path listed under two categories yields two ids.
    id.append(categoryName).append(1, ':').append(standardized.path());
    // Must be taken before the standardized URL is moved into the record below.
    auto name = displayName ? *displayName : standardized.lastPathComponent();
    return CleanupCandidate{
        .id = std::move(id),
        .url = std::move(standardized),
        .displayName = std::move(name),
        .category = category,
        .safety = safety,
        .sizeBytes = std::max<std::int64_t>(sizeBytes, 0),
        .lastModified = lastModified,
        .resourceIdentity = std::move(resourceIdentity),
        .isSelectedByDefault = isSelectedByDefault,
        .requiresManualReviewBySource = requiresManualReviewBySource,
        .appCacheContext = appCacheContext,
    };
}

CleanupCandidate CleanupCandidate::withAppCacheContext(const std::optional<AppCacheContext>& context) const
{
    // Passing the current display name keeps a custom one from falling back to the last path
    // component. Since make() runs again, a candidate loaded from JSON also gets its URL
    // standardized and a negative size clamped here.
    return make(url, displayName, category, sizeBytes, lastModified, resourceIdentity, isSelectedByDefault, safety,
                requiresManualReviewBySource, context);
}

bool CleanupCandidate::requiresManualReview() const
{
    return CleanupManualReviewPolicy::requiresManualReview(category, safety, requiresManualReviewBySource);
}

void to_json(nlohmann::json& json, const CleanupCandidate& candidate)
{
    json = {
        {"id", candidate.id},
        {"url", Json::url(candidate.url)},
        {"displayName", candidate.displayName},
        {"category", candidate.category},
        {"sizeBytes", candidate.sizeBytes},
        {"isSelectedByDefault", candidate.isSelectedByDefault},
        {"safety", candidate.safety},
        {"requiresManualReviewBySource", candidate.requiresManualReviewBySource},
    };
    Json::setOptional(json, "lastModified", candidate.lastModified, Json::date);
    // An absent identity or context leaves its key out, and the reader treats both keys as
    // optional.
    if (candidate.resourceIdentity)
        json["resourceIdentity"] = *candidate.resourceIdentity;
    if (candidate.appCacheContext)
        json["appCacheContext"] = *candidate.appCacheContext;
}

namespace {

// JSON text holds no bytes that are not UTF-8: in a name or identifier they were written as
// U+FFFD, while the URL keeps them through percent-encoding. Where the stored text is exactly
// that image of the text the URL gives, the URL's own bytes are taken back, so a reloaded
// candidate matches the one a new scan makes.
void restoreBytesTheURLKeeps(CleanupCandidate& candidate)
{
    // Only the id and display name of this throwaway candidate are read, so the size, date,
    // identity and flags are placeholders.
    const auto derived = CleanupCandidate::make(candidate.url, std::nullopt, candidate.category, 0, std::nullopt,
                                                std::nullopt, false, candidate.safety, false, std::nullopt);
    const auto restore = [](std::string& stored, const std::string& original) {
        // For a file name with the bytes 61 FF 62, the stored text is "a", U+FFFD, "b". That
        // equals the stored form of the URL's own name, so the original bytes return. A custom
        // name such as "Reports" differs from that form and stays.
        if (stored != original && stored == Json::storedText(original))
            stored = original;
    };
    restore(candidate.id, derived.id);
    restore(candidate.displayName, derived.displayName);
}

}  // namespace

void from_json(const nlohmann::json& json, CleanupCandidate& candidate)
{
    Json::requireObject(json, "a cleanup candidate");
    // A record without requiresManualReviewBySource reads as false, while a missing category or
    // safety is not given a default here.
    candidate = CleanupCandidate{
        .id = Json::required<std::string>(json, "id", Json::asString),
        .url = Json::required<Platform::FileURL>(json, "url", Json::asURL),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .category = Json::requiredEnum(json, "category", cleanupCategoryFromRawValue),
        .safety = Json::requiredEnum(json, "safety", cleanupSafetyFromRawValue),
        .sizeBytes = Json::required<std::int64_t>(json, "sizeBytes", Json::asInt64),
        .lastModified = Json::optional<Platform::Date>(json, "lastModified", Json::asDate),
        .resourceIdentity = Json::optionalRecord<FileResourceIdentity>(json, "resourceIdentity"),
        .isSelectedByDefault = Json::required<bool>(json, "isSelectedByDefault", Json::asBool),
        .requiresManualReviewBySource =
            Json::optional<bool>(json, "requiresManualReviewBySource", Json::asBool).value_or(false),
        .appCacheContext = Json::optionalRecord<AppCacheContext>(json, "appCacheContext"),
    };
    // Has to follow the assignment, since the derivation reads the URL, category and safety just
    // loaded.
    restoreBytesTheURLKeeps(candidate);
}

}  // namespace CleanerCore
