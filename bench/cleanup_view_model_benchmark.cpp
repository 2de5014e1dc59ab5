// Drives the cleanup view model through a large fixture scan and measures what reaches the main
// thread: how many progress values, how many deliveries waited at once, and the time the
// candidate search takes per keystroke over the scanned report.
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "Platform/Foundation/Text.h"
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef REDOZU_BENCH_CHILDREN
// A build can define another size. With 100 children the fixture has 1000 entries: 100 folders
// with nine files in each.
#define REDOZU_BENCH_CHILDREN 20000
#endif

using BenchFigures::print;

namespace {

constexpr int childCount = REDOZU_BENCH_CHILDREN;  // candidates
constexpr int filesPerChild = 9;    // with the child itself: 200,000 entries

// <root>/home/tester/.cache/<child>/<file>, with names that give the search something to match.
void buildFixture(const std::string& cache)
{
    // The words repeat every eight children, so with 20,000 children each word starts 2500 names:
    // children 0, 8 and 16 are all thumbnails. The number after the word keeps the folder names
    // unique.
    const char* words[] = {"thumbnails", "browser", "fontconfig", "mesa_shader", "pip", "npm", "gradle", "Café"};
    std::filesystem::create_directories(cache);
    for (int child = 0; child < childCount; ++child) {
        const auto folder = cache + "/" + words[child % 8] + "-" + std::to_string(child);
        ::mkdir(folder.c_str(), 0755);
        for (int file = 0; file < filesPerChild; ++file) {
            const auto path = folder + "/f" + std::to_string(file);
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            // An empty item is no candidate; one byte is enough to hold space.
            const bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
            if (fd >= 0)
                ::close(fd);
            // The result of mkdir is not looked at separately: if the folder is missing, opening
            // its first file fails and is reported here with the path.
            if (!written)
                BenchFigures::fixtureFailed("cleanup_view_model_benchmark", path + ": " + std::strerror(errno));
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The scan hands its progress and result to this thread through queued events, which need an
    // application object; no widgets are shown, so the core one is enough.
    QCoreApplication application(argc, argv);
    const std::string root = BenchFigures::scratchFolder("cleanup_view_model_benchmark", "redozu-cleanup-vm-bench-", false);
    const auto environment = Platform::PlatformEnvironment::fixture(root);
    const auto cache = environment.homeDirectory + "/.cache";
    // The cast comes before the multiplication, so a large configured child count is multiplied as
    // long long and not as int.
    print("building " + Platform::Text::decimal(static_cast<long long>(childCount) * (filesPerChild + 1)) + " entries in " + root);
    buildFixture(cache);

    const auto& fileSystem = Platform::systemFileSystem();
    // Preferences, ignore store and audit store are declared before the model that is built on
    // them, so they are destroyed after it. The audit file lies under the scratch root and goes
    // away with the fixture.
    Platform::InMemoryPreferences preferences;
    ZireviDU::CleanupIgnoreStore ignoreStore(preferences);
    auto auditStore = std::make_shared<ZireviDU::AsyncCleanupAuditStore>(ZireviDU::AsyncCleanupAuditStore::Operations::of(
        CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(root + "/audit.json"), fileSystem)));
    ZireviDU::CleanerViewModel model(auditStore, ignoreStore,
                                     ZireviDU::CleanupOperationServices::standard(fileSystem, environment, nullptr));

    long long progressValues = 0;
    // Connected before the scan starts, so that no early value is missed. A change that leaves
    // both the fraction and the item count at zero is not counted as progress.
    QObject::connect(&model, &ZireviDU::CleanerViewModel::scanProgressChanged, [&] {
        if (model.scanProgress().fractionCompleted > 0 || model.scanProgress().completedItems > 0)
            ++progressValues;
    });
    // With this depth each child folder is one candidate, so the default fixture gives 20,000
    // candidates although 200,000 entries lie below the cache folder.
    const auto location = CleanerCore::ScanLocation::make(
        Platform::FileURL::fileURLWithPath(cache, true), CleanerCore::CleanupCategory::userCaches, std::nullopt,
        CleanerCore::ScanDepth::immediateChildren, true, CleanerCore::CleanupSafety::safe, 0, true, false, std::nullopt);
    QElapsedTimer timer;
    timer.start();
    model.scan(std::vector{location});
    // Queued progress and the final result are handled only while events are processed, so this
    // loop is what lets the scan reach its end on this thread. The measured time includes that
    // handling.
    while (model.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double scanMilliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    print("scan ms: " + BenchFigures::fixed(scanMilliseconds, 1) + " (" + Platform::Text::decimal(static_cast<long long>(model.report().candidates.size())) +
          " candidates, " + Platform::Text::decimal(static_cast<long long>(model.report().skippedItems.size())) + " skipped)");
    if (!model.report().skippedItems.empty())
        print("first skipped: " + model.report().skippedItems[0].url.path() + ": " + model.report().skippedItems[0].reason);
    // The figure in brackets is printed for comparison and is not enforced: a scan of 1600 ms
    // gives 1600 / 80 + 2 = 22.
    print("progress values delivered to the main thread: " + Platform::Text::decimal(progressValues) + " (duration / 80 ms + 2 = " +
          BenchFigures::fixed(scanMilliseconds / 80.0 + 2, 1) + ")");
    // The peak belongs to the mailbox type and not to one model, so it is read after the scan has
    // finished.
    const int drains = ZireviDU::NewestValueMailbox<CleanerCore::StorageScanProgress>::peakPendingDrains();
    print("progress drains pending at once: " + Platform::Text::decimal(static_cast<long long>(drains)));
    // Besides the progress drain, a scan queues exactly one event of its own: its result.
    print("most queued events pending at once: " + Platform::Text::decimal(static_cast<long long>(drains + 1)));

    const ZireviDU::RedozuCopy copy(ZireviDU::AppLanguage::english);
    // The first projection also builds the search index. It is timed on its own, so that this
    // one-time cost does not end up in the keystroke figure below.
    timer.restart();
    model.setCandidateSearchText("");
    // Positions, as the candidate list takes them.
    auto sections = model.visibleCandidateIndexSections(copy);
    print("search index build ms (once per report and language): " +
          BenchFigures::fixed(static_cast<double>(timer.nsecsElapsed()) / 1e6));
    const std::string typed = "cache thumbnails 1";
    timer.restart();
    std::size_t visible = 0;
    // Each pass searches for a prefix one character longer, as typing would: c, ca, cac and so on,
    // 18 projections in all. The count left in visible is the one for the complete text.
    for (std::size_t length = 1; length <= typed.size(); ++length) {
        model.setCandidateSearchText(typed.substr(0, length));
        sections = model.visibleCandidateIndexSections(copy);
        // Only the first section is counted, and the check for an empty result comes before the
        // access to element 0.
        visible = sections.empty() ? 0 : sections[0].positions.size();
    }
    // This is a mean over all prefixes, not a median: 36 ms for the 18 characters would give 2 ms.
    // It covers setting the text and the projection, with no painting.
    const double perKeystroke = static_cast<double>(timer.nsecsElapsed()) / 1e6 / static_cast<double>(typed.size());
    print("candidates matching \"" + typed + "\": " + Platform::Text::decimal(static_cast<long long>(visible)));
    print("projection ms per keystroke: " + BenchFigures::fixed(perKeystroke));

    // The whole scratch folder is removed last, after the figures that depend on the scanned
    // report have been printed.
    std::filesystem::remove_all(root);
    return 0;
}
