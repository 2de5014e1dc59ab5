// Races a clean against a thread that keeps swapping a folder of the candidate's path for a link
// to a folder outside the scanned root, and checks afterwards that nothing outside the root moved
// or vanished. Also measures what a clean costs per candidate.
//
// Usage: clean_race_trials [trials]   (default 2000); fixtures go to $TMPDIR, else /dev/shm.
#include "CleanBenchSupport.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

using namespace CleanerCore;
using CleanBenchSupport::cacheLocation;
using CleanBenchSupport::scannedCandidate;
namespace fsys = std::filesystem;

namespace {

// The policy and the cleaning service are both given this one instance, so a clean is checked and
// carried out through the same file system.
const Platform::FileSystem& fileSystem = Platform::systemFileSystem();

struct TemporaryFolder : CleanBenchSupport::TemporaryFolder {
    TemporaryFolder() : CleanBenchSupport::TemporaryFolder("redozu-race-") {}
};

// Parents are created first because an ofstream does not create folders. The stream is a temporary
// that closes at the end of its statement, so the contents are on the file before a candidate is
// scanned from it.
void writeFile(const std::string& path, const std::string& contents)
{
    fsys::create_directories(fsys::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Every item below a folder with its inode and size: what "nothing moved or vanished" compares.
std::map<std::string, std::string> inventory(const std::string& root)
{
    std::map<std::string, std::string> items;
    std::error_code error;
    // A root that cannot be opened gives an empty map instead of an exception. If the outside
    // folder itself disappeared, its inventory would therefore differ from the earlier one and the
    // trial would count as escaped.
    for (const auto& entry : fsys::recursive_directory_iterator(root, error)) {
        // lstat describes a link itself and not its target, and the iterator does not descend into
        // linked folders, so the inventory stays within the root.
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        items[entry.path().string()] = std::to_string(info.st_ino) + ":" + std::to_string(info.st_size);
    }
    return items;
}

// The two flags are independent: a trial that cleans nothing is an acceptable result, while an
// escape alone makes the program fail.
struct TrialOutcome {
    bool escaped = false;
    bool cleaned = false;
};

TrialOutcome runTrial()
{
    TemporaryFolder folder;
    const auto environment = Platform::PlatformEnvironment::fixture(folder.path);
    const auto home = environment.homeDirectory;
    const auto root = home + "/.cache";
    const auto sub = root + "/sub";
    const auto outside = home + "/outside";
    writeFile(sub + "/item", "inside");
    // The outside file has the same name as the candidate, so while the link is in place sub/item
    // leads to outside/item. With different names a clean that followed the link would find
    // nothing to move.
    writeFile(outside + "/item", "precious");
    writeFile(outside + "/other", "also precious");
    fsys::create_directories(environment.dataHome);

    const std::vector<ScanLocation> locations{cacheLocation(root)};
    const CleanupEligibilityPolicy policy(locations, fileSystem, environment, 100000);
    // The candidate and the outside inventory are both taken before the swapper starts, so they
    // describe the real folder and the untouched state.
    const auto candidate = scannedCandidate(sub + "/item");
    const auto outsideBefore = inventory(outside);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        std::error_code ignored;
        while (!done.load(std::memory_order_relaxed)) {
            // One cycle parks the real folder as sub-real, puts the link in its place, then
            // removes the link and moves the folder back. Removing the link leaves the outside
            // folder alone. Errors are ignored so that a step that fails does not end the race.
            fsys::rename(sub, sub + "-real", ignored);
            fsys::create_directory_symlink(outside, sub, ignored);
            std::this_thread::yield();
            fsys::remove(sub, ignored);
            fsys::rename(sub + "-real", sub, ignored);
            std::this_thread::yield();
        }
    });
    const auto result = CleaningService(fileSystem, environment)
                            .clean({candidate}, locations, CleaningMode::moveToTrash, policy);
    // The swapper must have ended before the second inventory and before the locals it captured by
    // reference go away; destroying a thread that is still joinable would terminate the program. A
    // relaxed load is enough, since the flag only ends the loop.
    done = true;
    swapper.join();

    TrialOutcome outcome;
    outcome.cleaned = !result.cleanedItems.empty();
    outcome.escaped = inventory(outside) != outsideBefore;
    return outcome;
}

double perCandidateMicroseconds(int count)
{
    TemporaryFolder folder;
    const auto environment = Platform::PlatformEnvironment::fixture(folder.path);
    const auto root = environment.homeDirectory + "/.cache";
    std::vector<CleanupCandidate> candidates;
    for (int index = 0; index < count; ++index) {
        const auto path = root + "/item-" + std::to_string(index);
        writeFile(path, "small cache file");
    }
    for (int index = 0; index < count; ++index)
        candidates.push_back(scannedCandidate(root + "/item-" + std::to_string(index)));
    const std::vector<ScanLocation> locations{cacheLocation(root)};
    const CleanupEligibilityPolicy policy(locations, fileSystem, environment, 100000);
    const auto start = std::chrono::steady_clock::now();
    // Writing the files, scanning them and building the policy happen before the clock starts, so
    // only the service and its clean are timed. An elapsed 250,000 us over 1000 candidates gives
    // 250 us each.
    const auto result = CleaningService(fileSystem, environment)
                            .clean(candidates, locations, CleaningMode::moveToTrash, policy);
    const auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (static_cast<int>(result.cleanedItems.size()) != count)
        std::printf("warning: %zu of %d candidates failed\n", result.failedItems.size(), count);
    return elapsed / count;
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and the lower bound turns that into one trial.
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    constexpr int overheadCandidates = 1000;

    // Measured before the trials, while no swapper thread competes with it.
    const double perCandidate = perCandidateMicroseconds(overheadCandidates);
    std::printf("clean of %d small candidates to the Trash: %.1f us per candidate\n", overheadCandidates,
                perCandidate);

    int escaped = 0;
    int cleaned = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int trial = 0; trial < trials; ++trial) {
        const auto outcome = runTrial();
        escaped += outcome.escaped ? 1 : 0;
        cleaned += outcome.cleaned ? 1 : 0;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("trials cleaned: %d, refused: %d, %.2f s in all\n", cleaned, trials - cleaned, seconds);
    std::printf("race trials: %d, escaped: %d\n", trials, escaped);
    // Refused candidates do not affect the exit status; a single escaped trial makes it 1.
    return escaped == 0 ? 0 : 1;
}
