// Exports a cleanup scan of 100,000 candidates and an insight report of 100,000 files as CSV and
// JSON, full and redacted, and prints for each export the seconds it took, the size of the file
// and the peak resident memory of the process that made it (input included). Each export runs
// in a child process of its own, so one export's peak never hides another's.
//
// Usage: export_benchmark [items [only]]   (default 100000; `only` runs one export, such as
// "cleanup-json-redacted", in this process, which is handy under a profiler)
#include "BenchCores.h"
#include "BenchFigures.h"
#include "CleanerCore/Export/ScanResultExporter.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace CleanerCore;

namespace {

std::string benchPath(std::size_t index, const char* leaf)
{
    return "/home/bench/Projects/project-" + std::to_string(index % 997) + "/build/cache/" + leaf + "-" +
           std::to_string(index) + ".bin";
}

ScanReport cleanupReport(std::size_t count)
{
    ScanReport report;
    report.scannedAt = Platform::Date::fromUnixSeconds(1714979289.5);
    report.candidates.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        report.candidates.push_back(CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath(benchPath(index, "item")), std::nullopt,
            static_cast<CleanupCategory>(index % 13), static_cast<std::int64_t>(index * 4096),
            Platform::Date{700000000.0 + static_cast<double>(index)}, std::nullopt, index % 3 == 0,
            static_cast<CleanupSafety>(index % 3), index % 7 == 0, std::nullopt));
    for (std::size_t index = 0; index < count / 100; ++index)
        report.skippedItems.push_back(SkippedItem::make(Platform::FileURL::fileURLWithPath(benchPath(index, "skip")),
                                                        "Could not open " + benchPath(index, "skip")));
    return report;
}

FileInsight benchInsight(std::size_t index, FileInsightKind kind)
{
    const auto detail = index % 10 == 0 ? "Readable by others at " + benchPath(index, "file") : "Large file";
    return FileInsight::make(Platform::FileURL::fileURLWithPath(benchPath(index, "file")),
                             static_cast<std::int64_t>(index * 8192), Platform::Date{700000000.0}, std::nullopt, kind,
                             detail, CleanupSafety::caution);
}

// 40% large files, 30% downloads, 20% duplicates in pairs, 10% security findings.
MacStorageInsightReport insightReport(std::size_t count)
{
    MacStorageInsightReport report;
    report.scannedAt = Platform::Date::fromUnixSeconds(1714979289.5);
    for (std::size_t index = 0; index < 100; ++index)
        report.heatmapItems.push_back(StorageMapItem::make(
            Platform::FileURL::fileURLWithPath("/home/bench/Folder-" + std::to_string(index), true),
            "Folder-" + std::to_string(index), 1 << 30, 1000, false));
    std::size_t index = 0;
    for (; index < count * 4 / 10; ++index)
        report.largeFiles.push_back(benchInsight(index, FileInsightKind::largeFile));
    for (; index < count * 7 / 10; ++index)
        report.downloadFiles.push_back(benchInsight(index, FileInsightKind::download));
    for (; index + 1 < count * 9 / 10; index += 2)
        report.duplicateGroups.push_back(DuplicateFileGroup{
            std::string(64, static_cast<char>('a' + index % 6)) + std::to_string(index), 8192,
            {benchInsight(index, FileInsightKind::duplicate), benchInsight(index + 1, FileInsightKind::duplicate)}});
    for (; index < count; ++index)
        report.securityFindings.push_back(benchInsight(index, FileInsightKind::securitySignal));
    for (std::size_t skip = 0; skip < count / 100; ++skip)
        report.skippedItems.push_back(SkippedItem::make(Platform::FileURL::fileURLWithPath(benchPath(skip, "skip")),
                                                        "Could not enumerate folder"));
    report.systemSnapshot.capturedAt = report.scannedAt;
    report.systemSnapshot.cpuLoadAverage = 1.25;
    return report;
}

template <typename Report>
ScanResultExporter::SelectedIDs everyOtherID(const Report& report)
{
    ScanResultExporter::SelectedIDs selected;
    if constexpr (std::is_same_v<Report, ScanReport>) {
        for (std::size_t index = 0; index < report.candidates.size(); index += 2)
            selected.insert(report.candidates[index].id);
    } else {
        for (std::size_t index = 0; index < report.largeFiles.size(); index += 2)
            selected.insert(report.largeFiles[index].id);
    }
    return selected;
}

double peakMiB(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// Runs in the child: builds the input, exports once, prints the figures and returns the seconds.
template <typename Report>
double measure(const char* subject, const Report& report, ScanResultExportFormat format, ReportExportPrivacyMode mode)
{
    const auto selected = everyOtherID(report);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const auto cpuStart = std::clock();
    std::string bytes;
    if constexpr (std::is_same_v<Report, ScanReport>)
        bytes = ScanResultExporter::data(report, selected, format, mode, Platform::Date::now());
    else
        bytes = ScanResultExporter::data(report, selected, format, mode, Platform::Date::now(),
                                         KeeperLocationRanks::macOS());
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%-12s %-4s %-8s %7.3f s (%.3f s CPU) %7.1f MiB file %7.1f MiB input", subject,
                rawValue(format).data(), rawValue(mode).data(), elapsed.count(), cpuSeconds,
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0), peakMiB(before));
    std::fflush(stdout);
    return elapsed.count();
}

// The seconds the export took in a child process of its own, or nothing when it failed.
template <typename Build>
std::optional<double> runInChild(const char* subject, Build build, ScanResultExportFormat format,
                                 ReportExportPrivacyMode mode, std::size_t count)
{
    std::fflush(stdout);  // or the child would print the parent's buffered lines again
    int seconds[2];
    if (::pipe(seconds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        const double elapsed = measure(subject, build(count), format, mode);
        const bool written = ::write(seconds[1], &elapsed, sizeof elapsed) == sizeof elapsed;
        std::_Exit(written ? 0 : 1);
    }
    ::close(seconds[1]);
    double elapsed = 0;
    const bool read = ::read(seconds[0], &elapsed, sizeof elapsed) == sizeof elapsed;
    ::close(seconds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !read) {
        std::printf("%s: the export process failed\n", subject);
        return std::nullopt;
    }
    std::printf(" %9.1f MiB peak\n", peakMiB(usage));
    return elapsed;
}

// The redacted JSON insight export against the full one in five alternating pairs (the order turned
// round from one pair to the next): the median of the pairs' ratios, and the redacted export's
// median time.
bool compareRedactedWithFull(std::size_t count)
{
    const auto run = [count](ReportExportPrivacyMode mode) {
        return [count, mode](int) {
            return runInChild("macInsights", insightReport, ScanResultExportFormat::json, mode, count);
        };
    };
    const auto pairs = BenchFigures::alternatingPairs(5, run(ReportExportPrivacyMode::redacted),
                                                      run(ReportExportPrivacyMode::full));
    if (!pairs)
        return false;
    BenchFigures::print("redacted/unredacted ratio: " + BenchFigures::fixed(pairs->ratioMedian()) +
                        " (median of 5 alternating pairs' ratios)");
    BenchFigures::print("redacted export s for " + std::to_string(count) +
                        " rows: " + BenchFigures::fixed(pairs->oursMedian(), 3) + " (median of 5)");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    if (argc > 2) {
        const std::string only = argv[2];
        for (const auto format : {ScanResultExportFormat::csv, ScanResultExportFormat::json})
            for (const auto mode : {ReportExportPrivacyMode::full, ReportExportPrivacyMode::redacted}) {
                const auto suffix = "-" + std::string(rawValue(format)) + "-" + std::string(rawValue(mode));
                if (only == "cleanup" + suffix)
                    measure("cleanup", cleanupReport(count), format, mode);
                else if (only == "macInsights" + suffix)
                    measure("macInsights", insightReport(count), format, mode);
            }
        std::printf("\n");
        return 0;
    }
    std::printf("Exports of %zu cleanup candidates and %zu insight files (target: under 1 s and 200 MiB each; "
                "%s)\n",
                count, count, BenchCores::line().c_str());
    bool ok = true;
    for (const auto format : {ScanResultExportFormat::csv, ScanResultExportFormat::json})
        for (const auto mode : {ReportExportPrivacyMode::full, ReportExportPrivacyMode::redacted}) {
            ok = runInChild("cleanup", cleanupReport, format, mode, count).has_value() && ok;
            ok = runInChild("macInsights", insightReport, format, mode, count).has_value() && ok;
        }
    ok = compareRedactedWithFull(count) && ok;
    return ok ? 0 : 1;
}
