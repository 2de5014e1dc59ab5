#pragma once

#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"
#include "CleanerCore/ResourceRelief/ResourceReliefProcessSnapshot.h"
#include "CleanerCore/ResourceRelief/ResourceReliefUsageMetrics.h"
#include "Platform/Processes/RunningApplications.h"
#include "Platform/System/SystemStatistics.h"
#include "ZireviDU/State/System/MacResourceReliefProviders.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace ZireviDU {

// The system side of resource relief: the running applications with their share of the
// processors and of memory, a fresh look at one application just before a quit request, the
// normal quit request itself, and whether this build may ask other applications to quit. Holds
// no state of its own; every call may block and belongs on a worker thread.
class MacResourceReliefRuntime {
public:
    struct Sources {
        const Platform::RunningApplications& applications;
        const Platform::SystemStatistics& statistics;
        // A clock that never goes back, in nanoseconds.
        std::function<std::int64_t()> monotonicNanoseconds = steadyNanoseconds;
        // The pause between the two samples a listing takes.
        std::chrono::nanoseconds sampleInterval = std::chrono::milliseconds(350);
        // The sandbox entitlement as the build's resources give it.
        std::function<std::optional<bool>()> sandboxEntitlement = currentSandboxEntitlement;
    };

    explicit MacResourceReliefRuntime(Sources sources) : sources_(std::move(sources)) {}

    // The runtime of this user on this machine: its processes under /proc, its installed
    // applications, windows closed on the desktop's display. Lives for the whole run.
    static const MacResourceReliefRuntime& standard();

    // One snapshot per application of the second of two samples `sampleInterval` apart; the
    // processor share compares the two. A raised token cuts the pause short; the list is whole.
    std::vector<CleanerCore::ResourceReliefProcessSnapshot> runningApplicationSnapshots(std::stop_token token = {}) const;
    // The application now running with the candidate's process identifier, without a processor
    // share; absent when none does. Whether it is still the candidate is the caller's decision.
    std::optional<CleanerCore::ResourceReliefProcessSnapshot> revalidatedSnapshot(
        const CleanerCore::ResourceReliefCandidate& candidate) const;
    // True when the application was asked to quit (its windows to close, or SIGTERM); never forces.
    bool requestNormalQuit(const CleanerCore::ResourceReliefProcessSnapshot& snapshot) const;

    std::optional<bool> appSandboxEntitlementValue() const { return sources_.sandboxEntitlement(); }
    static CleanerCore::ResourceReliefCapability capability(std::optional<bool> sandboxEntitlementValue);
    CleanerCore::ResourceReliefCapability currentCapability() const;

    // The view model's providers, bound to this runtime, which must outlive them.
    MacResourceReliefProviders providers() const;

    // The processor time used between two samples as a fraction of all processors over the
    // interval; absent without a first sample, when the time went down, or over an interval
    // under 1 ns.
    static std::optional<double> cpuShare(std::optional<std::uint64_t> before, std::optional<std::uint64_t> after,
                                          std::int64_t elapsedNanoseconds, int processorCount);
    static std::optional<double> memoryShare(std::optional<std::uint64_t> residentBytes, std::uint64_t physicalBytes);

    static std::int64_t steadyNanoseconds();
    static std::optional<bool> currentSandboxEntitlement();

private:
    CleanerCore::ResourceReliefProcessSnapshot snapshot(const Platform::RunningApplication& application,
                                                        const CleanerCore::ResourceReliefUsageMetrics& usage) const;

    Sources sources_;
};

}  // namespace ZireviDU
