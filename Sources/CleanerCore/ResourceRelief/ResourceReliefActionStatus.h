#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// The outcome of one quit request.
enum class ResourceReliefActionStatus {
    requestSent,
    failedToSend,
    unavailableInSandbox,
    alreadyExited,
    protected_,  // "protected" is a keyword; the raw value is "protected"
    staleCandidate,
};

template <>
struct RawValues<ResourceReliefActionStatus> {
    static constexpr std::array<std::string_view, 6> names{"requestSent",   "failedToSend", "unavailableInSandbox",
                                                           "alreadyExited", "protected",    "staleCandidate"};
};

inline std::optional<ResourceReliefActionStatus> resourceReliefActionStatusFromRawValue(std::string_view text)
{
    return fromRawValue<ResourceReliefActionStatus>(text);
}

}  // namespace CleanerCore
