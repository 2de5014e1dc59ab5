#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"

#include <string>
#include <string_view>

namespace ZireviDU {

// The metric history in the user's preferences, as one JSON object under one key. The store
// holds no state of its own; the preferences must outlive it.
struct SystemMetricHistoryStore {
    static constexpr std::string_view defaultStorageKey = "redozu.systemMetricHistory.v1";

    Platform::Preferences* defaults = nullptr;
    std::string storageKey{defaultStorageKey};

    // Empty when the key holds no data value. Data that does not decode is removed: a history is
    // a convenience, and a damaged one would otherwise fail every launch.
    SystemMetricHistory load() const;
    // Writes nothing when the history cannot be encoded.
    void save(const SystemMetricHistory& history) const;
    void clear() const;
};

}  // namespace ZireviDU
