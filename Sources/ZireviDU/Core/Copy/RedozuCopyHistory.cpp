/*
 * Builds the English and Korean wording for cleanup results, the audit history and the storage
 * impact report. Texts that depend on how items were removed are kept as ByMode tables, which pick
 * the neutral, Trash or permanent-deletion variant from an optional mode. This keeps a Trash move
 * from being described as recovered space, and a record without a mode from claiming either.
 * Longer sentences are put together in two stages: the rate phrase, labels and cancelled note are
 * made first and then placed into an outer template.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include <array>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::CleaningMode;

namespace {

// Indexed by the operation's position.
constexpr std::array<CopyText, 2> operationNames{{
    {"Clean", "정리"},
    {"Restore", "복원"},
}};
// auditOperationName uses the enum value directly as an index, so the build stops if an operation
// is added without a name. Order is not checked.
static_assert(operationNames.size() == CleanerCore::RawValues<CleanerCore::CleanupAuditOperation>::names.size());

// Indexed by the source's position.
constexpr std::array<CopyText, 3> sourceNames{{
    {"Cleanup dashboard", "정리 대시보드"},
    {"Storage insights", "저장 공간 인사이트"},
    {"iOS sandbox", "iOS 샌드박스"},
}};
// The same guard for auditSourceName, which also supplies the source in the impact report's
// accessibility label.
static_assert(sourceNames.size() == CleanerCore::RawValues<CleanerCore::CleanupAuditSource>::names.size());

// The texts of one member by how a record says its items were removed; a record that does not
// say takes the neutral text.
struct ByMode {
    // The tables fill these three fields by position, so their order here decides which text
    // belongs to which mode. Swapping two fields would still compile and exchange the wording.
    CopyText unknown;
    CopyText moveToTrash;
    CopyText deletePermanently;

    // Returns a reference into the table, which stays valid because the tables in this file are
    // constants that live as long as the program.
    const CopyText& operator()(const std::optional<CleaningMode>& mode) const
    {
        if (!mode) {
            return unknown;
        }
        // Whatever is not a Trash move takes the permanent-deletion text, so a third cleaning mode
        // would silently get that wording unless a field and a branch were added.
        return *mode == CleaningMode::moveToTrash ? moveToTrash : deletePermanently;
    }
};

// A missing report and a report without a mode both come out empty, and so both lead to the
// neutral text.
std::optional<CleaningMode> modeOf(const std::optional<CleanerCore::CleanupStorageImpactReport>& report)
{
    return report ? report->mode : std::nullopt;
}

// {0} requested, {1} succeeded, {2} failed, {3} the rate phrase, {4} the cancelled note.
constexpr ByMode impactSentences{
    {"{1} of {0} requested items processed, {2} failed · {3}. Disk recovery is not verified.{4}",
     "요청한 {0}개 중 {1}개를 처리했고, {2}개는 실패했습니다. {3}. 실제 여유 공간 확보는 확인되지 않았습니다.{4}"},
    {"{1} of {0} requested items moved to Trash, {2} failed · {3}. Moved bytes are pending recovery; actual free space "
     "increases after Trash is emptied, and the desktop's disk usage display may update later.{4}",
     "요청한 {0}개 중 {1}개를 휴지통으로 옮겼고, {2}개는 실패했습니다. {3}. 휴지통으로 옮긴 용량은 아직 확보된 여유 "
     "공간이 아니며, 실제 여유 공간은 휴지통을 비운 뒤에 반영됩니다. 데스크톱의 디스크 사용량 표시는 늦게 갱신될 수 "
     "있습니다.{4}"},
    {"{1} of {0} requested items recovered, {2} failed · {3}.{4}",
     "요청한 {0}개 중 {1}개 항목을 정리해 공간을 확보했고, {2}개는 실패했습니다. {3}.{4}"},
};
// Stands in for the percentage when there were no expected bytes to divide by. The wording still
// follows the mode, so it fits the sentence around it.
constexpr ByMode unavailableRates{
    {"Outcome percentage unavailable", "처리율 계산 불가"},
    {"Move percentage unavailable", "이동률 계산 불가"},
    {"Recovery percentage unavailable", "완료율 계산 불가"},
};
// {0} is the percentage text.
constexpr ByMode availableRates{
    {"{0} processed", "{0} 처리"},
    {"{0} moved to Trash", "{0} 휴지통 이동"},
    {"{0} recovered", "완료율 {0}"},
};

// Added after the counts of a cancelled run.
constexpr CopyText cancelledNote{" · cancelled", " · 취소됨"};
// A clean the program never finished: its entry names what reached the Trash before it stopped.
constexpr CopyText interruptedNote{" · interrupted", " · 중단됨"};

constexpr ByMode lastCleanTitles{
    {"Last Cleanup Result", "마지막 정리 결과"},
    {"Last Cleanup: Trash Move", "마지막 정리: 휴지통 이동"},
    {"Last Cleanup: Space Recovered", "마지막 정리: 공간 확보"},
};
// {0} cleaned, {1} failed, {2} the cancelled note.
constexpr ByMode lastCleanSubtitles{
    {"{0} processed, {1} failed{2}", "{0}개 처리, {1}개 실패{2}"},
    {"{0} moved to Trash, {1} failed{2}", "{0}개 휴지통 이동, {1}개 실패{2}"},
    {"{0} permanently deleted, {1} failed{2}", "{0}개 영구 삭제, {1}개 실패{2}"},
};
constexpr ByMode expectedLabels{
    {"Expected processing", "예상 처리량"},
    {"Expected move", "예상 이동량"},
    {"Expected recovery", "예상 확보량"},
};
constexpr ByMode actualLabels{
    {"Processed", "처리됨"},
    {"Moved to Trash", "휴지통 이동"},
    {"Recovered", "확보된 공간"},
};
// For a Trash move this says "not reclaimed yet", since the space returns only once the Trash is
// emptied; for a permanent deletion the English drops the "yet".
constexpr ByMode unreclaimedLabels{
    {"Not processed", "아직 처리되지 않음"},
    {"Not reclaimed yet", "아직 확보되지 않음"},
    {"Not reclaimed", "아직 확보되지 않음"},
};

}  // namespace

std::string RedozuCopy::lastCleanTitle(const std::optional<CleanerCore::CleanupStorageImpactReport>& report) const
{
    return text(lastCleanTitles(modeOf(report)));
}

// The counts are passed separately from the report, so a result can be shown even without one; the
// report then adds only the mode's wording and the cancelled note.
std::string RedozuCopy::lastCleanSubtitle(std::int64_t cleaned, std::int64_t failed,
                                          const std::optional<CleanerCore::CleanupStorageImpactReport>& report) const
{
    const std::string cancelled = report && report->wasCancelled ? text(cancelledNote) : "";
    // The note brings its own separator, which is why {2} follows {1} directly. A cancelled Trash
    // move with 3 cleaned and 1 failed reads "3 moved to Trash, 1 failed · cancelled".
    return format(lastCleanSubtitles(modeOf(report)), {count(cleaned), count(failed), shown(cancelled)});
}

std::string RedozuCopy::lastCleanSubtitle(const CleanerCore::CleanupStorageImpactReport& report) const
{
    // Takes both counts from the report and calls the three-argument overload, where the report is
    // wrapped in an optional.
    return lastCleanSubtitle(report.succeededItemCount, report.failedItemCount, report);
}

std::string RedozuCopy::auditOperationName(CleanerCore::CleanupAuditOperation operation) const
{
    return text(operationNames[static_cast<std::size_t>(operation)]);
}

std::string RedozuCopy::auditSourceName(CleanerCore::CleanupAuditSource source) const
{
    return text(sourceNames[static_cast<std::size_t>(source)]);
}

std::string RedozuCopy::auditEntrySummary(const CleanerCore::CleanupAuditEntry& entry, std::string_view bytes) const
{
    // Interrupted is tested first, so an entry with both flags set is shown as interrupted and
    // never carries two notes.
    const std::string cancelled = entry.wasInterrupted ? text(interruptedNote)
                                  : entry.wasCancelled ? text(cancelledNote)
                                                       : "";
    return format({"{0} succeeded, {1} failed · {2}{3}", "{0}개 성공, {1}개 실패 · {2}{3}"},
                  {count(entry.succeededItemCount), count(entry.failedItemCount), byteSize(bytes), shown(cancelled)});
}

std::string RedozuCopy::auditEntryAccessibilityLabel(const CleanerCore::CleanupAuditEntry& entry, std::string_view bytes,
                                                     std::string_view date) const
{
    // Follows the same precedence as auditEntrySummary, but the notes start with a comma instead
    // of a dot, to match the comma-separated sentence that is read aloud.
    const std::string cancelled = entry.wasInterrupted ? text({", interrupted", ", 중단됨"})
                                  : entry.wasCancelled ? text({", cancelled", ", 취소됨"})
                                                       : "";
    return format({"{0}, {1}, {2}, {3} succeeded, {4} failed, {5}{6}", "{0}, {1}, {2}, {3}개 성공, {4}개 실패, {5}{6}"},
                  {shown(auditOperationName(entry.operation)), shown(auditSourceName(entry.source)), shown(date),
                   count(entry.succeededItemCount), count(entry.failedItemCount), byteSize(bytes), shown(cancelled)});
}

std::string RedozuCopy::cleanupImpactExpectedLabel(const CleanerCore::CleanupStorageImpactReport& report) const
{
    // A report that is already at hand passes its optional mode straight to the table; modeOf is
    // needed only where the report itself may be absent.
    return text(expectedLabels(report.mode));
}

std::string RedozuCopy::cleanupImpactActualLabel(const CleanerCore::CleanupStorageImpactReport& report) const
{
    return text(actualLabels(report.mode));
}

std::string RedozuCopy::cleanupImpactUnreclaimedLabel(const CleanerCore::CleanupStorageImpactReport& report) const
{
    return text(unreclaimedLabels(report.mode));
}

std::string RedozuCopy::cleanupImpactSummary(const CleanerCore::CleanupStorageImpactReport& report,
                                             std::string_view percent) const
{
    // Without expected bytes there is nothing to measure against, whatever percentage is given.
    const std::string rate = report.expectedBytes < 1 ? text(unavailableRates(report.mode))
                                                      : format(availableRates(report.mode), {shown(percent)});
    // This note is a full sentence with a leading space, because {4} comes right after a full stop
    // in the templates.
    const std::string cancelled = report.wasCancelled ? text({" Based on a cancelled run.", " 취소된 작업 기준입니다."}) : "";
    // Arguments go in as requested, succeeded, failed, although the English sentence starts with
    // {1}. For a Trash move with 5 requested, 3 succeeded, 2 failed and "60%", it begins "3 of 5
    // requested items moved to Trash, 2 failed · 60% moved to Trash."
    return format(impactSentences(report.mode),
                  {count(report.requestedItemCount), count(report.succeededItemCount), count(report.failedItemCount),
                   shown(rate), shown(cancelled)});
}

std::string RedozuCopy::cleanupImpactAccessibilityLabel(const CleanerCore::CleanupStorageImpactReport& report,
                                                        std::string_view expected, std::string_view affected,
                                                        std::string_view secondary, std::string_view percent) const
{
    const std::string cancelled = report.wasCancelled ? text({", cancelled run", ", 취소된 작업"}) : "";
    // The labels come from the same methods that supply them singly, so the spoken text keeps the
    // mode's wording. Each label is followed by its own size: expected, affected, then secondary.
    // The percent text goes in as passed, and a translation may move the twelve placeholders but
    // not renumber them.
    return format({"{0}, {1}, {2} {3}, {4} {5}, {6} {7}, {8}, {9} succeeded, {10} failed{11}",
                   "{0}, {1}, {2} {3}, {4} {5}, {6} {7}, {8}, {9}개 성공, {10}개 실패{11}"},
                  {shown(cleanupImpactTitle()), shown(auditSourceName(report.source)),
                   shown(cleanupImpactExpectedLabel(report)), byteSize(expected), shown(cleanupImpactActualLabel(report)),
                   byteSize(affected), shown(cleanupImpactUnreclaimedLabel(report)), byteSize(secondary), shown(percent),
                   count(report.succeededItemCount), count(report.failedItemCount), shown(cancelled)});
}

std::string RedozuCopy::setAsideHistoryNotice() const
{
    // Ends with a colon because the name of the kept file is meant to follow; that name is not
    // part of this text, so the caller has to show it.
    return text({"The cleanup history could not be read. It was set aside unchanged and a new history begins. "
                 "The damaged file was kept as:",
                 "정리 기록을 읽을 수 없었습니다. 기존 기록은 그대로 따로 보관하고 새 기록을 시작합니다. "
                 "손상된 파일은 다음 이름으로 보관되었습니다:"});
}

}  // namespace ZireviDU
