/*
 * Fills in the running state of candidates' app-cache contexts in two passes. The first reduces
 * the running applications to a table holding the best one for each normalized bundle identifier;
 * the second rebuilds each candidate that has a context, looking its possible identifier up in
 * that table. Both passes normalize through the same key function, which is what makes the lookup
 * work. The table holds pointers into the caller's list, so it must not outlive the call.
 */
#include "CleanerCore/Model/AppCacheContextEnricher.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace CleanerCore::AppCacheContextEnricher {
namespace {

using Table = std::unordered_map<std::string, const AppCacheRunningApplicationIdentity*>;

// Trimmed, lower-cased independently of the user's locale, and composed so that canonically
// equivalent identifiers meet.
std::string lookupKey(const std::string& bundleIdentifier)
{
    return Platform::Text::composed(Platform::Text::lowercased(Platform::Text::trimmed(bundleIdentifier)));
}

// Whether `challenger` should replace `held` for the same key: the first comparison in which the
// two differ decides; when all are equal the earlier one stays.
bool isBetterMatch(const AppCacheRunningApplicationIdentity& challenger, const AppCacheRunningApplicationIdentity& held)
{
    // A live process beats a terminated one whatever the later criteria say: a running process 900
    // replaces a terminated, frontmost process 300.
    if (challenger.isTerminated != held.isTerminated)
        return !challenger.isTerminated;
    if (challenger.isUserVisible != held.isUserVisible)
        return challenger.isUserVisible;
    if (challenger.displayName.has_value() != held.displayName.has_value())
        return challenger.displayName.has_value();
    if (challenger.isFrontmost != held.isFrontmost)
        return challenger.isFrontmost;
    // The lower process identifier wins: 412 replaces 980, while equal numbers give false and keep
    // the held entry.
    return challenger.processIdentifier < held.processIdentifier;
}

Table bestRunningAppMatches(const std::vector<AppCacheRunningApplicationIdentity>& applications)
{
    Table table;
    for (const auto& application : applications) {
        if (!application.bundleIdentifier)
            continue;
        auto key = lookupKey(*application.bundleIdentifier);
        // Blank identifiers would otherwise share the empty key and match a context whose
        // identifier is blank too.
        if (key.empty())
            continue;
        // An existing key is left untouched and its entry returned, so the held application can be
        // compared and only its pointer swapped.
        const auto [entry, inserted] = table.try_emplace(std::move(key), &application);
        if (!inserted && isBetterMatch(application, *entry->second))
            entry->second = &application;
    }
    return table;
}

const AppCacheRunningApplicationIdentity* match(const AppCacheContext& context, const Table& table)
{
    if (!context.possibleBundleIdentifier)
        return nullptr;
    const auto found = table.find(lookupKey(*context.possibleBundleIdentifier));
    return found == table.end() ? nullptr : found->second;
}

}  // namespace

std::vector<CleanupCandidate> enrich(const std::vector<CleanupCandidate>& candidates,
                                     const std::vector<AppCacheRunningApplicationIdentity>& runningApplications)
{
    const bool anyContext = std::any_of(candidates.begin(), candidates.end(),
                                        [](const CleanupCandidate& candidate) { return candidate.appCacheContext; });
    if (!anyContext)
        return candidates;
    const auto table = bestRunningAppMatches(runningApplications);
    std::vector<CleanupCandidate> enriched;
    enriched.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        if (!candidate.appCacheContext) {
            enriched.push_back(candidate);
            continue;
        }
        const auto& context = *candidate.appCacheContext;
        // A context without a match is still passed through, with a null pointer in place of the
        // application.
        enriched.push_back(candidate.withAppCacheContext(context.enriched(match(context, table))));
    }
    return enriched;
}

}  // namespace CleanerCore::AppCacheContextEnricher
