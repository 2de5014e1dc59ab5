#pragma once

#include <charconv>
#include <cstdio>
#include <string>

// Figures as the benchmarks print them: digits with a point whatever the process's numeric
// locale (a Qt application takes it from the environment, so printf's %f may write a comma).
namespace BenchFigures {

inline std::string fixed(double value, int decimals = 2)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    return std::string(buffer, end);
}

// One line on standard output, flushed so a slow run shows its figures as they come.
inline void print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace BenchFigures
