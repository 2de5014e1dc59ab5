/*
 * Derives which application a container cache may belong to from the container's name, then
 * refines that once running applications are known. seed makes the first context, and enriched
 * makes a new one from its kind, identifier and possible bundle identifier. Both go through make,
 * which trims the optional texts. Names of group containers must pass the conservative identifier
 * test, whereas an app container's name is taken as it is. The JSON functions store and restore
 * the finished context.
 */
#include "CleanerCore/Model/AppCacheContext.h"

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <vector>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;
namespace Text = Platform::Text;

// The characters a component may hold, by Unicode character properties. A combining mark belongs
// to the character before it and shares its kind, so a decomposed accented letter counts as a
// letter; a mark with nothing acceptable before it does not count at all.
struct BundleCharacterRule {
    // Selects the stricter rule: with it, "com" is accepted, but "Com" and "my-org" are not.
    bool firstComponent;

    bool accepts(UChar32 c) const
    {
        // Any numeric type counts, so digits of other scripts and characters such as fractions are
        // numbers here, not just 0 to 9.
        const bool isNumber = u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
        const bool isLetter = u_hasBinaryProperty(c, UCHAR_ALPHABETIC);
        if (firstComponent)
            return isNumber || (isLetter && u_hasBinaryProperty(c, UCHAR_LOWERCASE));
        return isNumber || isLetter || c == '-';
    }
};

// Checks one component character by character, remembering whether the last base character was
// something a combining mark may attach to. An empty component fails, which rejects "com..app"
// even though it splits into three parts.
bool isConservativeComponent(std::string_view component, bool isFirst)
{
    if (component.empty())
        return false;
    const BundleCharacterRule rule{isFirst};
    const auto* bytes = reinterpret_cast<const uint8_t*>(component.data());
    const auto length = static_cast<int32_t>(component.size());
    bool previousAcceptedNonHyphen = false;
    for (int32_t index = 0; index < length;) {
        UChar32 c;
        U8_NEXT(bytes, index, length, c);
        // A negative value means malformed UTF-8, which rejects the whole component.
        if (c < 0)
            return false;
        // Marks are handled before the rule, which would otherwise judge them as characters of
        // their own. "e" followed by U+0301 is accepted, but a mark at the start or after "-" is
        // not.
        if (u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND)) {
            if (!previousAcceptedNonHyphen)
                return false;
            // The flag stays as it was, so several marks in a row can follow one base character.
            continue;
        }
        if (!rule.accepts(c))
            return false;
        previousAcceptedNonHyphen = c != '-';
    }
    return true;
}

// The parts are views into the given text, which must outlive them. There is always at least one
// part: empty text gives one empty part, and "a..b" gives "a", "" and "b".
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

// Makes absent and blank the same thing, so other code needs to test only whether a value is
// present.
std::optional<std::string> AppCacheContext::nilIfBlank(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    auto trimmed = Text::trimmed(*text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

AppCacheContext AppCacheContext::make(AppCacheContainerKind containerKind, std::string containerIdentifier,
                                      const std::optional<std::string>& possibleBundleIdentifier,
                                      const std::optional<std::string>& matchedRunningBundleIdentifier,
                                      const std::optional<std::string>& matchedRunningDisplayName,
                                      AppCacheRunningState runningState, AppCacheIdentitySource identitySource)
{
    return AppCacheContext{
        .containerKind = containerKind,
        .containerIdentifier = std::move(containerIdentifier),
        .possibleBundleIdentifier = nilIfBlank(possibleBundleIdentifier),
        .matchedRunningBundleIdentifier = nilIfBlank(matchedRunningBundleIdentifier),
        .matchedRunningDisplayName = nilIfBlank(matchedRunningDisplayName),
        .runningState = runningState,
        .identitySource = identitySource,
    };
}

bool AppCacheContext::isConservativeBundleIdentifier(std::string_view text)
{
    // The composed text is held in a local because the components are views into it.
    const auto composed = Text::composed(text);
    const auto components = splitKeepingEmpty(composed, '.');
    if (components.size() < 3)
        return false;
    for (std::size_t index = 0; index < components.size(); ++index)
        if (!isConservativeComponent(components[index], index == 0))
            return false;
    return true;
}

// "group.com.example.app" gives "com.example.app", while "group.example.app" gives nothing, since
// only two components remain. The prefix is matched in lower case only.
std::optional<std::string> AppCacheContext::possibleBundleIdentifierForGroup(std::string_view groupIdentifier)
{
    constexpr std::string_view groupPrefix = "group.";
    if (!groupIdentifier.starts_with(groupPrefix))
        return std::nullopt;
    const auto candidate = groupIdentifier.substr(groupPrefix.size());
    if (!isConservativeBundleIdentifier(candidate))
        return std::nullopt;
    return std::string(candidate);
}

// Trims the folder name first, so the stored identifier and the one derived from it agree. The
// running state stays unknown because no application has been looked at yet.
AppCacheContext AppCacheContext::seed(AppCacheContainerKind containerKind, std::string_view containerIdentifier)
{
    auto name = Text::trimmed(containerIdentifier);
    std::optional<std::string> possible;
    if (containerKind == AppCacheContainerKind::appContainer) {
        // An app container's name needs no conservative test; only a blank one leaves the
        // identifier absent.
        if (!name.empty())
            possible = name;
    } else {
        possible = possibleBundleIdentifierForGroup(name);
    }
    const auto matchedSource = containerKind == AppCacheContainerKind::appContainer
                                   ? AppCacheIdentitySource::appContainerPath
                                   : AppCacheIdentitySource::groupContainerPossibleMatch;
    // Without a possible identifier there is nothing a source could vouch for, so the source is
    // unknown whatever the container kind.
    const auto source = possible ? matchedSource : AppCacheIdentitySource::unknown;
    return make(containerKind, std::move(name), possible, std::nullopt, std::nullopt, AppCacheRunningState::unknown,
                source);
}

// "com.example.Notes" gives "Notes", and "com.example." gives "example" because empty components
// are passed over. A last component of spaces only is not passed over: it becomes the result and
// is then trimmed to nothing.
std::optional<std::string> AppCacheContext::displayNameFallback(std::string_view bundleIdentifier)
{
    std::string_view last;
    for (auto component : splitKeepingEmpty(bundleIdentifier, '.'))
        if (!component.empty())
            last = component;
    return nilIfBlank(std::string(last));
}

// Group containers get no fallback name, even when a possible identifier was derived for them.
std::optional<std::string> AppCacheContext::displayNameForAppContainerFallback() const
{
    if (containerKind != AppCacheContainerKind::appContainer || !possibleBundleIdentifier)
        return std::nullopt;
    return displayNameFallback(*possibleBundleIdentifier);
}

// Matched identifier, display name, state and source are set afresh on each path, so enriching a
// context again leaves nothing from an earlier match.
AppCacheContext AppCacheContext::enriched(const AppCacheRunningApplicationIdentity* application) const
{
    // With no identifier to match on, a given application is ignored as well.
    if (!possibleBundleIdentifier)
        return make(containerKind, containerIdentifier, std::nullopt, std::nullopt, std::nullopt,
                    AppCacheRunningState::unknown, AppCacheIdentitySource::unknown);
    if (application != nullptr)
        return make(containerKind, containerIdentifier, possibleBundleIdentifier, application->bundleIdentifier,
                    application->displayName, AppCacheRunningState::running,
                    AppCacheIdentitySource::runningAppExactMatch);
    // An app container without a match counts as not running.
    if (containerKind == AppCacheContainerKind::appContainer)
        return make(containerKind, containerIdentifier, possibleBundleIdentifier, std::nullopt, std::nullopt,
                    AppCacheRunningState::notRunning, AppCacheIdentitySource::appContainerPath);
    // A group's identifier is only a possible match, so finding no application leaves the state
    // unknown instead of not running.
    return make(containerKind, containerIdentifier, possibleBundleIdentifier, std::nullopt, std::nullopt,
                AppCacheRunningState::unknown, AppCacheIdentitySource::groupContainerPossibleMatch);
}

void to_json(nlohmann::json& json, const AppCacheContext& context)
{
    json = {
        {"containerKind", context.containerKind},
        {"containerIdentifier", context.containerIdentifier},
        {"runningState", context.runningState},
        {"identitySource", context.identitySource},
    };
    // The optional texts are written apart from the four keys above, which from_json requires.
    Json::setOptional(json, "possibleBundleIdentifier", context.possibleBundleIdentifier);
    Json::setOptional(json, "matchedRunningBundleIdentifier", context.matchedRunningBundleIdentifier);
    Json::setOptional(json, "matchedRunningDisplayName", context.matchedRunningDisplayName);
}

void from_json(const nlohmann::json& json, AppCacheContext& context)
{
    Json::requireObject(json, "an application cache context");
    // make is not used here, so its trimming is not applied to stored texts. The context is
    // assigned only once complete, so a read that throws leaves the old one in place.
    context = AppCacheContext{
        .containerKind = Json::requiredEnum(json, "containerKind", appCacheContainerKindFromRawValue),
        .containerIdentifier = Json::required<std::string>(json, "containerIdentifier", Json::asString),
        .possibleBundleIdentifier = Json::optional<std::string>(json, "possibleBundleIdentifier", Json::asString),
        .matchedRunningBundleIdentifier =
            Json::optional<std::string>(json, "matchedRunningBundleIdentifier", Json::asString),
        .matchedRunningDisplayName = Json::optional<std::string>(json, "matchedRunningDisplayName", Json::asString),
        .runningState = Json::requiredEnum(json, "runningState", appCacheRunningStateFromRawValue),
        .identitySource = Json::requiredEnum(json, "identitySource", appCacheIdentitySourceFromRawValue),
    };
}

}  // namespace CleanerCore
