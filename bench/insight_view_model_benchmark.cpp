// Insight view model cost: installing a report of 100,000 files with 5,000 duplicate groups, and
// one selection toggle in the duplicate review with 5,000 groups against 50 groups. The toggle
// must not grow with the number of groups (ratio near 1).
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

// Total for the whole report, duplicate copies included, so both group counts give reports of the
// same size. With 5,000 groups, 15,000 files are copies and 85,000 are left for the two lists;
// with 50 groups, 150 and 99,850.
constexpr std::size_t fileCount = 100000;

FileInsight insight(const std::string& path, std::int64_t size, FileInsightKind kind)
{
    return FileInsight::make(Platform::FileURL::fileURLWithPath(path), size, Platform::Date{1000}, std::nullopt, kind,
                             "", CleanerCore::CleanupSafety::caution);
}

// Groups of three copies (Documents keeper, Desktop and Downloads extras); the other files split
// between the large-file and download lists, all inside user folders so every one is selectable.
CleanerCore::MacStorageInsightReport makeReport(const std::string& home, std::size_t groupCount)
{
    std::vector<CleanerCore::DuplicateFileGroup> groups;
    for (std::size_t g = 0; g < groupCount; ++g) {
        const auto name = "/dup-" + std::to_string(g);
        // The order of the copies matters: toggleMicroseconds takes files[1], the Desktop copy, as
        // the extra to toggle.
        groups.push_back(CleanerCore::DuplicateFileGroup{
            std::to_string(g), 4096,
            {insight(home + "/Documents" + name, 4096, FileInsightKind::duplicate),
             insight(home + "/Desktop" + name, 4096, FileInsightKind::duplicate),
             insight(home + "/Downloads" + name, 4096, FileInsightKind::duplicate)}});
    }
    std::vector<FileInsight> large;
    std::vector<FileInsight> downloads;
    // The subtraction is unsigned, so groupCount must stay at or below 33,333; a larger one would
    // wrap round to a huge count.
    const auto others = fileCount - 3 * groupCount;
    for (std::size_t i = 0; i < others; ++i) {
        // Even indexes become large files and odd ones downloads, so 85,000 others give 42,500 of
        // each.
        if (i % 2 == 0)
            large.push_back(insight(home + "/Music/file-" + std::to_string(i), 1 << 20, FileInsightKind::largeFile));
        else
            downloads.push_back(insight(home + "/Downloads/file-" + std::to_string(i), 8192, FileInsightKind::download));
    }
    auto report = CleanerCore::MacStorageInsightReport::make(Platform::Date{2000}, {}, std::move(large),
                                                             std::move(downloads), {}, {}, {}, false, {});
    // The groups are set on the finished report, so make() does not see them and their order here
    // is the order the model receives.
    report.duplicateGroups = std::move(groups);  // already in a fixed order
    return report;
}

// Holds a model together with everything it borrows. The scan callback captures `this` and the
// history store gets the address of `preferences`, so a Bench must stay where it was built.
// `model` is declared last and is therefore destroyed first, while the members it refers to still
// exist.
struct Bench {
    std::string root;
    Platform::PlatformEnvironment environment;
    Platform::InMemoryPreferences preferences;
    std::shared_ptr<AsyncCleanupAuditStore> auditStore;
    CleanerCore::MacStorageInsightReport report;
    // Set inside the scan callback and read by scanAndApply once the model is ready; each scan
    // overwrites it.
    Clock::time_point scanReturned;
    std::unique_ptr<MacInsightsViewModel> model;

    Bench(const std::string& root, std::size_t groupCount)
        : root(root), environment(Platform::PlatformEnvironment::fixture(root))
    {
        for (const auto* folder : {"Downloads", "Desktop", "Documents", "Music", "Pictures", "Videos"})
            std::filesystem::create_directories(environment.homeDirectory + "/" + folder);
        report = makeReport(environment.homeDirectory, groupCount);
        auditStore = std::make_shared<AsyncCleanupAuditStore>(AsyncCleanupAuditStore::Operations::of(
            CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(root + "/audit.json"),
                                           Platform::systemFileSystem())));
        auto services = MacInsightsServices::forEnvironment(environment, Platform::systemFileSystem());
        // Replaces the real scan with the prepared report, ignoring the folder and the stop token.
        // The copy is made before the clock is read, so copying 100,000 entries does not count in
        // totalMs, and `report` stays intact for the next round.
        services.insightScan = [this](const Platform::FileURL&, std::stop_token) {
            auto copy = report;
            scanReturned = Clock::now();
            return copy;
        };
        model = std::make_unique<MacInsightsViewModel>(
            Platform::FileURL::fileURLWithPath(environment.homeDirectory, true),
            CleanerCore::MacStorageInsightScannerConfiguration::standard(), CleanerCore::CleaningMode::moveToTrash,
            auditStore, SystemMetricHistoryStore{&preferences}, 30'000'000'000ull, 120'000'000'000ull,
            [] { return CleanerCore::SystemResourceSnapshot{}; }, services);
    }

    struct Install {
        double totalMs;        // from the scanner's answer to the installed report, worker part included
        double longestStallMs; // the longest the main thread went without turning its event loop
    };

    Install scanAndApply()
    {
        Clock::time_point applied;
        // The lambda writes to a local variable, so the connection has to be cut before this
        // method returns. If the signal comes more than once, the last one counts.
        const auto connection = QObject::connect(model.get(), &MacInsightsViewModel::reportChanged,
                                                 [&] { applied = Clock::now(); });
        double longestStall = 0;
        auto lastTurn = Clock::now();
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        // The timer asks for a turn every millisecond, so a gap between two timeouts shows how
        // long the main thread was held up. An idle loop still gives about 1 ms, and a 40 ms block
        // shows up as a gap of at least 40.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            longestStall = std::max(longestStall, std::chrono::duration<double, std::milli>(now - lastTurn).count());
            lastTurn = now;
        });
        ticker.start(1);
        model->scan();
        // From the second round on, the phase is already ready when scan() is called, so this loop
        // relies on scan() having left that phase by the time it returns. The running ticker also
        // keeps waking the wait, so the phase is looked at again regularly.
        while (model->phase() != MacInsightsViewModel::Phase::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ticker.stop();
        QObject::disconnect(connection);
        // The stall that ends with the installation itself counts too.
        longestStall = std::max(longestStall, std::chrono::duration<double, std::milli>(Clock::now() - lastTurn).count());
        return {std::chrono::duration<double, std::milli>(applied - scanReturned).count(), longestStall};
    }

    // Microseconds per toggle of one extra copy (or one large file), with every other group's
    // extras selected.
    double toggleMicroseconds(int toggles, bool largeFile = false)
    {
        const auto& groups = model->report().duplicateGroups;
        // Done before the clock starts, so the toggles run against a large existing selection
        // (2,500 of 5,000 groups) without its cost being counted.
        for (std::size_t g = 0; g < groups.size(); g += 2)
            model->selectDuplicateExtras(groups[g]);
        // The group index needs at least three groups: 5,000 give index 2,501, while two would
        // give index 2, past the end. The file is copied, so the loop does not depend on a
        // reference into the model's report.
        const auto file = largeFile ? model->report().largeFiles.front() : groups[groups.size() / 2 + 1].files[1];
        const auto start = Clock::now();
        // Even steps select and odd ones deselect, so the figure averages both. An even number of
        // toggles ends with the file deselected.
        for (int i = 0; i < toggles; ++i)
            model->setSelected(file, i % 2 == 0);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / toggles;
    }
};


}  // namespace

int main(int argc, char** argv)
{
    // Must exist before scanAndApply runs its timer and event loop.
    QCoreApplication application(argc, argv);
    const auto root = BenchFigures::scratchFolder("insight_view_model_benchmark", "redozu-insight-bench-", false);
    constexpr int rounds = 5;
    std::vector<double> applyMs, stallMs, manyGroups, fewGroups, largeFileToggle;
    {
        // The inner scope destroys this model and its report before the Bench with 50 groups is
        // built.
        Bench bench(root + "/many", 5000);
        for (int round = 0; round < rounds; ++round) {
            const auto install = bench.scanAndApply();
            applyMs.push_back(install.totalMs);
            stallMs.push_back(install.longestStallMs);
        }
        // Toggling starts after the last installation, so all these rounds work on the same
        // installed report.
        for (int round = 0; round < rounds; ++round) {
            manyGroups.push_back(bench.toggleMicroseconds(20000));
            largeFileToggle.push_back(bench.toggleMicroseconds(20000, true));
        }
    }
    {
        Bench bench(root + "/few", 50);
        // Needed only to install the report that the toggles work on; its timings are dropped.
        bench.scanAndApply();
        for (int round = 0; round < rounds; ++round)
            fewGroups.push_back(bench.toggleMicroseconds(20000));
    }
    // Runs after both scopes have closed, so no Bench is still using its folder.
    std::filesystem::remove_all(root);
    using BenchFigures::fixed, BenchFigures::median, BenchFigures::print;
    const std::string ofRounds = " (median of " + std::to_string(rounds) + " rounds)";
    print("apply ms with 100000 files and 5000 groups (prepared on the worker): " + fixed(median(applyMs), 1) + ofRounds);
    print("longest main-thread stall ms while installing it: " + fixed(median(stallMs), 1) + ofRounds);
    print("toggle us with 5000 groups: " + fixed(median(manyGroups)) + ofRounds);
    print("toggle us with 50 groups: " + fixed(median(fewGroups)) + ofRounds);
    print("large-file toggle us with 5000 groups: " + fixed(median(largeFileToggle)) + ofRounds);
    // Both sides of the ratio are the same toggle over lists of different size, round by round.
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
        ratios.push_back(manyGroups[round] / fewGroups[round]);
    print("toggle ratio 5000/50: " + fixed(median(ratios)) + " (median of the rounds' ratios)");
    // The ratio is only printed and does not affect the exit status, so whoever runs this has to
    // compare it with the goal.
    return 0;
}
