/*
 * Checks when the next cleanup review is due, how the user's choices are stored, and how the
 * reminder is worded. status() is a calculation on a cadence, a last review time and a given
 * "now", so its results can be compared exactly. The store tests write raw preferences first and
 * then read them through a store, so that bad or missing values are seen to fall back. One test
 * feeds what the store read straight into status(), which ties the two halves together.
 */
#include "ZireviDU/Core/Advice/CleanupReviewCadence.h"
#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "Platform/Preferences/InMemoryPreferences.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZireviDU;
using Kind = CleanupReviewCadenceStatus::Kind;
using Platform::Date;

namespace {

// A fixed moment takes the place of the clock, so expected dates can be written as offsets from
// it.
const Date now = Date::fromUnixSeconds(1700000000);
constexpr double week = 604800;

TEST(CleanupReviewCadence, StatusAcrossTheCadenceBoundaries)
{
    struct Case {
        CleanupReviewCadence cadence;
        // No value means there has been no review yet, and a negative number puts the review after
        // now.
        std::optional<double> secondsBeforeNow;  // of the last review
        CleanupReviewCadenceStatus expected;
    };
    // The next review falls one full period after the last: 604800 seconds for weekly, 2592000 (30
    // days) for monthly. Reaching that moment exactly already counts as due. Once it has passed,
    // the date stays at the missed moment and the day count stays 0, so a review 3600 seconds late
    // gives now minus 3600. Days left are rounded up: 172800.5 seconds is just over two days and
    // gives 3, and one second gives 1.
    const Case cases[] = {
        {CleanupReviewCadence::off, 10, {Kind::disabled, std::nullopt, std::nullopt}},
        {CleanupReviewCadence::off, std::nullopt, {Kind::disabled, std::nullopt, std::nullopt}},
        {CleanupReviewCadence::weekly, std::nullopt, {Kind::notStarted, std::nullopt, std::nullopt}},
        {CleanupReviewCadence::monthly, std::nullopt, {Kind::notStarted, std::nullopt, std::nullopt}},
        {CleanupReviewCadence::weekly, week, {Kind::due, now, 0}},
        {CleanupReviewCadence::weekly, week + 3600, {Kind::due, now.addingSeconds(-3600), 0}},
        {CleanupReviewCadence::weekly, week - 1, {Kind::upcoming, now.addingSeconds(1), 1}},
        {CleanupReviewCadence::weekly, 1, {Kind::upcoming, now.addingSeconds(week - 1), 7}},
        {CleanupReviewCadence::weekly, week - 86400.5 - 86400, {Kind::upcoming, now.addingSeconds(2 * 86400 + 0.5), 3}},
        {CleanupReviewCadence::weekly, week - 86400.5, {Kind::upcoming, now.addingSeconds(86400.5), 2}},
        // A last review in the future counts from that moment.
        {CleanupReviewCadence::weekly, -86400, {Kind::upcoming, now.addingSeconds(week + 86400), 8}},
        {CleanupReviewCadence::monthly, 0, {Kind::upcoming, now.addingSeconds(2592000), 30}},
        {CleanupReviewCadence::monthly, 2592000, {Kind::due, now, 0}},
    };
    for (const Case& c : cases) {
        const auto last = c.secondsBeforeNow ? std::optional(now.addingSeconds(-*c.secondsBeforeNow)) : std::nullopt;
        // Dates are compared without a tolerance. That works because the offsets are whole or half
        // seconds, which a double holds exactly at this size.
        EXPECT_EQ(status(c.cadence, last, now), c.expected)
            << CleanerCore::rawValue(c.cadence) << " " << c.secondsBeforeNow.value_or(-1);
    }
}

TEST(CleanupReviewCadence, AbsurdLastReviewTimesNeitherCrashNorOverflow)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values that are not finite are treated as if no review had taken place, since no next date
    // can be worked out from them.
    for (double seconds : {nan, infinity, -infinity}) {
        EXPECT_EQ(status(CleanupReviewCadence::weekly, Date{seconds}, now).kind, Kind::notStarted) << seconds;
    }
    // This value is finite, so it is accepted as a review. The days left are far beyond the 64-bit
    // range, and converting such a double to an integer is undefined in C++, so the count must
    // stop at the largest value.
    const auto farFuture = status(CleanupReviewCadence::weekly, Date::fromUnixSeconds(1e300), now);
    EXPECT_EQ(farFuture.kind, Kind::upcoming);
    EXPECT_EQ(farFuture.daysUntilNextReview, std::numeric_limits<std::int64_t>::max());
    const auto farPast = status(CleanupReviewCadence::monthly, Date::fromUnixSeconds(-1e300), now);
    // At this size adding 30 days is lost in rounding, but the result is still long before now, so
    // the review is due.
    EXPECT_EQ(farPast.kind, Kind::due);
    EXPECT_EQ(farPast.daysUntilNextReview, 0);
}

TEST(CleanupReviewPreferencesStore, LoadsStoredValuesAndFallsBack)
{
    using Store = CleanupReviewPreferencesStore;
    struct Case {
        std::optional<std::string> cadence;
        std::optional<std::string> profile;
        CleanupReviewCadence expectedCadence;
        CleanupReviewProfileID expectedProfile;
    };
    // Names must match exactly, including case. The "OFF" row proves it for the cadence, as a
    // looser match would give off; "Weekly" could not, because the fallback is weekly as well.
    // Each value falls back on its own, so a bad cadence does not disturb a valid profile.
    const Case cases[] = {
        {std::nullopt, std::nullopt, CleanupReviewCadence::weekly, CleanupReviewProfileID::balanced},
        {"off", "downloads", CleanupReviewCadence::off, CleanupReviewProfileID::downloads},
        {"monthly", "developerCaches", CleanupReviewCadence::monthly, CleanupReviewProfileID::developerCaches},
        {"Weekly", "Downloads", CleanupReviewCadence::weekly, CleanupReviewProfileID::balanced},
        {"OFF", "balanced", CleanupReviewCadence::weekly, CleanupReviewProfileID::balanced},
        {"yearly", "", CleanupReviewCadence::weekly, CleanupReviewProfileID::balanced},
    };
    for (const Case& c : cases) {
        // A new set of preferences for each case keeps one row's keys from reaching the next.
        Platform::InMemoryPreferences defaults;
        // A missing value leaves the key unwritten, which is a different input from the empty
        // profile name in the last row.
        if (c.cadence) {
            defaults.setString(Store::cadenceDefaultsKey, *c.cadence);
        }
        if (c.profile) {
            defaults.setString(Store::selectedProfileIDDefaultsKey, *c.profile);
        }
        const Store store(defaults);
        EXPECT_EQ(store.cadence(), c.expectedCadence) << c.cadence.value_or("-");
        EXPECT_EQ(store.selectedProfileID(), c.expectedProfile) << c.profile.value_or("-");
        EXPECT_EQ(store.selectedProfile().id, c.expectedProfile);
        EXPECT_EQ(store.lastReviewedAt(), std::nullopt);
    }

    // A value of another type reads as absent.
    Platform::InMemoryPreferences defaults;
    defaults.setDouble(Store::cadenceDefaultsKey, 1);
    // Digits stored as text are not parsed into a time. Only a stored number counts as a last
    // review.
    defaults.setString(Store::lastReviewedAtDefaultsKey, "1700000000");
    const Store store(defaults);
    EXPECT_EQ(store.cadence(), CleanupReviewCadence::weekly);
    EXPECT_EQ(store.lastReviewedAt(), std::nullopt);
}

TEST(CleanupReviewPreferencesStore, StoredLastReviewTimes)
{
    using Store = CleanupReviewPreferencesStore;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double stored;
        std::optional<Date> expected;
    };
    // Only finite times above zero count as a review. There is no upper limit, so 1e300 is kept,
    // and status() has to cope with it.
    const Case cases[] = {
        {-5, std::nullopt},
        {0, std::nullopt},
        {nan, std::nullopt},
        {infinity, std::nullopt},
        {-infinity, std::nullopt},
        {1.0, Date::fromUnixSeconds(1)},
        {1e300, Date::fromUnixSeconds(1e300)},
    };
    for (const Case& c : cases) {
        Platform::InMemoryPreferences defaults;
        defaults.setDouble(Store::lastReviewedAtDefaultsKey, c.stored);
        const Store store(defaults);
        EXPECT_EQ(store.lastReviewedAt(), c.expected) << c.stored;
        // Whatever was stored, a status can be computed from it.
        const auto reviewStatus = status(store.cadence(), store.lastReviewedAt(), now);
        // No cadence was stored, so the weekly default applies. The 1e9 limit just separates the
        // two accepted rows: 1 second after the epoch is long overdue, while 1e300 lies in the
        // future.
        EXPECT_EQ(reviewStatus.kind, c.expected ? (c.stored > 1e9 ? Kind::upcoming : Kind::due) : Kind::notStarted);
    }
}

TEST(CleanupReviewPreferencesStore, OperationsPublishThenWrite)
{
    using Store = CleanupReviewPreferencesStore;
    Platform::InMemoryPreferences defaults;
    Store store(defaults);
    std::vector<bool> keyPresentWhenPublished;
    // The observer notes whether the cadence key is already stored at the moment it is told of a
    // change. It holds references to the preferences and the list, so both must outlive the calls
    // below.
    store.addObserver([&] { keyPresentWhenPublished.push_back(defaults.contains(Store::cadenceDefaultsKey)); });

    store.setCadence(CleanupReviewCadence::monthly);
    store.selectProfile(CleanupReviewProfileID::developerCaches);
    store.markReviewed(Date::fromUnixSeconds(1700000000.5));

    // Three entries mean one notice per operation. The first is false because setCadence() tells
    // observers before it writes. The other two are true because that earlier write is done by
    // then, so they say nothing about the order within their own operations.
    EXPECT_EQ(keyPresentWhenPublished, (std::vector{false, true, true}));
    EXPECT_EQ(defaults.string(Store::cadenceDefaultsKey), "monthly");
    EXPECT_EQ(defaults.string(Store::selectedProfileIDDefaultsKey), "developerCaches");
    EXPECT_EQ(defaults.doubleValue(Store::lastReviewedAtDefaultsKey), 1700000000.5);

    // A second store over the same preferences shows that the values were written and did not
    // merely stay in the first store. The half second survives too.
    const Store reloaded(defaults);
    EXPECT_EQ(reloaded.cadence(), CleanupReviewCadence::monthly);
    EXPECT_EQ(reloaded.selectedProfileID(), CleanupReviewProfileID::developerCaches);
    EXPECT_EQ(reloaded.lastReviewedAt(), Date::fromUnixSeconds(1700000000.5));
}

TEST(CleanupReviewCadence, StatusSentenceCountsDays)
{
    const RedozuCopy english(AppLanguage::english);
    const RedozuCopy korean(AppLanguage::korean);
    // Only the day count varies, because the sentence is what is being tested.
    const auto upcoming = [](std::optional<std::int64_t> days) {
        return CleanupReviewCadenceStatus{Kind::upcoming, now, days};
    };
    EXPECT_EQ(english.cleanupReviewCadenceStatus(upcoming(1)), "Next safety review reminder in 1 day.");
    EXPECT_EQ(english.cleanupReviewCadenceStatus(upcoming(7)), "Next safety review reminder in 7 days.");
    EXPECT_EQ(english.cleanupReviewCadenceStatus(upcoming(0)), "Next safety review reminder in 0 days.");
    // An upcoming status without a count is worded as 1 day, while a count of 0 is printed as it
    // is and takes the plural.
    EXPECT_EQ(english.cleanupReviewCadenceStatus(upcoming(std::nullopt)), "Next safety review reminder in 1 day.");
    EXPECT_EQ(korean.cleanupReviewCadenceStatus(upcoming(1)), "1일 후 다음 안전 검토를 알려드립니다.");
    // The Korean sentence has the same form for 1 and 7, so it needs no separate singular.
    EXPECT_EQ(korean.cleanupReviewCadenceStatus(upcoming(7)), "7일 후 다음 안전 검토를 알려드립니다.");
}

}  // namespace
