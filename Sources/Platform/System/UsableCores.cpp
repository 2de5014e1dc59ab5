#include "Platform/System/UsableCores.h"

#include "Platform/System/KernelFile.h"

#include <sched.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// The number of a processor's own line; the first line ("cpu ", all of them summed) has none.
std::optional<int> processorNumber(std::string_view name)
{
    if (!name.starts_with("cpu"))
        return std::nullopt;
    const auto number = KernelFile::unsignedNumber(name.substr(3));
    if (!number || *number >= CPU_SETSIZE)
        return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

std::vector<int> UsableCores::affinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return processors;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &set))
            processors.push_back(processor);
    }
    return processors;
}

UsableCores::UsableCores(const FileSystem& fileSystem, std::string procRoot, AllowedProcessors allowed, Clock clock)
    : fileSystem_(fileSystem), procRoot_(std::move(procRoot)), allowed_(std::move(allowed)), clock_(std::move(clock))
{
}

void UsableCores::sampleAhead() const
{
    auto ticks = sample();
    const std::lock_guard lock(mutex_);
    previous_.emplace(clock_(), std::move(ticks));
}

std::size_t UsableCores::count() const
{
    return std::max<std::size_t>(allowed_().size(), 1);
}

// Each processor's line, "cpu3 user nice system idle iowait irq softirq steal guest guest_nice":
// waiting for input or output is idle time, stolen time is time this process could not have had,
// guest time is already part of user time.
UsableCores::Sample UsableCores::sample() const
{
    Sample ticks;
    const auto stat = KernelFile::read(fileSystem_, procRoot_ + "/stat");
    if (!stat)
        return ticks;
    std::string_view rest = *stat;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const auto line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto columns = KernelFile::fields(line);
        if (columns.size() == 2 && columns[0] == "procs_running") {
            ticks.runningTasks = KernelFile::unsignedNumber(columns[1]);
            continue;
        }
        const auto processor = columns.empty() ? std::nullopt : processorNumber(columns[0]);
        if (!processor || columns.size() < 5)
            continue;
        std::uint64_t values[8] = {};
        bool readable = true;
        for (std::size_t index = 0; index < 8 && index + 1 < columns.size(); ++index) {
            const auto value = KernelFile::unsignedNumber(columns[index + 1]);
            readable = readable && value.has_value();
            values[index] = value.value_or(0);
        }
        if (!readable)
            continue;
        const auto [user, nice, system, idle, ioWait, interrupts, softInterrupts, steal] = values;
        ticks.ticks[*processor] = {.busy = user + nice + system + interrupts + softInterrupts + steal,
                                   .idle = idle + ioWait};
    }
    return ticks;
}

// The share of a processor's ticks between two samples that it spent idle; 1 when the samples do
// not tell (a missing line, no tick passed, or counters that went backwards).
double UsableCores::idleShare(const std::optional<Ticks>& before, const std::optional<Ticks>& after)
{
    if (!before || !after || after->busy < before->busy || after->idle < before->idle)
        return 1.0;
    const auto busy = after->busy - before->busy, idle = after->idle - before->idle;
    if (busy + idle == 0)
        return 1.0;
    return static_cast<double>(idle) / static_cast<double>(busy + idle);
}

std::size_t UsableCores::idleAtOnce(const Sample& sample, std::size_t allowed)
{
    if (!sample.runningTasks || sample.ticks.empty())
        return allowed;
    const auto others = *sample.runningTasks > 0 ? *sample.runningTasks - 1 : 0;
    const auto processors = static_cast<std::uint64_t>(sample.ticks.size());
    return static_cast<std::size_t>(std::min<std::uint64_t>(allowed, processors > others ? processors - others : 0));
}

std::size_t UsableCores::idleCount() const
{
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    if (answer_ && now - answer_->first < answerLifetime)
        return answer_->second;
    if (!previous_ || now - previous_->first < shortestSpan) {
        // Too soon to measure: the remembered sample stays the start of the next measurement, so
        // that the span only grows.
        if (!previous_)
            previous_.emplace(now, sample());
        return answer_ ? answer_->second : idleAtOnce(previous_->second, count());
    }
    // A remembered sample older than a moment gives the average since then: the best that can be
    // known without waiting, and the next answer measures from now.
    auto after = sample();
    const auto find = [](const Sample& ticks, int processor) -> std::optional<Ticks> {
        const auto found = ticks.ticks.find(processor);
        return found == ticks.ticks.end() ? std::nullopt : std::optional(found->second);
    };
    const auto processors = allowed_();
    double idle = 0;
    for (const auto processor : processors)
        idle += idleShare(find(previous_->second, processor), find(after, processor));
    previous_.emplace(now, std::move(after));
    const auto answer =
        processors.empty() ? count() : std::min(static_cast<std::size_t>(std::lround(idle)), processors.size());
    answer_.emplace(now, answer);
    return answer;
}

const UsableCores& usableCores()
{
    static const UsableCores cores(systemFileSystem(), "/proc", &UsableCores::affinity);
    [[maybe_unused]] static const bool sampled = (cores.sampleAhead(), true);
    return cores;
}

}  // namespace Platform
