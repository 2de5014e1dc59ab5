/*
 * Turns the access policy and its busy flag into the titles, symbol, enabled state and tooltip of
 * the toolbar's access and scan buttons.
 */
#include "ZireviDU/Core/Dashboard/DashboardToolbarState.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"

namespace ZireviDU {
namespace {

std::string accessSymbol(MacAccessPolicy policy)
{
    return policy.hasHomeAccessBookmark ? "folder.badge.gearshape" : "lock.open";
}

}  // namespace

DashboardToolbarState dashboardToolbarState(MacAccessPolicy policy, AppLanguage language)
{
    const bool canStart = !policy.isBusy && (policy.supportsDirectDistributionScans || policy.hasHomeAccessBookmark);
    // Decided apart from canStart: in the direct variant a busy policy disables the button, but
    // its title stays "Start New Scan".
    const bool startTitle =
        policy.supportsDirectDistributionScans || (policy.hasHomeAccessBookmark && !policy.isBusy);
    DashboardToolbarState state;
    state.showsAccessButton = !policy.supportsDirectDistributionScans;
    state.accessTitle = RedozuCopy(language).dashboardAccessButtonTitle(policy);
    state.accessSystemImage = accessSymbol(policy);
    state.scanTitle = frameText(language, startTitle ? FrameCopy::startNewScan : FrameCopy::grantAccessToScan);
    state.scanEnabled = canStart;
    // Not busy and still unable to start means the home grant is missing, so the tooltip asks for
    // it. While busy the tooltip stays empty.
    if (!canStart && !policy.isBusy) {
        state.scanHelp = frameText(language, FrameCopy::grantBeforeScanHelp);
    }
    return state;
}

}  // namespace ZireviDU
