/*
 * Mixes sampled bytes into two 64-bit lanes and a running length. Each update feeds 16-byte blocks
 * through mixBlock, then a padded tail and a length block, so the way input is cut into updates
 * changes the result. finalize folds the length into copies of both lanes and scrambles them,
 * leaving the object ready for further updates.
 */
#include "CleanerCore/Insights/SampleHash.h"

#include <bit>
#include <cstring>

namespace CleanerCore {
namespace {

constexpr std::uint64_t firstConstant = 0x87c37b91114253d5ULL;
constexpr std::uint64_t secondConstant = 0x4cf5ad432745937fULL;

std::uint64_t finalMix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

// Copying with memcpy allows a read from an address of any alignment; the word takes the machine's
// own byte order.
std::uint64_t loadWord(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

void SampleHash::mixBlock(std::uint64_t first, std::uint64_t second)
{
    first *= firstConstant;
    first = std::rotl(first, 31);
    first *= secondConstant;
    high_ ^= first;
    high_ = std::rotl(high_, 27);
    high_ += low_;
    high_ = high_ * 5 + 0x52dce729;

    second *= secondConstant;
    second = std::rotl(second, 33);
    second *= firstConstant;
    low_ ^= second;
    low_ = std::rotl(low_, 31);
    low_ += high_;
    low_ = low_ * 5 + 0x38495ab5;
}

void SampleHash::update(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t offset = 0;
    for (; offset + 16 <= size; offset += 16)
        mixBlock(loadWord(bytes + offset), loadWord(bytes + offset + 8));
    // The tail, padded with zeros, then the piece's length, which tells a padded tail from bytes
    // that were there.
    unsigned char tail[16] = {};
    std::memcpy(tail, bytes + offset, size - offset);
    mixBlock(loadWord(tail), loadWord(tail + 8));
    // A 20-byte piece is mixed as one full block, a 4-byte tail with 12 zeros, then (20, ~20).
    mixBlock(size, ~static_cast<std::uint64_t>(size));
    length_ += size;
}

SampleHash::Bytes SampleHash::finalize() const
{
    auto high = high_ ^ length_;
    auto low = low_ ^ length_;
    high += low;
    low += high;
    high = finalMix(high);
    low = finalMix(low);
    high += low;
    low += high;
    Bytes bytes{};
    std::memcpy(bytes.data(), &high, sizeof high);
    std::memcpy(bytes.data() + sizeof high, &low, sizeof low);
    return bytes;
}

}  // namespace CleanerCore
