/*
 * Checks the small store that hands a launch destination to the dashboard through two preference
 * keys, one for the destination and one for the request id. A request writes both keys,
 * pendingRequest reads them without change, and consumePending reads and then removes them.
 * In-memory preferences keep the tests apart from each other.
 */
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"

#include "Platform/Preferences/InMemoryPreferences.h"

#include <gtest/gtest.h>

#include <regex>

namespace ZireviDU {
namespace {

using Store = RedozuDashboardLaunchRequestStore;
using D = RedozuDashboardLaunchDestination;

TEST(RedozuDashboardLaunchRequestStore, RequestIDIsShortestSecondsThenAnUpperCaseUUID)
{
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    // "1700000000.0-" has 13 characters, so the UUID starts at index 13. The quarter second is
    // exact in binary and prints as ".25", which makes that prefix one longer.
    const std::string whole = Store::makeRequestID(Platform::Date::fromUnixSeconds(1700000000));
    const std::string fraction = Store::makeRequestID(Platform::Date::fromUnixSeconds(1700000000.25));
    EXPECT_EQ(whole.substr(0, 13), "1700000000.0-");
    EXPECT_EQ(fraction.substr(0, 14), "1700000000.25-");
    EXPECT_TRUE(std::regex_match(whole.substr(13), uuid)) << whole;
    // Both calls get the same second, so just the UUID part can keep the ids apart.
    EXPECT_NE(Store::makeRequestID(Platform::Date::fromUnixSeconds(1)),
              Store::makeRequestID(Platform::Date::fromUnixSeconds(1)));
}

TEST(RedozuDashboardLaunchRequestStore, OnlyAKnownDestinationWithAnIDCountsAndEveryCheckRemovesBothKeys)
{
    struct Case {
        std::optional<std::string> destination;
        std::optional<std::string> id;
        std::optional<D> expected;
    };
    const Case cases[] = {
        {"systemReview", "1.0-A", D::systemReview},
        {"Dashboard", "1.0-A", std::nullopt},  // case matters
        {"settings", "1.0-A", std::nullopt},
        {"dashboard", std::nullopt, std::nullopt},
        {"dashboard", "", std::nullopt},
        {std::nullopt, "1.0-A", std::nullopt},
    };
    for (const Case& c : cases) {
        Platform::InMemoryPreferences defaults;
        // A missing value leaves its key unset, which keeps the absent id apart from the empty one
        // in the table; both are refused.
        if (c.destination) {
            defaults.setString(Store::destinationDefaultsKey, *c.destination);
        }
        if (c.id) {
            defaults.setString(Store::requestIDDefaultsKey, *c.id);
        }
        EXPECT_EQ(Store::consumePending(defaults), c.expected) << c.destination.value_or("-");
        // Both keys must be gone after a refused request too, or a bad entry would be met again at
        // the next check.
        EXPECT_FALSE(defaults.contains(Store::destinationDefaultsKey));
        EXPECT_FALSE(defaults.contains(Store::requestIDDefaultsKey));
    }
}

TEST(RedozuDashboardLaunchRequestStore, TheLatestRequestWinsAndReadingDoesNotConsume)
{
    Platform::InMemoryPreferences defaults;
    Store::request(D::cleanupReview, defaults, std::string("first"));
    EXPECT_EQ(Store::request(D::memoryReview, defaults, std::string("second")), "second");
    const auto pending = Store::pendingRequest(defaults);
    EXPECT_EQ(pending, (RedozuDashboardLaunchRequest{D::memoryReview, "second"}));
    EXPECT_EQ(Store::pendingRequest(defaults), pending);
    EXPECT_EQ(dashboardSection(pending->destination), MacDashboardSection::memoryAnalysis);

    // The empty id is stored as given and replaces "second", so the store then holds a known
    // destination that still does not count as a request.
    Store::request(D::dashboard, defaults, std::string(""));
    EXPECT_EQ(defaults.string(Store::requestIDDefaultsKey), "");
    EXPECT_FALSE(Store::consumePending(defaults));
}

}  // namespace
}  // namespace ZireviDU
