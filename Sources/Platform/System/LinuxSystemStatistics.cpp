#include "Platform/System/KernelFile.h"
#include "Platform/System/SystemStatistics.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <map>

namespace Platform {
namespace {

constexpr std::string_view thermalZonePrefix = "thermal_zone";

// The number `text` begins with, and in `rest` what follows it. from_chars, unlike strtod, ignores
// the user's locale and its decimal comma.
template <typename Number>
std::optional<Number> leadingNumber(std::string_view text, std::string_view& rest)
{
    Number value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return std::nullopt;
    rest = text.substr(static_cast<std::size_t>(stop - text.data()));
    return value;
}

// "MemTotal:       16314056 kB" and its kin, in bytes; absent when the key is missing or odd.
std::optional<std::uint64_t> meminfoBytes(std::string_view text, std::string_view key)
{
    const auto value = KernelFile::lineValue(text, key);
    const auto columns = value ? KernelFile::fields(*value) : std::vector<std::string_view>();
    if (columns.empty() || columns.size() > 2 || (columns.size() == 2 && columns[1] != "kB"))
        return std::nullopt;
    const auto number = KernelFile::unsignedNumber(columns[0]);
    const std::uint64_t unit = columns.size() == 2 ? 1024 : 1;
    std::uint64_t bytes = 0;
    if (!number || __builtin_mul_overflow(*number, unit, &bytes))
        return std::nullopt;
    return bytes;
}

// The first line of a file, without its line break.
std::string_view firstLine(std::string_view text)
{
    return text.substr(0, text.find('\n'));
}

}  // namespace

LinuxSystemStatistics::LinuxSystemStatistics(const FileSystem& fileSystem, std::string procRoot, std::string sysRoot)
    : fileSystem_(fileSystem), procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot))
{
}

MemoryStatistics LinuxSystemStatistics::memory() const
{
    MemoryStatistics result;
    const auto meminfo = KernelFile::read(fileSystem_, procRoot_ + "/meminfo");
    if (!meminfo)
        return result;
    result.physicalBytes = meminfoBytes(*meminfo, "MemTotal:").value_or(0);
    // Memory the kernel could hand out without swapping counts as free; everything else is in use.
    const auto available = meminfoBytes(*meminfo, "MemAvailable:");
    if (result.physicalBytes > 0 && available)
        result.usedBytes = result.physicalBytes - std::min(*available, result.physicalBytes);
    return result;
}

std::optional<CPUTicks> LinuxSystemStatistics::cpuTicks() const
{
    const auto stat = KernelFile::read(fileSystem_, procRoot_ + "/stat");
    if (!stat)
        return std::nullopt;
    // "cpu  user nice system idle iowait irq softirq steal guest guest_nice", summed over all
    // processors. Interrupt time is time the system spent busy; waiting for input or output is
    // idle time. Guest time is already part of user time, and stolen time is nobody's here.
    const auto columns = KernelFile::fields(firstLine(*stat));
    if (columns.size() < 5 || columns[0] != "cpu")
        return std::nullopt;
    std::uint64_t values[7] = {};
    for (std::size_t index = 0; index < 7; ++index) {
        if (index + 1 >= columns.size())
            break;  // older kernels list fewer columns
        const auto value = KernelFile::unsignedNumber(columns[index + 1]);
        if (!value)
            return std::nullopt;
        values[index] = *value;
    }
    const auto [user, nice, system, idle, ioWait, interrupts, softInterrupts] = values;
    return CPUTicks{.user = user,
                    .system = system + interrupts + softInterrupts,
                    .idle = idle + ioWait,
                    .nice = nice};
}

// A column of /proc/loadavg: "0.52 0.58 0.59 2/345 6789".
std::optional<std::string> LinuxSystemStatistics::loadavgColumn(std::size_t index) const
{
    const auto loadavg = KernelFile::read(fileSystem_, procRoot_ + "/loadavg");
    if (!loadavg)
        return std::nullopt;
    const auto columns = KernelFile::fields(firstLine(*loadavg));
    if (columns.size() <= index)
        return std::nullopt;
    return std::string(columns[index]);
}

std::optional<double> LinuxSystemStatistics::loadAverage() const
{
    const auto column = loadavgColumn(0);
    std::string_view rest;
    const auto value = column ? leadingNumber<double>(*column, rest) : std::nullopt;
    return value && rest.empty() ? value : std::nullopt;
}

int LinuxSystemStatistics::processorCount() const
{
    return static_cast<int>(std::max(::sysconf(_SC_NPROCESSORS_CONF), 0L));
}

int LinuxSystemStatistics::activeProcessorCount() const
{
    return static_cast<int>(std::max(::sysconf(_SC_NPROCESSORS_ONLN), 0L));
}

std::optional<ThermalLevel> LinuxSystemStatistics::thermalLevel() const
{
    const auto folder = sysRoot_ + "/class/thermal";
    std::optional<ThermalLevel> hottest;
    for (const auto& name : KernelFile::entryNames(fileSystem_, folder)) {
        if (!name.starts_with(thermalZonePrefix))
            continue;
        const auto level = zoneLevel(folder + "/" + name);
        if (level && (!hottest || *level > *hottest))
            hottest = level;
    }
    return hottest;
}

// A zone's temperature against its own trip points; absent when the zone gives no temperature.
std::optional<ThermalLevel> LinuxSystemStatistics::zoneLevel(const std::string& zone) const
{
    const auto temperatureText = KernelFile::read(fileSystem_, zone + "/temp");
    const auto temperature =
        temperatureText ? KernelFile::signedNumber(firstLine(*temperatureText)) : std::nullopt;
    if (!temperature)
        return std::nullopt;
    static const std::map<std::string, ThermalLevel, std::less<>> levelOfTripType{
        {"passive", ThermalLevel::fair}, {"hot", ThermalLevel::serious}, {"critical", ThermalLevel::critical}};
    auto level = ThermalLevel::nominal;
    constexpr std::string_view tripPrefix = "trip_point_", typeSuffix = "_type";
    for (const auto& name : KernelFile::entryNames(fileSystem_, zone)) {
        if (!name.starts_with(tripPrefix) || !name.ends_with(typeSuffix))
            continue;
        const auto type = KernelFile::read(fileSystem_, zone + "/" + name);
        const auto found = type ? levelOfTripType.find(firstLine(*type)) : levelOfTripType.end();
        if (found == levelOfTripType.end() || found->second <= level)
            continue;
        const auto stem = name.substr(0, name.size() - typeSuffix.size());
        const auto tripText = KernelFile::read(fileSystem_, zone + "/" + stem + "_temp");
        const auto trip = tripText ? KernelFile::signedNumber(firstLine(*tripText)) : std::nullopt;
        // Drivers mark a trip point they do not use with a temperature of 0 or below.
        if (trip && *trip > 0 && *temperature >= *trip)
            level = found->second;
    }
    return level;
}

double LinuxSystemStatistics::uptime() const
{
    std::timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

const SystemStatistics& systemStatistics()
{
    static const LinuxSystemStatistics statistics;
    return statistics;
}

}  // namespace Platform
