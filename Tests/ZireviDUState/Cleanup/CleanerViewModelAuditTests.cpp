/*
 * Follows a history entry from the clean that makes it, through the list in memory, to the log
 * file, and checks what the view model shows at each point on the way. A clean puts its entry in
 * the list at once while the load and the appends run on their own, so gates hold those back until
 * the test lets them go. Opening the gates in a chosen order produces the overlaps, after which
 * list and file must agree. The other tests cover failed writes, damaged logs, the restore center
 * and quitting.
 */
#include "CleanerViewModelFixture.h"

#include "CleanerCore/Audit/AuditFixtures.h"
#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Dashboard/DashboardViewModelWorkflow.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using ZireviDU::CleanerViewModel;

namespace {

// The fixture with an audit store whose loads and appends each wait for the test, and a clean
// that moves nothing (the list, not the Trash, is under test).
struct GatedAuditFixture : CleanerViewModelFixture {
    Gate loadGate;
    // One gate for each append, in the order asked, so a test can finish the first write while the
    // second still waits. Held by pointer, so the addresses given to gates and to waiting workers
    // do not move when the vector grows.
    std::vector<std::unique_ptr<Gate>> appendGates;
    // Guards appendsAsked, which is counted up where the append runs and not in the test body.
    std::mutex mutex;
    int appendsAsked = 0;

    GatedAuditFixture()
    {
        // Three appends at most: a fourth would make at() throw in the append below.
        for (int i = 0; i < 3; ++i)
            appendGates.push_back(std::make_unique<Gate>());
        gates = {&loadGate, appendGates[0].get(), appendGates[1].get(), appendGates[2].get()};
        // Copied before the members are replaced. The wrappers call this copy; calling
        // auditOperations itself would lead back into them without end.
        auto plain = auditOperations;
        auditOperations.loadEntries = [this, plain](std::int64_t limit) {
            loadGate.wait();
            return plain.loadEntries(limit);
        };
        auditOperations.append = [this, plain](const CleanupAuditEntry& entry, std::int64_t limit) {
            Gate* gate = nullptr;
            {
                // The lock covers only the choice of the gate. Held across the wait, it would
                // block another append at the mutex before it could reach its own gate.
                std::lock_guard lock(mutex);
                gate = appendGates.at(static_cast<std::size_t>(appendsAsked++)).get();
            }
            gate->wait();
            return plain.append(entry, limit);
        };
        // The item fails instead of moving, so it stays in the report and the next clean can take
        // it again, while each clean still records an entry.
        services.clean = [](const std::vector<CleanupCandidate>& candidates, const auto&, CleaningMode,
                            const CleanupEligibilityPolicy&, std::stop_token, CleanJournal*) {
            return CleanResult{{}, {FailedCleanItem{candidates.at(0), Platform::FailureReason::givenText("kept"), {}, {}, {}}}, false};
        };
        tree.file("home/tester/.cache/a", 4096);
    }
    // The gates are ours: release every worker waiting on them before they go.
    ~GatedAuditFixture()
    {
        // Opening has to come first: the model's end and waitForDone both wait for work that may
        // be standing at a gate.
        for (auto* gate : gates)
            gate->open();
        model.reset();
        if (auditStore)
            auditStore->waitForDone();
        // The gates are members of this struct and are destroyed before the base destructor runs,
        // so the base must not be left with pointers to them.
        gates.clear();
    }

    // Scans (once) and cleans the one candidate; returns the id of the entry it recorded.
    std::string clean()
    {
        if (model->report().candidates.empty()) {
            EXPECT_TRUE(scanCacheAndWait());
        }
        // A minute passes between cleans, so their entries have different times and the newer one
        // sorts on top.
        now = now.addingSeconds(60);
        model->selectAllCandidates();
        model->cleanSelected(CleaningMode::moveToTrash);
        EXPECT_TRUE(waitUntilIdle());
        // The list is newest first, so the entry just recorded is at index 0, although its append
        // is still held at a gate.
        return model->auditEntries().at(0).id.uuidString();
    }
};

std::vector<std::string> ids(const std::vector<CleanupAuditEntry>& entries)
{
    return AuditFixtures::idsOf(entries);
}

}  // namespace

TEST(CleanerViewModelAudit, AnEntryRecordedBeforeTheLoadFinishedSurvivesIt)
{
    GatedAuditFixture f;
    // Written straight to the file before the model starts, so only the load can bring it into the
    // list.
    const auto old = AuditFixtures::entryAt(700000000);
    ASSERT_TRUE(CleanupAuditStore(f.auditURL(), f.fileSystem).append(old, 100).isPersisted);
    auto& model = f.start(false);
    const auto recorded = f.clean();
    // Proves the overlap: the clean has ended and recorded its entry while the load is still held.
    EXPECT_FALSE(model.isAuditLogLoaded());
    f.loadGate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isAuditLogLoaded(); }));
    // The loaded file holds only the old entry, so replacing the list with it would lose the
    // recorded one; the two are merged.
    EXPECT_EQ(ids(model.auditEntries()), (std::vector<std::string>{recorded, old.id.uuidString()}));
    f.appendGates[0]->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 2; }));
    // The file can hold the entry before the append's answer has reached the model. These turns of
    // the event loop let the answer in before the list is compared.
    QTest::qWait(20);
    EXPECT_EQ(ids(model.auditEntries()), ids(f.auditFile()));
}

TEST(CleanerViewModelAudit, TwoCleansKeepTheNewerOnTopThenConvergeToTheFile)
{
    GatedAuditFixture f;
    f.loadGate.open();
    auto& model = f.start();
    const auto first = f.clean();
    const auto second = f.clean();
    EXPECT_EQ(ids(model.auditEntries()), (std::vector<std::string>{second, first}));
    f.appendGates[0]->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 1; }));
    QTest::qWait(20);
    // The file holds only the first entry yet; the second stays on top.
    EXPECT_EQ(ids(model.auditEntries()), (std::vector<std::string>{second, first}));
    f.appendGates[1]->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 2; }));
    QTest::qWait(20);
    EXPECT_EQ(ids(model.auditEntries()), ids(f.auditFile()));
}

TEST(CleanerViewModelAudit, AFailedWriteIsNotShownAsSaved)
{
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/a", 4096);
    // Hands the entry back but reports it as not persisted, and writes nothing.
    f.auditOperations.append = [](const CleanupAuditEntry& entry, std::int64_t) {
        return CleanupAuditAppendResult{{entry}, false};
    };
    auto& model = f.start();
    ASSERT_TRUE(f.scanCacheAndWait());
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    // The clean has no error of its own; the message comes only when the answer of the append
    // arrives.
    EXPECT_FALSE(model.errorMessage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.errorMessage().has_value(); }));
    EXPECT_EQ(*model.errorMessage(), CleanerViewModel::auditSaveFailedMessage);
    // The entry stays in the list although the file does not have it, so the message is what tells
    // the user.
    EXPECT_EQ(model.auditEntries().size(), 1u);
}

TEST(CleanerViewModelAudit, TwoViewModelsOnOneFileShareOneStore)
{
    CleanerViewModelFixture f;
    auto first = ZireviDU::AsyncCleanupAuditStore::shared(f.auditURL(), f.fileSystem);
    auto second = ZireviDU::AsyncCleanupAuditStore::shared(f.auditURL(), f.fileSystem);
    EXPECT_EQ(first, second);
}

TEST(CleanerViewModelAudit, RestoreCenterShowsTheNewestLoggedCleanNewerThanTheNewestRestore)
{
    using namespace AuditFixtures;
    struct Case {
        const char* name;
        std::vector<CleanupAuditEntry> file;
        std::optional<double> shown;  // occurredAt of the entry shown
    };
    // Turns a clean's entry into a restore by changing its operation and source and emptying its
    // items.
    auto restoreAt = [](double seconds, CleanupAuditSource source) {
        auto entry = entryAt(seconds);
        entry.operation = CleanupAuditOperation::restore;
        entry.source = source;
        entry.cleanedItems.clear();
        return entry;
    };
    auto insightClean = [](double seconds) {
        auto entry = entryAt(seconds);
        entry.source = CleanupAuditSource::macInsights;
        return entry;
    };
    // A clean at 30 is shown over a restore at 20, but a restore at 40 hides it. The same restore
    // at 40 from macInsights is passed over, so the clean at 30 shows again.
    const Case cases[] = {
        {"no history", {}, std::nullopt},
        {"clean only", {entryAt(10)}, 10},
        {"clean after restore", {entryAt(30), restoreAt(20, CleanupAuditSource::cleanupDashboard)}, 30},
        {"restore after clean", {restoreAt(40, CleanupAuditSource::cleanupDashboard), entryAt(30)}, std::nullopt},
        {"insight restore does not count", {restoreAt(40, CleanupAuditSource::macInsights), entryAt(30)}, 30},
        {"insight clean never qualifies", {insightClean(50)}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each row gets its own fixture and log, filled before start() because the model reads the
        // history when it starts.
        CleanerViewModelFixture f;
        for (const auto& entry : c.file)
            CleanupAuditStore(f.auditURL(), f.fileSystem).append(entry, 100);
        auto& model = f.start();
        const auto snapshot = model.restoreCenterSnapshot();
        // These snapshots come from the log alone, with no clean made by this model, and in each
        // row they offer no restore.
        EXPECT_FALSE(snapshot.allowsRestoreAttempts) << c.name;
        if (c.shown) {
            ASSERT_TRUE(snapshot.recordedAt) << c.name;
            EXPECT_EQ(snapshot.recordedAt->secondsSinceReferenceDate, *c.shown) << c.name;
        } else {
            EXPECT_TRUE(snapshot.isEmpty()) << c.name;
        }
    }
}

TEST(CleanerViewModelAudit, ADamagedHistoryIsSetAsideWhenLoadedAndWhereItWentIsKnown)
{
    CleanerViewModelFixture f;
    f.tree.fileWithContents("home/tester/.local/share/Redozu/cleanup-audit-log.json", "not json {");
    auto& model = f.start();
    EXPECT_TRUE(model.auditEntries().empty());
    ASSERT_TRUE(model.historyFaults().setAsideHistoryPath);
    const auto& kept = *model.historyFaults().setAsideHistoryPath;
    // Only the fixed part of the new name is compared; what follows the last hyphen is left open.
    EXPECT_NE(kept.find("/cleanup-audit-log.json.undecodable-"), std::string::npos) << kept;
    EXPECT_EQ(*f.fileSystem.readFile(kept, 1024), "not json {") << "kept whole";
    EXPECT_FALSE(f.fileSystem.exists(f.auditURL().path()));
}

// The history entry of a finished clean is still on its way to the file: a quit asked now waits
// for it (the coordinator's own limit is far away) and happens once the entry is written.
TEST(CleanerViewModelAudit, AQuitWaitsUntilTheEntryOfAFinishedCleanIsWritten)
{
    GatedAuditFixture f;
    f.loadGate.open();
    f.start();
    Platform::RecordingSecurityScopedAccess scope;
    const ZireviDU::FolderAccessContext access{&f.fileSystem, &f.environment, &scope,
                                               Platform::SandboxProbe::fixed(false)};
    Platform::InMemoryPreferences statePreferences;
    const auto home = Platform::FileURL::fileURLWithPath(f.tree.path("home/tester"), true);
    ZireviDU::HomeAccessBookmarkStore homeAccess(statePreferences, "home", [home] { return home; }, access);
    ZireviDU::CustomScanFolderStore customFolders(statePreferences, "folders", access);
    // The workflow refers to the fixture's model and to the two stores above, so it is declared
    // after them and destroyed before them.
    ZireviDU::DashboardViewModelWorkflow workflow(
        {*f.model, homeAccess, customFolders, nullptr, nullptr, nullptr, home, [] { return true; }});
    int quits = 0;
    ZireviDU::QuitCoordinator coordinator(workflow, std::chrono::hours(1), [&quits] { ++quits; });
    QSignalSpy recording(&workflow, &ZireviDU::DashboardWorkflow::historyRecordingChanged);

    f.clean();
    // The clean itself is over, so a quit that looked only at isBusy() would go ahead here and
    // lose the entry.
    EXPECT_FALSE(f.model->isBusy());
    EXPECT_TRUE(workflow.isRecordingHistory());
    coordinator.requestQuit();
    EXPECT_EQ(quits, 0) << "the entry is not written yet";

    f.appendGates[0]->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }));
    EXPECT_FALSE(workflow.isRecordingHistory());
    // One change when the recording began with the clean, one when the entry was written.
    EXPECT_EQ(recording.count(), 2);
    EXPECT_EQ(f.auditFile().size(), 1u);
}
