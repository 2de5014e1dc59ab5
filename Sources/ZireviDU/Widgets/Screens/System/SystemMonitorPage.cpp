#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/Widgets/Screens/System/SystemMetricCards.h"
#include "ZireviDU/Widgets/Screens/System/SystemMetricHistoryNotice.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

SystemMonitorPage::SystemMonitorPage(MacInsightsViewModel& insights, QWidget* parent)
    : SystemSectionFrame(parent), insights_(insights)
{
    setObjectName(QStringLiteral("systemSection"));
    historyNotice_ = SystemMetricHistoryNotice::make();
    column()->addWidget(historyNotice_);
    auto* grid = new AdaptiveGrid(240, 14);
    grid->setRowsOfEqualHeight(true);
    grid->setFullRows(true);
    for (ResourceMetricCard*& card : cards_) {
        card = new ResourceMetricCard({});
        grid->addTile(card);
    }
    column()->addWidget(grid);

    guidance_ = new PanelCard(QString(), "memorychip", &RedozuDesign::Palette::accent);
    body_ = paragraph(15);
    note_ = paragraph(13);
    refresh_ = actionButton("arrow.clockwise");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(refresh_);
    buttonRow->addStretch(1);
    guidance_->bodyLayout()->setSpacing(10);
    guidance_->bodyLayout()->addWidget(body_);
    guidance_->bodyLayout()->addWidget(note_);
    guidance_->bodyLayout()->addLayout(buttonRow);
    column()->addWidget(guidance_);
    column()->addStretch(1);

    connect(refresh_, &QPushButton::clicked, &insights_, &MacInsightsViewModel::refreshSystemSnapshot);
    connect(&insights_, &MacInsightsViewModel::currentSystemSnapshotChanged, this, &SystemMonitorPage::refresh);
    connect(&insights_, &MacInsightsViewModel::systemMetricHistoryChanged, this, &SystemMonitorPage::refresh);
    RedozuEnvironment::follow(this, [this] { refresh(); });
}

void SystemMonitorPage::refresh()
{
    const AppLanguage language = RedozuEnvironment::shared().language();
    const auto contents =
        SystemMetricCards::systemMonitor(insights_.currentSystemSnapshot(), insights_.systemMetricHistory(), language);
    for (std::size_t index = 0; index < cards_.size(); ++index) {
        cards_[index]->setContent(contents[index]);
    }
    SystemMetricHistoryNotice::refresh(*historyNotice_, insights_, language);
    const auto text = [language](CopyText copy) { return QString::fromStdString(frameText(language, copy)); };
    guidance_->setTitle(text(SystemScreenCopy::guidanceTitle));
    body_->setText(text(SystemScreenCopy::guidanceBody));
    note_->setText(text(SystemScreenCopy::guidanceNote));
    setButtonText(refresh_, text(SystemScreenCopy::refreshMetrics));
}

QWidget* makeSystemMonitorPage(DashboardContext& context)
{
    const VarOzezuroDashboardDependencies* dependencies = context.dependencies;
    if (dependencies == nullptr || dependencies->insightsViewModel == nullptr) {
        return new PlaceholderPage(context, MacDashboardSection::system);
    }
    return new SystemMonitorPage(*dependencies->insightsViewModel);
}

}  // namespace ZireviDU
