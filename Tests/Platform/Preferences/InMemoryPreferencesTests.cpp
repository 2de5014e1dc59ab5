/*
 * Checks a key-value store of typed preferences held in memory: what reads return after writes and
 * removals, which observers a change calls, and how a set failure shows in synchronize(). The
 * observer tests look at their results right after a write, without waiting, so callbacks must
 * have run by the time the setter returns. Each test builds its own store and shares no state with
 * the others.
 */
#include "Platform/Preferences/InMemoryPreferences.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(InMemoryPreferences, KeepsEachTypeAndReadsOtherTypesAsAbsent)
{
    Platform::InMemoryPreferences preferences;
    preferences.setString("text", "ja");
    preferences.setDouble("number", 1.5);
    preferences.setBool("flag", true);
    // The explicit length keeps the leading zero byte. Built from the literal alone, the string
    // would end at that byte and be empty.
    preferences.setData("bytes", std::string("\0\xff", 2));

    EXPECT_EQ(preferences.string("text"), "ja");
    EXPECT_EQ(preferences.doubleValue("number"), 1.5);
    EXPECT_EQ(preferences.boolValue("flag"), true);
    EXPECT_EQ(preferences.data("bytes"), std::string("\0\xff", 2));
    EXPECT_EQ(preferences.string("number"), std::nullopt);
    EXPECT_EQ(preferences.data("text"), std::nullopt);
    EXPECT_EQ(preferences.string("absent"), std::nullopt);

    preferences.setBool("text", false);  // a new value replaces the old one, whatever its type
    EXPECT_EQ(preferences.boolValue("text"), false);
    EXPECT_TRUE(preferences.contains("text"));
    preferences.remove("text");
    EXPECT_FALSE(preferences.contains("text"));
}

TEST(InMemoryPreferences, ConcurrentWritersAndReaders)
{
    Platform::InMemoryPreferences preferences;
    std::vector<std::thread> threads;
    // Each thread writes its own key and reads its neighbour's, with thread 7 wrapping round to
    // key0, so reads and writes of one key can overlap. What such a read returns depends on timing
    // and is dropped.
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&preferences, thread] {
            for (int i = 0; i < 500; ++i) {
                preferences.setDouble("key" + std::to_string(thread), i);
                (void)preferences.doubleValue("key" + std::to_string((thread + 1) % 8));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The joins ended the writers, so each key holds the last i of its loop, 499.
    for (int thread = 0; thread < 8; ++thread) {
        EXPECT_EQ(preferences.doubleValue("key" + std::to_string(thread)), 499);
    }
}

TEST(InMemoryPreferences, ObserversHearOnlyRealChangesOfTheirKey)
{
    Platform::InMemoryPreferences preferences;
    std::vector<std::string> heard;
    auto language = preferences.observe("redozu.language", [&] { heard.push_back("language"); });
    auto every = preferences.observeEveryKey([&](const std::string& key) { heard.push_back("any:" + key); });

    preferences.setString("redozu.language", "ko");
    preferences.setString("redozu.language", "ko");   // same value: no change
    preferences.setData("redozu.language", "ko");     // same text as bytes is another value
    preferences.setBool("other", true);
    preferences.remove("absent");                     // nothing to remove: no change
    preferences.remove("other");

    // The second "language" comes from setData; the two "any:other" come from the set and the
    // remove. For one change, the observer of the key is expected before the observer of every
    // key.
    EXPECT_EQ(heard, (std::vector<std::string>{"language", "any:redozu.language", "language",
                                               "any:redozu.language", "any:other", "any:other"}));

    heard.clear();
    language.cancel();
    preferences.setString("redozu.language", "ja");
    EXPECT_EQ(heard, std::vector<std::string>{"any:redozu.language"});
}

TEST(InMemoryPreferences, ObservationsMayEndInsideACallbackAndOutliveThePreferences)
{
    Platform::PreferencesObservation survivor;
    int calls = 0;
    {
        Platform::InMemoryPreferences preferences;
        // Declared before it is assigned, so that the callback can capture it by reference and
        // cancel the very observation that is calling it.
        Platform::PreferencesObservation selfEnding;
        selfEnding = preferences.observe("key", [&] {
            ++calls;
            selfEnding.cancel();
        });
        survivor = preferences.observe("key", [&] { ++calls; });
        preferences.setDouble("key", 1);
        preferences.setDouble("key", 2);
        // The first write calls both observers, the second just the survivor: 2 + 1 = 3.
        EXPECT_EQ(calls, 3);
    }
    survivor.cancel();  // the preferences are gone; ending the observation is still safe
}

TEST(InMemoryPreferences, SynchronizeFailsOnlyWhileAFailureIsSet)
{
    Platform::InMemoryPreferences preferences;
    EXPECT_TRUE(preferences.synchronize());
    preferences.failSynchronizing("disk full");
    const auto failed = preferences.synchronize();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.failureDescription, "disk full");
    preferences.failSynchronizing(std::nullopt);
    EXPECT_TRUE(preferences.synchronize());
    // The failed call counts as well: success, failure, success.
    EXPECT_EQ(preferences.synchronizeCount(), 3);
}
