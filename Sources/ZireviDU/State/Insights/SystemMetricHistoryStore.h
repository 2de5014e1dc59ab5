#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Copy/StoredValueFault.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU {

// The metric history in the user's preferences, as one JSON object under one key. The store
// holds no state of its own; the preferences must outlive it.
struct SystemMetricHistoryStore {
    static constexpr std::string_view defaultStorageKey = "redozu.systemMetricHistory.v1";

    Platform::Preferences* defaults = nullptr;
    std::string storageKey{defaultStorageKey};

    struct Loaded {
        SystemMetricHistory history;
        // Why stored data did not decode, and the key that data was kept under.
        std::optional<std::string> failure;
        std::optional<std::string> backupKey;
        // The same for the person: why, under which key, in which file.
        std::optional<StoredValueFault> fault;
    };

    // Empty when the key holds no data value. Data that does not decode is kept under a backup key
    // of its own ("<key>.malformedBackup.<unix seconds>-<UUID>"), never replacing an earlier
    // backup, as the history and the settings file are set aside under names of their own, and
    // removed from the key: a damaged history must not fail every launch, nor vanish unsaid.
    Loaded load() const;
    // Writes nothing when the history cannot be encoded.
    void save(const SystemMetricHistory& history) const;
    void clear() const;
};

}  // namespace ZireviDU
