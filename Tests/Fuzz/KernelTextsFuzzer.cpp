// Texts of /proc and /sys: the machine's memory, processor and load files and a thermal zone,
// read from a fixture root, and one process's stat, schedstat and command line.
#include "FuzzInput.h"
#include "Platform/Processes/ProcessFiles.h"
#include "Platform/System/SystemStatistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto part = Fuzz::parts(Fuzz::text(data, size), 10);
    const std::string zone = "sys/class/thermal/thermal_zone0/";
    Fuzz::writeScratchFile("proc/meminfo", part[0]);
    Fuzz::writeScratchFile("proc/stat", part[1]);
    Fuzz::writeScratchFile("proc/loadavg", part[2]);
    Fuzz::writeScratchFile(zone + "temp", part[3]);
    Fuzz::writeScratchFile(zone + "trip_point_0_type", part[4]);
    Fuzz::writeScratchFile(zone + "trip_point_0_temp", part[5]);
    const Platform::LinuxSystemStatistics statistics(Platform::systemFileSystem(), Fuzz::scratchFolder() + "/proc",
                                                     Fuzz::scratchFolder() + "/sys");
    statistics.memory();
    statistics.cpuTicks();
    statistics.loadAverage();
    statistics.thermalLevel();

    namespace ProcessFiles = Platform::ProcessFiles;
    ProcessFiles::parseStat(part[6]);
    ProcessFiles::parseScheduledNanoseconds(part[7]);
    const auto program = ProcessFiles::programOfCommandLine(part[9]);
    FUZZ_CHECK(program.find('/') == std::string::npos);
    return 0;
}
