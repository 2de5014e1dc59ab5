#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace CleanerCore {

// A fast 128-bit hash (MurmurHash3's x64 128-bit mixing) for telling sampled bytes apart where
// nothing rests on it but a choice of what to read next: equal inputs always give equal values,
// and unequal ones almost never do, though someone who wanted to could craft a pair that does.
// Each update is hashed as its own piece, its length included, so that the same pieces in the
// same order give the same value however long they are.
class SampleHash {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    void update(const void* data, std::size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    Bytes finalize() const;

private:
    void mixBlock(std::uint64_t first, std::uint64_t second);

    std::uint64_t high_ = 0x9e3779b97f4a7c15ULL;
    std::uint64_t low_ = 0xc2b2ae3d27d4eb4fULL;
    std::uint64_t length_ = 0;
};

}  // namespace CleanerCore
