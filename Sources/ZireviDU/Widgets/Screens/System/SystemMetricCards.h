#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"

#include <QString>

#include <vector>

// The four metric cards of the System, CPU Analysis and Memory Analysis sections, computed from
// the current sample and the short history on every rebuild.
namespace ZireviDU::SystemMetricCards {

std::vector<ResourceMetricCardContent> systemMonitor(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                     const SystemMetricHistory& history, AppLanguage language);
std::vector<ResourceMetricCardContent> cpuAnalysis(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                   const SystemMetricHistory& history, AppLanguage language);
std::vector<ResourceMetricCardContent> memoryAnalysis(const CleanerCore::SystemResourceSnapshot& snapshot,
                                                      const SystemMetricHistory& history, AppLanguage language);

// The spoken name of a card's chart: the shown title with " trend", translated once more as a
// whole ("CPU Load trend", "CPU 부하 추세").
QString seriesLabel(const QString& shownTitle, AppLanguage language);

}  // namespace ZireviDU::SystemMetricCards
