#include "ZireviDU/Frame/DashboardCleanActions.h"

#include "CleanerCore/Cleaning/CleaningMode.h"
#include "ZireviDU/Appearance/DashboardStyle.h"
#include "ZireviDU/Copy/RedozuCopy.h"
#include "ZireviDU/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Frame/FrameLabels.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QPointer>

#include <charconv>

namespace ZireviDU {

struct DashboardCleanActions::Pending {
    std::optional<CleanerViewModel::SelectionSnapshot> selection;
    std::optional<CleanerCore::CleanupSelectionPreview> preview;
};

namespace {

CleanerViewModel* cleanupViewModel(const DashboardContext& context)
{
    return context.dependencies ? context.dependencies->cleanerViewModel : nullptr;
}

std::string number(std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

}  // namespace

DashboardCleanActions::DashboardCleanActions(DashboardContext& context, QObject* parent)
    : QObject(parent), context_(context), pending_(std::make_unique<Pending>())
{
}

DashboardCleanActions::~DashboardCleanActions() = default;

bool DashboardCleanActions::hasPendingClean() const
{
    return pending_->selection.has_value();
}

void DashboardCleanActions::requestCleanSelected()
{
    CleanerViewModel* viewModel = cleanupViewModel(context_);
    if (context_.state.selectedSection() != MacDashboardSection::cleanup) {
        context_.state.setSelectedSection(MacDashboardSection::cleanup);
        discardPendingClean();
        return;
    }
    if (viewModel == nullptr) {
        return;
    }
    const AppLanguage language = context_.state.language();
    const RedozuCopy copy(language);
    const auto visible = viewModel->visibleCandidateIDs(copy);
    pending_->selection = viewModel->selectionSnapshot(visible);
    pending_->preview = viewModel->cleanupPreview(pending_->selection);
    if (context_.dialogs == nullptr) {
        return;
    }
    const CleanerCore::CleanupSelectionPreview& preview = *pending_->preview;
    std::string message =
        copy.confirmMoveMessage(preview.count, DashboardStyle::byteText(static_cast<std::uint64_t>(preview.bytes), language));
    if (pending_->selection->hiddenSelectedCount > 0) {
        message += "\n\n" + copy.selectedSummary(pending_->selection->count,
                                                 DashboardStyle::byteText(static_cast<std::uint64_t>(
                                                                              pending_->selection->bytes),
                                                                          language),
                                                 pending_->selection->hiddenSelectedCount);
    }
    QPointer<DashboardCleanActions> self(this);
    context_.dialogs->confirmDestructive(
        {qText(frameText(language, FrameCopy::moveDialogTitle)), qText(message),
         qText(frameText(language, FrameCopy::moveDialogConfirm)), qText(frameText(language, FrameCopy::cancel))},
        [self] {
            if (self) {
                self->cleanSelected();
            }
        },
        [self] {
            if (self) {
                self->discardPendingClean();
            }
        });
}

void DashboardCleanActions::cleanSelected()
{
    CleanerViewModel* viewModel = cleanupViewModel(context_);
    if (pending_->selection && viewModel != nullptr) {
        setRestoreCenterSelectedIDs({});
        const AppLanguage language = context_.state.language();
        viewModel->cleanSelected(CleanerCore::CleaningMode::moveToTrash, pending_->selection,
                                 frameText(language, FrameCopy::cleanFailure),
                                 frameText(language, FrameCopy::cleanCancellation));
        pending_->selection.reset();
    }
    pending_->preview.reset();
}

void DashboardCleanActions::discardPendingClean()
{
    pending_->selection.reset();
    pending_->preview.reset();
}

void DashboardCleanActions::restoreSelectedTrashMoves(const std::unordered_set<std::string>& candidateIDs)
{
    CleanerViewModel* viewModel = cleanupViewModel(context_);
    if (candidateIDs.empty() || viewModel == nullptr) {
        return;
    }
    const AppLanguage language = context_.state.language();
    viewModel->undoLastTrashClean(candidateIDs, frameText(language, FrameCopy::restoreFailure),
                                  frameText(language, FrameCopy::restoreCancellation));
}

void DashboardCleanActions::setRestoreCenterSelectedIDs(std::unordered_set<std::string> ids)
{
    if (ids != restoreCenterSelectedIDs_) {
        restoreCenterSelectedIDs_ = std::move(ids);
        emit restoreCenterSelectedIDsChanged();
    }
}

void DashboardCleanActions::confirmSelectedResourceRelief()
{
    MacResourceReliefViewModel* relief =
        context_.dependencies ? context_.dependencies->resourceReliefViewModel : nullptr;
    if (relief == nullptr || context_.dialogs == nullptr) {
        return;
    }
    const AppLanguage language = context_.state.language();
    const std::string count = number(static_cast<std::int64_t>(relief->selectedCount()));
    const std::string button = frameText(language, {"Send Quit Request (", "정상 종료 요청 보내기 ("}) + count + ")";
    const std::string message =
        language == AppLanguage::korean
            ? "Redozu는 강제 종료하지 않습니다. 선택한 " + count + "개 앱에 저장 확인이 가능한 정상 종료 요청만 보냅니다."
            : localizedEnglishCopy(language, "Redozu does not force quit. It sends normal quit requests to " + count +
                                                 " selected app(s), so apps may ask to save work.");
    QPointer<DashboardCleanActions> self(this);
    context_.dialogs->confirmDestructive({qText(frameText(language, FrameCopy::reliefDialogTitle)), qText(message),
                                          qText(button), qText(frameText(language, FrameCopy::cancel))},
                                         [self] {
                                             if (self) {
                                                 self->requestSelectedResourceRelief();
                                             }
                                         });
}

void DashboardCleanActions::requestSelectedResourceRelief()
{
    MacResourceReliefViewModel* relief =
        context_.dependencies ? context_.dependencies->resourceReliefViewModel : nullptr;
    if (relief == nullptr) {
        return;
    }
    QPointer<DashboardCleanActions> self(this);
    relief->requestQuitForSelection([self](const auto&) {
        // The system figures follow the quit requests.
        if (self) {
            self->context_.workflow.refreshSystemSnapshot();
        }
    });
}

}  // namespace ZireviDU
