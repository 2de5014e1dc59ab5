/*
 * Copies a system snapshot into a row of ready values and writes that row as a JSON object or as
 * one line of text for a CSV cell. make() does the redaction and the formatting of the capture
 * time, so json() and csvDetail() need no redaction context and show the same values. Both use the
 * same twelve values in the same order, so a new field has to be added in all three places.
 */
#include "CleanerCore/Export/SystemSnapshotExportRow.h"

#include "CleanerCore/Export/ExportJSONObject.h"
#include "CleanerCore/Export/ExportNumberText.h"
#include "CleanerCore/Export/ExportTimeText.h"

#include <array>
#include <utility>

namespace CleanerCore {

SystemSnapshotExportRow SystemSnapshotExportRow::make(const SystemResourceSnapshot& snapshot,
                                                      ReportExportRedactionContext& redaction)
{
    // The only value here that is redacted, as free text: it stays readable unless it names a
    // path.
    auto temperatureDetail = redaction.freeText(snapshot.temperatureDetail, "temperature-detail");
    return SystemSnapshotExportRow{
        .capturedAt = ExportTimeText::iso8601(snapshot.capturedAt),
        .physicalMemoryBytes = snapshot.physicalMemoryBytes,
        .usedMemoryBytes = snapshot.usedMemoryBytes,
        .freeMemoryBytes = snapshot.freeMemoryBytes(),
        .memoryPressure = snapshot.memoryPressure,
        .cpuLoadAverage = snapshot.cpuLoadAverage,
        .normalizedCPULoad = snapshot.normalizedCPULoad,
        .processorCount = snapshot.processorCount,
        .activeProcessorCount = snapshot.activeProcessorCount,
        .thermalState = snapshot.thermalState,
        .uptime = snapshot.uptime,
        .temperatureDetail = std::move(temperatureDetail),
    };
}

nlohmann::ordered_json SystemSnapshotExportRow::json() const
{
    return ExportJSONObject()
        .set("capturedAt", capturedAt)
        .set("physicalMemoryBytes", physicalMemoryBytes)
        .set("usedMemoryBytes", usedMemoryBytes)
        .set("freeMemoryBytes", freeMemoryBytes)
        .set("memoryPressure", memoryPressure)
        .set("cpuLoadAverage", cpuLoadAverage)
        .set("normalizedCPULoad", normalizedCPULoad)
        .set("processorCount", processorCount)
        .set("activeProcessorCount", activeProcessorCount)
        .set("thermalState", thermalState)
        .set("uptime", uptime)
        .set("temperatureDetail", temperatureDetail)
        .build();
}

// Joins the values as "key=value" parts, since the shared CSV layout has no columns of their own
// for them. Nothing is escaped here; the temperature detail, which is free text, comes last, so no
// further key follows it.
std::string SystemSnapshotExportRow::csvDetail() const
{
    // The values are owned strings because the number texts are temporaries; the keys can be views
    // of literals.
    const std::array<std::pair<std::string_view, std::string>, 12> parts{{
        {"captured_at", capturedAt},
        {"physical_memory_bytes", std::to_string(physicalMemoryBytes)},
        {"used_memory_bytes", std::to_string(usedMemoryBytes)},
        {"free_memory_bytes", std::to_string(freeMemoryBytes)},
        {"memory_pressure", memoryPressure},
        {"cpu_load_average", shortestNumberText(cpuLoadAverage)},
        {"normalized_cpu_load", shortestNumberText(normalizedCPULoad)},
        {"processor_count", std::to_string(processorCount)},
        {"active_processor_count", std::to_string(activeProcessorCount)},
        {"thermal_state", thermalState},
        {"uptime_seconds", shortestNumberText(uptime)},
        {"temperature_detail", temperatureDetail},
    }};
    std::string text;
    for (const auto& [key, value] : parts) {
        // Puts the separator before every part but the first, as in "processor_count=8;
        // active_processor_count=6", so none is left at the end.
        if (!text.empty())
            text += "; ";
        text.append(key).append("=").append(value);
    }
    return text;
}

}  // namespace CleanerCore
