#pragma once

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

// A latch that a worker waits on until the test opens it, or until its operation is cancelled
// (so that destroying a view model never waits for a test that has stopped).
class Gate {
public:
    void wait(std::stop_token stop = {})
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, stop, [this] { return open_; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Until `count` workers have reached the gate.
    bool waitForArrivals(int count = 1)
    {
        return QTest::qWaitFor([&] {
            std::lock_guard lock(mutex_);
            return waiting_ >= count;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// A fixture home with a cache folder, in-memory preferences, its own audit file and the standard
// services over the real file system; tests replace single services before start().
struct CleanerViewModelFixture {
    using Phase = ZireviDU::CleanerViewModel::Phase;

    TestSupport::FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    const Platform::FileSystem& fileSystem = Platform::systemFileSystem();
    Platform::InMemoryPreferences preferences;
    Platform::Date now{800000000};
    ZireviDU::CleanupOperationServices services =
        ZireviDU::CleanupOperationServices::standard(fileSystem, environment, nullptr);
    ZireviDU::AsyncCleanupAuditStore::Operations auditOperations =
        ZireviDU::AsyncCleanupAuditStore::Operations::of(CleanerCore::CleanupAuditStore(auditURL(), fileSystem));
    std::vector<Gate*> gates;  // opened before the view model goes
    std::unique_ptr<ZireviDU::CleanupIgnoreStore> ignoreStore;
    std::shared_ptr<ZireviDU::AsyncCleanupAuditStore> auditStore;
    std::unique_ptr<ZireviDU::CleanerViewModel> model;

    CleanerViewModelFixture()
    {
        tree.directory("home/tester/.cache");
        services.now = [this] { return now; };
    }
    ~CleanerViewModelFixture()
    {
        for (auto* gate : gates)
            gate->open();
        model.reset();
    }

    Platform::FileURL auditURL() const
    {
        return Platform::FileURL::fileURLWithPath(tree.path("home/tester/.local/share/Redozu/cleanup-audit-log.json"));
    }
    std::string cache(const std::string& relative = "") const
    {
        return tree.path("home/tester/.cache") + (relative.empty() ? "" : "/" + relative);
    }

    // Builds the view model and waits for its first read of the history.
    ZireviDU::CleanerViewModel& start(bool waitForAuditLoad = true)
    {
        ignoreStore = std::make_unique<ZireviDU::CleanupIgnoreStore>(preferences, "ignore", [this] { return now; });
        auditStore = std::make_shared<ZireviDU::AsyncCleanupAuditStore>(auditOperations);
        model = std::make_unique<ZireviDU::CleanerViewModel>(auditStore, *ignoreStore, services);
        if (waitForAuditLoad) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->isAuditLogLoaded(); }));
        }
        return *model;
    }

    static CleanerCore::ScanLocation location(const std::string& root, bool selectedByDefault = true,
                                              CleanerCore::CleanupSafety safety = CleanerCore::CleanupSafety::safe,
                                              CleanerCore::CleanupCategory category =
                                                  CleanerCore::CleanupCategory::userCaches)
    {
        return CleanerCore::ScanLocation::make(Platform::FileURL::fileURLWithPath(root, true), category, std::nullopt,
                                               CleanerCore::ScanDepth::immediateChildren, selectedByDefault, safety,
                                               0, true, false, std::nullopt);
    }
    std::vector<CleanerCore::ScanLocation> cacheLocations() const { return {location(cache())}; }

    // Waits for the work to finish however slow the machine (a sanitizer build under load can
    // take many seconds); the limit only stops a hung run.
    bool waitUntilIdle() const
    {
        return QTest::qWaitFor([&] { return !model->isBusy(); }, 120000);
    }
    bool scanAndWait(const std::vector<CleanerCore::ScanLocation>& locations)
    {
        model->scan(locations);
        return waitUntilIdle();
    }
    bool scanCacheAndWait() { return scanAndWait(cacheLocations()); }

    std::vector<std::string> reportNames() const
    {
        std::vector<std::string> names;
        for (const auto& candidate : model->report().candidates)
            names.push_back(candidate.displayName);
        return names;
    }
    const CleanerCore::CleanupCandidate& candidateNamed(const std::string& name) const
    {
        for (const auto& candidate : model->report().candidates)
            if (candidate.displayName == name)
                return candidate;
        throw std::runtime_error("no candidate " + name);
    }
    std::vector<std::string> selectedNames() const
    {
        std::vector<std::string> names;
        for (const auto& candidate : model->report().candidates)
            if (model->isSelected(candidate))
                names.push_back(candidate.displayName);
        return names;
    }
    std::vector<CleanerCore::CleanupAuditEntry> auditFile() const
    {
        return CleanerCore::CleanupAuditStore(auditURL(), fileSystem).loadEntries(100);
    }
};
