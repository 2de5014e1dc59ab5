#include "InsightTourScenes.h"

#include "Support/InsightScreenStage.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageMapPage.h"

#include <QLayout>
#include <QPointer>

namespace RedozuTour {
namespace {

using ZireviDU::MacInsightFileSection;

// The scanned stage and the empty one, made once for the whole tour.
TestSupport::InsightScreenStage& stageOf(bool withData)
{
    static TestSupport::InsightScreenStage* scanned = [] {
        auto* stage = new TestSupport::InsightScreenStage;
        stage->addLongNamedHome();
        stage->addLongestNamedHome();
        stage->holdsBackRecentFiles();
        stage->scanSampleHome();
        return stage;
    }();
    static TestSupport::InsightScreenStage* empty = [] {
        auto* stage = new TestSupport::InsightScreenStage;
        stage->makeViewModel();
        return stage;
    }();
    return withData ? *scanned : *empty;
}

// The page as a window of its own beside the dashboard (the application's window does not hold
// an insight view model in the tour), as large as the area the dashboard gives its pages at the
// tour's window size; the last one staged is replaced by the next.
QWidget* showPage(TourStage& stage, QWidget* page)
{
    static QPointer<QWidget> shown;
    delete shown.data();
    shown = page;
    page->setParent(&stage.window, Qt::Window);
    TestSupport::settleLayouts();
    const ZireviDU::DashboardSectionHost* host = stage.window.view()->content()->currentSection();
    page->resize(host != nullptr ? host->size() : stage.window.size());
    page->show();
    if (page->layout() != nullptr) {
        page->layout()->activate();
    }
    return page;
}

ZireviDU::InsightScreenServices servicesOf(TestSupport::InsightScreenStage& stage)
{
    return {stage.state, stage.workflow, *stage.viewModel, nullptr, nullptr, nullptr};
}

TourScene fileScene(const char* name, MacInsightFileSection section, bool withData)
{
    return {name, [section, withData](TourStage& stage) {
                return showPage(stage, new ZireviDU::InsightFileSectionPage(servicesOf(stageOf(withData)), section));
            }};
}

}  // namespace

std::vector<TourScene> insightScenes()
{
    std::vector<TourScene> scenes;
    for (const bool withData : {true, false}) {
        const std::string suffix = withData ? "" : "-empty";
        scenes.push_back({"insight-heatmap" + suffix, [withData](TourStage& stage) {
                              return showPage(stage, new ZireviDU::StorageMapPage(servicesOf(stageOf(withData))));
                          }});
        for (const auto& [name, section] :
             {std::pair{"insight-largeFiles", MacInsightFileSection::largeFiles},
              std::pair{"insight-downloads", MacInsightFileSection::downloads},
              std::pair{"insight-duplicates", MacInsightFileSection::duplicates},
              std::pair{"insight-security", MacInsightFileSection::security}}) {
            TourScene scene = fileScene(name, section, withData);
            scene.name += suffix;
            scenes.push_back(std::move(scene));
        }
    }
    return scenes;
}

}  // namespace RedozuTour
