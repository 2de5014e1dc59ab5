#pragma once

#include "Platform/Preferences/Preferences.h"

#include <map>
#include <mutex>
#include <variant>
#include <vector>

namespace Platform {

// Preferences held in memory; safe to share between threads.
class InMemoryPreferences : public Preferences {
public:
    std::optional<std::string> string(std::string_view key) const override;
    std::optional<double> doubleValue(std::string_view key) const override;
    std::optional<bool> boolValue(std::string_view key) const override;
    std::optional<std::string> data(std::string_view key) const override;
    std::optional<AnyStoredValue> anyValue(std::string_view key) const override;
    std::string location() const override { return location_; }
    // What location() says (tests of messages that name it).
    void setLocation(std::string location) { location_ = std::move(location); }

    void setString(std::string_view key, std::string value) override;
    void setDouble(std::string_view key, double value) override;
    void setBool(std::string_view key, bool value) override;
    void setData(std::string_view key, std::string bytes) override;

    void remove(std::string_view key) override;
    bool contains(std::string_view key) const override;
    // The keys that begin with `prefix`, in order (tests look for keys named at run time).
    std::vector<std::string> keysStartingWith(std::string_view prefix) const;

    // Succeeds unless a failure was set with failSynchronizing; values stay readable either way,
    // as they would in a settings file whose write failed.
    PreferencesSaveResult synchronize() override;
    // Makes every later synchronize() fail with `description`; absent succeeds again.
    void failSynchronizing(std::optional<std::string> description);
    int synchronizeCount() const;

private:
    struct Bytes {
        std::string bytes;
        friend bool operator==(const Bytes&, const Bytes&) = default;
    };
    using Value = std::variant<std::string, double, bool, Bytes>;

    template <typename T>
    std::optional<T> read(std::string_view key) const;
    void write(std::string_view key, Value value);

    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::string> synchronizeFailure_;
    int synchronizeCount_ = 0;
    std::string location_;
};

}  // namespace Platform
