/*
 * Builds a menu bar status model on manual time, in-memory preferences and a recording
 * notification back end, so that tests decide when each thing happens. The model gets samples as
 * futures from the harness and calls the back end for authorization and deliveries. Both sides
 * answer at once or hold the answer until a test releases it, and a released answer carries the
 * values set at that moment, not those of the request. Finished samples reach the model through
 * posted events, so `settle` has to run before their effects are checked.
 */
#pragma once

#include "../../ZireviDU/MenuBarStatus/MenuBarStatusFixtures.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDUState/Support/ManualTime.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>
#include <vector>

namespace MenuBarModelHarness {

using namespace ZireviDU;

// A notification back end that records every call. It answers at once unless told to hold its
// answers, which a test then gives with the answer…() members.
class RecordingScheduler final : public RedozuMenuBarReminderScheduling {
public:
    RedozuNotificationAuthorization authorization = RedozuNotificationAuthorization::authorized;
    std::optional<std::string> deliveryError;
    bool holdsAuthorization = false;
    bool holdsDeliveries = false;

    int authorizationChecks = 0;
    int authorizationRequests = 0;
    std::vector<RedozuMenuBarNotificationRequest> deliveries;
    std::vector<AuthorizationHandler> heldAuthorizations;
    std::vector<DeliveryHandler> heldDeliveries;

    void hasAuthorization(AuthorizationHandler done) override
    {
        ++authorizationChecks;
        answer(std::move(done));
    }
    void requestAuthorization(AuthorizationHandler done) override
    {
        ++authorizationRequests;
        answer(std::move(done));
    }
    void deliver(const RedozuMenuBarNotificationRequest& request, DeliveryHandler done) override
    {
        // Recorded before it is answered, so held and failed deliveries are in the list as well.
        deliveries.push_back(request);
        if (holdsDeliveries) {
            heldDeliveries.push_back(std::move(done));
        } else {
            done(deliveryError);
        }
    }

    void answerHeldAuthorizations()
    {
        // The list is emptied before the handlers run. A handler may ask again, and that new
        // request then waits for the next release instead of changing the vector during the loop.
        auto held = std::move(heldAuthorizations);
        heldAuthorizations.clear();
        for (auto& done : held) {
            done(authorization);
        }
    }
    void answerHeldDeliveries()
    {
        auto held = std::move(heldDeliveries);
        heldDeliveries.clear();
        for (auto& done : held) {
            done(deliveryError);
        }
    }

private:
    // Serves both checks and requests, so holding authorization holds the two kinds in one list,
    // in the order they came.
    void answer(AuthorizationHandler done)
    {
        if (holdsAuthorization) {
            heldAuthorizations.push_back(std::move(done));
        } else {
            done(authorization);
        }
    }
};

using MenuBarStatusFixtures::sample;

inline const RedozuMenuBarStatusSnapshot calm = sample(1000, 500);
inline const RedozuMenuBarStatusSnapshot lowDiskAndCritical = sample(1000, 50, "Normal", "Critical");

// Runs the events a finished sample or a queued step has posted.
inline void settle()
{
    // More than one round, so that events posted while others are being handled are delivered too.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
    }
}

inline constexpr std::uint64_t second = 1'000'000'000;

// One model on a manual monotonic clock, manual wall clock, recording back end and in-memory
// preferences. Samples are answered at once with `nextSample` unless `holdsSamples` is set.
struct Harness {
    StateTestSupport::ManualTime time;
    Platform::InMemoryPreferences preferences;
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();
    // The wall clock is separate from `time`: advancing seconds does not move it, so a test that
    // depends on the date sets it itself.
    Platform::Date now{800000000};
    RedozuMenuBarStatusSnapshot nextSample = calm;
    bool holdsSamples = false;
    int sampleRequests = 0;
    std::vector<std::shared_ptr<QPromise<RedozuMenuBarStatusSnapshot>>> heldSamples;

    // The callbacks keep a pointer to this harness, so it must stay in place and outlive the
    // models made from the configuration. Changes to `now`, `nextSample` or `holdsSamples` still
    // take effect after the model is built.
    RedozuMenuBarStatusModel::Configuration configuration(bool startsPolling = true)
    {
        RedozuMenuBarStatusModel::Configuration configuration;
        configuration.startsPolling = startsPolling;
        configuration.validatesPersistedAuthorizationOnInit = false;
        configuration.reminderScheduler = scheduler;
        configuration.snapshotProvider = [this] { return provideSample(); };
        configuration.now = [this] { return now; };
        configuration.languageProvider = [] { return AppLanguage::english; };
        configuration.pollingTimer = time.timer();
        configuration.monotonicClock = time.clock();
        return configuration;
    }

    // `first` is the snapshot the model shows until a sample arrives. Taking a configuration lets
    // a test adjust it before the model is built.
    std::unique_ptr<RedozuMenuBarStatusModel> make(RedozuMenuBarStatusModel::Configuration configuration,
                                                   RedozuMenuBarStatusSnapshot first = calm)
    {
        return std::make_unique<RedozuMenuBarStatusModel>(first, preferences, std::move(configuration));
    }
    std::unique_ptr<RedozuMenuBarStatusModel> make(bool startsPolling = true) { return make(configuration(startsPolling)); }

    void releaseHeldSamples()
    {
        // Taken out first, so that a sample requested while these are answered stays held for the
        // next release.
        auto held = std::move(heldSamples);
        heldSamples.clear();
        for (auto& promise : held) {
            promise->addResult(nextSample);
            promise->finish();
        }
        settle();
    }

    // Events are settled once, after the whole step. Tests that need the effect of each refresh
    // advance one interval at a time.
    void advanceSeconds(double seconds)
    {
        time.advanceSeconds(seconds);
        settle();
    }

private:
    QFuture<RedozuMenuBarStatusSnapshot> provideSample()
    {
        ++sampleRequests;
        auto promise = std::make_shared<QPromise<RedozuMenuBarStatusSnapshot>>();
        promise->start();
        QFuture<RedozuMenuBarStatusSnapshot> future = promise->future();
        if (holdsSamples) {
            // Keeping the promise alive matters: a `QPromise` destroyed before it is finished
            // cancels its future.
            heldSamples.push_back(promise);
        } else {
            promise->addResult(nextSample);
            promise->finish();
        }
        return future;
    }
};

}  // namespace MenuBarModelHarness
