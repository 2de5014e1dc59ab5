/*
 * Lists the running applications with their processor and memory shares, looks one up again before
 * a quit, and sends the quit request. A listing samples the applications twice around a measured
 * pause, since processor time is a running total and a share needs a difference. The rows of the
 * second sample go through snapshot(), as does the single lookup, which has one sample and so no
 * processor share. providers() wraps these methods in functions for the view model, and those call
 * back into this object.
 */
#include "ZireviDU/State/System/MacResourceReliefRuntime.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Foundation/InterruptibleSleep.h"
#include "Platform/X11/X11WindowCloser.h"
#include "ZireviDU/State/System/DistributionResources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace ZireviDU {
namespace {

using CleanerCore::ResourceReliefCapability;
using CleanerCore::ResourceReliefProcessSnapshot;
using CleanerCore::ResourceReliefUsageMetrics;

// The first sample of one process, with the date that tells it from a later process given the
// same identifier.
struct TaskSample {
    std::uint64_t cpuTimeNanoseconds = 0;
    std::optional<Platform::Date> launchDate;
};

std::optional<std::string> environmentValue(const std::string& name)
{
    // An unset variable is absent, while one set to nothing comes back as empty text. The value is
    // copied, since a later change to the environment may invalidate the pointer.
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::int64_t MacResourceReliefRuntime::steadyNanoseconds()
{
    // The clock's starting point is arbitrary, so only the difference of two readings means
    // anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<bool> MacResourceReliefRuntime::currentSandboxEntitlement()
{
    return DistributionResources::current().sandboxEntitlement;
}

const MacResourceReliefRuntime& MacResourceReliefRuntime::standard()
{
    // The order of these statics matters: the applications' callback uses the window closer, and
    // the runtime keeps a reference to the applications. Statics are destroyed in reverse order,
    // so each outlives what depends on it.
    static const Platform::X11WindowCloser windowCloser;
    static const Platform::LinuxRunningApplications applications({
        .applicationFolders = Platform::LinuxRunningApplications::applicationFolders(
            Platform::PlatformEnvironment::current().dataHome, environmentValue("XDG_DATA_DIRS")),
        // The folders under /proc belong to a process's effective user.
        .userID = static_cast<std::uint32_t>(::geteuid()),
        .closeWindows = [](std::int32_t processIdentifier) { return windowCloser.closeWindowsOf(processIdentifier); },
    });
    static const MacResourceReliefRuntime runtime({.applications = applications, .statistics = Platform::systemStatistics()});
    return runtime;
}

std::optional<double> MacResourceReliefRuntime::cpuShare(std::optional<std::uint64_t> before,
                                                         std::optional<std::uint64_t> after,
                                                         std::int64_t elapsedNanoseconds, int processorCount)
{
    const double capacity = static_cast<double>(elapsedNanoseconds) * static_cast<double>(processorCount);
    // The times are unsigned, so a total that went down would wrap to a huge difference. The
    // capacity test also turns away a processor count of zero or less. For example, 350 ms of
    // processor time over a 350 ms interval on 4 processors is 350 / 1400 = 0.25.
    if (!before || !after || *after < *before || elapsedNanoseconds < 1 || !(capacity > 0))
        return std::nullopt;
    return static_cast<double>(*after - *before) / capacity;
}

std::optional<double> MacResourceReliefRuntime::memoryShare(std::optional<std::uint64_t> residentBytes,
                                                            std::uint64_t physicalBytes)
{
    if (!residentBytes || physicalBytes == 0)
        return std::nullopt;
    // Resident bytes are capped at the physical total, so the share never exceeds 1; 2 GiB
    // resident of 8 GiB gives 0.25.
    return static_cast<double>(std::min(physicalBytes, *residentBytes)) / static_cast<double>(physicalBytes);
}

ResourceReliefProcessSnapshot MacResourceReliefRuntime::snapshot(const Platform::RunningApplication& application,
                                                                 const ResourceReliefUsageMetrics& usage) const
{
    // Empty texts become absent values here. The frontmost flag is fixed at false, so it says
    // nothing about which window is in front.
    return ResourceReliefProcessSnapshot{
        .displayName = application.name.empty() ? std::nullopt : std::optional(application.name),
        .bundleIdentifier = application.identifier.empty() ? std::nullopt : std::optional(application.identifier),
        .processIdentifier = application.processIdentifier,
        .isFrontmost = false,
        .isTerminated = application.isTerminated,
        .isUserVisible = application.isUserVisible,
        .launchDate = application.launchDate,
        .usage = usage,
        .executableName = application.executable.empty() ? std::nullopt : std::optional(application.executable),
    };
}

std::vector<ResourceReliefProcessSnapshot> MacResourceReliefRuntime::runningApplicationSnapshots(
    std::stop_token token) const
{
    const auto physicalBytes = sources_.statistics.memory().physicalBytes;
    // A reported count of 0 would make the capacity 0 and leave every row without a processor
    // share.
    const int processorCount = std::max(1, sources_.statistics.processorCount());
    Platform::ProcessListingMemo memo;
    std::unordered_map<std::int32_t, TaskSample> firstSamples;
    for (const auto& application : sources_.applications.applications(&memo))
        if (application.cpuTimeNanoseconds)
            firstSamples.emplace(application.processIdentifier,
                                 TaskSample{*application.cpuTimeNanoseconds, application.launchDate});

    const auto start = sources_.monotonicNanoseconds();
    Platform::sleepUnlessStopped(sources_.sampleInterval, token);
    // Measured rather than taken from sampleInterval, because the pause may be cut short by the
    // token or run late. The share then still matches the time that really passed.
    const auto elapsedNanoseconds = sources_.monotonicNanoseconds() - start;

    // Only the second sample decides who is listed: an application that ended meanwhile is
    // missing, one that started meanwhile has no processor share.
    std::vector<ResourceReliefProcessSnapshot> snapshots;
    for (const auto& application : sources_.applications.applications(&memo)) {
        const auto first = firstSamples.find(application.processIdentifier);
        // An identifier reused by a later process has a different launch date, and its total must
        // not be compared with the earlier one. Two absent dates compare equal, so in that case
        // the identifier alone decides.
        const bool sameProcess = first != firstSamples.end() && first->second.launchDate == application.launchDate;
        const auto usage = ResourceReliefUsageMetrics::make(
            cpuShare(sameProcess ? std::optional(first->second.cpuTimeNanoseconds) : std::nullopt,
                     application.cpuTimeNanoseconds, elapsedNanoseconds, processorCount),
            application.residentMemoryBytes, memoryShare(application.residentMemoryBytes, physicalBytes));
        snapshots.push_back(snapshot(application, usage));
    }
    return snapshots;
}

std::optional<ResourceReliefProcessSnapshot> MacResourceReliefRuntime::revalidatedSnapshot(
    const CleanerCore::ResourceReliefCandidate& candidate) const
{
    const auto application = sources_.applications.application(candidate.processIdentifier);
    if (!application)
        return std::nullopt;
    const auto physicalBytes = sources_.statistics.memory().physicalBytes;
    return snapshot(*application,
                    ResourceReliefUsageMetrics::make(std::nullopt, application->residentMemoryBytes,
                                                     memoryShare(application->residentMemoryBytes, physicalBytes)));
}

bool MacResourceReliefRuntime::requestNormalQuit(const ResourceReliefProcessSnapshot& snapshot) const
{
    if (snapshot.isTerminated)
        return false;
    // The launch date goes along with the identifier because an identifier alone may by now belong
    // to another process. Any outcome other than sent is reported as false.
    return sources_.applications.requestQuit(snapshot.processIdentifier, snapshot.launchDate) ==
           Platform::QuitRequestOutcome::sent;
}

ResourceReliefCapability MacResourceReliefRuntime::capability(std::optional<bool> sandboxEntitlementValue)
{
    // Absence stays distinct from false: no entitlement value gives unknown, true gives appSandbox
    // and false gives supported. The default source always supplies a value, so unknown can arise
    // only from a replaced one.
    if (!sandboxEntitlementValue)
        return ResourceReliefCapability::unknown;
    return *sandboxEntitlementValue ? ResourceReliefCapability::appSandbox : ResourceReliefCapability::supported;
}

ResourceReliefCapability MacResourceReliefRuntime::currentCapability() const
{
    return capability(appSandboxEntitlementValue());
}

MacResourceReliefProviders MacResourceReliefRuntime::providers() const
{
    // The functions hold a bare pointer to this runtime, and copying them does not extend its
    // life; the instance from standard() is static and so meets that need. The delay, poll
    // interval and timeout keep the defaults of the struct.
    MacResourceReliefProviders providers;
    providers.candidateProvider = [this](std::stop_token token) { return runningApplicationSnapshots(token); };
    // This one runs on the main thread; with the default entitlement source it costs a single stat
    // call.
    providers.capabilityProvider = [this] { return currentCapability(); };
    providers.revalidationProvider = [this](const CleanerCore::ResourceReliefCandidate& candidate) {
        return revalidatedSnapshot(candidate);
    };
    providers.quitRequester = [this](const ResourceReliefProcessSnapshot& snapshot) {
        return requestNormalQuit(snapshot);
    };
    return providers;
}

}  // namespace ZireviDU
