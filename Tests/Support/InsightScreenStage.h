#pragma once

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <string>

namespace TestSupport {

// A fixture home with large files, old downloads, duplicate groups and review findings (one of
// them named with a right-to-left override), the insight view model over it with its own Trash
// and audit file, and the dashboard state the insight screens read. Used by the screen tests and
// the screenshot tour; nothing here touches the real home, Trash or preferences.
struct InsightScreenStage {
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::FileURL home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    Platform::InMemoryPreferences preferences;
    std::shared_ptr<ZireviDU::AsyncCleanupAuditStore> auditStore =
        std::make_shared<ZireviDU::AsyncCleanupAuditStore>(ZireviDU::AsyncCleanupAuditStore::Operations::of(
            CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(tree.path("audit/log.json")),
                                           Platform::systemFileSystem())));
    ZireviDU::MacInsightsServices services =
        ZireviDU::MacInsightsServices::forEnvironment(environment, Platform::systemFileSystem());
    // Every file counts as large and as a duplicate candidate; nothing is too recent.
    CleanerCore::MacStorageInsightScannerConfiguration configuration =
        CleanerCore::MacStorageInsightScannerConfiguration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 1048576);
    ZireviDU::DashboardRootState state{preferences, {"en"}};
    ZireviDU::FixedDashboardWorkflow workflow;
    std::unique_ptr<ZireviDU::MacInsightsViewModel> viewModel;

    static constexpr const char* overriddenName = "photo\u202Egpj.sh";

    InsightScreenStage()
    {
        workflow.setHasHomeAccessBookmark(true);
        workflow.setSupportsDirectDistributionScans(true);
    }

    std::string homePath(const std::string& relative) const { return environment.homeDirectory + "/" + relative; }

    void addSampleHome()
    {
        const std::string at = "home/tester/";
        const double old = 120.0 * 86400;
        tree.file(at + "Downloads/big.img", 50000, 'a').ageSeconds(old)
            .file(at + "Documents/report.pdf", 20000, 'b').ageSeconds(old)
            .file(at + "Desktop/report-2.pdf", 20000, 'b').ageSeconds(old)
            .file(at + "Downloads/report-copy.pdf", 20000, 'b').ageSeconds(old)
            .file(at + "Pictures/photo.jpg", 15000, 'e').ageSeconds(old)
            .file(at + "Downloads/photo-1.jpg", 15000, 'e').ageSeconds(old)
            .file(at + "Movies/trip.mov", 80000, 'c').ageSeconds(3 * 86400)
            .file(at + "Music/album.flac", 30000, 'd').ageSeconds(old)
            .file(at + "Downloads/Installer.pkg", 4000, 'f').ageSeconds(old)
            .file(at + "Downloads/" + overriddenName, 300, 'g').ageSeconds(old);
    }

    // Files named as people name them (up to 42 characters): old enough and large enough for
    // every list, a duplicate pair, and installers for the review list.
    void addLongNamedHome()
    {
        const std::string at = "home/tester/";
        const double old = 120.0 * 86400;
        tree.file(at + "Movies/screen-recording-2026-01-14-at-10.31.mov", 90000, 'a').ageSeconds(old)
            .file(at + "Downloads/ubuntu-24.04.1-desktop-amd64-installer.iso", 80000, 'b').ageSeconds(old)
            .file(at + "Documents/Archive/backup-2025-12-31-complete-home-folder.tar", 70000, 'c').ageSeconds(old)
            .file(at + "Pictures/Wedding/wedding-reception-photo-0042-edited.jpg", 30000, 'd').ageSeconds(old)
            .file(at + "Downloads/wedding-reception-photo-0042-edited.jpg", 30000, 'd').ageSeconds(old)
            .file(at + "Downloads/install-toolchain-for-embedded-boards.sh", 3000, 'e').ageSeconds(old)
            .file(at + "Downloads/google-chrome-stable_current_amd64-v2.deb", 6000, 'f').ageSeconds(old);
    }

    // A name of `bytes` bytes (ASCII): `stem` repeated, joined by hyphens, then `extension`.
    static std::string nameOfBytes(const std::string& stem, const std::string& extension, std::size_t bytes)
    {
        std::string name = stem;
        while (name.size() + extension.size() < bytes) {
            name += "-" + stem;
        }
        return name.substr(0, bytes - extension.size()) + extension;
    }

    // Names as long as a file system allows (255 bytes) in the downloads folder, a duplicate pair
    // (each large enough to lead its list, so a picture shows them)
    // with a 251-byte name, and a download changed an hour ago, which a scan that holds back
    // recent files (see holdsBackRecentFiles) lists among the skipped items with its reason.
    void addLongestNamedHome()
    {
        const std::string at = "home/tester/";
        const double old = 120.0 * 86400;
        const std::string duplicate = nameOfBytes("Sicherungskopie-der-Familienfotos-aus-dem-Sommerurlaub", ".zip", 251);
        tree.file(at + "Downloads/" + nameOfBytes("installer-for-the-extremely-long-named-application", ".deb", 255),
                  95000, 'h').ageSeconds(old)
            .file(at + "Downloads/" + nameOfBytes("quarterly-statement-archive_2026_complete", ".pdf", 255), 85000, 'i')
            .ageSeconds(old)
            .file(at + "Documents/" + duplicate, 60000, 'j').ageSeconds(old)
            .file(at + "Pictures/" + duplicate, 60000, 'j').ageSeconds(old)
            .file(at + "Downloads/draft-changed-an-hour-ago.pdf", 2000, 'k').ageSeconds(3600);
    }

    // A scan that holds back files changed within the last day, as the standard one does.
    void holdsBackRecentFiles()
    {
        configuration = CleanerCore::MacStorageInsightScannerConfiguration::make(1, 1, 86400, 128, 20, 250, 500,
                                                                                 1048576, 1048576);
    }

    ZireviDU::MacInsightsViewModel& makeViewModel()
    {
        viewModel = std::make_unique<ZireviDU::MacInsightsViewModel>(
            home, configuration, CleanerCore::CleaningMode::moveToTrash, auditStore,
            ZireviDU::SystemMetricHistoryStore{&preferences}, 0, 120'000'000'000ull,
            [] { return CleanerCore::SystemResourceSnapshot{}; }, services);
        return *viewModel;
    }

    // Runs the event loop until the phase is reached or a generous deadline passes.
    bool waitForPhase(ZireviDU::MacInsightsViewModel::Phase phase) const
    {
        QDeadlineTimer deadline(60000);
        while (viewModel->phase() != phase && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }
        return viewModel->phase() == phase;
    }

    // The sample home scanned: the view model ready with its report.
    bool scanSampleHome()
    {
        addSampleHome();
        makeViewModel().scan();
        return waitForPhase(ZireviDU::MacInsightsViewModel::Phase::ready);
    }
};

}  // namespace TestSupport
