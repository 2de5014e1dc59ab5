#pragma once

#include "Platform/System/UsableCores.h"

#include <chrono>
#include <string>
#include <thread>

// The processors a benchmark may use, as the program counts them when it sizes its workers: the
// affinity mask and how many of those processors were idle a moment ago. The machine's load
// average is left out: it counts work on processors this process cannot use.
namespace BenchCores {

// A benchmark may wait for its figure: a fresh sample, and the answer measured a tenth of a second
// later (kept for a second, as the program keeps it, so work started at once takes the same).
inline std::string line()
{
    const auto& cores = Platform::usableCores();
    cores.sampleAhead();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return "cores this process may use: " + std::to_string(cores.count()) +
           " (idle now: " + std::to_string(cores.idleCount()) + ")";
}

}  // namespace BenchCores
