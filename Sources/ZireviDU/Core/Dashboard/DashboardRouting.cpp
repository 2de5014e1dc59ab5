/*
 * Decides what a section's body shows while cleanup or insight work moves through its phases, and
 * supplies the texts for it. dashboardSectionLayer picks the layer, dashboardLayerMessage words
 * the busy ones, and the idle functions fill in an empty state according to access. gatedSection
 * limits which section can stay selected. Nothing is stored here: each result depends only on the
 * arguments, so it has to be asked for again when a phase or the access changes.
 */
#include "ZireviDU/Core/Dashboard/DashboardRouting.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"

#include <algorithm>

namespace ZireviDU {

bool isInsightSection(MacDashboardSection section)
{
    using S = MacDashboardSection;
    // The same five sections as sidebarAdvanced, written out separately, so a change to one needs
    // the other checked.
    return section == S::heatmap || section == S::largeFiles || section == S::downloads || section == S::duplicates ||
           section == S::security;
}

bool sectionScreenShowsIdleState(MacDashboardSection section)
{
    return section == MacDashboardSection::cleanup;
}

namespace {

std::optional<DashboardSectionLayer> cleanupWorkLayer(DashboardCleanupPhase phase)
{
    // Idle, ready and finished have no work in progress and give no layer, which leaves the choice
    // to the caller.
    switch (phase) {
    case DashboardCleanupPhase::scanning: return DashboardSectionLayer::cleanupScanProgress;
    case DashboardCleanupPhase::cleaning: return DashboardSectionLayer::cleanupMoveBusy;
    case DashboardCleanupPhase::restoring: return DashboardSectionLayer::cleanupRestoreBusy;
    default: return std::nullopt;
    }
}

}  // namespace

DashboardSectionLayer dashboardSectionLayer(MacDashboardSection section, DashboardCleanupPhase cleanupPhase,
                                            DashboardInsightPhase insightPhase)
{
    if (section == MacDashboardSection::dashboard || section == MacDashboardSection::cleanup) {
        // Running work comes first and covers both sections alike. Once there is none, the idle
        // phase separates them: cleanup gets the empty state, while dashboard still shows its
        // screen.
        if (const auto layer = cleanupWorkLayer(cleanupPhase)) {
            return *layer;
        }
        const bool idleCleanup = section == MacDashboardSection::cleanup && cleanupPhase == DashboardCleanupPhase::idle;
        return idleCleanup ? DashboardSectionLayer::emptyState : DashboardSectionLayer::screen;
    }
    // Only the insight phase counts here, so a running cleanup scan does not cover these lists.
    if (isInsightSection(section)) {
        switch (insightPhase) {
        case DashboardInsightPhase::idle: return DashboardSectionLayer::emptyState;
        case DashboardInsightPhase::scanning: return DashboardSectionLayer::insightScanBusy;
        case DashboardInsightPhase::cleaning: return DashboardSectionLayer::insightMoveBusy;
        case DashboardInsightPhase::ready:
        case DashboardInsightPhase::finished: return DashboardSectionLayer::screen;
        }
    }
    return DashboardSectionLayer::screen;
}

std::string dashboardLayerMessage(DashboardSectionLayer layer, AppLanguage language)
{
    switch (layer) {
    case DashboardSectionLayer::cleanupScanProgress: return frameText(language, FrameCopy::cleanupScanMessage);
    case DashboardSectionLayer::cleanupMoveBusy:
    case DashboardSectionLayer::insightMoveBusy: return frameText(language, FrameCopy::moveMessage);
    case DashboardSectionLayer::cleanupRestoreBusy: return frameText(language, FrameCopy::restoreMessage);
    case DashboardSectionLayer::insightScanBusy: return frameText(language, FrameCopy::insightScanMessage);
    case DashboardSectionLayer::screen:
    case DashboardSectionLayer::emptyState: return {};
    }
    return {};
}

DashboardEmptyState accessEmptyState(AppLanguage language)
{
    // No primary title means no button; the action is then just the field's default value. The
    // values are matched to the struct's fields by position, so their order must follow the
    // declaration.
    return {frameText(language, FrameCopy::accessTitle), frameText(language, FrameCopy::accessMessage), "lock.fill",
            std::nullopt, DashboardScanAction::scanCleanup};
}

DashboardEmptyState awaitingScanIdleEmptyState(const std::string& systemImage, bool cleanupBusy,
                                               DashboardAccess access, AppLanguage language)
{
    // The scan button is offered only when the home folder can be scanned and no cleanup work is
    // running.
    if (cleanupBusy || !access.canScanHome()) {
        return accessEmptyState(language);
    }
    return {frameText(language, FrameCopy::readyToScanTitle), frameText(language, FrameCopy::readyToScanMessage),
            systemImage, frameText(language, FrameCopy::scanNow), DashboardScanAction::scanCleanup};
}

namespace {

std::string insightSymbol(MacDashboardSection section)
{
    // Separate from systemImage, which gives outlined symbols for several of these sections;
    // changing one does not change the other.
    switch (section) {
    case MacDashboardSection::heatmap: return "square.grid.3x3.fill";
    case MacDashboardSection::largeFiles: return "internaldrive.fill";
    case MacDashboardSection::downloads: return "arrow.down.circle.fill";
    case MacDashboardSection::duplicates: return "doc.on.doc.fill";
    case MacDashboardSection::security: return "checkmark.shield.fill";
    default: return "magnifyingglass.circle.fill";
    }
}

}  // namespace

DashboardEmptyState insightIdleEmptyState(MacDashboardSection selectedSection, bool insightBusy,
                                          DashboardAccess access, AppLanguage language)
{
    if (insightBusy || !access.canScanHome()) {
        return accessEmptyState(language);
    }
    // The text is the same for every insight section; only the symbol follows the selection. The
    // action starts the insight scan, not the cleanup scan.
    return {frameText(language, FrameCopy::insightTitle), frameText(language, FrameCopy::insightMessage),
            insightSymbol(selectedSection), frameText(language, FrameCopy::startInsightScan),
            DashboardScanAction::scanInsights};
}

MacDashboardSection gatedSection(MacDashboardSection section)
{
    // A generic lambda, because the three arrays differ in length and so in type.
    const auto contains = [section](const auto& list) {
        return std::find(list.begin(), list.end(), section) != list.end();
    };
    // A new section must join one of these arrays, or selecting it leads back to dashboard. Of the
    // current sections only iosGuide is in none.
    const bool allowed = contains(sidebarPrimary) || contains(sidebarAdvanced) || contains(sidebarFooter);
    return allowed ? section : MacDashboardSection::dashboard;
}

}  // namespace ZireviDU
