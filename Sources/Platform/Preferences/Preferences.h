#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class PreferencesObservers;

// A stored value as it is, whatever its kind.
struct AnyStoredValue {
    std::string bytes;    // a data value's bytes, or another kind's text form
    bool isData = false;  // stored as data (bytes), not as a text, number or flag
};

// The outcome of writing the preferences to permanent storage.
struct PreferencesSaveResult {
    bool succeeded = true;
    std::string failureDescription;  // empty on success

    explicit operator bool() const { return succeeded; }
    static PreferencesSaveResult failure(std::string description) { return {false, std::move(description)}; }
};

// Keeps a change observer registered for as long as it lives. Outliving the preferences is
// harmless.
class PreferencesObservation {
public:
    PreferencesObservation() = default;
    PreferencesObservation(std::weak_ptr<PreferencesObservers> observers, std::uint64_t id);
    PreferencesObservation(PreferencesObservation&& other) noexcept;
    PreferencesObservation& operator=(PreferencesObservation&& other) noexcept;
    PreferencesObservation(const PreferencesObservation&) = delete;
    PreferencesObservation& operator=(const PreferencesObservation&) = delete;
    ~PreferencesObservation();

    // Unregisters at once; nothing is called afterwards (a call already running may finish).
    void cancel();

private:
    std::weak_ptr<PreferencesObservers> observers_;
    std::uint64_t id_ = 0;
};

// The user's stored settings, keyed by text. The application backs this with its settings
// file; tests use InMemoryPreferences so that nothing touches the real configuration.
// A value read with the wrong type reads as absent.
//
// Writing a value equal to the stored one, or removing an absent key, is no change. Every real
// change is announced to the observers of its key (and to those of every key) on the thread that
// made it, after the new value can be read.
class Preferences {
public:
    Preferences();
    virtual ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    virtual std::optional<std::string> string(std::string_view key) const = 0;
    virtual std::optional<double> doubleValue(std::string_view key) const = 0;
    virtual std::optional<bool> boolValue(std::string_view key) const = 0;
    // Raw bytes (JSON documents, bookmark data), kept exactly as given.
    virtual std::optional<std::string> data(std::string_view key) const = 0;
    // `key`'s value whatever its kind: data as stored, a text, number, flag or list in its text
    // form. Never noted as unusable: the stores that keep data under a key judge what they find
    // there and set it aside themselves.
    virtual std::optional<AnyStoredValue> anyValue(std::string_view key) const = 0;
    // Where these preferences are kept (the settings file), for the messages that name a copy
    // kept in them; empty when they are kept nowhere.
    virtual std::string location() const { return {}; }
    // Keeps `bytes` in a file of its own named `name` beside where these preferences are kept
    // (replacing an older file of that name), for a value too large to be read again at every
    // start; the file's path, or nothing when they are kept nowhere or it could not be written.
    virtual std::optional<std::string> keepInFileBeside(std::string_view name, std::string_view bytes) const
    {
        static_cast<void>(name);
        static_cast<void>(bytes);
        return std::nullopt;
    }

    virtual void setString(std::string_view key, std::string value) = 0;
    virtual void setDouble(std::string_view key, double value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setData(std::string_view key, std::string bytes) = 0;

    virtual void remove(std::string_view key) = 0;
    virtual bool contains(std::string_view key) const = 0;

    // Writes every change made so far to permanent storage. Writes that must not be lost
    // silently (a user's choice, a list the user built) call this and report its failure.
    virtual PreferencesSaveResult synchronize() { return {}; }

    // A stored value of the right kind that the program cannot use (an unknown choice, a number
    // out of its range). The reader goes on with its default; the settings file keeps a copy of
    // itself aside before a later save replaces the value, and says so once. Readers call this
    // through parsedText and acceptedNumber below.
    virtual void noteUnusableValue(std::string_view key) const { static_cast<void>(key); }

    // `onChange` runs after each real change of `key`.
    [[nodiscard]] PreferencesObservation observe(std::string key, std::function<void()> onChange);
    // `onChange` runs with the key after each real change of any key.
    [[nodiscard]] PreferencesObservation observeEveryKey(std::function<void(const std::string& key)> onChange);

protected:
    // Implementations call this after a real change, outside their own locks.
    void notifyChanged(std::string_view key) const;

private:
    std::shared_ptr<PreferencesObservers> observers_;
};

// `key`'s text as `parse` reads it (an optional); a stored text that `parse` rejects is noted as
// unusable and reads as absent.
template <typename Parse>
auto parsedText(const Preferences& preferences, std::string_view key, Parse&& parse)
    -> decltype(parse(std::string_view()))
{
    const auto text = preferences.string(key);
    if (!text)
        return std::nullopt;
    auto parsed = parse(std::string_view(*text));
    if (!parsed)
        preferences.noteUnusableValue(key);
    return parsed;
}

// `key`'s number when `accepts` takes it; another stored number is noted as unusable and reads as
// absent.
template <typename Accepts>
std::optional<double> acceptedNumber(const Preferences& preferences, std::string_view key, Accepts&& accepts)
{
    const auto number = preferences.doubleValue(key);
    if (!number)
        return std::nullopt;
    if (!accepts(*number)) {
        preferences.noteUnusableValue(key);
        return std::nullopt;
    }
    return number;
}

}  // namespace Platform
