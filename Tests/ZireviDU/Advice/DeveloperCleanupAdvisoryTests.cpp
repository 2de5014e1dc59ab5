/*
 * Checks which guidance is shown for a developer cleanup candidate and how its text is put
 * together. The kind follows from the category, and for simulator caches from the path as well.
 * The table runs each case through both the plain function and the copy class, so the two cannot
 * drift apart. The remaining tests look at how the texts are joined and how they are handed to a
 * translator.
 */
#include "ZireviDU/Core/Advice/DeveloperCleanupAdvisory.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::CleanupCategory;
using AdvisoryKind = DeveloperCleanupAdvisoryKind;

namespace {

TEST(DeveloperCleanupAdvisory, KindOfACandidate)
{
    // The prefix already includes one device folder, D1, so the cases only add what lies inside
    // it.
    const std::string devices = "/Users/u/Library/Developer/CoreSimulator/Devices/D1";
    struct Case {
        CleanupCategory category;
        std::string path;
        std::optional<AdvisoryKind> kind;
    };
    // For simulator caches the path is matched by whole folder names, with case, and with either
    // kind of slash. The caches folder itself, a trailing slash and anything below it count, but
    // "CachesOld" does not, nor does a second data/Library/Caches deeper inside "CachesBackup".
    // The Xcode categories ignore the path, so even an empty one gives a kind. Other categories
    // give none, even where the path looks like DerivedData.
    const Case cases[] = {
        {CleanupCategory::simulatorCaches, devices + "/data/Library/Caches", AdvisoryKind::simulatorDeviceCaches},
        {CleanupCategory::simulatorCaches, devices + "/data/Library/Caches/", AdvisoryKind::simulatorDeviceCaches},
        {CleanupCategory::simulatorCaches, devices + "/data/Library/Caches/A1", AdvisoryKind::simulatorDeviceCaches},
        {CleanupCategory::simulatorCaches, devices + "/data/Library/CachesOld", AdvisoryKind::simulatorCaches},
        {CleanupCategory::simulatorCaches, devices + "/data/Library/CachesBackup/data/Library/Caches",
         AdvisoryKind::simulatorCaches},
        {CleanupCategory::simulatorCaches, "/Users/u/Library/Developer/CoreSimulator/Caches/C1",
         AdvisoryKind::simulatorCaches},
        {CleanupCategory::simulatorCaches, "/users/u/library/developer/coresimulator/devices/d1/data/library/caches",
         AdvisoryKind::simulatorCaches},
        {CleanupCategory::simulatorCaches,
         "C:\\Users\\u\\Library\\Developer\\CoreSimulator\\Devices\\D1\\data\\Library\\Caches",
         AdvisoryKind::simulatorDeviceCaches},
        // The caches must lie below a device folder, after the devices folder.
        {CleanupCategory::simulatorCaches, "/Library/Developer/CoreSimulator/Devices/data/Library/Caches",
         AdvisoryKind::simulatorCaches},
        {CleanupCategory::simulatorCaches, "/x/data/Library/Caches/Library/Developer/CoreSimulator/Devices/D1",
         AdvisoryKind::simulatorCaches},
        {CleanupCategory::xcodeDerivedData, "/anywhere", AdvisoryKind::xcodeDerivedData},
        {CleanupCategory::xcodeDeviceSupport, "", AdvisoryKind::xcodeDeviceSupport},
        {CleanupCategory::userCaches, "/Users/u/Library/Developer/Xcode/DerivedData/App", std::nullopt},
        {CleanupCategory::customFolder, "/Users/u/Library/Developer/Xcode/DerivedData/App", std::nullopt},
        {CleanupCategory::developerToolCaches, devices + "/data/Library/Caches", std::nullopt},
    };
    const RedozuCopy english(AppLanguage::english);
    for (const Case& c : cases) {
        EXPECT_EQ(developerCleanupAdvisoryKind(c.category, c.path), c.kind) << c.path;
        const auto advisory = english.developerCleanupAdvisory(c.category, c.path);
        // A missing advisory is turned into an empty optional, so this also checks that categories
        // without a kind get no text at all.
        EXPECT_EQ(advisory ? std::optional(advisory->kind) : std::nullopt, c.kind) << c.path;
    }
}

TEST(DeveloperCleanupAdvisory, AccessibilitySummaryJoinsTheSixTexts)
{
    const auto advisory = RedozuCopy(AppLanguage::english).developerCleanupAdvisory(AdvisoryKind::xcodeDeviceSupport);
    // The texts are joined by single spaces with no punctuation added, so the title, which has no
    // full stop, runs straight into the first sentence.
    EXPECT_EQ(advisory.accessibilitySummary(),
              "Xcode DeviceSupport guidance DeviceSupport folders store version-specific files Xcode uses for "
              "physical-device debugging and symbols. Xcode can usually fetch or prepare support files again when a "
              "device requires them. Reconnecting a device for a removed iOS version may make the next debugging "
              "setup slower. Keep folders for devices and iOS versions you still debug. Move only confirmed old "
              "support folders to Trash.");
    EXPECT_EQ(advisory.id(), AdvisoryKind::xcodeDeviceSupport);
}

TEST(DeveloperCleanupAdvisory, EachTextIsTranslatedOnItsOwn)
{
    std::vector<std::string> requests;
    // This translator returns its input unchanged and only logs it, so the list holds the English
    // source texts in the order they were requested.
    const RedozuCopy german(AppLanguage::german, [&](AppLanguage, std::string_view text) {
        requests.emplace_back(text);
        return std::string(text);
    });
    german.developerCleanupAdvisory(AdvisoryKind::simulatorCaches);
    // Six requests mean that no two texts are merged into one. Stopping here on a mismatch also
    // keeps front() from being called on an empty list.
    ASSERT_EQ(requests.size(), 6U);
    // The title is requested first.
    EXPECT_EQ(requests.front(), "iOS Simulator cache guidance");
}

}  // namespace
