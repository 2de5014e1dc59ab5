/*
 * Supplies the text of the restore screen, together with some titles and messages for cleanup
 * results and history. Most methods return a fixed English and Korean pair through text; the ones
 * with numbers, sizes, dates or paths fill numbered placeholders through format. The two languages
 * may use those placeholders in a different order or leave some out, so the argument list is
 * shared and its order matters to both. The methods decide nothing about whether an item can be
 * restored: the caller picks the status line that applies.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

namespace ZireviDU {

using namespace CopyValues;

// The arguments are not in parameter order: recent fills {0}, trashMoved {1} and authorized {3}.
// With 5 moves, 2 eligible and 8 recent, the line starts "8 recently cleaned · 5 recorded Trash
// moves · 2 eligible to try restore".
std::string RedozuCopy::restoreCenterSummary(std::int64_t trashMoved, std::int64_t authorized, std::int64_t recent,
                                             std::string_view movedBytes, std::string_view eligibleBytes) const
{
    // English needs a singular or plural noun after the number, so the noun is chosen first and
    // passed as {2}. The Korean pattern has its counter word built in and skips {2}; renumbering
    // for one language would break the other.
    const std::string moves = countedWord(trashMoved, "recorded Trash move", "recorded Trash moves");
    return format({"{0} recently cleaned · {1} {2} · {3} eligible to try restore · Recorded Trash size {4} · Eligible "
                   "recorded size {5}",
                   "최근 정리 {0}개 · 휴지통 이동 기록 {1}개 · 복원 시도 가능 {3}개 · 휴지통 이동 용량 {4} · 복원 시도 "
                   "가능 용량 {5}"},
                  {count(recent), count(trashMoved), shown(moves), count(authorized), byteSize(movedBytes),
                   byteSize(eligibleBytes)});
}

// The note tells the user that entries loaded from history can be looked at but not restored,
// which has to agree with restoreCenterHistoryOnlyStatus.
std::string RedozuCopy::restoreCenterLedgerNote(std::string_view source, std::string_view date) const
{
    return format({"Loaded from {0} history on {1}. History-backed entries are for original/Trash location review; "
                   "restore attempts are available only during the current cleanup session.",
                   "{0} 이력 {1}에서 불러온 기록입니다. 이 기록은 원래 위치와 휴지통 위치를 확인하기 위한 것이며, "
                   "복원은 현재 정리 세션의 항목에서만 시도할 수 있습니다."},
                  {shown(source), shown(date)});
}

std::string RedozuCopy::restoreCenterRestoreSelected(std::int64_t count) const
{
    const std::string items = countedWord(count, "Item", "Items");
    // Here the parameter hides the count helper, hence the qualified call. Only the English
    // pattern uses the noun in {1}.
    return format({"Try Restoring {0} Selected {1}", "선택한 {0}개 항목 복원 시도"},
                  {CopyValues::count(count), shown(items)});
}

// The choice rests on whether the optional holds a value, not on its content, so a path that is
// present but empty still takes the first form.
std::string RedozuCopy::restoreCenterItemSubtitle(std::string_view size,
                                                  const std::optional<std::string>& trashPath) const
{
    if (trashPath) {
        return format({"{0} · Trash location: {1}", "{0} · 휴지통 위치: {1}"},
                      {CopyValues::byteSize(size), path(*trashPath)});
    }
    // This ending repeats the words of restoreCenterTrashLocationUnavailable, so change both
    // together.
    return format({"{0} · Trash location unavailable", "{0} · 휴지통 위치 확인 필요"}, {CopyValues::byteSize(size)});
}

// Korean names the total first: 2 of 5 reads "2 of 5 eligible items selected" in English, while
// the Korean pattern puts {1} before {0}. The English noun follows the eligible total, not the
// number selected.
std::string RedozuCopy::restoreCenterSelectionHint(std::int64_t selected, std::int64_t eligible) const
{
    const std::string eligibleItems = countedWord(eligible, "eligible item", "eligible items");
    return format({"{0} of {1} {2} selected. Restore attempts try to move reviewed items from their recorded Trash "
                   "locations back to original paths when possible.",
                   "{1}개 중 {0}개 선택됨. 검토한 항목만 기록된 휴지통 위치에서 원래 경로로 복원을 시도합니다."},
                  {count(selected), count(eligible), shown(eligibleItems)});
}

std::string RedozuCopy::selectedSubtitle(std::int64_t count) const
{
    return format({"{0} items will be moved to Trash", "{0}개 항목이 휴지통으로 이동됩니다"},
                  {CopyValues::count(count)});
}

std::string RedozuCopy::lastRestoreSubtitle(std::int64_t restored, std::int64_t failed) const
{
    // Both halves use participles instead of nouns, so the English needs no separate singular
    // form.
    return format({"{0} restored, {1} failed", "{0}개 복원됨, {1}개 실패"}, {count(restored), count(failed)});
}

std::string RedozuCopy::restoreCenterTitle() const
{
    return text({"Restore Center", "복원 센터"});
}

// The text promises that entries lacking restore details stay visible but disabled, so it has to
// change along with that behaviour in the list.
std::string RedozuCopy::restoreCenterBody() const
{
    return text({"Restore Center lists items Redozu recorded as moved to Trash. It only tries restoring entries "
                 "with recorded restore details. Review each path; entries without enough details remain visible "
                 "but disabled.",
                 "복원 센터는 Redozu가 휴지통으로 옮긴 기록을 보여줍니다. 복원에 필요한 "
                 "정보가 있는 항목만 복원을 시도할 수 있습니다. 각 경로를 검토하세요. "
                 "정보가 부족한 항목은 확인용으로만 표시됩니다."});
}

std::string RedozuCopy::restoreCenterRevealOriginal() const
{
    return text({"Reveal Original", "원본 위치 보기"});
}

std::string RedozuCopy::restoreCenterRevealTrashLocation() const
{
    return text({"Reveal Trash", "휴지통 위치 보기"});
}

std::string RedozuCopy::restoreCenterTrashLocationLabel() const
{
    return text({"Trash location:", "휴지통 위치:"});
}

std::string RedozuCopy::restoreCenterTrashLocationUnavailable() const
{
    return text({"Trash location unavailable", "휴지통 위치 확인 필요"});
}

// For an entry that has the recorded details. The wording says "try" because having the details
// does not guarantee that the restore succeeds.
std::string RedozuCopy::restoreCenterReadyStatus() const
{
    return text({"Restore details recorded — select to try restoring",
                 "복원 기록 있음 — 선택하면 복원을 시도합니다"});
}

// For an entry that lacks the details a restore needs; it differs from the history-only status,
// where the reason is the session and not missing data.
std::string RedozuCopy::restoreCenterUnavailableStatus() const
{
    return text({"Restore details missing — visible for review but disabled",
                 "복원에 필요한 정보 부족 — 검토용으로만 표시됩니다"});
}

std::string RedozuCopy::restoreCenterHistoryOnlyStatus() const
{
    return text({"History record — reveal-only; current-session restore is disabled",
                 "가져온 기록 — 위치만 확인할 수 있으며 현재 세션에서는 복원할 수 "
                 "없습니다"});
}

std::string RedozuCopy::noCleanupCandidatesTitle() const
{
    return text({"No cleanup candidates", "정리할 항목 없음"});
}

// Names two causes, empty locations and skipped recent items, because the method is not told which
// one applied.
std::string RedozuCopy::noCleanupCandidatesDescription() const
{
    return text({"The safe default locations are empty or recently modified items were skipped.",
                 "안전한 기본 위치가 비어 있거나 최근 수정된 항목이 건너뛰어졌습니다."});
}

std::string RedozuCopy::rootsInSystemFoldersTitle() const
{
    return text({"Nothing was scanned", "스캔한 위치 없음"});
}

// Explains a scan that had nowhere to look, which is a different case from
// noCleanupCandidatesDescription, where locations were looked at and gave nothing.
std::string RedozuCopy::rootsInSystemFoldersDescription() const
{
    return text({"Your home folder or every folder to scan lies inside a protected system folder, and Redozu never "
                 "scans or cleans there.",
                 "홈 폴더 또는 스캔할 모든 폴더가 보호된 시스템 폴더 안에 있어 Redozu는 그곳을 스캔하거나 정리하지 "
                 "않습니다."});
}

std::string RedozuCopy::selectedTitle() const
{
    return text({"Selected", "선택됨"});
}

std::string RedozuCopy::lastRestoreTitle() const
{
    return text({"Last Restore", "마지막 복원"});
}

std::string RedozuCopy::auditLogTitle() const
{
    return text({"Cleanup History", "정리 이력"});
}

// Means that the history is known to be empty; while it is still being read, auditLogLoading is
// the text that fits.
std::string RedozuCopy::auditLogEmpty() const
{
    return text({"No cleanup activity has been recorded yet.", "아직 기록된 정리 작업이 없습니다."});
}

std::string RedozuCopy::auditLogLoading() const
{
    return text({"Loading cleanup history…", "정리 이력을 불러오는 중…"});
}

std::string RedozuCopy::cleanupImpactTitle() const
{
    return text({"Before / After Report", "정리 결과 리포트"});
}

// Stands in place of a percentage that cannot be worked out, so that it is not mistaken for zero
// percent.
std::string RedozuCopy::cleanupImpactUnavailablePercent() const
{
    return text({"Unavailable", "계산 불가"});
}

}  // namespace ZireviDU
