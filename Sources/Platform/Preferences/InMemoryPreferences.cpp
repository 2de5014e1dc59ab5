#include "Platform/Preferences/InMemoryPreferences.h"

namespace Platform {

template <typename T>
std::optional<T> InMemoryPreferences::read(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

void InMemoryPreferences::write(std::string_view key, Value value)
{
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::move(value));
}

std::optional<std::string> InMemoryPreferences::string(std::string_view key) const { return read<std::string>(key); }
std::optional<double> InMemoryPreferences::doubleValue(std::string_view key) const { return read<double>(key); }
std::optional<bool> InMemoryPreferences::boolValue(std::string_view key) const { return read<bool>(key); }

std::optional<std::string> InMemoryPreferences::data(std::string_view key) const
{
    auto bytes = read<Bytes>(key);
    return bytes ? std::optional<std::string>(std::move(bytes->bytes)) : std::nullopt;
}

void InMemoryPreferences::setString(std::string_view key, std::string value) { write(key, std::move(value)); }
void InMemoryPreferences::setDouble(std::string_view key, double value) { write(key, value); }
void InMemoryPreferences::setBool(std::string_view key, bool value) { write(key, value); }
void InMemoryPreferences::setData(std::string_view key, std::string bytes) { write(key, Bytes{std::move(bytes)}); }

void InMemoryPreferences::remove(std::string_view key)
{
    std::lock_guard lock(mutex_);
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
}

bool InMemoryPreferences::contains(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

}  // namespace Platform
