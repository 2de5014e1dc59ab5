#pragma once

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace StateTestSupport {

// A one-shot gate a worker can be held at until the test opens it.
class WorkerGate {
public:
    // Blocks the first caller only; later callers pass.
    void passOnce()
    {
        std::unique_lock lock(mutex_);
        if (used_)
            return;
        used_ = true;
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void waitUntilReached()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return reached_; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool used_ = false;
    bool reached_ = false;
    bool open_ = false;
};

// System samples handed out in turn, each a second later than the one before, with a call count.
class ScriptedSnapshots {
public:
    CleanerCore::SystemResourceSnapshot next()
    {
        if (gate)
            gate->passOnce();
        std::lock_guard lock(mutex_);
        auto snapshot = base;
        snapshot.capturedAt = base.capturedAt.addingSeconds(calls_);
        snapshot.uptime = calls_;
        ++calls_;
        return snapshot;
    }
    int calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    CleanerCore::SystemResourceSnapshot base = [] {
        CleanerCore::SystemResourceSnapshot snapshot;
        snapshot.capturedAt = Platform::Date{800000000};
        snapshot.physicalMemoryBytes = 8ull << 30;
        snapshot.usedMemoryBytes = 2ull << 30;
        snapshot.memoryPressure = "Normal";
        snapshot.normalizedCPULoad = 0.25;
        snapshot.processorCount = 4;
        snapshot.activeProcessorCount = 4;
        snapshot.thermalState = "Nominal";
        return snapshot;
    }();
    std::shared_ptr<WorkerGate> gate;

private:
    mutable std::mutex mutex_;
    int calls_ = 0;
};

// A fixture home with its own Trash, preferences and audit file, and the view model over them.
struct InsightsViewModelFixture {
    TestSupport::FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::FileURL home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    Platform::InMemoryPreferences preferences;
    std::shared_ptr<ZireviDU::AsyncCleanupAuditStore> auditStore =
        std::make_shared<ZireviDU::AsyncCleanupAuditStore>(ZireviDU::AsyncCleanupAuditStore::Operations::of(
            CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(tree.path("audit/log.json")),
                                           Platform::systemFileSystem())));
    ScriptedSnapshots snapshots;
    ZireviDU::MacInsightsServices services =
        ZireviDU::MacInsightsServices::forEnvironment(environment, Platform::systemFileSystem());
    // Every file counts as large and as a duplicate candidate; nothing is too recent.
    CleanerCore::MacStorageInsightScannerConfiguration configuration =
        CleanerCore::MacStorageInsightScannerConfiguration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 1048576);
    std::uint64_t debounceNanoseconds = 0;

    static std::string inHome(const std::string& relative) { return "home/tester/" + relative; }
    std::string homePath(const std::string& relative) const { return environment.homeDirectory + "/" + relative; }

    // Downloads/big.img is a large file and a download; report.pdf (Documents) has two extra
    // copies (Desktop, Downloads), photo.jpg (Pictures) one (Downloads).
    void addSampleHome()
    {
        tree.file(inHome("Downloads/big.img"), 50000, 'a')
            .file(inHome("Documents/report.pdf"), 20000, 'b')
            .file(inHome("Desktop/report-2.pdf"), 20000, 'b')
            .file(inHome("Downloads/report-copy.pdf"), 20000, 'b')
            .file(inHome("Pictures/photo.jpg"), 15000, 'e')
            .file(inHome("Downloads/photo-1.jpg"), 15000, 'e');
    }

    // The entry of `files` at the home-relative path.
    const CleanerCore::FileInsight& find(const std::vector<CleanerCore::FileInsight>& files,
                                         const std::string& relative) const
    {
        const auto path = homePath(relative);
        const auto found =
            std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.url.path() == path; });
        if (found == files.end())
            throw std::out_of_range("not listed: " + relative);
        return *found;
    }
    // The duplicate entry at the home-relative path, in whichever group holds it.
    const CleanerCore::FileInsight& duplicate(const ZireviDU::MacInsightsViewModel& model,
                                              const std::string& relative) const
    {
        for (const auto& group : model.report().duplicateGroups)
            for (const auto& file : group.files)
                if (file.url.path() == homePath(relative))
                    return file;
        throw std::out_of_range("no duplicate at " + relative);
    }

    std::unique_ptr<ZireviDU::MacInsightsViewModel> makeViewModel()
    {
        return std::make_unique<ZireviDU::MacInsightsViewModel>(
            home, configuration, CleanerCore::CleaningMode::moveToTrash, auditStore,
            ZireviDU::SystemMetricHistoryStore{&preferences}, debounceNanoseconds, 120'000'000'000ull,
            [this] { return snapshots.next(); }, services);
    }

    static bool waitForPhase(const ZireviDU::MacInsightsViewModel& model, ZireviDU::MacInsightsViewModel::Phase phase)
    {
        return QTest::qWaitFor([&] { return model.phase() == phase; }, 20000);
    }
    static bool scanAndWait(ZireviDU::MacInsightsViewModel& model)
    {
        model.scan();
        return waitForPhase(model, ZireviDU::MacInsightsViewModel::Phase::ready);
    }
};

}  // namespace StateTestSupport
