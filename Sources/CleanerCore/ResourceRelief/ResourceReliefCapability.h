/*
 * Holds whether quit requests to other applications are possible at all, with the ground for the
 * answer, as three ready-made values and a JSON form.
 */
#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Model/RawValueEnum.h"

#include <nlohmann/json.hpp>

namespace CleanerCore {

// Whether this build may ask other applications to quit at all.
struct ResourceReliefCapability {
    enum class Reason { supported, appSandbox, unknown };

    // The defaults refuse: an object nobody filled in equals unknown, and ResourceReliefPolicy
    // then finds no application actionable.
    bool canRequestQuitOtherApplications = false;
    Reason reason = Reason::unknown;

    // Only declared here, because the type is still incomplete inside its own body; the inline
    // definitions follow the struct.
    static const ResourceReliefCapability supported;
    static const ResourceReliefCapability appSandbox;
    static const ResourceReliefCapability unknown;

    auto fields() const { return std::tie(canRequestQuitOtherApplications, reason); }
    friend bool operator==(const ResourceReliefCapability&, const ResourceReliefCapability&) = default;
};

inline const ResourceReliefCapability ResourceReliefCapability::supported{true, Reason::supported};
inline const ResourceReliefCapability ResourceReliefCapability::appSandbox{false, Reason::appSandbox};
inline const ResourceReliefCapability ResourceReliefCapability::unknown{false, Reason::unknown};

template <>
struct RawValues<ResourceReliefCapability::Reason> {
    // One name for each enumerator, in the order of the enum.
    static constexpr std::array<std::string_view, 3> names{"supported", "appSandbox", "unknown"};
};

inline std::optional<ResourceReliefCapability::Reason> resourceReliefCapabilityReasonFromRawValue(std::string_view text)
{
    return fromRawValue<ResourceReliefCapability::Reason>(text);
}

void to_json(nlohmann::json& json, const ResourceReliefCapability& capability);
void from_json(const nlohmann::json& json, ResourceReliefCapability& capability);

}  // namespace CleanerCore
