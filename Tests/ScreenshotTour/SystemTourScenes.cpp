/*
 * Builds the system monitor scene and the CPU and memory analysis scenes on fixture data. Each
 * staging function calls startFixture(), which replaces the one fixture held in currentFixture(),
 * then builds a page on the fixture's models and lets showWholePage() put it into a window. The
 * fixture stays in a static because the page is still needed after staging returns.
 */
#include "SystemTourScenes.h"

#include "Support/SystemScreenFixture.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Screens/System/ResourceReliefPanel.h"
#include "ZireviDU/Widgets/Screens/System/SystemAnalysisPage.h"
#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"


#include <algorithm>
#include <memory>

namespace RedozuTour {
namespace {

using ZireviDU::ResourceReliefDisplayMetric;

// The fixture of the scene on screen; kept until the next system scene is staged.
std::unique_ptr<TestSupport::SystemScreenFixture>& currentFixture()
{
    static std::unique_ptr<TestSupport::SystemScreenFixture> fixture;
    return fixture;
}

TestSupport::SystemScreenFixture& startFixture(bool withSelection)
{
    auto& fixture = currentFixture();
    // Ends the previous fixture before the next is constructed, so two never exist at once.
    fixture.reset();
    fixture = std::make_unique<TestSupport::SystemScreenFixture>();
    fixture->start();
    if (withSelection) {
        // Selects two candidates by display name and leaves the others as they are, so the picture
        // can show both kinds of row.
        for (const auto& candidate : fixture->relief->candidates()) {
            if (candidate.displayName == "Builder" || candidate.displayName == "Shotwell") {
                fixture->relief->setSelected(candidate, true);
            }
        }
    }
    return *fixture;
}

// The same metric goes to the relief panel and to the page around it, which keeps the two in step.
QWidget* stageAnalysis(TourStage& stage, ResourceReliefDisplayMetric metric)
{
    auto& fixture = startFixture(true);
    auto* relief = new ZireviDU::ResourceReliefPanel({*fixture.relief, fixture.insights.get()}, metric);
    return showWholePage(stage, new ZireviDU::SystemAnalysisPage(*fixture.insights, metric, relief));
}

}  // namespace

std::vector<TourScene> systemScenes()
{
    return {
        {"system-fixture",
         [](TourStage& stage) {
             auto& fixture = startFixture(false);
             return showWholePage(stage, new ZireviDU::SystemMonitorPage(*fixture.insights));
         }},
        {"cpuAnalysis-fixture", [](TourStage& stage) { return stageAnalysis(stage, ResourceReliefDisplayMetric::cpu); }},
        {"memoryAnalysis-fixture",
         [](TourStage& stage) { return stageAnalysis(stage, ResourceReliefDisplayMetric::memory); }},
    };
}

}  // namespace RedozuTour
