// Cleans every item of a fixture home's cache folder into the fixture's Trash through the real
// cleaning service, journal and audit store, and kills itself with SIGKILL just before the
// file-system operation whose number it is given (0: never), so that a test can look at what a
// kill at that moment leaves. Prints the number of operations a whole clean took.
//
//     CleanKillHelper <fixture root> <operation to be killed at>
#include "../CleanerCore/Cleaning/CleaningFixture.h"

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>

using namespace CleanerCore;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string root = argv[1];
    const long long killAt = std::atoll(argv[2]);
    const auto environment = Platform::PlatformEnvironment::fixture(root, Platform::PlatformKind::linux);
    const auto& real = Platform::systemFileSystem();

    Platform::FaultInjectingFileSystem counted;
    long long operations = 0;
    for (int operation = 0; operation <= static_cast<int>(Platform::FileOperation::statusWithoutAnyLink); ++operation)
        counted.before(static_cast<Platform::FileOperation>(operation), [&](const std::string&) {
            if (++operations == killAt)
                std::raise(SIGKILL);
        });

    const auto cache = environment.homeDirectory + "/.cache";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<CleanupCandidate> candidates;
    for (const auto& name : names)
        candidates.push_back(CleaningTestSupport::scanned(cache + "/" + name));
    const std::vector<ScanLocation> locations{CleaningTestSupport::location(cache)};
    const CleanupEligibilityPolicy policy(locations, real, environment, 100);

    const CleanupAuditStore store(CleanupAuditStore::defaultFileURL(environment, real), counted);
    const auto journal = CleanJournal::begin(
        store, counted,
        CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash, CleanupAuditSource::cleanupDashboard,
                                   Platform::Date::now()));
    if (!journal)
        return 3;
    const auto result = CleaningService(counted, environment)
                            .clean(candidates, locations, CleaningMode::moveToTrash, policy, {}, journal.get());
    auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, candidates,
                                          CleanupAuditSource::cleanupDashboard, Platform::Date::now());
    entry.id = journal->entryID();
    if (store.append(entry.storageSafeForAuditPersistence(), CleanupAuditStore::defaultLimit).isPersisted)
        journal->finish();
    std::fputs((std::to_string(operations) + "\n").c_str(), stdout);
    return result.failedItems.empty() ? 0 : 1;
}
