#pragma once

#include "CleanerCore/ResourceRelief/ResourceReliefActionStatus.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"
#include "CleanerCore/ResourceRelief/ResourceReliefProcessSnapshot.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace CleanerCore {

// Decides which running applications may be offered a normal quit request, and checks again
// just before a request that the process is still the one the user chose. Built anew for every
// refresh and every request; keeps no state.
class ResourceReliefPolicy {
public:
    // The system's own applications, never offered whatever they use. The Linux session's own
    // programs (ResourceReliefSessionComponents) are never offered either, whatever this set holds.
    static const std::set<std::string>& protectedBundleIdentifiers();

    // Stores the set with every member trimmed and lower-cased.
    ResourceReliefPolicy(std::int32_t currentProcessIdentifier, std::optional<std::string> currentBundleIdentifier,
                         ResourceReliefCapability capability,
                         const std::set<std::string>& protectedBundleIdentifiers =
                             ResourceReliefPolicy::protectedBundleIdentifiers());

    // The candidates of the given applications, those without a name to show left out, in the
    // order the user sees them.
    std::vector<ResourceReliefCandidate> candidates(const std::vector<ResourceReliefProcessSnapshot>& snapshots) const;
    // Absent when the application has neither a name nor a bundle identifier to show.
    std::optional<ResourceReliefCandidate> candidate(const ResourceReliefProcessSnapshot& snapshot) const;
    // False when the process identifier was reused, the application relaunched or renamed.
    bool identityMatches(const ResourceReliefProcessSnapshot& snapshot, const ResourceReliefCandidate& candidate) const;
    static ResourceReliefActionStatus actionStatus(const ResourceReliefEligibility& eligibility);

    std::int32_t currentProcessIdentifier() const { return currentProcessIdentifier_; }
    const std::optional<std::string>& currentBundleIdentifier() const { return currentBundleIdentifier_; }
    const ResourceReliefCapability& capability() const { return capability_; }
    const std::set<std::string>& protectedIdentifiers() const { return protectedBundleIdentifiers_; }

private:
    ResourceReliefEligibility eligibility(const ResourceReliefProcessSnapshot& snapshot) const;

    std::int32_t currentProcessIdentifier_;
    std::optional<std::string> currentBundleIdentifier_;
    ResourceReliefCapability capability_;
    std::set<std::string> protectedBundleIdentifiers_;
};

}  // namespace CleanerCore
