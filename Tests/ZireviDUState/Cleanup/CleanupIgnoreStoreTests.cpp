/*
 * Checks the store that keeps snoozed cleanup items as a JSON list under one preferences key:
 * which durations a candidate may have, when a snooze ends, the order of the list, and how the
 * list is loaded and saved. Most tests use preferences in memory, whose saves can be counted or
 * made to fail, and the last two use a settings file. A change counts only once it is saved; when
 * that fails, the store goes back to the old list and keeps a message. Damaged data is moved to a
 * backup key while the store is built, so data and language must be set before that.
 */
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/EnglishPreferences.h"
#include "Support/FixtureTree.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;
using Platform::Date;
using ZireviDU::CleanupIgnoreDuration;
using ZireviDU::CleanupIgnoreStore;
using TestSupport::EnglishPreferences;

namespace {

constexpr std::string_view key = CleanupIgnoreStore::defaultStorageKey;
// A fixed moment, so expiry and order do not depend on when the tests run.
const Date T{800000000};

// The store's id for such a candidate is the category and the path joined by a colon, for example
// userCaches:/h/a, which the tests below compare with.
CleanupCandidate candidate(const std::string& path, CleanupCategory category = CleanupCategory::userCaches,
                           CleanupSafety safety = CleanupSafety::safe, bool manualBySource = false)
{
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), std::nullopt, category, 4096, std::nullopt,
                                  std::nullopt, true, safety, manualBySource, std::nullopt);
}

// A clock the test moves by hand.
struct ManualClock {
    Date now = T;
    CleanupIgnoreStore::Clock function()
    {
        // Hands out the clock's current value at each call, so moving now later is seen by a store
        // already built. The function points to this object, so the clock is declared before the
        // store and outlives it.
        return [this] { return now; };
    }
};

std::vector<std::string> ids(const std::vector<ZireviDU::IgnoredCleanupItem>& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.id);
    return result;
}

}  // namespace

TEST(CleanupIgnoreStore, DurationsFollowCategorySafetyAndManualReview)
{
    using D = CleanupIgnoreDuration;
    const std::vector<D> all{D::oneDay, D::oneWeek, D::untilShownAgain};
    // Restricted candidates may be put off for a time but not for good, so the lasting choice is
    // missing here.
    const std::vector<D> timed{D::oneDay, D::oneWeek};
    struct Case {
        CleanupCategory category;
        CleanupSafety safety;
        bool manualBySource;
        bool restricted;
    };
    std::vector<Case> cases;
    // Goes through all categories, so a new one is tested without being added here; it is expected
    // to be unrestricted unless it is named in the condition below.
    for (const auto category : CleanerCore::allCases<CleanupCategory>()) {
        const bool restrictedCategory =
            category == CleanupCategory::developerToolCaches || category == CleanupCategory::packageManagerCaches ||
            category == CleanupCategory::buildArchives || category == CleanupCategory::customFolder;
        cases.push_back({category, CleanupSafety::safe, false, restrictedCategory});
        cases.push_back({category, CleanupSafety::caution, false, restrictedCategory});
        // The last two rows are restricted in each category: manual review is enough by itself,
        // and so is the source's own flag when the safety is only caution.
        cases.push_back({category, CleanupSafety::manualReview, false, true});
        cases.push_back({category, CleanupSafety::caution, true, true});
    }
    for (const auto& c : cases) {
        const auto item = candidate("/h/x", c.category, c.safety, c.manualBySource);
        SCOPED_TRACE(std::string(CleanerCore::rawValue(c.category)) + " " + std::string(CleanerCore::rawValue(c.safety)) +
                     (c.manualBySource ? " manual" : ""));
        EXPECT_EQ(CleanupIgnoreStore::availableDurations(item), c.restricted ? timed : all);
        // The default is the longest duration on offer: a week for restricted candidates,
        // otherwise until shown again.
        EXPECT_EQ(CleanupIgnoreStore::defaultDuration(item), c.restricted ? D::oneWeek : D::untilShownAgain);
    }
}

TEST(CleanupIgnoreStore, AnUnsupportedDurationIsRefusedWithoutAWrite)
{
    EnglishPreferences defaults;
    CleanupIgnoreStore store(defaults);
    // Counted after the store is built, so a save during loading would not be mistaken for one by
    // the refused calls.
    const int syncs = defaults.synchronizeCount();
    // Refused because of its category. The temporary file in the next call is in an unrestricted
    // category and is refused for its manual flag.
    EXPECT_FALSE(store.ignore(candidate("/h/folder", CleanupCategory::customFolder), CleanupIgnoreDuration::untilShownAgain, T));
    EXPECT_FALSE(store.ignore(candidate("/h/tmp", CleanupCategory::temporaryFiles, CleanupSafety::caution, true),
                              CleanupIgnoreDuration::untilShownAgain, T));
    EXPECT_TRUE(store.items().empty());
    EXPECT_FALSE(defaults.contains(key));
    EXPECT_EQ(defaults.synchronizeCount(), syncs);
}

TEST(CleanupIgnoreStore, AOneDaySnoozeEndsExactlyADayLater)
{
    EnglishPreferences defaults;
    ManualClock clock;
    CleanupIgnoreStore store(defaults, std::string(key), clock.function());
    const auto item = candidate("/h/Caches/a");
    ASSERT_TRUE(store.ignore(item, CleanupIgnoreDuration::oneDay, T));

    // The end itself no longer belongs to the snooze: one millisecond before 86400 seconds it
    // still holds, at 86400 it is over.
    EXPECT_TRUE(store.isIgnored(item, T.addingSeconds(86399.999)));
    EXPECT_FALSE(store.isIgnored(item, T.addingSeconds(86400)));
    EXPECT_EQ(store.items().size(), 1u);  // expired items stay until pruned

    // isIgnored is given its moment, while ignoredIDs asks the store's clock, so the clock has to
    // move for the next check. The expired item is passed over there and still removed only by the
    // prune.
    clock.now = T.addingSeconds(86400);
    EXPECT_TRUE(store.ignoredIDs().empty());
    EXPECT_TRUE(store.pruneExpired(clock.now));
    EXPECT_TRUE(store.items().empty());
    EXPECT_EQ(defaults.data(key), "[]");  // an empty list is stored, not removed
}

TEST(CleanupIgnoreStore, SnoozingAgainReplacesAndTheListKeepsItsOrder)
{
    EnglishPreferences defaults;
    CleanupIgnoreStore store(defaults);
    QSignalSpy changes(&store, &CleanupIgnoreStore::itemsChanged);
    // Added with b10 before B9, both at the same moment, so the order expected below cannot simply
    // be the order of adding.
    ASSERT_TRUE(store.ignore(candidate("/h/b10"), CleanupIgnoreDuration::untilShownAgain, T));
    ASSERT_TRUE(store.ignore(candidate("/h/B9"), CleanupIgnoreDuration::untilShownAgain, T));
    ASSERT_TRUE(store.ignore(candidate("/h/a"), CleanupIgnoreDuration::oneWeek, T.addingSeconds(-10)));
    // The latest snooze comes first. B9 and b10 share a time and are ordered by name, and a was
    // snoozed ten seconds earlier, so it comes last.
    EXPECT_EQ(ids(store.items()), (std::vector<std::string>{"userCaches:/h/B9", "userCaches:/h/b10", "userCaches:/h/a"}));

    // The same candidate snoozed later: one item for it, now first.
    EXPECT_TRUE(store.ignore(candidate("/h/a"), CleanupIgnoreDuration::oneDay, T.addingSeconds(5)));
    EXPECT_EQ(ids(store.items()), (std::vector<std::string>{"userCaches:/h/a", "userCaches:/h/B9", "userCaches:/h/b10"}));
    EXPECT_EQ(store.items().front().duration, CleanupIgnoreDuration::oneDay);
    // Three new items and one replacement. The replacement is announced once, not as a removal and
    // an addition.
    EXPECT_EQ(changes.count(), 4);

    // Ending snoozes: an unknown id and an empty list save nothing.
    const int syncs = defaults.synchronizeCount();
    EXPECT_FALSE(store.remove("userCaches:/h/none"));
    EXPECT_TRUE(store.remove("userCaches:/h/a"));
    EXPECT_TRUE(store.removeAll());
    EXPECT_FALSE(store.removeAll());
    // Of the four calls only two changed something, the removal of a and the first removeAll, and
    // each was saved once.
    EXPECT_EQ(defaults.synchronizeCount(), syncs + 2);

    CleanupIgnoreStore reloaded(defaults);
    EXPECT_TRUE(reloaded.items().empty());
}

TEST(CleanupIgnoreStore, StoredItemsReadMissingDurationAndExpiryAsDocumented)
{
    EnglishPreferences defaults;
    // The first item has an expiry but no duration, the second a duration but no expiry. The first
    // also carries a field the store does not know, which must not make the list unreadable.
    defaults.setData(key, R"([
        {"id":"userLogs:/h/l","displayName":"l","path":"/h/l","category":"userLogs","sizeBytes":1,
         "ignoredAt":100,"expiresAt":200,"unknown":true},
        {"id":"userCaches:/h/w","displayName":"w","path":"/h/w","category":"userCaches","sizeBytes":2,
         "ignoredAt":300,"duration":"oneWeek","expiresAt":null}])");
    // Set to zero, before both snoozes, so that neither counts as expired.
    ManualClock clock{Date{0}};
    CleanupIgnoreStore store(defaults, std::string(key), clock.function());

    ASSERT_EQ(store.items().size(), 2u);
    // Loading sorts as well: the item ignored at 300 comes before the one at 100, although it is
    // stored second.
    EXPECT_EQ(store.items()[0].id, "userCaches:/h/w");
    // A missing expiry is worked out from the start and the duration: 300 plus 604800 seconds,
    // which is seven days, gives 605100.
    EXPECT_EQ(store.items()[0].expiresAt, Date{300 + 604800});
    // Without a duration the snooze lasts until shown again. Such a snooze has no end, so the
    // stored expiry of 200 is dropped.
    EXPECT_EQ(store.items()[1].duration, CleanupIgnoreDuration::untilShownAgain);
    EXPECT_EQ(store.items()[1].expiresAt, std::nullopt);
    EXPECT_EQ(store.lastErrorMessage(), std::nullopt);
}

TEST(CleanupIgnoreStore, UndecodableDataIsBackedUpAndTheStoreStartsEmpty)
{
    // Left without its closing brace, so that each case can add the field that spoils it and then
    // close the object.
    const std::string valid =
        R"({"id":"userLogs:/h/l","displayName":"l","path":"/h/l","category":"userLogs","sizeBytes":1,"ignoredAt":1)";
    using ZireviDU::StoredValueDamage;
    // Each case has the stored bytes, whether they are stored as data or as text, the kind of
    // damage expected and the sentence that explains it to the user.
    const struct {
        std::string bytes;
        bool isData;
        StoredValueDamage damage;
        const char* why;
    } cases[] = {
        {"[" + valid + R"(,"duration":"forever"}])", true, StoredValueDamage::unexpectedContent,
         "What was stored holds entries Redozu does not expect."},  // a duration not one of the three
        {"[" + valid + R"(,"sizeBytes":1.5}])", true, StoredValueDamage::unexpectedContent,
         "What was stored holds entries Redozu does not expect."},  // a size that is not whole
        {R"({"id":"x"})", true, StoredValueDamage::unexpectedContent,
         "What was stored holds entries Redozu does not expect."},  // not an array
        {std::string(1 << 20, 'j'), true, StoredValueDamage::notReadable,
         "What was stored is not in the form Redozu writes."},  // a megabyte of junk
        {"[]", false, StoredValueDamage::anotherKind,
         "A text or number stands where Redozu keeps its data."},  // a text, as a hand-edited line reads
    };
    for (const auto& c : cases) {
        // Cut short because one of the cases is a megabyte long.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        EnglishPreferences defaults;
        // The message names the settings file, so the preferences need a location before the store
        // is built.
        defaults.setLocation("/h/.config/Redozu/Redozu.conf");
        if (c.isData)
            defaults.setData(key, c.bytes);
        else
            defaults.setString(key, c.bytes);
        CleanupIgnoreStore store(defaults);
        EXPECT_TRUE(store.items().empty());
        // The damaged value is moved and not just copied: with the key gone, the next start has
        // nothing to complain about.
        EXPECT_FALSE(defaults.contains(key));
        // The backup holds the exact bytes, also when the value was stored as text.
        EXPECT_EQ(defaults.data(std::string(key) + ".malformedBackup"), c.bytes);
        ASSERT_TRUE(store.loadFault());
        EXPECT_EQ(store.loadFault()->damage, c.damage);
        ASSERT_TRUE(store.lastErrorMessage());
        // What was lost, why in the person's words (never the parser's), and where the copy is.
        EXPECT_EQ(*store.lastErrorMessage(),
                  std::string("The list of snoozed cleanup items could not be read, so every item you had snoozed is "
                              "shown for review again. ") +
                      c.why +
                      " A copy is kept under the setting redozu.cleanupIgnoreItems.v1.malformedBackup in "
                      "/h/.config/Redozu/Redozu.conf.");

        // The next start begins empty and quiet, and the backup stays for the user.
        CleanupIgnoreStore next(defaults);
        // A store that found the key absent has no fault to report and must not overwrite the
        // backup with an empty one.
        EXPECT_EQ(next.lastErrorMessage(), std::nullopt);
        EXPECT_FALSE(next.loadFault());
        EXPECT_EQ(defaults.data(std::string(key) + ".malformedBackup"), c.bytes);
    }
}

TEST(CleanupIgnoreStore, AFailedSaveRepublishesTheOldListAndReportsIt)
{
    EnglishPreferences defaults;
    CleanupIgnoreStore store(defaults);
    ASSERT_TRUE(store.ignore(candidate("/h/kept"), CleanupIgnoreDuration::oneDay, T));
    // Kept to show below that the preferences, too, go back to the earlier bytes, and not just the
    // list in memory.
    const auto storedBefore = defaults.data(key);

    defaults.failSynchronizing("No space left on device");
    // Attached after the first, successful save, so it counts only the message of the failing one.
    QSignalSpy errors(&store, &CleanupIgnoreStore::lastErrorMessageChanged);
    EXPECT_FALSE(store.ignore(candidate("/h/new"), CleanupIgnoreDuration::oneDay, T));
    EXPECT_EQ(ids(store.items()), std::vector<std::string>{"userCaches:/h/kept"});
    EXPECT_EQ(store.lastErrorMessage(), "Could not save ignored cleanup items: No space left on device");
    EXPECT_EQ(defaults.data(key), storedBefore);
    EXPECT_EQ(errors.count(), 1);

    // The next successful save clears the message, whatever it changed; here it empties the list.
    defaults.failSynchronizing(std::nullopt);
    EXPECT_TRUE(store.removeAll());
    EXPECT_EQ(store.lastErrorMessage(), std::nullopt);
}

TEST(CleanupIgnoreStore, APathThatIsNotUTF8CannotBeStoredAndChangesNothing)
{
    EnglishPreferences defaults;
    CleanupIgnoreStore store(defaults);
    // The byte 0xff cannot occur in UTF-8, and JSON text has to be valid UTF-8. The preferences
    // are not set to fail here, so the refusal comes from writing the path as text.
    EXPECT_FALSE(store.ignore(candidate("/h/bad\xff"), CleanupIgnoreDuration::oneDay, T));
    EXPECT_TRUE(store.items().empty());
    ASSERT_TRUE(store.lastErrorMessage());
    EXPECT_TRUE(store.lastErrorMessage()->starts_with("Could not save ignored cleanup items: "));
}

TEST(CleanupIgnoreStore, MessagesFollowTheChosenLanguage)
{
    Platform::InMemoryPreferences defaults;
    // Language and damaged value are both in place before the store is built, because it reads the
    // list at once. Plain preferences are used here so that the test chooses the language itself.
    defaults.setString("redozu.language", "ko");
    defaults.setData(key, "nonsense");
    CleanupIgnoreStore store(defaults);
    ASSERT_TRUE(store.lastErrorMessage());
    EXPECT_EQ(store.lastErrorMessage()->find("Could not"), std::string::npos);
}

TEST(CleanupIgnoreStore, RoundTripsThroughTheSettingsFile)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment();
    const auto file = ZireviDU::QSettingsPreferences::standardFilePath(environment);
    {
        // The block ends the first store and its preferences before the file is opened again, so
        // the item has to come from what was saved.
        ZireviDU::QSettingsPreferences defaults(file);
        CleanupIgnoreStore store(defaults);
        // Uses the real time because this store has its default clock; a week counted from now is
        // still running when the list is read back.
        ASSERT_TRUE(store.ignore(candidate("/h/Caches/x"), CleanupIgnoreDuration::oneWeek, Date::now()));
    }
    ZireviDU::QSettingsPreferences reread(file);
    CleanupIgnoreStore store(reread);
    ASSERT_EQ(store.items().size(), 1u);
    EXPECT_EQ(store.items()[0].path, "/h/Caches/x");
    EXPECT_EQ(store.items()[0].duration, CleanupIgnoreDuration::oneWeek);
}

TEST(CleanupIgnoreStore, ASettingsFileThatCannotBeWrittenFailsTheSnooze)
{
    TestSupport::FixtureTree tree;
    // With a file in the way, the folder for the settings cannot be created below it. This fails
    // for an administrator too, where taking away write permission might not.
    tree.file("config");  // the settings folder is a regular file
    ZireviDU::QSettingsPreferences defaults(QString::fromStdString(tree.path("config/Redozu/Redozu.conf")));
    // Fixes the language, so the start of the message can be compared in English.
    defaults.setString("redozu.language", "en");
    CleanupIgnoreStore store(defaults);
    EXPECT_FALSE(store.ignore(candidate("/h/x"), CleanupIgnoreDuration::oneDay, T));
    EXPECT_TRUE(store.items().empty());
    // The refused item must not linger in the preferences in memory either, or a later save could
    // still write it.
    EXPECT_FALSE(defaults.contains(key));
    ASSERT_TRUE(store.lastErrorMessage());
    EXPECT_TRUE(store.lastErrorMessage()->starts_with("Could not save ignored cleanup items: "));
}
