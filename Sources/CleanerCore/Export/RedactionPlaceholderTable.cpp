/*
 * Finds or adds texts in an open-addressed table whose slots point into one shared string. Room is
 * made before the probe, so the index found stays valid for the add that follows; nothing may
 * change the table in between.
 */
#include "CleanerCore/Export/RedactionPlaceholderTable.h"

#include <functional>

namespace CleanerCore {
namespace {

constexpr std::size_t initialSlotCount = 64;

}  // namespace

// Linear probing; the table grows before it is half full, so a probe always ends.
RedactionPlaceholderTable::Location RedactionPlaceholderTable::locate(std::string_view text)
{
    // With 64 slots, the lookup made when 32 texts are held doubles the table, even if its text is
    // already known.
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    const auto hash = std::hash<std::string_view>{}(text);
    const auto mask = slots_.size() - 1;
    for (auto index = hash & mask;; index = (index + 1) & mask) {
        const auto& slot = slots_[index];
        if (slot.placeholder.number == 0 || (slot.hash == hash && textOf(slot) == text))
            return Location{index, hash};
    }
}

RedactionPlaceholderTable::Placeholder RedactionPlaceholderTable::add(std::size_t index, std::size_t hash,
                                                                      std::string_view text, std::uint32_t label)
{
    // The offset is the arena's length before the append, so the slot is filled first. Counting up
    // before use makes the first number 1, as 0 marks an empty slot.
    slots_[index] = Slot{hash, texts_.size(), text.size(), Placeholder{label, static_cast<std::uint32_t>(++size_)}};
    texts_.append(text);
    return slots_[index].placeholder;
}

void RedactionPlaceholderTable::grow()
{
    auto old = std::move(slots_);
    slots_.assign(old.empty() ? initialSlotCount : old.size() * 2, Slot{});
    const auto mask = slots_.size() - 1;
    for (const auto& slot : old) {
        if (slot.placeholder.number == 0)
            continue;
        // The stored texts are distinct, so the saved hash is enough to place them again.
        auto index = slot.hash & mask;
        while (slots_[index].placeholder.number != 0)
            index = (index + 1) & mask;
        slots_[index] = slot;
    }
}

}  // namespace CleanerCore
