#pragma once

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"

#include <map>
#include <string>
#include <string_view>

namespace ZireviDU {

// Keeps the progress of each iOS storage step in the preferences, as the JSON object
// {"statuses": {"<step>": "reviewed" | "done"}} under one data key. Holds nothing in memory:
// every call reads or writes the key, so two stores on one key see each other's saves.
//
// Stored data that cannot be decoded reads as no progress; it is copied to the key's
// ".malformedBackup" key before the next save replaces it, so one damaged entry never silently
// loses the others for good.
class IOSStorageChecklistStore final {
public:
    static constexpr std::string_view defaultStorageKey = "redozu.iosStorageChecklist.statuses.v1";

    explicit IOSStorageChecklistStore(Platform::Preferences& defaults,
                                      std::string storageKey = std::string(defaultStorageKey));

    const std::string& storageKey() const { return storageKey_; }

    // All seven steps; not started unless the stored value says otherwise.
    IOSStorageChecklistStatuses statuses() const;
    IOSStorageChecklistStatus status(IOSStorageChecklistStepID id) const;
    void setStatus(IOSStorageChecklistStatus status, IOSStorageChecklistStepID id);
    // Forgets all progress.
    void reset();

private:
    // The stored step-to-status texts; absent when the stored data does not decode.
    std::optional<std::map<std::string, std::string>> storedRawStatuses() const;
    void save(const IOSStorageChecklistStatuses& statuses);

    Platform::Preferences& defaults_;
    std::string storageKey_;
};

}  // namespace ZireviDU
