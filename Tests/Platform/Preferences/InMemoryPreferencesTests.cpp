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
    for (int thread = 0; thread < 8; ++thread) {
        EXPECT_EQ(preferences.doubleValue("key" + std::to_string(thread)), 499);
    }
}
