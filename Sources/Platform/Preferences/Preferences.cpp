/*
 * Carries change announcements from a preferences store to its observers. Preferences owns the
 * observer list; each observation holds a weak reference to it and the id of its entry, and
 * cancelling or destroying the observation removes that entry. A store calls notifyChanged after a
 * change, and the matching callbacks run one after another on the calling thread in the order they
 * were registered.
 */
#include "Platform/Preferences/Preferences.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// The registered observers. Shared with the observations so that one may end after the
// preferences are gone; calls are made on a copy of the list, so an observer may register or
// cancel others (or itself) while it runs.
class PreferencesObservers {
public:
    using Callback = std::function<void(const std::string& key)>;

    std::uint64_t add(std::optional<std::string> key, Callback callback)
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1 and are not reused, which leaves 0 free to mean "no registration" in
        // PreferencesObservation.
        const auto id = ++lastID_;
        // The shared pointer keeps a callback alive while it runs, even if it cancels its own
        // observation and its entry is erased.
        entries_.push_back({id, std::move(key), std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    void remove(std::uint64_t id)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }

    void notify(std::string_view key) const
    {
        // An own copy, since the caller's view may refer to text that a callback changes or frees.
        const std::string changedKey(key);
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Callback>>> matching;
        {
            std::lock_guard lock(mutex_);
            for (const auto& entry : entries_) {
                if (!entry.key || *entry.key == changedKey)
                    matching.emplace_back(entry.id, entry.callback);
            }
        }
        for (const auto& [id, callback] : matching) {
            // Checked again just before each call: if the first callback cancels the second
            // observation, the second is skipped in this same round. One added during the round
            // waits for the next change. isRegistered has released the mutex by the time the
            // callback runs, so callbacks can call add and remove.
            if (isRegistered(id))
                (*callback)(changedKey);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::optional<std::string> key;  // absent: every key
        std::shared_ptr<Callback> callback;
    };

    bool isRegistered(std::uint64_t id) const
    {
        std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t lastID_ = 0;
};

PreferencesObservation::PreferencesObservation(std::weak_ptr<PreferencesObservers> observers, std::uint64_t id)
    : observers_(std::move(observers)), id_(id)
{
}

// The source's id becomes 0, so its destructor cannot unregister the entry that has moved here.
PreferencesObservation::PreferencesObservation(PreferencesObservation&& other) noexcept
    : observers_(std::move(other.observers_)), id_(std::exchange(other.id_, 0))
{
}

PreferencesObservation& PreferencesObservation::operator=(PreferencesObservation&& other) noexcept
{
    if (this != &other) {
        // The registration held so far must end before its id is overwritten; otherwise its entry
        // would stay in the list with nothing left to remove it.
        cancel();
        observers_ = std::move(other.observers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

PreferencesObservation::~PreferencesObservation()
{
    cancel();
}

void PreferencesObservation::cancel()
{
    // lock() yields null once the observer list is gone, and then there is nothing to remove.
    // Clearing both fields makes a second cancel, such as the destructor's, do nothing.
    if (auto observers = observers_.lock(); observers && id_ != 0)
        observers->remove(id_);
    observers_.reset();
    id_ = 0;
}

Preferences::Preferences() : observers_(std::make_shared<PreferencesObservers>()) {}

Preferences::~Preferences() = default;

PreferencesObservation Preferences::observe(std::string key, std::function<void()> onChange)
{
    // Entries store callbacks that take the key, so this wrapper drops it for observers of a
    // single key.
    const auto id = observers_->add(std::move(key), [onChange = std::move(onChange)](const std::string&) { onChange(); });
    return {observers_, id};
}

PreferencesObservation Preferences::observeEveryKey(std::function<void(const std::string& key)> onChange)
{
    return {observers_, observers_->add(std::nullopt, std::move(onChange))};
}

void Preferences::notifyChanged(std::string_view key) const
{
    observers_->notify(key);
}

}  // namespace Platform
