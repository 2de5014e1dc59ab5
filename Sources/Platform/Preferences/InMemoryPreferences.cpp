/*
 * Keeps settings in an ordered map of variants guarded by one mutex. The typed getters share read
 * and the setters share write, which drops writes that change nothing. Both write and remove
 * release the mutex before announcing a change. synchronize stores nothing: it counts its calls
 * and reports whatever failure was set beforehand.
 */
#include "Platform/Preferences/InMemoryPreferences.h"

#include <array>
#include <charconv>

namespace Platform {

template <typename T>
std::optional<T> InMemoryPreferences::read(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    // get_if gives null when the stored alternative is another type, so a number read as text is
    // absent, not converted.
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

void InMemoryPreferences::write(std::string_view key, Value value)
{
    {
        // This inner scope frees the mutex before notifyChanged. It is not recursive, so an
        // observer that reads the new value on this thread would otherwise deadlock.
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        // Variants of different kinds are unequal, so writing 1.0 over true is a change. NaN
        // differs from itself, so writing it again is announced each time.
        if (found != values_.end() && found->second == value)
            return;
        values_.insert_or_assign(std::string(key), std::move(value));
    }
    notifyChanged(key);
}

std::optional<std::string> InMemoryPreferences::string(std::string_view key) const { return read<std::string>(key); }
std::optional<double> InMemoryPreferences::doubleValue(std::string_view key) const { return read<double>(key); }
std::optional<bool> InMemoryPreferences::boolValue(std::string_view key) const { return read<bool>(key); }

std::optional<std::string> InMemoryPreferences::data(std::string_view key) const
{
    // Bytes is its own alternative, which keeps data apart from text: setData followed by string()
    // reads as absent.
    auto bytes = read<Bytes>(key);
    return bytes ? std::optional<std::string>(std::move(bytes->bytes)) : std::nullopt;
}

std::optional<AnyStoredValue> InMemoryPreferences::anyValue(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    struct TextForm {
        AnyStoredValue operator()(const std::string& text) const { return {text, false}; }
        AnyStoredValue operator()(double number) const
        {
            // Without a precision, std::to_chars gives the shortest text that reads back to the
            // same double, such as 0.1 for 0.1. That needs at most 24 characters, so 32 suffice.
            std::array<char, 32> digits{};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
            return {std::string(digits.data(), end), false};
        }
        AnyStoredValue operator()(bool flag) const { return {flag ? "true" : "false", false}; }
        AnyStoredValue operator()(const Bytes& bytes) const { return {bytes.bytes, true}; }
    };
    return std::visit(TextForm{}, found->second);
}

void InMemoryPreferences::setString(std::string_view key, std::string value) { write(key, std::move(value)); }
void InMemoryPreferences::setDouble(std::string_view key, double value) { write(key, value); }
void InMemoryPreferences::setBool(std::string_view key, bool value) { write(key, value); }
void InMemoryPreferences::setData(std::string_view key, std::string bytes) { write(key, Bytes{std::move(bytes)}); }

void InMemoryPreferences::remove(std::string_view key)
{
    {
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        if (found == values_.end())
            return;
        values_.erase(found);
    }
    notifyChanged(key);
}

bool InMemoryPreferences::contains(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::vector<std::string> InMemoryPreferences::keysStartingWith(std::string_view prefix) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    // Keys sharing a prefix sit together in the sorted map, so the walk starts at the first key
    // not below the prefix and stops at the first mismatch. With keys a, ab.1, ab.2 and b, the
    // prefix "ab." gives ab.1 and ab.2; an empty prefix gives all keys.
    for (auto at = values_.lower_bound(prefix); at != values_.end() && at->first.starts_with(prefix); ++at)
        keys.push_back(at->first);
    return keys;
}

PreferencesSaveResult InMemoryPreferences::synchronize()
{
    std::lock_guard lock(mutex_);
    // Counted before the failure check, so failed calls count too.
    ++synchronizeCount_;
    if (synchronizeFailure_)
        return PreferencesSaveResult::failure(*synchronizeFailure_);
    return {};
}

void InMemoryPreferences::failSynchronizing(std::optional<std::string> description)
{
    std::lock_guard lock(mutex_);
    synchronizeFailure_ = std::move(description);
}

int InMemoryPreferences::synchronizeCount() const
{
    std::lock_guard lock(mutex_);
    return synchronizeCount_;
}

}  // namespace Platform
