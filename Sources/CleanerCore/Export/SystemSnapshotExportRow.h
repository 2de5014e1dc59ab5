#pragma once

#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace CleanerCore {

// The system snapshot of an insight export, as one JSON object and as the detail text of its
// CSV row. Only the temperature detail can name a path, so only it is redacted.
struct SystemSnapshotExportRow {
    std::string capturedAt;  // ISO 8601
    std::uint64_t physicalMemoryBytes = 0;
    std::uint64_t usedMemoryBytes = 0;
    std::uint64_t freeMemoryBytes = 0;  // 0 when more is used than the machine has
    std::string memoryPressure;
    double cpuLoadAverage = 0;
    double normalizedCPULoad = 0;
    std::int64_t processorCount = 0;
    std::int64_t activeProcessorCount = 0;
    std::string thermalState;
    double uptime = 0;
    std::string temperatureDetail;

    static SystemSnapshotExportRow make(const SystemResourceSnapshot& snapshot,
                                        ReportExportRedactionContext& redaction);

    // A number that is not finite stays in the object; writing the document refuses it.
    nlohmann::ordered_json json() const;
    // "captured_at=…; physical_memory_bytes=…; …; temperature_detail=…", the three
    // floating-point values in their shortest form ("1.0", "0.25", "nan").
    std::string csvDetail() const;

    friend bool operator==(const SystemSnapshotExportRow&, const SystemSnapshotExportRow&) = default;
};

}  // namespace CleanerCore
