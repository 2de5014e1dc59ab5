/*
 * Names the grounds on which a quit request is refused and gives each a text form, which the JSON
 * of an eligibility uses.
 */
#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// Why a running application may not be asked to quit.
enum class ResourceReliefProtectionReason {
    currentApplication,
    protectedSystemApplication,
    missingUserFacingIdentity,
    alreadyTerminated,
    notUserVisible,
    // ResourceReliefPolicy gives this whenever the capability does not allow requests, so for an
    // unknown capability as well as for a sandboxed one.
    sandboxUnavailable,
};

template <>
struct RawValues<ResourceReliefProtectionReason> {
    // One name for each enumerator, in the same order; a new reason needs its name at the same
    // place and a larger array size.
    static constexpr std::array<std::string_view, 6> names{"currentApplication", "protectedSystemApplication",
                                                           "missingUserFacingIdentity", "alreadyTerminated",
                                                           "notUserVisible", "sandboxUnavailable"};
};

inline std::optional<ResourceReliefProtectionReason> resourceReliefProtectionReasonFromRawValue(std::string_view text)
{
    return fromRawValue<ResourceReliefProtectionReason>(text);
}

}  // namespace CleanerCore
