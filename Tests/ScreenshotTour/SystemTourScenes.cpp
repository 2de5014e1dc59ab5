#include "SystemTourScenes.h"

#include "Support/SystemScreenFixture.h"
#include "ZireviDU/Frame/DashboardWindow.h"
#include "ZireviDU/Screens/System/ResourceReliefPanel.h"
#include "ZireviDU/Screens/System/SystemAnalysisPage.h"
#include "ZireviDU/Screens/System/SystemMonitorPage.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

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

// A page of its own, the window's size, in front of the window.
QWidget* showPage(TourStage& stage, QWidget* page)
{
    static QPointer<QWidget> holder;
    delete holder.data();
    holder = new QWidget(&stage.window);
    holder->setWindowFlag(Qt::Window);
    holder->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(page);
    holder->resize(stage.window.size());
    holder->show();
    // Tall enough for the whole section, so one picture shows every panel.
    QApplication::processEvents();
    if (auto* scroll = qobject_cast<QScrollArea*>(page); scroll != nullptr && scroll->widget() != nullptr) {
        const int needed = scroll->widget()->minimumHeight() + 48;
        holder->resize(stage.window.width(), std::max(stage.window.height(), needed));
        QApplication::processEvents();
    }
    return holder.data();
}

TestSupport::SystemScreenFixture& startFixture(bool withSelection)
{
    auto& fixture = currentFixture();
    fixture.reset();
    fixture = std::make_unique<TestSupport::SystemScreenFixture>();
    fixture->start();
    if (withSelection) {
        for (const auto& candidate : fixture->relief->candidates()) {
            if (candidate.displayName == "Xcode" || candidate.displayName == "Photos") {
                fixture->relief->setSelected(candidate, true);
            }
        }
    }
    return *fixture;
}

QWidget* stageAnalysis(TourStage& stage, ResourceReliefDisplayMetric metric)
{
    auto& fixture = startFixture(true);
    auto* relief = new ZireviDU::ResourceReliefPanel({*fixture.relief, fixture.insights.get()}, metric);
    return showPage(stage, new ZireviDU::SystemAnalysisPage(*fixture.insights, metric, relief));
}

}  // namespace

std::vector<TourScene> systemScenes()
{
    return {
        {"system-fixture",
         [](TourStage& stage) {
             auto& fixture = startFixture(false);
             return showPage(stage, new ZireviDU::SystemMonitorPage(*fixture.insights));
         }},
        {"cpuAnalysis-fixture", [](TourStage& stage) { return stageAnalysis(stage, ResourceReliefDisplayMetric::cpu); }},
        {"memoryAnalysis-fixture",
         [](TourStage& stage) { return stageAnalysis(stage, ResourceReliefDisplayMetric::memory); }},
    };
}

}  // namespace RedozuTour
