#pragma once

#include "CleanerCore/Model/AppCacheRunningApplicationIdentity.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Model/RecordFields.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace CleanerCore {

enum class AppCacheContainerKind { appContainer, groupContainer };

enum class AppCacheRunningState { running, notRunning, unknown };

enum class AppCacheIdentitySource { appContainerPath, groupContainerPossibleMatch, runningAppExactMatch, unknown };

template <>
struct RawValues<AppCacheContainerKind> {
    static constexpr std::array<std::string_view, 2> names{"appContainer", "groupContainer"};
};

template <>
struct RawValues<AppCacheRunningState> {
    static constexpr std::array<std::string_view, 3> names{"running", "notRunning", "unknown"};
};

template <>
struct RawValues<AppCacheIdentitySource> {
    static constexpr std::array<std::string_view, 4> names{"appContainerPath", "groupContainerPossibleMatch",
                                                           "runningAppExactMatch", "unknown"};
};

inline std::optional<AppCacheContainerKind> appCacheContainerKindFromRawValue(std::string_view text)
{
    return fromRawValue<AppCacheContainerKind>(text);
}

inline std::optional<AppCacheRunningState> appCacheRunningStateFromRawValue(std::string_view text)
{
    return fromRawValue<AppCacheRunningState>(text);
}

inline std::optional<AppCacheIdentitySource> appCacheIdentitySourceFromRawValue(std::string_view text)
{
    return fromRawValue<AppCacheIdentitySource>(text);
}

// Which application a container cache belongs to, as far as the container's name tells, and
// whether that application runs.
struct AppCacheContext {
    AppCacheContainerKind containerKind = AppCacheContainerKind::appContainer;
    std::string containerIdentifier;
    std::optional<std::string> possibleBundleIdentifier;
    std::optional<std::string> matchedRunningBundleIdentifier;  // in the running application's letter case
    std::optional<std::string> matchedRunningDisplayName;
    AppCacheRunningState runningState = AppCacheRunningState::unknown;
    AppCacheIdentitySource identitySource = AppCacheIdentitySource::unknown;

    // The three optional texts are trimmed and become absent when blank; the rest is stored as given.
    static AppCacheContext make(AppCacheContainerKind containerKind, std::string containerIdentifier,
                                const std::optional<std::string>& possibleBundleIdentifier,
                                const std::optional<std::string>& matchedRunningBundleIdentifier,
                                const std::optional<std::string>& matchedRunningDisplayName,
                                AppCacheRunningState runningState, AppCacheIdentitySource identitySource);

    // The context of a container cache before any running application is known, from the
    // container folder's name.
    static AppCacheContext seed(AppCacheContainerKind containerKind, std::string_view containerIdentifier);

    // "group." followed by a conservative bundle identifier gives that identifier.
    static std::optional<std::string> possibleBundleIdentifierForGroup(std::string_view groupIdentifier);

    // At least three dot-separated non-empty components of letters, numbers and "-", the first
    // one lower-case letters and numbers only (in the Unicode sense).
    static bool isConservativeBundleIdentifier(std::string_view text);

    // The last non-empty dot-separated component, trimmed; absent when there is none or it is blank.
    static std::optional<std::string> displayNameFallback(std::string_view bundleIdentifier);

    static std::optional<std::string> nilIfBlank(const std::optional<std::string>& text);

    std::optional<std::string> displayNameForAppContainerFallback() const;

    // This context re-derived for the running application that matched it, or for none
    // (nullptr). Whether the application really has the bundle identifier is the caller's business.
    AppCacheContext enriched(const AppCacheRunningApplicationIdentity* application) const;

    auto fields() const
    {
        return std::tie(containerKind, containerIdentifier, possibleBundleIdentifier, matchedRunningBundleIdentifier,
                        matchedRunningDisplayName, runningState, identitySource);
    }
    friend bool operator==(const AppCacheContext& a, const AppCacheContext& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const AppCacheContext& context);
void from_json(const nlohmann::json& json, AppCacheContext& context);

}  // namespace CleanerCore
