/*
 * Runs the insight and relief view models on made-up data through their own refresh calls, waiting
 * on Qt signals for the results. start() fills a block of state held by a shared pointer, stores
 * the history, builds the models and pumps the event loop until both have answered. The callbacks
 * given to the models read and write that block under its mutex, so a test alters the block and
 * refreshes again to see a new result. Set snapshot, history, storedHistoryData and capability
 * before start(), which passes on their values at that moment. A Qt application object must exist,
 * because waiting runs an event loop.
 */
#pragma once

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Runs the event loop until `signal` of `sender` fires or five seconds pass; true when it fired.
template <typename Sender, typename Signal>
bool waitForSignal(Sender* sender, Signal signal)
{
    QEventLoop loop;
    bool fired = false;
    // The loop is the context object, so the connection ends with it and a later signal cannot
    // reach the locals captured by reference. A signal emitted before this connection is made is
    // missed.
    QObject::connect(sender, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    // Tied to the loop as well: if the signal comes first, the pending timeout is dropped when the
    // loop is destroyed.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

// The system screens' models on fixed data: one system sample and a stored history for the
// insight model, scripted applications for the relief model. Nothing real is sampled, listed or
// asked to quit; quit requests are recorded.
struct SystemScreenFixture {
    // Comes first because the environment and the audit store below take their paths from it while
    // they are initialised. Members are destroyed in reverse order, so both models go before the
    // preferences and the tree they were built on.
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::InMemoryPreferences preferences;
    std::shared_ptr<ZireviDU::AsyncCleanupAuditStore> auditStore =
        std::make_shared<ZireviDU::AsyncCleanupAuditStore>(ZireviDU::AsyncCleanupAuditStore::Operations::of(
            CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(tree.path("audit/log.json")),
                                           Platform::systemFileSystem())));

    static CleanerCore::SystemResourceSnapshot sample()
    {
        CleanerCore::SystemResourceSnapshot snapshot;
        snapshot.capturedAt = Platform::Date{800000000};
        snapshot.physicalMemoryBytes = 32ull << 30;
        snapshot.usedMemoryBytes = 23ull << 30;
        snapshot.memoryPressure = "Moderate";
        snapshot.cpuLoadAverage = 3.42;
        snapshot.normalizedCPULoad = 0.37;
        snapshot.processorCount = 10;
        snapshot.activeProcessorCount = 10;
        snapshot.thermalState = "Fair";
        snapshot.uptime = 3 * 86400 + 5 * 3600;
        return snapshot;
    }

    static CleanerCore::ResourceReliefProcessSnapshot application(const std::string& name, std::int32_t pid,
                                                                  std::optional<double> cpu,
                                                                  std::optional<double> memory,
                                                                  bool userVisible = true)
    {
        CleanerCore::ResourceReliefProcessSnapshot process;
        process.displayName = name;
        process.bundleIdentifier = "org.example." + name;
        process.processIdentifier = pid;
        process.isUserVisible = userVisible;
        // Derived from the process number, 501 giving 1501, so the same process has the same
        // launch date however often its snapshot is built, and two processes never share one.
        process.launchDate = Platform::Date{1000.0 + pid};
        process.usage = CleanerCore::ResourceReliefUsageMetrics::make(cpu, std::nullopt, memory);
        return process;
    }

    // Five applications: four regular ones and a background helper, in different CPU and memory
    // orders, one without a CPU figure.
    static std::vector<CleanerCore::ResourceReliefProcessSnapshot> sampleApplications()
    {
        // By CPU the order is Builder, Firefox, Helper, Rhythmbox, with Shotwell lacking a figure;
        // by memory it is Shotwell, Builder, Firefox, Rhythmbox, Helper. A list sorted by the
        // wrong figure therefore shows up at once.
        return {application("Builder", 501, 0.31, 0.18), application("Firefox", 502, 0.12, 0.09),
                application("Shotwell", 503, std::nullopt, 0.22), application("Rhythmbox", 504, 0.0004, 0.021),
                application("Helper", 505, 0.05, 0.01, false)};
    }

    // What the callbacks and the test have in common. The callbacks hold it by shared pointer
    // instead of capturing the fixture, so it stays valid for as long as one of them exists, and
    // the mutex lets them run on another thread than the test's.
    struct Shared {
        std::mutex mutex;
        std::vector<CleanerCore::ResourceReliefProcessSnapshot> applications = sampleApplications();
        std::vector<std::int32_t> quitRequests;
        CleanerCore::SystemResourceSnapshot snapshot;
    };

    SystemScreenFixture() = default;

    // The starting sample. start() copies it into the shared block, so once the models run a
    // change here goes unseen; use setSample() then.
    CleanerCore::SystemResourceSnapshot snapshot = sample();
    // The first two lists end at 0.37 and 0.72, in line with sample(): its CPU load, and 23 of 32
    // GiB of memory, about 0.719.
    ZireviDU::SystemMetricHistory history = ZireviDU::SystemMetricHistory::make(
        {0.22, 0.31, 0.28, 0.35, 0.41, 0.37}, {0.64, 0.66, 0.69, 0.7, 0.72, 0.72}, {0.18, 0.18, 0.48, 0.48});
    // Stored as it is in place of `history` when set (damaged data, say).
    std::optional<std::string> storedHistoryData;
    CleanerCore::ResourceReliefCapability capability = CleanerCore::ResourceReliefCapability::supported;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    std::unique_ptr<ZireviDU::MacInsightsViewModel> insights;
    std::unique_ptr<ZireviDU::MacResourceReliefViewModel> relief;

    // Builds both models and waits until the sample and the application list are published.
    bool start()
    {
        shared->snapshot = snapshot;
        // Written before the insight model is built, so the model finds the history in place
        // whenever it first reads it.
        ZireviDU::SystemMetricHistoryStore store{&preferences};
        if (storedHistoryData)
            preferences.setData(store.storageKey, *storedHistoryData);
        else
            store.save(history);
        insights = std::make_unique<ZireviDU::MacInsightsViewModel>(
            Platform::FileURL::fileURLWithPath(environment.homeDirectory, true),
            CleanerCore::MacStorageInsightScannerConfiguration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 1048576),
            CleanerCore::CleaningMode::moveToTrash, auditStore, store, 0, 120'000'000'000ull,
            [shared = shared] {
                std::lock_guard lock(shared->mutex);
                return shared->snapshot;
            },
            ZireviDU::MacInsightsServices::forEnvironment(environment, Platform::systemFileSystem()));
        insights->refreshSystemSnapshot();
        // The wait connects after the refresh was requested, so it relies on the result arriving
        // through the event loop. Without a sample it gives up after five seconds and start()
        // returns false.
        const bool sampled = waitForSignal(insights.get(), &ZireviDU::MacInsightsViewModel::currentSystemSnapshotChanged);
        relief = std::make_unique<ZireviDU::MacResourceReliefViewModel>(providers(), 1, std::string("dev.redozu.app"));
        // A missing sample skips the wait for applications, but both models exist by now whatever
        // the result.
        return sampled && refreshApplications();
    }

    bool refreshApplications()
    {
        relief->refreshCandidates();
        // The property can change twice, on going busy and on going idle. If the first signal seen
        // leaves the model still refreshing, it was the start, and a second wait catches the end;
        // otherwise the refresh is already over.
        return waitForSignal(relief.get(), &ZireviDU::MacResourceReliefViewModel::isRefreshingChanged) &&
               (!relief->isRefreshing() ||
                waitForSignal(relief.get(), &ZireviDU::MacResourceReliefViewModel::isRefreshingChanged));
    }

    // Changes what the next refresh samples (a second later than the last one).
    template <typename Change>
    void setSample(Change&& change)
    {
        // Held while `change` runs, so the change must not call quitRequests() or setSample(),
        // which lock the same mutex. The new sample reaches the model at its next refresh.
        std::lock_guard lock(shared->mutex);
        change(shared->snapshot);
        shared->snapshot.capturedAt = shared->snapshot.capturedAt.addingSeconds(1);
    }

    std::vector<std::int32_t> quitRequests() const
    {
        // Returns a copy made under the lock, in the order the requests came, with repeated
        // requests kept.
        std::lock_guard lock(shared->mutex);
        return shared->quitRequests;
    }

    ZireviDU::MacResourceReliefProviders providers()
    {
        ZireviDU::MacResourceReliefProviders providers;
        providers.candidateProvider = [shared = shared](std::stop_token) {
            std::lock_guard lock(shared->mutex);
            return shared->applications;
        };
        // Copies the capability, so the relief model keeps the value it had when providers() ran.
        providers.capabilityProvider = [capability = capability] { return capability; };
        providers.revalidationProvider =
            [shared = shared](const CleanerCore::ResourceReliefCandidate& candidate)
            -> std::optional<CleanerCore::ResourceReliefProcessSnapshot> {
            std::lock_guard lock(shared->mutex);
            // Matches on the process number alone. Taking an application out of the shared list
            // makes it look as if it had quit between listing and revalidation.
            for (const auto& application : shared->applications) {
                if (application.processIdentifier == candidate.processIdentifier) {
                    return application;
                }
            }
            return std::nullopt;
        };
        providers.quitRequester = [shared = shared](const CleanerCore::ResourceReliefProcessSnapshot& process) {
            std::lock_guard lock(shared->mutex);
            // Records the request and reports success, but leaves the application listed, so later
            // refreshes still show it unless the test removes it.
            shared->quitRequests.push_back(process.processIdentifier);
            return true;
        };
        // Returns at once, so the refresh after a quit costs the test no real waiting.
        providers.postQuitRefreshDelay = [](std::stop_token) {};
        return providers;
    }
};

}  // namespace TestSupport
