#include "CleanerCore/Insights/SampleHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CleanerCore::SampleHash;

namespace {

SampleHash::Bytes hashOf(const std::vector<std::string>& pieces)
{
    SampleHash hash;
    for (const auto& piece : pieces)
        hash.update(piece);
    return hash.finalize();
}

}  // namespace

// The key must tell apart whatever differs in the bytes or in how they were fed, wherever the
// difference lies: in a whole block, in a short tail, or only in zeros a tail is padded with.
TEST(SampleHashTests, EqualPiecesAgreeAndAnyDifferenceShows)
{
    const std::string block(64, 'x');
    std::string lastByteChanged = block;
    lastByteChanged.back() = 'y';
    std::string firstByteChanged = block;
    firstByteChanged.front() = 'y';
    EXPECT_EQ(hashOf({"size:7", block}), hashOf({"size:7", block}));
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> different{
        {{block}, {lastByteChanged}},
        {{block}, {firstByteChanged}},
        {{block + "abc"}, {block + "abd"}},
        {{"a"}, {std::string("a\0", 2)}},
        {{""}, {}},
        {{"ab", "c"}, {"a", "bc"}},
        {{"size:7", block}, {block, "size:7"}},
    };
    for (const auto& [left, right] : different)
        EXPECT_NE(hashOf(left), hashOf(right)) << left.size() << " pieces against " << right.size();
}
