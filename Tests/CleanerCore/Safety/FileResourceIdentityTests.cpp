/*
 * Checks how FileResourceIdentity is written to and read from JSON, and that an absent field
 * counts as different from a present one when identities are compared or hashed.
 */
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using CleanerCore::FileResourceIdentity;
using Platform::Date;
using TestSupport::decoded;
using TestSupport::throughJsonText;

namespace {

// Has all nine fields set. The systemNumber of 0 would be lost if zero were mistaken for absent,
// and the largest inode would be damaged by a detour through a signed integer or a double.
const FileResourceIdentity full{
    .fileResourceIdentifier = "2049:1234",
    .volumeIdentifier = "2049",
    .isDirectory = false,
    .fileSize = 10,
    .totalFileAllocatedSize = 4096,
    .systemFileNumber = std::numeric_limits<std::uint64_t>::max(),
    .systemNumber = 0,
    .creationDate = Date{-12.5},
    .modificationDate = Date{1.0 / 3.0},
};

}  // namespace

TEST(FileResourceIdentityTests, JsonRoundTripsAndOmitsAbsentFields)
{
    EXPECT_EQ(throughJsonText(full), full);
    EXPECT_EQ(throughJsonText(FileResourceIdentity{}), FileResourceIdentity{});

    auto partial = full;
    partial.fileSize.reset();
    const nlohmann::json json = partial;
    EXPECT_FALSE(json.contains("fileSize"));
    // Nine fields less the one that was reset: an absent field is left out, not written as null.
    EXPECT_EQ(json.size(), 8u);
    EXPECT_EQ(throughJsonText(partial), partial);
}

TEST(FileResourceIdentityTests, DecodingIsLenientAboutKeysButNotTypes)
{
    EXPECT_EQ(decoded<FileResourceIdentity>("{}"), FileResourceIdentity{});
    // Unknown keys are skipped and null reads as absent, so only the size is set.
    EXPECT_EQ(decoded<FileResourceIdentity>(R"({"fileSize":7,"other":"x","systemNumber":null})"),
              FileResourceIdentity{.fileSize = 7});
    // Nothing is converted: "7" is not a number, 1 is not a boolean, and -1 doesn't fit an
    // unsigned field. Each raises DecodingError instead of leaving the field absent.
    for (const char* text : {R"({"fileSize":"7"})", R"({"systemFileNumber":-1})", R"({"isDirectory":1})",
                             R"({"creationDate":"2001"})", R"({"volumeIdentifier":5})", R"([])"})
        EXPECT_THROW(decoded<FileResourceIdentity>(text), Platform::Json::DecodingError) << text;
}

TEST(FileResourceIdentityTests, AnAbsentFieldDiffersFromAPresentOne)
{
    auto withoutSize = full;
    withoutSize.fileSize.reset();
    EXPECT_NE(withoutSize, full);
    auto otherDate = full;
    otherDate.modificationDate = Date{2};
    EXPECT_NE(otherDate, full);
    // The second full is a duplicate and is dropped, while withoutSize stays apart, so three
    // values make a set of two.
    const std::unordered_set<FileResourceIdentity> identities{full, withoutSize, full};
    EXPECT_EQ(identities.size(), 2u);
}
