#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <utility>

namespace ZireviDU {

// The few values of a kind used last, each made once for its key: a window's shapes use a few
// sizes, radii and colours, so the most recent come first and the least recent make room.
template <typename Key, typename Value, std::size_t capacity>
class RecentlyUsed {
public:
    // The value for `key`, made by `make()` when it is not kept. The reference holds until the next call.
    template <typename Make>
    const Value& get(const Key& key, Make&& make)
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
        if (found != entries_.end()) {
            entries_.splice(entries_.begin(), entries_, found);
        } else {
            entries_.emplace_front(key, make());
            if (entries_.size() > capacity) {
                entries_.pop_back();
            }
        }
        return entries_.front().second;
    }

private:
    std::list<std::pair<Key, Value>> entries_;
};

}  // namespace ZireviDU
