/*
 * Runs the insights view model against a small home folder and checks which reported files can be
 * selected and what the selection adds up to. Each test builds a fixture, starts a scan and waits
 * for it, because selectability, the duplicate review and the totals are judged against the report
 * that the scan installs. The selection is kept by file id, not by path, so one file listed in two
 * sections counts as two entries. The later tests rescan, cancel or clear and check how much of
 * the report and the selection survives.
 */
#include "ZireviDUState/Support/InsightsViewModelFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ZireviDU;
using namespace StateTestSupport;
using CleanerCore::FileInsight;
using Phase = MacInsightsViewModel::Phase;
using Section = MacInsightFileSection;

namespace {

// The sample home, with blob.db in the data folder, which is mapped but never cleaned, and the
// installer Setup.pkg.
struct HomeFixture : InsightsViewModelFixture {
    HomeFixture()
    {
        addSampleHome();
        // Added in the constructor so that both files exist before a model made from this fixture
        // can scan.
        tree.file(inHome(".local/share/app/blob.db"), 30000, 'c').file(inHome("Downloads/Setup.pkg"), 1000, 'd');
    }

    // Finds a group by the path of its keeper, which comes first in `files`; the entries after it
    // are the extras. The keeper must be one that the current report has. The result refers into
    // the model's report, so a test that goes on to rescan has to copy what it needs.
    const CleanerCore::DuplicateFileGroup& group(const MacInsightsViewModel& model, const std::string& keeper) const
    {
        const auto& groups = model.report().duplicateGroups;
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const auto& g) { return g.files[0].url.path() == homePath(keeper); });
        EXPECT_NE(found, groups.end()) << keeper;
        return *found;
    }
};

}  // namespace

TEST(MacInsightsViewModelTests, TheReportDecidesWhatMayBeSelected)
{
    HomeFixture f;
    auto model = f.makeViewModel();
    EXPECT_EQ(model->phase(), Phase::idle);
    ASSERT_TRUE(f.scanAndWait(*model));
    const auto& report = model->report();
    ASSERT_EQ(report.duplicateGroups.size(), 2u);

    const auto& reportGroup = f.group(*model, "Documents/report.pdf");
    EXPECT_EQ(reportGroup.files.size(), 3u);
    // The same path recurs here under different sections on purpose. Being a keeper or a security
    // finding blocks the path in the other lists too, while an extra copy stays selectable
    // wherever it is listed.
    const struct {
        const FileInsight& file;
        bool selectable;
    } cases[] = {
        {f.find(report.largeFiles, "Downloads/big.img"), true},
        {f.find(report.downloadFiles, "Downloads/big.img"), true},
        {f.find(report.largeFiles, ".local/share/app/blob.db"), false},   // listed, never cleaned
        {f.find(report.largeFiles, "Documents/report.pdf"), false},       // a keeper's path
        {reportGroup.files[0], false},                                     // the keeper itself
        {reportGroup.files[1], true},                                      // an extra copy
        {f.find(report.largeFiles, "Downloads/report-copy.pdf"), true},   // the same extra, as a large file
        {f.find(report.securityFindings, "Downloads/Setup.pkg"), false},
        {f.find(report.downloadFiles, "Downloads/Setup.pkg"), false},     // a finding's path
        {f.find(report.largeFiles, "Downloads/Setup.pkg"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model->isSelectable(c.file), c.selectable) << c.file.id;
    // The findings are in the report, yet the section offers none of them, so a select-all there
    // has nothing to take.
    EXPECT_TRUE(model->selectableFiles(Section::security).empty());
    EXPECT_TRUE(model->isDuplicateKeeper(reportGroup.files[0]));
    EXPECT_TRUE(model->duplicateKeeperRecommendation(reportGroup.files[0]));
    // The recommendation goes with the keeper's entry in the duplicate group. The entry for the
    // same path among the large files gets none.
    EXPECT_FALSE(model->duplicateKeeperRecommendation(f.find(report.largeFiles, "Documents/report.pdf")));
    EXPECT_EQ(model->currentSystemSnapshot(), report.systemSnapshot);
}

TEST(MacInsightsViewModelTests, SelectionBySectionWithItsSummaryAndDuplicateReview)
{
    HomeFixture f;
    auto model = f.makeViewModel();
    ASSERT_TRUE(f.scanAndWait(*model));
    // A copy, so that the references taken from it below do not depend on what the model does with
    // its own report.
    const auto report = model->report();
    const auto& bigLarge = f.find(report.largeFiles, "Downloads/big.img");
    const auto& bigDownload = f.find(report.downloadFiles, "Downloads/big.img");

    model->selectAll(Section::security);
    EXPECT_EQ(model->selectedCount(), 0);

    model->selectAll(Section::largeFiles);  // big.img and the three extra copies
    EXPECT_EQ(model->selectedCount(), 4);
    // big.img is listed under downloads as well, but its selected entry belongs to the large
    // files. Clearing a section drops only that section's entries, so the count stays at 4.
    model->clearSelection(Section::downloads);
    EXPECT_EQ(model->selectedCount(), 4);
    const auto largeBytes = model->selectedBytes();

    // One path in two lists is two selections.
    QSignalSpy delta(model.get(), &MacInsightsViewModel::selectionChangedForFiles);
    model->setSelected(bigDownload, true);
    EXPECT_EQ(model->selectedCount(), 5);
    // The bytes follow the entries too: big.img is now counted twice, once for each list.
    EXPECT_EQ(model->selectedBytes(), largeBytes + bigDownload.sizeBytes);
    ASSERT_EQ(delta.size(), 1);
    // The signal carries only the ids that changed, not the whole selection.
    EXPECT_EQ(delta[0][0].value<std::vector<std::string>>(), std::vector<std::string>{bigDownload.id});

    // None of the next four calls may change anything: the first entry is selected already, and
    // the others are a mapped data file, a keeper and a security finding. The count stays at 5 and
    // no change is signalled.
    QSignalSpy counts(model.get(), &MacInsightsViewModel::selectedCountChanged);
    model->setSelected(bigLarge, true);  // already selected
    model->setSelected(f.find(report.largeFiles, ".local/share/app/blob.db"), true);
    model->setSelected(f.group(*model, "Documents/report.pdf").files[0], true);
    model->setSelected(f.find(report.securityFindings, "Downloads/Setup.pkg"), true);
    EXPECT_EQ(counts.size(), 0);
    EXPECT_EQ(model->selectedCount(), 5);

    // Duplicates: selecting a group's extras fills its card; the large-file selection above did
    // not touch the review, since the ids differ.
    const auto reportGroup = f.group(*model, "Documents/report.pdf");
    EXPECT_EQ(model->duplicateGroupSelectionState(reportGroup), DuplicateGroupSelectionState::none);
    // The group has one keeper and two extras, so one selected extra is only part of it.
    model->setSelected(reportGroup.files[1], true);
    EXPECT_EQ(model->duplicateGroupSelectionState(reportGroup), DuplicateGroupSelectionState::partial);
    model->selectDuplicateExtras(reportGroup);
    EXPECT_EQ(model->duplicateGroupSelectionState(reportGroup), DuplicateGroupSelectionState::all);
    EXPECT_EQ(model->duplicateSelectedCount(), 2u);
    EXPECT_EQ(model->selectedFiles(Section::duplicates),
              (std::vector<FileInsight>{reportGroup.files[1], reportGroup.files[2]}));
    // Copies in a group have equal content and so equal size; two extras make twice the size of
    // one.
    EXPECT_EQ(model->selectedDuplicateExtraBytes(reportGroup), reportGroup.files[1].sizeBytes * 2);
    // Five entries from the large files and downloads, plus the two extras.
    EXPECT_EQ(model->selectedCount(), 7);

    model->clearDuplicateGroupSelection(reportGroup);
    EXPECT_EQ(model->duplicateSelectedCount(), 0u);
    model->selectAll(Section::duplicates);
    // Two extras from the report.pdf group and one from the photo pair; the keepers are left out.
    EXPECT_EQ(model->duplicateSelectedCount(), 3u);
    EXPECT_EQ(model->duplicateSelectedBytes(), model->duplicateReviewGroups()[0].selectedExtraBytes +
                                                   model->duplicateReviewGroups()[1].selectedExtraBytes);
    model->clearSelection(Section::duplicates);
    EXPECT_EQ(model->duplicateSelectedCount(), 0u);
    // The five entries outside the duplicates section were not touched by any of the group
    // operations.
    EXPECT_EQ(model->selectedCount(), 5);
}

TEST(MacInsightsViewModelTests, ARescanKeepsOnlyWhatIsStillSelectable)
{
    HomeFixture f;
    auto model = f.makeViewModel();
    ASSERT_TRUE(f.scanAndWait(*model));
    const auto report = model->report();
    const auto& bigLarge = f.find(report.largeFiles, "Downloads/big.img");
    // Copied, because the rescan below replaces the report that the group lives in.
    const auto photoExtra = f.group(*model, "Pictures/photo.jpg").files[1];
    model->setSelected(bigLarge, true);
    model->setSelected(photoExtra, true);
    EXPECT_EQ(model->selectedCount(), 2);

    // With the keeper gone the pair is no group any more, so its extra leaves the selection.
    std::filesystem::remove(f.homePath("Pictures/photo.jpg"));
    // Attached after the first scan, so it records only the phases of the rescan.
    QSignalSpy phases(model.get(), &MacInsightsViewModel::phaseChanged);
    ASSERT_TRUE(f.scanAndWait(*model));
    EXPECT_EQ(phases.size(), 2);  // scanning, ready
    // The id taken from the first report still names big.img in the second one. This is what lets
    // a selection outlive a rescan.
    EXPECT_EQ(model->selectedIDs(), std::unordered_set<std::string>{bigLarge.id});
    EXPECT_EQ(model->selectedCount(), 1);
    EXPECT_EQ(model->selectedBytes(), bigLarge.sizeBytes);
    // Of the two groups only the one for report.pdf is left.
    EXPECT_EQ(model->report().duplicateGroups.size(), 1u);
}

TEST(MacInsightsViewModelTests, CancelClearAndSupersededScans)
{
    HomeFixture f;
    auto gate = std::make_shared<WorkerGate>();
    f.snapshots.gate = gate;  // the first scan waits for its system sample
    auto model = f.makeViewModel();

    model->scan();
    // Without this wait the cancel could come before the worker has started, and the test would
    // not cover a scan that is really under way.
    gate->waitUntilReached();
    model->cancelCurrentOperation();
    EXPECT_EQ(model->phase(), Phase::idle);  // the first report is still the empty one
    model->scan();
    model->clearScanResults();
    EXPECT_EQ(model->phase(), Phase::idle);
    // Both earlier scans have been given up by now. Their work may finish late, but the next scan
    // still has to install its own report.
    gate->open();
    ASSERT_TRUE(f.scanAndWait(*model));
    const auto installed = model->report();
    EXPECT_FALSE(installed.heatmapItems.empty());

    // Cancelling a rescan keeps the report and the selection.
    model->setSelected(f.find(installed.largeFiles, "Downloads/big.img"), true);
    model->scan();
    model->cancelCurrentOperation();
    EXPECT_EQ(model->phase(), Phase::ready);
    // The rescan was given up before its result was installed, so the old report has to be there
    // unchanged, and the phase goes back to ready instead of idle.
    EXPECT_EQ(model->report(), installed);
    EXPECT_EQ(model->selectedCount(), 1);

    // Unlike a cancel, clearing drops the report and, with it, the selection and its totals.
    model->clearScanResults();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->report().largeFiles.empty());
    EXPECT_EQ(model->selectedCount(), 0);
    EXPECT_EQ(model->selectedBytes(), 0);
    EXPECT_EQ(model->duplicateFileCount(), 0u);
}
