// Insight and system screen cost: a report of 50,000 files in 10,000 duplicate groups. Prints the
// time to lay out and paint a treemap of 200 folders, to show the duplicate review list (model,
// layout and first paint), and the cost of one group toggle (selection, the rows it repaints and
// the header), and of one step of a resize. Then every page the insight view model feeds (the
// system page, the CPU and memory analyses, the storage map and the four insight file pages) at
// the largest text in French (the longest titles): the time to show it, and the steps of a window
// edge dragged narrower and back through the widths where grids change their columns and rows
// stack. Every figure is a median over its runs; a page's slowest step is the median of its
// drags' slowest steps. The toggle's and the resize steps' goal is at most 16 ms, one frame.
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageMapPage.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageTreemapView.h"
#include "ZireviDU/Widgets/Screens/System/SystemAnalysisPage.h"
#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "BenchFigures.h"

#include <QApplication>
#include <QListView>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace ZireviDU;
using CleanerCore::FileInsight;
using CleanerCore::FileInsightKind;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t groupCount = 10000;
constexpr std::size_t copiesPerGroup = 5;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* const benchmarkName = "insight_screens_benchmark";
constexpr int pageShows = 3;
constexpr int resizeDrags = 3;
constexpr int widestPage = 1230;
constexpr int narrowestPage = 800;
constexpr int pageHeight = 900;

using BenchFigures::median;

struct PageTimes {
    std::string name;
    double showMs = 0;
    double resizeStepMedianMs = 0;
    double resizeStepSlowestMs = 0;  // the median of each drag's slowest step
};

// One step of a window edge being dragged: the page takes the new width, lays itself out (with
// whatever it posts for the next turn of the event loop) and paints.
double resizeStep(QWidget& page, int width)
{
    const auto start = Clock::now();
    page.resize(width, pageHeight);
    QCoreApplication::processEvents();
    page.repaint();
    return millisecondsSince(start);
}

// Shows the page `pageShows` times (a new one each time) and drags the last one's edge narrower
// and back, `resizeDrags` times.
PageTimes timePage(const std::string& name, const std::function<std::unique_ptr<QWidget>()>& makePage)
{
    PageTimes times{name};
    std::vector<double> shows;
    std::unique_ptr<QWidget> page;
    for (int round = 0; round < pageShows; ++round) {
        page.reset();
        const auto start = Clock::now();
        page = makePage();
        page->resize(widestPage, pageHeight);
        page->show();
        QCoreApplication::processEvents();
        const QPixmap painted = page->grab();
        shows.push_back(millisecondsSince(start));
    }
    times.showMs = median(shows);
    std::vector<double> steps;
    std::vector<double> slowestOfDrag;
    for (int drag = 0; drag < resizeDrags; ++drag) {
        double slowest = 0;
        for (int width = widestPage - 10; width >= narrowestPage; width -= 10) {
            steps.push_back(resizeStep(*page, width));
            slowest = std::max(slowest, steps.back());
        }
        for (int width = narrowestPage + 10; width <= widestPage; width += 10) {
            steps.push_back(resizeStep(*page, width));
            slowest = std::max(slowest, steps.back());
        }
        slowestOfDrag.push_back(slowest);
    }
    times.resizeStepMedianMs = median(steps);
    times.resizeStepSlowestMs = median(slowestOfDrag);
    return times;
}

FileInsight duplicate(const std::string& path)
{
    return FileInsight::make(Platform::FileURL::fileURLWithPath(path), 4096, Platform::Date{1000}, std::nullopt,
                             FileInsightKind::duplicate, "Duplicate set · 5 copies", CleanerCore::CleanupSafety::caution);
}

CleanerCore::MacStorageInsightReport makeReport(const std::string& home)
{
    static const char* folders[] = {"Documents", "Desktop", "Downloads", "Music", "Pictures"};
    std::vector<CleanerCore::DuplicateFileGroup> groups;
    groups.reserve(groupCount);
    for (std::size_t g = 0; g < groupCount; ++g) {
        std::vector<FileInsight> files;
        for (std::size_t copy = 0; copy < copiesPerGroup; ++copy) {
            files.push_back(duplicate(home + "/" + folders[copy] + "/dup-" + std::to_string(g)));
        }
        groups.push_back(CleanerCore::DuplicateFileGroup{std::to_string(g), 4096, std::move(files)});
    }
    auto report = CleanerCore::MacStorageInsightReport::make(Platform::Date{2000}, {}, {}, {}, {}, {}, {}, false, {});
    report.duplicateGroups = std::move(groups);
    return report;
}

std::vector<CleanerCore::StorageMapItem> mapItems(const std::string& home, int count)
{
    std::vector<CleanerCore::StorageMapItem> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(CleanerCore::StorageMapItem::make(
            Platform::FileURL::fileURLWithPath(home + "/folder-" + std::to_string(i), true), "folder-" + std::to_string(i),
            static_cast<std::int64_t>(1 + (count - i)) * 7919 * 1024, 100 + i, i % 7 == 0));
    }
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    RedozuEnvironment::shared().installOnApplication();
    const std::string root = BenchFigures::scratchFolder(benchmarkName, "redozu-insight-screens-");
    const auto environment = Platform::PlatformEnvironment::fixture(root);
    for (const auto* folder : {"Documents", "Desktop", "Downloads", "Music", "Pictures"}) {
        std::error_code error;
        std::filesystem::create_directories(environment.homeDirectory + "/" + folder, error);
        if (error) {
            BenchFigures::fixtureFailed(benchmarkName, environment.homeDirectory + "/" + folder + ": " + error.message());
        }
    }
    Platform::InMemoryPreferences preferences;
    auto auditStore = std::make_shared<AsyncCleanupAuditStore>(AsyncCleanupAuditStore::Operations::of(
        CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(root + "/audit.json"),
                                       Platform::systemFileSystem())));
    const auto report = makeReport(environment.homeDirectory);
    auto services = MacInsightsServices::forEnvironment(environment, Platform::systemFileSystem());
    services.insightScan = [&report](const Platform::FileURL&, std::stop_token) { return report; };
    MacInsightsViewModel model(Platform::FileURL::fileURLWithPath(environment.homeDirectory, true),
                               CleanerCore::MacStorageInsightScannerConfiguration::standard(),
                               CleanerCore::CleaningMode::moveToTrash, auditStore, SystemMetricHistoryStore{&preferences},
                               30'000'000'000ull, 120'000'000'000ull, [] { return CleanerCore::SystemResourceSnapshot{}; },
                               services);
    model.scan();
    while (model.phase() != MacInsightsViewModel::Phase::ready) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // Treemap: a new set of items each round, so every round lays out and paints.
    std::vector<double> treemapRuns;
    StorageTreemapView treemap;
    treemap.resize(1000, 360);
    for (int round = 0; round < 5; ++round) {
        auto items = mapItems(environment.homeDirectory, 200);
        items.front().sizeBytes += round;
        const auto start = Clock::now();
        treemap.setItems(items, items.front().sizeBytes,
                         {[](const auto& item) { return QString::number(item.sizeBytes); },
                          [](const auto& item) { return QString::number(item.itemCount); }, QStringLiteral("partial")});
        const QPixmap painted = treemap.grab();
        treemapRuns.push_back(millisecondsSince(start));
    }

    // The duplicate list: model, item layout and the first paint of what is visible.
    std::vector<double> showRuns;
    std::unique_ptr<InsightFileListPanel> panel;
    for (int round = 0; round < 3; ++round) {
        panel.reset();
        const auto start = Clock::now();
        panel = std::make_unique<InsightFileListPanel>(model, MacInsightFileSection::duplicates, nullptr);
        panel->resize(900, 760);
        panel->show();
        const QPixmap painted = panel->grab();
        showRuns.push_back(millisecondsSince(start));
    }

    // One group toggle in the middle of the list, with its rows on screen.
    InsightListModel& rows = *panel->model();
    const int header = rows.rowOfFile(model.duplicateReviewGroups()[groupCount / 2].rows[1].id()).value() - 2;
    panel->listView()->scrollTo(rows.index(header));
    QCoreApplication::processEvents();
    std::vector<double> toggleRuns;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        rows.toggleGroup(header);
        QCoreApplication::processEvents();
        panel->listView()->viewport()->repaint();
        toggleRuns.push_back(millisecondsSince(start));
    }
    // One step of a window being dragged narrower: the list's width changes by a pixel and the
    // rows that are shown are painted again.
    std::vector<double> resizeRuns;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        panel->resize(panel->width() - 1, panel->height());
        QCoreApplication::processEvents();
        panel->listView()->viewport()->repaint();
        resizeRuns.push_back(millisecondsSince(start));
    }
    panel.reset();

    // Every page the insight view model feeds, at the largest text in French.
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    RedozuEnvironment::shared().setLanguage(AppLanguage::french);
    DashboardRootState state{preferences, {"fr"}};
    FixedDashboardWorkflow workflow;
    workflow.setHasHomeAccessBookmark(true);
    workflow.setSupportsDirectDistributionScans(true);
    const InsightScreenServices screens{state, workflow, model};
    std::vector<PageTimes> pages;
    pages.push_back(timePage("system", [&] { return std::make_unique<SystemMonitorPage>(model); }));
    pages.push_back(timePage("cpu analysis", [&] {
        return std::make_unique<SystemAnalysisPage>(model, ResourceReliefDisplayMetric::cpu, nullptr);
    }));
    pages.push_back(timePage("memory analysis", [&] {
        return std::make_unique<SystemAnalysisPage>(model, ResourceReliefDisplayMetric::memory, nullptr);
    }));
    pages.push_back(timePage("storage map", [&] { return std::make_unique<StorageMapPage>(screens); }));
    for (const auto& [name, section] : {std::pair{"large files", MacInsightFileSection::largeFiles},
                                        std::pair{"downloads", MacInsightFileSection::downloads},
                                        std::pair{"duplicates", MacInsightFileSection::duplicates},
                                        std::pair{"security review", MacInsightFileSection::security}}) {
        pages.push_back(timePage(name, [&, section = section] {
            return std::make_unique<InsightFileSectionPage>(screens, section);
        }));
    }
    std::filesystem::remove_all(root);
    using BenchFigures::fixed, BenchFigures::print;
    print("files " + std::to_string(groupCount * copiesPerGroup) + " in duplicate groups " + std::to_string(groupCount));
    print("treemap layout and paint ms with 200 items: " + fixed(median(treemapRuns)));
    print("duplicate list show ms with 10000 groups: " + fixed(median(showRuns), 1));
    print("duplicate toggle ms with 10000 groups: " + fixed(median(toggleRuns)));
    print("duplicate list resize step ms with 10000 groups: " + fixed(median(resizeRuns)));
    double slowestOfAny = 0;
    for (const PageTimes& page : pages) {
        print(page.name + " page show ms at extra-large French text: " + fixed(page.showMs));
        print(page.name + " page resize step ms, median and slowest: " + fixed(page.resizeStepMedianMs) + " " +
              fixed(page.resizeStepSlowestMs));
        slowestOfAny = std::max(slowestOfAny, page.resizeStepSlowestMs);
    }
    print("slowest resize step ms of any page: " + fixed(slowestOfAny));
    return 0;
}
