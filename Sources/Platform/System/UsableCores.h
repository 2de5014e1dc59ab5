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

// The processors this process may run on (its affinity mask) and how idle those were over the
// last moment, by their own lines of /proc/stat. Worker counts come from here and never from the
// machine's processor count or its load average: under `taskset`, in a container or beside a
// build pinned elsewhere, most of the machine is someone else's, and a load average counts tasks
// on processors this process cannot use.
class UsableCores {
public:
    using AllowedProcessors = std::function<std::vector<int>()>;
    using Pause = std::function<void()>;

    // The processor numbers of this process's affinity mask; empty when it cannot be read.
    static std::vector<int> affinity();

    // Reads `procRoot`/stat; `pause` separates two samples when no recent one is kept.
    UsableCores(const FileSystem& fileSystem, std::string procRoot, AllowedProcessors allowed, Pause pause);

    // The processors this process may run on, at least 1.
    std::size_t count() const;
    // How many of them were idle over the last moment (each one's idle share of its ticks, summed
    // and rounded to the nearest whole), from 0 to count(). A processor whose line cannot be read
    // counts as idle: an unreadable /proc gives every allowed processor, as the mask alone would.
    std::size_t idleCount() const;

private:
    struct Ticks {
        std::uint64_t busy = 0;
        std::uint64_t idle = 0;
    };
    using Sample = std::map<int, Ticks>;  // by processor number

    Sample sample() const;
    static double idleShare(const std::optional<Ticks>& before, const std::optional<Ticks>& after);

    const FileSystem& fileSystem_;
    const std::string procRoot_;
    const AllowedProcessors allowed_;
    const Pause pause_;
    // The last sample, kept so that a second question soon after needs no pause of its own.
    mutable std::mutex mutex_;
    mutable std::optional<std::pair<std::chrono::steady_clock::time_point, Sample>> previous_;
};

// The processors of this process, read from the real /proc, two samples 50 ms apart.
const UsableCores& usableCores();

}  // namespace Platform
