/*
 * Checks how a scan location is tidied when it is made and how it travels through JSON. The
 * factory normalises the root path, the name and the age, while decoding keeps the stored values
 * exactly as they are. Code that reads a stored location therefore cannot count on the factory's
 * guarantees.
 */
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CleanerCore;
using Platform::FileURL;
using TestSupport::throughJsonText;

namespace {

ScanLocation location(const std::string& root, std::optional<std::string> name = std::nullopt, double age = 86400,
                      std::optional<AppCacheContext> context = std::nullopt)
{
    return ScanLocation::make(FileURL::fileURLWithPath(root, true), CleanupCategory::userCaches, name,
                              ScanDepth::immediateChildren, true, CleanupSafety::safe, age, false, false, context);
}

}  // namespace

TEST(ScanLocationTests, NormalisesRootNameAndAge)
{
    EXPECT_EQ(location("/h/Library/./Caches/x/.."), location("/h/Library/Caches/"));
    EXPECT_EQ(location("/h/Library/Caches/x/..").rootURL.path(), "/h/Library/Caches");
    EXPECT_EQ(location("/h/Library/Caches").displayName, "Caches");
    // An empty name that was given is kept. Only an absent name falls back to the last path
    // component.
    EXPECT_EQ(location("/h/Library/Caches", "").displayName, "");
    struct Case {
        double given;
        double stored;
    };
    // NaN needs its own row because it compares false with everything, so a bare "less than zero"
    // test would let it through. Positive infinity is kept.
    const Case ages[] = {{-1, 0}, {86400, 86400}, {0, 0}, {std::nan(""), 0},
                         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
                         {-std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : ages)
        EXPECT_EQ(location("/r", std::nullopt, c.given).minimumModificationAge, c.stored) << c.given;
}

TEST(ScanLocationTests, JsonRoundTrips)
{
    const auto plain = location("/h/.cache", "~/.cache");
    const nlohmann::json json = plain;
    // An absent context leaves its key out altogether and is not written as null.
    EXPECT_FALSE(json.contains("appCacheContext"));
    EXPECT_EQ(json["rootURL"], "file:///h/.cache/");
    EXPECT_EQ(json["depth"], "immediateChildren");
    EXPECT_EQ(throughJsonText(plain), plain);

    const auto container = ScanLocation::make(
        FileURL::fileURLWithPath("/h/Library/Containers/alpha.beta.gamma/Data/Library/Caches"),
        CleanupCategory::appContainerCaches, "App Container Cache", ScanDepth::directoryItself, false,
        CleanupSafety::caution, 0, true, true, AppCacheContext::seed(AppCacheContainerKind::appContainer, "alpha.beta.gamma"));
    EXPECT_EQ(throughJsonText(container), container);
}

TEST(ScanLocationTests, DecodingRequiresEveryFieldButTheContext)
{
    const nlohmann::json good = location("/r");
    for (const auto& item : good.items()) {
        auto broken = good;
        // The sample has no context, so each key it holds is required and removing any one must
        // throw.
        broken.erase(item.key());
        EXPECT_THROW(broken.get<ScanLocation>(), Platform::Json::DecodingError) << item.key();
    }
    auto badDepth = good;
    // Enumeration texts are case-sensitive: only "directoryItself" would decode.
    badDepth["depth"] = "DirectoryItself";
    EXPECT_THROW(badDepth.get<ScanLocation>(), Platform::Json::DecodingError);
    auto badAge = good;
    badAge["minimumModificationAge"] = "1 day";
    EXPECT_THROW(badAge.get<ScanLocation>(), Platform::Json::DecodingError);
    auto unnormalised = good;
    // The factory would turn -5 into 0 and shorten this path to "/r"; decoding does neither.
    unnormalised["minimumModificationAge"] = -5;
    unnormalised["rootURL"] = "file:///r/./x/..";
    const auto stored = unnormalised.get<ScanLocation>();
    EXPECT_EQ(stored.minimumModificationAge, -5);
    EXPECT_EQ(stored.rootURL.path(), "/r/./x/..");
}
