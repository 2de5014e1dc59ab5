/*
 * Feeds settings that parse but mean nothing to the code that reads them, and checks that the
 * default comes back and the file is kept aside once. Each table row pairs a line that works with
 * one that does not, and names a reader that builds the class using the key. readSettings() writes
 * the lines to a real file, opens it through QSettingsPreferences and returns the text read
 * together with the problems reported. The tests compare those with the row and with the copies
 * found in the same tree, so a run and its checks must share one tree.
 */
#include "../../ZireviDU/MenuBarStatus/MenuBarStatusFixtures.h"

#include "KeptSettingsCopies.h"
#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Support/FixtureTree.h"

#include <QFuture>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace ZireviDU;

namespace {

// What each reader made of the stored settings, as text to compare.
using Reader = std::function<std::string(Platform::Preferences&)>;

// A new state is built for each call, so `part` sees values taken from these preferences and
// nothing left from an earlier read. The language list is fixed to "en" instead of coming from the
// machine.
std::string dashboardRead(Platform::Preferences& preferences,
                          const std::function<std::string(const DashboardRootState&)>& part)
{
    const DashboardRootState state(preferences, {"en"});
    return part(state);
}

std::string reviewRead(Platform::Preferences& preferences,
                       const std::function<std::string(const CleanupReviewPreferencesStore&)>& part)
{
    const CleanupReviewPreferencesStore store(preferences);
    return part(store);
}

// One moment is expected in this file, so any other date becomes a fixed text that cannot equal an
// expected value. Comparing with == is exact here because 700000000 is a whole number that a
// double holds without rounding.
std::string dateText(const std::optional<Platform::Date>& date)
{
    if (!date)
        return "none";
    return date->unixSeconds() == 700000000 ? "700000000" : "another time";
}

std::string lastReminderDelivery(Platform::Preferences& preferences)
{
    // Polling and the check of the stored authorization are off, and snapshot, clock and language
    // are fixed, so the answer rests on the stored date. The clock stands at 800000000, which puts
    // the good value 700000000 in the past.
    RedozuMenuBarStatusModel::Configuration configuration;
    configuration.startsPolling = false;
    configuration.validatesPersistedAuthorizationOnInit = false;
    configuration.snapshotProvider = [] { return QtFuture::makeReadyFuture(MenuBarStatusFixtures::sample(1000, 500)); };
    configuration.now = [] { return Platform::Date{800000000}; };
    configuration.languageProvider = [] { return AppLanguage::english; };
    const RedozuMenuBarStatusModel model(MenuBarStatusFixtures::sample(1000, 500), preferences, std::move(configuration));
    return dateText(model.lastReminderDeliveredAt());
}

std::string pendingLaunch(Platform::Preferences& preferences)
{
    // The request is made of two settings, and the text joins both, as in "memoryReview r1". If
    // either half is unusable the whole request is expected to be "none".
    const auto request = RedozuDashboardLaunchRequestStore::pendingRequest(preferences);
    return request ? std::string(CleanerCore::rawValue(request->destination)) + " " + request->requestID : "none";
}

std::string fileText(const std::string& path)
{
    // Opened as binary so that no line ending is translated before the byte comparison. A file
    // that cannot be opened reads as an empty string, which then differs from the expected text.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One row of the table. `key` is the name the reported problem must carry; the good and bad lines
// may hold two settings where the reader needs both, with just one of them spoiled.
struct Case {
    const char* key;
    const char* goodLines;  // the setting as the program writes it
    const char* badLines;   // the right kind of value, but none the program knows
    Reader read;
    const char* readFromGood;
    const char* readFromBad;  // the default, as before
};

struct Run {
    std::string read;
    std::vector<SettingsFileProblem> problems;
};

// Opens `lines` as the settings file, reads it twice through `read` and keeps the problems met.
Run readSettings(TestSupport::FixtureTree& tree, const std::string& lines, const Reader& read)
{
    // The lines have to be on disk before the preferences open the file.
    tree.fileWithContents("Redozu.conf", lines);
    QSettingsPreferences preferences(QString::fromStdString(tree.path("Redozu.conf")));
    Run run;
    // Set before the first read, otherwise a problem met by that read would not be collected.
    preferences.setProblemHandler([&run](const SettingsFileProblem& problem) { run.problems.push_back(problem); });
    run.read = read(preferences);
    // The second read must give the same text. Its problems land in the same vector, so a repeated
    // report would show up as a count of two in the caller.
    EXPECT_EQ(read(preferences), run.read);
    return run;
}

}  // namespace

// A stored value of the right type that no reader knows (a word it does not take, a number out of
// its range) still gives the default, but first the file is copied aside byte for byte and one
// problem names the copy, as for a value of the wrong type, however often it is read. Values the
// program writes report nothing.
TEST(UnusableSettingValue, EachReaderKeepsTheFileAsideOnceAndFallsBackToItsDefault)
{
    // These lambdas give classes with different interfaces the one shape of Reader, so that a
    // single loop can run every row.
    const auto textScale = [](auto& p) {
        return dashboardRead(p, [](auto& s) { return std::string(rawValue(s.textScale())); });
    };
    const auto appearance = [](auto& p) {
        return dashboardRead(p, [](auto& s) { return std::string(rawValue(s.appearanceMode())); });
    };
    const auto scanMode = [](auto& p) {
        return dashboardRead(p, [](auto& s) { return std::string(CleanerCore::rawValue(s.scanMode())); });
    };
    const auto language = [](auto& p) { return std::string(rawValue(persistedAppLanguage(p, {"en"}))); };
    const auto cadence = [](auto& p) { return reviewRead(p, [](auto& s) { return std::string(id(s.cadence())); }); };
    const auto profile = [](auto& p) {
        return reviewRead(p, [](auto& s) { return std::string(CleanerCore::rawValue(s.selectedProfileID())); });
    };
    const auto lastReview = [](auto& p) { return reviewRead(p, [](auto& s) { return dateText(s.lastReviewedAt()); }); };

    // Each good value differs from the default in its row, so a reader that ignored the file could
    // not pass. The bad ones cover an unknown word, a known word in the wrong case ("Direct"), a
    // negative time, nan and an empty identifier. The last two rows share their good lines and
    // spoil one half of the launch request each, which shows that the problem names the half at
    // fault.
    const Case cases[] = {
        {"redozu.textScale", "redozu.textScale=extraLarge", "redozu.textScale=huge", textScale, "extraLarge", "large"},
        {"redozu.appearanceMode", "redozu.appearanceMode=dark", "redozu.appearanceMode=sepia", appearance, "dark",
         "system"},
        {"redozu.macScanMode", "redozu.macScanMode=direct", "redozu.macScanMode=Direct", scanMode, "direct", "standard"},
        {"redozu.language", "redozu.language=ko", "redozu.language=tlh", language, "ko", "en"},
        {"redozu.cleanupReviewLoop.cadence", "redozu.cleanupReviewLoop.cadence=monthly",
         "redozu.cleanupReviewLoop.cadence=daily", cadence, "monthly", "weekly"},
        {"redozu.cleanupReviewLoop.selectedProfileID", "redozu.cleanupReviewLoop.selectedProfileID=downloads",
         "redozu.cleanupReviewLoop.selectedProfileID=everything", profile, "downloads", "balanced"},
        {"redozu.cleanupReviewLoop.lastReviewedAt", "redozu.cleanupReviewLoop.lastReviewedAt=700000000",
         "redozu.cleanupReviewLoop.lastReviewedAt=-86400", lastReview, "700000000", "none"},
        {"redozu.menuBarReminderLastDeliveredAt", "redozu.menuBarReminderLastDeliveredAt=700000000",
         "redozu.menuBarReminderLastDeliveredAt=nan", lastReminderDelivery, "700000000", "none"},
        {"redozu.dashboardLaunch.destination",
         "redozu.dashboardLaunch.destination=memoryReview\nredozu.dashboardLaunch.requestID=r1",
         "redozu.dashboardLaunch.destination=trash\nredozu.dashboardLaunch.requestID=r1", pendingLaunch,
         "memoryReview r1", "none"},
        {"redozu.dashboardLaunch.requestID",
         "redozu.dashboardLaunch.destination=memoryReview\nredozu.dashboardLaunch.requestID=r1",
         "redozu.dashboardLaunch.destination=memoryReview\nredozu.dashboardLaunch.requestID=", pendingLaunch,
         "memoryReview r1", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLines);
        {
            // The good run has a tree of its own that is gone before the bad run starts, so copies
            // from one cannot be counted in the other.
            TestSupport::FixtureTree tree;
            // QSettings keeps keys without a group under [General] in its INI format, so the
            // dotted names are found there as whole keys.
            const auto good = readSettings(tree, std::string("[General]\n") + c.goodLines + "\n", c.read);
            EXPECT_EQ(good.read, c.readFromGood);
            EXPECT_TRUE(good.problems.empty());
            EXPECT_TRUE(keptCopies(tree).empty());
        }
        TestSupport::FixtureTree tree;
        const std::string original = std::string("[General]\n") + c.badLines + "\n";
        const auto bad = readSettings(tree, original, c.read);
        EXPECT_EQ(bad.read, c.readFromBad);
        // Fatal on failure, because the lines below index the first problem.
        ASSERT_EQ(bad.problems.size(), 1u);
        EXPECT_EQ(bad.problems[0].kind, SettingsProblemKind::unreadableValue);
        EXPECT_EQ(bad.problems[0].detail.toStdString(), c.key);
        // Comparing whole lists checks two things at once: there is exactly one copy, and it is
        // the one the problem names.
        ASSERT_EQ(keptCopies(tree), std::vector<std::string>{bad.problems[0].keptCopy.toStdString()});
        EXPECT_EQ(fileText(bad.problems[0].keptCopy.toStdString()), original);
    }
}

// A wrong-typed value and an unknown one in the same file make one copy and one notice.
TEST(UnusableSettingValue, AWrongTypeAndAnUnknownValueShareTheOneNotice)
{
    TestSupport::FixtureTree tree;
    // "maybe" is not a boolean, while "huge" is a proper string that names no text scale, so this
    // one reader meets both kinds of unusable value.
    const auto run = readSettings(tree, "[General]\nredozu.macOnboardingCompleted.v1=maybe\nredozu.textScale=huge\n",
                                  [](Platform::Preferences& preferences) {
                                      const DashboardRootState state(preferences, {"en"});
                                      return std::string(rawValue(state.textScale())) +
                                             (state.isMacOnboardingCompleted() ? " onboarded" : "");
                                  });
    // The missing " onboarded" shows that the wrong-typed flag was read as false.
    EXPECT_EQ(run.read, "large");
    // readSettings() runs the reader twice over two bad keys, and still one problem is expected
    // for the whole file.
    EXPECT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(keptCopies(tree).size(), 1u);
}

