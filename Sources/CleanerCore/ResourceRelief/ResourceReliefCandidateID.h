#pragma once

#include "Platform/Foundation/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CleanerCore {

// The stable identity of a relief candidate: the same process gives the same identity in every
// refresh, so a selection can be keyed by it.
struct ResourceReliefCandidateID {
    std::string rawValue;

    // "<bundle identifier>:<process identifier>", the bundle identifier trimmed, lower-cased and
    // reduced to letters, numbers, ".", "-" and "_"; "pid" stands in when nothing is left.
    static ResourceReliefCandidateID make(std::int32_t processIdentifier,
                                          const std::optional<std::string>& bundleIdentifier);

    const std::string& description() const { return rawValue; }

    friend bool operator==(const ResourceReliefCandidateID& a, const ResourceReliefCandidateID& b)
    {
        return Platform::Text::canonicallyEqual(a.rawValue, b.rawValue);
    }
};

// A bare JSON string.
void to_json(nlohmann::json& json, const ResourceReliefCandidateID& id);
void from_json(const nlohmann::json& json, ResourceReliefCandidateID& id);

}  // namespace CleanerCore

template <>
struct std::hash<CleanerCore::ResourceReliefCandidateID> {
    std::size_t operator()(const CleanerCore::ResourceReliefCandidateID& id) const
    {
        return std::hash<std::string>{}(Platform::Text::composed(id.rawValue));
    }
};
