/*
 * Checks how the checklist's step statuses are saved as one JSON value in the preferences and read
 * back. Steps without progress are left out of the saved text but still reported as not started.
 * Reading tolerates unknown names and values, and text that cannot be decoded as a whole is copied
 * to a backup key before a save replaces it.
 */
#include "ZireviDU/State/Home/IOSStorageChecklistStore.h"

#include "Platform/Preferences/InMemoryPreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ZireviDU {
namespace {

using Status = IOSStorageChecklistStatus;
using Step = IOSStorageChecklistStepID;

class IOSStorageChecklistStoreTests : public ::testing::Test {
protected:
    // Needs a value under the key, since the result is dereferenced unchecked; the tests call it
    // only after a save.
    nlohmann::json stored() const { return nlohmann::json::parse(*preferences.data(key)); }

    Platform::InMemoryPreferences preferences;
    std::string key{IOSStorageChecklistStore::defaultStorageKey};
    // Built from the preferences, so it must stay declared after them.
    IOSStorageChecklistStore store{preferences};
};

TEST_F(IOSStorageChecklistStoreTests, SavesOnlyProgressAndKeepsTheKeyWhenNoneIsLeft)
{
    for (const auto& [step, status] : store.statuses())
        EXPECT_EQ(status, Status::notStarted) << rawValue(step);
    store.setStatus(Status::reviewed, Step::offloadUnusedApps);
    store.setStatus(Status::done, Step::photosReview);
    EXPECT_EQ(stored(), nlohmann::json::parse(
                            R"({"statuses":{"offloadUnusedApps":"reviewed","photosReview":"done"}})"));
    // A second store on the same preferences shows that the status was saved and not just
    // remembered by the first.
    EXPECT_EQ(IOSStorageChecklistStore(preferences).status(Step::photosReview), Status::done);

    store.setStatus(Status::notStarted, Step::offloadUnusedApps);
    store.setStatus(Status::notStarted, Step::photosReview);
    // Clearing the last step leaves an empty object under the key; only reset removes the key
    // itself.
    EXPECT_EQ(stored(), nlohmann::json::parse(R"({"statuses":{}})"));

    store.reset();
    EXPECT_FALSE(preferences.contains(key));
    EXPECT_EQ(store.status(Step::photosReview), Status::notStarted);
}

TEST_F(IOSStorageChecklistStoreTests, IgnoresUnknownEntriesOneByOne)
{
    preferences.setData(key, R"({"statuses":{"photosReview":"done","PhotosReview":"done",
        "safariWebsiteData":"Reviewed","messagesAttachments":"reviewed","unknown":"done"}})");
    const auto statuses = store.statuses();
    // All seven steps are reported, although the stored text holds just two usable entries.
    // Matching is case-sensitive, so "PhotosReview" and "Reviewed" are ignored.
    EXPECT_EQ(statuses.size(), 7u);
    EXPECT_EQ(statuses.at(Step::photosReview), Status::done);
    EXPECT_EQ(statuses.at(Step::messagesAttachments), Status::reviewed);
    EXPECT_EQ(statuses.at(Step::safariWebsiteData), Status::notStarted);

    store.setStatus(Status::done, Step::redozuSandbox);
    // Saving writes back what was understood, so the ignored entries disappear from the stored
    // text.
    EXPECT_EQ(stored(), nlohmann::json::parse(R"({"statuses":{"photosReview":"done",
        "messagesAttachments":"reviewed","redozuSandbox":"done"}})"));
}

TEST_F(IOSStorageChecklistStoreTests, BacksUpUndecodableDataBeforeTheNextSave)
{
    // Three ways to fail: no JSON, no statuses object, and a status that is a number. The last
    // spoils the whole value, whereas an unknown string costs only its own entry.
    const std::string damaged[] = {
        "not json",
        R"({"other":{}})",
        R"({"statuses":{"photosReview":"done","offloadUnusedApps":3}})",
    };
    for (const auto& bytes : damaged) {
        preferences.setData(key, bytes);
        EXPECT_EQ(store.status(Step::photosReview), Status::notStarted) << bytes;
        EXPECT_EQ(preferences.data(key), bytes) << "reading leaves the data alone";
        store.setStatus(Status::reviewed, Step::safariWebsiteData);
        // The backup key is reused, so each round replaces the bytes saved by the one before.
        EXPECT_EQ(preferences.data(key + ".malformedBackup"), bytes);
        EXPECT_EQ(stored(), nlohmann::json::parse(R"({"statuses":{"safariWebsiteData":"reviewed"}})"));
    }
    // A later save of decodable data keeps the backup as it was.
    store.setStatus(Status::done, Step::photosReview);
    EXPECT_EQ(preferences.data(key + ".malformedBackup"), damaged[2]);
}

}  // namespace
}  // namespace ZireviDU
