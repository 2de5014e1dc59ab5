#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The processors this process may run on (its affinity mask) and how idle those were lately, by
// their own lines of /proc/stat. Worker counts come from here and never from the machine's
// processor count or its load average: under `taskset`, in a container or beside a build pinned
// elsewhere, most of the machine is someone else's, and a load average counts tasks on processors
// this process cannot use.
//
// Asking never waits: two samples of /proc/stat must lie a few ticks apart to say anything, so
// the earlier one is taken ahead of time (`sampleAhead`, at start-up) or is the one the last
// answer was measured to, and an answer is kept for a second, so that a scan or a clean starts at
// once.
class UsableCores {
public:
    using AllowedProcessors = std::function<std::vector<int>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // How long an answer is given again without reading /proc/stat.
    static constexpr std::chrono::seconds answerLifetime{1};
    // Two samples closer than this hold too few ticks (a tick is 10 ms) to tell an idle processor
    // from a busy one.
    static constexpr std::chrono::milliseconds shortestSpan{40};

    // The processor numbers of this process's affinity mask; empty when it cannot be read.
    static std::vector<int> affinity();

    // Reads `procRoot`/stat; `clock` tells how far apart two samples lie.
    UsableCores(const FileSystem& fileSystem, std::string procRoot, AllowedProcessors allowed,
                Clock clock = &std::chrono::steady_clock::now);

    // Takes the sample a later idleCount() measures from (replacing any remembered one).
    void sampleAhead() const;

    // The processors this process may run on, at least 1.
    std::size_t count() const;
    // How many of them were idle between the remembered sample and now (each one's idle share of
    // its ticks, summed and rounded to the nearest whole), from 0 to count(); the same answer for
    // a second after it was measured. Without a remembered sample at least `shortestSpan` old, the
    // last answer stands, or, before any, what the machine's running tasks said at the last
    // sample: every task running beside the one reading takes a processor of its own, wherever it
    // runs, and the rest are idle (every allowed processor when the file does not say). A program
    // that has only just started thus takes few workers on a machine that is busy all over.
    // A processor whose line cannot be read counts as idle. Never waits.
    std::size_t idleCount() const;

private:
    struct Ticks {
        std::uint64_t busy = 0;
        std::uint64_t idle = 0;
    };
    struct Sample {
        std::map<int, Ticks> ticks;  // by processor number
        // Tasks running or ready to run on the whole machine at that moment, the reader included.
        std::optional<std::uint64_t> runningTasks;
    };

    Sample sample() const;
    static double idleShare(const std::optional<Ticks>& before, const std::optional<Ticks>& after);
    // The idle processors among `allowed` that a single sample suggests.
    static std::size_t idleAtOnce(const Sample& sample, std::size_t allowed);

    using TimePoint = std::chrono::steady_clock::time_point;

    const FileSystem& fileSystem_;
    const std::string procRoot_;
    const AllowedProcessors allowed_;
    const Clock clock_;
    mutable std::mutex mutex_;
    // The sample the next measurement starts from.
    mutable std::optional<std::pair<TimePoint, Sample>> previous_;
    // The last measured answer and when it was measured.
    mutable std::optional<std::pair<TimePoint, std::size_t>> answer_;
};

// The processors of this process, read from the real /proc; the first call takes the sample that
// later questions measure from, so a program calls it once early (at start-up).
const UsableCores& usableCores();

}  // namespace Platform
