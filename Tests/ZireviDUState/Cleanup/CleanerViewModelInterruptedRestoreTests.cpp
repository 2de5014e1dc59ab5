#include "CleanerViewModelFixture.h"

#include "CleanerCore/Audit/AuditFixtures.h"
#include "Support/CleanKillRun.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <unordered_set>

using namespace CleanerCore;
namespace Decisions = ZireviDU::CleanupScreenDecisions;

namespace {

// The cache folder the clean-kill helper cleans: plain files and folders with contents.
void fillCache(TestSupport::FixtureTree& tree, int itemCount)
{
    for (int index = 0; index < itemCount; ++index) {
        const auto name = "home/tester/.cache/item-" + std::to_string(index);
        if (index % 3 == 0)
            tree.file(name + "/inner/blob", 64).file(name + "/top", 8);
        else
            tree.file(name, 32);
    }
}

std::vector<std::string> names(const std::string& folder)
{
    std::vector<std::string> result;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        result.push_back(entry.path().filename().string());
    return result;
}

// What the Restore Center shows from the view model's values, as the Cleanup page builds it.
CleanupRestoreCenterSnapshot shownRestoreCenter(const ZireviDU::CleanerViewModel& model)
{
    return Decisions::cleanupHistoryRestoreCenterSnapshot(model.lastCleanResult(),
                                                          Decisions::combinedAuditEntries(model.auditEntries(), {}));
}

std::unordered_set<std::string> eligibleIDs(const CleanupRestoreCenterSnapshot& snapshot)
{
    std::unordered_set<std::string> ids;
    for (const auto& item : Decisions::restoreEligibleItems(snapshot))
        ids.insert(item.candidate.id);
    return ids;
}

}  // namespace

// A real clean in a process of its own, killed with SIGKILL at a random moment. At the next start
// the Restore Center shows the interrupted clean with every item that reached the Trash ticked
// for restore, and restoring them through the view model brings each one back where it was; the
// restore is recorded under the clean's source, so the Restore Center then has nothing left.
TEST(CleanerViewModelInterruptedRestore, TheRestoreCenterBringsBackWhatAKilledCleanMoved)
{
    constexpr int itemCount = 12;
    long long wholeClean = 0;
    {
        CleanerViewModelFixture f;
        fillCache(f.tree, itemCount);
        const auto [status, output] = TestSupport::runCleanKillHelper(REDOZU_CLEAN_KILL_HELPER, f.tree.root(), 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        wholeClean = std::stoll(output);
    }
    std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<long long> moment(1, wholeClean);
    for (int run = 0; run < 8; ++run) {
        CleanerViewModelFixture f;
        fillCache(f.tree, itemCount);
        const auto killAt = moment(random);
        SCOPED_TRACE("killed before operation " + std::to_string(killAt) + " of " + std::to_string(wholeClean));
        const auto [status, output] = TestSupport::runCleanKillHelper(REDOZU_CLEAN_KILL_HELPER, f.tree.root(), killAt);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        auto& model = f.start();  // the first load turns the left-behind record into an entry
        const auto trashFiles = f.environment.homeTrash() + "/files";
        const auto inTrash = names(trashFiles);
        const auto shown = shownRestoreCenter(model);
        if (inTrash.empty()) {
            EXPECT_TRUE(eligibleIDs(shown).empty());
            continue;
        }
        // Killed after its last step, the clean had ended and written its entry: it stays for review.
        ASSERT_FALSE(model.auditEntries().empty());
        if (!model.auditEntries().front().wasInterrupted) {
            EXPECT_EQ(inTrash.size(), static_cast<std::size_t>(itemCount));
            EXPECT_FALSE(shown.allowsRestoreAttempts);
            continue;
        }
        ASSERT_TRUE(shown.allowsRestoreAttempts);
        const auto ids = eligibleIDs(shown);
        EXPECT_EQ(ids.size(), inTrash.size()) << "every item in the Trash may be put back";

        f.now = Platform::Date::now().addingSeconds(60);  // the killed clean ran on the real clock
        model.undoLastTrashClean(ids);
        ASSERT_TRUE(f.waitUntilIdle());
        ASSERT_TRUE(model.lastRestoreResult());
        const auto& result = *model.lastRestoreResult();
        EXPECT_EQ(result.restoredItems.size(), inTrash.size());
        EXPECT_TRUE(result.failedItems.empty()) << result.failedItems.front().reason;
        for (int index = 0; index < itemCount; ++index)
            EXPECT_TRUE(std::filesystem::exists(f.cache("item-" + std::to_string(index)))) << index << " is back";
        EXPECT_TRUE(names(trashFiles).empty());
        EXPECT_EQ(model.auditEntries().front().operation, CleanupAuditOperation::restore);
        EXPECT_EQ(model.auditEntries().front().source, CleanupAuditSource::cleanupDashboard);
        EXPECT_TRUE(shownRestoreCenter(model).isEmpty());
    }
}

// A logged clean that ended normally stays for review: asking to restore its items does nothing.
TEST(CleanerViewModelInterruptedRestore, ALoggedCleanThatEndedIsNotRestoredFromTheHistory)
{
    CleanerViewModelFixture f;
    CleanupAuditStore(f.auditURL(), f.fileSystem).append(AuditFixtures::entryAt(10), 100);
    auto& model = f.start();
    const auto shown = shownRestoreCenter(model);
    ASSERT_EQ(shown.restorableItemCount(), 1);
    EXPECT_FALSE(shown.allowsRestoreAttempts);
    model.undoLastTrashClean({shown.restoreAuthorizedItems.at(0).candidate.id});
    EXPECT_EQ(model.phase(), ZireviDU::CleanerViewModel::Phase::idle);
    EXPECT_FALSE(model.lastRestoreResult());
}
