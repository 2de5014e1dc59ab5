// Insight screen cost: a report of 50,000 files in 10,000 duplicate groups. Prints the time to
// lay out and paint a treemap of 200 folders, to show the duplicate review list (model, layout
// and first paint), and the cost of one group toggle (selection, the rows it repaints and the
// header), and of one step of a resize. Then the system page's metric cards at the largest text
// in French (their longest titles): the time to show the page, and the median and slowest step
// of a resize through the widths where the cards go from four columns to two. The toggle's and
// the resize steps' goal is under 16 ms, one frame.
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageTreemapView.h"
#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "BenchFigures.h"

#include <QApplication>
#include <QListView>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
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

struct SystemPageTimes {
    double showMs = 1e300;
    double resizeStepMedianMs = 0;
    double resizeStepSlowestMs = 0;
};

SystemPageTimes timeSystemPage(MacInsightsViewModel& model)
{
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    RedozuEnvironment::shared().setLanguage(AppLanguage::french);
    SystemPageTimes times;
    std::unique_ptr<SystemMonitorPage> page;
    for (int round = 0; round < 5; ++round) {
        page.reset();
        const auto start = Clock::now();
        page = std::make_unique<SystemMonitorPage>(model);
        page->resize(1240, 900);
        page->show();
        QCoreApplication::processEvents();
        const QPixmap painted = page->grab();
        times.showMs = std::min(times.showMs, millisecondsSince(start));
    }
    std::vector<double> steps;
    for (int width = 1230; width >= 800; width -= 10) {
        const auto start = Clock::now();
        page->resize(width, 900);
        QCoreApplication::processEvents();
        page->repaint();
        steps.push_back(millisecondsSince(start));
    }
    std::sort(steps.begin(), steps.end());
    times.resizeStepMedianMs = steps[steps.size() / 2];
    times.resizeStepSlowestMs = steps.back();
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
    std::string root = (std::filesystem::temp_directory_path() / "redozu-insight-screens-XXXXXX").string();
    if (::mkdtemp(root.data()) == nullptr) {
        return 1;
    }
    const auto environment = Platform::PlatformEnvironment::fixture(root);
    for (const auto* folder : {"Documents", "Desktop", "Downloads", "Music", "Pictures"}) {
        std::filesystem::create_directories(environment.homeDirectory + "/" + folder);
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
    double treemapMs = 1e300;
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
        treemapMs = std::min(treemapMs, millisecondsSince(start));
    }

    // The duplicate list: model, item layout and the first paint of what is visible.
    double showMs = 1e300;
    std::unique_ptr<InsightFileListPanel> panel;
    for (int round = 0; round < 3; ++round) {
        panel.reset();
        const auto start = Clock::now();
        panel = std::make_unique<InsightFileListPanel>(model, MacInsightFileSection::duplicates, nullptr);
        panel->resize(900, 760);
        panel->show();
        const QPixmap painted = panel->grab();
        showMs = std::min(showMs, millisecondsSince(start));
    }

    // One group toggle in the middle of the list, with its rows on screen.
    InsightListModel& rows = *panel->model();
    const int header = rows.rowOfFile(model.duplicateReviewGroups()[groupCount / 2].rows[1].id()).value() - 2;
    panel->listView()->scrollTo(rows.index(header));
    QCoreApplication::processEvents();
    double toggleMs = 1e300;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        rows.toggleGroup(header);
        QCoreApplication::processEvents();
        panel->listView()->viewport()->repaint();
        toggleMs = std::min(toggleMs, millisecondsSince(start));
    }
    // One step of a window being dragged narrower: the list's width changes by a pixel and the
    // rows that are shown are painted again.
    double resizeMs = 1e300;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        panel->resize(panel->width() - 1, panel->height());
        QCoreApplication::processEvents();
        panel->listView()->viewport()->repaint();
        resizeMs = std::min(resizeMs, millisecondsSince(start));
    }
    panel.reset();
    const SystemPageTimes system = timeSystemPage(model);
    std::filesystem::remove_all(root);
    using BenchFigures::fixed, BenchFigures::print;
    print("files " + std::to_string(groupCount * copiesPerGroup) + " in duplicate groups " + std::to_string(groupCount));
    print("treemap layout and paint ms with 200 items: " + fixed(treemapMs));
    print("duplicate list show ms with 10000 groups: " + fixed(showMs, 1));
    print("duplicate toggle ms with 10000 groups: " + fixed(toggleMs));
    print("duplicate list resize step ms with 10000 groups: " + fixed(resizeMs));
    print("system page show ms at extra-large French text: " + fixed(system.showMs));
    print("system page resize step ms, median and slowest: " + fixed(system.resizeStepMedianMs) + " " +
          fixed(system.resizeStepSlowestMs));
    return 0;
}
