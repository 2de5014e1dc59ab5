#pragma once

#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"
#include "CleanerCore/ResourceRelief/ResourceReliefProcessSnapshot.h"
#include "Platform/Foundation/InterruptibleSleep.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace ZireviDU {

// The system side of resource relief as the view model reaches it. Everything but the capability
// runs on one of the view model's worker threads, never on the main thread, and may block; each
// must be safe to call from any thread.
struct MacResourceReliefProviders {
    // Lists the running applications with their usage. The token is raised when the view model
    // goes away; a listing should then end early with what it has.
    std::function<std::vector<CleanerCore::ResourceReliefProcessSnapshot>(std::stop_token)> candidateProvider;
    // Whether quitting other applications is allowed. Called on the main thread: must be quick.
    std::function<CleanerCore::ResourceReliefCapability()> capabilityProvider;
    // Looks one application up again just before a quit request; absent when it is gone.
    std::function<std::optional<CleanerCore::ResourceReliefProcessSnapshot>(const CleanerCore::ResourceReliefCandidate&)>
        revalidationProvider;
    // Sends one normal quit request; true when it was sent.
    std::function<bool(const CleanerCore::ResourceReliefProcessSnapshot&)> quitRequester;
    // The pause before the refresh that follows quit requests; the token is raised when a newer
    // batch replaces that refresh, and the pause should then end at once.
    std::function<void(std::stop_token)> postQuitRefreshDelay = [](std::stop_token token) {
        Platform::sleepUnlessStopped(std::chrono::seconds(1), std::move(token));
    };
    // While a refresh runs, the delayed refresh checks again after this long.
    std::chrono::milliseconds refreshPollInterval{10};
    // A listing that has not arrived after this long is given up, so that a provider that hangs
    // never leaves the list refreshing for good; its late answer is dropped.
    std::chrono::milliseconds refreshTimeout{10000};
};

}  // namespace ZireviDU
