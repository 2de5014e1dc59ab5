/*
 * Describes a running application as a plain value with equality and JSON conversion. It is the
 * input from which app-cache contexts get their running state: the bundle identifier is what is
 * matched, and the other fields decide between several applications that share one.
 */
#pragma once

#include "CleanerCore/Model/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// One running application as the interface layer reports it.
struct AppCacheRunningApplicationIdentity {
    // Designated initializers elsewhere rely on this declaration order.
    std::optional<std::string> displayName;
    std::optional<std::string> bundleIdentifier;  // keeps its own letter case
    std::int32_t processIdentifier = 0;
    bool isFrontmost = false;
    bool isTerminated = false;
    bool isUserVisible = false;

    // Both texts are trimmed and become absent when blank.
    static AppCacheRunningApplicationIdentity make(const std::optional<std::string>& displayName,
                                                   const std::optional<std::string>& bundleIdentifier,
                                                   std::int32_t processIdentifier, bool isFrontmost,
                                                   bool isTerminated, bool isUserVisible);

    // Equality sees just what is listed here, so a new field must be added too. The tuple holds
    // references and must not outlive the record.
    auto fields() const
    {
        return std::tie(displayName, bundleIdentifier, processIdentifier, isFrontmost, isTerminated, isUserVisible);
    }
    friend bool operator==(const AppCacheRunningApplicationIdentity& a, const AppCacheRunningApplicationIdentity& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const AppCacheRunningApplicationIdentity& identity);
void from_json(const nlohmann::json& json, AppCacheRunningApplicationIdentity& identity);

}  // namespace CleanerCore
