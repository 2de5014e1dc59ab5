#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ZireviDU {

// Finished texts remembered per language, so that a text shown again and again (the same detail
// on thousands of rows, the same summary on thousands of cards) is made once. A language keeps at
// most `capacity` texts: when it is full it starts over, so a stream of texts that never repeat
// costs memory only up to the bound. Safe from any thread; the text is made outside the lock, so
// two threads may both make a text neither has remembered yet, and either result is kept.
class LocalizedTextMemo {
public:
    explicit LocalizedTextMemo(std::size_t capacity) : capacity_(capacity) {}

    // The text remembered for `key` in the language, or what `make(key)` gives, then remembered.
    std::string text(AppLanguage language, std::string_view key,
                     const std::function<std::string(std::string_view)>& make);

    // How many texts the language holds now.
    std::size_t size(AppLanguage language) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Texts = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::array<Texts, 8> texts_;
};

}  // namespace ZireviDU
