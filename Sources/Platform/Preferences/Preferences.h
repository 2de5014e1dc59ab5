#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The user's stored settings, keyed by text. The application backs this with its settings
// file; tests use InMemoryPreferences so that nothing touches the real configuration.
// A value read with the wrong type reads as absent.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<std::string> string(std::string_view key) const = 0;
    virtual std::optional<double> doubleValue(std::string_view key) const = 0;
    virtual std::optional<bool> boolValue(std::string_view key) const = 0;
    // Raw bytes (JSON documents, bookmark data), kept exactly as given.
    virtual std::optional<std::string> data(std::string_view key) const = 0;

    virtual void setString(std::string_view key, std::string value) = 0;
    virtual void setDouble(std::string_view key, double value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setData(std::string_view key, std::string bytes) = 0;

    virtual void remove(std::string_view key) = 0;
    virtual bool contains(std::string_view key) const = 0;
};

}  // namespace Platform
