#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Frame/FrameBusyView.h"
#include "ZireviDU/Widgets/Frame/FrameEmptyStateCard.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

namespace ZireviDU {

DashboardSectionHost::DashboardSectionHost(DashboardContext& context, MacDashboardSection section,
                                           DashboardPageFactory factory, QWidget* parent)
    : QStackedWidget(parent)
    , context_(context)
    , section_(section)
    , factory_(std::move(factory))
    , emptyState_(new FrameEmptyStateCard(this))
    , busy_(new FrameBusyView(this))
{
    setObjectName(QStringLiteral("section-") + qText(id(section)));
    addWidget(emptyState_);
    addWidget(busy_);
    connect(emptyState_, &FrameEmptyStateCard::primaryTriggered, this, &DashboardSectionHost::scanRequested);
    connect(busy_, &FrameBusyView::cancelRequested, this, &DashboardSectionHost::cancelWork);
}

void DashboardSectionHost::refresh(const FramePalette& palette)
{
    const DashboardWorkflow& workflow = context_.workflow;
    const AppLanguage language = context_.state.language();
    layer_ = dashboardSectionLayer(section_, workflow.cleanupPhase(), workflow.insightPhase());
    const DashboardAccess access{workflow.supportsDirectDistributionScans(), workflow.hasHomeAccessBookmark()};
    switch (layer_) {
    case DashboardSectionLayer::screen:
        showScreen();
        return;
    case DashboardSectionLayer::emptyState:
        emptyState_->show(isInsightSection(section_)
                              ? insightIdleEmptyState(section_, workflow.isInsightBusy(), access, language)
                              : awaitingScanIdleEmptyState("sparkles", workflow.isCleanupBusy(), access, language),
                          palette);
        setCurrentWidget(emptyState_);
        return;
    default: {
        const double fraction =
            layer_ == DashboardSectionLayer::cleanupScanProgress ? workflow.cleanupScanFraction() : -1.0;
        busy_->show(qText(dashboardLayerMessage(layer_, language)), fraction,
                    qText(frameText(language, FrameCopy::cancel)), palette);
        setCurrentWidget(busy_);
        return;
    }
    }
}

void DashboardSectionHost::showScreen()
{
    if (screen_ == nullptr) {
        screen_ = factory_ ? factory_(context_) : new PlaceholderPage(context_, section_);
        addWidget(screen_);
    }
    setCurrentWidget(screen_);
}

void DashboardSectionHost::cancelWork()
{
    if (isInsightSection(section_)) {
        context_.workflow.cancelInsightOperation();
    } else {
        context_.workflow.cancelCleanupOperation();
    }
}

}  // namespace ZireviDU
