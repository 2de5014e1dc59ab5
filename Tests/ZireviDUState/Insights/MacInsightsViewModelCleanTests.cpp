/*
 * Runs the view model's clean against real files in a fixture home and checks what it leaves on
 * disk, in the report and in the audit log. A test selects files from a finished scan, calls
 * cleanSelected and, where work was started, waits for a phase, because that work runs in the
 * background and its result reaches the model through the event loop. The audit entry is waited
 * for separately. Where the moment matters, a gate holds the worker at a known point while the
 * test cancels or starts another operation, and is then opened.
 */
#include "ZireviDUState/Support/InsightsViewModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

using namespace ZireviDU;
using namespace StateTestSupport;
using CleanerCore::FileInsight;
using Phase = MacInsightsViewModel::Phase;
using Section = MacInsightFileSection;

namespace {

// Fills the home first and then scans, so a test starts with a model that has a report. The
// constructor uses EXPECT because ASSERT needs a function that returns void.
struct CleanFixture : InsightsViewModelFixture {
    CleanFixture()
    {
        addSampleHome();
        model = makeViewModel();
        EXPECT_TRUE(scanAndWait(*model));
    }

    const FileInsight& duplicate(const std::string& relative) const
    {
        return InsightsViewModelFixture::duplicate(*model, relative);
    }
    // -1 means no item at that path, as 0 is a size a folder can really have.
    std::int64_t mapSize(const std::string& relative) const
    {
        for (const auto& item : model->report().heatmapItems)
            if (item.id == homePath(relative))
                return item.sizeBytes;
        return -1;
    }
    // Trashed content lies in the files folder of the trash, here still under its own name.
    bool inTrash(const std::string& name) const { return std::filesystem::exists(environment.homeTrash() + "/files/" + name); }
    // Checks that the log is loaded as well, since an entry count alone cannot tell an empty log
    // from one still being read.
    bool waitForAudit(std::size_t count) const
    {
        return QTest::qWaitFor([&] { return model->isAuditLogLoaded() && model->auditEntries().size() == count; }, 20000);
    }

    // A member of the derived struct is destroyed before the base, so the model is gone before the
    // fixture parts it was built from.
    std::unique_ptr<MacInsightsViewModel> model;
};

}  // namespace

TEST(MacInsightsViewModelCleanTests, CleaningExtraCopiesUpdatesGroupsMapAndHistory)
{
    CleanFixture f;
    const auto downloadsBefore = f.mapSize("Downloads");
    const auto photoExtra = f.duplicate("Downloads/photo-1.jpg");
    const auto reportExtra = f.duplicate("Downloads/report-copy.pdf");
    f.model->setSelected(photoExtra, true);
    f.model->setSelected(reportExtra, true);

    f.model->cleanSelected(Section::duplicates);
    EXPECT_EQ(f.model->phase(), Phase::cleaning);
    ASSERT_TRUE(f.waitForPhase(*f.model, Phase::finished));
    EXPECT_TRUE(f.inTrash("photo-1.jpg"));
    EXPECT_TRUE(f.inTrash("report-copy.pdf"));
    ASSERT_TRUE(f.model->lastCleanResult());
    EXPECT_EQ(f.model->lastCleanResult()->cleanedItems.size(), 2u);
    EXPECT_FALSE(f.model->errorMessage());

    // One of two copies gone: the group goes. One of three: the other two stay, keeper first.
    const auto& groups = f.model->report().duplicateGroups;
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].files.size(), 2u);
    EXPECT_EQ(groups[0].files[0].url.path(), f.homePath("Documents/report.pdf"));
    EXPECT_EQ(groups[0].files[1].url.path(), f.homePath("Desktop/report-2.pdf"));
    EXPECT_EQ(f.mapSize("Downloads"), downloadsBefore - photoExtra.sizeBytes - reportExtra.sizeBytes);
    EXPECT_EQ(f.model->selectedCount(), 0);
    EXPECT_EQ(f.model->duplicateSelectableCount(), 1u);

    ASSERT_TRUE(f.waitForAudit(1));
    const auto& entry = f.model->auditEntries()[0];
    EXPECT_EQ(entry.source, CleanerCore::CleanupAuditSource::macInsights);
    EXPECT_EQ(entry.succeededItemCount, 2);
    EXPECT_FALSE(entry.wasCancelled);
}

TEST(MacInsightsViewModelCleanTests, AFileInTwoListsLeavesBothAndShrinksItsFolderOnce)
{
    CleanFixture f;
    const auto downloadsBefore = f.mapSize("Downloads");
    const auto big = f.find(f.model->report().largeFiles, "Downloads/big.img");
    f.model->setSelected(big, true);
    f.model->setSelected(f.find(f.model->report().downloadFiles, "Downloads/big.img"), true);
    // Cleans one section although the file is picked in two; the entry in the other list has to go
    // with it, and the folder must lose the size once.
    f.model->cleanSelected(Section::largeFiles);
    ASSERT_TRUE(f.waitForPhase(*f.model, Phase::finished));
    const auto& report = f.model->report();
    EXPECT_TRUE(std::none_of(report.largeFiles.begin(), report.largeFiles.end(), [&](auto& x) { return x.url == big.url; }));
    EXPECT_TRUE(report.downloadFiles.size() == 2u);  // the two extra copies in Downloads
    EXPECT_EQ(f.mapSize("Downloads"), downloadsBefore - big.sizeBytes);
    EXPECT_EQ(f.model->selectedCount(), 0);  // the download entry went with its file
}

TEST(MacInsightsViewModelCleanTests, AReplacedFolderDeselectsItsFilesAndCleansNothing)
{
    CleanFixture f;
    f.model->setSelected(f.find(f.model->report().largeFiles, "Downloads/big.img"), true);
    // The path Downloads exists again afterwards but is another folder, and the file has moved
    // away with the old one.
    std::filesystem::rename(f.homePath("Downloads"), f.homePath("Downloads.old"));
    std::filesystem::create_directory(f.homePath("Downloads"));

    f.model->cleanSelected(Section::largeFiles);
    // There is no wait here: the selection is turned down before background work starts, so the
    // model is ready when the call returns.
    EXPECT_EQ(f.model->phase(), Phase::ready);
    EXPECT_EQ(f.model->selectedCount(), 0);
    EXPECT_EQ(f.model->errorMessage(), std::string(MacInsightsViewModel::ineligibleSelectionText));
    EXPECT_TRUE(std::filesystem::exists(f.homePath("Downloads.old/big.img")));

    // The caller's failure text wins when nothing at all could be cleaned.
    f.model->setSelected(f.find(f.model->report().downloadFiles, "Downloads/big.img"), true);
    // Nothing was cleaned, so the report still lists the file and it can be picked although it is
    // no longer at that path.
    f.model->cleanSelected(Section::downloads, "Nothing could be cleaned.");
    EXPECT_EQ(f.model->errorMessage(), "Nothing could be cleaned.");
}

TEST(MacInsightsViewModelCleanTests, ExtrasStayWhenTheirKeeperOrThemselvesChanged)
{
    CleanFixture f;
    const auto photoExtra = f.duplicate("Downloads/photo-1.jpg");
    const auto reportExtra = f.duplicate("Downloads/report-copy.pdf");
    f.model->setSelected(photoExtra, true);
    f.model->setSelected(reportExtra, true);
    std::filesystem::remove(f.homePath("Pictures/photo.jpg"));             // the keeper is gone
    std::filesystem::resize_file(f.homePath("Downloads/report-copy.pdf"), 10);  // truncated

    f.model->cleanSelected(Section::duplicates);
    ASSERT_TRUE(f.waitForPhase(*f.model, Phase::finished));
    // Refers to the stored result, so it must not be used after the second clean below replaces
    // it.
    const auto& result = *f.model->lastCleanResult();
    EXPECT_TRUE(result.cleanedItems.empty());
    ASSERT_EQ(result.failedItems.size(), 2u);
    EXPECT_EQ(result.failedItems[0].candidate.url, photoExtra.url);
    EXPECT_EQ(result.failedItems[0].reason.code, Platform::FailureReason::Code::keeperChanged);
    EXPECT_EQ(result.failedItems[1].candidate.url, reportExtra.url);
    EXPECT_TRUE(std::filesystem::exists(f.homePath("Downloads/photo-1.jpg")));
    EXPECT_TRUE(std::filesystem::exists(f.homePath("Downloads/report-copy.pdf")));
    EXPECT_EQ(f.model->errorMessage(), std::string(MacInsightsViewModel::cleanFailureText));
    ASSERT_TRUE(f.waitForAudit(1));
    EXPECT_EQ(f.model->auditEntries()[0].failedItemCount, 2);

    // A keeper that was edited in place (same size, new content) holds its extras back as well.
    auto other = f.duplicate("Desktop/report-2.pdf");
    f.tree.file(f.inHome("Documents/report.pdf"), 20000, 'z');
    f.model->setSelected(other, true);
    f.model->cleanSelected(Section::duplicates);
    ASSERT_TRUE(f.waitForPhase(*f.model, Phase::finished));
    EXPECT_EQ(f.model->lastCleanResult()->failedItems.at(0).reason.code,
              Platform::FailureReason::Code::keeperChanged);
}

TEST(MacInsightsViewModelCleanTests, ACleanCancelledBeforeItsWorkBeganRecordsAnEmptyCancelledEntry)
{
    InsightsViewModelFixture base;
    auto gate = std::make_shared<WorkerGate>();
    // The callback holds its own share of the gate, so the gate lives as long as the callback may
    // run.
    base.services.beforeBackgroundClean = [gate] { gate->passOnce(); };
    base.tree.file(base.inHome("Downloads/big.img"), 5000, 'a');
    auto model = base.makeViewModel();
    ASSERT_TRUE(base.scanAndWait(*model));
    const auto report = model->report();
    model->setSelected(report.largeFiles.at(0), true);

    model->cleanSelected(Section::largeFiles, std::nullopt, "Stopped.");
    // Once the worker stands at the gate, it is certain that the cancel comes after the start and
    // before the file work.
    gate->waitUntilReached();
    model->cancelCurrentOperation();
    EXPECT_EQ(model->phase(), Phase::cleaning);  // a clean ends its own way
    gate->open();
    ASSERT_TRUE(base.waitForPhase(*model, Phase::ready));
    EXPECT_EQ(model->lastCleanResult(), (CleanerCore::CleanResult{{}, {}, true}));
    // The third argument replaces the default cancellation text.
    EXPECT_EQ(model->errorMessage(), "Stopped.");
    EXPECT_EQ(model->report(), report);
    EXPECT_TRUE(std::filesystem::exists(base.homePath("Downloads/big.img")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->auditEntries().size() == 1; }));
    EXPECT_TRUE(model->auditEntries()[0].wasCancelled);
    EXPECT_EQ(model->auditEntries()[0].requestedItemCount, 1);
}

TEST(MacInsightsViewModelCleanTests, AScanDuringACleanDropsItsScreenResultButKeepsItsAuditEntry)
{
    InsightsViewModelFixture base;
    auto gate = std::make_shared<WorkerGate>();
    // Atomic because the test thread sets it while the callback reads it on a worker.
    auto scanned = std::make_shared<std::atomic<bool>>(false);
    // Scans open the home scope through this callback too. The flag lets the first scan pass,
    // which a closed gate would otherwise block.
    base.services.openHomeScope = [gate, scanned](const std::optional<Platform::FileURL>&) {
        if (*scanned)
            gate->passOnce();  // only the clean's scope waits
        return InsightHomeScope{};
    };
    base.tree.file(base.inHome("Downloads/big.img"), 5000, 'a');
    auto model = base.makeViewModel();
    ASSERT_TRUE(base.scanAndWait(*model));
    *scanned = true;
    model->setSelected(model->report().largeFiles.at(0), true);

    model->cleanSelected(Section::largeFiles);
    gate->waitUntilReached();
    model->scan();
    // Opened after the new scan began, so the clean's answer reaches a model that has moved on to
    // another operation.
    gate->open();
    ASSERT_TRUE(base.waitForPhase(*model, Phase::ready));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->isAuditLogLoaded() && model->auditEntries().size() == 1; }));
    EXPECT_EQ(model->auditEntries()[0].source, CleanerCore::CleanupAuditSource::macInsights);
    // The audit entry shows that the clean ran, yet neither its result nor an error reaches the
    // screen state.
    EXPECT_FALSE(model->lastCleanResult());
    EXPECT_FALSE(model->errorMessage());
}

TEST(MacInsightsViewModelCleanTests, ACleanCancelledWhileItWorksKeepsWhatItDid)
{
    InsightsViewModelFixture base;
    auto gate = std::make_shared<WorkerGate>();
    auto scanned = std::make_shared<std::atomic<bool>>(false);
    base.services.openHomeScope = [gate, scanned](const std::optional<Platform::FileURL>&) {
        if (*scanned)
            gate->passOnce();
        return InsightHomeScope{};
    };
    base.addSampleHome();
    auto model = base.makeViewModel();
    ASSERT_TRUE(base.scanAndWait(*model));
    *scanned = true;
    model->selectAll(Section::largeFiles);
    const auto listed = model->report().largeFiles.size();

    model->cleanSelected(Section::largeFiles);
    gate->waitUntilReached();
    model->cancelCurrentOperation();
    gate->open();
    ASSERT_TRUE(base.waitForPhase(*model, Phase::ready));
    ASSERT_TRUE(model->lastCleanResult());
    EXPECT_TRUE(model->lastCleanResult()->wasCancelled);
    EXPECT_EQ(model->errorMessage(), std::string(MacInsightsViewModel::cleanCancelledText));
    // Whatever the service moved before it saw the cancellation has left the report.
    const auto homePrefix = base.environment.homeDirectory.size() + 1;
    // find takes paths relative to the home and throws when nothing matches. The + 1 covers the
    // slash: with a home of /h the prefix is 3 long, and /h/Downloads/a becomes Downloads/a.
    for (const auto& item : model->lastCleanResult()->cleanedItems)
        EXPECT_THROW(base.find(model->report().largeFiles, item.candidate.url.path().substr(homePrefix)),
                     std::out_of_range);
    // How many files were moved before the cancel was seen is not fixed, so the check compares the
    // counts with each other.
    EXPECT_EQ(model->report().largeFiles.size(), listed - model->lastCleanResult()->cleanedItems.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->auditEntries().size() == 1; }));
    EXPECT_TRUE(model->auditEntries()[0].wasCancelled);
}

TEST(MacInsightsViewModelCleanTests, ReleasingTheModelMidOperationLeavesNothingRunningLate)
{
    InsightsViewModelFixture base;
    auto cleanGate = std::make_shared<WorkerGate>();
    base.services.beforeBackgroundClean = [cleanGate] { cleanGate->passOnce(); };
    base.addSampleHome();
    auto model = base.makeViewModel();
    ASSERT_TRUE(base.scanAndWait(*model));
    model->selectAll(Section::largeFiles);
    model->cleanSelected(Section::largeFiles);
    cleanGate->waitUntilReached();
    model->refreshSystemSnapshot();
    // Must come before the reset: releasing the model waits for the clean, which would never end
    // at a closed gate.
    cleanGate->open();
    model.reset();  // cancels and waits for the clean and the sample; their answers find no model
    // Processes events once more, so an answer that was already queued is delivered while the
    // model is gone.
    QTest::qWait(0);

    auto scanning = base.makeViewModel();
    scanning->scan();
    // Released right after the scan was started, with no wait for the worker to begin.
    scanning.reset();
    QTest::qWait(0);
}
