/*
 * Describes one running application as sampled: who it is, what it uses and whether it is eligible
 * for a quit request. It is a plain value whose equality and hash come from a single field list.
 */
#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidateID.h"
#include "CleanerCore/ResourceRelief/ResourceReliefEligibility.h"
#include "CleanerCore/ResourceRelief/ResourceReliefUsageMetrics.h"
#include "Platform/Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// A running application offered to the user for a normal quit request.
struct ResourceReliefCandidate {
    ResourceReliefCandidateID id;
    std::string displayName;  // never blank
    std::optional<std::string> bundleIdentifier;  // as sampled
    std::int32_t processIdentifier = 0;
    bool isFrontmost = false;
    std::optional<Platform::Date> launchDate;
    ResourceReliefUsageMetrics usage;
    ResourceReliefEligibility eligibility;

    // A new member must be added here to count in equality and hashing. Usage and the frontmost
    // flag are included, so two samples of the same process can be unequal while their ids match;
    // compare ids to find the same application again.
    auto fields() const
    {
        return std::tie(id, displayName, bundleIdentifier, processIdentifier, isFrontmost, launchDate, usage,
                        eligibility);
    }
    friend bool operator==(const ResourceReliefCandidate& a, const ResourceReliefCandidate& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const ResourceReliefCandidate& candidate);
void from_json(const nlohmann::json& json, ResourceReliefCandidate& candidate);

}  // namespace CleanerCore
