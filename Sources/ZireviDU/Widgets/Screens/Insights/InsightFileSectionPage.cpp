#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"

#include "CleanerCore/Foundation/UUID.h"
#include "ZireviDU/Widgets/Design/ListThenPanelScroll.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightActionPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

InsightFileSectionPage::InsightFileSectionPage(InsightScreenServices services, MacInsightFileSection section,
                                               CleanupFilePanels* filePanels, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("insightFileSection"));
    if (filePanels == nullptr) {
        ownedPanels_ = std::make_unique<FileDialogCleanupFilePanels>([this] { return window(); });
        filePanels = ownedPanels_.get();
    }
    DashboardActions* actions = services.actions;
    DashboardDialogsPresenter* dialogs = services.dialogs;
    exports_ = std::make_unique<CleanupExportActions>(CleanupExportActions::Services{
        *filePanels, [actions](const QString& path) {
            if (actions != nullptr) {
                actions->revealExportedFile(path);
            }
        },
        [actions, dialogs](const std::string& title, const std::string& message) {
            if (actions != nullptr) {
                actions->setFinderRevealAlert(FinderRevealAlert{CleanerCore::UUID::make(), title, message});
            } else if (dialogs != nullptr) {
                dialogs->showAlert(qText(title), qText(message),
                                   qText(InsightScreenCopy(RedozuEnvironment::shared().language()).text({"OK", "확인"})));
            }
        },
        [] { return RedozuEnvironment::shared().language(); }});
    services.exports = exports_.get();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, content);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(columns.gap);
    list_ = new InsightFileListPanel(services.viewModel, section, [services](const std::string& path) { services.reveal(path); },
                                     content);
    list_->setMinimumWidth(columns.list.least);
    actions_ = new InsightActionPanel(services, section, content);
    actions_->setFixedWidth(columns.panel.least);
    row_->addWidget(list_, 1);
    row_->addWidget(actions_, 0);
    scroll_ = new ListThenPanelScroll(content, this);
    content->installEventFilter(this);
    outer->addWidget(scroll_);
    // Other rows, texts or a text size may show more rows or fewer beside the panel: the next
    // fit, which their new texts' sizes bring, decides again.
    const auto rowsChanged = [this] {
        stackedForRowsUpTo_.reset();
        heightAroundRowsBeside_.reset();
    };
    connect(list_->model(), &QAbstractItemModel::modelReset, this, rowsChanged);
    RedozuEnvironment::follow(this, rowsChanged);
}

void InsightFileSectionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pendingColumnFit_.schedule();
}

bool InsightFileSectionPage::eventFilter(QObject* watched, QEvent* event)
{
    // The list and the panel ask for another size inside the scrolling page.
    if (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest) {
        pendingColumnFit_.schedule();
    }
    return QWidget::eventFilter(watched, event);
}

bool InsightFileSectionPage::event(QEvent* event)
{
    // New cards or texts in the panel (it asks for another size) may need another width, and so do
    // a new text size and language, whose fonts and texts make the panel and the list ask. A
    // hidden page hears no such request from its children: it fits its columns again once shown,
    // as if it were built with the text it meets.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        pendingColumnFit_.schedule();
    }
    return QWidget::event(event);
}

void InsightFileSectionPage::fitColumns()
{
    if (width() <= 0) {
        return;
    }
    const int needs = actions_->minimumSizeHint().width();
    const bool stacked = columns.stacksPanel(width(), needs, RedozuEnvironment::shared().textScaleFactor()) ||
                         showsTooFewRowsBeside(needs);
    if (stacked != isPanelUnderList()) {
        row_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    scroll_->setStacked(stacked, *list_, *actions_);
    // The notices at the top of what the page scrolls: above the list while the panel stands
    // under it, else at the top of the panel's own scroll.
    if (stacked) {
        scroll_->holdNotices(actions_->notices());
    } else {
        actions_->holdNotices(actions_->notices());
    }
    // Under the list the panel spans the page as the list does; beside it, it is never wider
    // than its cards ask.
    actions_->setSizePolicy(stacked ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Preferred);
    if (stacked) {
        list_->setMinimumWidth(0);
        actions_->setMinimumWidth(0);
        actions_->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const int panel = columns.panelWidth(width(), needs);
    list_->setMinimumWidth(std::min(columns.list.least, width() - columns.gap - panel));
    if (actions_->width() != panel || actions_->minimumWidth() != panel || actions_->maximumWidth() != panel) {
        actions_->setFixedWidth(panel);
    }
}

bool InsightFileSectionPage::showsTooFewRowsBeside(int panelNeeds)
{
    const QSize page(width(), scroll_->viewport()->height());
    if (stackedForRowsUpTo_ && page.width() <= stackedForRowsUpTo_->width() &&
        page.height() <= stackedForRowsUpTo_->height()) {
        return true;
    }
    stackedForRowsUpTo_.reset();
    const int wanted = std::min(list_->model()->rowCount(), rowsToCompare);
    if (wanted == 0 || list_->isShowingEmptyState()) {
        return false;
    }
    // Beside the panel the list is as tall as the page's visible part. Under the panel its card
    // is wider and its header lower: the height it took beside the panel last counts.
    if (!isPanelUnderList()) {
        heightAroundRowsBeside_ = list_->heightAroundRows();
    }
    const int viewHeight = page.height() - heightAroundRowsBeside_.value_or(list_->heightAroundRows());
    if (list_->wholeRowsAt(columns.listWidth(page.width(), panelNeeds), viewHeight, wanted) >= wanted) {
        return false;
    }
    stackedForRowsUpTo_ = page;
    return true;
}

bool InsightFileSectionPage::isPanelUnderList() const
{
    return row_->direction() == QBoxLayout::TopToBottom;
}

InsightFileSectionPage::~InsightFileSectionPage() = default;

std::optional<InsightScreenServices> insightScreenServices(DashboardContext& context)
{
    if (context.dependencies == nullptr || context.dependencies->insightsViewModel == nullptr) {
        return std::nullopt;
    }
    return InsightScreenServices{context.state, context.workflow, *context.dependencies->insightsViewModel,
                                 context.actions, context.dialogs, nullptr};
}

namespace {

QWidget* makeSectionPage(DashboardContext& context, MacInsightFileSection section, MacDashboardSection dashboardSection)
{
    const auto services = insightScreenServices(context);
    if (!services) {
        return new PlaceholderPage(context, dashboardSection);
    }
    return new InsightFileSectionPage(*services, section);
}

}  // namespace

QWidget* makeLargeFilesPage(DashboardContext& context)
{
    return makeSectionPage(context, MacInsightFileSection::largeFiles, MacDashboardSection::largeFiles);
}

QWidget* makeDownloadsPage(DashboardContext& context)
{
    return makeSectionPage(context, MacInsightFileSection::downloads, MacDashboardSection::downloads);
}

QWidget* makeDuplicatesPage(DashboardContext& context)
{
    return makeSectionPage(context, MacInsightFileSection::duplicates, MacDashboardSection::duplicates);
}

QWidget* makeSecurityReviewPage(DashboardContext& context)
{
    return makeSectionPage(context, MacInsightFileSection::security, MacDashboardSection::security);
}

}  // namespace ZireviDU
