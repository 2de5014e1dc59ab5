/*
 * Checks that a progress record clamps what is passed to make, rounds its percentages and keeps
 * decoded JSON as read, and that the fixed skip texts match character for character. The helper
 * below fills a record with small distinct counts, so a test can vary just the value it is about.
 */
#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace CleanerCore;
using Platform::FileURL;
using TestSupport::throughJsonText;

namespace {

StorageScanProgress progress(double fraction, std::optional<std::int64_t> totalInLocation = std::nullopt,
                             std::int64_t completedItems = 0,
                             std::optional<FileURL> url = FileURL::fileURLWithPath("/r/a"))
{
    return StorageScanProgress::make(url, 1, 3, completedItems, 2, totalInLocation, 4, 5, fraction);
}

}  // namespace

TEST(StorageScanProgressTests, ClampsOnTheWayIn)
{
    EXPECT_EQ(progress(0.5, std::nullopt, -5).completedItems, 0);
    // A total that is given but negative becomes zero and stays present, while an absent total
    // stays absent. Clamping must not turn one case into the other.
    EXPECT_EQ(progress(0.5, -1).totalItemsInCurrentLocation, 0);
    EXPECT_EQ(progress(0.5, 7).totalItemsInCurrentLocation, 7);
    EXPECT_FALSE(progress(0.5).totalItemsInCurrentLocation);
    const auto negative = StorageScanProgress::make(std::nullopt, -1, -2, -3, -4, -5, -6, -7, -8);
    EXPECT_EQ(negative, StorageScanProgress::make(std::nullopt, 0, 0, 0, 0, 0, 0, 0, 0));
    // "/r/./b/../a" and "/r/a" name the same place once the dots are resolved, so the two records
    // must compare equal.
    EXPECT_EQ(progress(0.5, std::nullopt, 0, FileURL::fileURLWithPath("/r/./b/../a")), progress(0.5));
}

TEST(StorageScanProgressTests, FractionAndPercentage)
{
    struct Case {
        double given;
        double stored;
        int percentage;
    };
    // Percentages round to the nearest whole: 0.004 is 0.4 percent and gives 0, 0.005 is 0.5 and
    // gives 1, 0.999 already gives 100. NaN compares false with both bounds, so a plain range
    // check would let it through; it has to end as 0.
    const Case cases[] = {{1.7, 1, 100}, {-0.2, 0, 0}, {std::nan(""), 0, 0}, {0.004, 0.004, 0},
                          {0.005, 0.005, 1}, {0.5, 0.5, 50}, {0.999, 0.999, 100}, {1, 1, 100}};
    for (const auto& c : cases) {
        const auto value = progress(c.given);
        EXPECT_EQ(value.fractionCompleted, c.stored) << c.given;
        EXPECT_EQ(value.percentage(), c.percentage) << c.given;
        // Without a finer fraction the finer one is the step; given one, it is kept in range alike.
        EXPECT_EQ(value.finerFractionCompleted, c.stored) << c.given;
        const auto finer = StorageScanProgress::make(std::nullopt, 0, 3, 0, 0, std::nullopt, 0, 0, 0, c.given);
        EXPECT_EQ(finer.fractionCompleted, 0) << c.given;
        EXPECT_EQ(finer.finerFractionCompleted, c.stored) << c.given;
        EXPECT_EQ(finer.finerPercentage(), c.percentage) << c.given;
    }
    EXPECT_EQ(StorageScanProgress::empty().percentage(), 0);
}

TEST(StorageScanProgressTests, JsonRoundTripsAndStoresAsRead)
{
    for (const auto& value : {progress(0.25, 9), StorageScanProgress::empty()})
        EXPECT_EQ(throughJsonText(value), value);
    const nlohmann::json empty = StorageScanProgress::empty();
    // Absent optionals are left out as keys instead of being written as null. A newly stored field
    // changes the count of seven.
    EXPECT_FALSE(empty.contains("currentURL"));
    EXPECT_FALSE(empty.contains("totalItemsInCurrentLocation"));
    EXPECT_EQ(empty.size(), 7u);

    nlohmann::json outOfRange = progress(0.5);
    outOfRange["fractionCompleted"] = 3.5;
    outOfRange["completedItems"] = -2;
    // Decoding does not clamp: 3.5 and -2 come back as they were stored. percentage() does its own
    // limiting, giving 100 rather than 350.
    const auto decoded = outOfRange.get<StorageScanProgress>();
    EXPECT_EQ(decoded.fractionCompleted, 3.5);
    EXPECT_EQ(decoded.completedItems, -2);
    EXPECT_EQ(decoded.percentage(), 100);
    // A missing count is an error, unlike the two optional keys above, which may be absent.
    outOfRange.erase("skippedItems");
    EXPECT_THROW(outOfRange.get<StorageScanProgress>(), Platform::Json::DecodingError);
}

TEST(StorageScannerSkipReasonTests, FixedTextsMatchExactly)
{
    namespace Reason = StorageScannerSkipReason;
    const std::string_view expected[] = {
        "Folder does not exist",
        "Scan root itself is not a cleanup candidate",
        "Symbolic links are skipped for safety",
        "Protected user data path",
        "Contains protected user data",
        "Recently modified",
        "Empty item",
        "Folder inventory limit exceeded",
        "Duplicate hash budget exceeded",
        "Could not enumerate folder",
        "Could not enumerate package",
    };
    // The four-iterator form of std::equal also compares lengths, so an added or dropped text
    // fails here, as does a changed order.
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), Reason::all.begin(), Reason::all.end()));
    EXPECT_EQ(Reason::symbolicLink, "Symbolic links are skipped for safety");
    EXPECT_EQ(Reason::couldNotEnumeratePackage, "Could not enumerate package");
    const auto isFixed = [](std::string_view text) {
        return std::find(Reason::all.begin(), Reason::all.end(), text) != Reason::all.end();
    };
    EXPECT_TRUE(isFixed("Empty item"));
    EXPECT_FALSE(isFixed("Empty item."));
    EXPECT_FALSE(isFixed("empty item"));
}
