/*
 * Keeps the metric history as JSON in the preferences; load passes on what a failed decode
 * reported and hands out an empty history in place of the missing value.
 */
#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"

#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include <exception>

namespace ZireviDU {

SystemMetricHistoryStore::Loaded SystemMetricHistoryStore::load() const
{
    auto loaded = StoredPreferenceData::load<SystemMetricHistory>(*defaults, storageKey,
                                                                  StoredPreferenceData::BackupRecovery::keepEachBackup);
    return {loaded.value.value_or(SystemMetricHistory{}), std::move(loaded.failure), std::move(loaded.backupKey),
            std::move(loaded.fault)};
}

void SystemMetricHistoryStore::save(const SystemMetricHistory& history) const
{
    std::string data;
    try {
        data = nlohmann::json(history).dump();
    } catch (const std::exception&) {
        // dump throws on text that is not valid UTF-8; the history stored earlier then stays.
        return;
    }
    defaults->setData(storageKey, std::move(data));
}

void SystemMetricHistoryStore::clear() const { defaults->remove(storageKey); }

}  // namespace ZireviDU
