#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ZireviDU {
namespace {

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

}  // namespace

CleanupSectionPage::CleanupSectionPage(CleanupScreenServices services, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), services_(services)
{
    setObjectName(QStringLiteral("cleanupSection"));
    setChildrenCollapsible(false);
    setHandleWidth(12);
    if (services_.filePanels == nullptr) {
        ownedPanels_ = std::make_unique<FileDialogCleanupFilePanels>([this] { return window(); });
        services_.filePanels = ownedPanels_.get();
    }
    exports_ = std::make_unique<CleanupExportActions>(CleanupExportActions::Services{
        *services_.filePanels,
        [this](const QString& path) {
            if (services_.actions != nullptr) {
                services_.actions->revealInFinder(path);
            }
        },
        [this](const std::string& title, const std::string& message) {
            if (services_.actions != nullptr) {
                services_.actions->setFinderRevealAlert(FinderRevealAlert{CleanerCore::UUID::make(), title, message});
            } else if (services_.dialogs != nullptr) {
                services_.dialogs->showAlert(qText(title), qText(message), qText(CleanupScreenCopy(language()).text(CleanupText::ok)));
            }
        },
        [] { return language(); }});
    list_ = new CandidateListPanel(
        services_.viewModel,
        [this](const QString& path) {
            if (services_.actions != nullptr) {
                services_.actions->revealInFinder(path);
            }
        },
        this);
    list_->setMinimumWidth(500);
    detail_ = new CleanupDetailPanel(
        services_, *exports_,
        {[this] { requestCleanSelected(); }, [this](const std::string& id, bool selected) { setRestoreSelected(id, selected); },
         [this](const std::unordered_set<std::string>& ids) { restoreSelectedTrashMoves(ids); }},
        this);
    addWidget(list_);
    addWidget(detail_);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // The user's width for the detail column is kept across sessions.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        services_.state.preferences().setDouble(detailWidthKey, detail_->width());
    });
    // Opening the history gives the Restore Center's paths and buttons room, unless the user
    // already made the column wider.
    connect(detail_->historyCard(), &DetailDisclosureCard::expandedChanged, this, [this](bool expanded) {
        if (expanded && detail_->width() < restoreCenterDetailWidth) {
            applyDetailWidth(restoreCenterDetailWidth);
        }
    });
}

void CleanupSectionPage::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // At the first size, which arrives before the panes are shown: a list resized once it is
    // shown lays its rows out again later.
    if (!detailWidthApplied_ && QWidget::width() > 0) {
        detailWidthApplied_ = true;
        // Any width in pixels is clamped to what fits; a number no width can be is not used.
        const auto stored = Platform::acceptedNumber(services_.state.preferences(), detailWidthKey, [](double width) {
            return width >= std::numeric_limits<int>::min() && width <= std::numeric_limits<int>::max();
        });
        applyDetailWidth(stored ? static_cast<int>(*stored) : defaultDetailWidth);
    }
}

void CleanupSectionPage::applyDetailWidth(int detailWidth)
{
    const int total = std::max(QWidget::width() - handleWidth(), 0);
    const int detail = std::clamp(detailWidth, detail_->minimumWidth(), std::max(detail_->minimumWidth(), total - list_->minimumWidth()));
    setSizes({total - detail, detail});
}

CleanupSectionPage::~CleanupSectionPage() = default;

void CleanupSectionPage::requestCleanSelected()
{
    if (services_.state.selectedSection() != MacDashboardSection::cleanup) {
        services_.state.setSelectedSection(MacDashboardSection::cleanup);
        return;
    }
    if (services_.dialogs == nullptr) {
        return;
    }
    const CleanupScreenCopy copy(language());
    CleanerViewModel& viewModel = services_.viewModel;
    // Frozen now: what the dialog describes is what a confirmation cleans.
    const CleanerViewModel::SelectionSnapshot snapshot = viewModel.selectionSnapshot(viewModel.visibleCandidateIDs(copy.copy));
    const CleanerCore::CleanupSelectionPreview preview = viewModel.cleanupPreview(snapshot);
    const DestructiveConfirmation texts{
        qText(copy.text(CleanupText::moveConfirmTitle)),
        qText(copy.confirmMovePreviewMessage(preview, copy.bytes(preview.bytes), snapshot.hiddenSelectedCount)),
        qText(copy.text(CleanupText::moveSelected)), qText(copy.text(CleanupText::cancel))};
    services_.dialogs->confirmDestructive(texts, [this, snapshot] {
        const CleanupScreenCopy current(language());
        restoreSelectedIDs_.clear();
        detail_->setRestoreCenterSelectedIDs(restoreSelectedIDs_);
        services_.viewModel.cleanSelected(CleanerCore::CleaningMode::moveToTrash, snapshot,
                                          current.copy.cleanFailureMessage(),
                                          current.copy.cleanCancelledMessage());
    });
}

void CleanupSectionPage::restoreSelectedTrashMoves(const std::unordered_set<std::string>& ids)
{
    if (ids.empty()) {
        return;
    }
    const CleanupScreenCopy copy(language());
    services_.viewModel.undoLastTrashClean(ids, copy.copy.restoreFailureMessage(), copy.copy.restoreCancelledMessage());
}

void CleanupSectionPage::setRestoreSelected(const std::string& id, bool selected)
{
    if (selected) {
        restoreSelectedIDs_.insert(id);
    } else {
        restoreSelectedIDs_.erase(id);
    }
    detail_->setRestoreCenterSelectedIDs(restoreSelectedIDs_);
}

QWidget* makeCleanupSectionPage(DashboardContext& context)
{
    const VarOzezuroDashboardDependencies* dependencies = context.dependencies;
    if (dependencies == nullptr || dependencies->cleanerViewModel == nullptr) {
        return new PlaceholderPage(context, MacDashboardSection::cleanup);
    }
    return new CleanupSectionPage(CleanupScreenServices{context.state, context.workflow, *dependencies->cleanerViewModel,
                                                        dependencies->insightsViewModel, dependencies->customFolderStore,
                                                        context.actions, context.dialogs, nullptr,
                                                        RedozuEnvironment::shared().homeDirectory()});
}

}  // namespace ZireviDU
