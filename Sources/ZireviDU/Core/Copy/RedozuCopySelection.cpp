/*
 * Provides the wording around picking cleanup candidates: selection states, filters and grouping,
 * hiding items, scan progress and the messages after opening or saving a file. Enum values with
 * their own names index small tables, whose sizes are checked at compile time. Texts with counts
 * choose between singular, plural or shortened forms before calling format, and fixed labels go
 * straight through text. Counts and flags are taken as given, so the caller has to work them out
 * from the same list the user sees.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Localization/LocaleFormatting.h"

#include <unicode/datefmt.h>

#include <array>
#include <memory>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// Indexed by the mode's position.
constexpr std::array<CopyText, 3> groupingModeNames{{
    {"No grouping", "그룹 없음"},
    {"By category", "분류별"},
    {"By safety", "안전 등급별"},
}};
// Stops the build if a mode is added without a name. It compares only the number of entries, so
// reordering the enum still needs a matching change in the table.
static_assert(groupingModeNames.size() == CleanerCore::RawValues<CandidateListGroupingMode>::names.size());

// Indexed by the duration's position.
constexpr std::array<CopyText, 3> ignoreDurationTitles{{
    {"Snooze for 1 day", "하루 동안 숨기기"},
    {"Snooze for 1 week", "일주일 동안 숨기기"},
    {"Hide until shown again", "다시 표시할 때까지 숨기기"},
}};
// Guards the lookup in cleanupIgnoreDurationTitle, which indexes without a bounds check. As with
// the modes, it catches a missing row but not a swapped one.
static_assert(ignoreDurationTitles.size() == CleanerCore::RawValues<CleanupIgnoreDuration>::names.size());

// The partial text, the all text and the none text, in that order; a partial selection wins
// over a full one.
CopyText selectionValue(bool isPartiallySelected, bool isAllSelected, const std::array<CopyText, 3>& texts)
{
    return isPartiallySelected ? texts[0] : (isAllSelected ? texts[1] : texts[2]);
}

}  // namespace

// The two flags describe three states: partial, all, or neither, which reads as nothing selected.
std::string RedozuCopy::bulkSelectionAccessibilityValue(bool isPartiallySelected, bool isAllSelected) const
{
    return text(selectionValue(isPartiallySelected, isAllSelected, {{{"Some items selected", "일부 항목 선택됨"},
                                                                     {"All items selected", "모든 항목 선택됨"},
                                                                     {"No items selected", "선택된 항목 없음"}}}));
}

// The index is the enum's numeric value and operator[] does not check it, so the mode has to be
// one of the declared enumerators.
std::string RedozuCopy::candidateListGroupingModeName(CandidateListGroupingMode mode) const
{
    return text(groupingModeNames[static_cast<std::size_t>(mode)]);
}

// When nothing is filtered out the total alone is enough: 12 of 12 reads "12 items", while 3 of 12
// reads "3 of 12 items shown". The Korean pattern puts the total first, so its placeholders run
// the other way round.
std::string RedozuCopy::visibleCleanupCandidatesSummary(std::int64_t visible, std::int64_t total) const
{
    if (visible == total) {
        return format({"{0} items", "총 {0}개 항목"}, {count(visible)});
    }
    return format({"{0} of {1} items shown", "{1}개 중 {0}개 표시"}, {count(visible), count(total)});
}

// Uses the same rule as bulkSelectionAccessibilityValue, but the words speak of visible items, so
// both flags have to be computed over the filtered list and not over the whole one.
std::string RedozuCopy::visibleBulkSelectionAccessibilityValue(bool isPartiallySelected, bool isAllSelected) const
{
    return text(selectionValue(isPartiallySelected, isAllSelected,
                               {{{"Some visible items selected", "보이는 항목 일부 선택됨"},
                                 {"All visible items selected", "보이는 항목 모두 선택됨"},
                                 {"No visible items selected", "보이는 항목이 선택되지 않음"}}}));
}

// Says how many items are selected, their size and how many of them the filters hide. The text
// says "includes", so count has to contain the hidden items already: 5 selected with 2 hidden
// means 3 are in view.
std::string RedozuCopy::selectedSummary(std::int64_t count, std::string_view bytes, std::int64_t hiddenCount) const
{
    // The braces make this a std::initializer_list, so the helpers' results must share one type.
    // Its backing array lives as long as this variable, which lets the three return paths below
    // use it.
    const auto arguments = {CopyValues::count(count), byteSize(bytes), CopyValues::count(hiddenCount)};
    // Without hidden items the pattern leaves out {2}, although the argument is still passed.
    // Negative counts take this path too.
    if (hiddenCount < 1) {
        return format({"{0} selected · {1}", "{0}개 · {1} 선택됨"}, arguments);
    }
    // English writes the single item as a literal 1 with a singular noun. The Korean wording is
    // the same as in the plural branch and takes the number from {2}.
    if (hiddenCount == 1) {
        return format({"{0} selected · {1} · includes 1 hidden item", "{0}개 · {1} 선택됨 · 숨겨진 선택 {2}개 포함"},
                      arguments);
    }
    return format({"{0} selected · {1} · includes {2} hidden items", "{0}개 · {1} 선택됨 · 숨겨진 선택 {2}개 포함"},
                  arguments);
}

// Warns that items hidden by the filters will be moved to Trash along with the visible ones.
std::string RedozuCopy::hiddenSelectionConfirmationWarning(std::int64_t count) const
{
    // Zero or less gives an empty string, meaning there is nothing to warn about, so a caller
    // should not show an empty warning box.
    if (count < 1) {
        return {};
    }
    // Korean does not change between one and many, so both branches below share this text and only
    // the English differs.
    constexpr std::string_view korean = "현재 필터 때문에 보이지 않는 선택 항목 {0}개도 함께 휴지통으로 이동됩니다. 필터를 "
                                        "조정해 숨겨진 항목을 표시하고 선택 해제하거나, 휴지통으로 이동하기 전 정리를 "
                                        "취소하세요.";
    if (count == 1) {
        // The English has no placeholder here, but the argument must stay because the shared
        // Korean text still reads {0}.
        return format({"1 hidden selected item is included because of the current filters. Adjust filters to reveal "
                       "and deselect hidden items, or cancel cleanup before moving items to Trash.",
                       korean},
                      {CopyValues::count(count)});
    }
    return format({"{0} hidden selected items are included because of the current filters. Adjust filters to reveal "
                   "and deselect hidden items, or cancel cleanup before moving items to Trash.",
                   korean},
                  {CopyValues::count(count)});
}

std::string RedozuCopy::selectionState(bool isSelected) const
{
    if (isSelected) {
        return text({"Selected", "선택됨"});
    }
    return text({"Not selected", "선택되지 않음"});
}

std::string RedozuCopy::cleanupIgnoreDurationTitle(CleanupIgnoreDuration duration) const
{
    return text(ignoreDurationTitles[static_cast<std::size_t>(duration)]);
}

// Describes how long an item stays hidden, in three steps: no end, an end that is not known, and
// an end with a date.
std::string RedozuCopy::ignoredCandidateDurationDescription(CleanupIgnoreDuration duration,
                                                            std::optional<Platform::Date> expiresAt) const
{
    // Tested before the date, so an expiry passed along with this duration is ignored and the text
    // does not name an end that does not apply.
    if (duration == CleanupIgnoreDuration::untilShownAgain) {
        return text({"Locally hidden from cleanup review until you show it again.",
                     "사용자가 다시 표시할 때까지 정리 검토 화면에서 로컬로 숨깁니다."});
    }
    // This also guards the dereference of expiresAt in the last return.
    if (!expiresAt) {
        return text({"Temporarily hidden from cleanup review on this device.",
                     "정리 검토 화면에서 임시로 로컬 숨김 처리됩니다."});
    }
    // The date is formatted for the copy's locale first, with a medium date and a short time, and
    // then goes into the sentence as finished text.
    return format({"Locally hidden from cleanup review until {0}.", "정리 검토 화면에서 {0}까지 로컬로 숨깁니다."},
                  {shown(LocaleFormatting::dateTime(*expiresAt, locale(), icu::DateFormat::kMedium, icu::DateFormat::kShort))});
}

// Only English needs the noun; the Korean pattern ignores {1}.
std::string RedozuCopy::ignoredCandidatesSummary(std::int64_t count) const
{
    const std::string noun = countedWord(count, "item", "items");
    return format({"{0} hidden {1}", "{0}개 숨김"}, {CopyValues::count(count), shown(noun)});
}

std::string RedozuCopy::finderItemMissingMessage(std::string_view path) const
{
    // The parameter hides the path helper, so the call is qualified here and in the two messages
    // that follow. The line break gives the path a line of its own.
    return format({"The item no longer exists, so the parent folder was opened.\n{0}",
                   "항목이 더 이상 존재하지 않아 상위 폴더를 열었습니다.\n{0}"},
                  {CopyValues::path(path)});
}

std::string RedozuCopy::exportSavedMessage(std::string_view path) const
{
    return format({"The file was saved.\n{0}", "파일을 저장했습니다.\n{0}"}, {CopyValues::path(path)});
}

// Covers the case where nothing could open the item, unlike finderItemMissingMessage, where the
// item was gone but its parent folder did open.
std::string RedozuCopy::finderRevealFailedMessage(std::string_view path) const
{
    return format({"No file manager was found to open this item.\n{0}",
                   "이 항목을 열 파일 관리자를 찾지 못했습니다.\n{0}"},
                  {CopyValues::path(path)});
}

// Expects whole percent and not a fraction: 45 gives "45% complete". The value is neither scaled
// nor limited here.
std::string RedozuCopy::scanRunnerProgress(std::int64_t percent) const
{
    return format({"{0}% complete", "{0}% 진행"}, {count(percent)});
}

std::string RedozuCopy::moveSelectedToTrash() const
{
    return text({"Move Selected to Trash", "선택 항목을 휴지통으로 이동"});
}

std::string RedozuCopy::selectAll() const
{
    return text({"Select All", "전체 선택"});
}

std::string RedozuCopy::clearSelection() const
{
    return text({"Clear", "선택 해제"});
}

std::string RedozuCopy::partialSelectionCaption() const
{
    return text({"Some selected", "일부 선택됨"});
}

std::string RedozuCopy::cleanupCandidatesTitle() const
{
    return text({"Cleanup Candidates", "정리할 항목"});
}

// Names the three things the user may type, so it should change together with what the filter
// matches.
std::string RedozuCopy::candidateListSearchPrompt() const
{
    return text({"Filter by name, path, or category", "이름, 경로, 분류로 필터"});
}

std::string RedozuCopy::candidateListClearFilter() const
{
    return text({"Clear Filter", "필터 지우기"});
}

std::string RedozuCopy::candidateListCategoryFilterTitle() const
{
    return text({"Category", "분류"});
}

std::string RedozuCopy::candidateListSafetyFilterTitle() const
{
    return text({"Safety", "안전 등급"});
}

std::string RedozuCopy::candidateListGroupingTitle() const
{
    return text({"Group", "그룹"});
}

std::string RedozuCopy::candidateListAllCategoriesFilter() const
{
    return text({"All categories", "모든 분류"});
}

std::string RedozuCopy::candidateListAllSafetyFilter() const
{
    return text({"All safety levels", "모든 안전 등급"});
}

// Limited to the filtered items, whereas selectAll makes no mention of a filter; the two labels
// must stay distinct, because the choice affects what is moved to Trash.
std::string RedozuCopy::selectVisibleCandidates() const
{
    return text({"Select Visible", "보이는 항목 선택"});
}

std::string RedozuCopy::clearVisibleSelection() const
{
    return text({"Clear Visible", "보이는 선택 해제"});
}

std::string RedozuCopy::noFilteredCleanupCandidatesTitle() const
{
    return text({"No matching candidates", "필터와 일치하는 항목 없음"});
}

// For a filter that matches nothing although the scan has results, so it points to the filters and
// not to a new scan.
std::string RedozuCopy::noFilteredCleanupCandidatesDescription() const
{
    return text({"Adjust filters to review candidates from the current scan results.",
                 "현재 스캔 결과 안에서 필터를 조정해 검토할 항목을 다시 표시하세요."});
}

// The method name says Finder, but the shown words are "File Manager", in line with
// finderRevealFailedTitle and its message.
std::string RedozuCopy::openInFinder() const
{
    return text({"Show in File Manager", "파일 관리자에서 보기"});
}

std::string RedozuCopy::ignoreCleanupCandidate() const
{
    return text({"Snooze/Hide Candidate", "숨기기"});
}

std::string RedozuCopy::ignoredCandidatesTitle() const
{
    return text({"Ignore List", "숨긴 항목"});
}

// States that hiding never deletes files and that an item can return on the next scan after its
// snooze ends. Users rely on this, so keep it in step with how the ignore list works.
std::string RedozuCopy::ignoredCandidatesDescription() const
{
    return text({"Snoozed or hidden cleanup candidates. This only filters cleanup review surfaces on this device; "
                 "it does not delete or clean files. Remove an item or wait for its snooze to expire and it can "
                 "appear again on the next scan.",
                 "잠시 숨기거나 다시 표시할 때까지 숨긴 항목입니다. 이 목록은 이 "
                 "기기의 정리 검토 화면에서만 적용되며 파일을 삭제하거나 정리하지 "
                 "않습니다. 항목을 해제하거나 기간이 지나면 다음 스캔부터 다시 "
                 "표시됩니다."});
}

std::string RedozuCopy::ignoredCandidatesEmpty() const
{
    return text({"No ignored cleanup candidates.", "숨긴 항목이 없습니다."});
}

std::string RedozuCopy::showIgnoredCandidateAgain() const
{
    return text({"Show Again", "다시 표시"});
}

std::string RedozuCopy::clearIgnoredCandidates() const
{
    return text({"Clear Ignore List", "숨긴 항목 목록 비우기"});
}

std::string RedozuCopy::finderItemMissingTitle() const
{
    return text({"Opened Parent Folder", "상위 폴더를 열었습니다"});
}

std::string RedozuCopy::exportSavedTitle() const
{
    return text({"Export Saved", "내보내기 완료"});
}

std::string RedozuCopy::finderRevealFailedTitle() const
{
    return text({"No File Manager Found", "파일 관리자를 찾지 못함"});
}

std::string RedozuCopy::okButtonTitle() const
{
    return text({"OK", "확인"});
}

std::string RedozuCopy::scanningMessage() const
{
    return text({"Scanning safe default locations…", "안전한 기본 위치를 스캔하는 중…"});
}

std::string RedozuCopy::scanRunnerPreparing() const
{
    return text({"Preparing scan", "스캔 준비 중"});
}

std::string RedozuCopy::scanRunnerVisiting() const
{
    return text({"Visiting", "검사 중"});
}

// Tells the user what Cancel does: it stops the current scan, cleans nothing and drops partial
// results. Keep it true if the handling of cancelled scans changes.
std::string RedozuCopy::scanRunnerHint() const
{
    return text({"Large folders can take time. Cancel stops only the current scan; no files are cleaned, and "
                 "partial scan results are not applied.",
                 "큰 폴더는 시간이 걸릴 수 있습니다. 취소하면 현재 스캔만 중단되며 "
                 "파일을 정리하지 않으며, 진행 중이던 스캔 결과는 적용되지 않습니다."});
}

std::string RedozuCopy::scanRunnerProgressLabel() const
{
    return text({"Progress", "진행률"});
}

std::string RedozuCopy::scanRunnerScannedLabel() const
{
    return text({"Scanned", "스캔 항목"});
}

std::string RedozuCopy::scanRunnerCandidatesLabel() const
{
    return text({"Candidates", "항목"});
}

std::string RedozuCopy::cleaningMessage() const
{
    return text({"Moving selected items to Trash…", "선택 항목을 휴지통으로 이동하는 중…"});
}

std::string RedozuCopy::restoringMessage() const
{
    return text({"Restoring items from Trash…", "휴지통에서 항목을 되돌리는 중…"});
}

}  // namespace ZireviDU
