/*
 * Checks that CompactResourceIdentity can stand in for an optional FileResourceIdentity: it
 * returns the same fields, copies, compares and hashes as the identity it was made from. The tests
 * draw on one list of identities, picked to include absent fields, texts that don't follow from
 * the numbers, and zeros of both signs.
 */
#include "CleanerCore/Safety/CompactResourceIdentity.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

using CleanerCore::CompactResourceIdentity;
using CleanerCore::FileResourceIdentity;
using Platform::Date;

namespace {

// The extreme values expose any loss of precision. The largest 64-bit inode fits neither a signed
// integer nor a double exactly, and a third of a second has no short decimal form.
Platform::FileStatus status(Platform::FileType type, std::optional<Date> creationDate)
{
    Platform::FileStatus status;
    status.type = type;
    status.size = 100;
    status.allocatedSize = 4096;
    status.inode = std::numeric_limits<std::uint64_t>::max();
    status.device = 2049;
    status.modificationDate = Date{1.0 / 3.0};
    status.creationDate = creationDate;
    return status;
}

// Identities as a read gives them, as a clean captures them with some fields left out, and with
// texts of any other making (as a stored report may hold).
std::vector<FileResourceIdentity> identities()
{
    // Creation dates -0.0 and 0.0 are equal as numbers, but the identifier text spells the sign,
    // "-0.000000" against "0.000000". A compact form that dropped the sign could not give the text
    // back.
    std::vector<FileResourceIdentity> all{
        FileResourceIdentity::of(status(Platform::FileType::regular, Date{-12.5})),
        FileResourceIdentity::of(status(Platform::FileType::directory, std::nullopt)),
        FileResourceIdentity::of(status(Platform::FileType::regular, Date{-0.0})),
        FileResourceIdentity::of(status(Platform::FileType::regular, Date{0.0})),
        FileResourceIdentity{},
    };
    // The variants are copied by value, because push_back may move the vector's elements and leave
    // a reference dangling. This one keeps its identifier text while losing two fields, so the
    // presence of a text says nothing about the presence of the fields.
    auto captured = all[0];
    captured.systemNumber.reset();
    captured.creationDate.reset();
    all.push_back(captured);
    // The text no longer follows from the numbers: it names 1234 where the inode is the 64-bit
    // maximum, and has no "@" part although a creation date is set. Such a text must be kept as it
    // is.
    auto foreign = all[0];
    foreign.fileResourceIdentifier = "2049:1234";
    all.push_back(foreign);
    auto noTexts = all[1];
    noTexts.volumeIdentifier.reset();
    all.push_back(noTexts);
    // Equal, though their numbers differ in the sign of a zero.
    for (const auto zero : {-0.0, 0.0}) {
        auto atZero = all[0];
        atZero.modificationDate = Date{zero};
        all.push_back(atZero);
    }
    return all;
}

}  // namespace

TEST(CompactResourceIdentityTests, GivesBackExactlyTheIdentityItWasMadeFrom)
{
    for (const auto& identity : identities()) {
        const CompactResourceIdentity compact(identity);
        // Holds for the identity with no fields too: an empty identity is still a value, distinct
        // from no identity.
        ASSERT_TRUE(compact.has_value());
        EXPECT_EQ(*compact, identity) << nlohmann::json(identity).dump();
        // Each field read alone is the identity's.
        EXPECT_EQ(std::make_tuple(compact.isDirectory(), compact.fileSize(), compact.totalFileAllocatedSize(),
                           compact.systemFileNumber(), compact.systemNumber(), compact.creationDate(),
                           compact.modificationDate(), compact.fileResourceIdentifier(), compact.volumeIdentifier()),
                  std::tie(identity.isDirectory, identity.fileSize, identity.totalFileAllocatedSize,
                           identity.systemFileNumber, identity.systemNumber, identity.creationDate,
                           identity.modificationDate, identity.fileResourceIdentifier, identity.volumeIdentifier));
        // Reading the value through a copy shows that copying carries over whatever the compact
        // form keeps for its texts.
        const auto copy = compact;
        EXPECT_EQ(copy.value(), identity);
    }
    EXPECT_FALSE(CompactResourceIdentity(std::optional<FileResourceIdentity>()).has_value());
    EXPECT_EQ(std::optional<FileResourceIdentity>(CompactResourceIdentity()), std::nullopt);
}

// Building straight from a status must give the same result as going through a
// FileResourceIdentity, with and without a creation date.
TEST(CompactResourceIdentityTests, OfAStatusIsTheIdentityAReadGives)
{
    for (const auto type : {Platform::FileType::regular, Platform::FileType::directory})
        for (const auto creationDate : {std::optional(Date{1234.5678905}), std::optional<Date>()}) {
            const auto read = status(type, creationDate);
            EXPECT_EQ(CompactResourceIdentity::of(read).value(), FileResourceIdentity::of(read));
        }
}

TEST(CompactResourceIdentityTests, EqualsWhatTheIdentitiesEqual)
{
    const auto all = identities();
    // Compares ten identities in all 100 ordered pairs, each with itself included, so wrong
    // matches show up as well as missed ones.
    for (const auto& a : all)
        for (const auto& b : all) {
            const CompactResourceIdentity compactA(a), compactB(b);
            EXPECT_EQ(compactA == compactB, a == b) << nlohmann::json(a).dump() << " " << nlohmann::json(b).dump();
            EXPECT_EQ(compactA == b, a == b);
            // Equal values must hash alike, which includes the pair with modification dates -0.0
            // and 0.0; hashing the raw bits of a date would break this. Unequal values may share a
            // hash, so nothing is asked of them.
            if (a == b) {
                EXPECT_EQ(hashValue(compactA), hashValue(compactB));
            }
        }
    EXPECT_FALSE(CompactResourceIdentity(all[0]) == std::nullopt);
    EXPECT_TRUE(CompactResourceIdentity() == std::nullopt);
}
