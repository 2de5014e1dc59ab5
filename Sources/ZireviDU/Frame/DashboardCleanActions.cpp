/*
 * Puts a confirmation dialog in front of two actions: moving selected insight files to the Trash
 * and asking selected applications to quit. Each confirm method gathers the figures for its
 * message, opens the dialog and leaves the work to a callback, which calls the matching clean or
 * request method. The insight path remembers its section in pendingInsightSection_ between the two
 * steps; the quit path keeps no state of its own.
 */
#include "ZireviDU/Frame/DashboardCleanActions.h"

#include "ZireviDU/Appearance/DashboardStyle.h"
#include "ZireviDU/Copy/RedozuCopy.h"
#include "ZireviDU/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Frame/FrameLabels.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QPointer>

#include <charconv>

namespace ZireviDU {

namespace {

std::string number(std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its sign, so 24 always suffice. to_chars
    // writes no terminator, hence the string is built from the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

}  // namespace

DashboardCleanActions::DashboardCleanActions(DashboardContext& context, QObject* parent)
    : QObject(parent), context_(context)
{
}

void DashboardCleanActions::confirmInsightClean(MacInsightFileSection section)
{
    MacInsightsViewModel* insights = context_.dependencies ? context_.dependencies->insightsViewModel : nullptr;
    // Without the view model or the dialog presenter nothing opens, and a section already pending
    // stays as it was.
    if (insights == nullptr || context_.dialogs == nullptr) {
        return;
    }
    // Set before the dialog opens, since the confirm callback passes no section and
    // cleanSelectedInsight reads it from here.
    pendingInsightSection_ = section;
    const AppLanguage language = context_.state.language();
    const bool duplicates = section == MacInsightFileSection::duplicates;
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    for (const auto& file : insights->selectedFiles(section)) {
        ++count;
        // The sum saturates, so huge sizes hold at the limit instead of wrapping to a negative
        // total, which the unsigned cast below would turn into a nonsense figure.
        bytes = DashboardStyle::saturatingByteSum(bytes, file.sizeBytes);
    }
    const std::string title = frameText(language, duplicates ? CopyText{"Move selected duplicate extras to Trash?",
                                                                        "선택한 추가 사본을 휴지통으로 이동할까요?"}
                                                             : CopyText{"Move selected items to Trash?",
                                                                        "선택 항목을 휴지통으로 이동할까요?"});
    const std::string button = frameText(language, duplicates ? CopyText{"Move selected extras to Trash",
                                                                         "선택한 추가 사본 휴지통으로 이동"}
                                                              : CopyText{"Move Selected to Trash", "선택 항목을 휴지통으로 이동"});
    const std::string message = RedozuCopy(language).confirmMoveMessage(
        count, DashboardStyle::byteText(static_cast<std::uint64_t>(bytes), language));
    // The dialog's callbacks can outlive this object; the QPointer becomes null when it is
    // destroyed, and they then do nothing.
    QPointer<DashboardCleanActions> self(this);
    context_.dialogs->confirmDestructive(
        {qText(title), qText(message), qText(button), qText(frameText(language, FrameCopy::cancel))},
        [self] {
            if (self) {
                self->cleanSelectedInsight();
            }
        },
        [self] {
            if (self) {
                // Forgetting the section on Cancel means a later call to cleanSelectedInsight
                // finds nothing to clean.
                self->pendingInsightSection_.reset();
            }
        });
}

void DashboardCleanActions::cleanSelectedInsight()
{
    MacInsightsViewModel* insights = context_.dependencies ? context_.dependencies->insightsViewModel : nullptr;
    // A pending section is the precondition: called without a preceding confirmInsightClean, this
    // returns without touching a file.
    if (!pendingInsightSection_ || insights == nullptr) {
        return;
    }
    const AppLanguage language = context_.state.language();
    insights->cleanSelected(*pendingInsightSection_, frameText(language, FrameCopy::cleanFailure),
                            frameText(language, FrameCopy::cleanCancellation));
    // Cleared once the clean has been handed over, so a second call does nothing until another
    // confirmation sets a section.
    pendingInsightSection_.reset();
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
    // The localized part ends with an open bracket and the count closes it, so three selected
    // applications give "Send Quit Request (3)" in English.
    const std::string button = frameText(language, {"Send Quit Request (", "정상 종료 요청 보내기 ("}) + count + ")";
    // The Korean sentence is written out here because the count sits in its middle; other
    // languages pass the finished English sentence, count included, through localizedEnglishCopy.
    const std::string message =
        language == AppLanguage::korean
            ? "Redozu는 강제 종료하지 않습니다. 선택한 " + count + "개 앱에 저장 확인이 가능한 정상 종료 요청만 보냅니다."
            : localizedEnglishCopy(language, "Redozu does not force quit. It sends normal quit requests to " + count +
                                                 " selected app(s), so apps may ask to save work.");
    QPointer<DashboardCleanActions> self(this);
    // No cancel callback is passed: this path stores nothing that would have to be forgotten.
    context_.dialogs->confirmDestructive({qText(frameText(language, FrameCopy::reliefDialogTitle)), qText(message),
                                          qText(button), qText(frameText(language, FrameCopy::cancel))},
                                         [self] {
                                             if (self) {
                                                 self->requestSelectedResourceRelief();
                                             }
                                         });
}

// Asks the view model to send quit requests for its current selection, and refreshes the system
// snapshot from the completion callback rather than straight after the call. The callback guards
// against this object having been destroyed in the meantime.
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
