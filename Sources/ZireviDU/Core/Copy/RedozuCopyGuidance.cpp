/*
 * Builds the English and Korean wording for permission guidance, cleaning prompts and results, and
 * the iOS sandbox screens. Fixed sentences go through text; sentences with counts, names, paths or
 * sizes go through format, with the values wrapped by CopyValues helpers first. Wording that
 * depends on an enum sits in arrays indexed by the enum's numeric position, so array order has to
 * follow enum order. The wizard methods hand over to the diagnostic methods when a review step
 * carries an issue kind. Methods return a new string built from their arguments and need no call
 * order among themselves.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include <array>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// Indexed by the issue kind's position; {0} is the count.
constexpr std::array<CopyText, 6> diagnosticTitles{{
    {"Not readable with your account's permissions · {0}", "계정 권한으로 읽을 수 없음 · {0}개"},
    {"Folder permission needed · {0}", "폴더 권한 필요 · {0}개"},
    {"Security-scoped bookmark needs review · {0}", "저장된 폴더 권한 확인 필요 · {0}개"},
    {"User authorization needed · {0}", "사용자 허용 필요 · {0}개"},
    {"Read/enumeration access limited · {0}", "읽기/열거 권한 제한 · {0}개"},
    {"File attributes could not be verified · {0}", "속성 확인 실패 · {0}개"},
}};

// Indexed by the issue kind's position.
constexpr std::array<CopyText, 6> diagnosticActions{{
    {"Check the folder's owner and permissions; Redozu reads only what your account may read.",
     "폴더의 소유자와 권한을 확인하세요. Redozu는 계정이 읽을 수 있는 것만 읽습니다."},
    {"Confirm your account may read the expected locations.", "필요한 위치를 계정이 읽을 수 있는지 확인하세요."},
    {"Re-add the custom folder to refresh an expired or invalid bookmark.",
     "사용자 지정 폴더를 다시 추가해 만료되거나 손상된 북마크를 갱신하세요."},
    {"Check the folder's permissions, or in the Flatpak build grant the folder again in the folder chooser.",
     "폴더 권한을 확인하거나, Flatpak 버전에서는 폴더 선택 창에서 폴더를 다시 허용하세요."},
    {"Verify the folder can be opened and grant access to the parent folder if needed.",
     "해당 폴더를 열 수 있는지 확인하고 필요하면 상위 폴더 권한을 부여하세요."},
    {"Confirm the path still exists and that file attributes can be read safely.",
     "경로가 존재하고 파일 속성을 안전하게 읽을 수 있는지 확인하세요."},
}};

// Indexed by the role's position; the first is a review step without an issue kind.
constexpr std::array<CopyText, 4> wizardStepTitles{{
    {"Review skipped items", "건너뛴 항목 확인"},
    {"Refresh custom folders", "사용자 지정 폴더 다시 추가"},
    {"Check your account's read permissions", "계정의 읽기 권한 확인"},
    {"Rescan to verify", "다시 스캔해 확인"},
}};

// Indexed by the role's position; the first is a review step without an issue kind.
constexpr std::array<CopyText, 4> wizardStepBodies{{
    {"Check which paths were skipped.", "어떤 경로가 건너뛰어졌는지 확인하세요."},
    {"If custom folders were skipped because a bookmark expired or access failed, remove and add those folders again.",
     "사용자 지정 폴더가 만료된 북마크나 접근 실패로 건너뛰어졌다면 폴더를 제거한 뒤 다시 추가하세요."},
    {"Readable folders are scanned; unreadable ones are listed with their reason. Only a folder's owner or an "
     "administrator can change its permissions; there is no setting for Redozu to open.",
     "읽을 수 있는 폴더는 스캔하고, 읽지 못한 폴더는 이유와 함께 표시합니다. 폴더 권한은 소유자나 관리자만 바꿀 수 "
     "있으며, Redozu가 열 설정 화면은 없습니다."},
    {"After changing access, run Cleanup or Insights scan again and confirm skipped items decreased.",
     "권한 변경 후 정리 또는 인사이트 스캔을 다시 실행해 건너뛴 항목이 줄었는지 확인하세요."},
}};

// The lookups cast the enum straight to an index without a bounds check, so a kind added without a
// row must stop the build here. The check compares lengths only; a reordered enum would still
// compile and show the wrong title. diagnosticActions has the same six positions and has to be
// changed together with this table.
static_assert(diagnosticTitles.size() == CleanerCore::RawValues<StoragePermissionIssueKind>::names.size());
// Guards the role lookups in the same way. wizardStepBodies shares these four positions, so a new
// role needs a title and a body at the same index.
static_assert(wizardStepTitles.size() == CleanerCore::RawValues<StoragePermissionWizardStepRole>::names.size());

// Indexed by the safety level's position.
constexpr std::array<CopyText, 3> safetyNames{{
    {"Safe", "안전"},
    {"Caution", "주의"},
    {"Manual Review", "수동 확인"},
}};
// safetyName indexes this table by the raw enum value, so a new safety level needs its row here
// before the code builds.
static_assert(safetyNames.size() == CleanerCore::RawValues<CleanerCore::CleanupSafety>::names.size());

// The application a container cache belongs to, when the context names one.
std::optional<std::string> runningAppName(const CleanerCore::AppCacheContext& context)
{
    // A display name matched to a running app wins over a name derived from an identifier.
    if (context.matchedRunningDisplayName) {
        return context.matchedRunningDisplayName;
    }
    // Only an app container falls back to its possible bundle identifier. For a group container
    // that identifier is worded as a possible match elsewhere in this file, too weak a basis for
    // naming one app as running.
    if (context.containerKind == CleanerCore::AppCacheContainerKind::appContainer && context.possibleBundleIdentifier) {
        return CleanerCore::AppCacheContext::displayNameFallback(*context.possibleBundleIdentifier);
    }
    // The caller reads an empty result as "no name known" and uses a sentence without one.
    return std::nullopt;
}

}  // namespace

// Collects up to three parts in a fixed order: the container, the bundle if one is known, and the
// running state. For an app container X with possible bundle Y that is not running, the English
// reads "App container X · bundle Y · matching app is not running".
std::optional<std::string> RedozuCopy::appCacheContextSummary(
    const std::optional<CleanerCore::AppCacheContext>& context) const
{
    using CleanerCore::AppCacheContainerKind;
    using CleanerCore::AppCacheRunningState;
    // No context gives no summary at all, rather than an empty string, so the caller can tell the
    // two apart.
    if (!context) {
        return std::nullopt;
    }
    // The container kind changes the wording twice: in the first part, and again for a bundle that
    // is not matched to a running app.
    const bool isGroup = context->containerKind == AppCacheContainerKind::groupContainer;
    std::vector<std::string> parts;
    parts.push_back(isGroup ? format({"Group identifier {0}", "그룹 식별자 {0}"}, {name(context->containerIdentifier)})
                            : format({"App container {0}", "앱 컨테이너 {0}"}, {name(context->containerIdentifier)}));

    // A bundle matched to a running app is stronger evidence than a possible one, so it is tested
    // first and at most one bundle part is added. With neither identifier the part is left out.
    if (context->matchedRunningBundleIdentifier) {
        parts.push_back(format({"matched bundle {0}", "일치한 번들 {0}"}, {name(*context->matchedRunningBundleIdentifier)}));
    } else if (context->possibleBundleIdentifier) {
        // A group identifier does not settle which app owns the cache, so the text says "possible
        // matching bundle"; an app container gets the plain "bundle".
        parts.push_back(isGroup ? format({"possible matching bundle {0}", "일치 가능 번들 {0}"},
                                         {name(*context->possibleBundleIdentifier)})
                                : format({"bundle {0}", "번들 {0}"}, {name(*context->possibleBundleIdentifier)}));
    }

    // There is no default label, which lets a compiler with switch warnings on point out a newly
    // added state. A state without a case would add no part.
    switch (context->runningState) {
    case AppCacheRunningState::running:
        // runningAppName may come back empty even in the running state, so the name is tested
        // before it is put into the sentence.
        if (const auto appName = runningAppName(*context)) {
            parts.push_back(format({"{0} is running", "{0} 실행 중"}, {name(*appName)}));
        } else {
            parts.push_back(text({"matching app is running", "일치 앱 실행 중"}));
        }
        break;
    case AppCacheRunningState::notRunning:
        parts.push_back(text({"matching app is not running", "일치 앱 실행 중 아님"}));
        break;
    case AppCacheRunningState::unknown:
        parts.push_back(text({"running state unknown", "실행 상태 알 수 없음"}));
        break;
    }
    return joined(parts, " · ");
}

std::string RedozuCopy::permissionDiagnosticTitle(StoragePermissionIssueKind kind, std::int64_t count) const
{
    // The parameter count hides the helper of the same name, so the helper needs its CopyValues
    // qualifier. With the kind at position 1 and a count of 3, the English is "Folder permission
    // needed · 3".
    return format(diagnosticTitles[static_cast<std::size_t>(kind)], {CopyValues::count(count)});
}

std::string RedozuCopy::permissionDiagnosticAction(StoragePermissionIssueKind kind) const
{
    return text(diagnosticActions[static_cast<std::size_t>(kind)]);
}

std::string RedozuCopy::permissionWizardStepTitle(const StoragePermissionWizardStep& step) const
{
    // A review step takes the diagnostic title, with its count, only if it also names an issue
    // kind. The issueKind test must come before the dereference. Other roles use the table even if
    // an issue kind is set.
    if (step.role == StoragePermissionWizardStepRole::reviewBlockedItems && step.issueKind) {
        return permissionDiagnosticTitle(*step.issueKind, step.count);
    }
    return text(wizardStepTitles[static_cast<std::size_t>(step.role)]);
}

std::string RedozuCopy::permissionWizardStepBody(const StoragePermissionWizardStep& step) const
{
    // Uses the same condition as permissionWizardStepTitle, so a step's title and body come from
    // the same source. Changing one test without the other would pair a diagnostic title with a
    // general body.
    if (step.role == StoragePermissionWizardStepRole::reviewBlockedItems && step.issueKind) {
        return permissionDiagnosticAction(*step.issueKind);
    }
    return text(wizardStepBodies[static_cast<std::size_t>(step.role)]);
}

// Both languages put " · " between the paths. An empty list still yields the leading "Examples: "
// or its Korean counterpart, so callers should pass at least one path.
std::string RedozuCopy::permissionDiagnosticSamples(const std::vector<std::string>& paths) const
{
    if (isKorean()) {
        // The Korean line is put together directly from the raw paths and does not pass through
        // localized.
        return "예: " + joined(paths, " · ");
    }
    // The English line is built piece by piece so that each path goes in as a path value, apart
    // from the fixed words around it, before localized produces the result.
    EnglishCopy samples("Examples: ");
    for (std::size_t index = 0; index < paths.size(); ++index) {
        // The separator goes before every path but the first, so none trails at the end: two paths
        // A and B give "Examples: A · B".
        if (index > 0) {
            samples.append(" · ");
        }
        samples.append(path(paths[index]));
    }
    return localized(samples);
}

std::string RedozuCopy::permissionDiagnosticSamplePathsTitle(std::int64_t count) const
{
    return format({"Sample paths ({0})", "샘플 경로 {0}개"}, {CopyValues::count(count)});
}

std::string RedozuCopy::permissionDiagnosticSampleCopyPayload(const std::vector<std::string>& paths)
{
    // The paths are joined unformatted with line breaks between them, without a label or
    // translation, so pasted text holds the paths themselves.
    return joined(paths, "\n");
}

std::string RedozuCopy::permissionWizardStepLabel(std::int64_t index, std::int64_t total) const
{
    // The numbers are shown as passed, with no offset added, so index has to start at 1. Korean
    // names the total first, which is why its placeholders are swapped: index 2 of total 4 gives
    // "Step 2 of 4" and "4단계 중 2단계".
    return format({"Step {0} of {1}", "{1}단계 중 {0}단계"}, {count(index), count(total)});
}

std::string RedozuCopy::safetyName(CleanerCore::CleanupSafety safety) const
{
    return text(safetyNames[static_cast<std::size_t>(safety)]);
}

std::string RedozuCopy::confirmMoveMessage(std::int64_t count, std::string_view bytes) const
{
    // {0} is the item count and {1} the size, which arrives as ready text and is not computed
    // here. Neighbouring literals are glued together without a gap, so the space that ends a piece
    // keeps two words apart, and the comma after the English sentence is what separates it from
    // the Korean one.
    return format({"This will move {0} selected items ({1}) to Trash. Aggressive, caution, and manual-review items can "
                   "affect running apps or developer tools. Continue only after reviewing paths.",
                   "선택한 {0}개 항목({1})을 휴지통으로 이동합니다. 확장/주의/수동 확인 항목은 실행 중인 앱이나 개발 "
                   "도구에 영향을 줄 수 있습니다. 경로를 확인했다면 계속하세요."},
                  {CopyValues::count(count), byteSize(bytes)});
}

std::string RedozuCopy::confirmDeleteMessage(std::int64_t count, std::string_view bytes) const
{
    // States that the files skip the Trash and cannot be restored, so it fits permanent deletion
    // only; confirmMoveMessage is its counterpart for the Trash. Both take the same arguments, so
    // a mix-up would compile.
    return format({"This will permanently delete {0} selected items ({1}). The files will not be moved to Trash and "
                   "cannot be restored from this app.",
                   "선택한 {0}개 항목({1})을 영구 삭제합니다. 이 작업은 휴지통으로 이동하지 않으며 되돌릴 수 없습니다."},
                  {CopyValues::count(count), byteSize(bytes)});
}

std::string RedozuCopy::iOSAppCacheCandidateAccessibilityLabel(std::string_view name, std::string_view location,
                                                               std::string_view size) const
{
    // The parameter name hides the helper name, hence the qualifier. Commas separate the three
    // facts, which gives a screen reader pauses between them.
    return format({"{0}, location {1}, size {2}", "{0}, 위치 {1}, 크기 {2}"},
                  {CopyValues::name(name), path(location), CopyValues::byteSize(size)});
}

std::string RedozuCopy::iOSAppCacheCandidateAccessibilityHint(bool isSelected) const
{
    // The hint describes what the next double-tap will do, not the present state, so a selected
    // item gets the deselect wording.
    if (isSelected) {
        return text({"Double-tap to deselect this item.", "이 항목 선택을 해제하려면 이중 탭하세요."});
    }
    return text({"Double-tap to select this item.", "이 항목을 선택하려면 이중 탭하세요."});
}

std::string RedozuCopy::permissionDiagnosticSamplePathsCopyButton() const
{
    return text({"Copy paths", "경로 복사"});
}

std::string RedozuCopy::permissionWizardTitle() const
{
    return text({"Access Guidance", "접근 권한 안내"});
}

std::string RedozuCopy::permissionWizardIntro() const
{
    // Keeps to steps the user takes personally, in line with the wizard body that says there is no
    // setting for Redozu to open. Adding a feature that requests access would mean revising both.
    return text({"Review skipped paths, change the folder permissions or re-add the folder yourself, then scan "
                 "again. Redozu cannot grant access automatically.",
                 "권한은 직접 바꿔야 합니다. 읽지 못한 경로를 확인하고, 폴더 권한을 "
                 "바꾸거나 폴더를 다시 추가한 뒤 다시 스캔하세요."});
}

std::string RedozuCopy::cleanFailureMessage() const
{
    return text({"Some items could not be cleaned. Review the result details.",
                 "일부 항목을 정리하지 못했습니다. 결과 세부사항을 확인하세요."});
}

std::string RedozuCopy::cleanCancelledMessage() const
{
    // This text makes promises about behaviour: moved items stay recorded and leave the list,
    // while the rest remain candidates. A change to how cancelling works has to be reflected here
    // in both languages.
    return text({"Cleaning was cancelled. Items already moved to Trash stay recorded and are removed from the "
                 "list; remaining candidates stay available for review.",
                 "정리가 취소되었습니다. 이미 휴지통으로 이동한 항목은 기록에 남고 "
                 "목록에서 제거되며, 남은 항목은 계속 검토할 수 있습니다."});
}

std::string RedozuCopy::restoreFailureMessage() const
{
    return text({"Some items could not be restored from Trash. Review the result details.",
                 "일부 항목을 휴지통에서 되돌리지 못했습니다. 결과 세부사항을 "
                 "확인하세요."});
}

std::string RedozuCopy::restoreCancelledMessage() const
{
    // The reverse of cleanCancelledMessage: restored items return to the candidates, and recorded
    // items that remain can be retried. "When possible" keeps the retry from sounding guaranteed.
    return text({"Restore was cancelled. Any items already restored are added back to candidates; remaining "
                 "recorded items can be tried again later when possible.",
                 "복원이 취소되었습니다. 이미 복원된 항목이 있다면 정리 목록에 다시 "
                 "추가되며, 남은 기록 항목은 가능하면 나중에 다시 시도할 수 있습니다."});
}

std::string RedozuCopy::confirmMoveTitle() const
{
    return text({"Move selected items to Trash?", "선택 항목을 휴지통으로 이동할까요?"});
}

std::string RedozuCopy::confirmDeleteTitle() const
{
    return text({"Permanently delete selected items?", "선택 항목을 영구 삭제할까요?"});
}

std::string RedozuCopy::cancel() const
{
    return text({"Cancel", "취소"});
}

std::string RedozuCopy::iOSAllowsTitle() const
{
    return text({"What iOS allows", "iOS에서 허용되는 작업"});
}

std::string RedozuCopy::iOSTagline() const
{
    return text({"Sandbox-aware iOS cleanup guide", "iOS 샌드박스 범위 안내"});
}

std::string RedozuCopy::iOSAllowsAppCacheOnly() const
{
    return text({"Clean only this app's caches and temporary files.",
                 "Redozu가 만든 캐시와 임시 파일만 정리할 수 있습니다."});
}

std::string RedozuCopy::iOSAllowsGuideSettings() const
{
    return text({"Guide users to system settings for Photos, Messages, Safari, and app offloading.",
                 "사진, 메시지, Safari, 앱 정리는 시스템 설정으로 안내합니다."});
}

std::string RedozuCopy::iOSAllowsNoSystemDataPromise() const
{
    // Sets the limit that the other iOS texts must respect: cleaning covers this app's own
    // sandbox, and anything beyond it is guidance only.
    return text({"On iOS, Apple's sandbox prevents Redozu from reading or deleting other apps' data or arbitrary "
                 "System Data.",
                 "iOS에서는 Apple의 샌드박스 정책상 다른 앱 데이터나 임의의 시스템 "
                 "데이터에 접근하거나 삭제할 수 없습니다."});
}

std::string RedozuCopy::iOSSandboxTitle() const
{
    return text({"This app sandbox", "이 앱의 샌드박스"});
}

std::string RedozuCopy::foundLabel() const
{
    return text({"Found", "발견됨"});
}

std::string RedozuCopy::scanAppCache() const
{
    return text({"Scan App Cache", "앱 캐시 스캔"});
}

std::string RedozuCopy::deleteSelectedAppCache() const
{
    return text({"Delete Selected App Cache", "선택한 앱 캐시 삭제"});
}

std::string RedozuCopy::iOSReviewAppCacheSelectionHint() const
{
    return text({"Review and select cache or temporary files found inside this app sandbox before deleting.",
                 "삭제 전에 이 앱의 샌드박스 안에서 발견된 캐시/임시 파일을 직접 "
                 "선택하세요."});
}

std::string RedozuCopy::iOSAppCacheScanPending() const
{
    return text({"Scan app cache to show review candidates here.",
                 "앱 캐시를 스캔하면 검토할 항목이 여기에 표시됩니다."});
}

std::string RedozuCopy::iOSAppCacheScanInProgress() const
{
    return text({"Scanning for app-cache candidates…", "앱 캐시 항목을 찾는 중입니다…"});
}

std::string RedozuCopy::iOSNoAppCacheCandidates() const
{
    return text({"No app-cache candidates to review.", "검토할 앱 캐시 항목이 없습니다."});
}

std::string RedozuCopy::iOSAppCacheCandidateBusyAccessibilityHint() const
{
    // Meant for the time an operation is running, in place of the double-tap hint, which would
    // offer an action that has to wait.
    return text({"Selection can be changed after the current operation finishes.",
                 "현재 작업이 끝난 뒤 선택을 변경할 수 있습니다."});
}

std::string RedozuCopy::recommendedActionsTitle() const
{
    return text({"Recommended user actions", "권장 사용자 작업"});
}

std::string RedozuCopy::recommendedActionsSettings() const
{
    // The path follows the names in the iOS Settings app, so the wording has to be kept in step
    // with them in each language.
    return text({"Settings → General → iPhone Storage: offload unused apps, review large attachments, remove "
                 "downloaded media, and clear Safari website data.",
                 "설정 → 일반 → iPhone 저장 공간에서 사용하지 않는 앱 정리, 큰 "
                 "첨부파일 검토, 다운로드 미디어 삭제, Safari 웹 사이트 데이터 삭제를 "
                 "진행하세요."});
}

std::string RedozuCopy::recommendedActionsSandboxWarning() const
{
    return text({"The app can explain these steps and point you to Settings paths, but it cannot bypass iOS "
                 "sandboxing.",
                 "앱은 Apple이 허용하는 범위에서 설정으로 안내할 수 있지만, iOS "
                 "샌드박스를 우회할 수는 없습니다."});
}

std::string RedozuCopy::storageAccessBody(std::int64_t skippedCount, bool includesCustomFolders) const
{
    // Actual skipped items come first, because they are firmer evidence than the mere presence of
    // custom folders. With 2 skipped items and custom folders, the text reports the 2 items; zero
    // or a negative count falls through to the general advice.
    if (skippedCount >= 1) {
        return format({"{0} skipped items look permission-related. Readable folders were scanned; these could not be read "
                       "with your account's permissions. Use the sample paths as evidence and change the permissions "
                       "yourself if you need them scanned, then scan again.",
                       "{0}개 항목은 접근 권한이 없어 읽지 못했습니다. 읽을 수 있는 폴더는 스캔했고, 이 항목은 계정 권한으로 "
                       "읽을 수 없었습니다. 예시 경로를 확인하고 필요하면 권한을 직접 바꾼 뒤 다시 스캔하세요."},
                      {count(skippedCount)});
    }
    // Reached only when no skipped items were reported, so the wording is conditional: re-adding
    // the folder is suggested if results look empty or errors appear.
    if (includesCustomFolders) {
        return text({"Custom folders are read with your account's permissions. If results look empty or permission errors "
                     "appear, re-add the folder or check its permissions yourself.",
                     "사용자 지정 폴더는 계정 권한으로 읽습니다. 결과가 비어 있거나 권한 오류가 보이면 폴더를 다시 추가하거나 "
                     "폴더 권한을 직접 확인하세요."});
    }
    return text({"Readable folders are scanned; what could not be read is listed after the scan with its reason. If "
                 "results look empty, review the path-specific evidence and the folders' permissions, then scan again.",
                 "읽을 수 있는 폴더는 스캔하고, 읽지 못한 항목은 스캔 후 이유와 함께 표시합니다. 결과가 비어 있으면 예시 "
                 "경로와 폴더 권한을 확인한 뒤 다시 스캔하세요."});
}

std::string RedozuCopy::skippedMore(std::int64_t hiddenCount) const
{
    // There is no special case for zero, which would read "0 more skipped items", so the caller
    // should ask for this line only when something is hidden.
    return format({"{0} more skipped items", "외 {0}개 항목 더 있음"}, {count(hiddenCount)});
}

}  // namespace ZireviDU
