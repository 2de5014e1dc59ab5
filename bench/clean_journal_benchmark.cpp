// What the clean's own record (the journal that lets the history survive a kill) costs: the same
// clean of many small cache files to the Trash, with and without the journal, in alternating order
// in one run, and the ratio of the two.
//
// Usage: clean_journal_benchmark [items] [rounds]   (default 5000 items, 3 rounds of each);
// fixtures go to $TMPDIR, else /dev/shm.
#include "BenchFigures.h"
#include "CleanBenchSupport.h"
#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace CleanerCore;
using BenchFigures::fixed;
using BenchFigures::print;

namespace {

const Platform::FileSystem& fileSystem = Platform::systemFileSystem();

// Microseconds per item of one clean of `count` fresh files, or a negative figure when an item failed.
double timeClean(int count, bool journaled)
{
    const CleanBenchSupport::TemporaryFolder folder("redozu-journal-", {});
    const auto environment = Platform::PlatformEnvironment::fixture(folder.path);
    const auto root = environment.cacheHome;
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(environment.dataHome);
    std::vector<CleanupCandidate> candidates;
    for (int index = 0; index < count; ++index) {
        const auto path = root + "/item-" + std::to_string(index) + ".cache";
        std::ofstream(path, std::ios::binary) << "small cache file";
        candidates.push_back(CleanBenchSupport::scannedCandidate(path));
    }
    const std::vector<ScanLocation> locations{CleanBenchSupport::cacheLocation(root)};
    const CleanupEligibilityPolicy policy(locations, fileSystem, environment, 100000);
    const CleanupAuditStore store(CleanupAuditStore::defaultFileURL(environment, fileSystem), fileSystem);

    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CleanJournal> journal;
    if (journaled)
        journal = CleanJournal::begin(store, fileSystem,
                                      CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash,
                                                                 CleanupAuditSource::cleanupDashboard,
                                                                 Platform::Date::now()));
    const auto result = CleaningService(fileSystem, environment)
                            .clean(candidates, locations, CleaningMode::moveToTrash, policy, {}, journal.get());
    if (journal)
        journal->finish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (static_cast<int>(result.cleanedItems.size()) != count)
        return -1;
    return seconds * 1e6 / count;
}

}  // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    std::vector<double> plain;
    std::vector<double> journaled;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so that warming up favours neither.
        for (const bool withJournal : round % 2 == 0 ? std::vector{false, true} : std::vector{true, false}) {
            const double perItem = timeClean(items, withJournal);
            if (perItem < 0) {
                print("clean failed");
                return 1;
            }
            (withJournal ? journaled : plain).push_back(perItem);
        }
    }
    std::sort(plain.begin(), plain.end());
    std::sort(journaled.begin(), journaled.end());
    const double plainMedian = plain[plain.size() / 2];
    const double journaledMedian = journaled[journaled.size() / 2];
    print("items per clean: " + std::to_string(items) + ", rounds: " + std::to_string(rounds));
    print("clean without journal: " + fixed(plainMedian) + " us per item (median)");
    print("clean with journal:    " + fixed(journaledMedian) + " us per item (median)");
    print("journal cost: " + fixed(journaledMedian / plainMedian, 3) + "x");
    return 0;
}
