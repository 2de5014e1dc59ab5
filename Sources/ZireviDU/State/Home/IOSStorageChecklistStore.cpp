/*
 * Translates between the checklist's typed statuses and one JSON text in the preferences. Reading
 * starts with every step at not started and lays the stored entries over that. Changing one step
 * reads all of them, replaces one and writes the whole object back, so two overlapping changes
 * would keep only the later write.
 */
#include "ZireviDU/State/Home/IOSStorageChecklistStore.h"

#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include <nlohmann/json.hpp>

namespace ZireviDU {
namespace {

using RawStatuses = std::map<std::string, std::string>;

// All or nothing: broken JSON, a missing "statuses" key or a single value that is not a string
// makes the whole text count as undecodable.
std::optional<RawStatuses> decodeStatuses(std::string_view bytes)
{
    try {
        const auto document = nlohmann::json::parse(bytes);
        return document.at("statuses").get<RawStatuses>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

IOSStorageChecklistStore::IOSStorageChecklistStore(Platform::Preferences& defaults, std::string storageKey)
    : defaults_(defaults)
    , storageKey_(std::move(storageKey))
{
}

std::optional<RawStatuses> IOSStorageChecklistStore::storedRawStatuses() const
{
    const auto stored = defaults_.data(storageKey_);
    // A missing key is an empty map, not nullopt, which keeps "never saved" apart from "damaged".
    if (!stored)
        return RawStatuses{};
    return decodeStatuses(*stored);
}

IOSStorageChecklistStatuses IOSStorageChecklistStore::statuses() const
{
    IOSStorageChecklistStatuses result;
    for (const auto id : iOSStorageChecklistCanonicalOrder)
        result[id] = IOSStorageChecklistStatus::notStarted;
    for (const auto& [key, value] : storedRawStatuses().value_or(RawStatuses{})) {
        const auto id = iOSStorageChecklistStepIDFromRawValue(key);
        const auto status = iOSStorageChecklistStatusFromRawValue(value);
        // An unknown step or status text is skipped alone and the other entries still count. The
        // next save drops it, since only known steps are written.
        if (id && status)
            result[*id] = *status;
    }
    return result;
}

IOSStorageChecklistStatus IOSStorageChecklistStore::status(IOSStorageChecklistStepID id) const
{
    return statuses().at(id);
}

void IOSStorageChecklistStore::setStatus(IOSStorageChecklistStatus status, IOSStorageChecklistStepID id)
{
    auto all = statuses();
    all[id] = status;
    save(all);
}

void IOSStorageChecklistStore::reset()
{
    // Removes the main key only; a backup made earlier stays.
    defaults_.remove(storageKey_);
}

void IOSStorageChecklistStore::save(const IOSStorageChecklistStatuses& statuses)
{
    // Must come before the write below, which replaces the damaged bytes. Data that decodes is not
    // backed up, and a later damaged value overwrites an older backup.
    if (const auto stored = defaults_.data(storageKey_); stored && !decodeStatuses(*stored))
        defaults_.setData(StoredPreferenceData::backupKey(storageKey_), *stored);
    auto entries = nlohmann::json::object();
    for (const auto id : iOSStorageChecklistCanonicalOrder) {
        const auto found = statuses.find(id);
        // Steps without progress are left out, and statuses() fills them in again as not started.
        if (found != statuses.end() && isProgress(found->second))
            entries[std::string(rawValue(id))] = std::string(rawValue(found->second));
    }
    try {
        defaults_.setData(storageKey_, nlohmann::json{{"statuses", entries}}.dump());
    } catch (const std::exception&) {
        // Nothing is written; the previous value stays.
    }
}

}  // namespace ZireviDU
