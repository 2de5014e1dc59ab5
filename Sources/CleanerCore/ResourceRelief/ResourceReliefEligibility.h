/*
 * Carries the verdict ResourceReliefPolicy reaches for one application, with its ground when it
 * refuses.
 */
#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/ResourceRelief/ResourceReliefProtectionReason.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace CleanerCore {

// Whether a quit request may be sent for a candidate, and why not.
struct ResourceReliefEligibility {
    // A default-made object is not actionable and has no reason;
    // ResourceReliefPolicy::actionStatus turns that pair into protected_.
    bool isActionable = false;
    std::optional<ResourceReliefProtectionReason> reason;

    static const ResourceReliefEligibility actionable;
    // Asks for a reason, so that a refusal made here can be explained; actionable is the
    // counterpart without one.
    static ResourceReliefEligibility unavailable(ResourceReliefProtectionReason reason)
    {
        return ResourceReliefEligibility{false, reason};
    }

    auto fields() const { return std::tie(isActionable, reason); }
    friend bool operator==(const ResourceReliefEligibility&, const ResourceReliefEligibility&) = default;
};

inline const ResourceReliefEligibility ResourceReliefEligibility::actionable{true, std::nullopt};

void to_json(nlohmann::json& json, const ResourceReliefEligibility& eligibility);
void from_json(const nlohmann::json& json, ResourceReliefEligibility& eligibility);

}  // namespace CleanerCore
