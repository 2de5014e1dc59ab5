/*
 * Turns snapshots of running applications into the sorted list of candidates, each with a verdict
 * on whether it may be asked to quit. candidates() calls candidate() for each snapshot, which
 * settles the name to show and takes the verdict from eligibility(). Refused applications stay in
 * the list with their reason; only nameless ones drop out. Later, identityMatches() compares a
 * fresh snapshot with the chosen candidate, and actionStatus() translates a verdict into the
 * status to report. Bundle identifiers are normalized on both sides before they are tested for
 * equality.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefPolicy.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "CleanerCore/ResourceRelief/ResourceReliefSessionComponents.h"
#include "Platform/Foundation/Text.h"

#include <algorithm>

namespace CleanerCore {
namespace {

using Reason = ResourceReliefProtectionReason;
namespace Text = Platform::Text;

// Trimmed and lower-cased, in composed form so that canonically equivalent identifiers are
// equal texts; an absent identifier is the empty text.
std::string normalized(const std::optional<std::string>& bundleIdentifier)
{
    // With this on both sides of a comparison, " Org.Example.App " and "org.example.app" name the
    // same application.
    return bundleIdentifier ? Text::composed(Text::lowercased(Text::trimmed(*bundleIdentifier))) : std::string();
}

std::optional<std::string> nonEmpty(std::string text)
{
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> displayName(const ResourceReliefProcessSnapshot& snapshot)
{
    // A name of nothing but blanks trims to the empty text and counts as absent, so the bundle
    // identifier can take its place.
    return snapshot.displayName ? nonEmpty(Text::trimmed(*snapshot.displayName)) : std::nullopt;
}

// The name to show: the application's own, else its bundle identifier as written.
std::optional<std::string> resolvedDisplayName(const ResourceReliefProcessSnapshot& snapshot)
{
    if (auto name = displayName(snapshot))
        return name;
    return snapshot.bundleIdentifier ? nonEmpty(Text::trimmed(*snapshot.bundleIdentifier)) : std::nullopt;
}

// Frontmost first, then by name as people read it, then bundle identifier and process number.
bool sortCandidates(const ResourceReliefCandidate& a, const ResourceReliefCandidate& b)
{
    // A difference in an earlier key settles the order; later keys are looked at only on a tie.
    if (a.isFrontmost != b.isFrontmost)
        return a.isFrontmost;
    if (const int order = localizedCaseInsensitiveCompare(a.displayName, b.displayName); order != 0)
        return order < 0;
    // A missing bundle identifier is compared as the empty text and so comes before one that is
    // present.
    if (const int order = Text::compareCodePoints(a.bundleIdentifier.value_or(""), b.bundleIdentifier.value_or(""));
        order != 0)
        return order < 0;
    // Tells apart two running copies of one application, which tie on all the keys above.
    return a.processIdentifier < b.processIdentifier;
}

// The Linux session's own programs, known by the executable the process runs or by the desktop
// entry that starts it.
bool isSessionComponent(const ResourceReliefProcessSnapshot& snapshot)
{
    // Either match is enough: a snapshot without an executable name can still be recognised by its
    // bundle identifier, and the other way round.
    return (snapshot.executableName && ResourceReliefSessionComponents::contains(*snapshot.executableName)) ||
           (snapshot.bundleIdentifier && ResourceReliefSessionComponents::contains(*snapshot.bundleIdentifier));
}

}  // namespace

const std::set<std::string>& ResourceReliefPolicy::protectedBundleIdentifiers()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers and for the constructor's default argument.
    static const std::set<std::string> identifiers{
        "com.apple.finder",        "com.apple.systempreferences", "com.apple.systemsettings",
        "com.apple.dock",          "com.apple.loginwindow",       "com.apple.windowmanager",
        "com.apple.controlcenter", "com.apple.notificationcenterui", "com.apple.systemuiserver",
    };
    return identifiers;
}

ResourceReliefPolicy::ResourceReliefPolicy(std::int32_t currentProcessIdentifier,
                                           std::optional<std::string> currentBundleIdentifier,
                                           ResourceReliefCapability capability,
                                           const std::set<std::string>& protectedBundleIdentifiers)
    : currentProcessIdentifier_(currentProcessIdentifier),
      currentBundleIdentifier_(std::move(currentBundleIdentifier)),
      capability_(capability)
{
    // The lookup in eligibility() uses normalized text, so the members must be stored in the same
    // form: "Com.Apple.Dock" is kept as "com.apple.dock". Members that differ only in case or
    // outer blanks become one.
    for (const auto& identifier : protectedBundleIdentifiers)
        protectedBundleIdentifiers_.insert(normalized(identifier));
}

std::vector<ResourceReliefCandidate> ResourceReliefPolicy::candidates(
    const std::vector<ResourceReliefProcessSnapshot>& snapshots) const
{
    std::vector<ResourceReliefCandidate> result;
    for (const auto& snapshot : snapshots)
        if (auto made = candidate(snapshot))
            result.push_back(std::move(*made));
    // Candidates that tie on every key keep the order of their snapshots.
    std::stable_sort(result.begin(), result.end(), sortCandidates);
    return result;
}

std::optional<ResourceReliefCandidate> ResourceReliefPolicy::candidate(const ResourceReliefProcessSnapshot& snapshot) const
{
    auto name = resolvedDisplayName(snapshot);
    if (!name)
        return std::nullopt;
    // The bundle identifier is passed on as reported, not normalized; identityMatches() normalizes
    // it when it compares.
    return ResourceReliefCandidate{
        .id = ResourceReliefCandidateID::make(snapshot.processIdentifier, snapshot.bundleIdentifier),
        .displayName = std::move(*name),
        .bundleIdentifier = snapshot.bundleIdentifier,
        .processIdentifier = snapshot.processIdentifier,
        .isFrontmost = snapshot.isFrontmost,
        .launchDate = snapshot.launchDate,
        .usage = snapshot.usage,
        .eligibility = eligibility(snapshot),
    };
}

// The first rule that applies gives the reason, so the order of the checks decides what the user
// is told. An application from the protected set that has already ended is reported as
// alreadyTerminated, which actionStatus() shows as alreadyExited rather than protected_.
ResourceReliefEligibility ResourceReliefPolicy::eligibility(const ResourceReliefProcessSnapshot& snapshot) const
{
    const auto bundleIdentifier = normalized(snapshot.bundleIdentifier);
    if (snapshot.processIdentifier == currentProcessIdentifier_)
        return ResourceReliefEligibility::unavailable(Reason::currentApplication);
    // Only a non-empty own identifier counts, or every application without one would be taken
    // for this program.
    if (currentBundleIdentifier_ && !currentBundleIdentifier_->empty() &&
        bundleIdentifier == normalized(currentBundleIdentifier_))
        return ResourceReliefEligibility::unavailable(Reason::currentApplication);
    if (snapshot.isTerminated)
        return ResourceReliefEligibility::unavailable(Reason::alreadyTerminated);
    if (!snapshot.isUserVisible)
        return ResourceReliefEligibility::unavailable(Reason::notUserVisible);
    if (protectedBundleIdentifiers_.contains(bundleIdentifier) || isSessionComponent(snapshot))
        return ResourceReliefEligibility::unavailable(Reason::protectedSystemApplication);
    // Asked last, so that sandboxUnavailable is given just to applications that passed every other
    // check. An unknown capability ends here too, since it does not allow requests either.
    if (!capability_.canRequestQuitOtherApplications)
        return ResourceReliefEligibility::unavailable(Reason::sandboxUnavailable);
    return ResourceReliefEligibility::actionable;
}

bool ResourceReliefPolicy::identityMatches(const ResourceReliefProcessSnapshot& snapshot,
                                           const ResourceReliefCandidate& candidate) const
{
    // The name is worked out by the same fallback as when the candidate was made; comparing the
    // raw display name would fail for an application listed under its bundle identifier.
    const auto name = resolvedDisplayName(snapshot);
    // A process number alone proves little, because the system hands it out again: a new process
    // may get number 812 and even bear the same name, but its launch date differs. Two absent
    // launch dates count as equal. Usage and frontmost state are left out, as they may change
    // while the application stays the same.
    return snapshot.processIdentifier == candidate.processIdentifier &&
           normalized(snapshot.bundleIdentifier) == normalized(candidate.bundleIdentifier) && name &&
           Text::canonicallyEqual(*name, candidate.displayName) && snapshot.launchDate == candidate.launchDate;
}

ResourceReliefActionStatus ResourceReliefPolicy::actionStatus(const ResourceReliefEligibility& eligibility)
{
    // Nothing is sent here: requestSent is the status that goes with an actionable verdict, and
    // the request itself is the caller's part.
    if (!eligibility.reason)
        return eligibility.isActionable ? ResourceReliefActionStatus::requestSent : ResourceReliefActionStatus::protected_;
    // Written without a default, so that a compiler that checks switches over enums can point out
    // a new reason not handled here.
    switch (*eligibility.reason) {
    case Reason::alreadyTerminated:
        return ResourceReliefActionStatus::alreadyExited;
    case Reason::sandboxUnavailable:
        return ResourceReliefActionStatus::unavailableInSandbox;
    case Reason::currentApplication:
    case Reason::protectedSystemApplication:
    case Reason::missingUserFacingIdentity:
    case Reason::notUserVisible:
        break;
    }
    return ResourceReliefActionStatus::protected_;
}

}  // namespace CleanerCore
