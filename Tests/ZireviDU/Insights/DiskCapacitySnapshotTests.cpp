/*
 * Checks how a volume's total and free bytes are worked out from optional figures, and how the
 * same type measures a volume through a file system interface. The first test feeds figures in
 * directly; the second uses a real fixture directory and then a file system told to fail.
 */
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include <gtest/gtest.h>

#include <cerrno>

using ZireviDU::DiskCapacitySnapshot;

namespace {

constexpr std::int64_t gigabyte = 1'000'000'000;

}  // namespace

TEST(DiskCapacitySnapshot, VolumeFiguresGiveTotalAndFree)
{
    struct Case {
        const char* title;
        std::optional<std::int64_t> total, important, available;
        std::optional<DiskCapacitySnapshot> expected;
    };
    // The important-use figure wins whenever it is present, even at 0, and free space is held
    // within 0 and the total. A total of -5 counts as 0, so 10 free bytes become 0 too. Without a
    // total, or without either free figure, there is no snapshot.
    const Case cases[] = {
        {"important use wins", 500 * gigabyte, 40 * gigabyte, 50 * gigabyte,
         DiskCapacitySnapshot{500 * gigabyte, 40 * gigabyte}},
        {"important use of 0 still wins", 500, 0, 50, DiskCapacitySnapshot{500, 0}},
        {"plain available without important use", 500, std::nullopt, 50, DiskCapacitySnapshot{500, 50}},
        {"free above the total", 500, 600, std::nullopt, DiskCapacitySnapshot{500, 500}},
        {"negative figures", -5, 10, std::nullopt, DiskCapacitySnapshot{0, 0}},
        {"negative free", 500, -3, std::nullopt, DiskCapacitySnapshot{500, 0}},
        {"no available figure", 500, std::nullopt, std::nullopt, std::nullopt},
        {"no total", std::nullopt, 40, 50, std::nullopt},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(DiskCapacitySnapshot::fromVolumeResources(testCase.total, testCase.important, testCase.available),
                  testCase.expected)
            << testCase.title;
}

TEST(DiskCapacitySnapshot, ReadsTheRealVolumeOrGivesNothing)
{
    TestSupport::FixtureTree tree;
    tree.directory("home");
    // The trailing /./ leaves the path unnormalised, and it must still lead to the fixture's
    // volume.
    const auto measured = DiskCapacitySnapshot::current(Platform::systemFileSystem(), tree.path("home") + "/./");
    EXPECT_GT(measured.totalBytes, 0);
    EXPECT_GE(measured.freeBytes, 0);
    EXPECT_LE(measured.freeBytes, measured.totalBytes);

    Platform::FaultInjectingFileSystem unreadable;
    // A failed volume query yields the default snapshot, not an error for the caller to handle.
    unreadable.fail(Platform::FileOperation::volume, tree.path("home"), EIO);
    EXPECT_EQ(DiskCapacitySnapshot::current(unreadable, tree.path("home")), DiskCapacitySnapshot{});
}
