#pragma once

#include "Platform/System/UsableCores.h"

#include <string>

// The processors a benchmark may use, as the program counts them when it sizes its workers: the
// affinity mask and how many of those processors were idle a moment ago. The machine's load
// average is left out: it counts work on processors this process cannot use.
namespace BenchCores {

inline std::string line()
{
    const auto& cores = Platform::usableCores();
    return "cores this process may use: " + std::to_string(cores.count()) +
           " (idle now: " + std::to_string(cores.idleCount()) + ")";
}

}  // namespace BenchCores
