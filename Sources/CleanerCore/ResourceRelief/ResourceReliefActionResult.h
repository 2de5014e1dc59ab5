/*
 * Holds the outcome of one quit attempt as a plain value, with equality and JSON conversion
 * declared beside it.
 */
#pragma once

#include "CleanerCore/Foundation/UUID.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/ResourceRelief/ResourceReliefActionStatus.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidateID.h"
#include "Platform/Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <string>

namespace CleanerCore {

// The record of one quit attempt.
struct ResourceReliefActionResult {
    UUID id;  // new for every result
    ResourceReliefCandidateID candidateID;
    std::string displayName;  // the candidate's name at the time
    ResourceReliefActionStatus status = ResourceReliefActionStatus::requestSent;
    Platform::Date occurredAt;

    // Equality and the std::hash for records both work from this list, so a member left out here
    // would be ignored by both. The id is part of it: two attempts with otherwise identical values
    // are unequal when their ids differ.
    auto fields() const { return std::tie(id, candidateID, displayName, status, occurredAt); }
    friend bool operator==(const ResourceReliefActionResult& a, const ResourceReliefActionResult& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const ResourceReliefActionResult& result);
void from_json(const nlohmann::json& json, ResourceReliefActionResult& result);

}  // namespace CleanerCore
