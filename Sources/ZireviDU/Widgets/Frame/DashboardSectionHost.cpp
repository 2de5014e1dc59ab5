/*
 * Shows one section as a stack of layers. A refresh turns the phases of the cleanup and insight
 * work into a layer, and the matching show method builds that layer on first use, brings its texts
 * up to date and makes it current. Layers stay in the stack for reuse, except the empty-state
 * card, which is replaced when its state changes. Starting a scan leaves here as a signal, while
 * cancelling goes straight to the workflow.
 */
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Design/BusyView.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"
#include "ZireviDU/Widgets/Frame/DashboardIdleStateScreen.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

// A layer in a scrolling page of its own, under the page's notices: a long notice scrolls with
// the layer rather than squeezing it.
QScrollArea* pageWithNotices(QWidget* layer, QWidget* parent)
{
    auto* page = new QScrollArea(parent);
    // The page's name comes from the layer's, so the layer must be named before this call:
    // "busyView" gives "busyViewPage".
    page->setObjectName(layer->objectName() + QStringLiteral("Page"));
    RedozuScrollArea::makeClear(*page);
    auto* content = new QWidget(page);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new NoticeSlot(content));
    layer->setParent(content);
    // The stretch gives the layer all the height the notices leave.
    column->addWidget(layer, 1);
    RedozuScrollArea::setClearContent(*page, content);
    return page;
}

}  // namespace

DashboardSectionHost::DashboardSectionHost(DashboardContext& context, MacDashboardSection section,
                                           DashboardPageFactory factory, QWidget* parent)
    : QStackedWidget(parent), context_(context), section_(section), factory_(std::move(factory))
{
    setObjectName(QStringLiteral("section-") + qText(id(section)));
}

void DashboardSectionHost::refresh(const FramePalette&)
{
    const DashboardWorkflow& workflow = context_.workflow;
    const AppLanguage language = context_.state.language();
    // Stored before the idle screen is touched, because the callback that follows its content
    // reads this value.
    layer_ = dashboardSectionLayer(section_, workflow.cleanupPhase(), workflow.insightPhase());
    const DashboardAccess access{workflow.supportsDirectDistributionScans(), workflow.hasHomeAccessBookmark()};
    DashboardIdleStateScreen* idle = idleStateScreen();
    // Work has begun or finished, so an empty state left in the screen from before is taken out,
    // even when the screen is not the layer shown next.
    if (idle != nullptr && layer_ != DashboardSectionLayer::emptyState) {
        idle->showIdleState(std::nullopt, {});
    }
    switch (layer_) {
    case DashboardSectionLayer::screen:
        showScreen();
        return;
    case DashboardSectionLayer::emptyState: {
        const DashboardEmptyState state =
            isInsightSection(section_)
                ? insightIdleEmptyState(section_, workflow.isInsightBusy(), access, language)
                : awaitingScanIdleEmptyState("sparkles", workflow.isCleanupBusy(), access, language);
        // The state is handed over before the screen becomes current, so the screen does not
        // appear with an outdated one.
        if (idle != nullptr && idle->hasIdleContent()) {
            idle->showIdleState(state, [this](DashboardScanAction action) { emit scanRequested(action); });
            showScreen();
            return;
        }
        // With no idle content the bare card is shown instead, and the screen must drop a state it
        // was given while it still had some.
        if (idle != nullptr) {
            idle->showIdleState(std::nullopt, {});
        }
        showEmptyState(state);
        return;
    }
    case DashboardSectionLayer::cleanupScanProgress:
        showScanRunner(qText(dashboardLayerMessage(layer_, language)));
        return;
    // The remaining layers differ only in their message and share one busy view.
    default:
        showBusy(qText(dashboardLayerMessage(layer_, language)));
        return;
    }
}

void DashboardSectionHost::refreshScanProgress()
{
    // Progress that arrives while another layer is shown can be skipped: showScanRunner() reads
    // the latest value when the runner comes back.
    if (layer_ == DashboardSectionLayer::cleanupScanProgress && scanRunner_ != nullptr) {
        scanRunner_->setProgress(context_.workflow.cleanupScanProgress());
    }
}

DashboardIdleStateScreen* DashboardSectionHost::idleStateScreen()
{
    // Built before the first work only for a section whose screen has its own idle content.
    if (screen_ == nullptr && sectionScreenShowsIdleState(section_) && factory_) {
        screen_ = factory_(context_);
        addWidget(screen_);
    }
    // The cast gives null both for a screen not built yet and for one without idle content, so
    // callers have a single case to check.
    auto* idle = dynamic_cast<DashboardIdleStateScreen*>(screen_);
    // This runs on every refresh, but the callback is registered once per host.
    if (idle != nullptr && !idleFollowed_) {
        idleFollowed_ = true;
        idle->onIdleContentChanged([this] {
            // Only the empty state depends on idle content. The refresh calls showIdleState()
            // again, so a screen that reported a change from inside that call every time would
            // never come to an end.
            if (layer_ == DashboardSectionLayer::emptyState) {
                refresh(FramePalette::current());
            }
        });
    }
    return idle;
}

void DashboardSectionHost::showScreen()
{
    // The screen may already have been built by idleStateScreen(); both share the one instance. A
    // section without a factory gets the placeholder.
    if (screen_ == nullptr) {
        screen_ = factory_ ? factory_(context_) : new PlaceholderPage(context_, section_);
        addWidget(screen_);
    }
    setCurrentWidget(screen_);
}

void DashboardSectionHost::showEmptyState(const DashboardEmptyState& state)
{
    // The card is made for its texts: a new situation or language gets a new card.
    if (emptyStateCard_ == nullptr || emptyState_ != state) {
        EmptyStateConfig config{qText(state.title), qText(state.message), state.systemImage, std::nullopt};
        // A state without a button title gives a card without a button. The action is copied into
        // the callback because the state is a local of refresh(), gone by the time of a click.
        if (state.primaryTitle) {
            config.primary = EmptyStatePrimaryAction{
                qText(*state.primaryTitle), [this, action = state.primaryAction] { emit scanRequested(action); }};
        }
        auto* card = new EmptyStateCard(std::move(config));
        card->setObjectName(QStringLiteral("emptyStateCard"));
        QWidget* page = pageWithNotices(card, this);
        addWidget(page);
        setCurrentWidget(page);
        // Removed after the new card is current: the stack never shows an unrelated layer between.
        delete emptyStatePage_;
        emptyStateCard_ = card;
        emptyStatePage_ = page;
        // Kept as the key for the next comparison: the same state again reuses the card, while a
        // title in another language differs and builds a new one.
        emptyState_ = state;
    }
    // Needed for a reused card too, when the section comes back from another layer.
    setCurrentWidget(emptyStatePage_);
}

void DashboardSectionHost::showScanRunner(const QString& message)
{
    const CleanerCore::StorageScanProgress progress = context_.workflow.cleanupScanProgress();
    if (scanRunner_ == nullptr) {
        scanRunner_ = new ScanRunnerView(message, progress, [this] { cancelWork(); });
        scanRunner_->setObjectName(QStringLiteral("scanRunner"));
        scanRunnerPage_ = pageWithNotices(scanRunner_, this);
        addWidget(scanRunnerPage_);
    } else {
        // A later scan finds the runner of the earlier one, so both its message and its progress
        // are replaced.
        scanRunner_->setMessage(message);
        scanRunner_->setProgress(progress);
    }
    setCurrentWidget(scanRunnerPage_);
}

void DashboardSectionHost::showBusy(const QString& message)
{
    if (busy_ == nullptr) {
        busy_ = new BusyView(message, [this] { cancelWork(); });
        busy_->setObjectName(QStringLiteral("busyView"));
        busyPage_ = pageWithNotices(busy_, this);
        addWidget(busyPage_);
    } else {
        // The view may have last been shown for other work or in another language.
        busy_->setMessage(message);
    }
    setCurrentWidget(busyPage_);
}

QWidget* DashboardSectionHost::shownLayer() const
{
    // The stack holds the scrolling pages, so a page is translated back to the layer inside it;
    // the screen stands in the stack itself and is returned as it is.
    QWidget* shown = currentWidget();
    if (shown != nullptr && shown == emptyStatePage_) {
        return emptyStateCard_;
    }
    if (shown != nullptr && shown == scanRunnerPage_) {
        return scanRunner_;
    }
    if (shown != nullptr && shown == busyPage_) {
        return busy_;
    }
    return shown;
}

void DashboardSectionHost::cancelWork()
{
    // The workflow has one insight operation and one cleanup operation to cancel, not one per
    // section: cancelling from any insight section stops the insight work, and every other section
    // cancels the cleanup work.
    if (isInsightSection(section_)) {
        context_.workflow.cancelInsightOperation();
    } else {
        context_.workflow.cancelCleanupOperation();
    }
}

}  // namespace ZireviDU
