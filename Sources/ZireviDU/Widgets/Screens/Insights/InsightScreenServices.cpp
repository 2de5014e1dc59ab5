/*
 * Routes the insight screens' requests to the dashboard's actions where there are any, and answers
 * from the workflow and the view model whether a scan may start.
 */
#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"

#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

namespace ZireviDU {

void InsightScreenServices::reveal(const std::string& path) const
{
    if (actions != nullptr) {
        actions->revealInFinder(path);
    }
}

void InsightScreenServices::scanInsights() const
{
    // Checked here as well as on the button, so a call that comes while the view model is busy
    // asks for no second scan.
    if (isScanAgainDisabled()) {
        return;
    }
    if (actions != nullptr) {
        actions->scanInsights();
    } else {
        workflow.scanInsights();
    }
}

bool InsightScreenServices::needsAccessHelp() const
{
    return !workflow.hasHomeAccessBookmark() && !workflow.supportsDirectDistributionScans();
}

bool InsightScreenServices::isScanAgainDisabled() const
{
    return viewModel.isBusy() || needsAccessHelp();
}

}  // namespace ZireviDU
