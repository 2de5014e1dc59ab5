#pragma once

#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <optional>
#include <string>

namespace ZireviDU {

// The phases of the cleanup and the insight work as the frame sees them.
enum class DashboardCleanupPhase { idle, scanning, ready, cleaning, restoring, finished };
enum class DashboardInsightPhase { idle, scanning, ready, cleaning, finished };

// What fills a section's body: its screen, or a layer in front of it that follows the phase of
// the work behind it.
enum class DashboardSectionLayer {
    screen,
    emptyState,
    cleanupScanProgress,
    cleanupMoveBusy,
    cleanupRestoreBusy,
    insightScanBusy,
    insightMoveBusy,
};

// The sections whose screens follow the insight phase (the storage map and the four file lists).
bool isInsightSection(MacDashboardSection section);
// Whether the section's screen has something of its own to show before the first scan (the
// Cleanup section's history and Restore Center), beside the empty state.
bool sectionScreenShowsIdleState(MacDashboardSection section);

DashboardSectionLayer dashboardSectionLayer(MacDashboardSection section, DashboardCleanupPhase cleanupPhase,
                                            DashboardInsightPhase insightPhase);

// The busy layer's message; empty for the screen and the empty state.
std::string dashboardLayerMessage(DashboardSectionLayer layer, AppLanguage language);

// The access situation the empty states and the banner depend on.
struct DashboardAccess {
    bool supportsDirectDistributionScans = false;
    bool hasHomeAccessBookmark = false;

    bool canScanHome() const { return supportsDirectDistributionScans || hasHomeAccessBookmark; }
};

enum class DashboardScanAction { scanCleanup, scanInsights };

// A section's empty state before its first scan.
struct DashboardEmptyState {
    std::string title;
    std::string message;
    std::string systemImage;
    std::optional<std::string> primaryTitle;  // the button, when the scan can start from here
    DashboardScanAction primaryAction = DashboardScanAction::scanCleanup;

    friend bool operator==(const DashboardEmptyState&, const DashboardEmptyState&) = default;
};

DashboardEmptyState accessEmptyState(AppLanguage language);
DashboardEmptyState awaitingScanIdleEmptyState(const std::string& systemImage, bool cleanupBusy,
                                               DashboardAccess access, AppLanguage language);
DashboardEmptyState insightIdleEmptyState(MacDashboardSection selectedSection, bool insightBusy,
                                          DashboardAccess access, AppLanguage language);

// The banner above every section asks for the home-folder grant, so it shows only in the store
// variant until a grant exists. The direct variant reads what the user's account may read: its
// guidance belongs beside a scan that reported unreadable paths, not above every section.
inline bool showsAccessGuidanceBanner(DashboardAccess access)
{
    return !access.supportsDirectDistributionScans && !access.hasHomeAccessBookmark;
}

// The sections the dashboard keeps selected; any other selection falls back to `dashboard`.
MacDashboardSection gatedSection(MacDashboardSection section);

}  // namespace ZireviDU
