/*
 * Scripts the system calls behind resource relief, so that a test chooses what they answer and
 * when. The test edits the state through change(), gives providers() to the code under test and
 * reads the recorded calls back through state(). Providers may run on other threads, so the state
 * sits behind one mutex in a block that they share ownership of. A Gate stops a listing, or the
 * delay after a quit, at a known point while the test looks around.
 */
#pragma once

#include "ZireviDU/State/System/MacResourceReliefProviders.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDUStateTests {

using CleanerCore::ResourceReliefCapability;
using CleanerCore::ResourceReliefProcessSnapshot;

// A door a provider waits at until the test opens it, or its token is raised.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Returns once the gate is open or a stop is requested, without telling which. The default
    // token can never be stopped, so such a caller waits for open() alone. A gate never closes
    // again, and later callers pass straight through.
    void wait(std::stop_token token = {})
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, token, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    // The _any variant is needed because std::condition_variable has no wait that takes a stop
    // token.
    std::condition_variable_any changed_;
    bool open_ = false;
};

// Identity is derived from the process identifier: 42 gives "org.example.42" and a launch date of
// 1042. Different processes therefore differ in every field that could identify them except the
// name.
inline ResourceReliefProcessSnapshot application(const std::string& name, std::int32_t processIdentifier,
                                                 std::optional<double> cpu = std::nullopt,
                                                 std::optional<double> memory = std::nullopt)
{
    return ResourceReliefProcessSnapshot{
        .displayName = name,
        .bundleIdentifier = "org.example." + std::to_string(processIdentifier),
        .processIdentifier = processIdentifier,
        .isUserVisible = true,
        .launchDate = Platform::Date{1000.0 + processIdentifier},
        .usage = CleanerCore::ResourceReliefUsageMetrics::make(cpu, std::nullopt, memory),
        .executableName = std::nullopt,
    };
}

// The system side of resource relief, scripted by the test. Every provider records its calls;
// look-ups answer from `lookups` when it names the process, else from the listing.
class FakeReliefSystem {
public:
    struct State {
        std::vector<ResourceReliefProcessSnapshot> listing;
        int listings = 0;
        std::shared_ptr<Gate> nextListingGate;  // the next listing waits at it
        ResourceReliefCapability capability = ResourceReliefCapability::supported;
        // An entry holding nullopt makes the process look gone even while the listing still has
        // it. Without an entry the listing decides.
        std::map<std::int32_t, std::optional<ResourceReliefProcessSnapshot>> lookups;
        std::map<std::int32_t, bool> quitAnswers;  // true when absent
        std::vector<std::int32_t> quitRequests;
        int delaysStarted = 0;
        int delaysEnded = 0;
        // Closed at the start, so a delay lasts until the test opens it or the token is stopped.
        std::shared_ptr<Gate> delayGate = std::make_shared<Gate>();
    };

    // `change` runs with the mutex held, so it must not call state(), change() or a provider,
    // which would lock the same mutex again.
    template <typename Change>
    void change(Change&& change)
    {
        std::lock_guard lock(shared_->mutex);
        change(shared_->state);
    }
    // Returns a copy, so a test can examine it while workers go on. The gates in it are shared
    // pointers and still refer to the live ones.
    State state() const
    {
        std::lock_guard lock(shared_->mutex);
        return shared_->state;
    }

    ZireviDU::MacResourceReliefProviders providers() const
    {
        ZireviDU::MacResourceReliefProviders providers;
        // Each provider captures the shared block and not `this`, so it stays usable after the
        // FakeReliefSystem is gone.
        providers.candidateProvider = [shared = shared_](std::stop_token) {
            std::shared_ptr<Gate> gate;
            {
                std::lock_guard lock(shared->mutex);
                // Taking the gate out of the state holds up one listing only; the next finds none
                // and passes.
                gate = std::exchange(shared->state.nextListingGate, nullptr);
            }
            // Waits without the mutex, or the test could not call change() or state() meanwhile.
            // The listing is read afterwards, so changes made during the wait are in the answer.
            // The stop token is not used here, so only open() ends the wait.
            if (gate)
                gate->wait();
            std::lock_guard lock(shared->mutex);
            ++shared->state.listings;
            return shared->state.listing;
        };
        providers.capabilityProvider = [shared = shared_] {
            std::lock_guard lock(shared->mutex);
            return shared->state.capability;
        };
        providers.revalidationProvider = [shared = shared_](const CleanerCore::ResourceReliefCandidate& candidate)
            -> std::optional<ResourceReliefProcessSnapshot> {
            std::lock_guard lock(shared->mutex);
            if (const auto found = shared->state.lookups.find(candidate.processIdentifier);
                found != shared->state.lookups.end())
                return found->second;
            for (const auto& snapshot : shared->state.listing)
                if (snapshot.processIdentifier == candidate.processIdentifier)
                    return snapshot;
            return std::nullopt;
        };
        providers.quitRequester = [shared = shared_](const ResourceReliefProcessSnapshot& snapshot) {
            std::lock_guard lock(shared->mutex);
            shared->state.quitRequests.push_back(snapshot.processIdentifier);
            const auto answer = shared->state.quitAnswers.find(snapshot.processIdentifier);
            return answer == shared->state.quitAnswers.end() || answer->second;
        };
        providers.postQuitRefreshDelay = [shared = shared_](std::stop_token token) {
            std::shared_ptr<Gate> gate;
            {
                std::lock_guard lock(shared->mutex);
                ++shared->state.delaysStarted;
                gate = shared->state.delayGate;
            }
            // The wait is again outside the lock. A stopped delay also counts as ended, so started
            // and ended match once no delay is pending.
            gate->wait(token);
            std::lock_guard lock(shared->mutex);
            ++shared->state.delaysEnded;
        };
        providers.refreshPollInterval = std::chrono::milliseconds(1);
        return providers;
    }

private:
    struct Shared {
        mutable std::mutex mutex;
        State state;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace ZireviDUStateTests
