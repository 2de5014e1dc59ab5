#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"

#include <exception>

namespace ZireviDU {

SystemMetricHistory SystemMetricHistoryStore::load() const
{
    const auto data = defaults->data(storageKey);
    if (!data)
        return {};
    try {
        return nlohmann::json::parse(*data).get<SystemMetricHistory>();
    } catch (const std::exception&) {
        defaults->remove(storageKey);
        return {};
    }
}

void SystemMetricHistoryStore::save(const SystemMetricHistory& history) const
{
    std::string data;
    try {
        data = nlohmann::json(history).dump();
    } catch (const std::exception&) {
        return;
    }
    defaults->setData(storageKey, std::move(data));
}

void SystemMetricHistoryStore::clear() const { defaults->remove(storageKey); }

}  // namespace ZireviDU
