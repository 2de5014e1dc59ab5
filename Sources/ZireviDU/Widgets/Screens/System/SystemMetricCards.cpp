/*
 * Turns a system snapshot and its metric history into card contents for three screens. barCard()
 * fills the common fields, seriesCard() adds a chart series and its spoken texts on top, and
 * trendCard() goes through seriesCard() with figures derived from the series itself. Nothing is
 * kept between calls, so callers rebuild the lists for each sample or language. The order of each
 * returned list matters, because the analysis page assigns entries to its cards by position.
 */
#include "ZireviDU/Widgets/Screens/System/SystemMetricCards.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisFigures.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisGrading.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"

namespace ZireviDU::SystemMetricCards {

namespace {

namespace Copy = SystemScreenCopy;
using Palette = RedozuDesign::Palette;

// A card whose chart is a bar only (no history is kept for its figure).
ResourceMetricCardContent barCard(AppLanguage language, CopyText title, std::string value, std::string subtitle,
                                  double progress, RedozuTint tint)
{
    // Fields are filled by position. The trailing ones stay empty here, and seriesCard() sets the
    // series and its two accessibility texts afterwards.
    return {qText(frameText(language, title)), qText(value), qText(subtitle), progress, tint, {}, {}, {}};
}

// A card drawn as a sparkline once its series holds two samples.
ResourceMetricCardContent seriesCard(AppLanguage language, CopyText title, std::string value, std::string subtitle,
                                     double progress, RedozuTint tint, const std::vector<double>& series)
{
    ResourceMetricCardContent content = barCard(language, title, std::move(value), std::move(subtitle), progress, tint);
    content.series = series;
    // Reads the title back from the content, so the spoken name is built from the translated title
    // the card shows.
    content.seriesAccessibilityLabel = seriesLabel(content.title, language);
    content.seriesAccessibilityValue = qText(RedozuCopy(language).metricTrendAccessibilityValue(series));
    return content;
}

// A figure and its unit stay together when a narrow card wraps the value after the slash.
std::string unbrokenByteText(std::uint64_t bytes, AppLanguage language)
{
    // Replaces each plain space with a no-break space, which takes two bytes in UTF-8, so "8 GB"
    // grows from four bytes to five. The four extra reserved bytes cover four such spaces; more
    // would only cause another allocation. Going byte by byte is sound because a space byte never
    // occurs inside a multi-byte UTF-8 character.
    std::string text = DashboardStyle::byteText(bytes, language);
    std::string joined;
    joined.reserve(text.size() + 4);
    for (const char c : text) {
        joined += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    }
    return joined;
}

std::string memoryValue(const CleanerCore::SystemResourceSnapshot& snapshot, AppLanguage language)
{
    // The spaces around the slash stay ordinary ones, which leaves them as the places where the
    // value may wrap.
    return unbrokenByteText(snapshot.usedMemoryBytes, language) + " / " +
           unbrokenByteText(snapshot.physicalMemoryBytes, language);
}

// The delta is computed once and may be empty. Name, subtitle, progress and tint all follow from
// it, so they describe the same trend, while the chart draws the full series.
ResourceMetricCardContent trendCard(AppLanguage language, const std::vector<double>& series)
{
    const std::optional<double> delta = SystemAnalysisGrading::systemTrendDelta(series);
    const SystemTrendDirection direction = SystemAnalysisFigures::trendDirection(delta);
    const RedozuCopy copy(language);
    return seriesCard(language, Copy::recentTrendTitle, copy.systemTrendName(direction),
                      copy.systemTrendSubtitle(delta), SystemAnalysisFigures::trendProgress(direction),
                      SystemAnalysisFigures::trendTint(direction), series);
}

}  // namespace

// Expects a title already in the given language, as seriesCard() passes it.
QString seriesLabel(const QString& shownTitle, AppLanguage language)
{
    return qText(RedozuCopy(language).metricTrendAccessibilityLabel(shownTitle.toStdString()));
}

std::vector<ResourceMetricCardContent> systemMonitor(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                     const SystemMetricHistory& history, AppLanguage language)
{
    const RedozuCopy copy(language);
    const auto cpu = SystemAnalysisFigures::cpuFigures(snapshot);
    // The first three cards pair a current value with the history series of the same metric.
    // Uptime has no series, and its bar is fixed at 0.25 whatever the uptime is.
    return {
        seriesCard(language, Copy::cpuLoadTitle, SystemAnalysisFigures::wholePercent(cpu.load),
                   copy.cpuSubtitle(snapshot.cpuLoadAverage, snapshot.activeProcessorCount), cpu.load,
                   &Palette::accent, history.cpuLoad),
        seriesCard(language, Copy::memoryTitle, memoryValue(snapshot, language),
                   copy.memoryPressure(snapshot.memoryPressure), SystemMetricHistory::memoryUsageFor(snapshot), &Palette::accent,
                   history.memoryUsage),
        seriesCard(language, Copy::thermalTitle, copy.localizedThermalState(snapshot.thermalState),
                   frameText(language, Copy::thermalSubtitle),
                   SystemMetricHistory::thermalPressureFor(snapshot.thermalState), SystemAnalysisFigures::thermalTint(snapshot.thermalState),
                   history.thermalPressure),
        barCard(language, Copy::uptimeTitle, DashboardStyle::uptimeString(snapshot.uptime, language),
                copy.processorSubtitle(snapshot.processorCount, snapshot.activeProcessorCount), 0.25, &Palette::safe),
    };
}

std::vector<ResourceMetricCardContent> cpuAnalysis(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                   const SystemMetricHistory& history, AppLanguage language)
{
    const RedozuCopy copy(language);
    const auto cpu = SystemAnalysisFigures::cpuFigures(snapshot);
    // The load average card shows the per-core load as its percentage and bar, and leaves the raw
    // average to the subtitle. With 8 of 10 processors active, the cores card reads "8 / 10". The
    // trend card reuses the CPU load series of the first card.
    return {
        seriesCard(language, Copy::cpuLoadTitle, SystemAnalysisFigures::wholePercent(cpu.load),
                   copy.cpuSubtitle(snapshot.cpuLoadAverage, snapshot.activeProcessorCount), cpu.load,
                   &Palette::heatmapMid, history.cpuLoad),
        barCard(language, Copy::loadAverageTitle, SystemAnalysisFigures::wholePercent(cpu.perCoreLoad),
                copy.cpuLoadAverageSubtitle(snapshot.cpuLoadAverage, snapshot.activeProcessorCount), cpu.perCoreLoad,
                &Palette::caution),
        barCard(language, Copy::activeCoresTitle,
                std::to_string(snapshot.activeProcessorCount) + " / " + std::to_string(snapshot.processorCount),
                copy.processorSubtitle(snapshot.processorCount, snapshot.activeProcessorCount), cpu.activeShare,
                &Palette::safe),
        trendCard(language, history.cpuLoad),
    };
}

std::vector<ResourceMetricCardContent> memoryAnalysis(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                      const SystemMetricHistory& history, AppLanguage language)
{
    const RedozuCopy copy(language);
    const auto memory = SystemAnalysisFigures::memoryFigures(snapshot);
    // The free-memory bar is the complement of the used fraction: 0.75 used draws it at 0.25. The
    // pressure card repeats the used fraction as its bar, so pressure itself shows only in its
    // texts and, through the level, in its tint.
    return {
        seriesCard(language, Copy::memoryTitle, memoryValue(snapshot, language),
                   copy.memoryPressure(snapshot.memoryPressure), memory.usedFraction, &Palette::safe,
                   history.memoryUsage),
        barCard(language, Copy::freeMemoryTitle, DashboardStyle::byteText(memory.freeBytes, language),
                frameText(language, Copy::freeMemorySubtitle), 1 - memory.usedFraction, &Palette::accent),
        barCard(language, Copy::memoryPressureTitle, copy.localizedPressure(snapshot.memoryPressure),
                copy.memoryPressure(snapshot.memoryPressure), memory.usedFraction,
                SystemAnalysisFigures::levelTint(memory.level)),
        trendCard(language, history.memoryUsage),
    };
}

}  // namespace ZireviDU::SystemMetricCards
