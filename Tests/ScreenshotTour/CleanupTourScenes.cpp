// The Cleanup section through one cleanup: scanning, ready with candidates, cleaning, finished
// with a result, and the Restore Center. The scenes run in this order on one fixture home. Then
// the program started again on a home cleaned once, before any scan: with its history, and with
// a history that was partly damaged and kept aside.
#include "TourScenes.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuCompositionRoot.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace RedozuTour {
namespace {

using ZireviDU::CleanerViewModel;

CleanerViewModel& viewModel(TourStage& stage)
{
    return *stage.services.compositionRoot().dependencies().cleanerViewModel;
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Cache folders of a developer's home, old enough to be proposed.
void seedCaches(const std::string& home)
{
    const std::pair<const char*, off_t> items[] = {
        {".cache/thumbnails", 4800 << 10},        {".cache/mozilla", 3100 << 10},
        {".cache/pip/http", 1200 << 10},           {".cache/yarn", 860 << 10},
        {".cache/fontconfig", 200 << 10},          {".cache/JetBrains", 6400 << 10},
        {".cache/<b>x<\\b>", 40 << 10},           {".cache/invoice\u202Efdp.exe", 90 << 10},
        {".npm/_cacache/content-v2", 2400 << 10}, {".cargo/registry/cache/index", 1500 << 10},
        // A name of 40 characters, which every language shows whole at the default window.
        {".cache/org.gnome.TextEditor.spelling-dictionary", 2900 << 10},
    };
    // And a folder named as long as a file system allows (255 bytes), shown whole like any other.
    std::string longest = "org.example.Photo-Library-thumbnails";
    while (longest.size() < 255) {
        longest += "_org.example.Photo-Library-thumbnails";
    }
    longest.resize(255);
    std::vector<std::pair<std::string, off_t>> folders(std::begin(items), std::end(items));
    folders.emplace_back(".cache/" + longest, 700 << 10);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    for (const auto& [relative, size] : folders) {
        const std::filesystem::path folder = std::filesystem::path(home) / relative;
        std::filesystem::create_directories(folder);
        // Allocated, not written: the scan counts allocated blocks.
        const int file = ::open((folder / "data.bin").c_str(), O_CREAT | O_WRONLY, 0600);
        if (file >= 0) {
            ::posix_fallocate(file, 0, size);
            ::close(file);
        }
        std::filesystem::last_write_time(folder / "data.bin", old);
        std::filesystem::last_write_time(folder, old);
    }
}

QWidget* showCleanup(TourStage& stage)
{
    stage.services.state().setSelectedSection(ZireviDU::MacDashboardSection::cleanup);
    return &stage.window;
}

ZireviDU::CleanupDetailPanel* detailPanel(TourStage& stage)
{
    return stage.window.findChild<ZireviDU::CleanupDetailPanel*>();
}

// The Cleanup section with one of its detail column's disclosure cards open, scrolled into view
// when `inView`; the card closes again once the picture is written.
QWidget* showDetailCardOpen(TourStage& stage, ZireviDU::DetailDisclosureCard* (ZireviDU::CleanupDetailPanel::*card)() const,
                            bool inView)
{
    QWidget* window = showCleanup(stage);
    QApplication::processEvents();
    ZireviDU::CleanupDetailPanel* detail = detailPanel(stage);
    if (detail == nullptr) {
        return window;
    }
    ZireviDU::DetailDisclosureCard* opened = (detail->*card)();
    opened->setExpanded(true);
    stage.sceneResources = std::shared_ptr<void>(nullptr, [closing = QPointer(opened)](void*) {
        if (closing != nullptr) {
            closing->setExpanded(false);
        }
    });
    if (inView) {
        TestSupport::settleLayouts();
        ZireviDU::RedozuScrollArea::showWhole(*opened);
    }
    return window;
}

// A second start of the program on a home of its own, and what the scene changed of the shared
// display settings, put back when the picture is written.
struct Restarted {
    TestSupport::FixtureTree home;
    std::unique_ptr<RedozuMac::RedozuApplicationServices> services;
    std::string shownHome = ZireviDU::RedozuEnvironment::shared().homeDirectory();
    std::optional<std::string> shownDownloads = ZireviDU::RedozuEnvironment::shared().downloadsDirectory();

    ~Restarted()
    {
        services.reset();
        ZireviDU::RedozuEnvironment::shared().setHomeDirectory(shownHome);
        ZireviDU::RedozuEnvironment::shared().setDownloadsDirectory(shownDownloads);
    }
};

// One more entry the history cannot read, so the load keeps the others and sets the file aside.
void damageHistory(const std::string& path)
{
    std::ifstream in(path);
    auto document = nlohmann::json::parse(in, nullptr, false);
    in.close();
    auto& entries = document.is_object() && document.contains("entries") ? document["entries"] : document;
    if (entries.is_array()) {
        entries.push_back({{"id", "not an id"}, {"operation", "clean"}});
    }
    std::ofstream(path, std::ios::trunc) << document.dump(2);
}

// How the restarted program is shown: the page it opens on, and whether its first-run page is
// still to come (a new settings file beside an existing history).
struct RestartedView {
    ZireviDU::MacDashboardSection section = ZireviDU::MacDashboardSection::cleanup;
    bool firstRun = false;
};

// The program started on a home whose history holds one finished clean of four cache folders,
// before any scan.
QWidget* stageRestarted(TourStage& stage, bool damaged, RestartedView view = {})
{
    auto restarted = std::make_shared<Restarted>();
    std::string history;
    {
        auto first = stage.start(restarted->home.root());
        seedCaches(first->platform().homeDirectory);
        CleanerViewModel& model = *first->compositionRoot().dependencies().cleanerViewModel;
        first->workflow().scanCleanup(first->state().scanMode());
        waitFor([&] { return model.phase() == CleanerViewModel::Phase::ready; });
        model.clearSelection();
        for (std::size_t index = 0; index < 4 && index < model.report().candidates.size(); ++index) {
            model.setSelected(model.report().candidates[index], true);
        }
        model.cleanSelected(CleanerCore::CleaningMode::moveToTrash);
        waitFor([&] { return model.phase() == CleanerViewModel::Phase::finished && !model.isRecordingHistory(); });
        history = CleanerCore::CleanupAuditStore::defaultFileURL(first->platform(), Platform::systemFileSystem()).path();
    }
    if (damaged) {
        damageHistory(history);
    }
    restarted->services = stage.start(restarted->home.root());
    RedozuMac::RedozuApplicationServices& services = *restarted->services;
    services.state().setMacOnboardingCompleted(!view.firstRun);
    services.state().setSelectedSection(view.section);
    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    window.resize(stage.window.size());
    window.show();
    services.lifecycle().start();
    CleanerViewModel& model = *services.compositionRoot().dependencies().cleanerViewModel;
    waitFor([&] { return model.isAuditLogLoaded(); });
    QApplication::processEvents();
    stage.sceneResources = restarted;
    return &window;
}

}  // namespace

std::vector<TourScene> cleanupTourScenes()
{
    return {
        // The scan waits at the thumbnails folder until the picture is written.
        {"cleanup-scanning",
         [](TourStage& stage) {
             seedCaches(stage.services.platform().homeDirectory);
             ZireviDU::RedozuEnvironment::shared().setHomeDirectory(stage.services.platform().homeDirectory);
             stage.scanHold.hold();
             stage.sceneResources = std::shared_ptr<void>(nullptr, [&hold = stage.scanHold](void*) { hold.release(); });
             stage.services.workflow().scanCleanup(stage.services.state().scanMode());
             CleanerViewModel& model = viewModel(stage);
             waitFor([&] { return model.scanProgress().currentURL.has_value(); });
             return showCleanup(stage);
         }},
        {"cleanup-ready",
         [](TourStage& stage) {
             CleanerViewModel& model = viewModel(stage);
             waitFor([&] { return model.phase() == CleanerViewModel::Phase::ready; });
             return showCleanup(stage);
         }},
        // "Categories, Access, and Export" open beside the list, which narrows it: every row is
        // laid out again, as tall as its lines at the new width.
        {"cleanup-evidenceOpen",
         [](TourStage& stage) { return showDetailCardOpen(stage, &ZireviDU::CleanupDetailPanel::evidenceCard, false); }},
        // "Scan Settings" open in the detail column, in view: its folders and choices in the
        // column's width.
        {"cleanup-settingsOpen",
         [](TourStage& stage) {
             return showDetailCardOpen(stage, &ZireviDU::CleanupDetailPanel::scanSettingsCard, true);
         }},
        {"cleanup-cleaning",
         [](TourStage& stage) {
             // The six largest go, so the Restore Center lists more rows than fit one screen
             // of the old inner box; the rest stay listed.
             CleanerViewModel& model = viewModel(stage);
             model.clearSelection();
             for (std::size_t index = 0; index < 6 && index < model.report().candidates.size(); ++index) {
                 model.setSelected(model.report().candidates[index], true);
             }
             model.cleanSelected(CleanerCore::CleaningMode::moveToTrash);
             return showCleanup(stage);
         }},
        {"cleanup-finished",
         [](TourStage& stage) {
             CleanerViewModel& model = viewModel(stage);
             waitFor([&] { return model.phase() == CleanerViewModel::Phase::finished; });
             return showCleanup(stage);
         }},
        {"cleanup-restoreCenter",
         [](TourStage& stage) {
             QWidget* window = showCleanup(stage);
             QApplication::processEvents();
             if (ZireviDU::CleanupDetailPanel* detail = detailPanel(stage)) {
                 detail->refreshNow();
                 detail->historyCard()->setExpanded(true);
                 QApplication::processEvents();
             }
             return window;
         }},
        {"cleanup-history",
         [](TourStage& stage) {
             // The same surface scrolled down to the history and its four export buttons.
             QWidget* window = showCleanup(stage);
             auto* surface = stage.window.findChild<ZireviDU::CleanupHistorySurface*>();
             if (QWidget* history = surface != nullptr ? surface->findChild<QWidget*>(QStringLiteral("cleanupHistory"))
                                                       : nullptr) {
                 QApplication::processEvents();
                 surface->ensureWidgetVisible(history, 0, 0);
                 QApplication::processEvents();
             }
             return window;
         }},
        {"cleanup-restarted", [](TourStage& stage) { return stageRestarted(stage, false); }},
        {"cleanup-restarted-damaged", [](TourStage& stage) { return stageRestarted(stage, true); }},
        // The window opens where the person left it, or on its first-run page, and says there
        // what was set aside and where it was kept.
        {"dashboard-restarted-damaged",
         [](TourStage& stage) {
             return stageRestarted(stage, true, {ZireviDU::MacDashboardSection::dashboard, false});
         }},
        {"onboarding-restarted-damaged",
         [](TourStage& stage) {
             return stageRestarted(stage, true, {ZireviDU::MacDashboardSection::dashboard, true});
         }},
    };
}

}  // namespace RedozuTour
