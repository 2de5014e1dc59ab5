/*
 * Words the notices shown when a stored record or setting could not be used as it was: what
 * happened, what it means for the user and where a copy is kept. The functions hold no state and
 * take the RedozuCopy that decides the language. The first group covers the journal of an
 * unfinished clean. The second is built in layers: a damage sentence and a copy sentence are
 * joined by storedValueWhyAndWhere, and the two set-aside notices put the loss in front of them.
 */
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

namespace ZireviDU::StoredDataFaultCopy {

// Ends in a colon in both languages, so the caller has to put the name of the kept record after
// it.
std::string setAsideJournalNotice(const RedozuCopy& copy)
{
    return copy.text({"The record of a clean that never finished had lines that could not be read or that do not "
                      "match the disk. Every move that could be followed is in the history, and the record was kept "
                      "as:",
                      "완료되지 않은 정리의 기록에 읽을 수 없거나 디스크와 맞지 않는 줄이 있었습니다. 따라갈 수 있는 "
                      "이동은 모두 기록에 있으며, 해당 기록은 다음 이름으로 보관되었습니다:"});
}

// The count is an upper limit, hence "up to": a record that was cut short cannot tell which of the
// remaining items were really moved.
std::string cutJournalNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"The record of that clean was cut short: up to {0} more of its items may be in the Trash "
                        "without being listed here.",
                        "그 정리의 기록이 중간에 끊겼습니다. 여기에 표시되지 않은 항목이 최대 {0}개 더 휴지통에 "
                        "있을 수 있습니다."},
                       {CopyValues::count(count)});
}

// The number stands after a colon instead of before a noun, so the English reads properly for one
// line as well as for many.
std::string unreadableJournalLinesNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Lines of that record that could not be read: {0}. An item one of them named counts as "
                        "moved only where the Trash holds it.",
                        "그 기록에서 읽을 수 없는 줄: {0}개. 그 줄들이 가리킨 항목은 휴지통에 있을 때만 이동한 "
                        "항목으로 셉니다."},
                       {CopyValues::count(count)});
}

// Also ends in a colon and expects the entries concerned to follow. The text says Trash entries
// were left in place, so it should not be shown after code that changed them.
std::string mismatchedJournalMovesNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Moves in that record whose paths do not match the disk: {0}. Each item found in the Trash "
                        "is listed with the original location its Trash entry gives, and every Trash entry was left "
                        "in place:",
                        "그 기록에서 경로가 디스크와 맞지 않는 이동: {0}개. 휴지통에서 찾은 항목은 휴지통 항목에 "
                        "적힌 원래 위치로 표시하며, 휴지통 항목은 모두 그대로 두었습니다:"},
                       {CopyValues::count(count)});
}

// Differs from setAsideJournalNotice in that the thing found was not moved or renamed, so what
// follows the colon is its present location.
std::string untouchedJournalNotice(const RedozuCopy& copy)
{
    return copy.text({"Where the record of a clean that never finished belongs, Redozu found something it cannot read "
                      "(a folder, a link, a special file or a very large file). It was left as it is:",
                      "완료되지 않은 정리의 기록이 있어야 할 자리에 Redozu가 읽을 수 없는 항목(폴더, 링크, 특수 파일 "
                      "또는 매우 큰 파일)이 있습니다. 그대로 두었습니다:"});
}

// "The others" makes sense only when listed is below moved, and nothing here checks that. With 100
// of 250 the English starts "100 of 250 moved items", while the Korean names the total first.
std::string unlistedMovedItemsNote(const RedozuCopy& copy, std::int64_t listed, std::int64_t moved)
{
    return copy.format({"{0} of {1} moved items are listed here. The others are in the Trash, where the file manager "
                        "can put each one back in its original location.",
                        "이동한 항목 {1}개 중 {0}개만 여기에 표시됩니다. 나머지는 휴지통에 있으며, 파일 관리자에서 "
                        "각 항목을 원래 위치로 되돌릴 수 있습니다."},
                       {CopyValues::count(listed), CopyValues::count(moved)});
}

std::string storedValueDamageSentence(const RedozuCopy& copy, StoredValueDamage damage)
{
    // There is no default case, so compilers that check enum switches can point out a new kind of
    // damage that has no sentence.
    switch (damage) {
    case StoredValueDamage::notReadable:
        return copy.text({"What was stored is not in the form Redozu writes.",
                          "저장된 내용이 Redozu가 쓰는 형식이 아닙니다."});
    case StoredValueDamage::unexpectedContent:
        return copy.text({"What was stored holds entries Redozu does not expect.",
                          "저장된 내용에 Redozu가 예상하지 않은 항목이 있습니다."});
    case StoredValueDamage::anotherKind:
        return copy.text({"A text or number stands where Redozu keeps its data.",
                          "Redozu가 데이터를 보관하는 자리에 텍스트나 숫자가 있습니다."});
    }
    // Reached only for a value that matches none of the cases; it keeps a return on every path.
    return {};
}

// Picks the most direct place to find the copy: a backup file wins over a setting, and a setting
// is named alone when no location is given. If backupFile is empty, backupKey has to be set,
// because it is used without a check.
std::string storedValueCopySentence(const RedozuCopy& copy, const StoredValueFault& fault)
{
    if (!fault.backupFile.empty()) {
        return copy.format({"A copy is kept in the file {0}.", "사본은 파일 {0}에 보관했습니다."},
                           {CopyValues::path(fault.backupFile)});
    }
    if (fault.location.empty()) {
        return copy.format({"A copy is kept under the setting {0}.", "사본은 설정 {0}에 보관했습니다."},
                           {CopyValues::path(fault.backupKey)});
    }
    return copy.format({"A copy is kept under the setting {0} in {1}.", "사본은 {1}의 설정 {0}에 보관했습니다."},
                       {CopyValues::path(fault.backupKey), CopyValues::path(fault.location)});
}

// Joins two complete sentences with a space, the cause first and the place second, so each can be
// translated without depending on the other.
std::string storedValueWhyAndWhere(const RedozuCopy& copy, const StoredValueFault& fault)
{
    return storedValueDamageSentence(copy, fault.damage) + " " + storedValueCopySentence(copy, fault);
}

namespace {

// What was lost, then why, then where the copy is: three sentences, each translated whole.
std::string setAsideNotice(const RedozuCopy& copy, std::string lost, const StoredValueFault& fault)
{
    return lost + " " + storedValueWhyAndWhere(copy, fault);
}

}  // namespace

// Tells the user the visible effect, that snoozed items are back in review, because an unreadable
// list would otherwise look like snoozing had failed.
std::string snoozeListSetAsideNotice(const RedozuCopy& copy, const StoredValueFault& fault)
{
    return setAsideNotice(copy,
                          copy.text({"The list of snoozed cleanup items could not be read, so every item you had "
                                     "snoozed is shown for review again.",
                                     "숨긴 정리 항목 목록을 읽을 수 없어, 숨겼던 항목이 모두 다시 검토 목록에 "
                                     "표시됩니다."}),
                          fault);
}

// Here the only loss is the past readings, so the text says that the charts start again and asks
// nothing of the user.
std::string systemMetricHistorySetAsideNotice(const RedozuCopy& copy, const StoredValueFault& fault)
{
    return setAsideNotice(copy,
                          copy.text({"The stored metric history could not be read, so the charts start again.",
                                     "저장된 지표 기록을 읽을 수 없어 차트를 새로 시작합니다."}),
                          fault);
}

}  // namespace ZireviDU::StoredDataFaultCopy
