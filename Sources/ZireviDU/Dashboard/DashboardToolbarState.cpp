/*
 * Turns the access policy and language into the toolbar's texts, symbol and scan button state.
 * Direct distribution is tested first throughout, so it outranks a home bookmark, and without
 * either the toolbar asks for access.
 */
#include "ZireviDU/Dashboard/DashboardToolbarState.h"

#include "ZireviDU/Dashboard/DashboardFrameCopy.h"

namespace ZireviDU {
namespace {

std::string accessButtonTitle(MacAccessPolicy policy, AppLanguage language)
{
    if (policy.supportsDirectDistributionScans) {
        return frameText(language, {"Open Full Disk Access", "전체 디스크 접근 열기"});
    }
    if (policy.hasHomeAccessBookmark) {
        return frameText(language, {"Change Access", "접근 권한 변경"});
    }
    return frameText(language, {"Grant Access", "권한 허용"});
}

std::string accessSymbol(MacAccessPolicy policy)
{
    if (policy.supportsDirectDistributionScans) {
        return "externaldrive.badge.gearshape";
    }
    return policy.hasHomeAccessBookmark ? "folder.badge.gearshape" : "lock.open";
}

}  // namespace

DashboardToolbarState dashboardToolbarState(MacAccessPolicy policy, AppLanguage language)
{
    const bool canStart = !policy.isBusy && (policy.supportsDirectDistributionScans || policy.hasHomeAccessBookmark);
    // Title and enabled state are worked out apart: a busy direct-distribution policy still reads
    // as starting a scan, yet its button is disabled.
    const bool startTitle =
        policy.supportsDirectDistributionScans || (policy.hasHomeAccessBookmark && !policy.isBusy);
    DashboardToolbarState state;
    state.accessTitle = accessButtonTitle(policy, language);
    state.accessSystemImage = accessSymbol(policy);
    state.scanTitle = frameText(language, startTitle ? FrameCopy::startNewScan : FrameCopy::grantAccessToScan);
    state.scanEnabled = canStart;
    // Only missing access earns the help text; when disabled because it is busy, scanHelp keeps
    // its default.
    if (!canStart && !policy.isBusy) {
        state.scanHelp = frameText(language, FrameCopy::grantBeforeScanHelp);
    }
    return state;
}

}  // namespace ZireviDU
