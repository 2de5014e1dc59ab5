#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// The placeholders of one kind of value in a redacted export: each distinct text with the label
// of its first sighting and its number in the series (1, 2, … in the order of first sighting).
// A redacted export of a large report looks up several values per row, so the texts live end to
// end in one arena and the table probes a flat array of slots: no allocation per value and one
// cache line per probe, where a node-based map costs a node and a pointer chase per value.
class RedactionPlaceholderTable {
public:
    struct Placeholder {
        std::uint32_t label = 0;
        std::uint32_t number = 0;  // 0 only in an empty slot
        friend bool operator==(const Placeholder&, const Placeholder&) = default;
    };

    // The placeholder of `text`, adding it with the label `labelOfNewText()` gives and the next
    // number when it is new.
    template <typename LabelOfNewText>
    Placeholder placeholder(std::string_view text, LabelOfNewText&& labelOfNewText)
    {
        const auto [index, hash] = locate(text);
        if (slots_[index].placeholder.number != 0)
            return slots_[index].placeholder;
        return add(index, hash, text, labelOfNewText());
    }
    std::size_t size() const { return size_; }

    friend bool operator==(const RedactionPlaceholderTable&, const RedactionPlaceholderTable&) = default;

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t offset = 0;  // of the text in texts_
        std::size_t length = 0;
        Placeholder placeholder;
        friend bool operator==(const Slot&, const Slot&) = default;
    };

    std::string_view textOf(const Slot& slot) const { return std::string_view(texts_).substr(slot.offset, slot.length); }
    struct Location {
        std::size_t index;  // of the slot that holds the text, or of the empty slot where it belongs
        std::size_t hash;
    };
    Location locate(std::string_view text);
    Placeholder add(std::size_t index, std::size_t hash, std::string_view text, std::uint32_t label);
    void grow();

    std::string texts_;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t size_ = 0;
};

}  // namespace CleanerCore
