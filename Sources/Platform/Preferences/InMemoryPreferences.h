#pragma once

#include "Platform/Preferences/Preferences.h"

#include <map>
#include <mutex>
#include <variant>

namespace Platform {

// Preferences held in memory; safe to share between threads.
class InMemoryPreferences final : public Preferences {
public:
    std::optional<std::string> string(std::string_view key) const override;
    std::optional<double> doubleValue(std::string_view key) const override;
    std::optional<bool> boolValue(std::string_view key) const override;
    std::optional<std::string> data(std::string_view key) const override;

    void setString(std::string_view key, std::string value) override;
    void setDouble(std::string_view key, double value) override;
    void setBool(std::string_view key, bool value) override;
    void setData(std::string_view key, std::string bytes) override;

    void remove(std::string_view key) override;
    bool contains(std::string_view key) const override;

private:
    struct Bytes {
        std::string bytes;
    };
    using Value = std::variant<std::string, double, bool, Bytes>;

    template <typename T>
    std::optional<T> read(std::string_view key) const;
    void write(std::string_view key, Value value);

    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Platform
