/*
 * Captures bookmarks of real folders in a temporary fixture tree, then changes the tree and checks
 * what resolving them reports. A bookmark goes from capture to encoded bytes and back through
 * decode, and resolve compares it with what stands at the path now: the same folder, a replaced
 * one (stale) or none (an error). The Base64 text coding and the Flatpak detection are checked
 * here too, the latter partly against the machine the tests run on.
 */
#include "Platform/Bookmarks/BookmarkData.h"
#include "Platform/Bookmarks/SandboxProbe.h"
#include "Platform/Foundation/Base64.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <filesystem>

using Platform::BookmarkData;
using Platform::BookmarkError;
using Platform::FileURL;

namespace {

FileURL folder(const TestSupport::FixtureTree& tree, const std::string& relative)
{
    return FileURL::fileURLWithPath(tree.path(relative), true);
}

}  // namespace

TEST(BookmarkData, ResolvesTheSameFolderAndSurvivesEncoding)
{
    TestSupport::FixtureTree tree;
    // The byte 0xFF never occurs in valid UTF-8, so the name checks that a path is kept as bytes
    // through encoding.
    tree.directory("home/tester/Projects \xff odd");
    const auto data = BookmarkData::capture(folder(tree, "home/tester/Projects \xff odd/"), Platform::systemFileSystem());

    const auto decoded = BookmarkData::decode(data.encoded());
    EXPECT_EQ(decoded, data);
    const auto resolved = decoded.resolve(Platform::systemFileSystem());
    // The folder was captured with a trailing slash; the resolved path comes back without it.
    EXPECT_EQ(resolved.url.path(), tree.path("home/tester/Projects \xff odd"));
    EXPECT_FALSE(resolved.isStale);
}

// In both cases a folder can still be reached at the old path, so resolve returns a result with
// isStale set instead of throwing as it does for a missing folder.
TEST(BookmarkData, AFolderRecreatedOrSwappedForALinkIsStale)
{
    TestSupport::FixtureTree tree;
    tree.directory("a").directory("b");
    const auto& fileSystem = Platform::systemFileSystem();
    const auto recreated = BookmarkData::capture(folder(tree, "a"), fileSystem);
    const auto linked = BookmarkData::capture(folder(tree, "b"), fileSystem);

    // The new folder exists before the old one goes, so it cannot reuse the old inode.
    std::filesystem::rename(tree.path("a"), tree.path("old-a"));
    tree.directory("a");
    std::filesystem::remove(tree.path("old-a"));
    // The link leads to the very folder that was captured, with the same inode. A check that
    // followed links would therefore find nothing changed.
    std::filesystem::rename(tree.path("b"), tree.path("real-b"));
    tree.link("b", tree.path("real-b"));

    EXPECT_TRUE(recreated.resolve(fileSystem).isStale);
    EXPECT_TRUE(linked.resolve(fileSystem).isStale);
}

TEST(BookmarkData, MissingFoldersAndDamagedBytesFailToResolve)
{
    TestSupport::FixtureTree tree;
    tree.directory("gone");
    const auto data = BookmarkData::capture(folder(tree, "gone"), Platform::systemFileSystem());
    std::filesystem::remove(tree.path("gone"));

    EXPECT_THROW(data.resolve(Platform::systemFileSystem()), BookmarkError);
    EXPECT_THROW(BookmarkData::capture(folder(tree, "never"), Platform::systemFileSystem()), BookmarkError);
    // In order: no text, an array instead of an object, a URL that is a relative-style path
    // without a scheme, a negative device number, and bytes that are not UTF-8.
    for (const std::string bytes : {"", "[]", "{\"url\":\"/relative\",\"device\":1,\"inode\":2}",
                                    "{\"url\":\"file:///x\",\"device\":-1,\"inode\":2}", "\xff\xfe"}) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(BookmarkData::decode(bytes), BookmarkError);
    }
}

TEST(Base64, RoundTripsAndRefusesMalformedText)
{
    // The explicit length is needed because the text starts with a NUL byte, where the plain
    // constructor would stop.
    const std::string bytes("\0\xff\x10 bookmark", 12);
    // Lengths 0 to 12 cover all three remainders modulo 3, so endings with no, one and two padding
    // signs are all met.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const auto prefix = bytes.substr(0, length);
        EXPECT_EQ(Platform::Base64::decode(Platform::Base64::encode(prefix)), prefix);
    }
    EXPECT_EQ(Platform::Base64::encode("Man"), "TWFu");
    EXPECT_EQ(Platform::Base64::encode("M"), "TQ==");
    // Wrong length, too much padding, a letter after padding, a space, a sign outside the
    // alphabet, and padding at the start.
    for (const char* text : {"TQ=", "T===", "TQ=a", "TW Fu", "TWF*", "=QQQ"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Platform::Base64::decode(text), std::nullopt);
    }
}

TEST(SandboxProbe, FlatpakIsToldByItsVariableOrItsInfoFile)
{
    const auto withVariable = [](std::optional<std::string> value) {
        return [value](const std::string& name) { return name == "FLATPAK_ID" ? value : std::nullopt; };
    };
    // The tests may themselves run inside Flatpak, so the expected answer without the variable is
    // read from the machine.
    const bool hasInfoFile = Platform::systemFileSystem().exists("/.flatpak-info");
    EXPECT_TRUE(Platform::SandboxProbe::flatpak(Platform::systemFileSystem(), withVariable("org.example.App")).isSandboxed());
    EXPECT_EQ(Platform::SandboxProbe::flatpak(Platform::systemFileSystem(), withVariable(std::nullopt)).isSandboxed(),
              hasInfoFile);
    EXPECT_TRUE(Platform::SandboxProbe::fixed(true).isSandboxed());
}
