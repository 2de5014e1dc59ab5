#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

// The middle value (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One timed run: wall-clock seconds and processor seconds (user and system, every thread).
struct Timing {
    double wall = 0;
    double processor = 0;
};

struct PairedMedians {
    Timing ours;
    Timing peer;
};

// Ours and the peer in turn, ours, peer, ours, peer…, `pairs` times, so that a change in the
// machine's load falls on both alike; the median of each side's wall and processor times.
inline PairedMedians medianOfAlternatingPairs(int pairs, const std::function<Timing()>& ours,
                                              const std::function<Timing()>& peer)
{
    std::vector<double> oursWall, oursProcessor, peerWall, peerProcessor;
    for (int pair = 0; pair < pairs; ++pair) {
        const auto first = ours();
        oursWall.push_back(first.wall);
        oursProcessor.push_back(first.processor);
        const auto second = peer();
        peerWall.push_back(second.wall);
        peerProcessor.push_back(second.processor);
    }
    return {{median(oursWall), median(oursProcessor)}, {median(peerWall), median(peerProcessor)}};
}

}  // namespace BenchFigures
