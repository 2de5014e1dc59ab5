#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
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

// A fixture that cannot be made (a missing, full or read-only temporary folder) ends the benchmark
// with status 2 and a line naming the benchmark and what failed, instead of an uncaught exception
// or a figure about something else.
[[noreturn]] inline void fixtureFailed(const std::string& benchmark, const std::string& what)
{
    std::fprintf(stderr, "%s: cannot make the fixture: %s\n", benchmark.c_str(), what.c_str());
    std::exit(2);
}

// Where fixtures go: $TMPDIR when set, else /dev/shm when writable (a memory-backed folder keeps
// the figures about the work, not the disk's journal) unless `memoryBacked` is false, else /tmp.
inline std::string temporaryBase(bool memoryBacked = true)
{
    if (const char* base = std::getenv("TMPDIR"); base != nullptr && *base != '\0')
        return base;
    if (memoryBacked && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

// A new folder `prefix` plus six random characters in the temporary base; the benchmark ends with
// status 2 when it cannot be made (TMPDIR naming a missing folder, say).
inline std::string scratchFolder(const std::string& benchmark, const std::string& prefix, bool memoryBacked = true)
{
    const std::string base = temporaryBase(memoryBacked);
    std::string pattern = base + "/" + prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        fixtureFailed(benchmark, "a folder in " + base + ": " + std::strerror(errno));
    char* resolved = ::realpath(pattern.c_str(), nullptr);
    if (resolved == nullptr)
        fixtureFailed(benchmark, pattern + ": " + std::strerror(errno));
    std::string path(resolved);
    std::free(resolved);
    return path;
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs of two kinds of work measured in pairs, the order turned round from one pair to the next
// (ours first, then the peer first), so that a change in the machine's load falls on both sides.
struct AlternatingPairs {
    std::vector<double> ours;
    std::vector<double> peer;

    double oursMedian() const { return median(ours); }
    double peerMedian() const { return median(peer); }
    // The median of each pair's own ratio: a pair shares its moment's load, so its ratio is the
    // figure that moves least with the rest of the machine.
    double ratioMedian() const
    {
        std::vector<double> ratios;
        for (std::size_t index = 0; index < ours.size() && index < peer.size(); ++index)
            ratios.push_back(peer[index] > 0 ? ours[index] / peer[index] : 0);
        return median(std::move(ratios));
    }
};

// `pairs` pairs of `measureOurs` and `measurePeer`, each giving its figure or nothing when the run
// failed; nothing as soon as one fails. `pairIndex` is passed so a run can print its round.
template <typename Ours, typename Peer>
std::optional<AlternatingPairs> alternatingPairs(int pairs, Ours&& measureOurs, Peer&& measurePeer)
{
    AlternatingPairs figures;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool oursFirst = pair % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == oursFirst;
            const std::optional<double> figure = oursNow ? measureOurs(pair) : measurePeer(pair);
            if (!figure)
                return std::nullopt;
            (oursNow ? figures.ours : figures.peer).push_back(*figure);
        }
    }
    return figures;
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

// Ours and the peer in pairs, `pairs` times, the order turned round from one pair to the next, so
// that a change in the machine's load falls on both alike; the median of each side's wall and
// processor times.
inline PairedMedians medianOfAlternatingPairs(int pairs, const std::function<Timing()>& ours,
                                              const std::function<Timing()>& peer)
{
    std::vector<double> oursWall, oursProcessor, peerWall, peerProcessor;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool oursFirst = pair % 2 == 0;
        Timing mine, theirs;
        if (oursFirst) {
            mine = ours();
            theirs = peer();
        } else {
            theirs = peer();
            mine = ours();
        }
        oursWall.push_back(mine.wall);
        oursProcessor.push_back(mine.processor);
        peerWall.push_back(theirs.wall);
        peerProcessor.push_back(theirs.processor);
    }
    return {{median(oursWall), median(oursProcessor)}, {median(peerWall), median(peerProcessor)}};
}

}  // namespace BenchFigures
