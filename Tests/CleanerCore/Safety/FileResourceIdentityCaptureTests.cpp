/*
 * Captures identities from real files, from a file system with injected failures and from
 * hand-made statuses, and checks which fields result. The later tests concentrate on the
 * identifier text, device:inode@birth time, which must come out the same whatever the process
 * locale, since identities are compared by it.
 */
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/GermanNumericLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <optional>

using namespace CleanerCore;
using Platform::FileURL;
using TestSupport::FixtureTree;

TEST(FileResourceIdentityCaptureTests, MissingItemHasNoIdentityAndReadsNoAttributes)
{
    FixtureTree tree;
    Platform::FaultInjectingFileSystem fs;
    EXPECT_FALSE(FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("missing")), fs));
    // One status read is enough to learn that the item is missing; a second would mean attributes
    // are still being asked for after that answer.
    EXPECT_EQ(fs.calls(Platform::FileOperation::status), 1);
}

// Two captures of an untouched file must be equal, or unchanged items would look changed.
TEST(FileResourceIdentityCaptureTests, UnchangedItemsCaptureEqualAndChangesShow)
{
    FixtureTree tree;
    tree.file("dir/a", 100).modificationTime("dir/a", 1'700'000'000);
    const auto url = FileURL::fileURLWithPath(tree.path("dir/a"));
    const auto& fs = Platform::systemFileSystem();
    const auto first = FileResourceIdentity::captureIfAvailable(url, fs);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, FileResourceIdentity::captureIfAvailable(url, fs));
    EXPECT_EQ(first->fileSize, 100);
    EXPECT_EQ(first->isDirectory, false);
    EXPECT_EQ(first->modificationDate, Platform::Date::fromUnixSeconds(1'700'000'000));
    ASSERT_TRUE(first->systemFileNumber && first->systemNumber);

    // Moving the modification time by a single second, with size and contents untouched, is enough
    // to make the identities differ.
    tree.modificationTime("dir/a", 1'700'000'001);
    EXPECT_NE(first, FileResourceIdentity::captureIfAvailable(url, fs));

    const auto folder = FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("dir")), fs);
    EXPECT_EQ(folder->isDirectory, true);
    // A folder is captured without a file size, so callers can't count on the field being there.
    EXPECT_FALSE(folder->fileSize);
}

TEST(FileResourceIdentityCaptureTests, UnreadableAttributesLeaveTheirFieldsAbsent)
{
    FixtureTree tree;
    tree.file("a/b", 1);
    Platform::FaultInjectingFileSystem fs;
    // The resource values come from the read of the path as given, the attributes from the read
    // of the standardized path (one read serves both when the two are the same path).
    fs.fail(Platform::FileOperation::status, tree.path("a/b"), EACCES, 1);
    // "a/./b" standardizes to "a/b", so the two reads use different paths and the EACCES set for
    // "a/b" hits only the second. The size of 1 survives from the first read, while both numbers
    // and both dates are absent.
    const auto identity = FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("a/./b")), fs);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->fileSize, 1);
    EXPECT_FALSE(identity->systemFileNumber);
    EXPECT_FALSE(identity->systemNumber);
    EXPECT_FALSE(identity->creationDate);
    EXPECT_FALSE(identity->modificationDate);
}

// The link's target does not exist, so following the link would end in no identity at all.
TEST(FileResourceIdentityCaptureTests, DanglingLinkIsCapturedAsTheLinkItself)
{
    FixtureTree tree;
    tree.link("l", "nowhere");
    const auto identity =
        FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("l")), Platform::systemFileSystem());
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->isDirectory, false);
}

TEST(FileResourceIdentityCaptureTests, IdentifierTextIgnoresTheProcessNumericLocale)
{
    FixtureTree tree;
    tree.file("a", 1);
    const auto url = FileURL::fileURLWithPath(tree.path("a"));
    const auto& fs = Platform::systemFileSystem();
    const auto underC = FileResourceIdentity::captureIfAvailable(url, fs);
    ASSERT_TRUE(underC && underC->fileResourceIdentifier);
    // Only the part after "@" holds a decimal number. Where the file system records no birth time
    // there is nothing for a locale to alter, so the test is skipped.
    if (underC->fileResourceIdentifier->find('@') == std::string::npos)
        GTEST_SKIP() << "the fixture's file system records no birth time";
    // Declared outside the block so that the captured identity outlives the locale object and can
    // be compared after it is gone.
    std::optional<FileResourceIdentity> underGerman;
    {
        TestSupport::GermanNumericLocale german;
        if (!german.active())
            GTEST_SKIP() << "no German locale can be had on this machine";
        // Makes sure the locale really prints a decimal comma; without this the test could pass
        // without testing anything.
        ASSERT_EQ(german.printedOneAndAHalf(), "1,5");
        underGerman = FileResourceIdentity::captureIfAvailable(url, fs);
    }
    ASSERT_TRUE(underGerman);
    EXPECT_EQ(underGerman->fileResourceIdentifier, underC->fileResourceIdentifier);
    EXPECT_EQ(underGerman, underC);
    const auto& text = *underC->fileResourceIdentifier;
    const auto birth = text.substr(text.find('@') + 1);
    // Guards the index below, which would otherwise wrap around for a short text. In "12.500000",
    // nine characters long, the point is at index 9 - 7 = 2.
    ASSERT_GT(birth.size(), 7u);
    EXPECT_EQ(birth[birth.size() - 7], '.') << text;  // six decimals after a point
}

// The birth time in the identifier is written as std::to_chars writes it with six fixed decimals,
// digit for digit, so that identities stored before compare equal: halfway cases round to even,
// a negative time keeps its sign even when it rounds to zero, and far times keep their digits.
TEST(FileResourceIdentityCaptureTests, BirthTimeTextIsTheExactValueRoundedToSixDecimals)
{
    // 1/128 is 0.0078125, exactly halfway, and rounds to the even 0.007812; 3/128 is 0.0234375 and
    // rounds to 0.023438. -0.0000004 becomes "-0.000000", keeping its sign.
    const double times[] = {0.0,          -0.0,          1.0 / 128,         3.0 / 128,       -1.0 / 128,
                            12345.0078125, 787000000.123456789, -978307199.75, -0.0000004,     0.0000005,
                            1e-300,        2147483647.9999999,  2147483648.5,  -5e9,            3.0e15,
                            1234567.8901234};
    for (const double time : times) {
        Platform::FileStatus status;
        status.device = 7;
        status.inode = 42;
        status.creationDate = Platform::Date{time};
        const auto identity = FileResourceIdentity::of(status);
        // Large enough for any finite double in this format: at most 309 digits before the point,
        // six after it, the point and a sign.
        char expected[400];
        // std::to_chars ignores the locale and writes no terminating zero, so the string is built
        // from the start and the returned end.
        const auto end = std::to_chars(expected, expected + sizeof expected, time, std::chars_format::fixed, 6).ptr;
        EXPECT_EQ(identity.fileResourceIdentifier, "7:42@" + std::string(expected, end)) << time;
    }
}
